// What the web tests and the web benchmark share: a plain static server on
// the loopback address, and Debian's browsers started for a machine that
// reaches no network: Chromium, headless; Firefox ESR, on the display named
// by DISPLAY, as its headless mode has no WebGL here; and WebKitGTK's
// MiniBrowser, on that display too.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { PNG } from 'pngjs';
import puppeteer from 'puppeteer-core';

// The full path of a command found on PATH, as puppeteer wants it.
function onPath(command) {
  for (const folder of (process.env.PATH || '').split(path.delimiter)) {
    const file = path.join(folder || '.', command);
    try {
      fs.accessSync(file, fs.constants.X_OK);
      return file;
    } catch {
      // Not in this folder.
    }
  }
  throw new Error(`no ${command} on PATH (${process.env.PATH})`);
}

// The smallest Content-Security-Policy the page needs: its own script, style
// and WebAssembly (compiled from bytes, which needs 'wasm-unsafe-eval'),
// fetched from its own origin, and the icon given as data.
export const contentSecurityPolicy = "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; " +
  "style-src 'self'; connect-src 'self'; img-src data:";

// Serves the files under `root` by path, and nothing else; resolves to the
// server. Pages go out under the policy above, whose violations browsers
// report back to it, into `server.violations`.
export function serveStatic(root) {
  const types = {
    '.html': 'text/html', '.css': 'text/css', '.js': 'text/javascript', '.wasm': 'application/wasm',
  };
  const violations = [];
  const server = http.createServer((request, response) => {
    if (request.method == 'POST' && request.url == '/violation') {
      let report = '';
      request.on('data', (chunk) => (report += chunk));
      request.on('end', () => violations.push(report) && response.writeHead(204).end());
      return;
    }
    let file = path.join(root, decodeURIComponent(new URL(request.url, 'http://localhost').pathname));
    if (file.endsWith(path.sep)) file = path.join(file, 'index.html');
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      const type = types[path.extname(file)] || 'application/octet-stream';
      const policy = type == 'text/html' ? { 'Content-Security-Policy': `${contentSecurityPolicy}; report-uri /violation` } : {};
      response.writeHead(200, { 'Content-Type': type, ...policy }).end(data);
    });
  });
  server.violations = violations;
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The address of the page in folder `pagePath` of the server, encoded as a browser has it.
export function pageAddress(server, pagePath) {
  const encoded = pagePath.split('/').map(encodeURIComponent).join('/');
  return new URL(`${encoded}/`, `http://127.0.0.1:${server.address().port}/`).href;
}

// Waits until `fn`, run in the page with `args`, gives a true value, and
// gives that value. Plain evaluations, not puppeteer's waitForFunction,
// whose helper in the page calls Function(), which Firefox ESR 140 (Debian
// 12's own) refuses under the page's policy.
export async function waitFor(page, fn, { timeout = 30000 } = {}, ...args) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await page.evaluate(fn, ...args);
    if (value) return value;
    if (Date.now() > end) throw new Error(`waited ${timeout} ms for ${fn}`);
  }
}

// The engine's browser with its own profile in `profile`, which the caller
// removes once the browser has closed.
export function launchBrowser(engine, profile) {
  fs.rmSync(profile, { recursive: true, force: true });
  if (engine == 'firefox') return launchFirefox(profile);
  if (engine == 'webkit') return launchWebKit();
  if (engine != 'chromium') throw new Error(`no such engine: ${engine}`);
  return puppeteer.launch({
    executablePath: onPath('chromium'),
    headless: true,
    userDataDir: profile,
    args: [
      // Chromium's own traffic stays off: it would go nowhere here.
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic',
      '--no-first-run',
      // WebGL in software, on a machine with no GPU.
      '--disable-gpu', '--enable-unsafe-swiftshader',
      // Chromium refuses to start as root with its sandbox.
      ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
    ],
  });
}

// Firefox ESR through WebDriver BiDi, puppeteer's own way to it.
function launchFirefox(profile) {
  fs.mkdirSync(profile, { recursive: true });
  return puppeteer.launch({
    browser: 'firefox',
    executablePath: onPath('firefox-esr'),
    headless: false,
    userDataDir: profile,
    extraPrefsFirefox: {
      // Its own traffic stays off too.
      'app.update.enabled': false,
      'browser.safebrowsing.malware.enabled': false,
      'browser.safebrowsing.phishing.enabled': false,
      'datareporting.policy.dataSubmissionEnabled': false,
      'network.captive-portal-service.enabled': false,
      'network.connectivity-service.enabled': false,
      // WebGL in software, on a machine with no GPU.
      'webgl.force-enabled': true,
    },
  });
}

