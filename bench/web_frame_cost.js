// The page's cost per frame in headless Chromium: the game plays (Space and Down held, as bench/windowed.sh
// plays the Linux game) for N seconds after one second of warm-up; reports frames per second, the CPU time
// of all Chromium's processes per frame, the page's main-thread task time per frame and its script time.
// Run by bench/web.sh, which serves the site folder on 127.0.0.1.
// Usage: node web_frame_cost.js URL SECONDS  (PUPPETEER_DIR: where puppeteer-core is installed)
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const puppeteer = require(path.join(process.env.PUPPETEER_DIR, 'node_modules', 'puppeteer-core'));

const [url, secondsText] = process.argv.slice(2);
const seconds = Number(secondsText || 10);
const tick = 100;  // clock ticks per second of /proc/PID/stat (CLK_TCK on Linux)
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// CPU ticks (user + system) of a process and every process below it.
function treeTicks(root) {
  const children = new Map();
  const ticks = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    let stat;
    try {
      stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
    } catch (e) {
      continue;
    }
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    const parent = Number(fields[1]);
    ticks.set(Number(name), Number(fields[11]) + Number(fields[12]));
    if (!children.has(parent)) children.set(parent, []);
    children.get(parent).push(Number(name));
  }
  let total = 0;
  const stack = [root];
  while (stack.length > 0) {
    const pid = stack.pop();
    total += ticks.get(pid) || 0;
    stack.push(...(children.get(pid) || []));
  }
  return total;
}

(async () => {
  const profile = fs.mkdtempSync(path.join(process.env.TMPDIR || '/tmp', 'karvun-bench-chromium-'));
  const args = ['--disable-gpu', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: process.env.CHROMIUM || '/usr/lib/chromium/chromium',
                                          headless: true, userDataDir: profile, args});
  const page = await browser.newPage();
  await page.setViewport({width: 800, height: 600});
  await page.goto(url, {waitUntil: 'load'});
  await page.waitForFunction(() => window.karvunPage && window.karvunPage.presentCount > 30);
  await page.keyboard.down('Space');
  await page.keyboard.down('ArrowDown');
  await sleep(1000);
  const client = await page.target().createCDPSession();
  await client.send('Performance.enable');
  const metrics = async () => Object.fromEntries((await client.send('Performance.getMetrics')).metrics
                                                     .map((m) => [m.name, m.value]));
  const pid = browser.process().pid;
  const frames0 = await page.evaluate(() => window.karvunPage.presentCount);
  const cpu0 = treeTicks(pid);
  const m0 = await metrics();
  const t0 = Date.now();
  await sleep(seconds * 1000);
  const frames = (await page.evaluate(() => window.karvunPage.presentCount)) - frames0;
  const cpu = treeTicks(pid) - cpu0;
  const m1 = await metrics();
  const elapsed = (Date.now() - t0) / 1000;
  const played = await page.evaluate(() => window.karvunPage.view);
  console.log(`headless Chromium, ${seconds} s, the game playing (frame ${played.frame}, score ${played.score})`);
  console.log(`frames/s ${(frames / elapsed).toFixed(2)}, CPU of all Chromium processes ` +
              `${(cpu * 1000 / tick / frames).toFixed(3)} ms/frame, the page's tasks ` +
              `${((m1.TaskDuration - m0.TaskDuration) * 1000 / frames).toFixed(3)} ms/frame (script ` +
              `${((m1.ScriptDuration - m0.ScriptDuration) * 1000 / frames).toFixed(3)} ms), JS heap ` +
              `${(m1.JSHeapUsedSize / 1024).toFixed(0)} KB`);
  await browser.close();
  fs.rmSync(profile, {recursive: true, force: true});
})();
