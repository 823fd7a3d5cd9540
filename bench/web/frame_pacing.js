// Frame pacing in the browser: the updates each animation frame carries in steady play on the
// first level, in headless Chromium, with one 150 ms stall half way. Prints the share of frames
// that carry exactly one update away from the stall (target at least 99.5 %) and the frames
// that follow the stall (back to one each within a second), and the updates per second. With a
// slowdown the page's CPU is throttled that many times (as DevTools does) once play runs.
// Usage: node bench/web/frame_pacing.js [SITE_DIR] [SECONDS] [SLOWDOWN]
'use strict';
const {spawn} = require('child_process');
const path = require('path');
const puppeteer = require(path.join(__dirname, '..', '..', 'tests', 'web', 'node_modules', 'puppeteer-core'));

const site = path.resolve(process.argv[2] || 'build-web/site');
const seconds = +(process.argv[3] || 30);
const slowdown = +(process.argv[4] || 1);
const port = 8790 + Math.floor(Math.random() * 100);
const {sleep, playFirstLevel} = require('./drive');

async function main() {
  const server = spawn('python3', [path.join(__dirname, '..', '..', 'tools', 'web', 'serve.py'), site, String(port)]);
  await sleep(500);
  const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  const browser = await puppeteer.launch({executablePath: process.env.CHROMIUM || '/usr/lib/chromium/chromium', headless: true, args});
  try {
    const page = await browser.newPage();
    await page.setViewport({width: 480, height: 640});
    await page.goto(`http://127.0.0.1:${port}/`);
    await playFirstLevel(page);
    if (slowdown > 1) await page.emulateCPUThrottling(slowdown);
    await sleep(3000);
    const frames = await page.evaluate(seconds => new Promise(done => {
      const tick = () => JSON.parse(UTF8ToString(Module._zapblokReport())).tick;
      const out = [];
      let last = null, stalled = false, start = null;
      function frame(t) {
        if (start === null) start = t;
        const k = tick();
        if (last !== null) out.push([t - start, k - last]);
        last = k;
        if (!stalled && t - start > seconds * 500) {
          stalled = true;
          for (const end = performance.now() + 150; performance.now() < end;) {}
        }
        if (t - start < seconds * 1000) requestAnimationFrame(frame);
        else done(out);
      }
      requestAnimationFrame(frame);
    }), seconds);
    const stall = seconds * 500;
    const steady = frames.filter(([t]) => t < stall - 100 || t > stall + 1000);
    const one = steady.filter(([, k]) => k === 1).length;
    const after = frames.filter(([t]) => t > stall && t < stall + 1000).map(([, k]) => k).join('');
    const updates = frames.reduce((sum, [, k]) => sum + k, 0) / (frames[frames.length - 1][0] / 1000);
    console.log(`browser frame pacing${slowdown > 1 ? ` at ${slowdown}x CPU throttling` : ''}: ` +
                `${(100 * one / steady.length).toFixed(2)} % of ${steady.length} frames carry exactly ` +
                `one update (target >= 99.5 %), ${updates.toFixed(1)} updates/s; the second after the stall: ${after}`);
  } finally {
    await browser.close();
    server.kill();
  }
}

main().catch(e => { console.error(e); process.exit(1); });
