// The page in headless Chromium and in Firefox ESR, case by case, each case in a fresh browser
// profile with the page served from a folder of its own: its PrintScreen downloads and its
// canvas compared pixel for pixel with the desktop program's pictures (desktop-*.png, made by
// page.sh), speech reaching the audio destination, the kept files across a reload and between
// two tabs, the start without a network, touch alone and the page's own buttons. Prints the
// figures it measures on the way (bench/web_load.js times the loading).
//   node page_test.js <page folder> <scratch folder holding desktop-*.png> [browser...]
// A case is { name, run(t) }; t holds the browser session, the server, check() and the helpers
// below. More cases go into `cases`.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const driver = require('./driver');

const { kWidth, kHeight, settled, keys, box, tapScreen } = driver;
const [pageFolder, scratch, ...browserArgs] = process.argv.slice(2);
const browsers = browserArgs.length ? browserArgs : ['chromium', 'firefox'];
const failures = [];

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

function desktopRgba(name) {
  return execFileSync('/usr/bin/convert', [path.join(scratch, `desktop-${name}.png`), '-depth', '8', 'rgba:-'],
    { maxBuffer: 1 << 24 });
}

// The picture PrintScreen (or `act`) offers equals the desktop's. WebDriver has no PrintScreen
// key: Firefox takes the page's picture button, by mouse.
async function checkDownload(t, page, name, act) {
  const printScreen = t.session.kind === 'firefox' ? () => page.click('#picture') : () => page.keyboard.press('PrintScreen');
  const file = await driver.download(t.session, act || printScreen);
  if (!file) {
    t.check(false, `${name}: PrintScreen downloads a picture`);
    return;
  }
  const kept = path.join(scratch, `web-${t.session.kind}-${name}.png`);
  fs.renameSync(file, kept);
  t.check(differingPixels(path.join(scratch, `desktop-${name}.png`), kept) === 0, `${name}: the downloaded PNG equals the desktop's`);
}

// The canvas shows the desktop's picture; with `arrow`, apart from an arrow-sized box (the
// drawn mouse cursor, which pictures leave out).
async function checkCanvas(t, page, name, arrow) {
  const shown = await driver.canvasPixels(page);
  const differ = driver.differingBox(shown, desktopRgba(name));
  const arrowSized = differ && differ.x1 - differ.x0 < 30 && differ.y1 - differ.y0 < 37;
  t.check(shown.length === kWidth * kHeight * 4 && (!differ || (arrow && arrowSized)),
    `${name}: the canvas shows the desktop's picture${differ ? ` (apart from ${differ.x0},${differ.y0}-${differ.x1},${differ.y1})` : ''}`);
}

async function checkScreen(t, page, name) {
  await checkDownload(t, page, name);
  await checkCanvas(t, page, name, true);
}

// The kept files as the program's folder has them.
const settingsOf = (page) => page.evaluate(() => Array.from(FS.readFile('/brovik/zorb.cfg')));
const positionOf = (page) => page.evaluate(() => {
  const bytes = FS.readFile('/brovik/ZFACT.DBF');
  const header = bytes[8] | (bytes[9] << 8);
  return Number(String.fromCharCode(...bytes.subarray(header + 1, header + 5)).trim() || 0);
});

// The options screen: the minimum number of digits set to `digit`, the other fields as they are.
async function setMinimumDigits(page, digit) {
  await keys(page, 'F10', digit, 'Enter', 'Enter', 'Enter', 'Enter', 'Enter');
}

const shownText = (page, selector) => page.evaluate((s) => {
  const element = document.querySelector(s);
  return element && element.getBoundingClientRect().width > 0 ? element.textContent : null;
}, selector);

// S says the number: its samples reach the audio destination, each press heard.
async function checkSpeech(t, page) {
  for (let i = 0; i < 5; ++i) {
    await keys(page, 's');
    await page.waitForFunction(() => !brovikProbe.waiting, { timeout: 10000 }).catch(() => {});
    await settled(page);
  }
  const audio = await page.evaluate(() => ({ ...brovikProbe }));
  t.check(audio.toDestination && audio.audible > 0, `speech reaches the audio destination (${audio.audible} buffers heard)`);
  t.check(audio.latencies.length === 5, `each S is heard (${audio.latencies.length} of 5)`);
  if (audio.latencies.length) {
    const sorted = [...audio.latencies].sort((a, b) => a - b);
    console.log(`figure: ${t.session.kind}: key to first speech samples handed to Web Audio, ms: ${sorted.map((x) => x.toFixed(1)).join(' ')}`);
  }
}

