// Makes the game's sounds with the data generator's own code (sounds.wasm), effects first and
// then the music in the game's order, and hands each to the page as soon as it is ready. What
// was made once is kept in a cache of this build's own, so a later start only reads it back.
var build = new URL(self.location.href).pathname.split('/').slice(-2)[0];
var made = self.caches ? caches.open('zapblok-sounds-' + build).catch(function () { return null; }) : Promise.resolve(null);

function hand(name, bytes) { postMessage({name: name, bytes: bytes}, [bytes.buffer]); }

var Module = {
  onRuntimeInitialized: function () {
    var count = Module._soundMakerCount();
    var lengthAt = Module._malloc(4);
    made.then(function (cache) {
      var i = 0;
      function next() {
        if (i === count) { postMessage({done: true}); return; }
        var name = UTF8ToString(Module._soundMakerFile(i++));
        var kept = cache ? cache.match(name).catch(function () { return null; }) : Promise.resolve(null);
        kept.then(function (hit) { return hit ? hit.arrayBuffer() : null; }).then(function (buffer) {
          if (buffer) { hand(name, new Uint8Array(buffer)); next(); return; }
          var at = Module._soundMakerMake(i - 1, lengthAt);
          var bytes = HEAPU8.slice(at, at + 2 * HEAP32[lengthAt >> 2]);
          var stored = cache ? cache.put(name, new Response(bytes.slice())).catch(function () {}) : null;
          hand(name, bytes);
          next();
          return stored;
        });
      }
      next();
    });
  },
};
importScripts('sounds.js');
