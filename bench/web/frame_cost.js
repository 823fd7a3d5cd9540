// The browser's cost of the game on the title menu against its floor: a bare page that only
// draws a 240 x 320 frame per animation frame, at the same size on the screen. Each round opens
// every page in a browser of its own, one at a time and in turn, and reads the CPU time of the
// page's renderer process (and of the page's main thread, and of all the browser's processes)
// over the same span through the DevTools protocol. Prints the medians and the game's ratio to
// the floor measured in the same run (target at most 1.1x). More than one site folder may be
// named: each is measured in the same interleaved rounds, so two builds can be set side by side.
// With -p the game is measured in play on the first level instead, left to itself; in play the
// game also plays sound, so a second floor does what any page playing it must: the same frames
// and an audio context at the game's rate playing a generated signal through a script
// processor of the game's buffer size; a third floor draws the same into a low-latency canvas
// (desynchronized), as the game's canvas is. Every ratio is printed. With -t the CPU of each of
// the renderer's threads (main, compositor, audio) and of the GPU process is printed too, where
// the system shows it (Linux). With -c every page of a round runs at once, each in its own browser,
// and all are measured over the same span: on a machine shared with other work the pages then
// meet the same load, where one after the other they may not.
// Usage: node bench/web/frame_cost.js [-r ROUNDS] [-s SECONDS] [-p] [-t] [-c] [SITE_DIR...]
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const puppeteer = require(path.join(__dirname, '..', '..', 'tests', 'web', 'node_modules', 'puppeteer-core'));

const args = process.argv.slice(2);
let rounds = 5, seconds = 10, play = false, threads = false, together = false;
const sites = [];
for (let i = 0; i < args.length; i++) {
  if (args[i] === '-r') rounds = +args[++i];
  else if (args[i] === '-s') seconds = +args[++i];
  else if (args[i] === '-p') play = true;
  else if (args[i] === '-t') threads = true;
  else if (args[i] === '-c') together = true;
  else sites.push(path.resolve(args[i]));
}
if (!sites.length) sites.push(path.resolve('build-web/site'));
const {sleep, untilMode, playFirstLevel} = require('./drive');
const median = v => { const s = [...v].sort((a, b) => a - b), n = s.length; return n % 2 ? s[(n - 1) / 2] : (s[n / 2 - 1] + s[n / 2]) / 2; };

// The floor: the game page's canvas and its scaling, and nothing else but one frame drawn per
// animation frame (a pixel changes every time, so no frame can be skipped as unchanged). The
// sound floor adds the game's audio output with a tone in place of the game's mix; it starts on
// the first click, as the game's does.
const AUDIO_RATE = 22050, AUDIO_BUFFER = 1024;  // the game's rate and device period
const bare = (sound, lowLatency) => `<!doctype html><html><head><meta charset="utf-8"><style>
html, body { margin: 0; height: 100%; overflow: hidden; background: #101014; }
#stage { position: fixed; inset: 0; display: flex; align-items: center; justify-content: center; }
canvas { width: 480px; height: 640px; image-rendering: pixelated; }
</style></head><body><div id="stage"><canvas id="c" width="240" height="320"></canvas></div><script>
const ctx = document.getElementById('c').getContext('2d'${lowLatency ? ', {desynchronized: true}' : ''});
const image = ctx.createImageData(240, 320);
const words = new Uint32Array(image.data.buffer);
for (let i = 0; i < words.length; i++) words[i] = 0xff000000 | (i * 2654435761 >>> 8);
let n = 0;
window.frames = 0;
function frame() {
  words[n++ % words.length] ^= 0x00ffffff;
  ctx.putImageData(image, 0, 0);
  window.frames++;
  requestAnimationFrame(frame);
}
requestAnimationFrame(frame);
${sound ? `const audio = new AudioContext({sampleRate: ${AUDIO_RATE}});
const node = audio.createScriptProcessor(${AUDIO_BUFFER}, 0, 1);
let phase = 0;
node.onaudioprocess = e => {
  const out = e.outputBuffer.getChannelData(0);
  for (let i = 0; i < out.length; i++, phase += 2 * Math.PI * 440 / ${AUDIO_RATE}) out[i] = 0.25 * Math.sin(phase);
  phase %= 2 * Math.PI;
};
node.connect(audio.destination);
window.audio = {context: audio, node: node};
document.addEventListener('mousedown', () => audio.resume());` : ''}
</script></body></html>`;
const BARE = {'/bare.html': bare(false), '/bare-sound.html': bare(true), '/bare-low-latency.html': bare(true, true)};

