// Drives the game page for the browser benchmarks: waits for its screens and taps game pixels.
'use strict';
const sleep = ms => new Promise(r => setTimeout(r, ms));

// The game's mode from its report, 0 before it runs.
const mode = page => page.evaluate(() => window.Module && Module.calledRun ? JSON.parse(UTF8ToString(Module._zapblokReport())).mode : 0).catch(() => 0);

async function untilMode(page, want, timeoutMs = 30000) {
  for (const end = Date.now() + timeoutMs; await mode(page) !== want; await sleep(100))
    if (Date.now() > end) throw new Error(`the game did not reach mode ${want}`);
}

async function tap(page, x, y) {
  const r = await page.evaluate(() => { const b = Module.canvas.getBoundingClientRect(); return [b.left, b.top, b.width, b.height]; });
  await page.mouse.click(r[0] + (x + 0.5) * r[2] / 240, r[1] + (y + 0.5) * r[3] / 320, {delay: 60});
}

// From the title menu into play on the first level, with clicks.
async function playFirstLevel(page) {
  await untilMode(page, 1);
  await sleep(300);
  await tap(page, 120, 158);  // New Game
  await untilMode(page, 109);
  await sleep(500);
  await tap(page, 12, 92);    // the first level
  await untilMode(page, 110);
}

module.exports = {sleep, untilMode, playFirstLevel};
