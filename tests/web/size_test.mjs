// The shipped page's transfer: its five files, as a browser fetches them
// gzipped (at level 9), come to at most the page's budget below; it prints
// each file's size and their sum. A size is the same on every machine.
//
// node size_test.mjs PAGE-FOLDER (such as build-web/site, from scripts/build-web.sh)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const [folder] = process.argv.slice(2);
if (!folder) {
  console.error('usage: node size_test.mjs PAGE-FOLDER');
  process.exit(2);
}
const files = ['index.html', 'page.css', 'page.js', 'quatview.js', 'quatview.wasm'];
// The page's budget in bytes, about 1.4 times its floor's transfer;
// docs/performance.md accounts for every byte above the floor. It rises
// only by what a change of the page is measured to add.
const budget = 25942;

test(`the page's five files come to at most ${budget} bytes gzipped`, () => {
  let total = 0;
  for (const file of files) {
    const data = fs.readFileSync(path.join(folder, file));
    const gzipped = zlib.gzipSync(data, { level: 9 }).length;
    console.log(`# ${file}: ${data.length} bytes, ${gzipped} gzipped`);
    total += gzipped;
  }
  console.log(`# in all: ${total} bytes gzipped`);
  assert.ok(total <= budget,
    `the page's five files are ${total} bytes gzipped, ${total - budget} more than its budget of ${budget}`);
});
