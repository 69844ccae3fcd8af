// The game's page in Chromium, against the Linux programs: its pictures against karvun-screenshot's, its
// ranking against karvun-sim's, real key, touch and gamepad input, the ranking across a reload and a browser
// restart, the pause on a hidden page, the frame intervals, a sound reaching the output, and a second visit
// with the server stopped. The server runs on 127.0.0.1, started and stopped here by its process id.
// Usage: node page_test.js ROOT  (ROOT holds site/, the site folder, and expect/, made by page_test.sh)
// PUPPETEER_DIR names the folder where puppeteer-core is installed; CHROMIUM the browser.
'use strict';
const {spawn} = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const puppeteer = require(path.join(process.env.PUPPETEER_DIR, 'node_modules', 'puppeteer-core'));

const root = process.argv[2];
const expect = path.join(root, 'expect');
const chromium = process.env.CHROMIUM || '/usr/lib/chromium/chromium';
const profile = fs.mkdtempSync(path.join(process.env.TMPDIR || '/tmp', 'karvun-chromium-'));
const results = {passed: 0, failed: 0};
let server = null;  // the running server, stopped at the end whatever happens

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

// python3's static server on a port the system chooses, on 127.0.0.1 only.
function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', root],
                         {stdio: ['ignore', 'pipe', 'ignore']});
    let output = '';
    server.stdout.on('data', (chunk) => {
      output += chunk;
      const found = /port (\d+)/.exec(output);
      if (found) resolve({pid: server.pid, process: server, port: Number(found[1])});
    });
    server.on('exit', () => reject(new Error('the server ended: ' + output)));
  });
}

function stopServer() {
  const running = server;
  server = null;
  return new Promise((resolve) => {
    running.process.removeAllListeners('exit');
    running.process.on('exit', resolve);
    process.kill(running.pid, 'SIGTERM');
  });
}

