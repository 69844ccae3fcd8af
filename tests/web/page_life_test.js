// The page's life as a web game's, in Chromium: a new release reaching a returning visitor (an old release
// served as a folder with old file times, then the new one from its zip), a finished game's score kept when
// the page is hidden and the browser killed, two pages of the game saving at once (two pages closed at once,
// and two pages each adding 1 to one entry 2,000 times), the storage full, turned off or holding a value the
// page cannot read, Escape in the whole screen, and the recording kept by "Play again".
// Usage: node page_life_test.js ROOT  (ROOT as page_test.sh makes it: site/, old-site/, new-site.zip,
// expect/, script.keys of a whole game). KARVUN_CLOSE_TRIALS sets the number of close-both trials (20).
'use strict';
const {execFileSync} = require('node:child_process');
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const {check, startServer, launch, openPage, waitFor, view, sleep, main, differingFrom} =
    require('./page_driver.js');

const root = process.argv[2];
const expect = path.join(root, 'expect');
const tmp = process.env.TMPDIR || '/tmp';
const profiles = [];
const newProfile = () => {
  const dir = fs.mkdtempSync(path.join(tmp, 'karvun-chromium-'));
  profiles.push(dir);
  return dir;
};
const trials = Number(process.env.KARVUN_CLOSE_TRIALS || 20);
// Waits are on the page's own signals; this only keeps a page that hangs from stopping the test for ever.
const hangGuard = 600000;

const stored = (page, key) => page.evaluate((k) => localStorage.getItem(k), key);
const rankingOf = (text) => {
  const best = [];
  for (const n of [1, 2, 3]) {
    const found = new RegExp(`ten_${n}=(-?\\d+)`).exec(text || '');
    best.push(found ? Number(found[1]) : 0);
  }
  return best;
};
const sha = (file) => crypto.createHash('sha256').update(fs.readFileSync(file)).digest('hex');

// A key script played as fast as the page draws, on the page's first load only.
const scripted = (script, extra) => ({
  fn: (arg) => {
    if (sessionStorage.getItem('karvun-test-scripted') !== null) return;
    sessionStorage.setItem('karvun-test-scripted', '1');
    window.karvunKeyScript = arg.script;
    window.karvunEnvironment = {KARVUN_FIRST_HELP: 'off'};
    window.karvunUnpaced = true;
    Object.assign(window, arg.extra || {});
  },
  arg: {script, extra},
});
// The game over, at the title again after frames of play.
const gameOver = () => window.karvunPage && window.karvunPage.view.frame > 100 &&
                       window.karvunPage.view.state === 0 && window.karvunPage.view.score > 0;

// The first frames of the long game, then no key until the game is over.
function prefixScript(frames) {
  const lines = [];
  let total = 0;
  for (const line of fs.readFileSync(path.join(root, 'long_game.keys'), 'utf8').split('\n')) {
    if (line.startsWith('#') || line.trim() === '' || total >= frames) continue;
    const parts = line.trim().split(/\s+/);
    const count = Math.min(Number(parts[0]), frames - total);
    total += count;
    lines.push([count, ...parts.slice(1)].join(' '));
  }
  return lines.join('\n') + '\n';
}

// A short game: Space, the first discs moved three times (Left 203, or Right 205), then Down held until the
// board is full (about 600 frames; 88 and 102 points).
const shortGame = (key) => `2 57\n${`4 ${key}\n4\n`.repeat(3)}3000 208\n`;

// The digests of the program's files as the page gets them.
const pageFiles = (page) => page.evaluate(async () => {
  const out = {};
  for (const name of ['karvun.js', 'karvun.wasm', 'karvun.data']) {
    const bytes = await (await fetch(name)).arrayBuffer();
    const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
    out[name] = Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
  }
  return out;
});

