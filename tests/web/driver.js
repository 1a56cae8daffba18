// What the page tests share: a server for the page, a browser with a profile of its own
// (headless Chromium over CDP, Firefox ESR over WebDriver BiDi), the page opened with its
// probes, waiting for the program to settle, keys, the picture it offers for PrintScreen and
// the picture on its canvas.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');

const kServe = path.join(__dirname, '..', '..', 'web', 'serve.py');
const kWidth = 640;
const kHeight = 350;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The page's folder served by web/serve.py as the folder "brovik/" of a scratch folder: the
// page must work wherever on a server it sits. `stop()` ends the server, `start()` brings it
// back on the same port.
async function serve(pageFolder, scratch) {
  const root = fs.mkdtempSync(path.join(scratch, 'site-'));
  fs.symlinkSync(pageFolder, path.join(root, 'brovik'));
  let child = null;
  let port = 0;
  async function start() {
    child = spawn('/usr/bin/python3', [kServe, root, String(port)], { stdio: ['ignore', 'pipe', 'inherit'] });
    let text = '';
    child.stdout.on('data', (chunk) => { text += chunk; });
    for (let i = 0; i < 200 && !/http:\/\/[0-9.]+:(\d+)\//.test(text); ++i) await sleep(50);
    const found = /http:\/\/[0-9.]+:(\d+)\//.exec(text);
    if (!found) throw new Error('the page\'s server did not start');
    port = Number(found[1]);
  }
  async function stop() {
    if (!child) return;
    const exited = new Promise((resolve) => child.once('exit', resolve));
    child.kill('SIGTERM');
    await exited;
    child = null;
  }
  await start();
  return { address: () => `http://127.0.0.1:${port}/brovik/`, start, stop };
}

// Chromium's connections to the outside are refused on a closed network, many at a time,
// unless its background traffic is off; Firefox's prefs do the same for it, and put its
// downloads in the profile's folder without asking.
async function launch(kind, scratch) {
  const profile = fs.mkdtempSync(path.join(scratch, `${kind}-`));
  const downloads = path.join(profile, 'downloads');
  fs.mkdirSync(downloads);
  const viewport = { width: 1024, height: 768 };
  let browser;
  if (kind === 'chromium') {
    browser = await puppeteer.launch({
      executablePath: '/usr/bin/chromium',
      headless: true,
      protocolTimeout: 30000,
      userDataDir: path.join(profile, 'data'),
      args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
        '--disable-background-networking', '--disable-component-update', '--disable-sync',
        `--window-size=${viewport.width},${viewport.height}`],
      defaultViewport: viewport,
    });
    const session = await browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  } else {
    browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: '/usr/bin/firefox-esr',
      headless: true,
      protocolTimeout: 30000,
      userDataDir: path.join(profile, 'data'),
      defaultViewport: viewport,
      extraPrefsFirefox: {
        'browser.download.folderList': 2,
        'browser.download.dir': downloads,
        'browser.download.useDownloadDir': true,
        'browser.download.always_ask_before_handling_new_types': false,
        'browser.download.manager.showWhenStarting': false,
        'browser.download.alwaysOpenPanel': false,
        'browser.download.panel.shown': true,
        'browser.helperApps.neverAsk.saveToDisk': 'image/png',
        'network.captive-portal-service.enabled': false,
        'network.connectivity-service.enabled': false,
        'network.dns.disablePrefetch': true,
        'network.prefetch-next': false,
        'browser.region.network.url': '',
        'browser.region.update.enabled': false,
        'toolkit.telemetry.enabled': false,
        'toolkit.telemetry.server': '',
        'app.update.auto': false,
        'app.update.enabled': false,
        'browser.ping-centre.telemetry': false,
        'extensions.blocklist.enabled': false,
        'media.autoplay.default': 0,
        // Touch events, for the taps.
        'dom.w3c_touch_events.enabled': 1,
      },
    });
  }
  return { kind, browser, downloads, close: () => browser.close() };
}

// Runs in the page before its own scripts: what reaches Web Audio, when keys arrive, when the
// first picture of the machine is drawn.
function instrument() {
  const probe = { keyAt: 0, waiting: false, latencies: [], audible: 0, toDestination: false, firstFrame: 0, bufferMs: 0 };
  window.brovikProbe = probe;
  window.addEventListener('keydown', (event) => {
    if (event.key === 's') {
      probe.keyAt = performance.now();
      probe.waiting = true;
    }
  }, true);
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    if (target === this.context.destination) probe.toDestination = true;
    return connect.call(this, target, ...rest);
  };
  const descriptor = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, 'onaudioprocess');
  const create = AudioContext.prototype.createScriptProcessor;
  AudioContext.prototype.createScriptProcessor = function (...args) {
    const node = create.apply(this, args);
    probe.bufferMs = (node.bufferSize / this.sampleRate) * 1000;
    Object.defineProperty(node, 'onaudioprocess', {
      configurable: true,
      get() { return descriptor.get.call(node); },
      set(handler) {
        descriptor.set.call(node, function (event) {
          const at = performance.now();
          const result = handler.call(this, event);
          const samples = event.outputBuffer.getChannelData(0);
          if (samples.some((x) => Math.abs(x) > 0.01)) {
            probe.audible += 1;
            if (probe.waiting) {
              probe.latencies.push(at - probe.keyAt);
              probe.waiting = false;
            }
          }
          return result;
        });
      },
    });
    return node;
  };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
    const result = put.call(this, image, ...rest);
    if (!probe.firstFrame) {
      const d = image.data;
      for (let i = 0; i < d.length; i += 4) {
        if (d[i] | d[i + 1] | d[i + 2]) {
          probe.firstFrame = performance.now();
          break;
        }
      }
    }
    return result;
  };
}

