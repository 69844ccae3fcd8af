// Today's game in the page, in Chromium: D starts it, its recording is kept in the page's storage and
// checked by the Linux karvun-sim --check to the page's score, Today.dat holds its best; C puts the share
// line and the link on the clipboard; the link opened plays the same game to the same end without touching
// the visitor's storage (the score the closed page kept for the ranking stays kept, for the next page that
// plays); a link that holds no recording is said and nothing plays.
// Usage: node daily_test.js ROOT  (ROOT holds site/, and game/ with the game's files for karvun-sim);
// PUPPETEER_DIR, LINUX_SIM and CHROMIUM as page_test.js.
'use strict';
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const {startStaticServer} = require(path.join(__dirname, 'static_server.js'));
const puppeteer = require(path.join(process.env.PUPPETEER_DIR, 'node_modules', 'puppeteer-core'));

const root = process.argv[2];
const chromium = process.env.CHROMIUM || '/usr/lib/chromium/chromium';
const profile = fs.mkdtempSync(path.join(process.env.TMPDIR || '/tmp', 'karvun-daily-'));
let failed = 0;
let server = null;

function check(name, ok, detail) {
  if (!ok) failed++;
  console.log(`${ok ? 'ok' : 'FAIL'}: ${name}${detail ? ' (' + detail + ')' : ''}`);
}

const startServer = () => startStaticServer(root);

// A page of the site; before its scripts run, the test's switches (a key script, unpaced frames).
async function open(browser, url, script) {
  const page = await browser.newPage();
  page.on('pageerror', (error) => console.log('page error: ' + error.message));
  await page.evaluateOnNewDocument((script) => {
    window.karvunEnvironment = {KARVUN_FIRST_HELP: 'off'};
    window.karvunUnpaced = true;
    if (script !== null) window.karvunKeyScript = script;
  }, script);
  await page.goto(url, {waitUntil: 'load'});
  return page;
}

const waitFor = (page, fn, arg, timeout) =>
  page.waitForFunction(fn, {timeout: timeout || 60000, polling: 20}, arg);
const stored = (page) => page.evaluate(() => {
  const all = {};
  for (let i = 0; i < localStorage.length; i++) all[localStorage.key(i)] = localStorage.getItem(localStorage.key(i));
  return all;
});

// The text deflated (raw) in base64url, as the page makes a link, made here by python's zlib.
function deflated(text) {
  return execFileSync('python3', ['-c', `import sys, zlib, base64
c = zlib.compressobj(9, zlib.DEFLATED, -15)
data = c.compress(sys.argv[1].encode()) + c.flush()
print(base64.urlsafe_b64encode(data).decode().rstrip("="))`, text], {encoding: 'utf8'}).trim();
}

