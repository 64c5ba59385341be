// The browser test of build/web (run by scripts/web-test): serves the folder
// on 127.0.0.1, drives the system's chromium headless through playwright-core
// and plays as a phone's player would, by tapping.
//
//   node scripts/web-test.mjs WEB_FOLDER SHOTS_FOLDER SOLUTIONS_FILE CHROMIUM
import { createRequire } from 'node:module';
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');

const [webDir, shotsDir, solutionsFile, chromiumPath] = process.argv.slice(2);
fs.mkdirSync(shotsDir, { recursive: true });
const failures = [];
const check = (ok, what) => {
  console.log(`web-test: ${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
  return ok;
};

// --- A static server of the folder, on a free port of 127.0.0.1.
const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png' };
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  const file = path.join(path.resolve(webDir), path.normalize(name === '/' ? '/index.html' : name));
  if (!file.startsWith(path.resolve(webDir)) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404);
    res.end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const url = `http://127.0.0.1:${server.address().port}/`;

// --- How much of a screenshot is real content: the share of pixels that
// are not the background's colour, and how many colours it has.
function pngPixels(buffer) {
  let pos = 8, width = 0, height = 0, type = 0;
  const idat = [];
  while (pos < buffer.length) {
    const len = buffer.readUInt32BE(pos);
    const kind = buffer.toString('latin1', pos + 4, pos + 8);
    const body = buffer.subarray(pos + 8, pos + 8 + len);
    if (kind === 'IHDR') { width = body.readUInt32BE(0); height = body.readUInt32BE(4); type = body[9]; }
    if (kind === 'IDAT') idat.push(body);
    pos += 12 + len;
  }
  const bpp = type === 6 ? 4 : 3;
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * bpp;
  const out = Buffer.alloc(width * height * bpp);
  for (let y = 0; y < height; y++) {
    const f = raw[y * (stride + 1)];
    for (let x = 0; x < stride; x++) {
      const v = raw[y * (stride + 1) + 1 + x];
      const a = x >= bpp ? out[y * stride + x - bpp] : 0;
      const b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= bpp && y > 0 ? out[(y - 1) * stride + x - bpp] : 0;
      let p = 0;
      if (f === 1) p = a; else if (f === 2) p = b; else if (f === 3) p = (a + b) >> 1;
      else if (f === 4) { const q = a + b - c; const pa = Math.abs(q - a), pb = Math.abs(q - b), pc = Math.abs(q - c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c; }
      out[y * stride + x] = (v + p) & 255;
    }
  }
  return { width, height, bpp, data: out };
}
function content(buffer) {
  const { width, height, bpp, data } = pngPixels(buffer);
  const colours = new Map();
  for (let i = 0; i < width * height; i += 1) {
    const k = (data[i * bpp] >> 3) << 10 | (data[i * bpp + 1] >> 3) << 5 | data[i * bpp + 2] >> 3;
    colours.set(k, (colours.get(k) || 0) + 1);
  }
  const background = Math.max(...colours.values());
  return { coloured: 1 - background / (width * height), colours: colours.size };
}
function looksDrawn(buffer, what) {
  const c = content(buffer);
  return check(c.coloured > 0.2 && c.colours > 40,
               `${what} has real content (${Math.round(c.coloured * 100)}% off the background, ${c.colours} colours)`);
}

// --- The browser.
const args = ['--mute-audio', '--autoplay-policy=user-gesture-required'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: chromiumPath, headless: true, args });
const errors = [];
async function phone(context, width, height) {
  const page = await context.newPage();
  await page.setViewportSize({ width, height });
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  return page;
}
async function load(page) {
  const started = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.gridbeam && window.gridbeam.firstFrameMs !== null, null, { timeout: 30000 });
  return { ms: await page.evaluate(() => window.gridbeam.firstFrameMs), wall: Date.now() - started,
           renderer: await page.evaluate(() => window.gridbeam.renderer) };
}
const probe = (page, what) => page.evaluate((w) => JSON.parse(Module.ccall('gridbeam_probe', 'string', ['string'], [w])), what);
async function waitFor(page, what, test, timeout = 10000) {
  const end = Date.now() + timeout;
  for (;;) {
    const v = await probe(page, what);
    if (test(v)) return v;
    if (Date.now() > end) return null;
    await page.waitForTimeout(50);
  }
}
// Taps the widget named or showing `name`, as a finger would.
async function tap(page, name) {
  const r = await waitFor(page, 'find:' + name, (v) => v !== null);
  if (!r) throw new Error(`nothing named or showing "${name}" to tap`);
  await page.touchscreen.tap(r.x + r.w / 2, r.y + r.h / 2);
  return r;
}
const shot = async (page, name) => {
  const file = path.join(shotsDir, name + '.png');
  const b = await page.screenshot({ path: file });
  return b;
};
const settle = (page) => page.waitForTimeout(250);

const landscape = { width: 844, height: 390 };
const context = await browser.newContext({ hasTouch: true, isMobile: true, deviceScaleFactor: 2,
                                           viewport: landscape, locale: 'en-US' });
try {
  // The menu draws; the gate opens with a tap.
  let page = await phone(context, landscape.width, landscape.height);
  const first = await load(page);
  console.log(`web-test: first frame ${Math.round(first.ms)} ms after the page began (drawn by SDL's ${first.renderer} renderer)`);
  await page.touchscreen.tap(landscape.width / 2, landscape.height / 2);
  await page.waitForTimeout(400);
  looksDrawn(await shot(page, 'menu-landscape'), 'the menu at 844x390');

  // Campaign map 1, opened by tapping and won by tapping the control
  // buttons with its stored solution.
  const line = fs.readFileSync(solutionsFile, 'utf8').split('\n').find((l) => /^1\s/.test(l));
  const solution = line.trim().split(/\s+/)[3].replace('-', '');
  const buttons = { F: 'Fire', U: 'Up', D: 'Down', L: 'Left', R: 'Right', Z: 'Undo', Y: 'Redo' };
  await tap(page, 'Campaign');
  await settle(page);
  await tap(page, '1');
  await settle(page);
  await tap(page, '1');
  const opened = await waitFor(page, 'state', (s) => s.screen === 2 && s.settled);
  check(opened !== null, 'campaign map 1 opened by tapping');
  await shot(page, 'level-landscape');
  for (const a of solution) {
    await tap(page, buttons[a]);
    await waitFor(page, 'state', (s) => s.settled || s.ended);
  }
  const won = await waitFor(page, 'state', (s) => s.ended);
  check(won !== null, `campaign map 1 won by tapping ${solution}`);
  await page.waitForTimeout(600);
  looksDrawn(await shot(page, 'victory-landscape'), 'the victory panel');
  await page.setViewportSize({ width: landscape.height, height: landscape.width });
  await page.waitForTimeout(400);
  const upright = await page.evaluate(() => getComputedStyle(document.getElementById('upright')).display);
  check(upright === 'flex', 'the level asks for the phone to be turned when held upright');
  await shot(page, 'level-portrait');
  await page.setViewportSize(landscape);
  await page.waitForTimeout(300);

  // The record is saved; the menu opens once it is stored.
  // (Each screen opened tells the page whether it fits upright: the moment
  // to look at what the storage has kept.)
  const before = await page.evaluate(() => {
    const tell = Module.setUprightNotice;
    Module.setUprightNotice = (t) => { window.keptAtScreen = Module.gridbeamStore.stored; tell(t); };
    return Module.gridbeamStore.asked;
  });
  await tap(page, 'Save');
  check(await waitFor(page, 'state', (s) => s.screen === 0) !== null, 'the record saved and the menu back');
  const kept = await page.evaluate(() => window.keptAtScreen);
  check(kept > before, `the record was stored in IndexedDB before the menu opened (${kept} of ${before}+ writes)`);

  // Progress survives a reload (the stored copy in IndexedDB).
  await page.reload();
  await page.waitForFunction(() => window.gridbeam && window.gridbeam.firstFrameMs !== null);
  check(await probe(page, 'solved:1'), 'campaign map 1 still solved after a reload');
  await page.touchscreen.tap(landscape.width / 2, landscape.height / 2);

  // A control button held by a finger repeats its move.
  await tap(page, '2');
  await settle(page);
  await tap(page, '2');
  check(await waitFor(page, 'state', (s) => s.screen === 2 && s.settled) !== null, 'campaign map 2 opened by tapping');
  const left = await waitFor(page, 'find:Left', (v) => v !== null);
  const touch = await context.newCDPSession(page);
  const point = [{ x: left.x + left.w / 2, y: left.y + left.h / 2, id: 1 }];
  await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
  await page.waitForTimeout(1300);
  await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  const held = await waitFor(page, 'state', (s) => s.settled);
  check(held && held.moves >= 2, `a held Left repeats (${held ? held.moves : '?'} moves in 1.3 s)`);
  await tap(page, 'Menu');
  await settle(page);
  looksDrawn(await shot(page, 'level-menu'), "the level's menu");

  // The editor, on a phone held sideways.
  await page.reload();
  await page.waitForFunction(() => window.gridbeam && window.gridbeam.firstFrameMs !== null);
  await page.touchscreen.tap(landscape.width / 2, landscape.height / 2);
  await tap(page, 'Map editor');
  check(await waitFor(page, 'state', (s) => s.screen === 1) !== null, 'the map editor opened by tapping');
  await page.waitForTimeout(500);
  looksDrawn(await shot(page, 'editor-landscape'), 'the editor at 844x390');
  await page.close();

  // Menus upright.
  page = await phone(context, 390, 844);
  await load(page);
  await page.touchscreen.tap(195, 422);
  await page.waitForTimeout(400);
  looksDrawn(await shot(page, 'menu-portrait'), 'the menu at 390x844');
  await page.close();

  // A browser without IndexedDB (a private window) still plays, and says
  // that progress will not be kept.
  page = await phone(context, landscape.width, landscape.height);
  await page.addInitScript(() => { Object.defineProperty(window, 'indexedDB', { value: undefined }); });
  await load(page);
  const notice = await page.evaluate(() => {
    const n = document.getElementById('notice');
    return getComputedStyle(n).display !== 'none' ? n.textContent : '';
  });
  check(/will not be kept/.test(notice), `without IndexedDB the page says so ("${notice}")`);
  await page.touchscreen.tap(landscape.width / 2, landscape.height / 2);
  await tap(page, '1');
  await settle(page);
  await tap(page, '1');
  check(await waitFor(page, 'state', (s) => s.screen === 2) !== null, 'without IndexedDB a map still opens');
  await page.close();
} catch (e) {
  check(false, String(e && e.stack || e));
}
await context.close();

// Without WebGL, SDL's software renderer draws onto the canvas.
try {
  const plain = await chromium.launch({ executablePath: chromiumPath, headless: true,
                                        args: [...args, '--disable-webgl', '--disable-3d-apis'] });
  const c = await plain.newContext({ hasTouch: true, isMobile: true, viewport: landscape });
  const page = await phone(c, landscape.width, landscape.height);
  const f = await load(page);
  console.log(`web-test: without WebGL, first frame ${Math.round(f.ms)} ms, drawn by SDL's ${f.renderer} renderer`);
  await page.touchscreen.tap(landscape.width / 2, landscape.height / 2);
  await page.waitForTimeout(400);
  check(f.renderer === 'software', 'without WebGL the software renderer draws');
  looksDrawn(await shot(page, 'menu-software'), 'the menu drawn without WebGL');
  await plain.close();
} catch (e) {
  check(false, String(e && e.stack || e));
}
check(errors.length === 0, `no error in the browser's console${errors.length ? ': ' + errors.join(' | ') : ''}`);
await browser.close();
server.close();
if (failures.length) {
  console.log(`web-test: ${failures.length} check(s) failed`);
  process.exit(1);
}
console.log('web-test: every check passed');
