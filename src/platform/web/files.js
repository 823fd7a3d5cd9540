// The game's data in the page. What the first frame reads comes in boot.pack with the code;
// the rest of Data/ (data.pack) is fetched, and every sound made by the sound worker, once the
// first frame is up. Until a file is there its path stays in Module.zapblokPending, and a pass
// of the game that could read it waits (platform_web.cpp).
Module.zapblokPending = new Set();
Module.zapblokLater = new Set();  // named by the game: the files only a level start reads
// A path as the sets hold it: absolute, without "." or doubled slashes.
Module.zapblokPathOf = function (path) { return PATH.normalize(path.charAt(0) === '/' ? path : FS.cwd() + '/' + path); };

function zapblokUnpack(bytes, index, folder) {
  index.forEach(function (entry) {
    FS.writeFile(folder + entry[0], bytes.subarray(entry[1], entry[1] + entry[2]));
    Module.zapblokPending.delete(folder + entry[0]);
  });
}

function zapblokDataTrouble(text) {
  console.error('zapblok: ' + text);
  if (Module.zapblokShowTrouble) Module.zapblokShowTrouble(text);
}

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var build = Module.zapblokBuild;
  FS.mkdir('/Data');
  FS.mkdir('/Sound');
  build.packs.data.forEach(function (e) { Module.zapblokPending.add('/Data/' + e[0]); });
  build.sounds.forEach(function (e) { Module.zapblokPending.add('/Sound/' + e[0]); });
  addRunDependency('zapblok-boot');
  Module.zapblokBootPack.then(function (bytes) {
    zapblokUnpack(bytes, build.packs.boot, '/Data/');
    removeRunDependency('zapblok-boot');
  }, function (e) { zapblokDataTrouble('The game could not be loaded: ' + e); });
});

// After the first frame: the rest of the data, and the sounds, in the order the game wants them.
Module.zapblokFetchRest = function () {
  var build = Module.zapblokBuild;
  var arrived = 0;
  function one() {
    if (++arrived === 2 && Module.zapblokArrived) Module.zapblokArrived();
  }
  Module.zapblokDownload('data.pack', build.sizes['data.pack']).then(function (bytes) {
    zapblokUnpack(bytes, build.packs.data, '/Data/');
    one();
  }, function (e) { zapblokDataTrouble('The game data could not be loaded: ' + e); });

  var total = 0, made = 0;
  build.sounds.forEach(function (e) { total += e[1]; });
  var report = Module.zapblokProgress('sounds', total);
  var worker = new Worker(build.folder + 'sound_worker.js');
  worker.onmessage = function (e) {
    if (e.data.done) { worker.terminate(); one(); return; }
    FS.writeFile('/Sound/' + e.data.name, e.data.bytes);
    Module.zapblokPending.delete('/Sound/' + e.data.name);
    made += e.data.bytes.length;
    report(made);
  };
  worker.onerror = function (e) { zapblokDataTrouble('The sounds could not be made: ' + e.message); };
};
