// How long the page takes to show the machine, from a fresh browser profile each run (nothing
// cached, no service worker), split into its parts as the page marks them (window.brovikTimes):
// every download done, the WebAssembly compiled, the data in the program's folder, the program
// started, its first picture of the machine. Then the same from a reload (the service worker's
// copy), the cold load at a throttled network (Chromium), and the tab's main thread while the
// program waits for a key.
//   node bench/web_load.js <page folder> [runs] [chromium|firefox]
// with NODE_PATH at the page test's node_modules (tests/web/package.json), e.g.
//   NODE_PATH=build/test/tests/web-driver/node_modules node bench/web_load.js build/web 5
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const driver = require('../tests/web/driver');

const [pageFolder, runsArg, kind = 'chromium'] = process.argv.slice(2);
const runs = Number(runsArg || 5);
const kParts = ['fetched', 'compiled', 'data', 'main', 'firstFrame'];

async function measure(page) {
  return page.evaluate(() => ({ ...window.brovikTimes, firstFrame: brovikProbe.firstFrame }));
}

function line(label, times) {
  return `${label}: ${kParts.map((k) => `${k} ${times[k] ? times[k].toFixed(0) : '-'}`).join(', ')} ms`;
}

async function main() {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'brovik-web-bench-'));
  const server = await driver.serve(path.resolve(pageFolder), scratch);
  try {
    for (let run = 1; run <= runs; ++run) {
      const session = await driver.launch(kind, scratch);
      try {
        const page = await driver.newPage(session);
        await driver.open(page, server.address());
        console.log(line(`cold ${run}`, await measure(page)));
        if (run === 1) {
          await page.waitForFunction(() => !!navigator.serviceWorker.controller, { timeout: 30000 });
          for (let again = 1; again <= 3; ++again) {
            await driver.reload(page);
            console.log(line(`  reload ${again} (service worker)`, await measure(page)));
          }
          if (kind === 'chromium') {
            const cdp = await page.createCDPSession();
            const busy = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
            await cdp.send('Performance.enable');
            const before = await busy();
            await driver.sleep(3000);
            console.log(`  main thread busy while waiting for a key: ${(((await busy()) - before) / 3 * 100).toFixed(2)} %`);
          }
        }
      } finally {
        await session.close();
      }
    }
    if (kind === 'chromium') {
      // 2 Mbit/s, 40 ms: what the progress is for.
      const session = await driver.launch(kind, scratch);
      try {
        const page = await driver.newPage(session);
        const cdp = await page.createCDPSession();
        await cdp.send('Network.enable');
        await cdp.send('Network.emulateNetworkConditions',
          { offline: false, latency: 40, downloadThroughput: 2e6 / 8, uploadThroughput: 2e6 / 8 });
        const seen = [];
        const watch = setInterval(() => page.evaluate(() => document.getElementById('amount').textContent)
          .then((text) => { if (text && seen[seen.length - 1] !== text) seen.push(text); }, () => {}), 1000);
        await driver.open(page, server.address());
        clearInterval(watch);
        console.log(line('cold at 2 Mbit/s', await measure(page)));
        console.log(`  progress shown once a second: ${seen.join(' | ')}`);
      } finally {
        await session.close();
      }
    }
  } finally {
    await server.stop();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.log(`FAIL: ${error.stack || error}`);
  process.exit(1);
});
