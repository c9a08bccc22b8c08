// The project's home page, as scripts/release.sh makes it, in one of
// Debian's browsers, served as the release folder is, under the viewer's
// Content-Security-Policy: it says nothing on the console, every link and
// picture on it is there, its link to the viewer opens it and the viewer
// draws its first frame, and axe-core finds nothing on the desktop or on a
// phone.
//
// node home_test.mjs ENGINE SERVED-FOLDER PAGE-PATH OUTPUT-FOLDER
// opens the page in PAGE-PATH of SERVED-FOLDER in ENGINE (chromium, firefox
// or webkit, these two on the display named by DISPLAY).
import { after, afterEach, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { PNG } from 'pngjs';
import { launchBrowser, pageAddress, serveStatic, waitFor } from './browser.mjs';

const [engine, served, pagePath, output] = process.argv.slice(2);
if (!output) {
  console.error('usage: node home_test.mjs ENGINE SERVED-FOLDER PAGE-PATH OUTPUT-FOLDER');
  process.exit(2);
}
const profile = path.join(output, `${engine}-home-profile`);
// The viewer's window on its page.
const window = { x: 100, y: 100, width: 512, height: 512 };

let server;
let browser;
let address;
before(async () => {
  server = await serveStatic(served);
  address = pageAddress(server, pagePath);
  browser = await launchBrowser(engine, profile);
  console.log(`# ${engine}: ${address}`);
});
const opened = [];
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

// The home page, opened and loaded whole, its picture decoded.
async function openHome(viewport = {}) {
  const page = await browser.newPage();
  opened.push(page);
  page.said = [];
  page.on('console', (message) => page.said.push(message.text()));
  page.on('pageerror', (error) => page.said.push(error.message));
  await page.setViewport({ width: 1000, height: 800, ...viewport });
  await page.goto(address);
  await waitFor(page, () => document.readyState == 'complete' &&
    [...document.images].every((image) => image.complete && image.naturalWidth > 0));
  return page;
}

const noConsole = engine == 'webkit' && "WebKit's driver does not report the console";
test('the page says nothing on the console as it loads', { skip: noConsole }, async () => {
  const page = await openHome();
  // Up to a line of the test's own, which the console hears after everything before.
  const mark = 'the test has heard everything before this';
  await page.evaluate((mark) => console.info(mark), mark);
  for (const end = Date.now() + 30000; !page.said.includes(mark);) {
    if (Date.now() > end) assert.fail(`the console never heard the test's own line; it heard ${page.said.join(' | ')}`);
    await page.evaluate(() => 0);
  }
  assert.deepEqual(page.said.slice(0, page.said.indexOf(mark)), []);
});

test('every link and picture on the page is there', async () => {
  const page = await openHome();
  const addresses = await page.evaluate(() => [...document.querySelectorAll('a[href], link[href], img[src]')]
    .map((element) => element.href || element.src).filter((address) => !address.startsWith('data:')));
  const missing = [];
  for (const linked of new Set(addresses)) {
    const response = await fetch(linked);
    if (response.status != 200) missing.push(`${linked}: ${response.status}`);
  }
  console.log(`# ${new Set(addresses).size} addresses, each there`);
  assert.deepEqual(missing, []);
  for (const wanted of ['viewer/', '.msi', '.zip', '-web.zip', '.tar.gz', 'SHA256SUMS', 'SHA256SUMS.asc', 'keyring.asc']) {
    assert.ok(addresses.some((linked) => linked.endsWith(wanted)), `no link to ${wanted} in ${addresses.join(' ')}`);
  }
});

function isBlank(image) {
  for (let i = 4; i < image.data.length; i += 4) {
    if (image.data[i] != image.data[0] || image.data[i + 1] != image.data[1] || image.data[i + 2] != image.data[2]) {
      return false;
    }
  }
  return true;
}

test('its link to the viewer opens the viewer, which draws its first frame', async () => {
  const page = await openHome();
  const link = await page.evaluate(() => {
    const viewer = document.querySelector('a[href="viewer/"]');
    viewer.scrollIntoView({ block: 'center' });
    const box = viewer.getBoundingClientRect();
    return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
  });
  await page.mouse.click(link.x, link.y);
  // The new page, once it is there: the old one's context goes as it leaves.
  const end = Date.now() + 60000;
  for (;;) {
    const at = await page.evaluate(() => document.readyState == 'complete' && location.pathname).catch(() => null);
    if (at && at.endsWith('/viewer/')) break;
    if (Date.now() > end) assert.fail(`the link never opened the viewer; the page is at ${at}`);
  }
  for (let image; ; ) {
    image = PNG.sync.read(Buffer.from(await page.screenshot({ clip: window })));
    if (!isBlank(image)) break;
    if (Date.now() > end) assert.fail('the viewer never drew its first frame');
  }
  assert.match(await page.title(), /quatview\.wasm$/);
});

const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const noAudit = engine != 'chromium' && 'the accessibility audit is run in Chromium';
for (const [layout, viewport] of [['the desktop', {}], ['a phone', { width: 360, height: 740, deviceScaleFactor: 3,
  isMobile: true, hasTouch: true }]]) {
  test(`axe-core finds no accessibility violation on ${layout}`, { skip: noAudit }, async () => {
    const page = await openHome(viewport);
    // Run through the driver, which the page's policy does not govern.
    await page.evaluate(axeSource);
    const violations = await page.evaluate(async () => (await window.axe.run(document)).violations
      .map((v) => `${v.id} (${v.impact}): ${v.help}, at ${v.nodes.map((n) => n.target.join(' ')).join('; ')}`));
    assert.deepEqual(violations, []);
  });
}

// Last, so that every page before it was seen: none broke its policy.
test('nothing on the page breaks its Content-Security-Policy', () => {
  assert.deepEqual(server.violations, [], 'the browser reported these violations');
});
