// What the page's tests share: their checks and counts, python3's static server on 127.0.0.1 (started and
// stopped by its process id), Chromium through puppeteer-core on a profile of the test's own, and waits on
// the page's own signals.
// PUPPETEER_DIR names the folder where puppeteer-core is installed; CHROMIUM the browser.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const {startStaticServer} = require(path.join(__dirname, 'static_server.js'));
const puppeteer = require(path.join(process.env.PUPPETEER_DIR, 'node_modules', 'puppeteer-core'));

const chromium = process.env.CHROMIUM || '/usr/lib/chromium/chromium';
const results = {passed: 0, failed: 0};
const servers = new Set();  // the running servers, stopped at the end whatever happens

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function check(name, ok, detail) {
  if (ok) {
    results.passed++;
    console.log(`ok: ${name}${detail ? ' (' + detail + ')' : ''}`);
  } else {
    results.failed++;
    console.log(`FAIL: ${name}${detail ? ': ' + detail : ''}`);
  }
}

// python3's static server for root (static_server.js), kept among the servers stopped at the end.
async function startServer(root) {
  const server = await startStaticServer(root);
  server.pid = server.child.pid;
  servers.add(server);
  server.child.on('exit', (code, signal) => console.log(`the server on ${server.port} ended (${code}, ${signal})`));
  return server;
}

function stopServer(server) {
  servers.delete(server);
  return new Promise((resolve) => {
    server.process.removeAllListeners('exit');
    if (server.process.exitCode !== null || server.process.signalCode !== null) {
      resolve();
      return;
    }
    server.process.on('exit', resolve);
    process.kill(server.pid, 'SIGTERM');
  });
}

async function launch(profile, extra) {
  const args = ['--disable-gpu', '--autoplay-policy=no-user-gesture-required', ...(extra || [])];
  if (process.getuid() === 0) args.push('--no-sandbox');  // Chromium's sandbox refuses root
  return puppeteer.launch({executablePath: chromium, headless: true, userDataDir: profile, args});
}

async function openPage(browser, url, setup, viewport) {
  const page = await browser.newPage();
  page.on('pageerror', (error) => console.log('page error: ' + error.message));
  await page.setViewport(viewport || {width: 800, height: 600});
  if (setup) await page.evaluateOnNewDocument(setup.fn, setup.arg);
  await page.goto(url, {waitUntil: 'load'});
  return page;
}

async function waitFor(page, fn, arg, timeout) {
  await page.waitForFunction(fn, {timeout: timeout || 240000, polling: 20}, arg);
}

const view = (page) => page.evaluate(() => Object.assign({}, window.karvunPage.view));

// The pixels of a frame the page kept that differ from the picture in the PNG file png.
async function differingFrom(page, frame, png) {
  const data = fs.readFileSync(png).toString('base64');
  return page.evaluate(async (frame, data) => {
    const kept = window.karvunPage.captures[frame];
    if (!kept) return -1;
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    if (image.width !== 640 || image.height !== 480) return 640 * 480;
    const want = context.getImageData(0, 0, 640, 480).data;
    const got = kept.data;
    let differing = 0;
    for (let i = 0; i < want.length; i += 4) {
      if (want[i] !== got[i] || want[i + 1] !== got[i + 1] || want[i + 2] !== got[i + 2]) differing++;
    }
    return differing;
  }, frame, data);
}

// Runs the test, then stops every server and prints the counts; the process's status says whether all
// passed.
function main(run, cleanUp) {
  run().catch((error) => {
    results.failed++;
    console.log('FAIL: ' + (error.stack || error));
  }).finally(async () => {
    for (const server of [...servers]) await stopServer(server);
    if (cleanUp) cleanUp();
    console.log(`${results.passed} passed, ${results.failed} failed`);
    process.exit(results.failed === 0 ? 0 : 1);
  });
}

module.exports = {differingFrom, check, startServer, stopServer, launch, openPage, waitFor, view, sleep, main, results};
