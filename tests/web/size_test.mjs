// The shipped page's transfer: its five files, as a browser fetches them
// gzipped (at level 9), come to at most 25,942 bytes, about 1.4 times its
// floor's (docs/performance.md). A size is the same on every machine.
//
// node size_test.mjs PAGE-FOLDER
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
const most = 25942;
const files = ['index.html', 'page.css', 'page.js', 'quatview.js', 'quatview.wasm'];

test(`the page's five files come to at most ${most} bytes gzipped`, () => {
  let total = 0;
  for (const file of files) {
    const data = fs.readFileSync(path.join(folder, file));
    const gzipped = zlib.gzipSync(data, { level: 9 }).length;
    console.log(`# ${file}: ${data.length} bytes, ${gzipped} gzipped`);
    total += gzipped;
  }
  console.log(`# in all: ${total} bytes gzipped`);
  assert.ok(total <= most, `the page's five files are ${total} bytes gzipped, ${total - most} more than ${most}`);
});
