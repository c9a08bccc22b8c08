// The web page's size and start-up: the bytes a browser fetches with the
// files gzipped, and the time from navigation to the first frame drawn, from
// a loopback server, in each engine: headless Chromium, and Firefox ESR and
// WebKitGTK on the display named by DISPLAY; in the first two at pixel
// ratios 1 and 2, where the buffer is four times the pixels. Prints
// figures; passes no verdict.
//
// node bench.mjs SITE-FOLDER OUTPUT-FOLDER [RUNS [ENGINE...]]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { PNG } from 'pngjs';
import { launchBrowser, pageAddress, serveStatic, waitFor } from './browser.mjs';

const [site, output, runs = '9', ...chosen] = process.argv.slice(2);
const engines = chosen.length ? chosen : ['chromium', 'firefox', 'webkit'];
if (!output) {
  console.error('usage: node bench.mjs SITE-FOLDER OUTPUT-FOLDER [RUNS [ENGINE...]]');
  process.exit(2);
}

let total = 0;
for (const file of ['index.html', 'page.css', 'page.js', 'quatview.js', 'quatview.wasm']) {
  const data = fs.readFileSync(path.join(site, file));
  const gzipped = zlib.gzipSync(data, { level: 9 }).length;
  total += gzipped;
  console.log(`${file.padEnd(14)} ${(data.length / 1024).toFixed(1).padStart(7)} KiB, gzipped ${(gzipped / 1024).toFixed(1).padStart(6)} KiB`);
}
console.log(`${'transfer'.padEnd(14)} ${''.padStart(11)} gzipped ${(total / 1024).toFixed(1).padStart(6)} KiB`);

const server = await serveStatic(path.dirname(path.resolve(site)));
const address = pageAddress(server, path.basename(path.resolve(site)));

// The first draw call of the program's first frame, in milliseconds from the
// start of the navigation, caught by a script that runs before the page's.
async function firstDrawHooked(browser, ratio) {
  const page = await browser.newPage();
  await page.setCacheEnabled(false);
  await page.setViewport({ width: 800, height: 800, deviceScaleFactor: ratio });
  await page.evaluateOnNewDocument(() => {
    const prototype = WebGLRenderingContext.prototype;
    for (const name of ['drawArrays', 'drawElements']) {
      const draw = prototype[name];
      prototype[name] = function (...args) {
        window.firstDraw ??= performance.now();
        return draw.apply(this, args);
      };
    }
  });
  await page.goto(address);
  const time = await waitFor(page, () => window.firstDraw, { timeout: 60000 });
  await page.close();
  return time;
}

// Classic WebDriver runs no script before the page's, so for WebKit: the
// time from the start of the navigation until a screenshot first shows a
// drawn canvas, read from the page's clock just after that screenshot. It
// counts the screenshots' own time too, so it is an upper bound.
async function firstDrawSeen(browser) {
  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 800 });
  await page.goto('about:blank');
  await page.goto(address);
  const window = { x: 100, y: 100, width: 512, height: 512 };
  for (const end = Date.now() + 60000; Date.now() < end;) {
    const shot = PNG.sync.read(Buffer.from(await page.screenshot({ clip: window })));
    if (shot.data.some((value, i) => i % 4 != 3 && value > 3)) {
      const time = await page.evaluate(() => performance.now());
      await page.close();
      return time;
    }
  }
  throw new Error('the canvas never showed a picture');
}

for (const engine of engines) {
  const profile = path.join(output, `${engine}-profile`);
  const browser = await launchBrowser(engine, profile);
  // WebKit's driver cannot set the pixel ratio.
  for (const ratio of engine == 'webkit' ? [1] : [1, 2]) {
    const times = [];
    for (let run = 0; run < Number(runs); ++run) {
      times.push(await (engine == 'webkit' ? firstDrawSeen(browser) : firstDrawHooked(browser, ratio)));
    }
    times.sort((a, b) => a - b);
    console.log(`${engine}, pixel ratio ${ratio}: navigation to first frame, ${times.length} runs: ` +
      `median ${times[times.length >> 1].toFixed(0)} ms, fastest ${times[0].toFixed(0)} ms, ` +
      `slowest ${times[times.length - 1].toFixed(0)} ms`);
  }
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
server.close();