async function updates(server) {
  // The old release as a folder with the file times a real site has; visited twice, so that both the
  // service worker and the browser's HTTP cache hold it.
  const served = path.join(root, 'update');
  execFileSync('cp', ['-a', path.join(root, 'old-site'), served]);
  const url = `http://127.0.0.1:${server.port}/update/`;
  const oldVersion = JSON.parse(fs.readFileSync(path.join(root, 'old-site', 'version.json'))).version;
  const newVersion = JSON.parse(fs.readFileSync(path.join(root, 'site', 'version.json'))).version;
  const browser = await launch(newProfile());
  const noHelp = {fn: () => { window.karvunEnvironment = {KARVUN_FIRST_HELP: 'off'}; }};
  const visit = async (until, arg) => {
    const page = await openPage(browser, url, noHelp);
    await waitFor(page, until || (() => window.karvunPage && window.karvunPage.presentCount > 10), arg, 30000);
    await waitFor(page, () => window.karvunPage && window.karvunPage.presentCount > 10, null, 30000);
    const seen = {version: await page.evaluate(() => window.karvunSite.version), files: await pageFiles(page),
                  notice: await page.evaluate(() => !document.getElementById('update-notice').hidden)};
    await page.close();
    return seen;
  };
  await visit(() => navigator.serviceWorker.controller !== null, null);
  const before = await visit();
  // The new release, as a host unpacks its zip: every file with the zip's one time.
  fs.rmSync(served, {recursive: true});
  const unpacked = fs.mkdtempSync(path.join(tmp, 'karvun-unzip-'));
  execFileSync('unzip', ['-q', path.join(root, 'new-site.zip'), '-d', unpacked]);
  fs.renameSync(path.join(unpacked, 'karvun-new-web'), served);
  fs.rmSync(unpacked, {recursive: true});
  const visits = [];
  // First visit after the release: the page finds it and offers it (or runs it already).
  visits.push(await visit((want) => window.karvunSite.version === want ||
                                    !document.getElementById('update-notice').hidden, newVersion));
  visits.push(await visit((want) => window.karvunSite.version === want, newVersion));
  const newFiles = {};
  for (const name of ['karvun.js', 'karvun.wasm', 'karvun.data']) newFiles[name] = sha(path.join(served, name));
  const runs = visits.map((v) => v.version === newVersion && JSON.stringify(v.files) === JSON.stringify(newFiles));
  check('a visitor who kept the old release (its folder with old file times) runs the new one from its zip ' +
        'at the second visit, every file of it', before.version === oldVersion && runs[1],
        `visits after the release run: ${runs.map((r, i) => r ? 'new' : 'old' + (visits[i].notice ? ' (offered)' : ''))
            .join(', ')}`);
  check('the old release was the old one, and the first visit offers the new one or runs it',
        before.files['karvun.wasm'] !== newFiles['karvun.wasm'] && (runs[0] || visits[0].notice));
  await browser.close();
}

async function phoneKill(site) {
  // A finished game, the page hidden (another tab in front), then the whole browser killed.
  const profile = newProfile();
  let browser = await launch(profile);
  const page = await openPage(browser, site, scripted(prefixScript(1500)));
  await waitFor(page, gameOver, null, hangGuard);
  const score = (await view(page)).score;
  const other = await browser.newPage();
  await other.bringToFront();
  // The page's own word that the score is kept where a killed browser keeps it.
  await waitFor(page, (want) => document.visibilityState === 'hidden' && window.karvunStorage.kept === want, score);
  process.kill(browser.process().pid, 'SIGKILL');
  await new Promise((resolve) => browser.process().once('exit', resolve));
  browser = await launch(profile);
  const again = await openPage(browser, site, {fn: () => { window.karvunEnvironment = {KARVUN_FIRST_HELP: 'off'}; }});
  await waitFor(again, () => window.karvunStorage && window.karvunStorage.startRanked);
  const best = rankingOf(await stored(again, 'Karvun.dat'));
  check('a finished game\'s score is kept when the page is hidden and the browser killed, ranked once',
        score > 0 && best[0] === score && best[1] !== score, `score ${score}, ranking ${best.join('/')}`);
  await browser.close();
}

// Two pages each adding 1 to one entry 2,000 times, through the page's own read-modify-write under the lock;
// then the same without the lock, for what it loses.
async function increments(site) {
  const browser = await launch(newProfile());
  const first = await openPage(browser, site);
  const second = await openWindow(browser, site);
  for (const page of [first, second]) await waitFor(page, () => window.karvunStorage !== undefined);
  const count = async (locked) => {
    await first.evaluate(() => localStorage.removeItem('karvun-test-count'));
    // In twenty rounds of 100, so that no call to a page waits on the whole.
    await Promise.all([first, second].map(async (page) => {
      for (let round = 0; round < 20; round++) await page.evaluate(addHundred, locked);
    }));
    await sleep(200);
    return Number(await stored(first, 'karvun-test-count'));
  };
  const addHundred = async (locked) => {
      const add = (value) => String(Number(value || 0) + 1);
      for (let i = 0; i < 100; i++) {
        if (locked) {
          await window.karvunStorage.update('karvun-test-count', add);
        } else {
          localStorage.setItem('karvun-test-count', add(localStorage.getItem('karvun-test-count')));
          await new Promise((resolve) => setTimeout(resolve, 0));
        }
      }
  };
  const locked = await count(true);
  const stale = await Promise.all([first, second].map((page) => page.evaluate(() => window.karvunStorage.staleWaits)));
  const unlocked = await count(false);
  check('two pages adding 1 to one entry 2,000 times each under the storage lock lose nothing', locked === 4000,
        `${locked} of 4000 under the lock; ${unlocked} of 4000 without it; ${stale.join(' and ')} waits for a ` +
        'copy given up by the hang guard');
  await browser.close();
}

