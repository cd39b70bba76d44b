// The browser build played in Debian's chromium, headless, on a phone-sized page: it loads,
// asks for a tap to start, takes ACCEPT on a fresh record's consent screen, deals and draws a
// level, stores the record when hidden, pours through taps on the canvas until the level is won,
// takes the win screen's NEXT for its coins, keeps the saved record over a reload, plays a
// record from level 28 on its fourteen tubes (the frame figures are printed there too) and, with
// WS_SERVER_PID (the server to stop), plays offline from the service worker's copy. On the way it
// deploys a second build into the served folder (WS_SITE_DIR) with its data package late: the page
// never mixes the two, offers the new one at the next level boundary and shows it after the
// notice. It also checks the precompressed files, the persisted-storage request, the frame times
// while fair deals are judged on fourteen tubes, and, in a browser without WebGL, the page's
// message. Any console error fails it.
// Usage: node browser-test.mjs URL REPO_DIR [SCREENSHOT.png]   (scripts/test-web runs it)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';

const [url, repo, screenshotPath] = process.argv.slice(2);
if (!url || !repo) {
  console.error('usage: node browser-test.mjs URL REPO_DIR [SCREENSHOT.png]');
  process.exit(2);
}
if (!/^http:\/\/127\.0\.0\.1:\d+\//.test(url)) {
  console.error('browser-test: the page must be served on 127.0.0.1');
  process.exit(2);
}
const texts = JSON.parse(fs.readFileSync(path.join(repo, 'data/texts.json'), 'utf8'));
const site = process.env.WS_SITE_DIR || '';
// The cover's text of the build on show: the second build's differs.
let coverExpected = texts['web.tapToStart'];
let secondBuildDir = null;  // removed at the end

