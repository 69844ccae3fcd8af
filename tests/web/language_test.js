// The page in Chromium in the visitor's language: Chromium started for Japanese (on Linux it takes its
// language from the environment, LANGUAGE and LANG, with Debian's chromium-l10n; --lang is Windows'), and for
// English, each with a profile of its own. The page reports the languages the browser prefers, and the
// first visit's help (it opens by itself) is kept as a picture for language_test.sh to read.
// Usage: node language_test.js ROOT OUT  (ROOT holds site/; the pictures go to OUT/page-CODE.png);
// PUPPETEER_DIR and CHROMIUM as page_test.js.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const {startStaticServer} = require(path.join(__dirname, 'static_server.js'));
const puppeteer = require(path.join(process.env.PUPPETEER_DIR, 'node_modules', 'puppeteer-core'));

const [root, out] = process.argv.slice(2);
const chromium = process.env.CHROMIUM || '/usr/lib/chromium/chromium';
let failed = 0;
let server = null;

function check(name, ok, detail) {
  if (!ok) failed++;
  console.log(`${ok ? 'ok' : 'FAIL'}: ${name}${detail ? ' (' + detail + ')' : ''}`);
}

const startServer = () => startStaticServer(root);

// The help's gold frame at (21, 15) of the game's picture: the first visit's help is up.
const helpUp = () => {
  const page = window.karvunPage;
  if (!page || !page.context) return false;
  const pixel = page.context.getImageData(21, 15, 1, 1).data;
  return pixel[0] === 255 && pixel[1] === 204 && pixel[2] === 64;
};

async function visit(site, code, lang, environment) {
  const profile = fs.mkdtempSync(path.join(process.env.TMPDIR || '/tmp', 'karvun-language-'));
  const args = ['--disable-gpu', '--lang=' + lang, ...(process.getuid() === 0 ? ['--no-sandbox'] : [])];
  const env = Object.assign({}, process.env, environment);
  const browser = await puppeteer.launch({executablePath: chromium, headless: true, userDataDir: profile, args, env});
  try {
    const page = await browser.newPage();
    page.on('pageerror', (error) => console.log('page error: ' + error.message));
    await page.goto(site, {waitUntil: 'load'});
    const languages = await page.evaluate(() => navigator.languages.join(','));
    check(`Chromium for ${lang}: the page's first language is ${code}`, languages.split(',')[0].startsWith(code),
          languages);
    await page.waitForFunction(helpUp, {timeout: 60000, polling: 20});
    const picture = await page.evaluate(() => window.karvunPage.canvas.toDataURL('image/png'));
    fs.writeFileSync(path.join(out, `page-${code}.png`), Buffer.from(picture.split(',')[1], 'base64'));
  } finally {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

async function run() {
  server = await startServer();
  const site = `http://127.0.0.1:${server.port}/site/`;
  await visit(site, 'ja', 'ja', {LANGUAGE: 'ja', LANG: 'ja_JP.UTF-8', LC_ALL: ''});
  await visit(site, 'en', 'en-US', {LANGUAGE: 'en_US', LANG: 'en_US.UTF-8', LC_ALL: ''});
}

run().then(() => {
  server.child.kill();
  process.exit(failed === 0 ? 0 : 1);
}, (error) => {
  console.log('FAIL: ' + (error && error.stack || error));
  if (server) server.child.kill();
  process.exit(1);
});