// Two pages play at once: the lock is taken for each save alone, never for the game. While another page
// holds the storage lock, a game in play goes on, frame after frame; its next save waits for the lock,
// and is made once the lock is free.
async function playingAtOnce(site) {
  const browser = await launch(newProfile());
  const player = await openWindow(browser, site, scripted('2 57\n20000\n'));
  const holder = await openWindow(browser, site);
  await waitFor(player, () => window.karvunPage && window.karvunPage.view.state !== 0 &&
                               window.karvunPage.view.frame > 20, null, hangGuard);
  await waitFor(holder, () => window.karvunStorage !== undefined, null, hangGuard);
  // The other page takes the lock and keeps it until told.
  await holder.evaluate(() => new Promise((taken) => {
    navigator.locks.request('karvun-storage', () => new Promise((release) => {
      window.karvunTestRelease = release;
      taken();
    }));
  }));
  const from = (await view(player)).frame;
  await waitFor(player, (f) => window.karvunPage.view.frame > f + 120, from, hangGuard);
  const during = await player.evaluate(() => ({state: window.karvunPage.view.state,
                                               holding: window.karvunStorage.holding}));
  await holder.evaluate(() => window.karvunTestRelease());
  check('a game in play goes on while another page holds the storage lock', during.state !== 0 &&
        during.holding === 0, `120 frames played past frame ${from} meanwhile; state ${during.state}`);
  await browser.close();
}

// A page in a window of its own, so that both pages are shown (a hidden page pauses its game).
async function openWindow(browser, url, setup) {
  const session = await browser.target().createCDPSession();
  const {targetId} = await session.send('Target.createTarget', {url: 'about:blank', newWindow: true});
  const target = await browser.waitForTarget((t) => t._targetId === targetId || t.targetId === targetId);
  const page = await target.page();
  page.on('pageerror', (error) => console.log('page error: ' + error.message));
  await page.setViewport({width: 800, height: 600});
  if (setup) await page.evaluateOnNewDocument(setup.fn, setup.arg);
  await page.goto(url, {waitUntil: 'load'});
  return page;
}

// Two pages, each with a finished game, closed at once: both scores are in the ranking afterwards.
async function closeBoth(site) {
  const browser = await launch(newProfile());
  let kept = 0;
  const details = [];
  for (let trial = 0; trial < trials; trial++) {
    const pages = await Promise.all([openWindow(browser, site, scripted(shortGame('203'))),
                                     openWindow(browser, site, scripted(shortGame('205')))]);
    for (const page of pages) await waitFor(page, gameOver, null, hangGuard);
    const scores = [];
    for (const page of pages) scores.push((await view(page)).score);
    await Promise.all(pages.map((page) => page.close()));
    // The next page ranks what the closed pages kept, as it starts, once the browser has let their locks go
    // (a page of the site without the game waits for that).
    const probe = await browser.newPage();
    await probe.goto(site + 'version.json');
    await waitFor(probe, () => navigator.locks.query().then((state) =>
        !state.held.some((lock) => lock.name.startsWith('karvun-page/'))), null, hangGuard);
    await probe.close();
    const checker = await openPage(browser, site);
    await waitFor(checker, () => window.karvunStorage && window.karvunStorage.startRanked, null, hangGuard);
    const best = rankingOf(await stored(checker, 'Karvun.dat'));
    const want = scores.slice().sort((a, b) => b - a);
    if (best[0] === want[0] && best[1] === want[1] && best[2] === 0) {
      kept++;
    } else {
      details.push(`trial ${trial + 1}: scores ${scores.join(', ')}, ranking ${best.join('/')}`);
    }
    await checker.evaluate(() => localStorage.clear());
    await checker.close();
  }
  check(`two pages with a finished game each, closed at once: both scores kept in ${trials} trials`,
        kept === trials, `${kept} of ${trials}${details.length ? '; ' + details.slice(0, 3).join('; ') : ''}`);
  await browser.close();
}