const results = [];
let failed = 0;
function check(name, ok, detail = '') {
  results.push(`${ok ? 'PASS' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
  console.log(results[results.length - 1]);
  if (!ok) failed++;
  return ok;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function waitFor(page, predicate, arg, timeoutMs, what) {
  try {
    await page.waitForFunction(predicate, { timeout: timeoutMs, polling: 50 }, arg);
    return true;
  } catch {
    throw new Error(`timed out waiting for ${what}`);
  }
}

// The page as shown, reduced to a grid of average colours and a count of distinct colours,
// decoded in the page so no image library is needed here.
async function picture(page) {
  const png = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (b64) => {
    const blob = await (await fetch('data:image/png;base64,' + b64)).blob();
    const bitmap = await createImageBitmap(blob);
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const { data, width, height } = context.getImageData(0, 0, bitmap.width, bitmap.height);
    const columns = 39, rows = 84;
    const grid = new Array(columns * rows * 3).fill(0);
    const counts = new Array(columns * rows).fill(0);
    const colours = new Set();
    for (let y = 0; y < height; y += 2) {
      for (let x = 0; x < width; x += 2) {
        const i = (y * width + x) * 4;
        const cell = Math.floor(y * rows / height) * columns + Math.floor(x * columns / width);
        grid[cell * 3] += data[i]; grid[cell * 3 + 1] += data[i + 1]; grid[cell * 3 + 2] += data[i + 2];
        counts[cell]++;
        colours.add((data[i] >> 4) << 8 | (data[i + 1] >> 4) << 4 | (data[i + 2] >> 4));
      }
    }
    for (let c = 0; c < counts.length; c++) for (let k = 0; k < 3; k++) grid[c * 3 + k] /= counts[c] || 1;
    return { grid, colours: colours.size, width, height };
  }, png);
}

// The share of grid cells whose average colour moved by more than a little.
function changed(a, b) {
  let cells = 0;
  for (let c = 0; c < a.grid.length / 3; c++) {
    const d = Math.abs(a.grid[c * 3] - b.grid[c * 3]) + Math.abs(a.grid[c * 3 + 1] - b.grid[c * 3 + 1]) +
              Math.abs(a.grid[c * 3 + 2] - b.grid[c * 3 + 2]);
    if (d > 24) cells++;
  }
  return cells / (a.grid.length / 3);
}

const state = (page, what, index = 0) =>
  page.evaluate((w, i) => Module._ws_game_state(w, i), what, index);

async function tubes(page) {
  return page.evaluate(() => {
    const out = [];
    for (let i = 0; ; i++) {
      const x = Module._ws_tube_tap_point(i, 0);
      if (x < 0) return out;
      out.push({ index: i, x, y: Module._ws_tube_tap_point(i, 1),
                 units: Module._ws_game_state(0, i), top: Module._ws_game_state(1, i),
                 room: Module._ws_game_state(2, i) - Module._ws_game_state(0, i) });
    }
  });
}

// A pour the rule allows, smallest giver first (so a one-colour level gathers and is won).
function legalPour(list) {
  const givers = list.filter((t) => t.units > 0).sort((a, b) => a.units - b.units);
  for (const from of givers) {
    const takers = list.filter((t) => t.index !== from.index && t.room > 0 &&
                                      (t.units === 0 || t.top === from.top))
                       .sort((a, b) => b.units - a.units);
    if (takers.length) return [from, takers[0]];
  }
  return null;
}

// Starts counting the game's frame times and the browser's animation frames.
async function startFrameFigures(page) {
  await page.evaluate(() => {
    Module.wsPage.frameMs.length = 0;
    Module.wsPage.solverMs.length = 0;
    window.rafTimes = [];
    const tick = (t) => { window.rafTimes.push(t); if (window.rafTimes.length < 100000) requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  });
}

// Since startFrameFigures: the game's own frame time (median and longest) and the animation
// frame interval (median).
function frameFigures(page) {
  return page.evaluate(() => {
    const median = (values) => { const v = [...values].sort((a, b) => a - b); return v[Math.floor(v.length / 2)] || 0; };
    const gaps = window.rafTimes.slice(1).map((t, i) => t - window.rafTimes[i]);
    const frames = Module.wsPage.frameMs;
    const longest = frames.reduce((at, ms, i) => (ms > frames[at] ? i : at), 0);
    return { game: median(frames), longest: frames[longest] || 0,
             longestSolver: Module.wsPage.solverMs[longest] || 0, raf: median(gaps), frames: gaps.length };
  });
}
const describeFrames = (f) => `game frame ${f.game.toFixed(2)} ms median (longest ${f.longest.toFixed(1)} ms, ` +
  `${f.longestSolver.toFixed(1)} ms of it the solver's slice), ` +
  `animation frame interval ${f.raf.toFixed(2)} ms median over ${f.frames} frames`;

async function tapAt(page, point) {
  const box = await (await page.$('#canvas')).boundingBox();
  await page.touchscreen.tap(box.x + point.x, box.y + point.y);
}

async function waitIdle(page) {
  // The tubes' liquid is whole again once a pour has settled.
  await waitFor(page, () => {
    for (let i = 0; Module._ws_tube_tap_point(i, 0) >= 0; i++)
      if (!Number.isInteger(Module._ws_game_state(0, i))) return false;
    return true;
  }, null, 10000, 'the pour to settle');
  await sleep(700);
}

// When the browser's storage last took a file of the save folder (ms), 0 when it has none.
function storedAt(page, file) {
  return page.evaluate((key) => new Promise((resolve) => {
    const open = indexedDB.open('/save');
    open.onerror = () => resolve(0);
    open.onsuccess = () => {
      const db = open.result;
      try {
        const get = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').get(key);
        get.onsuccess = () => { resolve(get.result ? new Date(get.result.timestamp).getTime() : 0); db.close(); };
        get.onerror = () => { resolve(0); db.close(); };
      } catch { resolve(0); db.close(); }
    };
  }), file);
}

// The page going to the background as a phone would put it there.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// Where a button takes a tap while it shows (0 the consent screen's ACCEPT, 1 the win screen's
// NEXT), null otherwise.
async function buttonPoint(page, which) {
  const point = await page.evaluate((w) => ({ x: Module._ws_button_point(w, 0), y: Module._ws_button_point(w, 1) }), which);
  return point.x >= 0 && point.y >= 0 ? point : null;
}

// The second build: this one with the cover's text changed inside its data package (the same
// length, so the program's offsets hold), packaged again as the build packages itself.
function makeSecondBuild(from) {
  const to = fs.mkdtempSync(path.join(os.tmpdir(), 'watersort-v2-'));
  fs.cpSync(from, to, { recursive: true });
  const was = texts['web.tapToStart'];
  const now = was.toLowerCase() !== was ? was.toLowerCase() : was.toUpperCase();
  const file = path.join(to, 'watersort.data');
  const data = fs.readFileSync(file);
  const needle = Buffer.from(JSON.stringify(was));
  let found = 0;
  for (let at = data.indexOf(needle); at >= 0; at = data.indexOf(needle, at + 1), found++)
    Buffer.from(JSON.stringify(now)).copy(data, at);
  if (!found) throw new Error('the cover text is not in the data package');
  fs.writeFileSync(file, data);
  // The page's own copy of the texts, which it shows before the game has loaded.
  const pageTextsFile = path.join(to, 'texts.json');
  fs.writeFileSync(pageTextsFile, fs.readFileSync(pageTextsFile, 'utf8').replace(JSON.stringify(was), JSON.stringify(now)));
  const version = JSON.parse(fs.readFileSync(path.join(from, 'build.json'), 'utf8')).version;
  execFileSync('cmake', [`-DDIR=${to}`, `-DWEB=${path.join(repo, 'web')}`, `-DVERSION=${version}`,
                         '-P', path.join(repo, 'cmake/WsWebPackage.cmake')], { stdio: 'ignore' });
  return { dir: to, cover: now };
}

// Copies files of a build (with their compressed copies) into the served folder, as a deploy
// that uploads one file after another would.
function deploy(from, names) {
  for (const name of names)
    for (const suffix of ['', '.br', '.gz']) {
      const file = path.join(from, name + suffix);
      if (fs.existsSync(file) && fs.statSync(file).isFile()) fs.copyFileSync(file, path.join(site, name + suffix));
    }
}

// Has the browser check for a new service worker and waits for that install to end; true when a
// new build now waits to take over.
async function checkForUpdate(page) {
  return page.evaluate(async () => {
    const registration = Module.wsPage.registration;
    // A busy machine can take a while over the install (every file fetched and hashed).
    for (let attempt = 0; attempt < 2 && Module.wsPage.waitingWorker === null; attempt++) {
      await registration.update().catch(() => {});
      for (let i = 0; i < 1200 && registration.installing; i++) await new Promise((r) => setTimeout(r, 50));
      await new Promise((r) => setTimeout(r, 300));
    }
    return Module.wsPage.waitingWorker !== null;
  });
}

// The data package the page's requests get now (through the service worker).
const servedData = (page) => page.evaluate(async () => {
  const bytes = new Uint8Array(await (await fetch('watersort.data')).arrayBuffer());
  return new TextDecoder().decode(bytes);
});

async function openGame(page, consoleLines, options = { expectConsent: false }) {
  const started = Date.now();
  if (options.viaUpdate) {
    await Promise.all([page.waitForNavigation({ waitUntil: 'load', timeout: 30000 }),
                       page.click('#notice button')]);
  } else {
    await page.goto(url, { waitUntil: 'load' });
  }
  await waitFor(page, () => document.querySelector('#cover.shown') !== null, null, 30000,
                'the tap-to-start cover');
  const coverText = await page.$eval('#cover', (el) => el.textContent);
  check('the page asks for a tap to start', coverText === coverExpected, coverText);
  await page.touchscreen.tap(195, 422);
  await waitFor(page, () => !document.querySelector('#cover.shown'), null, 5000, 'the cover to go');
  // A fresh record asks about data use before play: answered by a tap on ACCEPT, as a player
  // would. Once answered it is not asked again.
  await waitFor(page, () => Module._ws_button_point(0, 0) >= 0 || Module._ws_tube_tap_point(0, 0) >= 0,
                null, 30000, 'the consent screen or a dealt level');
  let consentAsked = false;
  for (let tries = 0; tries < 5 && (await buttonPoint(page, 0)); tries++) {
    consentAsked = true;
    await tapAt(page, await buttonPoint(page, 0));
    await sleep(300);
  }
  const expectConsent = !!options.expectConsent;
  check('the consent screen shows only until answered',
        consentAsked === expectConsent && !(await buttonPoint(page, 0)),
        `asked ${consentAsked}, expected ${expectConsent}`);
  await waitFor(page, () => Module._ws_tube_tap_point(0, 0) >= 0, null, 30000, 'a dealt level');
  // The game's start-up line comes once the gameplay scene is built.
  for (const until = Date.now() + 30000; Date.now() < until; await sleep(50))
    if (consoleLines.some((l) => l.startsWith('startup:'))) break;
  const startup = consoleLines.find((l) => l.startsWith('startup:'));
  return { startup, seconds: (Date.now() - started) / 1000 };
}

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'watersort-chromium-'));
const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  userDataDir: profile,
  args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
         '--autoplay-policy=user-gesture-required', '--no-first-run', '--disable-extensions',
         '--disable-background-networking', '--disable-component-update', '--disable-sync',
         '--disable-default-apps', '--metrics-recording-only', '--no-default-browser-check'],
});
const started = Date.now();
try {
  const page = await browser.newPage();
  await page.emulate({
    viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    userAgent: (await browser.userAgent()).replace('Headless', '') + ' Mobile',
  });
  const consoleLines = [];
  const errors = [];
  // Chromium's own notice when it has sent a touch as one that cannot be cancelled (it does so
  // now and then while the page's main thread is busy) and SDL's listener cancels it anyway: the
  // touch still reaches the game, and the page's touch-action rules keep it from scrolling.
  const touchNotice = /Ignored attempt to cancel a touch\w* event with cancelable=false/;
  let touchNotices = 0;
  page.on('console', (message) => {
    consoleLines.push(message.text());
    if (message.type() !== 'error') return;
    if (touchNotice.test(message.text())) touchNotices++;
    else errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('requestfailed', (request) => {
    if (!new URL(request.url()).hostname.startsWith('127.')) errors.push('off-host request ' + request.url());
  });
  // Nothing may leave the machine.
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    const host = new URL(request.url()).hostname;
    if (request.url().startsWith('data:') || host.startsWith('127.')) request.continue();
    else { errors.push('blocked request to ' + request.url()); request.abort(); }
  });

  const encodings = {};
  page.on('response', (response) => {
    const name = new URL(response.url()).pathname.split('/').pop();
    if (/^watersort\.(js|wasm|data)$/.test(name) && !(name in encodings))
      encodings[name] = response.headers()['content-encoding'] || 'none';
  });
  const first = await openGame(page, consoleLines, { expectConsent: true });
  check('the first visit gets the precompressed files',
        ['watersort.js', 'watersort.wasm', 'watersort.data'].every((n) => encodings[n] === 'br'),
        JSON.stringify(encodings));
  check('the first visit starts a new player at level 0', /level=0 firstLaunch=true/.test(first.startup || ''),
        first.startup);
  const list = await tubes(page);
  check('a level is dealt', list.length >= 2 && list.some((t) => t.units > 0), `${list.length} tubes`);
  await sleep(1500);  // the fade-in
  const dealt = await picture(page);
  check('the level is drawn (the canvas is not blank)', dealt.colours >= 6,
        `${dealt.colours} distinct colours at ${dealt.width}x${dealt.height}`);
  check('the canvas draws at the device pixel ratio', dealt.width === 1170 && dealt.height === 2532,
        `${dealt.width}x${dealt.height}`);
  // Figures, printed, not judged (speed belongs to benchmarks): the game's own frame time and
  // the browser's frame interval while pouring.
  await startFrameFigures(page);
  // Hidden, the game saves (the focus and pause notices) and the save reaches the storage.
  const record = '/save/WritableData_PlayerData.Orin';
  const storedBefore = await storedAt(page, record);
  const syncsBefore = await page.evaluate(() => Module.wsPage.syncs);
  await sleep(20);
  await setHidden(page, true);
  await waitFor(page, (n) => Module.wsPage.syncs > n && !Module.wsPage.syncing, syncsBefore, 10000,
                'the storage sync on hiding').catch(() => {});
  const storedHidden = await storedAt(page, record);
  check('a hidden page stores the saved record', storedHidden > storedBefore,
        `stored at ${storedBefore} before, ${storedHidden} after hiding`);
  await setHidden(page, false);
  await sleep(300);

  // A deploy of a second build whose data package arrives last: the first build's worker keeps
  // answering, the new one is not installed until its set is whole, and then only waits.
  let secondBuild = null;
  if (site) {
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      for (let i = 0; i < 200 && !navigator.serviceWorker.controller; i++) await new Promise((r) => setTimeout(r, 50));
    });
    secondBuild = makeSecondBuild(site);
    secondBuildDir = secondBuild.dir;
    deploy(secondBuild.dir, fs.readdirSync(secondBuild.dir).filter((n) => !/^watersort\.data/.test(n) && !/\.(br|gz)$/.test(n)));
    const tookHalf = await checkForUpdate(page);
    const dataNow = await servedData(page);
    check('a deploy with its data package still missing is not taken',
          !tookHalf && dataNow.includes(JSON.stringify(texts['web.tapToStart'])), `waiting: ${tookHalf}`);
    deploy(secondBuild.dir, ['watersort.data']);
    const tookWhole = await checkForUpdate(page);
    check('the whole deploy installs and waits for a level boundary',
          tookWhole && !(await page.$('#notice.shown')) && (await servedData(page)).includes(JSON.stringify(texts['web.tapToStart'])),
          `waiting: ${tookWhole}`);
  }
  const levelBefore = await state(page, 3);

  // Pours by taps until the level is won (level 0 has one colour).
  let pours = 0, firstPourChange = 0, modelChanged = false;
  for (; pours < 20 && (await state(page, 3)) === levelBefore; pours++) {
    const now = await tubes(page);
    if (!now.length) break;  // the win card covers the tubes
    const move = legalPour(now);
    if (!move) break;
    const before = await picture(page);
    await tapAt(page, move[0]);
    await sleep(150);
    await tapAt(page, move[1]);
    await waitIdle(page);
    const after = await tubes(page);
    if (after.length && after[move[1].index].units > move[1].units) modelChanged = true;
    if (pours === 0) firstPourChange = changed(before, await picture(page));
  }
  const figures = await frameFigures(page);
  console.log(`figures: while pouring on the first level, ${describeFrames(figures)}`);
  check('a pour by taps moves liquid', modelChanged || (await state(page, 3)) > levelBefore, `${pours} pours`);
  check('a pour changes the picture', firstPourChange > 0.002,
        `${(firstPourChange * 100).toFixed(2)}% of the grid after the first`);
  await waitFor(page, (level) => Module._ws_game_state(3, 0) > level, levelBefore, 15000, 'the win');
  const levelAfter = await state(page, 3);
  check('winning the level moves the record on', levelAfter === levelBefore + 1, `level ${levelAfter}`);
  await waitFor(page, () => typeof Module.wsPage.persistAsked === 'boolean', null, 5000,
                'the persisted-storage answer').catch(() => {});
  const persist = await page.evaluate(() => Module.wsPage.persistAsked);
  check('a won level asks the browser to keep the storage', typeof persist === 'boolean', `answered ${persist}`);
  // The win was saved at the end of its frame; the page's storage follows.
  await waitFor(page, () => Module.wsPage.syncs > 0 && !Module.wsPage.syncing, null, 10000,
                'the save to reach the browser storage');
  // After the countdown the win screen shows; NEXT pays the level's coins and deals the next.
  const coinsBefore = await state(page, 4);
  const winShown = await waitFor(page, () => Module._ws_button_point(1, 0) >= 0, null, 15000,
                                 'the win screen').catch(() => false);
  check('a won level shows the win screen', winShown);
  await sleep(700);  // the card's fade-in, as a player reads it
  for (let tries = 0; tries < 5 && (await buttonPoint(page, 1)); tries++) {
    await tapAt(page, await buttonPoint(page, 1));
    await sleep(300);
  }
  await waitFor(page, () => Module._ws_tube_tap_point(0, 0) >= 0, null, 15000, 'the next level after NEXT');
  const coinsAfter = await state(page, 4);
  check('NEXT gives 100 coins', coinsAfter - coinsBefore === 100, `${coinsBefore} -> ${coinsAfter}`);
  // The coins are kept with the next save; a phone putting the page away makes one.
  const syncsBeforeAway = await page.evaluate(() => Module.wsPage.syncs);
  await setHidden(page, true);
  await waitFor(page, (n) => Module.wsPage.syncs > n && !Module.wsPage.syncing, syncsBeforeAway, 10000,
                'the coins to reach the browser storage');
  await setHidden(page, false);

  consoleLines.length = 0;
  let second;
  if (secondBuild) {
    // The next level is dealt: the boundary where the waiting build is offered.
    const offered = await waitFor(page, () => document.querySelector('#notice.shown button') !== null, null, 10000,
                                  'the new version notice').catch(() => false);
    const notice = offered ? await page.$eval('#notice', (el) => [el.querySelector('p').textContent,
                                                                    el.querySelector('button').textContent]) : [];
    check('the next level boundary says a new version is ready',
          notice[0] === texts['web.updateReady'] && notice[1] === texts['web.updateButton'], notice.join(' / '));
    coverExpected = secondBuild.cover;
    second = await openGame(page, consoleLines, { viaUpdate: true });
    check('after the notice the page shows the new build', (await servedData(page)).includes(JSON.stringify(secondBuild.cover)));
  } else {
    second = await openGame(page, consoleLines);
  }
  const firstFrame = await page.evaluate(() => Module.wsPage.firstFrameAt);
  console.log(`figures: reload (files cached by the service worker) to the first frame ${(firstFrame / 1000).toFixed(2)} s`);
  check('a reload keeps the saved level', new RegExp(`level=${levelAfter} firstLaunch=false`).test(second.startup || ''),
        second.startup);
  await sleep(1500);  // the fade-in
  check('a reload keeps the coins', (await state(page, 4)) === coinsAfter, `${await state(page, 4)} coins`);
  check('the reloaded page draws', (await picture(page)).colours >= 6);
  if (screenshotPath) await page.screenshot({ path: screenshotPath });

  // A record at level 28 (twelve colours, fourteen tubes), put in the save folder while the game
  // is stopped, as a player who got that far would have it: the page plays it and the frame
  // figures are taken while pouring on the full playfield.
  const syncsBeforeQuit = await page.evaluate(() => Module.wsPage.syncs);
  await page.evaluate(() => Module._ws_page_hide());
  await waitFor(page, (n) => Module.wsPage.syncs > n && !Module.wsPage.syncing, syncsBeforeQuit, 10000,
                'the quit to reach the browser storage');
  const far = [...fs.readFileSync(path.join(repo, 'tests/web/level-28-record.Orin'))];
  const syncsBeforeFar = await page.evaluate((bytes) => {
    FS.writeFile('/save/WritableData_PlayerData.Orin', new Uint8Array(bytes));
    try { FS.unlink('/save/WritableData_PlayerData.Orin.bak'); } catch { /* none yet */ }
    const n = Module.wsPage.syncs;
    Module.wsPage.sync();
    return n;
  }, far);
  await waitFor(page, (n) => Module.wsPage.syncs > n && !Module.wsPage.syncing, syncsBeforeFar, 10000,
                'the far record to reach the browser storage');
  consoleLines.length = 0;
  const farRun = await openGame(page, consoleLines);
  check('a record from level 28 plays there', /level=28 firstLaunch=false/.test(farRun.startup || ''),
        farRun.startup);
  await sleep(1500);  // the fade-in
  const full = await tubes(page);
  await startFrameFigures(page);
  let farPours = 0;
  for (; farPours < 3; farPours++) {
    const move = legalPour(await tubes(page));
    if (!move) break;
    await tapAt(page, move[0]);
    await sleep(150);
    await tapAt(page, move[1]);
    await waitIdle(page);
  }
  const lastTouch = Date.now();
  const farFigures = await frameFigures(page);
  console.log(`figures: while pouring on ${full.length} tubes (level 28), ${describeFrames(farFigures)}, ` +
              `${farPours} pours`);
  check('the full playfield takes pours', full.length === 14 && farPours === 3,
        `${full.length} tubes, ${farPours} pours`);
  // Fair deals of the next level judged while the fourteen tubes stay on screen: the solver runs
  // a slice after each frame, so no frame waits for a whole run.
  // Seeds one after another until one takes the solver long (a hard deal) or time is up.
  await startFrameFigures(page);
  const dealStarted = Date.now();
  let deals = 0, dealFrames = 0, hardest = 0;
  for (let seed = 1; seed <= 60 && Date.now() - dealStarted < 20000; seed++) {
    const before = await page.evaluate((s) => { Module._ws_prepare_deal(29, s); return Module.wsPage.frameMs.length; }, seed);
    await waitFor(page, () => Module._ws_solver_jobs() === 0, null, 60000, 'a fair deal to be judged');
    deals++;
    const frames = (await page.evaluate(() => Module.wsPage.frameMs.length)) - before;
    dealFrames += frames;
    hardest = Math.max(hardest, frames);
    if (hardest >= 30) break;
  }
  const dealFigures = await frameFigures(page);
  console.log(`figures: ${deals} fair deals of level 29 judged on 14 tubes in ${((Date.now() - dealStarted) / 1000).toFixed(1)} s ` +
              `(${dealFrames} frames, the hardest ${hardest}), ${describeFrames(dealFigures)}`);
  // Left untouched, nothing moves: the pulsing and bobbing decorations come to rest a few
  // seconds after the last touch (5 s and the end of their cycle), and no frame is drawn.
  await sleep(Math.max(0, lastTouch + 6500 - Date.now()));
  const drawnBefore = await page.evaluate(() => Module._ws_frames_drawn());
  await sleep(2000);
  const drawnIdle = (await page.evaluate(() => Module._ws_frames_drawn())) - drawnBefore;
  check('an untouched page draws no frame', drawnIdle === 0, `${drawnIdle} frames in 2 s`);
  // A browser without WebGL: the page says so, and how to turn it on, instead of a broken game.
  const bare = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true,
                                        args: ['--no-sandbox', '--disable-webgl', '--disable-3d-apis', '--no-first-run',
                                               '--disable-extensions', '--disable-background-networking',
                                               '--disable-component-update', '--disable-sync', '--disable-default-apps'] });
  try {
    const noGl = await bare.newPage();
    await noGl.setRequestInterception(true);
    noGl.on('request', (request) => (new URL(request.url()).hostname.startsWith('127.') ? request.continue() : request.abort()));
    await noGl.goto(url, { waitUntil: 'load' });
    const shown = await noGl.waitForFunction(() => document.querySelector('#notice.shown p'), { timeout: 20000 })
        .then(() => noGl.$$eval('#notice p', (ps) => ps.map((p) => p.textContent))).catch(() => []);
    const loaded = await noGl.evaluate(() => typeof Module.asm !== 'undefined' || !!document.querySelector('script[src="watersort.js"]'));
    check('without WebGL the page says the game cannot be drawn and how to enable it',
          shown[0] === texts['web.noWebGL'] && shown[1] === texts['web.noWebGLHelp'] && !loaded, shown.join(' / '));
  } finally {
    await bare.close();
  }
  // Offline: with the server gone the service worker's copy still plays, record and all.
  const server = Number(process.env.WS_SERVER_PID || 0);
  if (server) {
    const served = await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    process.kill(server, 'SIGTERM');
    await sleep(300);
    consoleLines.length = 0;
    const offline = await openGame(page, consoleLines);
    check('the page plays offline after the first visit',
          served && /level=28 /.test(offline.startup || ''), offline.startup);
  }
  if (touchNotices) console.log(`note: chromium sent ${touchNotices} touch(es) as not cancellable`);
  check('no console errors', errors.length === 0, errors.slice(0, 5).join(' | '));
} catch (error) {
  check('the run finished', false, String(error && error.stack || error));
} finally {
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
  if (secondBuildDir) fs.rmSync(secondBuildDir, { recursive: true, force: true });
}
const passed = results.length - failed;
console.log(`browser test: ${((Date.now() - started) / 1000).toFixed(1)} s`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
