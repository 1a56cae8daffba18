// The page's side of the program (src/platform/web_page.cpp): its data files, the browser's
// storage for the files it keeps, one running copy per browser profile, sleeping until input,
// sound that starts with the first key, click or touch, the browser's full screen, downloads
// and the end of the program.
// index.html may set before this runs:
//   Module.page = { ended(), failed(text), elsewhere(useHere), moved(useHere) }
//   Module.brovikFetch(name), a promise of a file's bytes whose download it started itself.

// The page (index.html) chooses the language, hands it over as the program's argument and
// names its recordings and facts (its fact table, the index and the place in it); English's
// without a page.
const brovikLanguage = Module.brovikLanguage || 'en';
const kLanguageFiles = Module.brovikLanguageFiles ||
  { sounds: 'zorb.rsc', facts: ['ZORB.DBF', 'ZORB.NTX', 'ZFACT.DBF'] };
if (!Module.arguments) Module.arguments = ['--language', brovikLanguage];
const kDataFiles = ['zorb.gxl', kLanguageFiles.sounds, kLanguageFiles.facts[0]];
// What the program writes: kept in the browser's IndexedDB, each file written there when the
// program has saved it.
const kKeptFiles = ['zorb.cfg', ...kLanguageFiles.facts];
const kHome = '/brovik';  // the program's working folder, in memory

const brovikPage = Module.page || {};
Module.canvas = Module.canvas || document.getElementById('canvas');

function brovikFetchBytes(name) {
  if (Module.brovikFetch) return Module.brovikFetch(name);
  return fetch(name).then((response) => {
    if (!response.ok) throw new Error(name + ': ' + response.status);
    return response.arrayBuffer();
  });
}
// The data downloads start with the script, beside the wasm's (or earlier, by the page).
const brovikData = kDataFiles.map(brovikFetchBytes);

// --- The browser's storage: one IndexedDB record per kept file, laid out as emscripten's
// IDBFS kept them in earlier builds (database "/kept", store "FILE_DATA", key "/kept/<name>"),
// so that what those kept is found. A save writes its own file and nothing else: a whole-folder
// sync would put back this tab's older copies of files that another tab saved since.
const kStoreDb = '/kept';
const kStoreName = 'FILE_DATA';
const kFileMode = 0o100666;  // a regular file, as IDBFS recorded it
const brovikStored = new Map();  // name -> the bytes storage holds, as read or last written
let brovikDb = null;
let brovikWrites = Promise.resolve();