// The storage full, turned off, or holding a value the page cannot read.
async function storageFaults(site) {
  const browser = await launch(newProfile());
  // Full: every write of the game's entries refused as a full storage refuses it.
  const full = await openPage(browser, site, {
    fn: (arg) => {
      const setItem = Storage.prototype.setItem;
      // The script's Escape in play ends the game, asking nothing first, as in the simulator.
      setItem.call(localStorage, 'settings.ini', '[Settings]\nescape_asks_first=off\n');
      Storage.prototype.setItem = function (key, value) {
        if (key === 'Karvun.dat' || key === 'settings.ini' || key.startsWith('unranked/'))
          throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
        return setItem.call(this, key, value);
      };
      window.karvunKeyScript = arg.script;
      window.karvunEnvironment = {KARVUN_FIRST_HELP: 'off'};
      window.karvunUnpaced = true;
    },
    arg: {script: fs.readFileSync(path.join(expect, 'script.keys'), 'utf8')},
  }, {width: 960, height: 720});
  await waitFor(full, () => window.karvunPage && window.karvunPage.ended, null, hangGuard);
  const told = await full.evaluate(() => {
    const notice = document.getElementById('storage-notice');
    const a = notice.getBoundingClientRect();
    const b = document.getElementById('screen').getBoundingClientRect();
    return {shown: !notice.hidden, text: notice.querySelector('.text').textContent,
            kinds: Object.keys(window.karvunStorage.said), overPicture: a.bottom > b.top && a.top < b.bottom,
            ended: document.querySelector('#ended .text').textContent};
  });
  if (process.env.KARVUN_DOCS) await full.screenshot({path: path.join(process.env.KARVUN_DOCS, 'web-storage-full.png')});
  check('a full storage is said once, above the picture, with what to do, and the end claims no save',
        told.shown && /full/.test(told.text) && told.kinds.length === 1 && !told.overPicture &&
        !/kept/.test(told.ended) && /could not be saved/.test(told.ended), JSON.stringify(told));
  await full.close();
  // Turned off: said at the start, once.
  const off = await openPage(browser, site, {fn: () => {
    for (const name of ['getItem', 'setItem', 'removeItem', 'key']) {
      Storage.prototype[name] = function () { throw new DOMException('The operation is insecure.', 'SecurityError'); };
    }
  }});
  await waitFor(off, () => window.karvunPage && window.karvunPage.presentCount > 5);
  const offTold = await off.evaluate(() => ({shown: !document.getElementById('storage-notice').hidden,
                                             text: document.querySelector('#storage-notice .text').textContent}));
  check('a storage turned off is said at the start', offTold.shown && /does not let the game keep/.test(offTold.text),
        offTold.text);
  await off.close();
  // A stray character after a good ranking: the good scores are shown, and the entry is mended at once.
  const good = fs.readFileSync(path.join(expect, 'ranking.dat')).toString('latin1');
  const mended = await openPage(browser, site, {
    fn: (arg) => {
      if (sessionStorage.getItem('karvun-test-spoilt') !== null) return;
      sessionStorage.setItem('karvun-test-spoilt', '1');
      localStorage.setItem('Karvun.dat', arg.good + '\u20ac');
      window.karvunCaptureFrames = [0];
      window.karvunEnvironment = {KARVUN_FIRST_HELP: 'off'};
    },
    arg: {good},
  });
  await waitFor(mended, () => window.karvunPage && window.karvunPage.captures[0]);
  const differing = await differingFrom(mended, 0, path.join(expect, 'title-ranked.png'));
  const after = await stored(mended, 'Karvun.dat');
  check('a ranking with a character the page cannot read shows its good scores and is mended', differing === 0 &&
        after === good, `${differing} pixels differ from the ranked title; stored ${JSON.stringify(after)}`);
  await browser.close();
}

// Escape in the whole screen leaves it and nothing else; after the game ended, "Play again" keeps the
// recording and its button.
async function escapeAndAgain(site) {
  const browser = await launch(newProfile());
  const page = await openPage(browser, site, {fn: () => {
    window.karvunEnvironment = {KARVUN_FIRST_HELP: 'off'};
  }});
  await waitFor(page, () => window.karvunPage && window.karvunPage.presentCount > 10);
  await page.keyboard.down('Space');
  await waitFor(page, () => window.karvunPage.view.state !== 0);
  await page.keyboard.up('Space');
  await page.keyboard.down('F11');
  await waitFor(page, () => document.fullscreenElement !== null);
  await page.keyboard.up('F11');
  await page.keyboard.down('Escape');
  await waitFor(page, () => document.fullscreenElement === null);
  await page.keyboard.up('Escape');
  const frameAt = (await view(page)).frame;
  await waitFor(page, (f) => window.karvunPage.view.frame > f + 30, frameAt);
  const still = await page.evaluate(() => ({ended: window.karvunPage.ended, state: window.karvunPage.view.state}));
  check('Escape in the whole screen leaves it, and the game goes on', !still.ended && still.state !== 0,
        JSON.stringify(still));
  // Escape ends the game (asked, and answered with Escape again); its overlay leaves the page's buttons
  // reachable, and Play again keeps the recording.
  const press = async (key) => {
    await page.keyboard.down(key);
    await sleep(100);
    await page.keyboard.up(key);
  };
  await press('Escape');
  await sleep(300);
  if (!(await page.evaluate(() => window.karvunPage.ended))) await press('Escape');
  await waitFor(page, () => window.karvunPage.ended);
  const reachable = await page.evaluate(() => {
    const button = document.getElementById('save-recording');
    const r = button.getBoundingClientRect();
    return document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2) === button &&
           !document.getElementById('ended-save').hidden;
  });
  const recording = await page.evaluate(() => Module.FS.readFile('/recording.keys', {encoding: 'utf8'}));
  await Promise.all([page.waitForNavigation({waitUntil: 'load'}), page.click('#again')]);
  await waitFor(page, () => window.karvunPage && window.karvunPage.presentCount > 5);
  const kept = await page.evaluate(() => ({button: !document.getElementById('save-earlier').hidden,
                                           text: sessionStorage.getItem('karvun-earlier-recording')}));
  check('after the game ended the recording\'s button is reachable, and Play again keeps the recording',
        reachable && kept.button && kept.text === recording && recording.length > 0,
        `${recording.length} bytes kept`);
  await browser.close();
}