// Watches the program's sleeps: it has settled when it sleeps the long sleep of a wait for
// input (a timed wait of the machine's animations sleeps less) for a while.
async function watchSleeps(page) {
  await page.waitForFunction(() => window.Module && Module.brovikSleep && Module.calledRun, { timeout: 60000 });
  await page.evaluate(() => {
    if (window.brovikIdle) return;
    const sleep = Module.brovikSleep;
    window.brovikIdle = { long: false, since: 0 };
    Module.brovikSleep = (ms) => {
      const done = sleep(ms);
      brovikIdle.long = ms >= 1000;
      brovikIdle.since = performance.now();
      done.then(() => { brovikIdle.long = false; });
      return done;
    };
  });
}

async function settled(page) {
  let quiet = 0;
  for (let i = 0; i < 400; ++i) {
    const idle = await page.evaluate(() => window.brovikIdle.long);
    quiet = idle ? quiet + 1 : 0;
    if (quiet >= 6) return;
    await sleep(50);
  }
  throw new Error('the program did not settle within 20 s');
}

// A new tab with the probes, its console copied to ours.
async function newPage(session) {
  const page = await session.browser.newPage();
  session.tabs = (session.tabs || 0) + 1;
  const tag = `${session.kind} tab ${session.tabs}`;
  page.on('console', (message) => console.log(`  ${tag}: ${message.text()}`));
  page.on('pageerror', (error) => console.log(`  ${tag} error: ${error.message}`));
  await page.evaluateOnNewDocument(instrument);
  return page;
}

// Opens the page and waits until the program waits for a key.
async function open(page, address) {
  await page.goto(address, { waitUntil: 'load' });
  await watchSleeps(page);
  await settled(page);
}

async function reload(page) {
  await page.reload({ waitUntil: 'load' });
  await watchSleeps(page);
  await settled(page);
}

async function keys(page, ...names) {
  for (const name of names) {
    await page.keyboard.press(name);
    await settled(page);
  }
}

// The next picture the browser downloads into the profile's folder after `act()`.
async function download(session, act) {
  const before = new Set(fs.readdirSync(session.downloads));
  await act();
  for (let i = 0; i < 200; ++i) {
    const fresh = fs.readdirSync(session.downloads).filter((name) => !before.has(name) && name.endsWith('.png'));
    if (fresh.length) {
      const file = path.join(session.downloads, fresh[0]);
      // Written under another name and then renamed by both browsers; a moment for the size.
      await sleep(100);
      return file;
    }
    await sleep(50);
  }
  return null;
}

// The canvas's pixels, RGBA.
async function canvasPixels(page) {
  const rgba = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode(...data.subarray(i, i + 0x8000));
    return btoa(text);
  });
  return Buffer.from(rgba, 'base64');
}

// The box around every pixel where two RGBA pictures of the screen differ; null when none.
function differingBox(shown, wanted) {
  let x0 = kWidth, y0 = kHeight, x1 = -1, y1 = -1;
  for (let i = 0; i < kWidth * kHeight; ++i) {
    if (shown[4 * i] !== wanted[4 * i] || shown[4 * i + 1] !== wanted[4 * i + 1] || shown[4 * i + 2] !== wanted[4 * i + 2]) {
      const x = i % kWidth, y = Math.floor(i / kWidth);
      x0 = Math.min(x0, x); y0 = Math.min(y0, y); x1 = Math.max(x1, x); y1 = Math.max(y1, y);
    }
  }
  return x1 < 0 ? null : { x0, y0, x1, y1 };
}

async function box(page, selector) {
  return page.evaluate((s) => {
    const element = document.querySelector(s);
    if (!element || element.hidden) return null;
    const r = element.getBoundingClientRect();
    return { x: r.x, y: r.y, w: r.width, h: r.height };
  }, selector);
}

// A tap at (x, y) of the window. Puppeteer's taps over BiDi give the finger an angle that
// Firefox refuses: there the tap is WebDriver's own touch pointer.
async function tap(page, x, y) {
  if (page.browser().protocol !== 'webDriverBiDi') {
    await page.touchscreen.tap(x, y);
    return;
  }
  await page.mainFrame().browsingContext.performActions([{
    type: 'pointer', id: 'finger', parameters: { pointerType: 'touch' },
    actions: [{ type: 'pointerMove', x: Math.round(x), y: Math.round(y) },
      { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }],
  }]);
}

// A tap on the middle of an element of the page.
async function tapElement(page, selector) {
  const b = await box(page, selector);
  await tap(page, b.x + b.w / 2, b.y + b.h / 2);
}

// A tap at screen pixel (x, y) of the program's 640 x 350 screen.
async function tapScreen(page, x, y) {
  const b = await box(page, '#canvas');
  await tap(page, b.x + ((x + 0.5) * b.w) / kWidth, b.y + ((y + 0.5) * b.h) / kHeight);
}

module.exports = {
  kWidth, kHeight, sleep, serve, launch, newPage, open, reload, watchSleeps, settled, keys,
  download, canvasPixels, differingBox, box, tap, tapElement, tapScreen,
};
