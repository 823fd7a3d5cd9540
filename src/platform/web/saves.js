// The player's files in the browser. Their folder is an IndexedDB-backed mount, loaded before
// the game starts (once this tab is the one that plays) and stored again after every save;
// this is the one place that knows it.
Module.zapblokSaveDir = '/save';  // the game's folder for the player's files
Module.zapblokSavesStored = 0;    // completed stores, for the page's tests

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir(Module.zapblokSaveDir);
  FS.mount(IDBFS, {}, Module.zapblokSaveDir);
  addRunDependency('zapblok-saves');
  (Module.zapblokTabReady || Promise.resolve()).then(function () {
    FS.syncfs(true, function (err) {
      if (err) zapblokSaveTrouble('The saved games could not be read: ' + err);
      removeRunDependency('zapblok-saves');
    });
  });
});

function zapblokSaveTrouble(text) {
  console.error('zapblok: ' + text);
  if (Module.zapblokShowTrouble) Module.zapblokShowTrouble(text);
}

var zapblokStoring = false, zapblokStoreAgain = false, zapblokClosed = false, zapblokWhenStored = [];
function zapblokStoreSaves() {
  if (zapblokClosed && !zapblokWhenStored.length) return;  // another tab writes the saves now
  if (zapblokStoring) { zapblokStoreAgain = true; return; }
  zapblokStoring = true;
  FS.syncfs(false, function (err) {
    zapblokStoring = false;
    if (err) zapblokSaveTrouble('Saving failed: ' + err);
    else Module.zapblokSavesStored++;
    if (zapblokStoreAgain) { zapblokStoreAgain = false; zapblokStoreSaves(); return; }
    zapblokWhenStored.splice(0).forEach(function (cb) { cb(); });
  });
}

// Another tab takes over: what this one wrote is stored, then it stores nothing more.
Module.zapblokCloseSaves = function (done) {
  zapblokClosed = true;
  if (!Module.calledRun) { done(); return; }
  zapblokWhenStored.push(done);
  zapblokStoreSaves();
};

// Called by the game when it has finished writing one of the player's files.
Module.zapblokFileSaved = function (path) { zapblokStoreSaves(); };

// A screenshot has no lasting folder in a page: the browser downloads it instead.
Module.zapblokPictureSaved = function (path) {
  var name = path.split('/').pop();
  try {
    var url = URL.createObjectURL(new Blob([FS.readFile(path)], {type: 'image/bmp'}));
    var link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 10000);
    FS.unlink(path);
  } catch (e) {
    zapblokSaveTrouble('The screenshot ' + name + ' could not be offered: ' + e);
  }
};