// WebKitGTK, Safari's engine: Debian's MiniBrowser through WebKitWebDriver,
// which speaks classic W3C WebDriver over HTTP. Each page is a session of its
// own; what the tests use of puppeteer's page is given here on that protocol.
// Classic WebDriver runs no script before the page's own, so the page's
// errors are caught from its load on, not during it.
function launchWebKit() {
  const port = 20000 + Math.floor(Math.random() * 20000);
  const driver = spawn(onPath('WebKitWebDriver'), [`--port=${port}`], { stdio: 'ignore' });
  const ended = new Promise((resolve) => driver.on('exit', resolve));
  const base = `http://127.0.0.1:${port}`;
  async function call(method, command, body) {
    const end = Date.now() + 30000;
    for (;;) {
      let response;
      try {
        response = await fetch(base + command, {
          method, headers: { 'Content-Type': 'application/json' }, body: body && JSON.stringify(body),
        });
      } catch (error) {
        // The driver takes a moment to listen.
        if (Date.now() > end || driver.exitCode !== null) throw error;
        await new Promise((resolve) => setTimeout(resolve, 50));
        continue;
      }
      const { value } = await response.json();
      if (!response.ok) throw new Error(`WebDriver ${method} ${command}: ${value.error}: ${value.message}`);
      return value;
    }
  }
  // The MiniBrowser lives in its library's own folder, not on PATH.
  const miniBrowser = fs.readdirSync('/usr/lib').map((folder) => path.join('/usr/lib', folder, 'webkit2gtk-4.1', 'MiniBrowser'))
    .find((file) => fs.existsSync(file));
  if (!miniBrowser) throw new Error('no MiniBrowser in /usr/lib/*/webkit2gtk-4.1');
  const capabilities = { alwaysMatch: { 'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] } } };
  let version = '';
  return {
    async newPage() {
      const session = await call('POST', '/session', { capabilities });
      version = `${session.capabilities.browserName}/${session.capabilities.browserVersion}`;
      return webDriverPage((method, command, body) => call(method, `/session/${session.sessionId}${command}`, body));
    },
    // As puppeteer gives it, once a page has been opened.
    version: async () => version,
    async close() {
      driver.kill();
      await ended;
    },
  };
}

const keyValues = { Shift: '\uE008', Escape: '\uE00C', Enter: '\uE007', Tab: '\uE004', ArrowLeft: '\uE012' };
const keyValue = (key) => keyValues[key] ?? key.replace(/^(Key|Digit)/, '').toLowerCase();
const buttonNumbers = { left: 0, middle: 1, right: 2 };

function webDriverPage(session) {
  const listeners = [];
  let closed = false;
  const run = (fn, args) => session('POST', '/execute/sync', { script: `return (${fn}).apply(null, arguments);`, args });
  // Hands the errors that the page caught since the last look to the listeners.
  async function passErrors() {
    const errors = await run(() => (window.quatviewErrors || []).splice(0), []);
    for (const message of errors) listeners.forEach((listener) => listener({ message }));
  }
  const act = async (source) => {
    await session('POST', '/actions', { actions: [source] });
    await passErrors();
  };
  const pointer = (actions) => act({ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions });
  const keys = (actions) => act({ type: 'key', id: 'keyboard', actions });
  const move = (x, y) => ({ type: 'pointerMove', origin: 'viewport', x: Math.round(x), y: Math.round(y) });
  const page = {
    on(event, listener) {
      if (event == 'pageerror') listeners.push(listener);
    },
    async setViewport({ width, height, deviceScaleFactor = 1 }) {
      if (deviceScaleFactor != 1) throw new Error('WebDriver cannot set the pixel ratio');
      await session('POST', '/window/rect', { width, height });
    },
    async goto(address) {
      await session('POST', '/url', { url: address });
      await run(() => {
        window.quatviewErrors = [];
        window.addEventListener('error', (event) => window.quatviewErrors.push(event.message));
      }, []);
    },
    title: () => session('GET', '/title'),
    evaluate: (fn, ...args) => run(fn, args),
    $eval: (selector, fn) => run(`(selector) => (${fn})(document.querySelector(selector))`, [selector]),
    // The viewport as shown, cut to `clip`, as a PNG.
    async screenshot({ clip }) {
      const whole = PNG.sync.read(Buffer.from(await session('GET', '/screenshot'), 'base64'));
      await passErrors();
      const part = new PNG({ width: clip.width, height: clip.height });
      PNG.bitblt(whole, part, clip.x, clip.y, clip.width, clip.height, 0, 0);
      return PNG.sync.write(part);
    },
    mouse: {
      move: (x, y) => pointer([move(x, y)]),
      down: ({ button = 'left' } = {}) => pointer([{ type: 'pointerDown', button: buttonNumbers[button] }]),
      up: ({ button = 'left' } = {}) => pointer([{ type: 'pointerUp', button: buttonNumbers[button] }]),
      click: (x, y, { button = 'left' } = {}) => pointer([move(x, y), { type: 'pointerDown', button: buttonNumbers[button] },
        { type: 'pointerUp', button: buttonNumbers[button] }]),
    },
    keyboard: {
      down: (key) => keys([{ type: 'keyDown', value: keyValue(key) }]),
      up: (key) => keys([{ type: 'keyUp', value: keyValue(key) }]),
      press: (key) => keys([{ type: 'keyDown', value: keyValue(key) }, { type: 'keyUp', value: keyValue(key) }]),
    },
    async close() {
      closed = true;
      await session('DELETE', '');
    },
    isClosed: () => closed,
  };
  return page;
}