async function run() {
  server = await startServer();
  const site = `http://127.0.0.1:${server.port}/site/`;
  const today = new Date().toISOString().slice(0, 10);
  const args = ['--disable-gpu', ...(process.getuid() === 0 ? ['--no-sandbox'] : [])];
  const browser = await puppeteer.launch({executablePath: chromium, headless: true, userDataDir: profile, args});
  await browser.defaultBrowserContext().overridePermissions(site, ['clipboard-read', 'clipboard-write',
                                                                    'clipboard-sanitized-write']);

  // --- D at the title, then Down held: today's game to its end.
  const page = await open(browser, site, '20\n5 32\n6000 208\n');
  const key = `daily/${today}.keys`;
  await waitFor(page, (key) => localStorage.getItem(key) !== null, key);
  await waitFor(page, () => window.karvunPage.view.state === 0);
  const score = await page.evaluate(() => window.karvunPage.view.score);
  const recording = (await stored(page))[key];
  check('the recording names its day and ends with its length', recording.includes(`\n# day ${today}\n`) &&
        /\n# end \d+\n$/.test(recording), recording.slice(0, 120));
  const file = path.join(root, 'page-daily.keys');
  fs.writeFileSync(file, recording);
  const checked = execFileSync(process.env.LINUX_SIM, ['--check', file], {encoding: 'utf8', cwd: path.join(root, 'game')});
  const earned = /day (\S+), (\d+) frames, (\d+) landings, score (\d+)/.exec(checked);
  check('karvun-sim --check of the page\'s recording earns the page\'s score',
        earned !== null && earned[1] === today && Number(earned[4]) === score, `${checked.trim()}; page ${score}`);
  const today_dat = (await stored(page))['Today.dat'] || '';
  check('Today.dat holds the day and its best', today_dat.includes(`day=${today}`) &&
        today_dat.includes(`best=${score}\r\n`) && today_dat.includes('streak=1'), JSON.stringify(today_dat));

  // --- C on its game over: the share line and the link, on the clipboard.
  await page.keyboard.press('KeyC');
  await waitFor(page, () => typeof window.karvunPage.copied === 'string');
  const copied = await page.evaluate(() => window.karvunPage.copied);
  const [line, link] = copied.split('\n');
  const grouped = String(score).replace(/\B(?=(\d{3})+$)/g, ',');
  check('the share line', line === `Karvun ${today}: ${grouped} pt, ${earned ? earned[3] : '?'} discs`, line);
  check('the link carries the recording in its fragment', link.startsWith(site + '#keys='), link.slice(0, 80));
  const clipboard = await page.evaluate(() => navigator.clipboard.readText().catch((e) => 'none: ' + e));
  check('the clipboard holds them', clipboard === copied, clipboard.slice(0, 80));
  const long = fs.readFileSync(path.join(__dirname, '..', '..', 'tools', 'screenshot', 'long_game.keys'), 'utf8');
  const longLink = await page.evaluate((text) => KarvunLink.linkOf(
      `# karvun recording\n# day ${new Date().toISOString().slice(0, 10)}\n` + text), long);
  check('the long test game\'s link stays under 8 KB', longLink.length < 8192, `${longLink.length} characters`);
  await page.close();  // it keeps its score, not ranked yet, in an entry of its own as the page goes
  // The storage as the visitor's next page finds it, read from a page of the site without the game.
  const probe = await browser.newPage();
  await probe.goto(site + 'karvun.webmanifest');
  const before = await stored(probe);

  // --- The link opened: the same game to the same end; the visitor's storage as it was.
  const watch = await open(browser, link, null);
  await waitFor(watch, () => window.karvunPage && window.karvunPage.ended);
  const shown = await watch.evaluate(() => window.karvunPage.view);
  check('the link replays the game to the same score', shown.score === score, `${shown.score} / ${score}`);
  check('the link leaves the address without its fragment', !(await watch.evaluate(() => location.hash)));
  const after = await stored(watch);
  delete after['replay/Karvun.dat'];
  const changed = [...new Set([...Object.keys(before), ...Object.keys(after)])].filter((k) => before[k] !== after[k]);
  check('the replay touched none of the visitor\'s storage', changed.length === 0, changed.join(', '));
  await watch.close();
  const left = await stored(probe);
  const kept = [...new Set([...Object.keys(before), ...Object.keys(left)])].filter((k) => before[k] !== left[k]);
  check('nothing of the replay stays in the storage after it', kept.length === 0, kept.join(', '));

  // --- Links that hold no recording: said, nothing played.
  const bad = [['#keys=not*base64', 'base64url'], ['#keys=AAAA', 'not a deflated recording'],
               ['#keys=' + deflated('<html>hello</html>'), 'not a recording of the game']];
  for (const [fragment, words] of bad) {
    const refused = await open(browser, site + fragment, null);
    await waitFor(refused, () => typeof window.karvunLinkError === 'string', null, 20000);
    const said = await refused.evaluate(() => ({
      error: window.karvunLinkError,
      shown: !document.getElementById('fatal').hidden,
      frames: window.karvunPage ? window.karvunPage.presentCount : 0,
    }));
    check(`a bad link (${fragment.slice(0, 20)}) is said and nothing plays`, said.error.includes(words) &&
          said.shown && said.frames === 0, said.error);
    await refused.close();
  }
  // Three days' today's games (tests/programs/three_days.sh's recordings) shown from their links: the end
  // karvun-sim --check gives.
  for (const day of ['2026-12-17', '2026-12-18', '2026-12-19']) {
    const text = `# karvun recording: frames, then the scan codes held in them\n# day ${day}\n1 57\n600 208\n# end 601\n`;
    const file = path.join(root, `${day}.keys`);
    fs.writeFileSync(file, text);
    const wanted = /(\d+) frames, (\d+) landings, score (\d+)/.exec(
        execFileSync(process.env.LINUX_SIM, ['--check', file], {encoding: 'utf8', cwd: path.join(root, 'game')}));
    const shown = await open(browser, site + '#keys=' + deflated(text), null);
    await waitFor(shown, () => window.karvunPage && window.karvunPage.ended);
    const end = await shown.evaluate(() => window.karvunPage.view);
    check(`today's game of ${day} in the page ends as karvun-sim's`, end.frame + 1 === Number(wanted[1]) &&
          end.score === Number(wanted[3]), `${end.frame + 1} frames, score ${end.score}; ${wanted[0]}`);
    await shown.close();
  }

  // Watch mode, at the usual pace: P pauses and resumes, F goes faster, Escape leaves before the end.
  const watchPage = await browser.newPage();
  await watchPage.evaluateOnNewDocument(() => { window.karvunEnvironment = {KARVUN_FIRST_HELP: 'off'}; });
  await watchPage.goto(site + '#keys=' + deflated(`# karvun recording\n# day ${today}\n1 57\n20000 208\n# end 20001\n`),
                       {waitUntil: 'load'});
  await waitFor(watchPage, () => window.karvunPage && window.karvunPage.view.frame > 30);
  await watchPage.keyboard.press('KeyP');
  await waitFor(watchPage, () => window.karvunPage.paused === true);
  const pausedAt = await watchPage.evaluate(() => window.karvunPage.view.frame);
  await new Promise((resolve) => setTimeout(resolve, 300));
  const stillAt = await watchPage.evaluate(() => window.karvunPage.view.frame);
  await watchPage.keyboard.press('KeyP');
  await waitFor(watchPage, (at) => window.karvunPage.view.frame > at + 10, stillAt);
  check('P pauses the game being watched and resumes it', stillAt === pausedAt, `${pausedAt} -> ${stillAt}`);
  await watchPage.keyboard.press('KeyF');
  await watchPage.keyboard.press('Escape');
  await waitFor(watchPage, () => window.karvunPage.ended);
  const leftAt = await watchPage.evaluate(() => window.karvunPage.view.frame);
  check('Escape leaves the game being watched before its end', leftAt < 20000, `at frame ${leftAt}`);
  await watchPage.close();

  // A recording whose day lies in the future, in a good link: the game refuses it, nothing plays.
  const refusedDay = await open(browser, site + '#keys=' + deflated('# karvun recording\n# day 2099-01-01\n1 57\n# end 1\n'), null);
  await waitFor(refusedDay, () => !document.getElementById('fatal').hidden, null, 20000);
  const message = await refusedDay.evaluate(() => document.querySelector('#fatal .text').textContent);
  check('a link to a day in the future is refused by the game', message.includes('in the future') &&
        message.includes('nothing was played'), message);
  await refusedDay.close();

  // The visitor's next page that plays: today's game's score enters the ranking of three as any game's does,
  // once, and the entry that kept it goes.
  const next = await open(browser, site, null);
  await waitFor(next, () => window.karvunStorage && window.karvunStorage.startRanked);
  const settled = await stored(next);
  const ranked = /ten_1=(\d+)/.exec(settled['Karvun.dat'] || '');
  const waiting = Object.keys(settled).filter((k) => k.startsWith('unranked/'));
  check('the next page ranks today\'s score once, and nothing waits to be ranked after it',
        ranked !== null && Number(ranked[1]) === score && !/ten_2=[1-9]/.test(settled['Karvun.dat']) &&
        waiting.length === 0 && waiting.length < Object.keys(before).filter((k) => k.startsWith('unranked/')).length,
        `${JSON.stringify(settled['Karvun.dat'])}; left: ${waiting.join(', ')}`);
  await next.close();
  await browser.close();
}

run().catch((error) => {
  failed++;
  console.log('FAIL: ' + (error.stack || error));
}).finally(() => {
  if (server !== null) server.child.kill('SIGTERM');
  fs.rmSync(profile, {recursive: true, force: true});
  console.log(failed === 0 ? 'PASS' : `${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
});