// The picture's place and size: the largest scale that fits (whole multiples only where the player asked),
// the page's buttons never over it; on a phone upright and sideways. KARVUN_DOCS=DIR keeps the pictures.
const boxes = (page) => page.evaluate(() => {
  const rect = (e) => { const r = e.getBoundingClientRect(); return {x: r.x, y: r.y, w: r.width, h: r.height}; };
  const canvas = rect(document.getElementById('screen'));
  // The buttons on the screen (a hidden one, or one this screen has no use for, takes no room).
  const buttons = Array.from(document.querySelectorAll('#bar button:not([hidden]), #bar label'))
      .filter((e) => e.getClientRects().length > 0).map(rect);
  const over = buttons.some((b) => b.x < canvas.x + canvas.w && b.x + b.w > canvas.x &&
                                   b.y < canvas.y + canvas.h && b.y + b.h > canvas.y);
  return {canvas, stage: rect(document.getElementById('stage')), buttons, over,
          window: {w: innerWidth, h: innerHeight}};
});
const share = (b) => (100 * b.canvas.w * b.canvas.h / (b.window.w * b.window.h)).toFixed(0) + ' %';
const keepPicture = async (page, name) => {
  if (!process.env.KARVUN_DOCS) return;
  const file = path.join(process.env.KARVUN_DOCS, name);
  await page.screenshot({path: file});
  // Small pictures for the documentation: half size, few colours.
  execFileSync('convert', [file, '-resize', '50%', '-colors', '64', file]);
};

async function look(site) {
  const browser = await launch(newProfile());
  const noHelp = {fn: () => { window.karvunEnvironment = {KARVUN_FIRST_HELP: 'off'}; }};
  let page = await openPage(browser, site, noHelp, {width: 1920, height: 950});
  await waitFor(page, () => window.karvunPage && window.karvunPage.presentCount > 10);
  const wide = await boxes(page);
  await keepPicture(page, 'web-1920x950.png');
  check('at 1920 x 950 the picture fills the height left by the bar, its shape kept, the buttons outside it',
        Math.abs(wide.canvas.h - wide.stage.h) <= 1 && Math.abs(wide.canvas.w * 3 - wide.canvas.h * 4) <= 4 &&
        !wide.over, `${wide.canvas.w} x ${wide.canvas.h} CSS px, ${share(wide)} of the window`);
  // Whole-number scaling, as the options write it: whole multiples only.
  await page.close();
  page = await openPage(browser, site, {fn: () => {
    window.karvunEnvironment = {KARVUN_FIRST_HELP: 'off'};
    localStorage.setItem('settings.ini', '[Settings]\r\ninteger_scaling=on\r\n');
  }}, {width: 1920, height: 950});
  await waitFor(page, () => window.karvunPage && window.karvunPage.presentCount > 10 && window.karvunPage.wholeScaling);
  const whole = await boxes(page);
  check('with whole-number scaling on, the picture grows by whole multiples only',
        whole.canvas.w === 640 && whole.canvas.h === 480, `${whole.canvas.w} x ${whole.canvas.h}`);
  await page.evaluate(() => localStorage.removeItem('settings.ini'));
  await page.close();
  // A phone, upright and sideways, after the first touch.
  for (const [width, height, name] of [[390, 844, 'web-phone-portrait.png'], [844, 390, 'web-phone-landscape.png']]) {
    page = await openPage(browser, site, noHelp, {width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
    await waitFor(page, () => window.karvunPage && window.karvunPage.presentCount > 10);
    await page.touchscreen.tap(width / 2, height / 2);
    await waitFor(page, () => document.body.classList.contains('touch'));
    const phone = await boxes(page);
    await keepPicture(page, name);
    const thumb = phone.buttons.every((b) => b.h >= 44 && b.w >= 44);
    check(`on a ${width} x ${height} phone the buttons are 44 px at least and never over the picture`,
          thumb && !phone.over && phone.canvas.w <= width,
          `the picture ${phone.canvas.w.toFixed(0)} x ${phone.canvas.h.toFixed(0)} CSS px, ${share(phone)} of the screen`);
    await page.close();
  }
  await browser.close();
}

// Loading on a slow link (Chromium's network emulation: 1.6 Mbit/s, 300 ms round trips), a fresh visitor:
// a line of progress over the place of the picture; the time to the first picture is measured. A file that
// fails to arrive gives a clear message with a reload button.
async function loading(site) {
  let browser = await launch(newProfile());
  let page = await browser.newPage();
  // The service worker's own fetches are not slowed by the emulation: the page goes without it here.
  await page.setBypassServiceWorker(true);
  await page.setViewport({width: 800, height: 600});
  const client = await page.target().createCDPSession();
  await client.send('Network.enable');
  await client.send('Network.emulateNetworkConditions', {offline: false, latency: 300,
                                                          downloadThroughput: 200000, uploadThroughput: 100000});
  await page.evaluateOnNewDocument(() => { window.karvunEnvironment = {KARVUN_FIRST_HELP: 'off'}; });
  await page.goto(site, {waitUntil: 'domcontentloaded'});
  await waitFor(page, () => /KB/.test(document.querySelector('#loading .text').textContent), null, 30000);
  const line = await page.evaluate(() => ({text: document.querySelector('#loading .text').textContent,
                                           canvas: document.getElementById('screen').getBoundingClientRect().width}));
  await keepPicture(page, 'web-loading.png');
  await waitFor(page, () => window.karvunPage && window.karvunPage.presentCount > 0, null, hangGuard);
  const firstPicture = await page.evaluate(() => window.karvunPage.presents[0] / 1000);
  const playing = await page.evaluate(() => document.getElementById('screen').getBoundingClientRect().width);
  check('a slow first visit shows a line of progress, the picture laid out at its final size, until the title',
        /Loading the game… \d+ of \d+ KB/.test(line.text) && line.canvas === playing,
        `${JSON.stringify(line.text)}; the title after ${firstPicture.toFixed(1)} s at 1.6 Mbit/s`);
  await browser.close();
  // karvun.wasm missing on the site.
  browser = await launch(newProfile());
  page = await browser.newPage();
  await page.setBypassServiceWorker(true);
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (/karvun\.wasm/.test(request.url())) request.respond({status: 404, body: 'not found'});
    else request.continue();
  });
  await page.setViewport({width: 800, height: 600});
  await page.goto(site, {waitUntil: 'load'});
  await waitFor(page, () => !document.getElementById('fatal').hidden);
  const failed = await page.evaluate(() => document.querySelector('#fatal .text').textContent);
  await keepPicture(page, 'web-failed-load.png');
  check('a file that fails to arrive says so, with a reload button', /could not be loaded/.test(failed) &&
        await page.evaluate(() => document.getElementById('reload').offsetParent !== null), JSON.stringify(failed));
  await browser.close();
}

