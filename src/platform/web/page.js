// The page around the game: scales the 240 x 320 canvas, offers full screen, shows progress.
(function () {
  var canvas = document.getElementById('canvas');
  var status = document.getElementById('status');
  var button = document.getElementById('fullscreen');

  // The largest whole factor of device pixels that fits, so every game pixel is a crisp
  // square. A phone's screen is filled instead (its pixels are too small to notice).
  function fit() {
    var ratio = window.devicePixelRatio || 1;
    var w = window.innerWidth, h = window.innerHeight;
    var scale = Math.min(w * ratio / 240, h * ratio / 320);
    var phone = window.matchMedia('(pointer: coarse)').matches;
    if (!phone || scale < 1) scale = Math.max(1, Math.floor(scale));
    canvas.style.width = (240 * scale / ratio) + 'px';
    canvas.style.height = (320 * scale / ratio) + 'px';
  }
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);
  fit();

  // No scrolling, zooming or long-press menus under the finger.
  ['touchstart', 'touchmove', 'touchend', 'gesturestart'].forEach(function (type) {
    document.addEventListener(type, function (e) { if (e.target === canvas || e.touches && e.touches.length > 1) e.preventDefault(); },
                              { passive: false });
  });

  var stage = document.getElementById('stage');
  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
    else if (stage.requestFullscreen) stage.requestFullscreen().catch(function () {});
  }
  if (!stage.requestFullscreen) button.hidden = true;
  button.addEventListener('click', toggleFullscreen);

  document.addEventListener('visibilitychange', function () {
    if (document.hidden && Module.calledRun && Module._zapblokPageHidden) Module._zapblokPageHidden();
  });

  window.Module = {
    canvas: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      // Emscripten reports the download as "Downloading data... (done/total)".
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      status.textContent = m ? 'Loading… ' + Math.round(100 * m[1] / m[2]) + ' %' : text ? 'Loading…' : '';
    },
    zapblokToggleFullscreen: toggleFullscreen,  // F11 or Alt+Enter in the game
    zapblokShowTrouble: function (text) { status.textContent = text; },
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
})();