const cases = [
  {
    name: 'the screens and speech equal the desktop program\'s',
    async run(t) {
      const page = await t.newPage();
      await driver.open(page, t.address());
      const times = await page.evaluate(() => ({ ...window.brovikTimes, firstFrame: brovikProbe.firstFrame }));
      console.log(`figure: ${t.session.kind}: navigation to: ${['fetched', 'compiled', 'data', 'main', 'firstFrame']
        .map((k) => `${k} ${times[k] ? times[k].toFixed(0) : '-'} ms`).join(', ')}`);
      t.check(times.firstFrame > 0, 'the machine is drawn');
      const loading = await page.evaluate(() => {
        const bar = document.getElementById('progress');
        return { value: bar.value, max: bar.max, text: document.getElementById('amount').textContent };
      });
      t.check(loading.max > 1e6 && loading.value === loading.max && /^(\S+) of \1 MB$/.test(loading.text),
        `the progress counts every byte of the download (${loading.value} of ${loading.max}, "${loading.text}")`);

      await checkScreen(t, page, 'main');
      await keys(page, 'Enter', '7');
      await checkScreen(t, page, 'seven');
      await keys(page, '0', '3', '4', '1', '2');
      await checkScreen(t, page, 'number');
      await keys(page, 'w');
      await checkScreen(t, page, 'words');

      // Speech: S says the number; its samples reach the audio destination. Headless Firefox
      // has no sound output here: its AudioContext never runs.
      if (t.session.kind === 'chromium') await checkSpeech(t, page);
      await keys(page, 'x', 'F10');
      await checkScreen(t, page, 'options');
    },
  },
  {
    name: 'an option and the place in the facts are kept across a reload',
    async run(t) {
      const page = await t.newPage();
      await driver.open(page, t.address());
      await setMinimumDigits(page, '5');
      const startPosition = await positionOf(page);
      await keys(page, 'F4', 'x');
      await page.evaluate(() => Module.brovikKept());
      const settings = await settingsOf(page);
      const position = await positionOf(page);
      t.check(settings[0] === 0x35, 'the options screen saved a minimum of 5 digits');
      t.check(position !== startPosition, `a fact moves the position (${startPosition} to ${position})`);
      await driver.reload(page);
      t.check(JSON.stringify(await settingsOf(page)) === JSON.stringify(settings), 'the settings are kept across a reload');
      t.check(await positionOf(page) === position, 'the fact position is kept across a reload');

      // A save writes its own file and no other: a copy of the index another writer put in
      // storage meanwhile stays.
      const stored = (name, bytes) => page.evaluate((key, put) => new Promise((resolve, reject) => {
        const open = indexedDB.open('/kept');
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const transaction = open.result.transaction('FILE_DATA', put ? 'readwrite' : 'readonly');
          const store = transaction.objectStore('FILE_DATA');
          const request = put ? store.put({ timestamp: new Date(), mode: 0o100666, contents: new Uint8Array(put) }, key)
            : store.get(key);
          transaction.oncomplete = () => {
            open.result.close();
            resolve(put ? null : Array.from(request.result.contents));
          };
        };
      }), `/kept/${name}`, bytes);
      await stored('ZORB.NTX', [1, 2, 3]);
      await setMinimumDigits(page, '4');
      await page.evaluate(() => Module.brovikKept());
      t.check((await stored('zorb.cfg'))[0] === 0x34, 'the options screen\'s save reaches storage');
      t.check(JSON.stringify(await stored('ZORB.NTX')) === '[1,2,3]', 'and leaves the other kept files there as they are');
    },
  },
  {
    name: 'two tabs: one runs, the other offers to take over, and neither puts back older files',
    async run(t) {
      const b = await t.newPage();
      await driver.open(b, t.address());
      const a = await t.newPage();
      await a.goto(t.address(), { waitUntil: 'load' });
      await a.waitForFunction(() => document.getElementById('here').getBoundingClientRect().width > 0, { timeout: 30000 })
        .catch(() => {});
      t.check(await shownText(a, '#message') === 'Brovik is open in another tab.', 'a second tab says Brovik is open in another tab');
      t.check(!(await a.evaluate(() => Module.calledRun)), 'the second tab does not run the program');

      // "Use it here": the first saves and stops, the second runs.
      await a.bringToFront();
      await a.click('#here');
      await driver.watchSleeps(a);
      await settled(a);
      await b.waitForFunction(() => document.getElementById('here').getBoundingClientRect().width > 0, { timeout: 30000 })
        .catch(() => {});
      t.check(await shownText(b, '#message') === 'Brovik is open in another tab.', 'the first tab stops and says where Brovik went');
      t.check(!(await box(b, '#canvas')), 'the first tab no longer shows the machine');

      await setMinimumDigits(a, '6');
      await a.evaluate(() => Module.brovikKept());
      t.check((await settingsOf(a))[0] === 0x36, 'the second tab saved a minimum of 6 digits');

      // Back to the first: it starts from what the second saved, and its own saves leave it.
      await b.bringToFront();
      await b.click('#here');
      await driver.watchSleeps(b);
      await settled(b);
      t.check((await settingsOf(b))[0] === 0x36, 'the first tab, taken back, has the other\'s minimum of 6');
      const before = await positionOf(b);
      await keys(b, 'F4', 'x');
      await b.evaluate(() => Module.brovikKept());
      const position = await positionOf(b);
      await driver.reload(b);
      t.check((await settingsOf(b))[0] === 0x36, 'after its move to the next fact and a reload the minimum is still 6');
      t.check(await positionOf(b) === position && position !== before, `the place in the facts is the one it moved to (${before} to ${position})`);
      t.check(await shownText(a, '#message') === 'Brovik is open in another tab.', 'the other tab has stopped in turn');
    },
  },
  {
    name: 'the page\'s buttons lie beside the picture at phone and tablet sizes, both ways',
    async run(t) {
      const page = await t.newPage();
      await driver.open(page, t.address());

      // The buttons: real buttons with these names, never over the picture, at phone and
      // tablet sizes both ways and in a wide window; the picture stays 4:3 and large.
      const names = await page.evaluate(() => Array.from(document.querySelectorAll('#controls button'))
        .map((b) => b.getAttribute('aria-label') || b.textContent.trim()));
      t.check(names.includes('Options') && names.includes('Full screen'), `the page has the buttons Options and Full screen (${names.join(', ')})`);
      for (const [w, h] of [[390, 844], [844, 390], [768, 1024], [1024, 768], [1280, 600]]) {
        await page.setViewport({ width: w, height: h });
        await page.waitForFunction((width) => window.innerWidth === width, { timeout: 10000 }, w).catch(() => {});
        await new Promise((resolve) => setTimeout(resolve, 100));
        const layout = await page.evaluate(() => {
          const rect = (e) => { const r = e.getBoundingClientRect(); return { x: r.x, y: r.y, w: r.width, h: r.height }; };
          return { canvas: rect(document.getElementById('canvas')),
            buttons: Array.from(document.querySelectorAll('#controls button')).map(rect) };
        });
        const c = layout.canvas;
        const overlaps = layout.buttons.some((b) => b.x < c.x + c.w && c.x < b.x + b.w && b.y < c.y + c.h && c.y < b.y + b.h);
        const inside = layout.buttons.every((b) => b.x >= 0 && b.y >= 0 && b.x + b.w <= w && b.y + b.h <= h && b.w >= 44 && b.h >= 44);
        const largest = Math.min(w, (h * 4) / 3);
        t.check(!overlaps && inside && Math.abs(c.w * 3 - c.h * 4) <= 4 && c.w >= 0.9 * largest,
          `${w}x${h}: the buttons lie beside the 4:3 picture (${c.w}x${c.h} at ${c.x},${c.y})`);
      }
    },
  },
  {
    name: 'touch alone: the keypad, no arrow left, no browser menu, Options, and quitting',
    async run(t) {
      const page = await t.newPage();
      await driver.open(page, t.address());

      // A tap on the digit window, then on the keypad's 7: the number entry with 7, and no
      // arrow left where the finger was.
      await tapScreen(page, 300, 140);
      await settled(page);
      await tapScreen(page, 415, 281);
      await settled(page);
      await checkCanvas(t, page, 'seven', false);
      await checkDownload(t, page, 'seven', () => driver.tapElement(page, '#picture'));
      const pressed = await page.evaluate(() => {
        const event = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
        return !document.getElementById('canvas').dispatchEvent(event);
      });
      t.check(pressed, 'a long press on the picture opens no browser menu');

      // The top-left corner leaves the entry; Options by touch opens the options screen.
      await tapScreen(page, 20, 30);
      await settled(page);
      await driver.tapElement(page, '#options');
      await settled(page);
      await checkCanvas(t, page, 'options', false);
      // The options screen takes keys only: a fresh start for the rest.
      await driver.reload(page);

      // Quitting by touch: the stop sign, Yes, and a tap on the closing text.
      await tapScreen(page, 600, 20);
      await settled(page);
      await page.screenshot({ path: path.join(scratch, `page-${t.session.kind}-quit.png`) });
      await tapScreen(page, 140, 250);
      await settled(page);
      // A tap that comes before the closing text waits for its Space is lost, as a key would
      // be: the child taps again.
      let ended = false;
      for (let i = 0; i < 10 && !ended; ++i) {
        if (await box(page, '#canvas')) await tapScreen(page, 320, 175);
        ended = await page.waitForFunction(() => document.getElementById('again').getBoundingClientRect().width > 0,
          { timeout: 2000 }).then(() => true, () => false);
      }
      t.check(ended, 'a tap on the closing text ends it, and the page offers to start again');
      await page.screenshot({ path: path.join(scratch, `page-${t.session.kind}-ended.png`) });
    },
  },
  {
    name: 'the page\'s buttons by keyboard and by mouse',
    async run(t) {
      const page = await t.newPage();
      await driver.open(page, t.address());

      // By keyboard: Tab reaches the buttons, Enter presses one, and the keys are the
      // program's again.
      await page.keyboard.press('Tab');
      t.check(await page.evaluate(() => document.activeElement.id) === 'options', 'Tab reaches the Options button');
      await keys(page, 'Enter');
      await checkScreen(t, page, 'options');
      await driver.reload(page);

      // By mouse: a click on a button is not a click of the program's where the pointer last
      // was (over the keypad here); Full screen goes on and off.
      const c = await box(page, '#canvas');
      await page.mouse.move(c.x + (415 * c.w) / kWidth, c.y + (281 * c.h) / kHeight);
      await page.click('#fullscreen');
      await page.waitForFunction(() => !!document.fullscreenElement, { timeout: 5000 }).catch(() => {});
      t.check(await page.evaluate(() => !!document.fullscreenElement), 'the Full screen button goes to full screen');
      await settled(page);
      await checkCanvas(t, page, 'main', true);
      await page.click('#fullscreen');
      await page.waitForFunction(() => !document.fullscreenElement, { timeout: 5000 }).catch(() => {});
      t.check(await page.evaluate(() => !document.fullscreenElement), 'and back');
    },
  },
  {
    name: 'no sound output: an AudioContext that never starts leaves the program answering',
    async run(t) {
      const page = await t.newPage();
      // Before the page's scripts: every audio context stays suspended and never resumes.
      await page.evaluateOnNewDocument(() => {
        const Real = window.AudioContext;
        window.AudioContext = class extends Real {
          constructor(...args) {
            super(...args);
            super.suspend();
          }
          resume() { return new Promise(() => {}); }
        };
      });
      await driver.open(page, t.address());
      await keys(page, 'Enter', '7');
      await checkCanvas(t, page, 'seven', true);
      // S says seven to no one: the wait for it ends on the program's clock, and the program
      // goes on taking keys.
      await keys(page, 's');
      const state = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext
        ? Module.SDL2.audioContext.state : 'none');
      t.check(state !== 'running', `the audio context never ran (${state})`);
      await keys(page, '0', '3', '4', '1', '2');
      await checkCanvas(t, page, 'number', true);
    },
  },
  {
    name: 'the language: from the address, and from the page\'s Language control, kept for the next visit',
    async run(t) {
      const page = await t.newPage();
      const state = () => page.evaluate(() => ({
        lang: document.documentElement.lang,
        control: document.getElementById('language').value,
        name: document.getElementById('language').getAttribute('aria-label'),
        sounds: FS.readdir('/brovik').filter((n) => n.endsWith('.rsc')),
        codes: [...document.getElementById('language').options].map((option) => option.value),
      }));
      await driver.open(page, t.address() + '?lang=de');
      const german = await state();
      t.check(german.lang === 'de' && german.control === 'de' && german.sounds.join() === 'zorbde.rsc' &&
        german.name === 'Language', `?lang=de runs the program in German (${JSON.stringify(german)})`);
      t.check(driver.differingBox(await driver.canvasPixels(page), desktopRgba('main')) !== null,
        'the German machine is not the English one (its place-value labels)');

      await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.select('#language', 'es')]);
      await driver.watchSleeps(page);
      await driver.settled(page);
      const spanish = await state();
      t.check(spanish.lang === 'es' && spanish.sounds.join() === 'zorbes.rsc',
        `the Language control starts it again in Spanish (${JSON.stringify(spanish)})`);
      await driver.open(page, t.address());
      const kept = await state();
      t.check(kept.lang === 'es', `the choice is kept for the next visit without ?lang= (${kept.lang})`);
      // Every language of the list opens from its ?lang= with its own recordings only.
      t.check(kept.codes.length >= 3 && kept.codes[0] === 'en', `the control lists the languages (${kept.codes})`);
      for (const code of kept.codes) {
        await driver.open(page, t.address() + '?lang=' + code);
        const opened = await state();
        const tag = code === 'en' ? '' : code.toLowerCase().replace('-', '');
        t.check(opened.lang === code && opened.control === code && opened.sounds.join() === `zorb${tag}.rsc`,
          `?lang=${code} runs the program in that language (${JSON.stringify(opened)})`);
      }
    },
  },
  {
    name: 'once opened, the page starts without the server, by its folder, its name and the start address',
    async run(t) {
      const page = await t.newPage();
      await driver.open(page, t.address());
      const ready = await page.waitForFunction(() => !!navigator.serviceWorker.controller, { timeout: 30000 })
        .then(() => true, () => false);
      t.check(ready, 'the service worker has taken the page');
      const start = await page.evaluate(async () => {
        const link = document.querySelector('link[rel=manifest]').href;
        const manifest = await (await fetch(link)).json();
        return new URL(manifest.start_url, link).href;
      });
      await t.server.stop();
      for (const address of [t.address(), `${t.address()}index.html`, start]) {
        await page.evaluate(() => { brovikProbe.firstFrame = 0; });
        const started = await driver.open(page, address).then(() => true, () => false);
        const frame = started && await page.evaluate(() => brovikProbe.firstFrame);
        t.check(started && frame > 0, `${address}: starts offline and draws the machine`);
      }
    },
  },
];

async function runCase(kind, entry) {
  const session = await driver.launch(kind, scratch);
  const server = await driver.serve(path.resolve(pageFolder), scratch);
  const t = {
    session,
    server,
    address: server.address,
    newPage: () => driver.newPage(session),
    check(ok, what) {
      console.log(`${ok ? 'ok  ' : 'FAIL'} ${kind}: ${what}`);
      if (!ok) failures.push(`${kind}: ${what}`);
    },
  };
  console.log(`--- ${kind}: ${entry.name}`);
  const began = Date.now();
  try {
    await entry.run(t);
  } catch (error) {
    t.check(false, `${entry.name}: ${error.stack || error}`);
  } finally {
    await session.close().catch(() => {});
    await server.stop();
  }
  console.log(`(${((Date.now() - began) / 1000).toFixed(1)} s)`);
}

async function main() {
  const only = process.env.BROVIK_WEB_CASES;  // a part of a case's name, to run fewer
  for (const kind of browsers) {
    for (const entry of cases) {
      if (!only || entry.name.includes(only)) await runCase(kind, entry);
    }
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
