// Runs inside the module before the game starts: the data folder in the browser's storage.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  // The game starts once what the browser kept from earlier visits is back in the folder.
  addRunDependency('saved-data');
  FS.syncfs(true, function (error) {
    if (error) console.warn('bogie-drift: the saved progress could not be read from the browser: ' + error);
    removeRunDependency('saved-data');
  });
});

// Copies the data folder into the browser's storage; IDBFS writes every change of one copy in one
// IndexedDB transaction. A save made while a copy is under way is copied right after it.
(function () {
  var copying = false, again = false;
  Module.persistData = function () {
    if (copying) { again = true; return; }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) console.warn('bogie-drift: the browser did not keep the last save: ' + error);
      Module.savesKept = (Module.savesKept || 0) + (error ? 0 : 1);
      if (again) { again = false; Module.persistData(); }
    });
  };
})();

// The game's report (the JSON of --report) while it runs.
Module.gameReport = function () {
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