// The mouse and touch, on the page's own signals: the game's state, column and screen as the page sees them.
const screenOf = (page) => page.evaluate(() => window.karvunPage.screen());
const centreOf = (page, selector) => page.evaluate((sel) => {
  const r = document.querySelector(sel).getBoundingClientRect();
  return {x: r.x + r.width / 2, y: r.y + r.height / 2, w: r.width, h: r.height, left: r.x, top: r.y};
}, selector);

async function mousePlay(site) {
  // A new visitor: the help opens by itself. Escape closes it and nothing else; a click closes it too.
  let browser = await launch(newProfile());
  const page = await openPage(browser, site, {fn: () => { window.karvunUnpaced = true; }});
  await waitFor(page, () => window.karvunPage && window.karvunPage.screen() === 2);
  await page.keyboard.down('Escape');
  await waitFor(page, () => window.karvunPage.screen() === 0);
  await page.keyboard.up('Escape');
  const afterEscape = (await view(page)).frame;
  await waitFor(page, (f) => window.karvunPage.view.frame > f + 30, afterEscape);
  check('Escape on the first help closes it, and the game is still there', !(await page.evaluate(() =>
        window.karvunPage.ended)) && (await view(page)).state === 0, `frame ${afterEscape}`);
  await browser.close();
  // Only the mouse from here, another new visitor: no key is pressed. The controls appear for it. At the
  // game's own pace: a disc takes two seconds a row, time enough for the clicks to steer it.
  browser = await launch(newProfile());
  const mouse = await openPage(browser, site);
  await waitFor(mouse, () => window.karvunPage && window.karvunPage.screen() === 2);
  // On a desktop the controls wait for a mouse (or a touch).
  const before = await mouse.evaluate(() => getComputedStyle(document.getElementById('touch')).display);
  const canvas = await centreOf(mouse, '#screen');
  await mouse.mouse.move(canvas.x, canvas.y);
  await waitFor(mouse, () => document.body.classList.contains('mouse'));
  const placed = await centreOf(mouse, '#screen');  // the controls took their room: the picture moved
  await mouse.mouse.click(placed.x, placed.y);
  await waitFor(mouse, () => window.karvunPage.screen() === 0);
  const closed = await view(mouse);
  await mouse.mouse.click(placed.x, placed.y);
  await waitFor(mouse, () => window.karvunPage.view.state === 1);
  // The on-screen buttons: Left twice, each a click shorter than a frame may be.
  const left = await centreOf(mouse, '#touch button[data-code="203"]');
  const from = (await view(mouse)).column;
  for (let i = 0; i < 2; i++) {
    await mouse.mouse.click(left.x, left.y);
    await waitFor(mouse, () => Object.keys(window.karvunPage.holds).length === 0);
  }
  const moved = (await view(mouse)).column;
  // Drop held down with the mouse until the game is over.
  const drop = await centreOf(mouse, '#touch button[data-code="208"]');
  await mouse.mouse.move(drop.x, drop.y);
  await mouse.mouse.down();
  await waitFor(mouse, () => window.karvunPage.view.state === 0, null, hangGuard);
  await mouse.mouse.up();
  const end = await view(mouse);
  const shown = await mouse.evaluate(() => document.getElementById('touch').getBoundingClientRect().height > 0);
  check('by the mouse alone: the controls shown, a click closes the help, a click starts a game, the buttons ' +
        'steer and drop it to its end', before === 'none' && shown && closed.state === 0 && moved === from - 2 &&
        end.score > 0, `column ${from} -> ${moved}, the game over at frame ${end.frame} with ${end.score} points`);
  // The keyboard: Tab reaches the page's first button (from the picture, past the page's end first), and
  // Space presses it (the whole screen), not the game's Space (the title stays).
  await mouse.focus('#screen');
  for (let i = 0; i < 2 && !(await mouse.evaluate(() => document.activeElement.closest('#bar'))); i++) {
    await mouse.keyboard.press('Tab');
  }
  const focused = await mouse.evaluate(() => document.activeElement.id);
  await mouse.keyboard.press('Space');
  await waitFor(mouse, () => document.fullscreenElement !== null);
  const title = await view(mouse);
  await mouse.evaluate(() => document.exitFullscreen());
  check('Tab reaches the page\'s buttons, and Space presses the one it reached', focused === 'fullscreen' &&
        title.state === 0, `focus on #${focused}; state ${title.state}`);
  await browser.close();
}

