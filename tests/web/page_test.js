// The page driven in headless Chromium: its PrintScreen downloads and its canvas compared pixel
// for pixel with the desktop program's pictures (desktop-*.png, made by page.sh), speech
// reaching the audio destination, an option and the fact position kept across a reload, a tap
// on the keypad typing a digit, and the page offering to start again after the program ends.
// Prints the figures it measures on the way.
//   node page_test.js <page address> <scratch folder holding desktop-*.png>
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');

const [address, scratch] = process.argv.slice(2);
const kWidth = 640;
const kHeight = 350;
const failures = [];

function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

// Differing pixels of two pictures, as ImageMagick counts them.
function differingPixels(a, b) {
  try {
    execFileSync('/usr/bin/compare', ['-metric', 'AE', a, b, 'null:'], { stdio: 'pipe' });
    return 0;
  } catch (error) {
    const count = Number.parseFloat(String(error.stderr));
    return Number.isNaN(count) ? -1 : count;
  }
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
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error('the program did not settle within 20 s');
}

async function keys(page, ...names) {
  for (const name of names) {
    await page.keyboard.press(name);
    await settled(page);
  }
}

async function main() {
  const profile = fs.mkdtempSync(path.join(scratch, 'chromium-'));
  const downloads = path.join(scratch, 'downloads');
  fs.mkdirSync(downloads);
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--window-size=1024,768'],
    defaultViewport: { width: 1024, height: 768 },
  });
  try {
    const page = await browser.newPage();
    page.on('console', (message) => console.log(`  page: ${message.text()}`));
    page.on('pageerror', (error) => console.log(`  page error: ${error.message}`));
    await page.evaluateOnNewDocument(instrument);

    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allowAndName', downloadPath: downloads, eventsEnabled: true });
    const finished = [];
    cdp.on('Browser.downloadProgress', (event) => { if (event.state === 'completed') finished.push(event.guid); });
    await cdp.send('Performance.enable');

    // PrintScreen's download and the canvas, each compared with the desktop's picture.
    let shots = 0;
    async function compareScreen(name) {
      const before = finished.length;
      await page.keyboard.press('PrintScreen');
      for (let i = 0; i < 200 && finished.length === before; ++i) await new Promise((r) => setTimeout(r, 50));
      const desktop = path.join(scratch, `desktop-${name}.png`);
      if (finished.length === before) {
        check(false, `${name}: PrintScreen downloads a picture`);
      } else {
        const download = path.join(scratch, `web-${name}.png`);
        fs.renameSync(path.join(downloads, finished[finished.length - 1]), download);
        check(differingPixels(desktop, download) === 0, `${name}: PrintScreen's PNG equals the desktop's`);
      }
      const rgba = await page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        let text = '';
        for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode(...data.subarray(i, i + 0x8000));
        return btoa(text);
      });
      const raw = path.join(scratch, `web-${name}.rgba`);
      fs.writeFileSync(raw, Buffer.from(rgba, 'base64'));
      // The canvas also shows the mouse cursor, which pictures leave out: every other pixel
      // must be the desktop's.
      const shown = fs.readFileSync(raw);
      const wanted = execFileSync('/usr/bin/convert', [desktop, '-depth', '8', 'rgba:-'], { maxBuffer: 1 << 24 });
      let x0 = kWidth, y0 = kHeight, x1 = -1, y1 = -1;
      for (let i = 0; i < kWidth * kHeight; ++i) {
        if (shown[4 * i] !== wanted[4 * i] || shown[4 * i + 1] !== wanted[4 * i + 1] || shown[4 * i + 2] !== wanted[4 * i + 2]) {
          const x = i % kWidth, y = Math.floor(i / kWidth);
          x0 = Math.min(x0, x); y0 = Math.min(y0, y); x1 = Math.max(x1, x); y1 = Math.max(y1, y);
        }
      }
      const cursorSized = x1 < 0 || (x1 - x0 < 30 && y1 - y0 < 37);
      check(wanted.length === shown.length && cursorSized,
        `${name}: the canvas shows the desktop's picture${x1 < 0 ? '' : ` (apart from the cursor at ${x0},${y0})`}`);
      shots += 1;
    }

    const started = Date.now();
    await page.goto(address, { waitUntil: 'load' });
    await watchSleeps(page);
    await settled(page);
    const firstFrame = await page.evaluate(() => brovikProbe.firstFrame);
    console.log(`figure: navigation to the first frame of the machine ${firstFrame.toFixed(0)} ms`);
    check(firstFrame > 0, 'the machine is drawn');
    await page.screenshot({ path: path.join(scratch, 'page-main.png') });

    // The canvas fills the window at 4:3, centred.
    const box = await page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { x: r.x, y: r.y, w: r.width, h: r.height };
    });
    check(box.w === 1024 && box.h === 768 && box.x === 0 && box.y === 0, `the screen fills a 4:3 window (${JSON.stringify(box)})`);
    // The page follows the window when its resize event has come.
    const canvasWidth = (width) => page.waitForFunction(
      (w) => document.getElementById('canvas').getBoundingClientRect().width === w, { timeout: 10000 }, width)
      .catch(() => {});
    await page.setViewport({ width: 1200, height: 600 });
    await canvasWidth(800);
    const wide = await page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { x: r.x, y: r.y, w: r.width, h: r.height };
    });
    check(wide.w === 800 && wide.h === 600 && wide.x === 200 && wide.y === 0, `a wide window letterboxes it (${JSON.stringify(wide)})`);
    await page.setViewport({ width: 1024, height: 768 });
    await canvasWidth(1024);
    await settled(page);

    // Idle: the tab's main thread while the program waits for a key.
    const busy = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
    const busyBefore = await busy();
    await new Promise((resolve) => setTimeout(resolve, 3000));
    const idlePercent = ((await busy()) - busyBefore) / 3 * 100;
    console.log(`figure: tab main thread busy while waiting for a key ${idlePercent.toFixed(2)} %`);
    // A loop that polled instead of sleeping would keep it busy most of the time; the margin is
    // for a build machine under load.
    check(idlePercent < 10, 'the page sleeps while it waits for a key');

    await compareScreen('main');
    await keys(page, 'Enter', '7');
    await compareScreen('seven');
    await keys(page, '0', '3', '4', '1', '2');
    await compareScreen('number');
    await keys(page, 'w');
    await compareScreen('words');

    // Speech: S says the number; its samples reach the audio destination.
    for (let i = 0; i < 5; ++i) {
      await keys(page, 's');
      await page.waitForFunction(() => !brovikProbe.waiting, { timeout: 10000 }).catch(() => {});
      await settled(page);
    }
    const audio = await page.evaluate(() => ({ ...brovikProbe }));
    check(audio.toDestination && audio.audible > 0, `speech reaches the audio destination (${audio.audible} buffers heard)`);
    check(audio.latencies.length === 5, `each S is heard (${audio.latencies.length} of 5)`);
    if (audio.latencies.length) {
      const sorted = [...audio.latencies].sort((a, b) => a - b);
      console.log(`figure: key to first speech samples handed to Web Audio, ms: ${sorted.map((x) => x.toFixed(1)).join(' ')}`);
    }
    console.log(`figure: one audio buffer ${audio.bufferMs.toFixed(1)} ms`);

    await keys(page, 'x', 'F10');
    await compareScreen('options');

    // An option kept: the minimum number of digits 5; the other fields as they are.
    await keys(page, '5', 'Enter', 'Enter', 'Enter', 'Enter', 'Enter');
    const positionOf = () => page.evaluate(() => {
      const bytes = FS.readFile('/brovik/ZFACT.DBF');
      const header = bytes[8] | (bytes[9] << 8);
      return Number(String.fromCharCode(...bytes.subarray(header + 1, header + 5)).trim() || 0);
    });
    const startPosition = await positionOf();
    await keys(page, 'F4');
    await keys(page, 'x');
    await page.evaluate(() => Module.brovikKept());
    const settings = await page.evaluate(() => Array.from(FS.readFile('/brovik/zorb.cfg')));
    const position = await positionOf();
    check(settings[0] === 0x35, 'the options screen saved a minimum of 5 digits');
    check(position !== startPosition, `a fact moves the position (${startPosition} to ${position})`);

    await page.reload({ waitUntil: 'load' });
    await watchSleeps(page);
    await settled(page);
    const keptSettings = await page.evaluate(() => Array.from(FS.readFile('/brovik/zorb.cfg')));
    check(JSON.stringify(keptSettings) === JSON.stringify(settings), 'the settings are kept across a reload');
    check(await positionOf() === position, 'the fact position is kept across a reload');

    // A tap on the keypad's 7 in the number entry types 7.
    await keys(page, 'Enter');
    const canvasBox = await page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { x: r.x, y: r.y, w: r.width, h: r.height };
    });
    await page.touchscreen.tap(canvasBox.x + (415.5 * canvasBox.w) / kWidth, canvasBox.y + (281.5 * canvasBox.h) / kHeight);
    await settled(page);
    const before = finished.length;
    await page.keyboard.press('PrintScreen');
    for (let i = 0; i < 200 && finished.length === before; ++i) await new Promise((r) => setTimeout(r, 50));
    if (finished.length > before) {
      const tapped = path.join(scratch, 'web-tapped.png');
      fs.renameSync(path.join(downloads, finished[finished.length - 1]), tapped);
      check(differingPixels(path.join(scratch, 'desktop-seven.png'), tapped) === 0, 'a tap on the keypad types its digit');
    } else {
      check(false, 'PrintScreen after the tap downloads a picture');
    }

    // Quitting: the quit prompt, the closing text, then the page offers to start again.
    await keys(page, 'x', 'Escape', 'y');
    await page.keyboard.press('Space');
    // Shown, not merely present: the button has a size on the page.
    await page.waitForFunction(() => document.getElementById('again').getBoundingClientRect().width > 0, { timeout: 20000 })
      .then(() => check(true, 'after quitting the page offers to start again'),
        () => check(false, 'after quitting the page offers to start again'));
    await page.screenshot({ path: path.join(scratch, 'page-ended.png') });
    console.log(`(${shots} pictures compared, ${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } finally {
    await browser.close();
  }
  if (failures.length) {
    console.log(`${failures.length} check(s) failed`);
    process.exit(1);
  }
}

main().catch((error) => {
  console.log(`FAIL: ${error.stack || error}`);
  process.exit(1);
});
