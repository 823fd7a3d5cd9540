// Drives the browser build in headless Chromium: the intros and the title menu, the mouse, a
// finger and a key reaching the game, and a saved setting surviving a reload.
// Usage: node tests/web/web_test.js BUILD_WEB_DIR [PART_OF_A_CASE_NAME]
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const MODE_MAIN_MENU = 1, MODE_OPTIONS = 40, MODE_LEVEL_SELECT = 109, MODE_PLAY = 110;
const root = path.resolve(process.argv[2] || 'build-web');

// ---------------------------------------------------------------------------------------------
// A static server on 127.0.0.1 for the site, with the types browsers insist on, sending the
// precompressed copies to a browser that takes them, as tools/web/serve.py does. Each case has
// one of its own; site.root may be changed to serve another build.
const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.webmanifest': 'application/manifest+json', '.png': 'image/png'};
function serve(site) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(site.root, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(site.root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    const headers = {'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Vary': 'Accept-Encoding'};
    const accepted = (req.headers['accept-encoding'] || '').split(',').map(e => e.split(';')[0].trim());
    let body = file;
    for (const [encoding, suffix] of [['br', '.br'], ['gzip', '.gz']])
      if (accepted.includes(encoding) && fs.existsSync(file + suffix)) {
        headers['Content-Encoding'] = encoding;
        body = file + suffix;
        break;
      }
    headers['Content-Length'] = fs.statSync(body).size;
    res.writeHead(200, headers);
    fs.createReadStream(body).pipe(res);
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function findChromium() {
  const candidates = [process.env.CHROMIUM, '/usr/lib/chromium/chromium'];
  for (const dir of (process.env.PATH || '').split(':'))
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) candidates.push(path.join(dir, name));
  return candidates.find(c => c && fs.existsSync(c));
}

// ---------------------------------------------------------------------------------------------
// Helpers on a page running the game.
const sleep = ms => new Promise(r => setTimeout(r, ms));

async function report(page) {
  // A page that reloads itself loses its context: no report until the next one runs.
  const text = await page.evaluate(
      () => (window.Module && Module.calledRun && Module._zapblokReport) ? UTF8ToString(Module._zapblokReport()) : '').catch(() => '');
  return text ? JSON.parse(text) : null;
}

async function waitFor(page, what, test, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  let last = null;
  while (Date.now() < end) {
    last = await report(page);
    if (last && test(last)) return last;
    await sleep(100);
  }
  throw new Error(`timed out waiting for ${what}; last report ${JSON.stringify(last)}`);
}
// Polls a test of the page until it holds (a page that reloads itself just fails a round).
async function until(page, what, test, timeoutMs = 20000) {
  for (const end = Date.now() + timeoutMs; Date.now() < end; await sleep(100))
    if (await page.evaluate(test).catch(() => false)) return;
  throw new Error(`timed out waiting for ${what}`);
}
const waitMode = (page, mode, timeoutMs) => waitFor(page, `mode ${mode}`, r => r.mode === mode, timeoutMs);

// The canvas as RGB triples of the 240 x 320 game screen.
async function canvasPixels(page) {
  const data = await page.evaluate(() => Array.from(Module.canvas.getContext('2d').getImageData(0, 0, 240, 320).data));
  return (x, y) => data.slice((y * 240 + x) * 4, (y * 240 + x) * 4 + 3);
}

// Page coordinates of the centre of a game pixel.
async function pagePoint(page, x, y) {
  const r = await page.evaluate(() => {
    const b = Module.canvas.getBoundingClientRect();
    return {left: b.left, top: b.top, width: b.width, height: b.height};
  });
  return {x: r.left + (x + 0.5) * r.width / 240, y: r.top + (y + 0.5) * r.height / 320};
}

async function click(page, x, y) {
  const p = await pagePoint(page, x, y);
  await page.mouse.click(p.x, p.y, {delay: 60});
}

// From the title menu into play at the first level, with mouse clicks.
async function playFirstLevel(page) {
  await waitMode(page, MODE_MAIN_MENU);
  await click(page, ...NEW_GAME);
  await waitMode(page, MODE_LEVEL_SELECT);
  await sleep(500);
  await click(page, ...FIRST_LEVEL);
  return waitMode(page, MODE_PLAY);
}

async function tap(page, x, y) {
  const p = await pagePoint(page, x, y);
  await page.touchscreen.tap(p.x, p.y);
}

function near(rgb, want, tolerance = 24) { return rgb.every((v, i) => Math.abs(v - want[i]) <= tolerance); }

// Bytes the page has received over the network (as sent, compressed), by the time of each
// event: a DevTools session on the page, opened before it loads.
async function countBytes(page) {
  const session = await page.createCDPSession();
  const got = [];
  let wallOffset = null;  // wall clock minus the protocol's monotonic clock, in seconds
  session.on('Network.requestWillBeSent', e => { if (wallOffset === null) wallOffset = e.wallTime - e.timestamp; });
  session.on('Network.dataReceived', e => got.push([e.timestamp, e.encodedDataLength]));
  session.on('Network.responseReceived', e => got.push([e.timestamp, e.response.encodedDataLength || 0]));
  await session.send('Network.enable');
  // The bytes received up to a moment of the page's own clock (ms since its navigation began).
  const before = async pageMs => {
    const origin = await page.evaluate(() => performance.timeOrigin);
    const until = (origin + pageMs) / 1000 - wallOffset;
    return got.reduce((sum, [t, n]) => sum + (t <= until ? n : 0), 0);
  };
  return {session, before};
}

// The page's clock at the first frame and on reaching the title menu.
async function startTimes(page) {
  await page.waitForFunction(() => window.Module && Module.zapblokFirstFrameAt, {timeout: 30000, polling: 20});
  const firstFrame = await page.evaluate(() => Module.zapblokFirstFrameAt);
  await waitMode(page, MODE_MAIN_MENU, 30000);
  const title = await page.evaluate(() => performance.now());
  return {firstFrame, title};
}

const sha256 = bytes => require('crypto').createHash('sha256').update(bytes).digest('hex');
// The SHA-256 of each of the page's sound files.
const pageSoundHashes = page => page.evaluate(async () => {
  const out = {};
  for (const name of FS.readdir('/Sound').filter(n => n.endsWith('.raw'))) {
    const digest = await crypto.subtle.digest('SHA-256', FS.readFile('/Sound/' + name));
    out[name] = Array.from(new Uint8Array(digest), b => b.toString(16).padStart(2, '0')).join('');
  }
  return out;
});

// Where the screens put things, in game pixels.
const NEW_GAME = [120, 158], OPTIONS = [120, 182];    // title menu rows
const FIRST_LEVEL = [12, 92];                          // the level select's first cell
const DIFFICULTY = [120, 211], OPTIONS_BACK = [190, 63];

// From the title menu into the options, where a tap sets the difficulty to 2.
async function setDifficulty2(page) {
  await waitMode(page, MODE_MAIN_MENU);
  await click(page, ...OPTIONS);
  await waitMode(page, MODE_OPTIONS);
  await sleep(300);
  await click(page, ...DIFFICULTY);
  await waitFor(page, 'difficulty 2', r => r.difficulty === 2);
}

// ---------------------------------------------------------------------------------------------
async function main() {
  if (!fs.existsSync(path.join(root, 'index.html'))) throw new Error(`no browser site in ${root}`);
  const executablePath = findChromium();
  if (!executablePath) throw new Error('no Chromium found (set CHROMIUM)');
  const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  const profiles = [];

  // What a case works with: a server of its own, and browsers each with a profile of its own,
  // so it starts with no saves and never meets another case's.
  async function kit() {
    const site = {root};
    const server = await serve(site);
    const url = `http://127.0.0.1:${server.address().port}/`;
    const browsers = [];
    async function browser() {
      const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'zapblok-web-'));
      profiles.push(userDataDir);
      const b = await puppeteer.launch({executablePath, headless: true, args, userDataDir});
      browsers.push(b);
      return b;
    }
    async function open(b, viewport, beforeLoad) {
      const page = await b.newPage();
      if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
      page.on('pageerror', e => console.log(`  page error: ${e.message}`));
      page.on('console', m => {
        // Chromium asks for a favicon whatever the page says; that miss is no fault of the game.
        if (m.type() === 'error' && !/favicon/.test(m.location().url || '')) console.log(`  console: ${m.text()}`);
      });
      await page.setViewport(viewport || {width: 480, height: 640});
      await page.goto(url);
      return page;
    }
    async function close() {
      for (const b of browsers) await b.close().catch(() => {});
      server.close();
    }
    return {site, url, browser, open, close};
  }

  // The cases, each [name, run, alone]: one marked alone runs with nothing beside it (it
  // measures times), the others two at a time.
  const casesWith = ({site, url, browser, open}) => [    ['the intros run and the title menu appears', async () => {
      const b = await browser();
      const page = await open(b);
      const intro = await waitFor(page, 'an intro', r => r.mode >= 500 && r.frames > 30);
      let px = await canvasPixels(page);
      let lit = 0;
      for (let y = 0; y < 320; y += 4)
        for (let x = 0; x < 240; x += 4) lit += px(x, y).some(v => v > 40) ? 1 : 0;
      if (lit < 100) throw new Error(`intro ${intro.mode} draws nothing (${lit} lit samples)`);
      await waitMode(page, MODE_MAIN_MENU);
      await sleep(300);
      px = await canvasPixels(page);
      // The menu panel: a light blue frame round a black inside, over the purple sky.
      const frame = [90, 210, 246];
      for (const x of [80, 120, 160, 200, 230])
        if (!near(px(x, 120), frame)) throw new Error(`no menu frame at (${x}, 120): ${px(x, 120)}`);
      if (!near(px(150, 135), [0, 0, 0], 8)) throw new Error(`menu panel not black inside: ${px(150, 135)}`);
      if (px(5, 130)[2] < 50) throw new Error(`no sky beside the menu: ${px(5, 130)}`);
      let label = 0;
      for (let x = 90; x < 180; x++) label += px(x, 158)[2] > 150 ? 1 : 0;
      if (label < 5) throw new Error('no "New Game" label on the menu');
    }],

    ['a click starts a game, keys reach it, and the first click starts the sound, which plays', async () => {
      const b = await browser();
      const page = await open(b);
      await waitMode(page, MODE_MAIN_MENU);
      await click(page, ...NEW_GAME);
      await waitMode(page, MODE_LEVEL_SELECT);
      const audio = await page.evaluate(() => Module.zapblokAudio && Module.zapblokAudio.context.state);
      if (audio !== 'running') throw new Error(`the sound did not start on the first click: ${audio}`);
      // What the game mixes reaches Web Audio: watch the samples the page's output hands over.
      await page.evaluate(() => {
        const node = Module.zapblokAudio.node, play = node.onaudioprocess;
        window.soundPeak = 0;
        node.onaudioprocess = e => {
          play(e);
          for (const v of e.outputBuffer.getChannelData(0)) window.soundPeak = Math.max(window.soundPeak, Math.abs(v));
        };
      });
      await sleep(500);
      await click(page, ...FIRST_LEVEL);
      const play = await waitMode(page, MODE_PLAY);
      if (play.level !== 0 || play.lives < 1) throw new Error(`not the first level: ${JSON.stringify(play)}`);
      await sleep(3000);
      const running = await report(page);
      console.log(`  frame rate in headless Chromium: ${running.framesPerSecond} frames and ` +
                  `${running.updatesPerSecond} updates per second`);
      if (running.tick <= play.tick) throw new Error('play does not advance');
      const peak = await page.evaluate(() => window.soundPeak);
      if (!(peak > 0.01)) throw new Error(`no sound came out (peak ${peak})`);
      // The Screenshot key (F12): the page offers the picture as a download.
      const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'zapblok-shots-'));
      profiles.push(downloads);
      const session = await page.createCDPSession();
      await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
      await page.keyboard.press('F12', {delay: 60});
      const shot = path.join(downloads, 'Zapblok0.BMP');
      for (let i = 0; i < 50 && !fs.existsSync(shot); i++) await sleep(100);
      if (!fs.existsSync(shot)) throw new Error(`no screenshot download: ${fs.readdirSync(downloads)}`);
      const bmp = fs.readFileSync(shot);
      if (bmp.length !== 54 + 240 * 3 * 320 || bmp.toString('latin1', 0, 2) !== 'BM') throw new Error(`a bad screenshot of ${bmp.length} bytes`);
      await page.keyboard.press('Escape', {delay: 60});
      const menu = await waitMode(page, MODE_MAIN_MENU);
      if (menu.gameInProgress !== 1) throw new Error('Escape did not keep the game to resume');
    }],

    ['a browser that keeps its audio at its own rate still plays the sound', async () => {
      const b = await browser();
      // An audio context that ignores the rate asked for, as older browsers do.
      const page = await open(b, null, () => {
        const Own = window.AudioContext;
        window.AudioContext = function () { return new Own(); };
      });
      await waitMode(page, MODE_MAIN_MENU);
      await click(page, ...NEW_GAME);
      await waitMode(page, MODE_LEVEL_SELECT);
      const rate = await page.evaluate(() => {
        const node = Module.zapblokAudio.node, play = node.onaudioprocess;
        window.soundPeak = 0;
        node.onaudioprocess = e => {
          play(e);
          for (const v of e.outputBuffer.getChannelData(0)) window.soundPeak = Math.max(window.soundPeak, Math.abs(v));
        };
        return Module.zapblokAudio.context.sampleRate;
      });
      if (rate === 22050) throw new Error('the context kept the game\'s rate: nothing to test');
      await click(page, ...FIRST_LEVEL);
      await waitMode(page, MODE_PLAY);
      await sleep(2000);
      const peak = await page.evaluate(() => window.soundPeak);
      if (!(peak > 0.01)) throw new Error(`no sound came out at ${rate} Hz (peak ${peak})`);
    }],

    ['a finger works like the mouse, and a phone shows whole device pixels per game pixel', async () => {
      const b = await browser();
      const page = await open(b, {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
      await waitMode(page, MODE_MAIN_MENU);
      const size = await page.evaluate(() => {
        const r = Module.canvas.getBoundingClientRect();
        return {width: r.width, height: r.height, left: r.left, top: r.top};
      });
      // 390 x 844 at 3 device pixels: 1170 / 240 = 4.875, so 4 device pixels per game pixel,
      // centred.
      const want = {width: 320, height: 320 * 4 / 3, left: 35, top: (844 - 320 * 4 / 3) / 2};
      for (const k of Object.keys(want))
        if (Math.abs(size[k] - want[k]) > 0.5) throw new Error(`canvas ${JSON.stringify(size)} on a 390 x 844 phone`);
      await tap(page, ...NEW_GAME);
      await waitMode(page, MODE_LEVEL_SELECT);
      await sleep(500);
      await tap(page, ...FIRST_LEVEL);
      await waitMode(page, MODE_PLAY);
      // A drag across the screen steers; the page itself does not move.
      const from = await pagePoint(page, 40, 300), to = await pagePoint(page, 200, 200);
      const session = await page.createCDPSession();
      const touch = (type, p) => session.send('Input.dispatchTouchEvent', {type, touchPoints: p ? [{x: p.x, y: p.y}] : []});
      await touch('touchStart', from);
      for (let i = 1; i <= 10; i++)
        await touch('touchMove', {x: from.x + (to.x - from.x) * i / 10, y: from.y + (to.y - from.y) * i / 10});
      await touch('touchEnd');
      const scroll = await page.evaluate(() => [window.scrollX, window.scrollY, visualViewport.scale]);
      if (scroll[0] !== 0 || scroll[1] !== 0 || scroll[2] !== 1) throw new Error(`the page moved: ${scroll}`);
    }],

    ['a first visit over a slow network: the first frame within 400 kB and a second, the title soon after', async () => {
      // The same visit on localhost gives the title's own time (the intros take most of it).
      let b = await browser();
      let page = await b.newPage();
      await page.setViewport({width: 480, height: 640});
      await page.goto(url);
      const local = await startTimes(page);
      await b.close();
      b = await browser();
      page = await b.newPage();
      await page.setViewport({width: 480, height: 640});
      const bytes = await countBytes(page);
      await bytes.session.send('Network.emulateNetworkConditions',
                               {offline: false, latency: 40, downloadThroughput: 20e6 / 8, uploadThroughput: 20e6 / 8});
      await page.goto(url);
      const slow = await startTimes(page);
      const atFirst = await bytes.before(slow.firstFrame), atTitle = await bytes.before(slow.title);
      console.log(`  20 Mbit/s, 40 ms: first frame at ${(slow.firstFrame / 1000).toFixed(2)} s after ${(atFirst / 1000).toFixed(0)} kB, ` +
                  `title at ${(slow.title / 1000).toFixed(2)} s after ${(atTitle / 1000).toFixed(0)} kB; ` +
                  `localhost: ${(local.firstFrame / 1000).toFixed(2)} s and ${(local.title / 1000).toFixed(2)} s`);
      if (atFirst > 400e3) throw new Error(`${atFirst} bytes before the first frame`);
      if (slow.firstFrame > 1000) throw new Error(`the first frame after ${slow.firstFrame} ms`);
      if (slow.title > local.title + 1000) throw new Error(`the title after ${slow.title} ms, ${local.title} ms on localhost`);
      // The sounds made in the page are the generator's, byte for byte.
      const gen = path.join(root, '..', 'gen', 'Sound');
      const made = await pageSoundHashes(page);
      for (const name of fs.readdirSync(gen))
        if (made[name] !== sha256(fs.readFileSync(path.join(gen, name)))) throw new Error(`${name} differs from the generator's`);
    }, 'alone'],

    ['a level start waits for its music with the loading shown', async () => {
      const b = await browser();
      const page = await b.newPage();
      // The sound worker's last track for the first level is held back until the test lets it go.
      await page.evaluateOnNewDocument(() => {
        const Real = Worker;
        window.heldTrack = null;
        window.Worker = function (url) {
          const w = new Real(url);
          const wrapper = {terminate: () => w.terminate()};
          w.onmessage = e => {
            if (e.data.name === 'claudioa.raw') window.heldTrack = () => wrapper.onmessage(e);
            else wrapper.onmessage(e);
          };
          w.onerror = e => wrapper.onerror && wrapper.onerror(e);
          return wrapper;
        };
      });
      await page.setViewport({width: 480, height: 640});
      await page.goto(url);
      await waitMode(page, MODE_MAIN_MENU);
      await click(page, ...NEW_GAME);
      await waitMode(page, MODE_LEVEL_SELECT);
      await sleep(500);
      await click(page, ...FIRST_LEVEL);
      await until(page, 'the loading to show', () => !document.getElementById('loading').hidden);
      const held = await report(page);
      await sleep(1000);
      const still = await report(page);
      if (still.tick !== held.tick) throw new Error(`the level ran on without its music: ${held.tick} -> ${still.tick}`);
      await page.evaluate(() => window.heldTrack());
      const play = await waitFor(page, 'play to go on', r => r.mode === MODE_PLAY && r.tick > still.tick + 60);
      if (play.level !== 0) throw new Error(`not the first level: ${JSON.stringify(play)}`);
      if (!await page.evaluate(() => document.getElementById('loading').hidden)) throw new Error('the loading stays up');
    }],

    ['the app installs: a manifest with its icons, offline play, and a new build picked up whole', async () => {
      const b = await browser();
      const page = await open(b);
      await waitMode(page, MODE_MAIN_MENU);
      const manifest = await page.evaluate(async () => {
        const m = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
        const base = new URL('manifest.webmanifest', location.href);
        for (const icon of m.icons) {
          const picture = await createImageBitmap(await (await fetch(new URL(icon.src, base))).blob());
          icon.real = picture.width + 'x' + picture.height;
        }
        return m;
      });
      for (const [k, v] of Object.entries({name: 'Zapblok', short_name: 'Zapblok', orientation: 'portrait'}))
        if (manifest[k] !== v) throw new Error(`manifest ${k}: ${manifest[k]}`);
      if (!['standalone', 'fullscreen'].includes(manifest.display) || !manifest.theme_color || !manifest.background_color)
        throw new Error(`manifest: ${JSON.stringify(manifest)}`);
      const sizes = manifest.icons.filter(i => i.real === i.sizes).map(i => i.sizes).sort();
      if (sizes.join() !== '192x192,512x512') throw new Error(`icons ${JSON.stringify(manifest.icons)}`);

      // Installed once the page has everything; then a reload plays with the network off.
      await page.waitForFunction(() => navigator.serviceWorker.controller, {timeout: 30000});
      const build = await page.evaluate(() => zapblokBuild.build);
      const empty = fs.mkdtempSync(path.join(os.tmpdir(), 'zapblok-nothing-'));
      profiles.push(empty);
      site.root = empty;
      await page.setOfflineMode(true);
      // The sounds come back from the page's cache, the same as those made on the first visit.
      const made = await pageSoundHashes(page);
      await page.reload();
      await waitMode(page, MODE_MAIN_MENU);
      const offline = await pageSoundHashes(page);
      if (JSON.stringify(offline) !== JSON.stringify(made) || Object.keys(made).length < 21)
        throw new Error(`offline the sounds are ${JSON.stringify(offline)}, first ${JSON.stringify(made)}`);
      await page.setOfflineMode(false);

      // A new build on the server: the next start finds it, the one after runs it, every file
      // from its own folder.
      const next = fs.mkdtempSync(path.join(os.tmpdir(), 'zapblok-next-'));
      profiles.push(next);
      const newBuild = 'a1b2c3d4e5f6';
      fs.cpSync(path.join(root, 'b', build), path.join(next, 'b', newBuild), {recursive: true});
      for (const name of ['index.html', 'sw.js', 'manifest.webmanifest'])
        fs.writeFileSync(path.join(next, name), fs.readFileSync(path.join(root, name), 'utf8').split(build).join(newBuild));
      site.root = next;
      await page.reload();
      await waitMode(page, MODE_MAIN_MENU);
      await page.waitForFunction(async () => !!(await navigator.serviceWorker.getRegistration()).waiting, {timeout: 30000});
      await page.reload();
      // The page reloads itself into the new build as that one takes over.
      let running = null;
      for (let end = Date.now() + 30000; running !== newBuild && Date.now() < end; await sleep(200))
        running = await page.evaluate(() => window.zapblokBuild && zapblokBuild.build).catch(() => null);
      if (running !== newBuild) throw new Error(`still build ${running} after the update`);
      await waitMode(page, MODE_MAIN_MENU);
      const old = await page.evaluate(b => performance.getEntriesByType('resource').map(e => e.name).filter(n => n.includes(b)), build);
      if (old.length) throw new Error(`the new build loaded files of the old one: ${old}`);
    }],

    ['a second tab says the game is open, and taking over keeps what the first saved', async () => {
      const b = await browser();
      const first = await open(b);
      await setDifficulty2(first);
      const second = await open(b);
      await until(second, 'the second tab to say the game is open',
                  () => /open in another tab/.test(document.getElementById('loading').textContent) &&
                        !document.getElementById('takeOver').hidden);
      await sleep(500);
      if (await second.evaluate(() => !!(window.Module && Module.calledRun))) throw new Error('the second tab started a game as well');
      await second.click('#takeOver');
      await until(first, 'the first tab to hand over', () => /moved to another tab/.test(document.getElementById('loading').textContent));
      const taken = await waitFor(second, 'the game in the second tab', r => r.mode !== 0 && r.tick > 100, 30000);
      if (taken.difficulty !== 2) throw new Error(`the second tab reads difficulty ${taken.difficulty}`);
      const stopped = await report(first);
      await sleep(500);
      if ((await report(first)).tick !== stopped.tick) throw new Error('the first tab plays on');
    }],

    ['a gamepad works as on the desktop: its trigger taps where its pointer is', async () => {
      const b = await browser();
      const page = await b.newPage();
      // A standard gamepad, plugged in from the start; the test presses its buttons.
      await page.evaluateOnNewDocument(() => {
        const buttons = Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0}));
        window.pad = {id: 'Test pad', index: 0, connected: true, mapping: 'standard', timestamp: 1, axes: [0, 0, 0, 0], buttons};
        navigator.getGamepads = () => [window.pad];
        window.pressPad = (i, on) => {
          pad.buttons[i] = {pressed: on, touched: on, value: on ? 1 : 0};
          pad.timestamp++;
        };
      });
      await page.setViewport({width: 480, height: 640});
      await page.goto(url);
      await waitMode(page, MODE_MAIN_MENU);
      await sleep(300);
      // The pointer starts in the middle of the screen, on "New Game"; the right trigger is button 7.
      await page.evaluate(() => pressPad(7, true));
      await sleep(150);
      await page.evaluate(() => pressPad(7, false));
      await waitMode(page, MODE_LEVEL_SELECT, 5000);
    }],

    ['a hidden page pauses the game, a tap resumes it', async () => {
      const b = await browser();
      const page = await open(b);
      await playFirstLevel(page);
      const setHidden = hidden => page.evaluate(h => {
        Object.defineProperty(document, 'hidden', {configurable: true, get: () => h});
        Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => h ? 'hidden' : 'visible'});
        document.dispatchEvent(new Event('visibilitychange'));
        return Array.from(Module.canvas.getContext('2d').getImageData(120, 13, 1, 1).data);
      }, hidden);
      // A hidden page gets no animation frames: the pause must happen as it is hidden.
      const taskbar = await setHidden(true);
      if (!near(taskbar.slice(0, 3), [0, 0, 132], 12)) throw new Error(`not paused at once (taskbar ${taskbar})`);
      const paused = await report(page);
      await sleep(1000);
      const still = await report(page);
      if (still.tick !== paused.tick) throw new Error(`the game ran on while hidden: ${paused.tick} -> ${still.tick}`);
      // A tab may be closed while hidden: the settings, with the unlocked levels, are stored.
      await page.waitForFunction(() => Module.zapblokSavesStored > 0, {timeout: 10000});
      await setHidden(false);
      await click(page, 120, 160);
      const resumed = await waitFor(page, 'the game to resume', r => r.tick > still.tick + 30);
      if (resumed.mode !== MODE_PLAY) throw new Error(`resumed into mode ${resumed.mode}`);
    }],

    ['the last game is downloaded as a replay, and that file opened plays back to the same end', async () => {
      const b = await browser();
      const page = await open(b);
      await playFirstLevel(page);
      await page.keyboard.down('ArrowLeft');
      await sleep(1500);
      await page.keyboard.up('ArrowLeft');
      await sleep(1500);
      await page.keyboard.press('Escape', {delay: 60});
      const ended = await waitMode(page, MODE_MAIN_MENU);
      const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'zapblok-replays-'));
      profiles.push(downloads);
      const session = await page.createCDPSession();
      await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
      await page.click('#replays button');
      const file = path.join(downloads, 'zapblok-last-game.zbr');
      for (let i = 0; i < 50 && !fs.existsSync(file); i++) await sleep(100);
      if (!fs.existsSync(file)) throw new Error(`no replay download: ${fs.readdirSync(downloads)}`);
      const picker = await page.$('#replays input');
      await Promise.all([page.waitForNavigation(), picker.uploadFile(file)]);
      await page.waitForFunction(() => /replay is over/.test(document.getElementById('status').textContent),
                                 {timeout: 60000});
      const played = await report(page);
      for (const key of ['mode', 'level', 'score', 'lives', 'blocks'])
        if (played[key] !== ended[key])
          throw new Error(`the replay ended with ${key} ${played[key]}, the game with ${ended[key]}`);
    }],

    ['a setting changed and saved survives a reload', async () => {
      const b = await browser();
      let page = await open(b);
      await setDifficulty2(page);
      await click(page, ...OPTIONS_BACK);
      await waitMode(page, MODE_MAIN_MENU);
      // The main menu writes the settings on entry; they are stored once IndexedDB has them.
      await page.waitForFunction(() => Module.zapblokSavesStored > 0, {timeout: 10000});
      const kept = await page.evaluate(() => FS.analyzePath(Module.zapblokSaveDir + '/settings.dat').exists);
      if (!kept) throw new Error('settings.dat is not in the save folder');
      await page.reload();
      await waitMode(page, MODE_MAIN_MENU);
      const after = await report(page);
      if (after.difficulty !== 2) throw new Error(`difficulty ${after.difficulty} after the reload`);
      await page.close();
      // A second visit in a fresh tab reads the same.
      page = await open(b);
      const again = await waitFor(page, 'the game', r => r.mode !== 0 && r.tick > 200);
      if (again.difficulty !== 2) throw new Error(`difficulty ${again.difficulty} in a new tab`);
    }],
  ];

  let failed = 0;
  // A part of a name as a second argument runs only the cases that contain it.
  const only = process.argv[3] || '';
  const chosen = casesWith({}).map(([name, , alone], index) => ({name, alone, index})).filter(c => c.name.includes(only));
  async function runCase(c) {
    const start = Date.now();
    const k = await kit();
    try {
      await casesWith(k)[c.index][1]();
      console.log(`ok   ${c.name} (${((Date.now() - start) / 1000).toFixed(1)} s)`);
    } catch (e) {
      failed++;
      console.log(`FAIL ${c.name}: ${e.message}`);
    }
    await k.close();
  }
  for (const c of chosen.filter(c => c.alone)) await runCase(c);
  const rest = chosen.filter(c => !c.alone);
  const lane = async () => { for (let c; (c = rest.shift());) await runCase(c); };
  await Promise.all([lane(), lane()]);
  for (const dir of profiles) fs.rmSync(dir, {recursive: true, force: true});
  console.log(failed ? `${failed} of ${chosen.length} browser tests failed` : `all ${chosen.length} browser tests passed`);
  process.exit(failed ? 1 : 0);
}

main().catch(e => {
  console.error(e);
  process.exit(1);
});
