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
  window.onerror = function () { status.textContent = 'The game stopped with an error; see the browser console.'; };
})();
