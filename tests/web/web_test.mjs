// The web page in one of Debian's browsers, driven by puppeteer with real
// input events: where its canvas is, its title, its pictures beside the
// Linux build's for the same input, its keys, its menu, its idling and its
// heap over a long session. The page is served by a plain static server
// from a folder whose name has a space, a French and a Japanese word in it.
//
// node web_test.mjs ENGINE SERVED-FOLDER PAGE-PATH REFERENCE-FOLDER STEPS-FILE OUTPUT-FOLDER
// opens the page in its PAGE-PATH of SERVED-FOLDER in ENGINE: chromium
// (headless, through the DevTools protocol), firefox (through WebDriver BiDi)
// or webkit (through classic WebDriver), these two on the display named by
// DISPLAY.
import { after, afterEach, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { PNG } from 'pngjs';
import { launchBrowser, pageAddress, serveStatic, waitFor } from './browser.mjs';

const [engine, served, pagePath, references, stepsFile, output] = process.argv.slice(2);
if (!output) {
  console.error('usage: node web_test.mjs ENGINE SERVED-FOLDER PAGE-PATH REFERENCE-FOLDER STEPS-FILE OUTPUT-FOLDER');
  process.exit(2);
}
const profile = path.join(output, `${engine}-profile`);

// The window: 512 by 512 at (100, 100) of the page.
const window = { x: 100, y: 100, width: 512, height: 512 };
// A pixel differs when a channel is off by more than 5% of full scale; a
// picture may have this many such pixels (polygon edges are rasterised by
// other rules) at 512 by 512, and as many more per pixel at other sizes.
const channelTolerance = 0.05 * 255;
const differingAllowedPerPixel = 300 / (512 * 512);
// A picture scaled by the browser to fit a phone and back again differs along
// every edge: measured 2,737 to 2,811 pixels, where another picture of the
// scene differs in over 110,000.
const scaledDifferingAllowed = 3500;

// The drags of each picture, as the reference was made (see the steps file).
const steps = new Map(
  fs.readFileSync(stepsFile, 'utf8').split('\n')
    .filter((line) => line.trim() !== '' && !line.startsWith('#'))
    .map((line) => {
      const [name, ...drags] = line.trim().split(/\s+/);
      return [name, drags.map((drag) => {
        const [button, from, to] = drag.split(':');
        const point = (text) => text.split(',').map(Number);
        return { button, from: point(from), to: point(to) };
      })];
    }),
);

let server;
let browser;
let address;
let versionShown = false;

before(async () => {
  server = await serveStatic(served);
  address = pageAddress(server, pagePath);
  browser = await launchBrowser(engine, profile);
});

// Every page a test opens is closed after it, failed or not: WebKit's
// driver holds one session at a time, so a page left open by one failure
// would fail every test after it.
const opened = [];
async function newPage() {
  const page = await browser.newPage();
  opened.push(page);
  return page;
}

afterEach(async () => {
  for (const page of opened.splice(0)) {
    if (!page.isClosed()) await page.close();
  }
});

after(async () => {
  await browser?.close();
  server?.close();
  fs.rmSync(profile, { recursive: true, force: true });
});

// The page at `at` (the page under test unless told), freshly opened in a
// viewport of `viewport` (puppeteer's, 800 by 800 unless told), once its
// first frame has settled in `clip`, the part of the page that shows the
// canvas. `prepare` runs in the page before its own scripts do. What its
// console says is kept in `said`, where the driver reports it.
async function openPage({ at: pageAt = address, clip = window, prepare, ...viewport } = {}) {
  const page = await newPage();
  if (prepare) await page.evaluateOnNewDocument(prepare);
  if (!versionShown) {
    versionShown = true;
    console.log(`# ${engine}: ${await browser.version()}`);
  }
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  page.said = [];
  page.on('console', (message) => page.said.push(message.text()));
  page.clip = clip;
  await page.setViewport({ width: 800, height: 800, ...viewport });
  await page.goto(pageAt);
  page.first = await settled(page, null, 'first-frame');
  return page;
}

// The canvas as shown, as { width, height, data } (RGBA rows from the top).
async function picture(page) {
  return PNG.sync.read(Buffer.from(await page.screenshot({ clip: page.clip })));
}

function samePixels(a, b) {
  return a && b && a.width == b.width && a.height == b.height && a.data.equals(b.data);
}

// One colour all over: a canvas not drawn yet, or a page not yet laid out
// (Firefox shows it white for a moment as it opens a page afresh).
function isBlank(image) {
  for (let i = 4; i < image.data.length; i += 4) {
    if (image.data[i] != image.data[0] || image.data[i + 1] != image.data[1] || image.data[i + 2] != image.data[2]) {
      return false;
    }
  }
  return true;
}

// The picture once it has stopped changing and is neither `before` nor
// blank; a failure, with the pictures kept, if that never comes.
async function settled(page, before, name) {
  let previous = null;
  let now = null;
  const end = Date.now() + 60000;
  while (Date.now() < end) {
    previous = now;
    now = await picture(page);
    if (samePixels(now, previous) && !samePixels(now, before) && !isBlank(now)) return now;
  }
  const kept = [keep(now, `${name}-web-last`), before && keep(before, `${name}-web-before`)].filter(Boolean);
  assert.fail(`${name}: the page never settled on a new picture; kept ${kept.join(' and ')}`);
}

function keep(image, name) {
  const file = path.join(output, `${engine}-${name}.png`);
  fs.writeFileSync(file, PNG.sync.write(image));
  return file;
}

// Pixels that differ by more than the tolerance, and where the first are.
function differences(web, linux) {
  let count = 0;
  const where = [];
  for (let y = 0; y < web.height; ++y) {
    for (let x = 0; x < web.width; ++x) {
      const i = (y * web.width + x) * 4;
      const off = Math.max(...[0, 1, 2].map((c) => Math.abs(web.data[i + c] - linux.data[i + c])));
      if (off > channelTolerance) {
        ++count;
        if (where.length < 5) where.push(`(${x}, ${y}) ${web.data.subarray(i, i + 3).join(',')} for ${linux.data.subarray(i, i + 3).join(',')}`);
      }
    }
  }
  return { count, where };
}

// `web` against the Linux build's picture `reference` in a window of `size`
// by `size`, reported as `name`.
function assertLikeLinux(web, reference, { size = 512, allowed = Math.round(differingAllowedPerPixel * size * size),
  name = reference } = {}) {
  const linux = PNG.sync.read(fs.readFileSync(path.join(references, `${size}`, `${reference}.png`)));
  assert.equal(`${web.width}x${web.height}`, `${linux.width}x${linux.height}`, `${name}: picture size`);
  const { count, where } = differences(web, linux);
  console.log(`# ${name}: ${count} pixels differ from the Linux build's by more than 5%`);
  if (count > allowed) {
    assert.fail(`${name}: ${count} of ${web.width * web.height} pixels differ from the Linux build's by more ` +
      `than 5% (at most ${allowed} may), first at ${where.join('; ')}; kept ` +
      `${keep(web, `${name}-web`)} and ${keep(linux, `${name}-linux`)}`);
  }
}

// Real input, in window pixels.
const at = ([x, y]) => [window.x + x, window.y + y];
const buttons = { left: 'left', 'shift-left': 'left', middle: 'middle' };

async function drag(page, { button, from, to }) {
  await page.mouse.move(...at(from));
  if (button == 'shift-left') await page.keyboard.down('Shift');
  await page.mouse.down({ button: buttons[button] });
  if (button == 'shift-left') await page.keyboard.up('Shift');
  await page.mouse.move(...at(to));
  await page.mouse.up({ button: buttons[button] });
}

async function afterDrags(page, name) {
  let now = page.first;
  for (const step of steps.get(name)) {
    await drag(page, step);
    now = await settled(page, now, name);
  }
  return now;
}

const exitStatus = (page) => page.$eval('#status', (status) => status.textContent);
async function waitForExit(page) {
  // The page may still be loading, and have no status yet.
  await waitFor(page, () => (document.querySelector('#status')?.textContent ?? '') != '', { timeout: 60000 });
  return exitStatus(page);
}

// The centre of the menu entry that reads `label`, in page pixels.
async function menuEntry(page, label) {
  return waitFor(page, (label) => {
    const entry = [...document.querySelectorAll('body > div > div')].find((e) => e.textContent.startsWith(label));
    if (!entry) return null;
    const box = entry.getBoundingClientRect();
    return [box.left + box.width / 2, box.top + box.height / 2];
  }, { timeout: 10000 }, label);
}
const menuShows = (page) => page.evaluate(() =>
  [...document.querySelectorAll('body > div > div')].some((e) => e.textContent.startsWith('Application')));

async function chooseApplicationQuit(page) {
  await page.mouse.move(...at([256, 256]));
  await page.mouse.click(...at([256, 256]), { button: 'right' });
  await page.mouse.move(...(await menuEntry(page, 'Application')));
  await page.mouse.click(...(await menuEntry(page, 'Quit (Q)')), { button: 'right' });
}

// The canvas's place and CSS size, and its drawing buffer's size.
const canvasBox = (page) => page.$eval('canvas', (c) => {
  const box = c.getBoundingClientRect();
  return { left: box.left, top: box.top, width: box.width, height: box.height, pixels: [c.width, c.height] };
});

// Classic WebDriver, WebKit's, cannot set the pixel ratio.
const noRatio = engine == 'webkit' && "WebKit's driver cannot set the pixel ratio";

test('the canvas is the 512 CSS px window at (100, 100), its buffer 512 times the pixel ratio', async () => {
  for (const scale of noRatio ? [1] : [1, 2]) {
    const page = await openPage({ deviceScaleFactor: scale });
    assert.deepEqual(await canvasBox(page), { left: 100, top: 100, width: 512, height: 512,
      pixels: [512 * scale, 512 * scale] }, `pixel ratio ${scale}`);
    await page.close();
  }
});

test('at pixel ratio 2 the first frame and a drag are the Linux build\'s at 1024 by 1024', { skip: noRatio }, async () => {
  const page = await openPage({ deviceScaleFactor: 2 });
  assertLikeLinux(page.first, 'first-frame', { size: 1024, name: 'first-frame-ratio-2' });
  assertLikeLinux(await afterDrags(page, 'drag-right'), 'drag-right', { size: 1024, name: 'drag-right-ratio-2' });
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a change of pixel ratio while the page is open is followed, as a browser zoom or another screen makes one',
  { skip: noRatio }, async () => {
    const page = await openPage();
    await page.setViewport({ width: 800, height: 800, deviceScaleFactor: 2 });
    // Media queries are evaluated as a frame is made, which each screenshot
    // asks for, as a real zoom's repaint does.
    for (const end = Date.now() + 30000; (await canvasBox(page)).pixels[0] != 1024 && Date.now() < end;) {
      await picture(page);
    }
    assert.deepEqual(await canvasBox(page), { left: 100, top: 100, width: 512, height: 512, pixels: [1024, 1024] });
    assertLikeLinux(await settled(page, null, 'ratio-change'), 'first-frame', { size: 1024, name: 'ratio-change' });
    assert.deepEqual(page.errors, []);
    await page.close();
  });

// The canvas's watchers start after the first frame, which is the one time
// its layout cannot be followed at once: a change made while that frame is
// drawn is followed all the same.
const noPrepare = engine == 'webkit' && "WebKit's driver cannot run a script before the page's own";
test('a change of the canvas\'s size while the first frame is drawn is followed', { skip: noPrepare }, async () => {
  const page = await openPage({
    prepare: () => {
      const prototype = WebGLRenderingContext.prototype;
      for (const name of ['drawArrays', 'drawElements']) {
        const draw = prototype[name];
        prototype[name] = function (...args) {
          const style = document.getElementById('window').style;
          style.width = style.height = '400px';
          return draw.apply(this, args);
        };
      }
    },
  });
  await waitFor(page, () => document.querySelector('canvas').width == 400, { timeout: 10000 }).catch(() => {});
  assert.deepEqual(await canvasBox(page), { left: 100, top: 100, width: 400, height: 400, pixels: [400, 400] });
  assert.deepEqual(page.errors, []);
  await page.close();
});

// Served from a folder named in two languages with a space, the address
// carries them percent-encoded; the title reads as the address bar shows it.
test("the title is the address of the program's .wasm, as a person reads it", async () => {
  const page = await openPage();
  const expected = `${new URL(address).origin}/${pagePath}/quatview.wasm`;
  assert.match(expected, /é.*ダ/);
  assert.match(new URL('quatview.wasm', address).href, /%C3%A9.*%E3%83%80/);
  assert.equal(await page.title(), expected);
  await page.close();
});

// Classic WebDriver, WebKit's, does not report the console.
const noConsole = engine == 'webkit' && "WebKit's driver does not report the console";
// Chromium without a GPU composites the page in software, reading each WebGL
// frame back, and its GL driver says so on the console: the test machine
// speaks there, not the page (the floor's console hears it too).
const machineSays = /^\[\.WebGL-0x[0-9a-f]+\]GL Driver Message \(OpenGL, Performance, GL_CLOSE_PATH_NV, High\): GPU stall due to ReadPixels/;
// What the page's console has heard since the last look, but the machine's
// own line: up to a line logged here, which it hears after everything before.
async function heard(page) {
  const mark = 'the test has heard everything before this';
  await page.evaluate((mark) => console.info(mark), mark);
  for (const end = Date.now() + 30000; !page.said.includes(mark);) {
    if (Date.now() > end) assert.fail(`the console never heard the test's own line; it heard ${page.said.join(' | ')}`);
    await page.evaluate(() => 0);
  }
  return page.said.splice(0, page.said.indexOf(mark) + 1).slice(0, -1).filter((line) => !machineSays.test(line));
}

test('a load of the page, to its first frame and the text below it, says nothing on the console',
  { skip: noConsole }, async () => {
    const page = await openPage();
    await waitFor(page, () => !document.querySelector('#below').hidden, { timeout: 10000 });
    assert.deepEqual(await heard(page), []);
    await page.close();
  });

// A copy of the page, for this engine alone as the engines' tests run at the
// same time, served beside it, whose program has `from`, found there once,
// replaced by `to`: its folder in `served` and its address.
function plantedCopy(name, from, to) {
  const planted = `${pagePath} with ${name} for ${engine}`;
  const folder = path.join(served, planted);
  fs.rmSync(folder, { recursive: true, force: true });
  fs.cpSync(path.join(served, pagePath), folder, { recursive: true });
  const program = path.join(folder, 'quatview.js');
  const text = fs.readFileSync(program, 'utf8');
  assert.equal(text.split(from).length, 2, `the program holds ${from} once`);
  fs.writeFileSync(program, text.replace(from, to));
  return { folder, address: pageAddress(server, planted) };
}

// The page keeps the GL emulation's three notices of itself off the console,
// by their exact text, and nothing else: planted by serving a copy of the
// program whose first notice ends otherwise, as a newer toolkit's might, and
// by a warning and an error of the page's own script.
test("any other warning or error reaches the console, a changed notice of the toolkit's among them",
  { skip: noConsole }, async () => {
    const notice = 'WARNING: using emscripten GL emulation. This is a collection of limited workarounds, ' +
      'do not expect it to work';
    const copy = plantedCopy('a changed notice', `${notice}.")`, `${notice}!")`);
    const page = await openPage({ at: copy.address });
    await waitFor(page, () => !document.querySelector('#below').hidden, { timeout: 10000 });
    assert.deepEqual(await heard(page), [`${notice}!`], 'what the console heard of the load');
    await page.evaluate(() => {
      console.warn('a warning planted by the test');
      console.error('an error planted by the test');
    });
    assert.deepEqual(await heard(page), ['a warning planted by the test', 'an error planted by the test'],
      'what the console heard of the page\'s own script');
    assert.deepEqual(page.errors, []);
    await page.close();
    fs.rmSync(copy.folder, { recursive: true, force: true });
  });

for (const name of steps.keys()) {
  test(`${name} is the Linux build's picture`, async () => {
    const page = await openPage();
    assertLikeLinux(await afterDrags(page, name), name);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
}

for (const [name, shift] of [['q', false], ['Q', true]]) {
  test(`${name} ends the program with status 0, and then the canvas takes no input`, async () => {
    const page = await openPage();
    await page.mouse.move(...at([256, 256]));
    if (shift) await page.keyboard.down('Shift');
    await page.keyboard.press('KeyQ');
    if (shift) await page.keyboard.up('Shift');
    assert.equal(await waitForExit(page), 'exit status 0');
    await drag(page, steps.get('drag-right')[0]);
    await page.mouse.click(...at([256, 256]), { button: 'right' });
    await page.keyboard.press('KeyQ');
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    assert.equal(await menuShows(page), false, 'a menu opened after the end');
    assert.equal(await exitStatus(page), 'exit status 0');
    assert.deepEqual(page.errors, []);
    await page.close();
  });
}

test('Application, then Quit (Q), in the right-button menu ends the program with status 0', async () => {
  const page = await openPage();
  await chooseApplicationQuit(page);
  assert.equal(await waitForExit(page), 'exit status 0');
  assert.equal(await menuShows(page), false, 'the menu is gone');
  assert.deepEqual(page.errors, []);
  await page.close();
});

// A person quits either way, and starts the program again with the page's
// own link beside the status, by the mouse or the keyboard: the page afresh,
// whose program draws its first frame and runs.
const quitWith = {
  q: (page) => page.keyboard.press('KeyQ'),
  'the menu': chooseApplicationQuit,
};
const startWith = {
  'a click': async (page) => page.mouse.click(...(await waitFor(page, () => {
    const box = document.querySelector('#again').getBoundingClientRect();
    return box.width > 0 && [box.left + box.width / 2, box.top + box.height / 2];
  }))),
  // Tab reaches it first, as the canvas is out of the tab order.
  'Tab and Enter': async (page) => {
    await page.keyboard.press('Tab');
    assert.deepEqual(await page.evaluate(() => [document.activeElement.id, document.activeElement.textContent]),
      ['again', 'Start again'], 'Tab reached the link, named by its text');
    await page.keyboard.press('Enter');
  },
};
for (const [quit, start] of [['q', 'a click'], ['the menu', 'Tab and Enter']]) {
  test(`after ${quit} ends the program, ${start} on Start again starts it afresh`, async () => {
    const page = await openPage();
    await page.mouse.move(...at([256, 256]));
    assert.equal(await page.$eval('#again', (link) => link.hidden), true, 'the link is hidden while the program runs');
    await quitWith[quit](page);
    assert.equal(await waitForExit(page), 'exit status 0');
    await page.evaluate(() => (window.beforeTheStart = true));
    await startWith[start](page);
    // The page afresh, without the mark: an evaluation during the navigation
    // may find no page to run in.
    for (const end = Date.now() + 30000; ;) {
      const fresh = await page.evaluate(() => !window.beforeTheStart && document.querySelector('canvas') != null)
        .catch(() => false);
      if (fresh) break;
      if (Date.now() > end) assert.fail('the page was not opened afresh');
    }
    assertLikeLinux(await settled(page, null, 'started-again'), 'first-frame', { name: 'started-again' });
    assert.equal(await page.$eval('#again', (link) => link.hidden), true, 'the link is hidden once started again');
    await page.mouse.move(...at([256, 256]));
    await page.keyboard.press('KeyQ');
    assert.equal(await waitForExit(page), 'exit status 0');
    assert.deepEqual(page.errors, []);
    await page.close();
  });
}

// Escape closes the menus, and chooses nothing: the program carries on.
for (const [shown, submenu] of [['the menu', false], ['the menu and its submenu', true]]) {
  test(`Escape closes ${shown}, and chooses nothing`, async () => {
    const page = await openPage();
    await page.mouse.move(...at([256, 256]));
    await page.mouse.click(...at([256, 256]), { button: 'right' });
    const application = await menuEntry(page, 'Application');
    if (submenu) {
      await page.mouse.move(...application);
      await menuEntry(page, 'Quit (Q)');
    }
    const menus = () => page.evaluate(() => document.querySelectorAll('body > div').length);
    assert.equal(await menus(), submenu ? 2 : 1, 'the menus open');
    await page.keyboard.press('Escape');
    await waitFor(page, () => document.querySelectorAll('body > div').length == 0, { timeout: 10000 }).catch(() => {});
    assert.equal(await menus(), 0, 'the menus open after Escape');
    await drag(page, steps.get('drag-right')[0]);
    assertLikeLinux(await settled(page, page.first, 'drag-right'), 'drag-right');
    assert.equal(await exitStatus(page), '');
    assert.deepEqual(page.errors, []);
    await page.close();
  });
}

test("a click beside the open menu closes it and chooses nothing; the browser's own menu never shows", async () => {
  const page = await openPage();
  await page.evaluate(() => {
    window.refused = [];
    // Last to see it: the event has reached the page by then, wherever it began.
    document.addEventListener('contextmenu', (e) => window.refused.push(e.defaultPrevented));
  });
  await page.mouse.click(...at([256, 256]), { button: 'right' });
  assert.equal(await menuShows(page), true, 'the menu opened');
  await page.mouse.click(...at([60, 460]));
  assert.equal(await menuShows(page), false, 'the menu closed');
  assert.deepEqual(await page.evaluate(() => window.refused), [true]);
  // The program carries on as before: its next drag is the Linux build's.
  await drag(page, steps.get('drag-right')[0]);
  assertLikeLinux(await settled(page, page.first, 'drag-right'), 'drag-right');
  assert.equal(await exitStatus(page), '');
  // And the menu works as before.
  await chooseApplicationQuit(page);
  assert.equal(await waitForExit(page), 'exit status 0');
  await page.close();
});

// A newer toolkit whose shaders no longer hold what the positional-light
// mend rewrites, planted by serving a copy of the program whose rewrite
// pattern matches nothing: the page stops and says which mend failed, and
// on which toolkit, on the page and, where the driver hears it, on the console.
test('a mend that finds nothing to mend stops the page, naming the mend and the toolkit', async () => {
  const copy = plantedCopy('a planted fault', 'normalize\\(u_lightPosition(\\d+)\\)\\.xyz',
    'normalize\\(u_lightPosition(\\d+)\\)\\.planted');

  const page = await newPage();
  const said = [];
  const hearsConsole = engine != 'webkit';
  if (hearsConsole) page.on('console', (message) => said.push(message.text()));
  await page.setViewport({ width: 800, height: 800 });
  await page.goto(copy.address);
  const message = 'quatview cannot run on this toolkit: the mend of positional lights found no light position ' +
    "to rewrite in the toolkit's shaders (Emscripten ";
  const status = await waitForExit(page);
  assert.ok(status.startsWith(`stopped: ${message}`), `the page says: ${status}`);
  assert.match(status, /\(Emscripten \d+\.\d+\.\d+\)$/);
  if (hearsConsole) {
    // The console hears it just after the page does.
    const heard = () => said.some((line) => line.includes(message));
    for (const end = Date.now() + 30000; !heard() && Date.now() < end;) await page.evaluate(() => 0);
    assert.ok(heard(), `the console said: ${said.join(' | ')}`);
  } else {
    console.log("# webkit: the console is not checked, as classic WebDriver does not report it");
  }
  await page.close();
  fs.rmSync(copy.folder, { recursive: true, force: true });
});

// Keys are handled in order: once the drag after them shows the Linux
// build's picture, the keys before it changed nothing.
test('Escape, space and letters change nothing', async () => {
  const page = await openPage();
  await page.mouse.move(...at([256, 256]));
  for (const key of ['Escape', ' ', 'Enter', 'KeyA', 'KeyZ', 'Digit0', 'Tab', 'ArrowLeft']) {
    await page.keyboard.press(key);
  }
  assertLikeLinux(await afterDrags(page, 'drag-right'), 'drag-right');
  assert.equal(await exitStatus(page), '');
  await page.close();
});

// Touch, through the DevTools protocol: Firefox's and WebKitGTK's drivers
// here cannot send it (puppeteer's touch over BiDi fails in Firefox, and
// WebKitWebDriver turns a touch pointer into mouse events).
const noTouch = engine != 'chromium' && `${engine}'s driver cannot send touch`;

// A page with touch, and a function that sends one touch event of `type`
// with the fingers at `points` (window pixels), each finger by its index.
async function openTouchPage(options = {}) {
  const page = await openPage({ hasTouch: true, ...options });
  const session = await page.createCDPSession();
  page.touch = (type, points) => session.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map((point, id) => ({ x: window.x + point[0], y: window.y + point[1], id })),
  });
  return page;
}

// One finger down at `from`, one move to `to`, and up.
async function touchDrag(page, from, to) {
  await page.touch('touchStart', [from]);
  await page.touch('touchMove', [to]);
  await page.touch('touchEnd', []);
}

test('a one-finger drag turns the scene as a left drag does', { skip: noTouch }, async () => {
  const page = await openTouchPage();
  const [{ from, to }] = steps.get('drag-right');
  await touchDrag(page, from, to);
  assertLikeLinux(await settled(page, page.first, 'touch-drag'), 'drag-right');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('two fingers spreading from 40 to 140 px apart zoom as a Shift drag 100 px up does', { skip: noTouch }, async () => {
  const page = await openTouchPage();
  await page.touch('touchStart', [[236, 256], [276, 256]]);
  await page.touch('touchMove', [[186, 256], [326, 256]]);
  await page.touch('touchEnd', []);
  assertLikeLinux(await settled(page, page.first, 'pinch'), 'zoom-up-100');
  assert.deepEqual(page.errors, []);
  await page.close();
});

// Input is handled in order: once the drag after them shows the Linux
// build's picture, the two fingers before it changed nothing.
test('two fingers that touch and lift without moving change nothing', { skip: noTouch }, async () => {
  const page = await openTouchPage();
  await page.touch('touchStart', [[236, 256], [276, 256]]);
  await page.touch('touchEnd', []);
  const [{ from, to }] = steps.get('drag-right');
  await touchDrag(page, from, to);
  assertLikeLinux(await settled(page, page.first, 'touch-drag'), 'drag-right');
  await page.close();
});

test('a long press opens the menu; a tap on Application, then on Quit (Q), ends with status 0', { skip: noTouch }, async () => {
  const page = await openTouchPage();
  await page.touch('touchStart', [[256, 256]]);
  await menuEntry(page, 'Application');
  await page.touch('touchEnd', []);
  const tap = async (label) => {
    const [x, y] = await menuEntry(page, label);
    await page.touch('touchStart', [[x - window.x, y - window.y]]);
    await page.touch('touchEnd', []);
  };
  await tap('Application');
  await tap('Quit (Q)');
  assert.equal(await waitForExit(page), 'exit status 0');
  assert.equal(await menuShows(page), false, 'the menu is gone');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('touches on the canvas neither scroll nor zoom the page; beside it they scroll it', { skip: noTouch }, async () => {
  // Shorter than the page, so that it can scroll, and tall enough for the
  // desktop's layout.
  const page = await openTouchPage({ height: 640 });
  const view = () => page.evaluate(() => [window.scrollX, window.scrollY, window.visualViewport.scale]);
  await touchDrag(page, [256, 300], [256, 100]);
  await page.touch('touchStart', [[236, 200], [276, 200]]);
  await page.touch('touchMove', [[136, 200], [376, 200]]);
  await page.touch('touchEnd', []);
  await settled(page, page.first, 'touch-drag-and-pinch');
  assert.deepEqual(await view(), [0, 0, 1]);
  await touchDrag(page, [-50, 480], [-50, 280]);
  await waitFor(page, () => window.scrollY > 0, { timeout: 10000 });
  await page.close();
});

// Phone-sized screens, with touch, at pixel ratio 3: the window fills the
// width (or, on its side, the height) less 12 px each side, the text below
// it, nothing to scroll sideways; the same picture, scaled.
for (const [width, height] of [[360, 740], [320, 640], [740, 360]]) {
  test(`on a ${width} by ${height} phone the window fits and drags as on the desktop`, { skip: noTouch }, async () => {
    const size = Math.min(width, height) - 24;
    // The canvas, its screenshot scaled back to its 512 by 512 buffer.
    const clip = { x: 12, y: 12, width: size, height: size, scale: 512 / (size * 3) };
    const page = await openTouchPage({ width, height, deviceScaleFactor: 3, isMobile: true, clip });
    // The page sizes the buffer once the layout has settled, which a loaded
    // machine may take a while to reach; if it never does, the assertion
    // below shows what the page has.
    await waitFor(page, (pixels) => document.querySelector('canvas').width == pixels, { timeout: 10000 }, size * 3)
      .catch(() => {});
    const layout = await page.evaluate(() => {
      const canvas = document.querySelector('canvas');
      const box = canvas.getBoundingClientRect();
      return {
        canvas: [box.left, box.top, box.width, box.height],
        pixels: [canvas.width, canvas.height],
        text: document.querySelector('#below').getBoundingClientRect().top,
        scrollWidth: document.documentElement.scrollWidth,
      };
    });
    assert.deepEqual(layout, { canvas: [12, 12, size, size], pixels: [size * 3, size * 3], text: size + 24,
      scrollWidth: width });
    const [{ from, to }] = steps.get('drag-right');
    // A buffer position on the phone's canvas, as the desktop window's
    // pixels that page.touch takes.
    const css = ([x, y]) => [(12 + (x * size) / 512) - window.x, (12 + (y * size) / 512) - window.y];
    await touchDrag(page, css(from), css(to));
    const after = await settled(page, page.first, `phone-${width}x${height}`);
    assertLikeLinux(after, 'drag-right', { allowed: scaledDifferingAllowed, name: `phone-${width}x${height}` });
    await page.close();
  });
}

// The page's allocator (platform/web/allocator.cpp) never gives a block
// back, as what the toolkit takes it takes as the program starts and keeps:
// a block asked for after a long session of use is the one next to a block
// asked for before it, so the session took nothing from the heap. Touch
// where the driver can send it; the long press, which waits out its timer,
// in every fifth round. (The probe calls the program's malloc, which the
// web build exports for it.)
const heapProbe = (page) => page.evaluate(() => Module._malloc(1));
test('a long session of drags, zooms, menus and touch takes nothing from the heap', async () => {
  const page = noTouch ? await openPage() : await openTouchPage();
  const first = await heapProbe(page);
  const before = await heapProbe(page);
  const block = before - first;
  assert.ok(block > 0, `two blocks asked for one after the other are at ${first} and ${before}`);
  const menuGone = () => waitFor(page, () =>
    ![...document.querySelectorAll('body > div > div')].some((e) => e.textContent.startsWith('Application')),
  { timeout: 10000 });
  const rounds = 20;
  for (let round = 0; round < rounds; ++round) {
    // A left drag of many motion events, then a Shift drag (a zoom).
    await page.mouse.move(...at([256, 256]));
    await page.mouse.down();
    for (let step = 1; step <= 10; ++step) await page.mouse.move(...at([256 + 9 * step, 256 + (round % 7) * step]));
    await page.mouse.up();
    await drag(page, { button: 'shift-left', from: [256, 256], to: [256, 236 + (round % 2) * 40] });
    // The menu, with its submenu, opened and closed by a click beside it.
    await page.mouse.click(...at([256, 256]), { button: 'right' });
    await page.mouse.move(...(await menuEntry(page, 'Application')));
    await menuEntry(page, 'Quit (Q)');
    await page.mouse.click(...at([60, 460]));
    await menuGone();
    if (!noTouch) {
      await touchDrag(page, [256, 256], [306, 226]);
      await page.touch('touchStart', [[236, 256], [276, 256]]);
      await page.touch('touchMove', [[226 - (round % 2) * 20, 256], [286 + (round % 2) * 20, 256]]);
      await page.touch('touchEnd', []);
    }
    if (!noTouch && round % 5 == 0) {
      // A long press opens the menu; a tap beside it closes it.
      await page.touch('touchStart', [[256, 256]]);
      await menuEntry(page, 'Application');
      await page.touch('touchEnd', []);
      await page.touch('touchStart', [[60, 460]]);
      await page.touch('touchEnd', []);
      await menuGone();
    }
  }
  await settled(page, page.first, 'long-session');
  const after = await heapProbe(page);
  assert.equal(after - before, block, `a block asked for before ${rounds} rounds of use was at ${before}, one ` +
    `after them at ${after}: the session took ${after - before - block} bytes`);
  assert.equal(await exitStatus(page), '');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a block the heap cannot meet stops the page, saying so', async () => {
  const page = await openPage();
  const size = 64 << 20;
  // The page stops by throwing out of the allocation, back to here.
  await page.evaluate((size) => {
    try {
      Module._malloc(size);
    } catch (stopped) {}
  }, size);
  assert.equal(await waitForExit(page), `stopped: quatview is out of memory: a block of ${size} bytes cannot be met`);
  await page.close();
});

// axe-core's audit of the page as it opens, in Chromium, which it is run in
// here: on the desktop and on a phone.
const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const noAudit = engine != 'chromium' && 'the accessibility audit is run in Chromium';
for (const [layout, viewport] of [['the desktop', {}], ['a phone', { width: 360, height: 740, deviceScaleFactor: 3,
  isMobile: true, hasTouch: true, clip: { x: 12, y: 12, width: 336, height: 336 } }]]) {
  test(`axe-core finds no accessibility violation on ${layout}`, { skip: noAudit }, async () => {
    const page = await openPage(viewport);
    // Run through the driver, which the page's policy does not govern.
    await page.evaluate(axeSource);
    const violations = await page.evaluate(async () => (await window.axe.run(document)).violations
      .map((v) => `${v.id} (${v.impact}): ${v.help}, at ${v.nodes.map((n) => n.target.join(' ')).join('; ')}`));
    assert.deepEqual(violations, []);
    await page.close();
  });
}

// Last, so that every page before it was seen: no page broke its policy.
test('nothing the page does breaks its Content-Security-Policy', () => {
  assert.deepEqual(server.violations, [], 'the browser reported these violations');
});

// The idle check is made through Chromium's DevTools protocol alone.
const noMetrics = engine != 'chromium' && `the idle check is made in Chromium alone, through its DevTools`;
// Counts, in the page, what would be work while it is idle: the animation
// frames and timers that run, and the draw calls made.
function countWork() {
  const work = { frames: 0, timers: 0, draws: 0 };
  globalThis.quatviewWork = work;
  const counted = (call, kind) => (callback, ...rest) =>
    call((...args) => {
      work[kind] += 1;
      if (typeof callback == 'function') callback(...args);
    }, ...rest);
  globalThis.requestAnimationFrame = counted(globalThis.requestAnimationFrame.bind(globalThis), 'frames');
  globalThis.setTimeout = counted(globalThis.setTimeout.bind(globalThis), 'timers');
  globalThis.setInterval = counted(globalThis.setInterval.bind(globalThis), 'timers');
  for (const context of [WebGLRenderingContext, WebGL2RenderingContext]) {
    for (const name of ['drawArrays', 'drawElements']) {
      const draw = context.prototype[name];
      context.prototype[name] = function (...args) {
        work.draws += 1;
        return draw.apply(this, args);
      };
    }
  }
}

// Idle is no work at all, counted: the time the page's tasks take grows
// with the machine's load, so it is shown, not judged.
test('the page runs no frame, timer or draw call while idle', { skip: noMetrics }, async () => {
  const page = await openPage({ prepare: countWork });
  const session = await page.createCDPSession();
  await session.send('Performance.enable');
  const taskSeconds = async () =>
    (await session.send('Performance.getMetrics')).metrics.find((m) => m.name == 'TaskDuration').value;
  const work = () => page.evaluate(() => ({ ...globalThis.quatviewWork }));
  const before = await work();
  assert.ok(before.draws > 0, `the first frame was drawn without a draw call seen: ${JSON.stringify(before)}`);
  const start = await taskSeconds();
  // A window of time to watch over, not a wait for anything.
  await new Promise((resolve) => setTimeout(resolve, 2000));
  const busy = (await taskSeconds()) - start;
  const after = await work();
  console.log(`# idle for 2 s: the page's tasks took ${(busy * 1000).toFixed(1)} ms`);
  assert.deepEqual(after, before, `the page worked with no input: before ${JSON.stringify(before)}, after 2 s ${JSON.stringify(after)}`);
  await page.close();
});