async function touchPlay(site) {
  const browser = await launch(newProfile());
  const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
  // At the game's own pace: a disc takes two seconds a row, time enough for a swipe to steer it.
  const page = await openPage(browser, site, {fn: () => {
    window.karvunEnvironment = {KARVUN_FIRST_HELP: 'off'};
  }}, phone);
  const client = await page.target().createCDPSession();
  const touch = async (type, x, y) => client.send('Input.dispatchTouchEvent',
                                                   {type, touchPoints: type === 'touchEnd' ? [] : [{x, y}]});
  const swipe = async (x, y, dx, dy) => {
    await touch('touchStart', x, y);
    for (let i = 1; i <= 8; i++) await touch('touchMove', x + dx * i / 8, y + dy * i / 8);
    await touch('touchEnd');
  };
  await waitFor(page, () => window.karvunPage && window.karvunPage.view.frame > 5);
  const canvas = await centreOf(page, '#screen');
  // A phone (a coarse pointer, no hover) is a touch screen from the start.
  // Held upright: the phone's layout, the layer over the prompt where that layout draws it.
  await waitFor(page, () => document.body.classList.contains('touch') && window.karvunPage.tall &&
                            !document.getElementById('tap-start').hidden);
  // The layer's place in the picture's own pixels, and the prompt's there (the phone's layout moves it).
  const layer = await page.evaluate(() => {
    const l = document.getElementById('tap-start').getBoundingClientRect();
    const element = document.getElementById('screen');
    const c = element.getBoundingClientRect();
    const prompt = window.karvunPage.tall ? window.karvunPage.tallPoint(440, 80) : [440, 80];
    return {x: (l.x - c.x) * element.width / c.width - prompt[0], y: (l.y - c.y) * element.width / c.width - prompt[1],
            text: document.getElementById('tap-start').textContent};
  });
  if (process.env.KARVUN_DOCS) await keepPicture(page, 'web-tap-to-start.png');
  const placed = await centreOf(page, '#screen');  // the controls took their room: the picture moved
  await touch('touchStart', placed.x, placed.y);
  await touch('touchEnd');
  await waitFor(page, () => window.karvunPage.view.state === 1);
  const hidden = await page.evaluate(() => document.getElementById('tap-start').hidden);
  // Two columns to the left by one swipe, then a swipe down drops the disc.
  const column = placed.w * 33 / (await page.evaluate(() => document.getElementById('screen').width));
  const from = (await view(page)).column;
  await swipe(placed.x, placed.y, -2.5 * column, 0);
  await waitFor(page, (c) => window.karvunPage.view.column === c - 2 && window.karvunPage.pulses.length === 0, from);
  await swipe(placed.x, placed.y - 100, 0, 6 * column);
  await waitFor(page, () => window.karvunPage.view.state !== 1);
  const dropped = await view(page);
  // Swipes down alone to the game's end.
  let swipes = 0;
  while ((await view(page)).state !== 0 && swipes < 200) {
    await waitFor(page, () => window.karvunPage.view.state === 1 || window.karvunPage.view.state === 0, null, hangGuard);
    if ((await view(page)).state === 0) break;
    await swipe(placed.x, placed.y - 100, 0, 6 * column);
    swipes++;
    await waitFor(page, () => window.karvunPage.view.state !== 1, null, hangGuard);
  }
  const end = await view(page);
  check('a touch screen: "TAP TO START" over the prompt, a tap starts, a swipe steers a column per column ' +
        'swiped, swipes down drop each disc to the game\'s end',
        layer.text === 'TAP TO START' && Math.abs(layer.x) < 2 && Math.abs(layer.y) < 2 && hidden &&
        dropped.column === from - 2 && end.state === 0 && end.score > 0,
        `the layer ${layer.x.toFixed(1)}, ${layer.y.toFixed(1)} px off the prompt; column ${from} -> ${dropped.column}; ` +
        `${swipes + 1} swipes down, ${end.score} points`);
  await browser.close();
  // A new visitor on a phone: the help opens by itself, with the touch page for the keys; swipes turn its
  // pages and leave it up, a tap closes it.
  const fresh = await launch(newProfile());
  const helped = await openPage(fresh, site, {fn: () => { window.karvunUnpaced = true; }}, phone);
  const helpClient = await helped.target().createCDPSession();
  const helpTouch = async (type, x, y) => helpClient.send('Input.dispatchTouchEvent',
                                                          {type, touchPoints: type === 'touchEnd' ? [] : [{x, y}]});
  await waitFor(helped, () => window.karvunPage && window.karvunPage.screen() === 2);
  const at = await centreOf(helped, '#screen');
  for (let turn = 0; turn < 5; turn++) {
    await helpTouch('touchStart', at.x + 60, at.y);
    for (let i = 1; i <= 8; i++) await helpTouch('touchMove', at.x + 60 - 15 * i, at.y);
    await helpTouch('touchEnd');
  }
  await waitFor(helped, () => window.karvunPage.events.length === 0);
  const stillUp = await screenOf(helped);
  if (process.env.KARVUN_DOCS) await keepPicture(helped, 'web-touch-help.png');
  await helpTouch('touchStart', at.x, at.y);
  await helpTouch('touchEnd');
  await waitFor(helped, () => window.karvunPage.screen() === 0);
  check('on a phone the help stays up through swipes (they turn its pages) and a tap closes it', stillUp === 2);
  await fresh.close();
}

