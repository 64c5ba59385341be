// The per-user folder in the browser: SDL's per-user path lives under
// /libsdl, which is kept in IndexedDB. The game starts once the stored
// files are back in memory; every write asks for a sync, one at a time, and
// a failed sync is logged and tried again on the next write. Without
// IndexedDB (private windows) the folder stays in memory and the page says
// that progress will not be kept.
var gridbeamStore = {
  persistent: false,
  busy: false,
  again: false,
  asked: 0,   // writes asked to be stored so far
  stored: 0,  // of those, stored by the last sync that ended well
  failed: 0,  // the write count a sync last failed at
};
Module['gridbeamStore'] = gridbeamStore;

function gridbeamSyncNow() {
  var s = gridbeamStore;
  s.busy = true;
  s.again = false;
  var upTo = s.asked;
  FS.syncfs(false, function (err) {
    s.busy = false;
    if (err) {
      s.failed = upTo;
      console.warn('Gridbeam: the saved files could not be stored in the browser (' + err + '); trying again on the next save.');
    } else {
      s.stored = upTo;
    }
    if (s.again) gridbeamSyncNow();
  });
}

// Called by the game after each change of a file in the per-user folder.
Module['gridbeamStoreChanged'] = function () {
  var s = gridbeamStore;
  s.asked++;
  if (!s.persistent) return;
  if (s.busy) s.again = true;
  else gridbeamSyncNow();
};

// Whether everything asked so far is stored, or cannot be (0 waiting, 1 done).
Module['gridbeamStoreSettled'] = function (upTo) {
  var s = gridbeamStore;
  return !s.persistent || s.stored >= upTo || s.failed >= upTo ? 1 : 0;
};

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/libsdl');
  var memoryOnly = function (why) {
    gridbeamStore.persistent = false;
    console.info('Gridbeam: progress is kept in memory only (' + why + ').');
    if (Module['onStorageUnavailable']) Module['onStorageUnavailable']();
  };
  var idb = null;
  try { idb = window.indexedDB; } catch (e) { idb = null; }
  if (!idb) { memoryOnly('no IndexedDB'); return; }
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('gridbeam-storage');
  FS.syncfs(true, function (err) {
    if (err) {
      // The stored copy could not be read: play on a fresh folder in memory.
      try { FS.unmount('/libsdl'); } catch (e) {}
      memoryOnly(String(err));
    } else {
      gridbeamStore.persistent = true;
    }
    removeRunDependency('gridbeam-storage');
  });
});

// Leaving the page while a save is still on its way asks first.
window.addEventListener('beforeunload', function (e) {
  var s = gridbeamStore;
  if (s.persistent && (s.busy || s.stored < s.asked && s.failed < s.asked)) {
    if (!s.busy) gridbeamSyncNow();
    e.preventDefault();
    e.returnValue = '';
  }
});
