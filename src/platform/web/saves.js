// The player's files in the browser. Their folder is an IndexedDB-backed mount, loaded before
// the game starts and stored again after every save; this is the one place that knows it.
var zapblokSaveDir = '/save';
var zapblokGameDataDir = '/Data';  // where the game writes its saves today

Module.zapblokSavesStored = 0;  // completed stores, for the page's tests

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir(zapblokSaveDir);
  FS.mount(IDBFS, {}, zapblokSaveDir);
  addRunDependency('zapblok-saves');
  FS.syncfs(true, function (err) {
    if (err) zapblokSaveTrouble('The saved games could not be read: ' + err);
    removeRunDependency('zapblok-saves');
  });
  // Once the packed data is in place and before the game reads anything, the player's own
  // files go over the shipped ones, as if they had never left the game's folder.
  addOnPreMain(function () {
    var names = [];
    try { names = FS.readdir(zapblokSaveDir); } catch (e) { return; }
    names.forEach(function (name) {
      var from = zapblokSaveDir + '/' + name;
      if (name === '.' || name === '..' || !FS.isFile(FS.stat(from).mode)) return;
      FS.writeFile(zapblokGameDataDir + '/' + name, FS.readFile(from));
    });
  });
});

function zapblokSaveTrouble(text) {
  console.error('zapblok: ' + text);
  if (Module.zapblokShowTrouble) Module.zapblokShowTrouble(text);
}

var zapblokStoring = false, zapblokStoreAgain = false;
function zapblokStoreSaves() {
  if (zapblokStoring) { zapblokStoreAgain = true; return; }
  zapblokStoring = true;
  FS.syncfs(false, function (err) {
    zapblokStoring = false;
    if (err) zapblokSaveTrouble('Saving failed: ' + err);
    else Module.zapblokSavesStored++;
    if (zapblokStoreAgain) { zapblokStoreAgain = false; zapblokStoreSaves(); }
  });
}

// Called by the game when it has finished writing one of the player's files.
Module.zapblokFileSaved = function (path) {
  var name = path.split('/').pop();
  try {
    FS.writeFile(zapblokSaveDir + '/' + name, FS.readFile(path));
  } catch (e) {
    zapblokSaveTrouble('Saving ' + name + ' failed: ' + e);
    return;
  }
  zapblokStoreSaves();
};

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
