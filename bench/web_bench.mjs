// The web page's size and start-up: the bytes a browser fetches with the
// files gzipped, and the time from navigation to the first frame drawn, in
// headless Chromium on a loopback server. Prints figures; passes no verdict.
//
// node web_bench.mjs SITE-FOLDER OUTPUT-FOLDER [RUNS]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launchBrowser, pageAddress, serveStatic } from './browser.mjs';

const [site, output, runs = '9'] = process.argv.slice(2);
if (!output) {
  console.error('usage: node web_bench.mjs SITE-FOLDER OUTPUT-FOLDER [RUNS]');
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
const browser = await launchBrowser('chromium', path.join(output, 'chromium-profile'));
const times = [];
for (let run = 0; run < Number(runs); ++run) {
  const page = await browser.newPage();
  await page.setCacheEnabled(false);
  // The first draw call of the program's first frame, in milliseconds from
  // the start of the navigation.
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
  await page.goto(pageAddress(server, path.basename(path.resolve(site))));
  times.push(await (await page.waitForFunction(() => window.firstDraw, { timeout: 60000 })).jsonValue());
  await page.close();
}
await browser.close();
server.close();
fs.rmSync(path.join(output, 'chromium-profile'), { recursive: true, force: true });
times.sort((a, b) => a - b);
console.log(`navigation to first frame, ${times.length} runs: median ${times[times.length >> 1].toFixed(0)} ms, ` +
  `fastest ${times[0].toFixed(0)} ms, slowest ${times[times.length - 1].toFixed(0)} ms`);
