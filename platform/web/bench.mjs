// The web page against its floor (floor/: a GLUT program of one lit
// triangle, built with the same toolkit settings, on a bare page), side by
// side: the bytes a browser fetches with the files gzipped, and the time
// from navigation to the first frame drawn, from a loopback server, in each
// engine: headless Chromium, and Firefox ESR and WebKitGTK on the display
// named by DISPLAY; at pixel ratio 1, and the page in the first two at 2 as
// well, where the buffer is four times the pixels. Each figure with the
// ratio of the page's to the floor's. Prints figures; passes no verdict.
//
// node bench.mjs SITE-FOLDER FLOOR-FOLDER OUTPUT-FOLDER [RUNS [ENGINE...]]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { PNG } from 'pngjs';
import { launchBrowser, pageAddress, serveStatic, waitFor } from './browser.mjs';

const [site, floor, output, runs = '9', ...chosen] = process.argv.slice(2);
const engines = chosen.length ? chosen : ['chromium', 'firefox', 'webkit'];
if (!output) {
  console.error('usage: node bench.mjs SITE-FOLDER FLOOR-FOLDER OUTPUT-FOLDER [RUNS [ENGINE...]]');
  process.exit(2);
}

const ratioOf = (page, floor) => (page / floor).toFixed(2);

// What a browser fetches of a page: its markup, style, scripts and
// WebAssembly, each gzipped at level 9; not the README and licence beside them.
function transfer(folder) {
  const files = fs.readdirSync(folder).filter((file) => /\.(html|css|js|wasm)$/.test(file)).sort();
  return new Map(files.map((file) => [file, zlib.gzipSync(fs.readFileSync(path.join(folder, file)), { level: 9 }).length]));
}
const pageFiles = transfer(site);
const floorFiles = transfer(floor);
const sum = (files) => [...files.values()].reduce((a, b) => a + b, 0);
const kind = (file) => path.extname(file) == '.wasm' ? '.wasm' : path.extname(file) == '.js' && !file.startsWith('page') ?
  'program .js' : 'page';
const byKind = (files) => {
  const kinds = new Map([['page', 0], ['program .js', 0], ['.wasm', 0]]);
  for (const [file, bytes] of files) kinds.set(kind(file), kinds.get(kind(file)) + bytes);
  return kinds;
};
console.log('bytes fetched, gzipped at level 9:');
for (const [file, bytes] of pageFiles) console.log(`  page  ${file.padEnd(14)} ${String(bytes).padStart(6)}`);
for (const [file, bytes] of floorFiles) console.log(`  floor ${file.padEnd(14)} ${String(bytes).padStart(6)}`);
const pageKinds = byKind(pageFiles);
const floorKinds = byKind(floorFiles);
console.log(`  ${'what'.padEnd(12)} ${'page'.padStart(7)} ${'floor'.padStart(7)} ${'ratio'.padStart(6)}`);
for (const [name, bytes] of pageKinds) {
  console.log(`  ${name.padEnd(12)} ${String(bytes).padStart(7)} ${String(floorKinds.get(name)).padStart(7)} ` +
    `${ratioOf(bytes, floorKinds.get(name)).padStart(6)}`);
}
console.log(`  ${'transfer'.padEnd(12)} ${String(sum(pageFiles)).padStart(7)} ${String(sum(floorFiles)).padStart(7)} ` +
  `${ratioOf(sum(pageFiles), sum(floorFiles)).padStart(6)}`);

// Each page from a server of its own, as they live in different folders.
const servers = [];
async function served(folder) {
  const server = await serveStatic(path.dirname(path.resolve(folder)));
  servers.push(server);
  return pageAddress(server, path.basename(path.resolve(folder)));
}
const pageAddresses = { page: await served(site), floor: await served(floor) };

// The first draw call of the program's first frame, in milliseconds from the
// start of the navigation, caught by a script that runs before the page's.
async function firstDrawHooked(browser, address, ratio) {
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
// picture on the canvas (not one colour all over, as it is before the
// program's first frame), read from the page's clock just after that
// screenshot. It counts the screenshots' own time too, so it is an upper
// bound.
async function firstDrawSeen(browser, address) {
  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 800 });
  await page.goto('about:blank');
  await page.goto(address);
  const canvas = await waitFor(page, () => {
    const box = document.querySelector('canvas')?.getBoundingClientRect();
    return box && { x: box.left, y: box.top, width: box.width, height: box.height };
  }, { timeout: 60000 });
  for (const end = Date.now() + 60000; Date.now() < end;) {
    const shot = PNG.sync.read(Buffer.from(await page.screenshot({ clip: canvas })));
    const first = shot.data.readUInt32LE(0);
    if (shot.data.some((value, i) => i % 4 == 0 && shot.data.readUInt32LE(i) != first)) {
      const time = await page.evaluate(() => performance.now());
      await page.close();
      return time;
    }
  }
  throw new Error(`the canvas of ${address} never showed a picture`);
}

const median = (times) => times[times.length >> 1];
const summary = (times) => `median ${median(times).toFixed(0)} ms, fastest ${times[0].toFixed(0)} ms, ` +
  `slowest ${times[times.length - 1].toFixed(0)} ms`;
for (const engine of engines) {
  const profile = path.join(output, `${engine}-profile`);
  const browser = await launchBrowser(engine, profile);
  const first = (address, scale) => engine == 'webkit' ? firstDrawSeen(browser, address) :
    firstDrawHooked(browser, address, scale);
  // The two pages by turns, so that a change in the machine's load falls on both.
  const times = { page: [], floor: [] };
  for (let run = 0; run < Number(runs); ++run) {
    for (const which of ['page', 'floor']) times[which].push(await first(pageAddresses[which], 1));
  }
  for (const list of Object.values(times)) list.sort((a, b) => a - b);
  const seen = engine == 'webkit' ? ', seen in a screenshot (an upper bound)' : '';
  console.log(`${engine}, pixel ratio 1: navigation to first frame, ${runs} runs each${seen}:`);
  console.log(`  page  ${summary(times.page)}`);
  console.log(`  floor ${summary(times.floor)}`);
  console.log(`  ratio of the medians ${ratioOf(median(times.page), median(times.floor))}`);
  // WebKit's driver cannot set the pixel ratio.
  if (engine != 'webkit') {
    const sharp = [];
    for (let run = 0; run < Number(runs); ++run) sharp.push(await first(pageAddresses.page, 2));
    sharp.sort((a, b) => a - b);
    console.log(`${engine}, pixel ratio 2: the page's navigation to first frame: ${summary(sharp)}`);
  }
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
for (const server of servers) server.close();
