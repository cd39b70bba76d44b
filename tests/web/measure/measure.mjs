// The web build's figures as a phone would pay them: Lighthouse's mobile scores (its default
// phone emulation and throttling), the download (as built, gzip and brotli) and the CPU the
// page's processes burn while the game sits idle. Prints them; judges nothing.
// Usage: node measure.mjs URL BUILD_DIR RECORD   (scripts/measure-web runs it)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import lighthouse from 'lighthouse';
import puppeteer from 'puppeteer-core';

const [url, build, record] = process.argv.slice(2);
if (!/^http:\/\/127\.0\.0\.1:\d+\//.test(url || '') || !build || !record) {
  console.error('usage: node measure.mjs http://127.0.0.1:PORT/watersort.html BUILD_DIR RECORD');
  process.exit(2);
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const args = ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--no-first-run',
              '--disable-extensions', '--disable-background-networking', '--disable-component-update',
              '--disable-sync', '--disable-default-apps', '--no-default-browser-check'];

async function withBrowser(use) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'watersort-measure-'));
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true,
                                           userDataDir: profile, args });
  try {
    return await use(browser);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// Nothing may leave the machine.
async function loopbackOnly(page) {
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    const u = new URL(request.url());
    if (u.protocol === 'data:' || u.hostname.startsWith('127.')) request.continue();
    else request.abort();
  });
}

// The files a first visit fetches, as built and compressed at the strongest levels.
function download() {
  const files = ['watersort.html', 'watersort.js', 'watersort.wasm', 'watersort.data',
                 'manifest.webmanifest', 'service-worker.js'];
  for (const name of fs.readdirSync(build)) if (/\.(svg|png)$/.test(name)) files.push(name);
  let raw = 0, gzip = 0, brotli = 0;
  for (const name of files) {
    const file = path.join(build, name);
    if (!fs.existsSync(file)) continue;
    const bytes = fs.readFileSync(file);
    raw += bytes.length;
    gzip += zlib.gzipSync(bytes, { level: 9 }).length;
    brotli += zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  }
  const mb = (n) => (n / 1e6).toFixed(2) + ' MB';
  console.log(`figures: download ${mb(raw)} as built, ${mb(gzip)} gzip -9, ${mb(brotli)} brotli -11`);
}

async function scores(runs) {
  const found = [];
  for (let run = 0; run < runs; run++) {
    const result = await withBrowser(async (browser) => {
      const page = await browser.newPage();
      await loopbackOnly(page);
      return lighthouse(url, { output: 'json', logLevel: 'error',
                               onlyCategories: ['performance', 'accessibility', 'best-practices', 'seo'] },
                        undefined, page);
    });
    const lhr = result.lhr;
    const s = Object.fromEntries(Object.entries(lhr.categories).map(([k, v]) => [k, Math.round(v.score * 100)]));
    s.fcp = lhr.audits['first-contentful-paint'].numericValue;
    s.lcp = lhr.audits['largest-contentful-paint'].numericValue;
    s.tbt = lhr.audits['total-blocking-time'].numericValue;
    s.bytes = lhr.audits['total-byte-weight'].numericValue;
    found.push(s);
    console.log(`lighthouse run ${run + 1}: ${JSON.stringify(s)}`);
  }
  const median = (key) => { const v = found.map((s) => s[key]).sort((a, b) => a - b); return v[Math.floor(v.length / 2)]; };
  console.log(`figures: Lighthouse mobile (median of ${runs}): performance ${median('performance')}, ` +
              `accessibility ${median('accessibility')}, best practices ${median('best-practices')}, ` +
              `SEO ${median('seo')}; FCP ${(median('fcp') / 1000).toFixed(1)} s, LCP ${(median('lcp') / 1000).toFixed(1)} s, ` +
              `TBT ${Math.round(median('tbt'))} ms, transfer ${(median('bytes') / 1e6).toFixed(2)} MB`);
}

// CPU time (user + system, seconds) of a process and all its descendants.
function treeCpuSeconds(root) {
  const tick = 100;  // USER_HZ on Linux
  const stats = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const text = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = text.slice(text.lastIndexOf(')') + 2).split(' ');
      stats.set(Number(name), { ppid: Number(fields[1]), cpu: (Number(fields[11]) + Number(fields[12])) / tick });
    } catch { /* gone meanwhile */ }
  }
  let total = 0;
  const pending = [root];
  while (pending.length) {
    const pid = pending.pop();
    const s = stats.get(pid);
    if (s) total += s.cpu;
    for (const [child, c] of stats) if (c.ppid === pid) pending.push(child);
  }
  return total;
}

async function startGame(page) {
  await page.waitForFunction(() => document.querySelector('#cover.shown'), { timeout: 60000 });
  await page.touchscreen.tap(195, 422);
  await page.waitForFunction(() => Module._ws_button_point(0, 0) >= 0 || Module._ws_tube_tap_point(0, 0) >= 0,
                             { timeout: 60000 });
  for (let tries = 0; tries < 5; tries++) {
    const p = await page.evaluate(() => ({ x: Module._ws_button_point(0, 0), y: Module._ws_button_point(0, 1) }));
    if (p.x < 0) break;
    const box = await (await page.$('#canvas')).boundingBox();
    await page.touchscreen.tap(box.x + p.x, box.y + p.y);
    await sleep(300);
  }
  await page.waitForFunction(() => Module._ws_tube_tap_point(0, 0) >= 0, { timeout: 60000 });
}

// Idle on level 28's fourteen tubes (no tutorial hand moves there): the record goes into the
// stopped game's save folder as the browser test puts it.
async function idle(seconds, record) {
  await withBrowser(async (browser) => {
    const page = await browser.newPage();
    await page.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
                         userAgent: (await browser.userAgent()).replace('Headless', '') + ' Mobile' });
    await loopbackOnly(page);
    await page.goto(url, { waitUntil: 'load' });
    await startGame(page);
    await page.evaluate(() => Module._ws_page_hide());
    await sleep(500);
    await page.evaluate((bytes) => new Promise((resolve) => {
      FS.writeFile('/save/WritableData_PlayerData.Orin', new Uint8Array(bytes));
      try { FS.unlink('/save/WritableData_PlayerData.Orin.bak'); } catch { /* none yet */ }
      FS.syncfs(false, resolve);
    }), [...fs.readFileSync(record)]);
    await page.goto(url, { waitUntil: 'load' });
    await startGame(page);
    await sleep(4000);  // the deal's fall
    const pid = browser.process().pid;
    const drawn = () => page.evaluate(() => (Module._ws_frames_drawn ? Module._ws_frames_drawn() : -1));
    const drawnBefore = await drawn();
    const before = treeCpuSeconds(pid);
    const started = Date.now();
    await sleep(seconds * 1000);
    const used = treeCpuSeconds(pid) - before;
    const elapsed = (Date.now() - started) / 1000;
    const drawnAfter = await drawn();
    if (drawnBefore >= 0) console.log(`figures: frames drawn while idle: ${drawnAfter - drawnBefore} in ${elapsed.toFixed(1)} s`);
    const tubes = await page.evaluate(() => { let n = 0; while (Module._ws_tube_tap_point(n, 0) >= 0) n++; return n; });
    console.log(`figures: idle on a dealt level (${tubes} tubes), the page's processes use ${(used / elapsed).toFixed(2)} ` +
                `CPU-seconds a second (${used.toFixed(1)} s over ${elapsed.toFixed(1)} s)`);
  });
}

download();
await scores(Number(process.env.WS_LIGHTHOUSE_RUNS || 3));
await idle(Number(process.env.WS_IDLE_SECONDS || 10), record);