function brovikRequest(request) {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

function brovikOpenStore(version) {
  const request = version ? indexedDB.open(kStoreDb, version) : indexedDB.open(kStoreDb);
  request.onupgradeneeded = () => {
    const db = request.result;
    if (!db.objectStoreNames.contains(kStoreName)) {
      db.createObjectStore(kStoreName).createIndex('timestamp', 'timestamp', { unique: false });
    }
  };
  return brovikRequest(request).then((db) => {
    if (db.objectStoreNames.contains(kStoreName)) return db;
    const next = db.version + 1;
    db.close();
    return brovikOpenStore(next);
  });
}

// Opened at once, while the other files arrive; read only once this tab runs the program.
const brovikStoreOpened = new Promise((resolve) => resolve(brovikOpenStore(0)));
brovikStoreOpened.catch(() => {});

// The kept files as storage holds them now; resolves false where the browser refuses storage.
function brovikReadKept() {
  return brovikStoreOpened.then((db) => {
    brovikDb = db;
    const store = db.transaction(kStoreName, 'readonly').objectStore(kStoreName);
    return Promise.all(kKeptFiles.map((name) => brovikRequest(store.get(kStoreDb + '/' + name))
      .then((entry) => {
        if (entry && entry.contents) brovikStored.set(name, new Uint8Array(entry.contents));
      })));
  }).then(() => true, (error) => {
    console.warn('Brovik: no browser storage', error);
    return false;
  });
}

function brovikSameBytes(a, b) {
  if (!a || a.length !== b.length) return false;
  for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
  return true;
}

function brovikWrite(name, bytes) {
  brovikWrites = brovikWrites.then(() => new Promise((resolve) => {
    const transaction = brovikDb.transaction(kStoreName, 'readwrite');
    transaction.objectStore(kStoreName).put(
      { timestamp: new Date(), mode: kFileMode, contents: bytes }, kStoreDb + '/' + name);
    transaction.oncomplete = () => resolve();
    transaction.onerror = transaction.onabort = () => {
      console.warn('Brovik: the browser did not keep ' + name, transaction.error);
      resolve();
    };
  }));
}

// The program has saved `name`: storage gets that file, when this tab runs the program.
Module.brovikPersist = function (name) {
  if (!brovikDb || !brovikOwner) return;
  const path = kHome + '/' + name;
  if (!FS.analyzePath(path).exists) return;
  const bytes = FS.readFile(path);
  if (brovikSameBytes(brovikStored.get(name), bytes)) return;
  brovikStored.set(name, bytes);
  brovikWrite(name, bytes);
};
// Resolves once everything saved so far is in storage.
Module.brovikKept = function () { return brovikWrites; };

// --- One running copy per browser profile. The copy that runs holds a Web Lock; a tab opened
// beside it says so and offers to use it there, and then the running one saves and stops
// (src/platform/web_page.cpp) before the new one reads the files. A copy that does not answer
// within kTakeOverMs loses the lock anyway. Without Web Locks (an address that is not secure)
// every tab runs.
const kLock = 'brovik';
const kTakeOverMs = 5000;
const kTakeOverKey = 'brovik-take-over';  // set across the reload of a tab that gave it up
const brovikChannel = typeof BroadcastChannel === 'undefined' ? null : new BroadcastChannel('brovik');
let brovikOwner = false;
let brovikStopAsked = false;
let brovikMoved = false;
let brovikRelease = null;

// The files go into the program's folder once its file system is there, and then it starts.
let brovikPreRun = null;
const brovikFileSystem = new Promise((resolve) => { brovikPreRun = resolve; });
function brovikLoadFiles() {
  Promise.all([Promise.all(brovikData), brovikReadKept(), brovikFileSystem]).then(([buffers, storage]) => {
    kDataFiles.forEach((name, i) => FS.writeFile(kHome + '/' + name, new Uint8Array(buffers[i])));
    if (storage) {
      for (const [name, bytes] of brovikStored) FS.writeFile(kHome + '/' + name, bytes);
    } else {
      // Some private windows refuse storage: the program runs with the packaged data and
      // settings that last until the page closes.
      console.warn('Brovik: this browser keeps nothing here; the settings last until the page closes');
    }
    FS.chdir(kHome);
    if (Module.brovikMark) Module.brovikMark('data');
    removeRunDependency('brovik-files');
  }, (error) => {
    if (brovikPage.failed) brovikPage.failed('The program\'s files did not load: ' + error.message);
  });
}

function brovikHold(lock) {
  if (!lock) return undefined;
  brovikOwner = true;
  brovikLoadFiles();
  return new Promise((resolve) => { brovikRelease = resolve; });
}

// A lock taken from this tab without its consent (it did not answer in time).
function brovikLost(error) {
  if (!brovikOwner || (error && error.name !== 'AbortError')) return;
  brovikOwner = false;
  brovikMoved = true;
  Module.brovikStop();
}

function brovikTakeOver() {
  if (brovikChannel) brovikChannel.postMessage('take');
  const patience = new AbortController();
  const timer = setTimeout(() => patience.abort(), kTakeOverMs);
  navigator.locks.request(kLock, { signal: patience.signal }, (lock) => {
    clearTimeout(timer);
    return brovikHold(lock);
  }).catch((error) => {
    if (error.name !== 'AbortError' || brovikOwner) return brovikLost(error);
    return navigator.locks.request(kLock, { steal: true }, brovikHold).catch(brovikLost);
  });
}

// The tab's own note across its reload; a browser that refuses storage refuses this too.
function brovikSession(what) {
  try {
    if (what === 'get') return sessionStorage.getItem(kTakeOverKey);
    if (what === 'set') sessionStorage.setItem(kTakeOverKey, '1');
    else sessionStorage.removeItem(kTakeOverKey);
  } catch (error) {
    return null;
  }
  return null;
}

function brovikClaim() {
  if (typeof navigator === 'undefined' || !navigator.locks) {
    brovikOwner = true;
    brovikLoadFiles();
    return;
  }
  if (brovikSession('get')) {
    brovikSession('remove');
    brovikTakeOver();
    return;
  }
  navigator.locks.request(kLock, { ifAvailable: true }, (lock) => {
    if (lock) return brovikHold(lock);
    if (brovikPage.elsewhere) brovikPage.elsewhere(brovikTakeOver);
    return undefined;
  }).catch(brovikLost);
}

if (brovikChannel) {
  brovikChannel.onmessage = (event) => {
    if (event.data === 'take' && brovikOwner) {
      brovikMoved = true;
      Module.brovikStop();
    }
  };
}

// Asks the program to save and stop at its next wait.
Module.brovikStop = function () {
  brovikStopAsked = true;
  if (!brovikWake) return;  // not asleep: the next sleep answers at once
  brovikCatchExit();
  brovikWake();
};

// The lock and the kept files are asked for while the program's code is still being made
// ready; it runs once they are in its folder.
brovikClaim();
Module.preRun = (Module.preRun || []).concat(function () {
  addRunDependency('brovik-files');
  FS.mkdir(kHome);
  brovikPreRun();
});

// --- Sleeping. The program's waits give the thread back to the browser until their deadline
// or until input arrives; the wake-up comes after the event's own listeners (SDL's among
// them) have queued it. A sleep answers 1 when the program is to stop.
let brovikWake = null;
// A program told to stop leaves from inside this wait (quit::Now), and the runtime ends it by
// throwing its ExitStatus through the wait's promise: taken here, it is no uncaught error.
function brovikCatchExit() {
  if (typeof Asyncify === 'undefined' || Asyncify.asyncPromiseHandlers) return;
  Asyncify.whenDone().catch((error) => {
    if (!error || error.name !== 'ExitStatus') throw error;
  });
}
// Input can also arrive while the program is awake but has handed the thread back (SDL yields
// to the browser when it presents a frame): the program may not have seen it, so its next
// sleep only lets it look again.
let brovikMissed = false;
Module.brovikSleep = function (ms) {
  if (brovikStopAsked) brovikCatchExit();
  const now = brovikStopAsked || brovikMissed;
  brovikMissed = false;
  return new Promise((resolve) => {
    const done = () => {
      if (brovikWake === done) brovikWake = null;
      clearTimeout(timer);
      resolve(brovikStopAsked ? 1 : 0);
    };
    const timer = now ? 0 : setTimeout(done, ms);
    brovikWake = done;
    if (now) done();
  });
};
function brovikWakeUp() {
  const wake = brovikWake;
  if (wake) {
    setTimeout(wake, 0);
  } else {
    brovikMissed = true;
  }
}
for (const type of ['keydown', 'keyup', 'keypress', 'mousedown', 'mouseup', 'mousemove', 'touchstart',
  'touchend', 'touchcancel', 'resize', 'focus', 'blur', 'fullscreenchange', 'visibilitychange']) {
  window.addEventListener(type, brovikWakeUp, true);
}

// --- Keys. Every key of the program is the program's: the browser's own meanings (help,
// find, reload, back, scrolling, menus) are held back. Keys that type a character are left
// alone so that the browser still reports their text. Tab and Shift+Tab are the page's: they
// move between the picture and the page's own buttons.
const kProgramKeys = new Set(['Escape', 'Backspace', 'Enter', 'Delete', 'Insert', 'Home',
  'End', 'PageUp', 'PageDown', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', ' ',
  'PrintScreen', 'ContextMenu', 'Alt', 'F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10',
  'F11', 'F12']);
// Keys that reach the program neither while a page button has the focus (they press it, or
// leave it) nor Tab at all.
function brovikPageKey(event) {
  if (event.key === 'Tab') return true;
  const control = document.activeElement;
  return control && control.tagName === 'BUTTON' &&
    (event.key === 'Enter' || event.key === ' ' || event.key === 'Escape');
}
for (const type of ['keydown', 'keypress', 'keyup']) {
  window.addEventListener(type, (event) => {
    if (!brovikPageKey(event)) return;
    event.stopImmediatePropagation();
    if (type === 'keydown' && event.key === 'Escape') {
      event.preventDefault();
      Module.canvas.focus();
    }
  }, true);
}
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

// The page's buttons give the program a key, as the keyboard would: the same press and release
// SDL reads from the browser.
const kKeyCodes = { F10: 121, PrintScreen: 44 };
Module.brovikPressKey = function (key) {
  for (const type of ['keydown', 'keyup']) {
    const event = new KeyboardEvent(type, { key, code: key, bubbles: true, cancelable: true });
    Object.defineProperty(event, 'keyCode', { get: () => kKeyCodes[key] });
    Object.defineProperty(event, 'which', { get: () => kKeyCodes[key] });
    window.dispatchEvent(event);
  }
};

// --- Sound. Browsers start audio only after a gesture: SDL hands its context here, or the
// page made it before SDL started (Module.SDL2.audioContext), and then SDL does not.
function autoResumeAudioContext(context) {
  const resume = () => {
    if (context.state === 'suspended') context.resume().catch(() => {});
  };
  for (const type of ['keydown', 'mousedown', 'touchstart', 'touchend', 'click']) {
    window.addEventListener(type, resume, true);
  }
}

if (Module.SDL2 && Module.SDL2.audioContext) autoResumeAudioContext(Module.SDL2.audioContext);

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

// The program has ended, by quitting or because another tab took it over: once its last
// saves are in storage the lock goes to whoever waits for it. Every save was written when it
// was made, so nothing is written here.
Module.brovikEnded = function () {
  brovikWrites.then(() => {
    brovikOwner = false;
    if (brovikRelease) brovikRelease();
    if (brovikMoved) {
      if (brovikPage.moved) {
        brovikPage.moved(() => {
          brovikSession('set');
          location.reload();
        });
      }
    } else if (brovikPage.ended) {
      brovikPage.ended();
    }
  });
};

Module.print = Module.print || ((text) => console.log(text));
Module.printErr = Module.printErr || ((text) => console.warn(text));
