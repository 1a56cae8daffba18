// The page's side of the program (src/platform/web_page.cpp): its data files, the browser's
// storage for the files it keeps, sleeping until input, sound that starts with the first key,
// click or touch, the browser's full screen, downloads and the end of the program.
// index.html may set Module.page = { ended(), failed(text) } before this runs.

const kDataFiles = ['zorb.gxl', 'zorb.rsc', 'ZORB.DBF'];
// What the program writes: kept in the browser's IndexedDB, written through after each save.
const kKeptFiles = ['zorb.cfg', 'ZORB.DBF', 'ZORB.NTX', 'ZFACT.DBF'];
const kHome = '/brovik';  // the program's working folder, in memory
const kStore = '/kept';   // the IndexedDB copy of the kept files

const brovikPage = Module.page || {};
Module.canvas = Module.canvas || document.getElementById('canvas');

// The data downloads start with the script, beside the wasm's.
const brovikData = kDataFiles.map((name) => fetch(name).then((response) => {
  if (!response.ok) throw new Error(name + ': ' + response.status);
  return response.arrayBuffer();
}));

Module.brovikStorage = false;
Module.preRun = (Module.preRun || []).concat(function () {
  addRunDependency('brovik-files');
  FS.mkdir(kHome);
  FS.mkdir(kStore);
  // A browser that refuses storage (some private windows) still runs the program, with the
  // packaged data and default settings that are not kept.
  const restored = new Promise((resolve) => {
    try {
      if (typeof indexedDB === 'undefined') throw new Error('no IndexedDB');
      FS.mount(IDBFS, {}, kStore);
      FS.syncfs(true, (error) => resolve(!error));
    } catch (error) {
      resolve(false);
    }
  });
  Promise.all([Promise.all(brovikData), restored]).then(([buffers, storage]) => {
    kDataFiles.forEach((name, i) => FS.writeFile(kHome + '/' + name, new Uint8Array(buffers[i])));
    Module.brovikStorage = storage;
    if (storage) {
      for (const name of kKeptFiles) {
        const kept = kStore + '/' + name;
        if (FS.analyzePath(kept).exists) FS.writeFile(kHome + '/' + name, FS.readFile(kept));
      }
    } else {
      console.warn('Brovik: this browser keeps nothing here; the settings last until the page closes');
    }
    FS.chdir(kHome);
    removeRunDependency('brovik-files');
  }, (error) => {
    if (brovikPage.failed) brovikPage.failed('The program\'s files did not load: ' + error.message);
  });
});

// --- The browser's storage. Writes are copied to the IndexedDB mount and synced at once; a
// sync asked for during another runs after it.
let brovikSyncing = false;
let brovikSyncAgain = false;
let brovikSynced = [];
function brovikSameBytes(a, b) {
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
  return true;
}
function brovikSync() {
  if (brovikSyncing) {
    brovikSyncAgain = true;
    return;
  }
  brovikSyncing = true;
  FS.syncfs(false, (error) => {
    brovikSyncing = false;
    if (error) console.warn('Brovik: the browser did not keep the files', error);
    if (brovikSyncAgain) {
      brovikSyncAgain = false;
      brovikSync();
      return;
    }
    const waiting = brovikSynced;
    brovikSynced = [];
    waiting.forEach((resolve) => resolve());
  });
}
// With a name, only that file: another tab's newer copy of the others is never put back.
Module.brovikPersist = function (only) {
  if (!Module.brovikStorage) return;
  for (const name of only ? [only] : kKeptFiles) {
    const from = kHome + '/' + name;
    const to = kStore + '/' + name;
    if (!FS.analyzePath(from).exists) continue;
    const bytes = FS.readFile(from);
    if (FS.analyzePath(to).exists && brovikSameBytes(FS.readFile(to), bytes)) continue;
    FS.writeFile(to, bytes);
  }
  brovikSync();
};
// Resolves once everything saved so far is in IndexedDB.
Module.brovikKept = function () {
  if (!brovikSyncing) return Promise.resolve();
  return new Promise((resolve) => brovikSynced.push(resolve));
};

// --- Sleeping. The program's waits give the thread back to the browser until their deadline
// or until input arrives; the wake-up comes after the event's own listeners (SDL's among
// them) have queued it.
let brovikWake = null;
Module.brovikSleep = function (ms) {
  return new Promise((resolve) => {
    const done = () => {
      if (brovikWake === done) brovikWake = null;
      clearTimeout(timer);
      resolve();
    };
    const timer = setTimeout(done, ms);
    brovikWake = done;
  });
};
function brovikWakeUp() {
  const wake = brovikWake;
  if (wake) setTimeout(wake, 0);
}
for (const type of ['keydown', 'keyup', 'keypress', 'mousedown', 'mouseup', 'mousemove', 'touchstart',
  'touchend', 'touchcancel', 'resize', 'focus', 'blur', 'fullscreenchange', 'visibilitychange']) {
  window.addEventListener(type, brovikWakeUp, true);
}

// --- Keys. Every key of the program is the program's: the browser's own meanings (help,
// find, reload, back, scrolling, menus) are held back. Keys that type a character are left
// alone so that the browser still reports their text.
const kProgramKeys = new Set(['Escape', 'Tab', 'Backspace', 'Enter', 'Delete', 'Insert', 'Home',
  'End', 'PageUp', 'PageDown', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', ' ',
  'PrintScreen', 'ContextMenu', 'Alt', 'F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10',
  'F11', 'F12']);
window.addEventListener('keydown', (event) => {
  if (event.altKey && (event.key === 'Enter')) {
    // Full screen must be asked for inside the key's own handler.
    event.preventDefault();
    event.stopImmediatePropagation();
    if (!event.repeat) Module.brovikToggleFullscreen();
    return;
  }
  if (kProgramKeys.has(event.key) || event.altKey || event.ctrlKey || event.metaKey) {
    event.preventDefault();
  }
}, true);
// Some systems give PrintScreen no key press, only its release.
window.addEventListener('keyup', (event) => {
  if (event.key === 'PrintScreen' || event.key === 'Alt' || event.key === 'F10') event.preventDefault();
}, true);

// --- Sound. Browsers start audio only after a gesture: SDL hands its context here.
function autoResumeAudioContext(context) {
  const resume = () => {
    if (context.state !== 'running') context.resume();
  };
  for (const type of ['keydown', 'mousedown', 'touchstart', 'touchend', 'click']) {
    window.addEventListener(type, resume, true);
  }
}

Module.brovikToggleFullscreen = function () {
  if (document.fullscreenElement) {
    if (document.exitFullscreen) document.exitFullscreen().catch(() => {});
    return;
  }
  const root = document.documentElement;
  if (!root.requestFullscreen) return;
  // In full screen Esc stays the program's where the browser allows it.
  root.requestFullscreen({ navigationUI: 'hide' }).then(() => {
    if (navigator.keyboard && navigator.keyboard.lock) navigator.keyboard.lock(['Escape']).catch(() => {});
  }, () => {});
};

Module.brovikDownload = function (path, name) {
  const url = URL.createObjectURL(new Blob([FS.readFile(path)], { type: 'image/png' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
};

Module.brovikEnded = function () {
  Module.brovikPersist();
  if (brovikPage.ended) brovikPage.ended();
};

Module.print = Module.print || ((text) => console.log(text));
Module.printErr = Module.printErr || ((text) => console.warn(text));
