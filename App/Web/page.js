// One game at a time saves into the data folder, as on a desktop, where a second game started on
// the same folder plays without saving. Every tab of this site shares the folder's storage, so the
// page that saves holds the browser's lock on it (navigator.locks, shared by the site's tabs) for
// its whole life; the browser lets it go as the page goes, a reload's old page before its new one
// asks. Asked as the loader starts, while the module downloads. Module.holdsDataFolder is then true
// or false (the game reads it as it starts, Host/Core/DataFolderLock.cpp); a browser without the
// locks saves, as before there were any.
Module.dataFolderAsked = new Promise(function (settle) {
  if (!navigator.locks || !navigator.locks.request) {
    Module.holdsDataFolder = true;
    settle();
    return;
  }
  navigator.locks.request('bogie-drift data folder', { ifAvailable: true }, function (lock) {
    Module.holdsDataFolder = !!lock;
    if (!lock && Module.onNotSaving) Module.onNotSaving();
    settle();
    return lock ? new Promise(function () {}) : null;
  }).catch(function (error) {
    // Refused (a page the browser gives no locks, such as a sandboxed frame): saves, as without them.
    if (Module.holdsDataFolder === undefined) {
      console.warn('bogie-drift: no lock on the saved progress (' + error + '); this page saves without one');
      Module.holdsDataFolder = true;
      settle();
    }
  });
});

// Runs inside the module before the game starts: the data folder in the browser's storage.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  // The game starts once this page knows whether it saves, and what the browser kept from earlier
  // visits is back in the folder: read after the lock, so the page that saves reads the last save.
  addRunDependency('saved-data');
  Module.dataFolderAsked.then(function () {
    FS.syncfs(true, function (error) {
      if (error) console.warn('bogie-drift: the saved progress could not be read from the browser: ' + error);
      removeRunDependency('saved-data');
    });
  });
});

// Copies the data folder into the browser's storage; IDBFS writes every change of one copy in one
// IndexedDB transaction. A change made while a copy is under way is copied right after it.
(function () {
  var copying = false, again = false;
  Module.persistData = function () {
    if (!Module.holdsDataFolder) return;  // another tab saves
    if (copying) { again = true; return; }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) console.warn('bogie-drift: the browser did not keep the data folder: ' + error);
      if (again) { again = false; Module.persistData(); }
    });
  };
})();

// A file the game has just saved goes into the browser's storage at once: its folders and its
// whole contents in one transaction, begun before this call returns, so a save made as the page
// goes away (the game saves when it goes out of sight) is kept too. The copy of the whole folder
// that follows takes what else changed (files the game removed).
Module.savesKept = 0;
Module.persistFile = function (path) {
  var db = IDBFS.dbs['/data'];
  if (db && Module.holdsDataFolder && path.indexOf('/data/') === 0) {
    try {
      var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      var at = '/data';
      path.substr(6).split('/').forEach(function (part) {
        at += '/' + part;
        IDBFS.loadLocalEntry(at, function (error, entry) {
          if (error) throw error;
          store.put(entry, at);
        });
      });
      // Committed now, not when this task ends: a page being unloaded gets no later task.
      if (transaction.commit) transaction.commit();
      transaction.oncomplete = function () { Module.savesKept++; };
      transaction.onerror = function () {
        console.warn('bogie-drift: the browser did not keep ' + path + ': ' + transaction.error);
      };
    } catch (error) {
      console.warn('bogie-drift: the browser did not keep ' + path + ': ' + error);
    }
  }
  Module.persistData();
};

// The game's report (the JSON of --report) while it runs; null before it starts.
Module.gameReport = function () {
  if (!runtimeInitialized) return null;
  return JSON.parse(UTF8ToString(Module._bogie_report()));
};

// Out of sight (another tab, the back button, a reload, a phone's home button) the game saves
// as a phone's game does when sent to the background.
(function () {
  var paused = false;
  function tell(hidden) {
    if (hidden === paused || !Module._bogie_pause || !runtimeInitialized) return;
    paused = hidden;
    Module._bogie_pause(hidden ? 1 : 0);
  }
  document.addEventListener('visibilitychange', function () { tell(document.visibilityState === 'hidden'); });
  window.addEventListener('pagehide', function () { tell(true); });
  window.addEventListener('pageshow', function () { tell(document.visibilityState === 'hidden'); });
})();
