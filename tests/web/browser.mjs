// What the web tests and the web benchmark share: a plain static server on
// the loopback address, and Debian's browsers started for a machine that
// reaches no network: Chromium, headless, and Firefox ESR, on the display
// named by DISPLAY, as its headless mode has no WebGL here.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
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

// Serves the files under `root` by path, and nothing else; resolves to the server.
export function serveStatic(root) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
  const server = http.createServer((request, response) => {
    let file = path.join(root, decodeURIComponent(new URL(request.url, 'http://localhost').pathname));
    if (file.endsWith(path.sep)) file = path.join(file, 'index.html');
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' }).end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The address of the page in folder `pagePath` of the server, encoded as a browser has it.
export function pageAddress(server, pagePath) {
  const encoded = pagePath.split('/').map(encodeURIComponent).join('/');
  return new URL(`${encoded}/`, `http://127.0.0.1:${server.address().port}/`).href;
}

// The engine's browser with its own profile in `profile`, which the caller
// removes once the browser has closed.
export function launchBrowser(engine, profile) {
  fs.rmSync(profile, { recursive: true, force: true });
  if (engine == 'firefox') return launchFirefox(profile);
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
