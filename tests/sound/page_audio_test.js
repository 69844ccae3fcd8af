// The page's sound path in Chromium: the game's mix is played by the page's audio worklet, which keeps
// taking it from the program as it plays; the worklet gives back, on a context of the test's own, exactly
// the samples it was handed (the Linux mixdown); where the page has no worklets a script processor takes
// the mix instead. The server runs on 127.0.0.1, started and stopped here by its process id.
// Usage: node page_audio_test.js ROOT  (ROOT holds site/ and reference.raw, made by page_audio_test.sh)
// PUPPETEER_DIR names the folder where puppeteer-core is installed; CHROMIUM the browser.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const {startStaticServer} = require(path.join(__dirname, '..', 'web', 'static_server.js'));
const puppeteer = require(path.join(process.env.PUPPETEER_DIR, 'node_modules', 'puppeteer-core'));

const root = process.argv[2];
const chromium = process.env.CHROMIUM || '/usr/lib/chromium/chromium';
const profile = fs.mkdtempSync(path.join(process.env.TMPDIR || '/tmp', 'karvun-chromium-'));
let failed = 0;

function check(name, ok, detail) {
  console.log(`${ok ? 'ok' : 'FAIL'}: ${name}${detail ? ' (' + detail + ')' : ''}`);
  if (!ok) failed++;
}

const startServer = () => startStaticServer(root);

async function openGame(browser, url, setup) {
  const page = await browser.newPage();
  page.on('pageerror', (error) => console.log('page error: ' + error.message));
  if (setup) await page.evaluateOnNewDocument(setup);
  await page.goto(url, {waitUntil: 'load'});
  return page;
}

// Waits on the page's own counters, however slowly the machine plays.
const waitFor = (page, fn, arg) => page.waitForFunction(fn, {timeout: 60000, polling: 50}, arg);

async function main() {
  const server = await startServer();
  const args = ['--disable-gpu', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: chromium, headless: true, userDataDir: profile, args});
  const url = `http://127.0.0.1:${server.port}/site/index.html`;
  try {
    // The game's own sound: the worklet keeps taking the mix, a second of it and more.
    const page = await openGame(browser, url);
    await waitFor(page, () => window.karvunAudio && window.karvunAudio.path !== 'none');
    const path = await page.evaluate(() => window.karvunAudio.path);
    check('the page plays the mix through its audio worklet', path === 'worklet', path);
    await waitFor(page, () => window.karvunAudio.taken > window.karvunAudio.lead + 44100);
    check('the worklet keeps taking the mix as it plays', true,
          `${await page.evaluate(() => window.karvunAudio.taken)} frames taken`);
    const rate = await page.evaluate(() => window.karvunAudio.context.sampleRate);
    check('the page mixes at 44.1 kHz as the other systems do', rate === 44100, `${rate} Hz`);

    // The same worklet on a context of the test's own, handed the Linux mixdown: every sample comes back.
    const result = await page.evaluate(async () => {
      const reference = new Int16Array(await (await fetch('/reference.raw')).arrayBuffer());
      const frames = reference.length / 2;
      const context = new OfflineAudioContext(2, frames, 44100);
      let at = 0;
      const pull = (count) => {
        const block = new Int16Array(2 * count);
        block.set(reference.subarray(2 * at, 2 * Math.min(at + count, frames)));
        at += count;
        return block;
      };
      const node = await window.karvunAudio.startWorklet(context, pull, frames, context.destination);
      // Rendered once the worklet holds the whole mix: an offline context does not wait for late blocks.
      await new Promise((resolve) => node.port.addEventListener('message', (event) => {
        if (event.data.received >= frames) resolve();
      }));
      const out = await context.startRendering();
      const left = out.getChannelData(0);
      const right = out.getChannelData(1);
      let largest = 0;
      let differing = 0;
      let peak = 0;
      for (let i = 0; i < frames; i++) {
        for (const [got, want] of [[left[i], reference[2 * i]], [right[i], reference[2 * i + 1]]]) {
          const d = Math.abs(Math.round(got * 32768) - want);
          largest = Math.max(largest, d);
          differing += d !== 0 ? 1 : 0;
          peak = Math.max(peak, Math.abs(want));
        }
      }
      return {frames, largest, differing, peak};
    });
    check('the worklet plays the Linux mixdown sample for sample',
          result.frames === 220500 && result.peak > 20000 && result.largest <= 1,
          `${result.frames} frames, peak ${result.peak}, largest difference ${result.largest}, ` +
          `${result.differing} samples differ`);
    await page.close();

    // No worklets: a script processor takes the mix from the program instead.
    const fallback = await openGame(browser, url, () => { window.AudioWorkletNode = undefined; });
    await waitFor(fallback, () => window.karvunAudio && window.karvunAudio.path !== 'none');
    const second = await fallback.evaluate(() => window.karvunAudio.path);
    check('without worklets the page plays the mix through a script processor', second === 'script', second);
    await waitFor(fallback, () => window.karvunAudio.taken > 44100);
    check('the script processor keeps taking the mix', true,
          `${await fallback.evaluate(() => window.karvunAudio.taken)} frames taken`);
  } finally {
    await browser.close();
    server.process.removeAllListeners('exit');
    server.process.kill('SIGTERM');
    fs.rmSync(profile, {recursive: true, force: true});
  }
  console.log(failed === 0 ? 'page audio: all passed' : `page audio: ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}

main().catch((error) => {
  console.log('FAIL: ' + (error && error.stack ? error.stack : error));
  process.exit(1);
});
