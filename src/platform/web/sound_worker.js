// Makes the game's sounds with the data generator's own code (sounds.wasm), effects first and
// then the music in the game's order, and hands each to the page as soon as it is made.
var Module = {
  onRuntimeInitialized: function () {
    var count = Module._soundMakerCount();
    var lengthAt = Module._malloc(4);
    for (var i = 0; i < count; i++) {
      var name = UTF8ToString(Module._soundMakerFile(i));
      var at = Module._soundMakerMake(i, lengthAt);
      var bytes = HEAPU8.slice(at, at + 2 * HEAP32[lengthAt >> 2]);
      postMessage({name: name, bytes: bytes}, [bytes.buffer]);
    }
    postMessage({done: true});
  },
};
importScripts('sounds.js');
