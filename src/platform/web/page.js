// The page around the game: scales the 240 x 320 canvas, offers full screen, shows the loading,
// fetches the code and the first data with their progress, keeps one tab playing at a time and
// installs the service worker that keeps the app for offline play.
(function () {
  var build = window.zapblokBuild;
  var folder = build.folder;
  var canvas = document.getElementById('canvas');
  var screen = document.getElementById('screen');
  var stage = document.getElementById('stage');
  var status = document.getElementById('status');
  var button = document.getElementById('fullscreen');
  var loading = document.getElementById('loading');
  var loadingText = document.getElementById('loadingText');
  var loadingBar = document.getElementById('loadingBar');
  var takeOverButton = document.getElementById('takeOver');

  // The largest whole number of device pixels per game pixel that fits inside the safe area,
  // so every game pixel is a crisp square; the rest is a dark border.
  function fit() {
    var ratio = window.devicePixelRatio || 1;
    var style = getComputedStyle(stage);
    var w = stage.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    var h = stage.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
    var scale = Math.min(w * ratio / 240, h * ratio / 320);
    if (scale >= 1) scale = Math.floor(scale);
    screen.style.width = (240 * scale / ratio) + 'px';
    screen.style.height = (320 * scale / ratio) + 'px';
  }
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);
  fit();

  // No scrolling, zooming or long-press menus under the finger.
  ['touchstart', 'touchmove', 'touchend', 'gesturestart'].forEach(function (type) {
    document.addEventListener(type, function (e) { if (e.target === canvas || e.touches && e.touches.length > 1) e.preventDefault(); },
                              { passive: false });
  });

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
    else if (stage.requestFullscreen) stage.requestFullscreen().catch(function () {});
  }
  if (!stage.requestFullscreen || !document.fullscreenEnabled) button.hidden = true;
  button.addEventListener('click', toggleFullscreen);

  document.addEventListener('visibilitychange', function () {
    if (document.hidden && Module.calledRun && Module._zapblokPageHidden) Module._zapblokPageHidden();
  });

  // --- Progress: bytes of what is being fetched and samples of the sounds being made. --------
  var parts = {};
  var notice = '';  // a message that stands in for the progress while it is shown
  function showProgress() {
    if (notice) { loadingText.textContent = notice; return; }
    var done = 0, total = 0;
    for (var name in parts) { done += parts[name].done; total += parts[name].total; }
    var share = total ? Math.min(1, done / total) : 0;
    loadingBar.style.width = (100 * share).toFixed(1) + '%';
    loadingText.textContent = '...Loading... ' + Math.floor(100 * share) + ' %';
  }
  function part(name, total) {
    parts[name] = {done: 0, total: total};
    showProgress();
    return function (n) { parts[name].done = n; showProgress(); };
  }
  // A fetch read as it arrives, so the progress is real; resolves to the bytes.
  function download(name, expected) {
    var report = part(name, expected);
    return fetch(folder + name).then(function (response) {
      if (!response.ok) throw new Error(name + ': ' + response.status);
      if (!response.body) return response.arrayBuffer().then(function (b) { report(b.byteLength); return new Uint8Array(b); });
      var reader = response.body.getReader(), chunks = [], got = 0;
      function next() {
        return reader.read().then(function (r) {
          if (r.done) {
            var bytes = new Uint8Array(got), at = 0;
            chunks.forEach(function (c) { bytes.set(c, at); at += c.length; });
            return bytes;
          }
          chunks.push(r.value);
          got += r.value.length;
          report(got);
          return next();
        });
      }
      return next();
    });
  }
  function trouble(text) {
    status.textContent = text;
    console.error('zapblok: ' + text);
  }

  // --- One tab at a time. --------------------------------------------------------------------
  // The tab that holds the lock plays and writes the saves. A later tab says so and offers to
  // take over: the playing tab then stores its saves, stops, and lets go of the lock, and only
  // then does the new tab read the saves and start.
  var channel = window.BroadcastChannel ? new BroadcastChannel('zapblok') : null;
  var releaseLock = null;
  var tabReady = new Promise(function (granted) {
    if (!navigator.locks) { granted(); return; }
    function hold() {
      granted();
      return new Promise(function (release) { releaseLock = release; });
    }
    function takeOver() {
      takeOverButton.hidden = true;
      notice = '';
      loadingText.textContent = 'Taking over from the other tab...';
      if (channel) channel.postMessage('take-over');
      navigator.locks.request('zapblok-game', hold);
      // A tab that does not answer (frozen, or a browser without the channel) loses the lock.
      setTimeout(function () {
        if (!releaseLock) navigator.locks.request('zapblok-game', {steal: true}, hold);
      }, 5000);
    }
    var asked = sessionStorage.getItem('zapblokTakeOver');
    sessionStorage.removeItem('zapblokTakeOver');
    navigator.locks.request('zapblok-game', {ifAvailable: true}, function (lock) {
      if (lock) return hold();
      if (asked) { takeOver(); return; }
      notice = 'Zapblok is open in another tab.';
      loadingText.textContent = notice;
      loadingBar.parentNode.hidden = true;
      takeOverButton.hidden = false;
      takeOverButton.onclick = function () { loadingBar.parentNode.hidden = false; takeOver(); };
    });
  });
  if (channel) channel.onmessage = function (e) {
    if (e.data !== 'take-over' || !releaseLock) return;
    var release = releaseLock;
    releaseLock = null;
    if (Module.calledRun && Module._zapblokHandOver) Module._zapblokHandOver();
    Module.zapblokCloseSaves(function () {
      release();
      screen.classList.add('started');
      loading.hidden = false;
      loadingBar.parentNode.hidden = true;
      notice = 'The game moved to another tab.';
      loadingText.textContent = notice;
      takeOverButton.hidden = false;
      takeOverButton.onclick = function () { sessionStorage.setItem('zapblokTakeOver', '1'); location.reload(); };
    });
  };

  // --- The code and the first frame's data, fetched at once and side by side. ---------------
  var wasm = download('zapblok.wasm', build.sizes['zapblok.wasm']);
  var boot = download('boot.pack', build.sizes['boot.pack']);

  window.Module = {
    canvas: canvas,
    zapblokBuild: build,
    zapblokTabReady: tabReady,
    zapblokBootPack: boot,
    zapblokDownload: download,
    zapblokProgress: part,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function () {},
    locateFile: function (name) { return folder + name; },
    instantiateWasm: function (imports, receive) {
      wasm.then(function (bytes) { return WebAssembly.instantiate(bytes, imports); })
          .then(function (r) { receive(r.instance, r.module); },
                function (e) { trouble('The game could not be loaded: ' + e); });
      return {};
    },
    // The first pass has drawn the game's first frame: the game shows its own loading now.
    zapblokStarted: function () {
      Module.zapblokFirstFrameAt = performance.now();
      screen.classList.add('started');
      loading.hidden = true;
      parts = {};
      Module.zapblokFetchRest();
    },
    // A pass waits for data still on its way (or goes on once it is there).
    zapblokWaiting: function (waiting) { loading.hidden = !waiting; showProgress(); },
    zapblokArrived: registerWorker,
    zapblokToggleFullscreen: toggleFullscreen,  // F11 or Alt+Enter in the game
    zapblokShowTrouble: trouble,
    zapblokEnded: function () { status.textContent = 'Thanks for playing. Reload the page to play again.'; },
  };
  replays(window.Module, status);
  window.onerror = function () { status.textContent = 'The game stopped with an error; see the browser console.'; };

  // Replays: the last game can be downloaded and a replay file opened. The game plays a replay
  // from the start of a run, so opening one (or tapping a kept one in the game) keeps its bytes
  // for this tab and loads the page again with #replay; the next load plays it, and the page
  // loads once more to play the game when it ends.
  function replays(module, status) {
    var key = 'zapblokReplay';
    var bar = document.createElement('div');
    bar.id = 'replays';
    var download = document.createElement('button');
    download.type = 'button';
    download.textContent = 'Download last replay';
    var open = document.createElement('button');
    open.type = 'button';
    open.textContent = 'Open replay…';
    var picker = document.createElement('input');
    picker.type = 'file';
    picker.accept = '.zbr';
    picker.hidden = true;
    bar.append(download, open, picker);
    document.body.appendChild(bar);

    function watch(bytes) {
      var text = '';
      for (var i = 0; i < bytes.length; i++) text += String.fromCharCode(bytes[i]);
      try {
        sessionStorage.setItem(key, btoa(text));
      } catch (e) {
        status.textContent = 'This replay is too big to open here.';
        return;
      }
      location.hash = 'replay';
      location.reload();
    }
    download.addEventListener('click', function () {
      var path = module.zapblokSaveDir + '/replays/last-game.zbr';
      var bytes;
      try { bytes = FS.readFile(path); } catch (e) { status.textContent = 'No game has been played yet.'; return; }
      var a = document.createElement('a');
      a.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
      a.download = 'zapblok-last-game.zbr';
      document.body.appendChild(a);
      a.click();
      a.remove();
    });
    open.addEventListener('click', function () { picker.click(); });
    picker.addEventListener('change', function () {
      if (!picker.files.length) return;
      picker.files[0].arrayBuffer().then(function (buffer) { watch(new Uint8Array(buffer)); });
    });
    // A tap on a kept replay in the game.
    module.zapblokWatchReplay = function (path) { watch(FS.readFile(path)); };

    var kept = sessionStorage.getItem(key);
    if (location.hash !== '#replay' || !kept) return;
    sessionStorage.removeItem(key);
    history.replaceState(null, '', location.pathname + location.search);
    var text = atob(kept), bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
    module.arguments = ['--replay', '/tmp/watched.zbr'];
    module.preRun = [function () { FS.writeFile('/tmp/watched.zbr', bytes); }];
    // Ended or left with Escape: back to the game, as the desktop comes back.
    module.zapblokEnded = function () {
      status.textContent = 'The replay is over.';
      setTimeout(function () { location.reload(); }, 3000);
    };
  }

  // --- Offline play and updates. -------------------------------------------------------------
  // A new build's service worker installs beside the running one and waits; the next start
  // finds it waiting, lets it take over before the game loads anything, and reloads into it.
  // Every file of a build lives in that build's own folder, so a page never mixes two builds.
  var reloading = false;
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.getRegistration().then(function (reg) {
      if (!reg || !reg.waiting || !navigator.serviceWorker.controller) return;
      navigator.serviceWorker.addEventListener('controllerchange', function () {
        if (!reloading) { reloading = true; location.reload(); }
      });
      reg.waiting.postMessage('activate');
    });
  }
  // Registered once this visit has everything, so installing never slows the first visit.
  function registerWorker() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').then(function (reg) {
      if (navigator.serviceWorker.controller) navigator.serviceWorker.controller.postMessage('in-use:' + build.build);
    }, function (e) { console.warn('zapblok: no offline play: ' + e); });
  }
})();