async function launch(extra) {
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

const presents = (page) => page.evaluate(() => window.karvunPage ? window.karvunPage.presentCount : 0);
const view = (page) => page.evaluate(() => Object.assign({}, window.karvunPage.view));

async function waitFor(page, fn, arg, timeout) {
  await page.waitForFunction(fn, {timeout: timeout || 20000, polling: 20}, arg);
}

// The pixels of a kept frame that differ from a PNG of the expected picture.
async function differingPixels(page, frame, png) {
  const data = fs.readFileSync(path.join(expect, png)).toString('base64');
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

const storedRanking = (page) => page.evaluate(() => localStorage.getItem('Karvun.dat'));
const expectedRanking = () => fs.readFileSync(path.join(expect, 'ranking.dat')).toString('latin1');

// Holds a key for ms (at least a few frames, so that the game's per-frame reading sees it).
async function hold(page, key, ms) {
  await page.keyboard.down(key);
  await sleep(ms);
  await page.keyboard.up(key);
}

async function run() {
  server = await startServer();
  const site = `http://127.0.0.1:${server.port}/site/`;
  const frames = JSON.parse(fs.readFileSync(path.join(expect, 'frames.json'), 'utf8'));
  const script = fs.readFileSync(path.join(expect, 'script.keys'), 'utf8');

  // --- One browser: the first frame, the key script, the ranking after a reload.
  let browser = await launch();
  let page = await openPage(browser, site, {
    fn: (arg) => {
      if (sessionStorage.getItem('karvun-test-scripted') === null) {
        sessionStorage.setItem('karvun-test-scripted', '1');
        window.karvunKeyScript = arg.script;
        window.karvunEnvironment = {KARVUN_FIRST_HELP: 'off'};  // as the simulator, with no help to close
        // The script's Escape in play reaches the rules, as in the simulator: no question asked first.
        localStorage.setItem('settings.ini', '[Settings]\nescape_asks_first=off\n');
        window.karvunUnpaced = true;
        window.karvunCaptureFrames = [0].concat(arg.frames);
      } else {
        window.karvunCaptureFrames = [0];
      }
    },
    arg: {script, frames},
  });
  await waitFor(page, () => window.karvunPage && window.karvunPage.ended, null, 60000);
  check('the first title frame equals karvun-screenshot\'s', (await differingPixels(page, 0, 'title.png')) === 0,
        `${await differingPixels(page, 0, 'title.png')} pixels differ`);
  for (const frame of frames) {
    const differing = await differingPixels(page, frame, `frame-${frame}.png`);
    check(`frame ${frame} of the key script equals the native trace's picture`, differing === 0,
          `${differing} pixels differ`);
  }
  const played = await view(page);
  check('the key script ends the game with Escape at the native frame', played.frame + 1 ===
        Number(fs.readFileSync(path.join(expect, 'frames.txt'), 'utf8')), `${played.frame + 1} frames`);
  check('the ranking in storage is the bytes of the native Karvun.dat', (await storedRanking(page)) === expectedRanking(),
        JSON.stringify(await storedRanking(page)));
  check('the game ended by Escape offers to play again', await page.evaluate(() =>
        !document.getElementById('ended').hidden));
  await page.reload({waitUntil: 'load'});
  await waitFor(page, () => window.karvunPage && window.karvunPage.captures[0]);
  check('after a reload the ranking is kept and shown', (await storedRanking(page)) === expectedRanking() &&
        (await differingPixels(page, 0, 'title-ranked.png')) === 0);
  await browser.close();

  // --- The same profile again: the ranking survives the browser's restart; then the player's own input.
  browser = await launch();
  page = await openPage(browser, site, {fn: () => { window.karvunCaptureFrames = [0]; }});
  await waitFor(page, () => window.karvunPage && window.karvunPage.captures[0]);
  check('after a browser restart the ranking is kept and shown', (await storedRanking(page)) === expectedRanking() &&
        (await differingPixels(page, 0, 'title-ranked.png')) === 0);

  // The frame intervals over at least 10 s, while real keys play: Space starts a game, Right and Left move the
  // disc, Down hurries the discs down until the game sounds.
  const measureFrom = await presents(page);
  const started = Date.now();
  await page.evaluate(() => {
    const page = window.karvunPage;
    page.loudest = 0;
    const samples = new Float32Array(page.analyser.fftSize);
    page.listen = setInterval(() => {
      page.analyser.getFloatTimeDomainData(samples);
      for (const s of samples) page.loudest = Math.max(page.loudest, Math.abs(s));
    }, 10);
  });
  await hold(page, 'Space', 120);
  await waitFor(page, () => window.karvunPage.view.state !== 0);
  const before = await view(page);
  await hold(page, 'ArrowRight', 100);
  await sleep(100);
  const right = await view(page);
  check('a real Right key moves the disc right', right.column > before.column, `${before.column} -> ${right.column}`);
  await hold(page, 'ArrowLeft', 250);
  await sleep(100);
  const left = await view(page);
  check('a real Left key moves the disc left', left.column < right.column, `${right.column} -> ${left.column}`);
  const quiet = await page.evaluate(() => window.karvunPage.loudest);
  await page.keyboard.down('ArrowDown');
  await waitFor(page, (row) => window.karvunPage.view.row > row || window.karvunPage.view.state !== 1, before.row);
  const down = await view(page);
  check('a real Down key drops the disc', down.row > before.row || down.state !== 1, `row ${before.row} -> ${down.row}`);
  // The game sounds when a row rises (after every eighth disc at the latest) or discs turn: Down stays held
  // until then.
  let loudest = 0;
  for (let i = 0; i < 750 && loudest < 0.01; i++) {
    await sleep(20);
    loudest = await page.evaluate(() => window.karvunPage.loudest);
  }
  await page.keyboard.up('ArrowDown');
  check('a sound effect reaches the output after the first key', loudest >= 0.01,
        `peak ${loudest.toFixed(3)}, ${quiet.toFixed(3)} before the landing`);
  // M mutes, and - takes the volume a tenth down from there (a step also unmutes): the gain is its square.
  await hold(page, 'KeyM', 100);
  await waitFor(page, () => window.karvunAudio.volume === 0);
  await hold(page, 'Minus', 100);
  await waitFor(page, () => window.karvunAudio.volume !== 0);
  const stepped = await page.evaluate(() => window.karvunAudio.volume);
  check('M mutes and - steps the volume down', Math.abs(stepped - 0.81) < 1e-6, `gain ${stepped}`);
  await hold(page, 'Equal', 100);
  await waitFor(page, () => window.karvunAudio.volume === 1);
  // F11 puts the picture in the whole screen through the Fullscreen API, its shape kept, and takes it back.
  await hold(page, 'F11', 100);
  await waitFor(page, () => document.fullscreenElement !== null);
  const full = await page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return {element: document.fullscreenElement.id, width: r.width, height: r.height, screen: innerWidth};
  });
  await hold(page, 'F11', 100);
  await waitFor(page, () => document.fullscreenElement === null);
  check('F11 shows the picture in the whole screen, its shape kept, and F11 leaves it',
        full.element === 'stage' && full.width * 3 === full.height * 4 && full.width <= full.screen,
        JSON.stringify(full));
  await sleep(Math.max(0, 10500 - (Date.now() - started)));
  const intervals = await page.evaluate((from) => {
    const page = window.karvunPage;
    const times = [];
    for (let i = Math.max(from, page.presentCount - page.presents.length); i < page.presentCount; i++)
      times.push(page.presents[i % page.presents.length]);
    const gaps = [];
    for (let i = 1; i < times.length; i++) gaps.push(times[i] - times[i - 1]);
    return gaps;
  }, measureFrom);
  intervals.sort((a, b) => a - b);
  const median = intervals[Math.floor(intervals.length / 2)];
  const spanSeconds = intervals.reduce((a, b) => a + b, 0) / 1000;
  check('the frame intervals\' median over 10 s is 16.67 ms', spanSeconds >= 10 && Math.abs(median - 1000 / 60) < 0.25,
        `median ${median.toFixed(3)} ms over ${intervals.length} frames, ${(intervals.length / spanSeconds).toFixed(2)} frames/s`);

  // A hidden page pauses the game; it stays paused when shown again, until P.
  const other = await browser.newPage();
  await other.bringToFront();
  await waitFor(page, () => document.visibilityState === 'hidden' && window.karvunPage.paused);
  const hiddenAt = await presents(page);
  await sleep(1500);
  const hiddenFrames = (await presents(page)) - hiddenAt;
  await page.bringToFront();
  await other.close();
  await sleep(300);
  const stillPaused = await page.evaluate(() => window.karvunPage.paused);
  await hold(page, 'KeyP', 100);
  await waitFor(page, () => !window.karvunPage.paused);
  const resumedAt = await presents(page);
  await sleep(300);
  check('a hidden page pauses the game until the player resumes it', hiddenFrames === 0 && stillPaused &&
        (await presents(page)) - resumedAt > 5, `${hiddenFrames} frames while hidden`);

  // The recording of what was played: Escape ends the game (in play it asks first, and Escape again
  // answers), the page's recording holds every frame's keys up to the end, and the Linux simulator plays the
  // whole recording to the same frame count and score.
  const rankingBefore = await storedRanking(page);
  await hold(page, 'Escape', 100);
  await sleep(300);
  if (!(await page.evaluate(() => window.karvunPage.ended))) await hold(page, 'Escape', 100);
  await waitFor(page, () => window.karvunPage.ended);
  const playedReal = await view(page);
  const recording = await page.evaluate(() => Module.FS.readFile('/recording.keys', {encoding: 'utf8'}));
  const recordingFile = path.join(root, 'played.keys');
  fs.writeFileSync(recordingFile, recording);
  const game = path.join(root, 'replayed');
  fs.mkdirSync(game);
  fs.cpSync(path.join(root, 'game', 'Bild'), path.join(game, 'Bild'), {recursive: true});
  fs.cpSync(path.join(root, 'game', 'Ton'), path.join(game, 'Ton'), {recursive: true});
  const {execFileSync} = require('node:child_process');
  const end = execFileSync(process.env.LINUX_SIM, ['--keys', recordingFile, '--trace'],
                           {cwd: game, maxBuffer: 1 << 30}).toString().trim().split('\n').pop().split(' ');
  check('the page\'s recording plays in karvun-sim to the same frames and score',
        Number(end[1]) === playedReal.frame + 1 && Number(end[3]) === playedReal.score,
        `page ${playedReal.frame + 1} frames, score ${playedReal.score}; karvun-sim ${end[1]} frames, score ${end[3]}`);
  const rankingPlayed = await storedRanking(page);
  // Shown again in the page (through the page's own way in, sessionStorage and a reload), as fast as it
  // draws: the same game, ranked in a copy that goes at the end, the player's ranking untouched.
  await page.evaluateOnNewDocument(() => { window.karvunUnpaced = true; });
  await page.evaluate((text) => sessionStorage.setItem('karvun-replay', text), recording);
  await page.reload({waitUntil: 'load'});
  await waitFor(page, () => window.karvunPage && window.karvunPage.ended, null, 60000);
  const replayed = await view(page);
  check('a recording loaded in the page replays the same game and leaves the ranking as it was',
        replayed.frame === playedReal.frame && replayed.score === playedReal.score &&
        (await storedRanking(page)) === rankingPlayed &&
        (await page.evaluate(() => localStorage.getItem('replay/Karvun.dat'))) === null,
        `score ${replayed.score}, ranking ${JSON.stringify(rankingBefore)} -> ${JSON.stringify(rankingPlayed)}`);
  await page.close();

  // A gamepad (the Gamepad API stubbed): the south button starts, the d-pad moves, Start pauses.
  page = await openPage(browser, site, {fn: () => {
    const buttons = [];
    for (let i = 0; i < 17; i++) buttons.push({pressed: false, touched: false, value: 0});
    window.testPad = {id: 'test pad', index: 0, connected: true, mapping: 'standard', buttons, axes: [0, 0, 0, 0],
                      timestamp: 0};
    navigator.getGamepads = () => [window.testPad];
  }});
  await waitFor(page, () => window.karvunPage && window.karvunPage.presentCount > 10);
  const press = async (button, ms) => {
    await page.evaluate((b) => { window.testPad.buttons[b].pressed = true; }, button);
    await sleep(ms);
    await page.evaluate((b) => { window.testPad.buttons[b].pressed = false; }, button);
  };
  await press(0, 120);
  await waitFor(page, () => window.karvunPage.view.state !== 0);
  const padStart = await view(page);
  await press(15, 100);
  await sleep(100);
  const padRight = await view(page);
  // Start held until the game has seen it, then let go: it pauses, and again resumes.
  const holdStart = async (paused) => {
    await page.evaluate(() => { window.testPad.buttons[9].pressed = true; });
    await waitFor(page, (want) => window.karvunPage.paused === want, paused, 5000);
    await page.evaluate(() => { window.testPad.buttons[9].pressed = false; });
    await sleep(100);
  };
  await holdStart(true);
  await holdStart(false);
  check('a gamepad starts a game, moves the disc and pauses', padRight.column > padStart.column,
        `${padStart.column} -> ${padRight.column}`);
  await page.close();

  // A phone-sized screen with touch: the controls appear at the first touch, large enough for a thumb, and
  // move and drop the disc; the page neither scrolls nor zooms.
  page = await openPage(browser, site, null, {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true,
                                              hasTouch: true});
  await waitFor(page, () => window.karvunPage && window.karvunPage.presentCount > 10);
  const hiddenControls = await page.evaluate(() => getComputedStyle(document.getElementById('touch')).display);
  const client = await page.target().createCDPSession();
  const touch = async (selector, ms) => {
    const box = await page.evaluate((s) => {
      const r = document.querySelector(s).getBoundingClientRect();
      return {x: r.x + r.width / 2, y: r.y + r.height / 2, width: r.width, height: r.height};
    }, selector);
    await client.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: box.x, y: box.y}]});
    await sleep(ms);
    await client.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    return box;
  };
  await touch('#stage', 50);
  const startBox = await touch('#touch button[data-code="57"]', 120);
  await waitFor(page, () => window.karvunPage.view.state !== 0);
  const touchStart = await view(page);
  const rightBox = await touch('#touch button[data-code="205"]', 100);
  await sleep(100);
  const touchRight = await view(page);
  await touch('#touch button[data-code="208"]', 600);
  const touchDrop = await view(page);
  const still = await page.evaluate(() => ({scroll: window.scrollY + document.scrollingElement.scrollTop,
                                            scale: window.visualViewport.scale,
                                            canvas: document.getElementById('screen').getBoundingClientRect().width}));
  const mm = 96 / 25.4;  // CSS pixels per millimetre
  await page.screenshot({path: path.join(root, 'phone.png')});
  check('touch controls appear only at a touch, at least 9 mm wide', hiddenControls === 'none' &&
        Math.min(startBox.width, startBox.height, rightBox.width, rightBox.height) >= 9 * mm,
        `${(rightBox.width / mm).toFixed(1)} mm`);
  check('touch controls move and drop the disc', touchRight.column > touchStart.column &&
        (touchDrop.row > touchRight.row || touchDrop.state !== 1),
        `column ${touchStart.column} -> ${touchRight.column}, row ${touchRight.row} -> ${touchDrop.row}`);
  check('the phone-sized page neither scrolls nor zooms, and shows the whole picture', still.scroll === 0 &&
        still.scale === 1 && still.canvas <= 390, JSON.stringify(still));
  await page.close();

  // No Web Audio: the game plays silently, and a line above the board says so for a few seconds.
  page = await openPage(browser, site, {fn: () => {
    window.AudioContext = undefined;
    window.webkitAudioContext = undefined;
  }});
  await waitFor(page, () => window.karvunPage && window.karvunPage.presentCount >= 30);
  const silent = await page.evaluate(() => {
    const band = document.getElementById('screen').getContext('2d').getImageData(0, 2, 640, 18).data;
    let white = 0;
    for (let i = 0; i < band.length; i += 4) white += band[i] === 255 && band[i + 1] === 255 && band[i + 2] === 255;
    return {white, fatal: !document.getElementById('fatal').hidden};
  });
  check('without Web Audio the game plays silently and says so above the board', !silent.fatal &&
        silent.white > 200, JSON.stringify(silent));
  await page.close();

  // A fatal error (here: no canvas to draw on) ends the game with its message and the English lines over the
  // canvas.
  page = await openPage(browser, site, {fn: () => {
    HTMLCanvasElement.prototype.getContext = () => null;
  }});
  await waitFor(page, () => !document.getElementById('fatal').hidden);
  const fatal = await page.evaluate(() => document.querySelector('#fatal .text').textContent);
  check('a fatal error shows the game\'s message and why, over the canvas',
        fatal.includes('Error!!: g_pD3D->CreateDevice') && fatal.includes('no canvas to draw on'),
        JSON.stringify(fatal));
  await page.close();

  // A second visit with the server stopped: the service worker serves every file.
  page = await openPage(browser, site);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await waitFor(page, () => navigator.serviceWorker.controller !== null || true);
  await page.reload({waitUntil: 'load'});
  await waitFor(page, () => navigator.serviceWorker.controller !== null);
  await stopServer();
  await page.reload({waitUntil: 'load'});
  let offline = false;
  try {
    await waitFor(page, () => window.karvunPage && window.karvunPage.presentCount > 30, null, 10000);
    offline = true;
  } catch (e) {}
  check('a second visit plays with the server stopped', offline);
  await browser.close();

  // The very first start opens the help over the first frame, and a key closes it; the next start does not.
  fs.rmSync(profile, {recursive: true, force: true, maxRetries: 10});
  server = await startServer();
  const fresh = `http://127.0.0.1:${server.port}/site/`;
  browser = await launch();
  page = await openPage(browser, fresh);
  await waitFor(page, () => window.karvunPage && window.karvunPage.paused);
  const helpAt = await presents(page);
  await sleep(500);
  const duringHelp = (await presents(page)) - helpAt;
  await hold(page, 'Space', 100);
  await waitFor(page, () => !window.karvunPage.paused);
  await sleep(300);
  await page.reload({waitUntil: 'load'});
  await waitFor(page, () => window.karvunPage && window.karvunPage.presentCount > 30);
  check('the first start shows the help until a key, the next start does not', duringHelp === 0 &&
        !(await page.evaluate(() => window.karvunPage.paused)), `${duringHelp} frames under the help`);
  await browser.close();
}

run().catch((error) => {
  results.failed++;
  console.log('FAIL: ' + (error.stack || error));
}).finally(async () => {
  if (server !== null) await stopServer();
  fs.rmSync(profile, {recursive: true, force: true, maxRetries: 10});
  console.log(`${results.passed} passed, ${results.failed} failed`);
  process.exit(results.failed === 0 ? 0 : 1);
});