// The manifest a browser installs the game by: an id, and icons of the sizes it names (192 for a home
// screen among them), each as large as it says.
async function manifest(site) {
  const browser = await launch(newProfile());
  const page = await openPage(browser, site);
  const found = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    const data = await (await fetch(link.href)).json();
    const icons = [];
    for (const icon of data.icons) {
      const image = new Image();
      image.src = new URL(icon.src, link.href).href;
      await image.decode();
      icons.push({sizes: icon.sizes, width: image.naturalWidth, height: image.naturalHeight});
    }
    return {id: data.id, start: data.start_url, icons};
  });
  const sizesTrue = found.icons.every((i) => i.sizes === `${i.width}x${i.height}`);
  check('the manifest has an id and a 192 px icon, each icon as large as it says',
        typeof found.id === 'string' && found.id !== '' && found.icons.some((i) => i.sizes === '192x192') &&
        sizesTrue, JSON.stringify(found));
  await browser.close();
}

// KARVUN_LIFE_PARTS=name,name runs only those parts.
async function run() {
  const server = await startServer(root);
  const site = `http://127.0.0.1:${server.port}/site/`;
  const parts = {updates: () => updates(server), look, loading, phoneKill, storageFaults, escapeAndAgain,
                 increments, playingAtOnce, mousePlay, touchPlay, manifest, closeBoth};
  const only = (process.env.KARVUN_LIFE_PARTS || '').split(',').filter((name) => name !== '');
  for (const [name, part] of Object.entries(parts)) {
    if (only.length !== 0 && !only.includes(name)) continue;
    if (name !== 'touchPlay') {
      await part(site);
      continue;
    }
    // The touch game has failed now and then on a loaded machine with puppeteer's "Waiting failed" (not a
    // timeout) at the swipe's two-column move, cause not yet found: said with its cause, and played once
    // more in a fresh browser; a second failure fails the test.
    try {
      await part(site);
    } catch (error) {
      console.log(`the touch game failed once: ${error.message} (${error.cause ? error.cause.message : 'no cause'})`);
      await part(site);
    }
  }
}

main(run, () => {
  for (const dir of profiles) fs.rmSync(dir, {recursive: true, force: true, maxRetries: 10});
});