const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.webmanifest': 'application/manifest+json', '.png': 'image/png'};
function serve(root) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (BARE[name]) {
      res.writeHead(200, {'Content-Type': 'text/html'});
      res.end(BARE[name]);
      return;
    }
    const file = path.join(root, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(res);
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Per cent of a core each thread of the processes used over a span, grouped: the renderer's main
// thread, its compositor, its audio threads and the rest, the GPU process and the audio service.
// Read from /proc (where there is none, the groups stay empty).
const THREAD_GROUPS = ['main', 'compositor', 'audio', 'other', 'GPU', 'audio service'];
function threadTimes(processInfo) {
  const times = {};
  for (const p of processInfo) {
    if (!p.id) continue;
    let tasks = [];
    try { tasks = fs.readdirSync(`/proc/${p.id}/task`); } catch (e) { continue; }
    for (const t of tasks) {
      try {
        const ns = +fs.readFileSync(`/proc/${p.id}/task/${t}/schedstat`, 'utf8').split(' ')[0];
        const name = fs.readFileSync(`/proc/${p.id}/task/${t}/comm`, 'utf8').trim();
        let group = null;
        if (p.type === 'renderer')
          group = +t === p.id ? 'main' : name === 'Compositor' ? 'compositor' : /audio/i.test(name) ? 'audio' : 'other';
        else if (p.type === 'GPU') group = 'GPU';
        else if (/audio/i.test(p.type)) group = 'audio service';
        if (group) times[`${p.id}/${t}`] = {group, s: ns / 1e9};
      } catch (e) {}
    }
  }
  return times;
}
function threadShares(before, after, span) {
  const shares = Object.fromEntries(THREAD_GROUPS.map(g => [g, 0]));
  for (const k in after) shares[after[k].group] += 100 * (after[k].s - (before[k] ? before[k].s : 0)) / span;
  return shares;
}

async function cpuTimes(browserSession) {
  const {processInfo} = await browserSession.send('SystemInfo.getProcessInfo');
  const sum = type => processInfo.filter(p => !type || p.type === type).reduce((s, p) => s + p.cpuTime, 0);
  return {renderer: sum('renderer'), all: sum(null), threads: threads ? threadTimes(processInfo) : {}};
}

// One page in a browser of its own: its CPU shares (per cent of a core) over the span.
// ready resolves once the page is ready; the span starts when start resolves.
async function measure(url, ready, start = async () => {}) {
  const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  const browser = await puppeteer.launch({executablePath: process.env.CHROMIUM || '/usr/lib/chromium/chromium', headless: true, args});
  try {
    const page = await browser.newPage();
    await page.setViewport({width: 480, height: 640});
    await page.goto(url);
    await ready(page);
    await sleep(2000);
    await start();
    const browserSession = await browser.target().createCDPSession();
    const pageSession = await page.createCDPSession();
    await pageSession.send('Performance.enable');
    const busy = async () => (await pageSession.send('Performance.getMetrics')).metrics.find(m => m.name === 'TaskDuration').value;
    const frames = () => page.evaluate(() => window.Module && Module._zapblokReport ? JSON.parse(UTF8ToString(Module._zapblokReport())).frames : window.frames);
    const c0 = await cpuTimes(browserSession), m0 = await busy(), f0 = await frames(), t0 = Date.now();
    await sleep(seconds * 1000);
    const c1 = await cpuTimes(browserSession), m1 = await busy(), f1 = await frames(), t1 = Date.now();
    const span = (t1 - t0) / 1000;
    // The sound the page plays: its rate and buffer size.
    const sound = await page.evaluate(() => {
      const sdl = window.Module && Module.SDL2 && Module.SDL2.audio;  // builds that played through SDL
      const a = window.audio || window.Module && Module.zapblokAudio || sdl && {context: Module.SDL2.audioContext, node: sdl.scriptProcessorNode};
      return a && a.node ? `${a.context.sampleRate} Hz, buffer ${a.node.bufferSize}, ${a.context.state}` : 'none';
    });
    return {renderer: 100 * (c1.renderer - c0.renderer) / span, main: 100 * (m1 - m0) / span,
            all: 100 * (c1.all - c0.all) / span, fps: (f1 - f0) / span, sound,
            threads: threadShares(c0.threads, c1.threads, span)};
  } finally {
    await browser.close();
  }
}

const titleReady = page => untilMode(page, 1);
// The sound floor's audio starts on a click, as the game's does.
const clickReady = async page => { await page.mouse.click(240, 320, {delay: 60}); };

async function main() {
  const servers = await Promise.all(sites.map(serve));
  const base = `http://127.0.0.1:${servers[0].address().port}`;
  const floors = [{name: 'bare page', url: `${base}/bare.html`, ready: async () => {}}];
  if (play)
    floors.push({name: 'bare page with sound', url: `${base}/bare-sound.html`, ready: clickReady},
                {name: 'low-latency bare page with sound', url: `${base}/bare-low-latency.html`, ready: clickReady});
  const pages = [...floors];
  sites.forEach((site, i) => pages.push({name: sites.length > 1 ? `game ${site}` : 'game', url: `http://127.0.0.1:${servers[i].address().port}/`, ready: play ? playFirstLevel : titleReady}));
  const results = pages.map(() => []);
  try {
    for (let r = 0; r < rounds; r++) {
      // Turns round each round, so no page always follows the same one.
      const order = pages.map((_, i) => i);
      if (r % 2) order.reverse();
      if (together) {
        // Each page waits for the last one to be ready, then all are measured at once.
        let readyCount = 0, go;
        const allReady = new Promise(resolve => { go = resolve; });
        const start = () => { if (++readyCount === pages.length) go(); return allReady; };
        const got = await Promise.all(pages.map(p => measure(p.url, p.ready, start)));
        got.forEach((x, i) => results[i].push(x));
      } else {
        for (const i of order) results[i].push(await measure(pages[i].url, pages[i].ready));
      }
    }
  } finally {
    servers.forEach(s => s.close());
  }
  const med = (i, key) => median(results[i].map(x => x[key]));
  console.log(`browser frame cost ${play ? 'in play' : 'on the title'}, medians of ${rounds} ${together ? 'rounds with every page at once' : 'interleaved rounds'}` +
              ` of ${seconds} s (per cent of a core):`);
  console.log('  page                        renderer  main thread  all processes  frames/s');
  pages.forEach((p, i) => console.log(`  ${p.name.padEnd(26)}  ${med(i, 'renderer').toFixed(2).padStart(8)}  ${med(i, 'main').toFixed(2).padStart(11)}` +
                                      `  ${med(i, 'all').toFixed(2).padStart(13)}  ${med(i, 'fps').toFixed(1).padStart(8)}`));
  for (let i = floors.length; i < pages.length; i++) {
    const ratios = floors.map((f, k) => {
      const ratio = med(i, 'renderer') / med(k, 'renderer');
      return `${ratio.toFixed(2)}x the ${f.name}'s renderer CPU (target <= 1.1x) ${ratio <= 1.1 ? 'met' : 'NOT met'}` +
             ` (main thread ${(med(i, 'main') / med(k, 'main')).toFixed(2)}x, all processes ${(med(i, 'all') / med(k, 'all')).toFixed(2)}x)`;
    });
    console.log(`  ${pages[i].name}: ${ratios.join(';\n    ')}`);
  }
  pages.forEach((p, i) => console.log(`  sound of the ${p.name}: ${[...new Set(results[i].map(x => x.sound))].join('; ')}`));
  if (threads) {
    console.log(`  threads (per cent of a core)${THREAD_GROUPS.map(g => g.padStart(14)).join('')}`);
    pages.forEach((p, i) => console.log(`  ${p.name.padEnd(28)}` +
                                        THREAD_GROUPS.map(g => median(results[i].map(x => x.threads[g])).toFixed(2).padStart(14)).join('')));
  }
}

main().catch(e => { console.error(e); process.exit(1); });
