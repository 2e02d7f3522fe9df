// The web page in a real browser: Playwright drives the system's Chromium
// against the page served on 127.0.0.1, presses keys, taps the pad and drags
// across the sky, and compares the canvas pixel for pixel with the frames that
// vorq-headless makes of the same scenes from the same keys, and sky links
// with the pictures of vorq-headless --render of the same options. It also
// checks the page's sizes, its faults (missing files, no JavaScript), its
// settings store and its offline copy across a new build.
//
// Usage: node browser_session.mjs WEB_DIR VORQ_HEADLESS MODULES_DIR WORK_DIR GROUP
//   WEB_DIR      the page's folder (index.html, vorq.js, vorq.wasm, vorq.data)
//   VORQ_HEADLESS  the twin; the data files it reads are in data/ beside it
//   MODULES_DIR  the folder whose node_modules holds playwright-core and axe-core
//   WORK_DIR     a scratch folder for the headless runs and the pictures of a failure
//   GROUP        which group of checks to run (the table `groups` at the end), so
//                that the groups can run side by side, each in a browser of its own
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import path from 'node:path';
import { readSnapPng, writePng } from './png_pictures.mjs';

import zlib from 'node:zlib';

import { checkAddresses, checkCityNotes, checkControlKeys, checkDamagedCityFile, checkFirstVisit, checkNightAndAxe,
  checkPinchAndClicks } from './page_reach.mjs';

const [webDir, headlessPath, modulesDir, workDir, groupName] = process.argv.slice(2);
if (!groupName) {
  console.error('usage: node browser_session.mjs WEB_DIR VORQ_HEADLESS MODULES_DIR WORK_DIR GROUP');
  process.exit(2);
}
const { chromium } = createRequire(path.join(path.resolve(modulesDir), 'package.json'))('playwright-core');

const width = 640;
const height = 480;
const statusRows = 20;  // the status line stands at the top of the screen
// The instant of both programs: the browser's clock is fixed to this day.
const testDay = { year: 1997, month: 1, day: 5 };
const frameTimeoutMs = 15000;

// ---- the two drivers share one list of steps ----
// Headless key names and the browser's key names (KeyboardEvent.code) of the keys the steps use.
const browserKeys = {
  Space: 'Space', Backspace: 'Backspace', Enter: 'Enter', Q: 'KeyQ', A: 'KeyA', F1: 'F1',
  Right: 'ArrowRight', Down: 'ArrowDown', PgUp: 'PageUp', Minus: 'Minus',
};
for (let d = 0; d <= 9; d++) browserKeys[String(d)] = `Digit${d}`;

const tap = (key) => ({ tap: key });
const settle = (ms) => ({ settle: ms });
const frame = (name) => ({ frame: name });
const taps = (key, count) => Array.from({ length: count }, () => [tap(key), settle(150)]).flat();
const typed = (text) => [...text].map((c) => [tap(c === ' ' ? 'Space' : c === '-' ? 'Minus' : c), settle(150)]).flat();
// A key that acts again on every pass while it is held (an arrow, Page Up):
// how many passes a press lasts depends on the browser's real time, so the
// canvas must equal the twin's frame after one of 1 to count passes.
const held = (key, name, count) => ({ held: key, name, count });
const heldSettleMs = 800;
// A press of key lasting ms (0: released at once) that must act exactly once,
// however short: the release reaches the program as soon as the browser has it.
const quick = (key, ms, name) => ({ quick: key, ms, name });
// A stretch with no input, in which the page must not wake the program over and over.
const quiet = (ms, what) => ({ quiet: ms, what });
// The most timers an idle program may set in a quiet stretch (a waiting poll sets none).
const idleTimerLimit = 3;

// The first visit: the title card, the key that clears it, the help panel,
// the settings dialog setting the latitude to 30 degrees and the view step to
// 10 degrees, a pan, and Q.
const firstVisit = [
  settle(2000), frame('title'), quiet(1500, 'the title card'),
  tap('Space'), settle(2500), frame('sky'), quiet(2000, 'the sky view'),
  tap('Backspace'), settle(300),
  tap('F1'), settle(800), frame('help'),
  tap('A'), settle(800), frame('help_closed'),
  tap('Space'), settle(600),
  ...taps('Down', 4),
  tap('Enter'), settle(300), ...taps('Backspace', 12), ...typed('30 0 -12 12'), tap('Enter'), settle(400),
  ...taps('Down', 2),
  tap('Enter'), settle(300), tap('Backspace'), settle(150), ...typed('10'), tap('Enter'), settle(400),
  ...taps('Down', 2),
  tap('Enter'), settle(1500), frame('settings_changed'),
  held('Right', 'right', 10),
  tap('Q'), settle(300),
];

// A visit that clears the title card, does what it does, and ends with Q.
const visit = (...steps) => [
  settle(2000), frame('title'),
  tap('Space'), settle(2500), frame('sky'),
  ...steps,
  tap('Q'), settle(300),
];

// The next visit, with the settings that the first one left, two quick taps
// of Page Up that step once each, and a time step.
const nextVisit = visit(quick('PgUp', 0, 'tap_instant'), quick('PgUp', 10, 'tap_10_ms'), held('PgUp', 'time_step', 10));

// A phone: the pad's Spazio clears the title card, holding its Page Up steps
// the time again and again, and a tap of its right arrow pans.
const phoneSteps = 60;
const phoneVisit = visit(held('PgUp', 'time_step', phoneSteps));
const phoneHoldMs = 400;
// The page's two switches, from the address: the names and all in reds.
const switchedOptions = ['--names', '--night'];
const switchedVisit = [
  settle(2000), frame('title'),
  tap('Space'), settle(2500), frame('sky'),
  tap('Enter'), settle(1500), frame('named'),
  tap('Q'), settle(300),
];
// A drag to the right across the sky holds Left: the sky follows the finger.
const dragPasses = 60;
const dragVisit = visit(held('Left', 'drag', dragPasses));
const dragHoldMs = 300;
// Every key of the program and of its dialog, as the pad must offer them.
const padCodes = ['ArrowLeft', 'ArrowUp', 'ArrowDown', 'ArrowRight', 'PageUp', 'PageDown', 'Enter', 'Delete', 'KeyN',
  'Space', 'Escape', 'KeyQ', 'Backspace', 'Minus', ...Array.from({ length: 10 }, (_, d) => `Digit${d}`)];

// ---- checks ----
let failures = 0;
let passes = 0;
function check(ok, what) {
  if (ok) {
    passes += 1;
    console.log(`ok: ${what}`);
  } else {
    failures += 1;
    console.log(`FAIL: ${what}`);
  }
  return ok;
}

// ---- the headless twin ----
function headlessScript(steps) {
  const lines = [`date ${testDay.year} ${testDay.month} ${testDay.day}`];
  for (const s of steps) {
    if (s.tap !== undefined) lines.push(`tap ${s.tap}`);
    if (s.settle !== undefined) lines.push(`wait ${s.settle}`);
    if (s.quiet !== undefined) lines.push(`wait ${s.quiet}`);
    if (s.frame !== undefined) lines.push(`frame ${s.frame}.frame`);
    if (s.quick !== undefined) lines.push(`down ${s.quick}`, 'wait 1', `up ${s.quick}`, `wait ${heldSettleMs}`, `frame ${s.name}.frame`);
    // A release one millisecond after the press: the twin makes exactly one pass for each.
    for (let n = 1; s.held !== undefined && n <= s.count; n++) {
      lines.push(`down ${s.held}`, 'wait 1', `up ${s.held}`, `wait ${heldSettleMs}`, `frame ${s.name}_${n}.frame`);
    }
  }
  return lines.join('\n') + '\n';
}

function frameNames(steps) {
  const names = [];
  for (const s of steps) {
    if (s.frame !== undefined) names.push(s.frame);
    if (s.quick !== undefined) names.push(s.name);
    for (let n = 1; s.held !== undefined && n <= s.count; n++) names.push(`${s.name}_${n}`);
  }
  return names;
}

// Runs the steps in dir (with the twin's options); returns the frames by name, each as 640 x 480 RGB bytes.
function runHeadless(dir, steps, options = []) {
  fs.writeFileSync(path.join(dir, 'session.txt'), headlessScript(steps));
  const run = spawnSync(headlessPath, [...options, 'session.txt'], { cwd: dir, encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`vorq-headless ended with ${run.status}: ${run.stderr}`);
  const frames = {};
  for (const name of frameNames(steps)) frames[name] = frameToRgb(fs.readFileSync(path.join(dir, `${name}.frame`)));
  return frames;
}

// A frame report is one palette slot per pixel, then 16 colours of three 6-bit values.
function frameToRgb(bytes) {
  const pixels = width * height;
  if (bytes.length !== pixels + 48) throw new Error(`a frame report of ${bytes.length} bytes`);
  const rgb = Buffer.alloc(pixels * 3);
  for (let i = 0; i < pixels; i++) {
    const slot = bytes[i];
    for (let c = 0; c < 3; c++) rgb[i * 3 + c] = Math.floor((bytes[pixels + slot * 3 + c] & 63) * 255 / 63);
  }
  return rgb;
}

function differingPixels(a, b, rows = height) {
  let count = 0;
  let first = -1;
  for (let i = 0; i < width * rows; i++) {
    if (a[i * 3] !== b[i * 3] || a[i * 3 + 1] !== b[i * 3 + 1] || a[i * 3 + 2] !== b[i * 3 + 2]) {
      if (first < 0) first = i;
      count += 1;
    }
  }
  return { count, first };
}

// ---- the page ----
// options.missing: the names (as /NAME) answered with 404, changeable while
// the server runs; options.lastModified: each file's time is sent, so the
// browser's HTTP cache may keep it fresh for a while, as most servers let it,
// and a request for a file not modified since is answered with 304;
// options.replaced: bodies (by /NAME) sent instead of the files';
// options.gzip: compressed as most servers send them; options.log: each
// answer pushed as { name, status, bytes }.
const compressedTypes = new Set(['.html', '.js', '.css', '.wasm', '.data', '.txt']);

function serve(dir, options = {}) {
  const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
    '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
    '.webmanifest': 'application/manifest+json', '.txt': 'text/plain; charset=utf-8' };
  const root = path.resolve(dir);
  // Room for an address of megabytes, which the page itself must refuse.
  const server = http.createServer({ maxHeaderSize: 4 << 20 }, (request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile() ||
        (options.missing && options.missing.has(name))) {
      response.writeHead(404);
      response.end();
      return;
    }
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' };
    const modified = fs.statSync(file).mtime.toUTCString();
    const answer = (status, body) => {
      if (options.log) options.log.push({ name, status, bytes: body.length });
      response.writeHead(status, headers);
      response.end(body);
    };
    if (options.lastModified) {
      headers['Last-Modified'] = modified;
      if (request.headers['if-modified-since'] === modified) return answer(304, Buffer.alloc(0));
    }
    let body = options.replaced && options.replaced[name] !== undefined ? Buffer.from(options.replaced[name])
      : fs.readFileSync(file);
    if (options.gzip && compressedTypes.has(path.extname(file)) && /gzip/.test(request.headers['accept-encoding'] || '')) {
      headers['Content-Encoding'] = 'gzip';
      body = zlib.gzipSync(body);
    }
    return answer(200, body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function closeServer(server) {
  server.closeAllConnections();
  await new Promise((resolve) => server.close(resolve));
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const file = path.join(dir, name);
      if (fs.existsSync(file)) return file;
    }
  }
  throw new Error('no chromium on PATH (or set CHROMIUM)');
}

async function canvasRgb(page) {
  const base64 = await page.evaluate(({ w, h }) => {
    const data = document.getElementById('screen').getContext('2d').getImageData(0, 0, w, h).data;
    const rgb = new Uint8Array(w * h * 3);
    for (let i = 0, j = 0; i < data.length; i += 4, j += 3) {
      rgb[j] = data[i];
      rgb[j + 1] = data[i + 1];
      rgb[j + 2] = data[i + 2];
    }
    let text = '';
    for (let i = 0; i < rgb.length; i += 0x8000) text += String.fromCharCode.apply(null, rgb.subarray(i, i + 0x8000));
    return btoa(text);
  }, { w: width, h: height });
  return Buffer.from(base64, 'base64');
}

// Polls the canvas until it shows one of the wanted frames (by name); the
// browser runs in real time, so a scene may take a moment longer there than in
// the twin. Returns the name of the frame shown, or null.
async function waitForFrame(page, frames, names, label) {
  const deadline = Date.now() + frameTimeoutMs;
  let got;
  let diff;
  do {
    got = await canvasRgb(page);
    for (const name of names) {
      diff = differingPixels(got, frames[name]);
      if (diff.count === 0) {
        check(true, `${label}: the canvas equals the headless frame ${name}`);
        return name;
      }
    }
    await page.waitForTimeout(100);
  } while (Date.now() < deadline);
  // The picture of a failure compares with the nearest of the wanted frames.
  const nearest = names.reduce((a, b) => (differingPixels(got, frames[a]).count <= differingPixels(got, frames[b]).count ? a : b));
  const wanted = frames[nearest];
  diff = differingPixels(got, wanted);
  const x = diff.first % width;
  const y = Math.floor(diff.first / width);
  const at = (rgb) => `${rgb[diff.first * 3]},${rgb[diff.first * 3 + 1]},${rgb[diff.first * 3 + 2]}`;
  const picture = label.replace(/[^A-Za-z0-9_]+/g, '_');
  writePng(path.join(workDir, `${picture}-wanted.png`), wanted, width, height);
  writePng(path.join(workDir, `${picture}-got.png`), got, width, height);
  check(false, `${label}: ${diff.count} pixels differ from the headless frame ${nearest}; first at (${x}, ${y}): ` +
    `wanted ${at(wanted)}, got ${at(got)} (pictures in ${workDir})`);
  return null;
}

// Every timer the page sets is counted, so that a quiet stretch can show the
// program asleep. Set up after the fixed clock, so the clock's own timers are not counted.
async function countTimers(page) {
  await page.addInitScript(() => {
    window.timersSet = 0;
    const setTimer = window.setTimeout;
    window.setTimeout = function (...args) {
      window.timersSet += 1;
      return setTimer.apply(this, args);
    };
  });
}

async function checkQuiet(page, ms, what) {
  const before = await page.evaluate(() => window.timersSet);
  await page.waitForTimeout(ms);
  const set = (await page.evaluate(() => window.timersSet)) - before;
  check(set <= idleTimerLimit, `${what}: the idle program waits without waking (wanted at most ${idleTimerLimit} ` +
    `timers in ${ms} ms, got ${set})`);
}

// While the program works (a fade, a held key) it does set timers, so the quiet checks count something.
async function checkTimersCounted(page, what, act) {
  const before = await page.evaluate(() => window.timersSet);
  await act();
  const set = (await page.evaluate(() => window.timersSet)) - before;
  check(set > 3 * idleTimerLimit, `${what}: the program's waits are counted (wanted more than ${3 * idleTimerLimit} timers, got ${set})`);
}

async function pressKey(page, key) {
  const code = browserKeys[key];
  if (!code) throw new Error(`no browser key for ${key}`);
  await page.keyboard.down(code);
  await page.waitForTimeout(40);
  await page.keyboard.up(code);
  await page.waitForTimeout(40);
}

async function runSteps(page, steps, frames, visit) {
  for (const s of steps) {
    if (s.tap !== undefined) await pressKey(page, s.tap);
    if (s.settle !== undefined) await page.waitForTimeout(s.settle);
    if (s.quiet !== undefined) await checkQuiet(page, s.quiet, `${visit}: ${s.what}`);
    if (s.frame !== undefined) await waitForFrame(page, frames, [s.frame], `${visit} ${s.frame}`);
    if (s.quick !== undefined) {
      const code = browserKeys[s.quick];
      await page.keyboard.down(code);
      if (s.ms > 0) await page.waitForTimeout(s.ms);
      await page.keyboard.up(code);
      await page.waitForTimeout(heldSettleMs);
      await waitForFrame(page, frames, [s.name], `${visit}: a ${s.ms} ms press of ${s.quick} acts once`);
    }
    if (s.held !== undefined) {
      await pressKey(page, s.held);
      await page.waitForTimeout(heldSettleMs);
      const names = Array.from({ length: s.count }, (_, i) => `${s.name}_${i + 1}`);
      await waitForFrame(page, frames, names, `${visit} ${s.held} held for a moment`);
    }
  }
}

// The page's own listeners have stopped the browser's reaction to every press of these keys.
async function checkKeysKeptFromBrowser(page, codes) {
  const record = await page.evaluate(() => window.keyRecord);
  for (const code of codes) {
    const presses = record.filter((r) => r.code === code);
    check(presses.length > 0 && presses.every((r) => r.prevented), `the browser does not act on ${code}`);
  }
}

// A key held while the page loses the focus never sends its release to the
// page; the page releases it itself, so the view stops turning.
async function checkBlurReleasesKeys(page) {
  await page.keyboard.down('ArrowRight');
  await page.waitForTimeout(300);
  await page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
  await page.waitForTimeout(300);
  const after_blur = await canvasRgb(page);
  await page.waitForTimeout(500);
  const later = await canvasRgb(page);
  await page.keyboard.up('ArrowRight');
  check(differingPixels(after_blur, later).count === 0, 'losing the focus releases a held key');
}

// Tab leaves the canvas for the page's controls and Shift+Tab comes back to
// it, which then shows where the focus is.
async function checkTabMovesOn(page) {
  await page.keyboard.press('Tab');
  const moved = await page.evaluate(() => document.activeElement !== document.getElementById('screen') &&
    (document.activeElement.id || document.activeElement.tagName));
  check(Boolean(moved), `Tab moves the focus on from the canvas (to ${moved})`);
  await page.keyboard.press('Shift+Tab');
  const ring = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const style = getComputedStyle(canvas);
    return { back: document.activeElement === canvas, outline: `${style.outlineStyle} ${style.outlineWidth}` };
  });
  check(ring.back && !ring.outline.startsWith('none') && !ring.outline.endsWith(' 0px'),
    `Shift+Tab comes back to the canvas, which shows a focus ring (${JSON.stringify(ring)})`);
}

// ---- the canvas's size and the page around it ----
// What each window size must give: the canvas wholly inside the viewport at
// 4:3 and never smoothed, and what the case adds.
const desktopLayouts = [
  { name: 'a 1600 x 1100 window', viewport: { width: 1600, height: 1100 }, want: { whole: true, scaleAtLeast: 2, keysBeside: true } },
  { name: 'a 1280 x 900 window', viewport: { width: 1280, height: 900 }, want: { scaleAbove: 1, keysBeside: true } },
  { name: 'a 320 x 568 window', viewport: { width: 320, height: 568 }, want: { fitsWidth: true, pad: 'below', keysBelow: true } },
];
const phoneLayouts = [
  { name: 'a 390 x 844 phone', viewport: { width: 390, height: 844 }, want: { fitsWidth: true, pad: 'below', keysBelow: true, controlsInReach: true } },
  { name: 'the phone held sideways', viewport: { width: 844, height: 390 },
    want: { pad: 'beside', keysBelow: true, fillsRoom: true, centredWithPad: true, controlsInReach: true } },
  { name: 'a 360 x 640 phone', viewport: { width: 360, height: 640 }, want: { fitsWidth: true, pad: 'below', keysBelow: true, controlsInReach: true } },
];

async function layoutOf(page) {
  return page.evaluate(() => {
    const box = (element) => {
      const r = element.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
    };
    const canvas = document.getElementById('screen');
    const pad = document.getElementById('pad');
    // The key pad's buttons and the button after Q, shown for the measure.
    const ended = document.getElementById('ended');
    const wasHidden = ended.hidden;
    ended.hidden = false;
    const buttons = [...pad.querySelectorAll('button'), document.getElementById('restart')];
    const smallKeys = buttons.map((b) => ({ key: b.dataset.code || b.id, ...box(b) }))
      .filter((b) => b.width < 44 || b.height < 44).map((b) => `${b.key} ${b.width.toFixed(1)} x ${b.height.toFixed(1)}`);
    ended.hidden = wasHidden;
    const keyBox = (code) => box(pad.querySelector(`[data-code="${code}"]`));
    const quit = keyBox('KeyQ');
    const apart = (other) => Math.max(other.left - quit.right, quit.left - other.right, other.top - quit.bottom,
      quit.top - other.bottom) >= 44;
    return { canvas: box(canvas), pad: box(pad), keys: box(document.querySelector('#keys table')), smallKeys,
      controls: box(document.getElementById('controls')),
      quitApart: apart(keyBox('Escape')) && apart(keyBox('Enter')),
      padShown: getComputedStyle(pad).display !== 'none', ratio: window.devicePixelRatio,
      viewport: { width: window.innerWidth, height: window.innerHeight },
      rendering: getComputedStyle(canvas).imageRendering };
  });
}

async function checkLayout(page, { name, want }) {
  const got = await layoutOf(page);
  const c = got.canvas;
  const scale = c.width * got.ratio / width;
  const near = (a, b) => Math.abs(a - b) < 0.01;
  const wholeSteps = scale > 1.99 && near(scale, Math.round(scale));
  const wanted = [
    ['inside the viewport', c.left >= 0 && c.top >= 0 && c.right <= got.viewport.width && c.bottom <= got.viewport.height],
    // Within a device pixel: the browser keeps lengths in 1/64 of a CSS pixel.
    ['4:3', Math.abs(c.width * 3 - c.height * 4) * got.ratio < 4],
    // Whole steps are never smoothed; any other fit is, so no row or column is dropped.
    [wholeSteps ? 'pixelated' : 'smoothed', got.rendering === (wholeSteps ? 'pixelated' : 'auto')],
    ['pad keys of 44 x 44 CSS pixels at least', !want.pad || got.smallKeys.length === 0],
    ['Q away from Esc and Invio', !want.pad || got.quitApart],
    ['whole steps', !want.whole || near(scale, Math.round(scale))],
    [`at least ${want.scaleAtLeast}x`, !want.scaleAtLeast || scale >= want.scaleAtLeast],
    [`above ${want.scaleAbove}x`, !want.scaleAbove || scale > want.scaleAbove],
    ['as wide as the viewport', !want.fitsWidth || c.width >= got.viewport.width - 1],
    [want.pad ? `the key pad ${want.pad} the canvas, on the first screen` : 'no key pad',
      !want.pad ? !got.padShown : got.padShown && got.pad.bottom <= got.viewport.height && got.pad.right <= got.viewport.width &&
        (want.pad === 'below' ? got.pad.top >= c.bottom - 0.5 : got.pad.left >= c.right - 0.5)],
    ['the key table beside the canvas', !want.keysBeside || got.keys.left >= c.right - 0.5],
    ['the key table below', !want.keysBelow || got.keys.top >= Math.max(c.bottom, got.pad.bottom) - 0.5],
    // Sideways, the exact fit of the room beside the pad rather than a smaller whole step.
    ['the room beside the pad filled', !want.fillsRoom || c.width >= got.viewport.width - got.pad.width - 1 ||
      c.height >= got.viewport.height - 1],
    ['centred with the pad and the switches and buttons beside it', !want.centredWithPad ||
      Math.abs((c.top + c.bottom) / 2 - (got.pad.top + got.controls.bottom) / 2) < 2],
    ['the switches and buttons within a screen of the canvas', !want.controlsInReach ||
      got.controls.bottom - c.top <= got.viewport.height],
  ];
  const failed = wanted.filter(([, ok]) => !ok).map(([what]) => what);
  check(failed.length === 0, `${name}: the canvas ${c.width.toFixed(1)} x ${c.height.toFixed(1)} at ` +
    `(${c.left.toFixed(1)}, ${c.top.toFixed(1)}), ${scale.toFixed(3)}x` +
    (failed.length ? `; wanted but not got: ${failed.join(', ')} (${JSON.stringify(got)})` : ''));
}

// Each layout in turn, then back to the first.
async function checkLayouts(page, layouts) {
  for (const layout of layouts) {
    await page.setViewportSize(layout.viewport);
    await page.waitForTimeout(100);
    await checkLayout(page, layout);
  }
  await page.setViewportSize(layouts[0].viewport);
}

// ---- settings kept when the tab goes without Q ----
// The first visit until its dialog has closed with the changed settings.
const untilChanged = firstVisit.slice(0, firstVisit.findIndex((s) => s.frame === 'settings_changed') + 1)
  .filter((s) => s.quiet === undefined);

// Each case changes the settings as the first visit does, then leaves the
// page its own way; the next page must start from the changed place.
const leavingCases = [
  { name: 'reloading the tab', leave: async (page) => { await page.reload(); return page; } },
  { name: 'closing the tab', leave: async (page, context) => { await page.close(); return context.newPage(); } },
];

async function openPage(context, url) {
  const page = await context.newPage();
  await page.clock.setFixedTime(new Date(Date.UTC(testDay.year, testDay.month - 1, testDay.day, 12)));
  await countTimers(page);
  page.on('pageerror', (error) => check(false, `no error on the page: ${error.message}`));
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: 20000 });
  return page;
}

async function checkSettingsKeptWithoutQ(browser, url, first, next) {
  for (const c of leavingCases) {
    const context = await browser.newContext({ timezoneId: 'UTC', viewport: { width: 1600, height: 1100 } });
    try {
      const page = await openPage(context, url);
      await runSteps(page, untilChanged, first, `${c.name} without Q`);
      const after = await c.leave(page, context);
      if (after !== page) {
        await after.clock.setFixedTime(new Date(Date.UTC(testDay.year, testDay.month - 1, testDay.day, 12)));
        await after.goto(url);
      }
      await after.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: 20000 });
      await waitForFrame(after, next, ['title'], `after ${c.name} without Q, the changed place is back`);
    } finally {
      await context.close();
    }
  }
}

// The dialog's "- OK -" stores the settings at once, so a browser killed
// later keeps them; a row accepted with Enter in a dialog still open is not
// stored, not even when the tab closes then.
async function checkSettingsStoredWhenDialogCloses(browser, url, first, settings) {
  const midDialog = [tap('Space'), settle(600), ...taps('Down', 6), tap('Enter'), settle(300),
    ...taps('Backspace', 3), ...typed('20'), tap('Enter'), settle(400)];
  const context = await browser.newContext({ timezoneId: 'UTC', viewport: { width: 1600, height: 1100 } });
  const stored = (page) => page.evaluate(() => localStorage.getItem('vorq.ini'));
  try {
    const page = await openPage(context, url);
    await runSteps(page, untilChanged, first, 'settings stored on "- OK -"');
    check(await stored(page) === settings.toString('hex'),
      `"- OK -" stores the settings at once, with the page still open (${await stored(page)})`);
    await runSteps(page, midDialog, first, 'a row accepted in an open dialog');
    await page.close({ runBeforeUnload: true });
    const after = await context.newPage();
    await after.goto(new URL('manifest.webmanifest', url).href);
    check(await stored(after) === settings.toString('hex'),
      `a row accepted with Enter but never confirmed is not stored when the tab closes (${await stored(after)})`);
  } finally {
    await context.close();
  }
}

// Earlier versions of the page kept vorq.ini only in the browser's database
// (the program's own database folder); a visitor's settings from then carry over.
async function checkEarlierStoreCarriedOver(browser, url, settings, next) {
  const context = await browser.newContext({ timezoneId: 'UTC', viewport: { width: 1600, height: 1100 } });
  try {
    const page = await context.newPage();
    // A file of the page's origin that runs no script, so nothing is stored by the page meanwhile.
    await page.goto(new URL('manifest.webmanifest', url).href);
    await page.evaluate(async (bytes) => {
      await new Promise((resolve, reject) => {
        const request = indexedDB.open('/vorq-stored', 21);
        request.onupgradeneeded = () => request.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
        request.onerror = () => reject(request.error);
        request.onsuccess = () => {
          const db = request.result;
          const transaction = db.transaction(['FILE_DATA'], 'readwrite');
          transaction.objectStore('FILE_DATA').put({ timestamp: new Date(2020, 0, 1), mode: 0o100666,
            contents: new Uint8Array(bytes) }, '/vorq-stored/vorq.ini');
          transaction.oncomplete = () => { db.close(); resolve(); };
          transaction.onerror = () => reject(transaction.error);
        };
      });
    }, [...settings]);
    await page.clock.setFixedTime(new Date(Date.UTC(testDay.year, testDay.month - 1, testDay.day, 12)));
    await page.goto(url);
    await page.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: 20000 });
    await waitForFrame(page, next, ['title'], 'a store of an earlier page in the browser\'s database carries over');
  } finally {
    await context.close();
  }
}

// ---- a phone ----
async function centreOf(page, selector) {
  const box = await page.locator(selector).boundingBox();
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

// A finger held on a button of the pad for ms.
async function holdTouch(page, cdp, selector, ms) {
  const point = await centreOf(page, selector);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
  await page.waitForTimeout(ms);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function checkPhone(browser, webDir, frames) {
  const server = await serve(webDir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const context = await browser.newContext({ timezoneId: 'UTC', viewport: { width: 390, height: 844 },
    deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  try {
    const page = await openPage(context, url);
    await checkLayouts(page, phoneLayouts);
    const codes = await page.evaluate(() => [...document.querySelectorAll('#pad button')].map((b) => b.dataset.code));
    const missing = padCodes.filter((code) => !codes.includes(code));
    check(missing.length === 0, `the pad offers every key of the program (missing: ${missing.join(' ') || 'none'})`);
    const captions = await page.evaluate(() => Object.fromEntries(['Escape', 'Delete', 'KeyQ'].map((code) =>
      [code, document.querySelector(`#pad [data-code="${code}"]`).textContent])));
    check(captions.Escape.includes('aiuto') && captions.Delete.includes('luminosità') && captions.KeyQ.includes('fine'),
      `the pad's keys say what they do (${JSON.stringify(captions)})`);

    await waitForFrame(page, frames, ['title'], 'phone title');
    await page.tap('#pad [data-code="Space"]');
    await page.waitForTimeout(2500);
    await waitForFrame(page, frames, ['sky'], 'phone: the pad\'s Spazio clears the title card');
    const cdp = await context.newCDPSession(page);
    await checkTimersCounted(page, 'phone: Pag↑ held', () => holdTouch(page, cdp, '#pad [data-code="PageUp"]', phoneHoldMs));
    await page.waitForTimeout(heldSettleMs);
    const steps = Array.from({ length: phoneSteps - 1 }, (_, i) => `time_step_${i + 2}`);
    await waitForFrame(page, frames, steps, `phone: holding the pad's Pag↑ for ${phoneHoldMs} ms steps the time more than once`);

    const before = await canvasRgb(page);
    await page.tap('#pad [data-code="ArrowRight"]');
    await page.waitForTimeout(heldSettleMs);
    check(differingPixels(before, await canvasRgb(page)).count > 0, 'phone: a tap of the pad\'s ▶ changes the view');

    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel="manifest"]');
      const m = await (await fetch(link.href)).json();
      const sizes = [];
      for (const icon of m.icons) {
        const image = new Image();
        image.src = new URL(icon.src, link.href).href;
        await image.decode();
        if (icon.sizes === `${image.naturalWidth}x${image.naturalHeight}`) sizes.push(image.naturalWidth);
      }
      return { display: m.display, start: m.start_url, sizes };
    });
    check(manifest.display === 'standalone' && manifest.start && manifest.sizes.some((size) => size >= 192),
      `the manifest makes the page installable (${JSON.stringify(manifest)})`);

    const kept = await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      const names = await caches.keys();
      const cache = await caches.open(names.find((name) => name.startsWith('vorq-')));
      return (await cache.keys()).map((request) => new URL(request.url).pathname);
    });
    const wantedKept = ['/', '/index.html', '/page.js', '/page.css', '/vorq.js', '/vorq.wasm', '/vorq.data'];
    const notKept = wantedKept.filter((name) => !kept.includes(name));
    check(notKept.length === 0, `after one visit the page's files are kept for offline use (missing: ${notKept.join(' ') || 'none'})`);

    // No network at all: the server is gone and the context is offline.
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
    await context.setOffline(true);
    await page.reload();
    await page.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: 20000 })
      .catch(() => {});
    check(await page.evaluate(() => document.body.dataset.state === 'running'), 'offline, the page loads and the program runs');
    await waitForFrame(page, frames, ['title'], 'offline: the sky appears');
  } finally {
    await context.close();
    server.close();
  }
}

// ---- sky links ----
// Each address must give the canvas of `vorq-headless --render` with the same
// options, pixel for pixel, and leave the program running.
const skyLinks = [
  { name: 'a sky link', query: 'date=2026-12-25&time=21:00&zone=1&place=44.5,12.2&view=250,10&constellations=1&plain=1' },
  { name: 'a sky link with the planets',
    query: 'date=2026-12-25&time=21:00&zone=1&place=44.5,12.2&view=250,10&constellations=1&plain=1&planets=1' },
  { name: 'a sky link aimed by name', query: 'date=2026-12-25&time=21:00&zone=1&place=44.5,12.2&view=Capella&plain=1' },
];
// The tags a social network or a newsletter adds to a shared link change nothing.
const taggedLink = { name: 'a sky link with tracking tags',
  query: `fbclid=IwAR2xQ&${skyLinks[0].query}&utm_source=newsletter&utm_medium=email&gclid=Cj0KCQ` };
const linkTimeoutMs = 40000;

function renderOptions(query) {
  return [...new URLSearchParams(query)].map(([name, value]) => (value === '1' && !/^(date|time|zone|place|view)$/.test(name)
    ? `--${name}` : `--${name}=${value}`));
}

function renderPicture(dir, query) {
  const run = spawnSync(headlessPath, ['--render', 'sky.png', ...renderOptions(query)], { cwd: dir, encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`vorq-headless --render ended with ${run.status}: ${run.stderr}`);
  return readSnapPng(path.join(dir, 'sky.png'), width, height);
}

async function openLink(context, url, query) {
  const page = await context.newPage();
  page.on('pageerror', (error) => check(false, `no error on the page: ${error.message}`));
  await page.goto(`${url}?${query}`);
  await page.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: linkTimeoutMs });
  return page;
}

async function checkSkyLinks(browser, url, dir, firstFrames) {
  const pictures = skyLinks.map((link) => renderPicture(dir, link.query));
  framesDiffer(pictures[0], pictures[1], height, 'the planets are in the picture of the sky link with them');
  const context = await browser.newContext({ timezoneId: 'UTC', viewport: { width: 1600, height: 1100 } });
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  try {
    for (let i = 0; i < skyLinks.length; i++) {
      const page = await openLink(context, url, skyLinks[i].query);
      const frames = { render: pictures[i] };
      if (!await waitForFrame(page, frames, ['render'], `${skyLinks[i].name}: the --render picture of the same options`)) continue;
      if (i === 0) {
        // The button's link brings the same sky back.
        await page.click('#share');
        await page.waitForFunction(() => !document.getElementById('notice').hidden);
        const shown = await page.evaluate(() => document.getElementById('notice-text').textContent);
        const address = (shown.match(/https?:\/\/\S+/) || [''])[0];
        const wanted = 'date=2026-12-25&time=21:00&zone=1&place=44.50,12.20&view=';
        check(address.includes(`?${wanted}`) && address.endsWith('&constellations=1&plain=1'),
          `"Link a questo cielo" gives the address of this sky (got "${shown}")`);
        const again = await openLink(context, url, address.split('?')[1] || '');
        await waitForFrame(again, frames, ['render'], 'the address of "Link a questo cielo" shows the same sky');
        await again.close();
        const tagged = await openLink(context, url, taggedLink.query);
        await waitForFrame(tagged, frames, ['render'], `${taggedLink.name}: the same sky`);
        await tagged.close();
      }
      await page.keyboard.down('ArrowRight');
      await page.waitForTimeout(50);
      await page.keyboard.up('ArrowRight');
      // A loaded machine may take a while to show the turn.
      let turned = false;
      for (let waited = 0; !turned && waited < 5000; waited += 100) {
        await page.waitForTimeout(100);
        turned = differingPixels(pictures[i], await canvasRgb(page)).count > 0;
      }
      check(turned, `${skyLinks[i].name}: the program runs on after it`);
      await page.close();
    }
    // A value that does not hold, or a view by a name not known: a short
    // message, and the start as always.
    const refused = [
      { query: 'date=2026-13-45&view=80,10', pair: 'date=2026-13-45', what: 'a bad date' },
      { query: 'view=Nessuno', pair: 'view=Nessuno', what: 'a view by a name not known' },
    ];
    for (const link of refused) {
      const page = await context.newPage();
      await page.clock.setFixedTime(new Date(Date.UTC(testDay.year, testDay.month - 1, testDay.day, 12)));
      page.on('pageerror', (error) => check(false, `no error on the page: ${error.message}`));
      await page.goto(`${url}?${link.query}`);
      await page.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: 20000 });
      await page.waitForFunction(() => !document.getElementById('notice').hidden, null, { timeout: 10000 }).catch(() => {});
      const message = await page.evaluate(() => ({ shown: !document.getElementById('notice').hidden,
        text: document.getElementById('notice-text').textContent }));
      check(message.shown && message.text.includes(link.pair) && message.text.includes('link'),
        `a sky link with ${link.what} says so over the canvas (${JSON.stringify(message)})`);
      await waitForFrame(page, firstFrames, ['title'], `after a sky link with ${link.what}, the program starts as always`);
      await page.close();
    }
  } finally {
    await context.close();
  }
}

// "Luna e pianeti" starts the program again with the bodies, and the browser
// keeps the choice for the next visit; the program's own link says they are on.
async function checkPlanetsSwitch(browser, url) {
  const context = await browser.newContext({ timezoneId: 'UTC', viewport: { width: 1600, height: 1100 } });
  try {
    const page = await openPage(context, url);
    await Promise.all([page.waitForEvent('load'), page.check('#planets')]);
    await page.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: 20000 });
    await page.reload();
    await page.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: 20000 });
    await page.click('#share');
    await page.waitForFunction(() => !document.getElementById('notice').hidden);
    const got = await page.evaluate(() => ({ checked: document.getElementById('planets').checked,
      kept: localStorage.getItem('vorq.planets'), link: document.getElementById('notice-text').textContent }));
    check(got.checked && got.kept === '1' && got.link.includes('&planets=1'),
      `"Luna e pianeti" switches the bodies on and is kept for the next visit (${JSON.stringify(got)})`);
  } finally {
    await context.close();
  }
}

// ---- faults of the download ----
// Without one of the program's files the page says so and offers to try
// again, which works once the file is there; without JavaScript it says so too.
async function checkFailedDownloads(browser, webDir, firstFrames) {
  for (const name of ['vorq.data', 'vorq.wasm']) {
    const options = { missing: new Set([`/${name}`]) };
    const server = await serve(webDir, options);
    const context = await browser.newContext({ timezoneId: 'UTC', viewport: { width: 1600, height: 1100 } });
    try {
      const page = await context.newPage();
      await page.clock.setFixedTime(new Date(Date.UTC(testDay.year, testDay.month - 1, testDay.day, 12)));
      await page.goto(`http://127.0.0.1:${server.address().port}/`);
      await page.waitForFunction(() => document.body.dataset.state === 'failed', null, { timeout: 20000 }).catch(() => {});
      const shown = await page.evaluate(() => ({ state: document.body.dataset.state,
        shown: !document.getElementById('failed').hidden, text: document.getElementById('failed').textContent }));
      check(shown.state === 'failed' && shown.shown && shown.text.includes(name) && shown.text.includes('Riprova') &&
        shown.text.includes('non si è caricato'), `without ${name} the page says so in Italian and offers "Riprova" (${JSON.stringify(shown)})`);
      options.missing.clear();
      await page.click('#retry');
      await page.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: 20000 }).catch(() => {});
      await waitForFrame(page, firstFrames, ['title'], `once ${name} is there, "Riprova" starts the program`);
    } finally {
      await context.close();
      await closeServer(server);
    }
  }
  const server = await serve(webDir);
  const context = await browser.newContext({ javaScriptEnabled: false });
  try {
    const page = await context.newPage();
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    const text = await page.locator('.noscript').textContent().catch(() => '');
    check(await page.locator('.noscript').isVisible() && text.includes('JavaScript'),
      `without JavaScript the page says it needs it ("${text}")`);
  } finally {
    await context.close();
    await closeServer(server);
  }
}

// ---- a new build for a returning visitor ----
// Files some hours old when first visited stay fresh in the browser's HTTP
// cache for a while; the offline copy of the next build must still come from
// the server, and the page must say that it is ready.
async function checkOfflineUpdate(browser, webDir) {
  const dir = path.join(workDir, 'old-build');
  fs.rmSync(dir, { recursive: true, force: true });
  fs.cpSync(webDir, dir, { recursive: true });
  const hoursAgo = new Date(Date.now() - 10 * 3600 * 1000);
  for (const name of fs.readdirSync(dir)) fs.utimesSync(path.join(dir, name), hoursAgo, hoursAgo);
  const server = await serve(dir, { lastModified: true });
  const url = `http://127.0.0.1:${server.address().port}/`;
  const context = await browser.newContext({ timezoneId: 'UTC', viewport: { width: 1600, height: 1100 } });
  try {
    const page = await openPage(context, url);
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => navigator.serviceWorker.controller ||
      new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve))));
    // The next build: a changed page.js and a service worker with a new version.
    fs.appendFileSync(path.join(dir, 'page.js'), '\nwindow.vorqNextBuild = true;\n');
    const worker = path.join(dir, 'service-worker.js');
    fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/vorq-[0-9a-f]+/, 'vorq-nextbuild'));
    await page.reload();
    await page.waitForFunction(() => !document.getElementById('notice').hidden &&
      document.getElementById('notice-text').textContent.includes('nuova versione'), null, { timeout: 20000 }).catch(() => {});
    const notice = await page.evaluate(() => ({ shown: !document.getElementById('notice').hidden,
      text: document.getElementById('notice-text').textContent, action: document.getElementById('notice-action').textContent }));
    check(notice.shown && notice.text.includes('nuova versione') && notice.action === 'Ricarica',
      `a returning visitor is told that a new version is ready (${JSON.stringify(notice)})`);
    if (notice.shown) await page.click('#notice-action');
    await page.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: 20000 }).catch(() => {});
    check(await page.evaluate(() => window.vorqNextBuild === true),
      'after the reload the page is the new build, although the old files were still fresh in the HTTP cache');
  } finally {
    await context.close();
    await closeServer(server);
  }
}

async function checkDrag(browser, webDir, frames) {
  const server = await serve(webDir);
  const context = await browser.newContext({ timezoneId: 'UTC', viewport: { width: 390, height: 844 },
    deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  try {
    const page = await openPage(context, `http://127.0.0.1:${server.address().port}/`);
    await waitForFrame(page, frames, ['title'], 'drag: the title card');
    await page.tap('#pad [data-code="Space"]');
    await page.waitForTimeout(2500);
    await waitForFrame(page, frames, ['sky'], 'drag: the sky');
    const cdp = await context.newCDPSession(page);
    const from = await centreOf(page, '#screen');
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [from] });
    for (let dx = 10; dx <= 100; dx += 10) {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: from.x + dx, y: from.y + 2 }] });
    }
    await page.waitForTimeout(dragHoldMs);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await page.waitForTimeout(heldSettleMs);
    const names = Array.from({ length: dragPasses }, (_, i) => `drag_${i + 1}`);
    await waitForFrame(page, frames, names, `a drag to the right across the sky for ${dragHoldMs} ms pans as Left held`);
  } finally {
    await context.close();
    await closeServer(server);
  }
}

// ---- here and now ----
// ?city=Roma and "Qui e ora" at Rome's position both start at the browser's
// (fixed) minute, 12:00 UT, at Rome's place and zone. The twin reaches the
// same with --city Roma and the local time 13:00 typed; then both set a time
// step of 0 and press Page Up, so the status line shows the local and universal time.
const hereSteps = (typedLocalTime) => [
  settle(2000), tap('Space'), settle(2500), tap('Space'), settle(600),
  ...(typedLocalTime ? [tap('Enter'), settle(300), ...taps('Backspace', 29), ...typed(typedLocalTime), tap('Enter'),
    settle(400)] : []),
  ...taps('Down', 5), tap('Enter'), settle(300), ...taps('Backspace', 6), ...typed('0'), tap('Enter'), settle(400),
  ...taps('Down', 3), tap('Enter'), settle(1500), tap('PgUp'), settle(800), frame('here'), tap('Q'), settle(300),
];
const rome = { latitude: 41.8919, longitude: 12.5113 };

async function openHerePage(browser, options, url, requests) {
  const context = await browser.newContext({ viewport: { width: 1600, height: 1100 }, ...options });
  const page = await context.newPage();
  page.on('pageerror', (error) => check(false, `no error on the page: ${error.message}`));
  page.on('request', (request) => requests.push(new URL(request.url()).pathname));
  await page.clock.setFixedTime(new Date(Date.UTC(testDay.year, testDay.month - 1, testDay.day, 12)));
  await page.goto(url);
  return { context, page };
}

async function checkHereAndNow(browser, url, here) {
  const cityRequests = [];
  const byCity = await openHerePage(browser, { timezoneId: 'UTC' }, `${url}?city=Roma`, cityRequests);
  try {
    await byCity.page.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: 20000 });
    await runSteps(byCity.page, hereSteps(null), here, '?city=Roma');
    check(cityRequests.some((p) => p.endsWith('/cities.dat')), '?city= fetches the city file');
  } finally {
    await byCity.context.close();
  }

  const positionRequests = [];
  const byPosition = await openHerePage(browser,
    { timezoneId: 'Europe/Rome', permissions: ['geolocation'], geolocation: rome }, url, positionRequests);
  try {
    await byPosition.page.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: 20000 });
    check(!positionRequests.some((p) => p.endsWith('/cities.dat')), 'the city file does not load with the page');
    await byPosition.page.click('#here-and-now');
    await byPosition.page.waitForURL((u) => !u.search, { timeout: 10000 }).catch(() => {});
    await byPosition.page.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: 20000 });
    await runSteps(byPosition.page, hereSteps(null), here, '"Qui e ora" at the position');
  } finally {
    await byPosition.context.close();
  }

  // Refused, the button asks for a city; its field keeps the keys it is typed with.
  const byName = await openHerePage(browser, { timezoneId: 'UTC' }, url, []);
  try {
    const page = byName.page;
    await page.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: 20000 });
    await page.click('#here-and-now');
    await page.waitForSelector('#city-form:not([hidden])', { timeout: 10000 }).catch(() => {});
    check(await page.evaluate(() => !document.getElementById('city-form').hidden), 'a refused position asks for a city');
    await page.keyboard.type('Pariss');
    check(await page.evaluate(() => document.getElementById('city-name').value === 'Pariss'),
      'the city field takes its keys from the program');
    await Promise.all([page.waitForNavigation(), page.keyboard.press('Enter')]);
    await page.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: 20000 }).catch(() => {});
    await page.waitForFunction(() => !document.getElementById('notice').hidden, null, { timeout: 10000 }).catch(() => {});
    const after = await page.evaluate(() => ({ state: document.body.dataset.state,
      text: document.getElementById('notice').hidden ? '' : document.getElementById('notice-text').textContent,
      field: !document.getElementById('city-form').hidden }));
    check(after.state === 'running' && after.text.includes('«Pariss»') && after.text.includes('Parigi') && after.field,
      `an unknown city is told in Italian with near spellings, the field open, the program running (${JSON.stringify(after)})`);
  } finally {
    await byName.context.close();
  }
}

function framesDiffer(a, b, rows, what) {
  check(differingPixels(a, b, rows).count > 0, what);
}

async function switchStates(page) {
  return page.evaluate(() => ({ names: document.getElementById('names').checked,
    night: document.getElementById('night').checked, search: window.location.search,
    background: getComputedStyle(document.body).backgroundColor, colour: getComputedStyle(document.body).color }));
}

// ?names=1&notte=1: the names and the reds, as the twin's --names --night draw
// them; the switches are kept for the next visit without them in the address,
// and unticking one opens the page again without it.
async function checkSwitches(browser, url, switched, plain) {
  const context = await browser.newContext({ timezoneId: 'UTC', viewport: { width: 1600, height: 1100 } });
  try {
    let page = await openPage(context, url + '?names=1&notte=1');
    let s = await switchStates(page);
    check(s.names && s.night, `the address turns both switches on (${JSON.stringify(s)})`);
    check(s.background === 'rgb(0, 0, 0)' && /^rgb\(\d+, 0, 0\)$/.test(s.colour) && s.colour !== 'rgb(0, 0, 0)',
      `at night the page round the canvas is black and dark red (${s.background}, ${s.colour})`);
    await runSteps(page, switchedVisit, switched, 'names and night');
    await page.close();

    page = await openPage(context, url);
    s = await switchStates(page);
    check(s.names && s.night, `the switches are kept for a visit without them in the address (${JSON.stringify(s)})`);
    await waitForFrame(page, switched, ['title'], 'kept switches: the night sky again');
    await Promise.all([page.waitForNavigation(), page.click('#night')]);
    await page.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: 20000 });
    s = await switchStates(page);
    check(s.names && !s.night && s.search.includes('night=0'),
      `unticking the night switch opens the page again without it (${JSON.stringify(s)})`);
    check(s.background !== 'rgb(0, 0, 0)', 'by day the page has its own colours again');
    await page.close();

    page = await openPage(context, url + '?nomi=0');
    s = await switchStates(page);
    check(!s.names && !s.night, `the Italian names of the switches work too (${JSON.stringify(s)})`);
    await waitForFrame(page, plain, ['title'], 'both switches off: the sky as designed');
  } finally {
    await context.close();
  }
}

// ---- pointing at the sky ----
// The DevTools protocol's sensor override stands for the phone's orientation
// sensor: a quaternion of the device in the earth's frame, from which the
// browser makes the absolute orientation event.
const orientation = 'absolute-orientation';

// The device held with its back towards azimuth and altitude (degrees): turned
// by -azimuth about the vertical, then tilted up by 90 + altitude, not rolled.
function quaternionFacing(azimuth, altitude) {
  const half = Math.PI / 360;
  const [cz, sz] = [Math.cos(-azimuth * half), Math.sin(-azimuth * half)];
  const [cx, sx] = [Math.cos((90 + altitude) * half), Math.sin((90 + altitude) * half)];
  return { x: cz * sx, y: sz * sx, z: sz * cx, w: cz * cx };
}

async function pointPhone(cdp, azimuth, altitude) {
  await cdp.send('Emulation.setSensorOverrideReadings',
    { type: orientation, reading: { quaternion: quaternionFacing(azimuth, altitude) } });
}

// Watches the canvas on every animation frame and notes when it last
// changed, and when the last orientation reading reached the page.
async function watchCanvas(page) {
  await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const context = canvas.getContext('2d');
    let last = '';
    window.canvasChangedAt = performance.now();
    window.readings = 0;
    window.addEventListener('deviceorientationabsolute', (event) => {
      window.readings += 1;
      window.readingAt = event.timeStamp;
    });
    const look = () => {
      const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
      let sum = 0;
      for (let i = 0; i < data.length; i += 4) sum = (sum * 31 + data[i] + data[i + 1] * 7 + data[i + 2] * 13) | 0;
      if (String(sum) !== last) window.canvasChangedAt = performance.now();
      last = String(sum);
      if (!window.stopWatching) requestAnimationFrame(look);
    };
    look();
  });
}

// Points the phone and waits for the reading to arrive and the canvas to be
// still for a while; returns how long after the reading the canvas last changed, in ms.
async function pointAndSettle(page, cdp, azimuth, altitude) {
  const before = await page.evaluate(() => window.readings);
  await pointPhone(cdp, azimuth, altitude);
  await page.waitForFunction((n) => window.readings > n, before, { timeout: 10000 }).catch(() => {});
  await page.waitForFunction(() => performance.now() - Math.max(window.canvasChangedAt, window.readingAt) > 1500,
    null, { timeout: 20000 });
  return page.evaluate(() => Math.max(0, window.canvasChangedAt - window.readingAt));
}

// The view as the words for the canvas give it: centre azimuth and altitude in whole degrees.
async function wordsOfView(page) {
  const words = await page.evaluate(() => document.getElementById('sky-words').textContent);
  const found = words.match(/azimut (\d+)°, altezza (\d+)°/);
  return { words, azimuth: found ? Number(found[1]) : NaN, altitude: found ? Number(found[2]) : NaN };
}

// The twin's frame after the arrow presses that give a view (the start-up
// view is azimuth 0.02 degrees at the horizon, the step 2 degrees): one pass each.
function viewScript(name, rights, ups) {
  const once = (key) => [`down ${key}`, 'wait 1', `up ${key}`, 'wait 30'];
  const lines = [`date ${testDay.year} ${testDay.month} ${testDay.day}`, 'wait 2000', 'tap Space', 'wait 2500'];
  for (let i = 0; i < rights; i++) lines.push(...once('Right'));
  for (let i = 0; i < ups; i++) lines.push(...once('Up'));
  lines.push('wait 500', `frame ${name}.frame`, 'tap Q', 'wait 300');
  return lines.join('\n') + '\n';
}

function twinViewFrame(dir, name, azimuth, altitude) {
  const rights = Math.round((azimuth * 100 - 2) / 200 + 180) % 180;
  const ups = Math.max(0, altitude - 30);
  fs.writeFileSync(path.join(dir, `${name}.txt`), viewScript(name, rights, ups));
  const run = spawnSync(headlessPath, [`${name}.txt`], { cwd: dir, encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`vorq-headless ended with ${run.status}: ${run.stderr}`);
  return { [name]: frameToRgb(fs.readFileSync(path.join(dir, `${name}.frame`))) };
}

const circularGap = (a, b) => Math.abs(((a - b) % 360 + 540) % 360 - 180);

// Where the phone points, and the view the page must come to: the centre on
// the pointed azimuth within a view step, and on the pointed altitude from 30
// degrees up, below that the horizon at the bottom (the centre at 30).
const pointedDirections = [
  { name: 'low, to the south-east', azimuth: 135, altitude: 10, centre: 30 },
  { name: 'high, to the south-west', azimuth: 250, altitude: 70, centre: 70 },
  { name: 'across north, to the north-east', azimuth: 20, altitude: 45, centre: 45 },
];

async function openPointingPage(browser, url) {
  const context = await browser.newContext({ timezoneId: 'UTC', viewport: { width: 1600, height: 1100 } });
  const page = await openPage(context, url);
  const cdp = await context.newCDPSession(page);
  return { context, page, cdp };
}

async function checkPointing(browser, url, dir) {
  const { context, page, cdp } = await openPointingPage(browser, url);
  try {
    await cdp.send('Emulation.setSensorOverrideEnabled', { enabled: true, type: orientation });
    await pointPhone(cdp, 0, 0);
    await page.waitForTimeout(2000);
    await pressKey(page, 'Space');
    await page.waitForTimeout(2500);
    await watchCanvas(page);
    await page.click('#point');
    check(await page.evaluate(() => document.getElementById('point').getAttribute('aria-pressed') === 'true' &&
      !document.getElementById('calibrate').hidden), '"Punta al cielo" is pressed and offers "Calibra"');

    for (const d of pointedDirections) {
      await pointAndSettle(page, cdp, d.azimuth, d.altitude);
      await page.waitForTimeout(1200);
      const view = await wordsOfView(page);
      check(circularGap(view.azimuth, d.azimuth) <= 2 && Math.abs(view.altitude - d.centre) <= 1,
        `pointing ${d.name} (${d.azimuth}°, ${d.altitude}°) turns the view there (${view.words.slice(0, 80)})`);
      const name = `pointed_${d.azimuth}`;
      await waitForFrame(page, twinViewFrame(dir, name, view.azimuth, view.altitude), [name],
        `pointing ${d.name}: the program's own screen for that view`);
      if (d === pointedDirections[0]) await checkSkyWords(page);
    }

    // A quarter turn is followed within a second.
    await pointAndSettle(page, cdp, 100, 10);
    const took = await pointAndSettle(page, cdp, 190, 10);
    const view = await wordsOfView(page);
    check(took > 0 && took < 1000 && circularGap(view.azimuth, 190) <= 2,
      `a turn of 90 degrees is followed within a second (took ${took.toFixed(0)} ms, to ${view.azimuth}°)`);

    // A still phone whose readings tremble by a degree presses no key and sets no timer.
    const before = await canvasRgb(page);
    const timers = await page.evaluate(() => window.timersSet);
    for (let i = 0; i < 30; i++) {
      await pointPhone(cdp, 190 + (i % 2 ? 1 : -1), 10 + ((i % 3) - 1));
      await page.waitForTimeout(100);
    }
    const set = (await page.evaluate(() => window.timersSet)) - timers;
    check(differingPixels(before, await canvasRgb(page)).count === 0 && set <= idleTimerLimit,
      `a still phone trembling by a degree moves nothing and the page sleeps (${set} timers in 3 s)`);

    await checkCalibration(page, cdp);

    // A pan of the user's own ends the following.
    await pressKey(page, 'Right');
    check(await page.evaluate(() => document.getElementById('point').getAttribute('aria-pressed') === 'false' &&
      document.getElementById('calibrate').hidden), 'an arrow key of the user ends "Punta al cielo"');
    await page.waitForTimeout(300);
    const turned = await canvasRgb(page);
    await pointAndSettle(page, cdp, 300, 40);
    check(differingPixels(turned, await canvasRgb(page)).count === 0, 'once ended, the phone no longer turns the view');
    await page.evaluate(() => { window.stopWatching = true; });
  } finally {
    await context.close();
  }
}

// "Calibra": the arrows turn the view by hand while following, and the
// difference is kept as the compass's correction.
async function checkCalibration(page, cdp) {
  await page.click('#calibrate');
  // Quick taps, each of which turns the view by one step.
  for (let i = 0; i < 5; i++) {
    await page.keyboard.down('ArrowRight');
    await page.keyboard.up('ArrowRight');
    await page.waitForTimeout(150);
  }
  await page.click('#calibrate');
  await page.waitForTimeout(1500);
  const kept = await page.evaluate(() => Number(sessionStorage.getItem('vorq.compass-offset')));
  check(Math.abs(kept - 10) <= 1.5 && await page.evaluate(() =>
    document.getElementById('point').getAttribute('aria-pressed') === 'true'),
  `"Calibra" keeps the 5 steps turned by hand as the compass's correction (${kept}°) and goes on following`);
  await pointAndSettle(page, cdp, 100, 10);
  await page.waitForTimeout(1200);
  const view = await wordsOfView(page);
  check(circularGap(view.azimuth, 110) <= 2, `after "Calibra" the phone pointing at 100° shows 110° (${view.azimuth}°)`);
}

// Without an orientation sensor the page says so and the button goes off.
async function checkNoSensor(browser, url) {
  const { context, page, cdp } = await openPointingPage(browser, url);
  try {
    await cdp.send('Emulation.setSensorOverrideEnabled', { enabled: true, type: orientation, metadata: { available: false } });
    await page.click('#point');
    await page.waitForFunction(() => !document.getElementById('notice').hidden, null, { timeout: 10000 }).catch(() => {});
    const got = await page.evaluate(() => ({ text: document.getElementById('notice-text').textContent,
      pressed: document.getElementById('point').getAttribute('aria-pressed') }));
    check(got.text.startsWith('Sensore di orientamento non disponibile') && got.pressed === 'false',
      `with no sensor the page says so and "Punta al cielo" turns off (${JSON.stringify(got)})`);
  } finally {
    await context.close();
  }
}

// ---- the sky in words ----
// The canvas is described by a polite live region, which names the view's
// direction, its time and place and its bright stars, brightest first: here
// the view that the phone pointing low to the south-east gives.
async function checkSkyWords(page) {
  const got = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const words = document.getElementById(canvas.getAttribute('aria-describedby'));
    return { live: words && words.getAttribute('aria-live'), text: words ? words.textContent : '' };
  });
  const wanted = ['Vista verso sud-est, azimut 134°, altezza 30° al centro',
    'Ora locale 22:00 di domenica 5 gennaio 1997 (T.U. +1), a 44,50° N, 12,20° E', 'In vista: Sirio, Rigel', 'Betelgeuse', 'Costellazioni:', 'Cane Maggiore'];
  let at = 0;
  const missing = wanted.filter((w) => {
    const found = got.text.indexOf(w, at);
    if (found >= 0) at = found + w.length;
    return found < 0;
  });
  check(got.live === 'polite' && missing.length === 0, 'the canvas\'s words name its view, time, place and bright ' +
    `stars in order (missing: ${missing.join(' | ') || 'none'}; got "${got.text}")`);
}

// ---- accessibility ----
// axe-core on the page by day and by night: no serious or critical violation.
async function checkAccessibility(browser, url) {
  const axeSource = path.join(path.resolve(modulesDir), 'node_modules', 'axe-core', 'axe.min.js');
  for (const [mode, query] of [['day', '?night=0'], ['night', '?night=1']]) {
    const context = await browser.newContext({ timezoneId: 'UTC', viewport: { width: 1600, height: 1100 } });
    try {
      const page = await openPage(context, url + query);
      await page.addScriptTag({ path: axeSource });
      const violations = await page.evaluate(async () => (await window.axe.run(document)).violations
        .map((v) => ({ id: v.id, impact: v.impact, nodes: v.nodes.length })));
      const grave = violations.filter((v) => v.impact === 'serious' || v.impact === 'critical');
      check(grave.length === 0, `axe-core by ${mode}: no serious or critical violation ` +
        `(${violations.length} in all: ${JSON.stringify(violations)})`);
      const unnamed = await page.evaluate(() => [...document.querySelectorAll('button, input')]
        .filter((c) => !c.closest('[hidden]') && !(c.getAttribute('aria-label') || c.labels?.[0]?.textContent || c.textContent).trim())
        .map((c) => c.id || c.outerHTML.slice(0, 60)));
      check(unnamed.length === 0, `by ${mode} every button and switch has a name (unnamed: ${unnamed.join(' ') || 'none'})`);
    } finally {
      await context.close();
    }
  }
}

// ---- the twin's frames ----
// Each run of the twin is made once, when a group first asks for it, and
// checked for what its frames themselves must show before the browser is
// compared with them.
function twinRuns() {
  const nativeBuild = path.dirname(path.resolve(headlessPath));
  const dataDir = path.join(nativeBuild, 'data');
  // The page packs the data files that the native build made; the twin reads the same ones.
  const skyDataFiles = JSON.parse(fs.readFileSync(path.join(nativeBuild, 'generated', 'data_files.json'))).sky;
  const runDir = (name, extraFiles = []) => {
    const dir = fs.mkdtempSync(path.join(workDir, `${name}-`));
    for (const file of [...skyDataFiles, ...extraFiles]) {
      fs.copyFileSync(path.join(dataDir, file), path.join(dir, file));
    }
    return dir;
  };
  const made = new Map();
  const once = (name, make) => () => {
    if (!made.has(name)) made.set(name, make());
    return made.get(name);
  };
  const firstRun = once('first', () => {
    const dir = runDir('first');
    const frames = runHeadless(dir, firstVisit);
    const settings = fs.readFileSync(path.join(dir, 'vorq.ini'));
    check(settings.length === 10 && settings.readInt16LE(2) === 3000 && settings.readInt16LE(4) === 1000,
      'the settings dialog keys set a latitude of 30 degrees and a view step of 10 degrees in the twin');
    framesDiffer(frames.title, frames.sky, height, 'the title card is on the first screen and the key clears it');
    framesDiffer(frames.settings_changed, frames.right_1, height, 'Right pans the panorama');
    framesDiffer(frames.right_1, frames.right_2, height, 'each pass of Right pans again');
    return { frames, settings };
  });
  const first = () => firstRun().frames;
  const next = once('next', () => {
    const dir = runDir('next');
    fs.writeFileSync(path.join(dir, 'vorq.ini'), firstRun().settings);
    const frames = runHeadless(dir, nextVisit);
    framesDiffer(frames.sky, frames.time_step_1, statusRows, 'Page Up changes the status line');
    framesDiffer(first().title, frames.title, height, 'the next visit starts from the stored place');
    framesDiffer(frames.sky, frames.tap_instant, statusRows, 'a quick tap of Page Up steps the time');
    framesDiffer(frames.tap_instant, frames.tap_10_ms, statusRows, 'each quick tap of Page Up steps the time again');
    return frames;
  });
  const phone = once('phone', () => {
    const frames = runHeadless(runDir('phone'), phoneVisit);
    framesDiffer(frames.time_step_1, frames.time_step_2, statusRows, 'each pass of Page Up steps the time again');
    return frames;
  });
  const drag = once('drag', () => {
    const frames = runHeadless(runDir('drag'), dragVisit);
    framesDiffer(frames.sky, frames.drag_1, height, 'Left pans');
    return frames;
  });
  const here = once('here', () =>
    runHeadless(runDir('here', ['cities.dat']), hereSteps('1997 1 5 13 0'), ['--city', 'Roma']));
  const switched = once('switched', () => {
    const frames = runHeadless(runDir('switched', ['nomi.dat']), switchedVisit, switchedOptions);
    framesDiffer(frames.sky, frames.named, height, 'Enter fades the star names in');
    framesDiffer(first().title, frames.title, height, 'the night sky is not the day sky');
    return frames;
  });
  return { first, settings: () => firstRun().settings, next, phone, drag, here, switched, runDir };
}

// ---- search and tap ----
// "Cerca" turns the view to Sirius and opens its panel as C, the name and
// Enter do in the twin; a tap on the star, once the panel is closed, opens
// the panel that the twin's `click` opens; on the title card it is refused.
// The twin runs twice: first to find the brightest pixels near the middle,
// then with a click on each, to learn which of them is Sirius.
function searchTwinScript(clicks) {
  const lines = [`date ${testDay.year} ${testDay.month} ${testDay.day}`, 'wait 2000', 'frame title.frame', 'tap Space',
    'wait 2500',
    'tap C', 'wait 200', ...[...'SIRIO'].map((c) => `tap ${c}`), 'tap Enter', 'wait 800', 'frame found.frame',
    'tap Esc', 'wait 800', 'frame aimed.frame'];
  clicks.forEach((c, k) => lines.push(`click ${c.x} ${c.y}`, 'wait 800', `frame tapped${k}.frame`, `info tapped${k}.txt`,
    'tap Esc', 'wait 300'));
  return [...lines, 'tap Q', 'wait 300'].join('\n') + '\n';
}

function runSearchTwin(dir, clicks) {
  fs.writeFileSync(path.join(dir, 'search.txt'), searchTwinScript(clicks));
  const run = spawnSync(headlessPath, ['search.txt'], { cwd: dir, encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`vorq-headless ended with ${run.status}: ${run.stderr}`);
  const frames = {};
  for (const name of ['title', 'found', 'aimed', ...clicks.map((c, k) => `tapped${k}`)]) {
    frames[name] = frameToRgb(fs.readFileSync(path.join(dir, `${name}.frame`)));
  }
  return frames;
}

// The pixels of the brightest shade within 60 pixels of the middle column,
// under the status line and above the landscape, the nearest the centre first.
function brightestNearMiddle(rgb) {
  const pixels = [];
  for (let y = 30; y < 400; y++) {
    for (let x = 260; x < 380; x++) {
      const i = (y * width + x) * 3;
      pixels.push({ x, y, value: rgb[i] + rgb[i + 1] + rgb[i + 2] });
    }
  }
  const brightest = Math.max(...pixels.map((p) => p.value));
  const centre = (p) => (p.x - 320) ** 2 + (p.y - 240) ** 2;
  return pixels.filter((p) => p.value === brightest).sort((a, b) => centre(a) - centre(b)).slice(0, 24);
}

// A body by name without the planets: the view turns as --render's does, and the page says how to see it.
const hiddenBodyLink = 'date=2026-01-25&time=22:00&zone=1&place=44.5,12.2&view=Luna';

async function checkSearchAndTap(browser, url, dir) {
  const candidates = brightestNearMiddle(runSearchTwin(dir, []).aimed);
  const frames = runSearchTwin(dir, candidates);
  const k = candidates.findIndex((c, i) =>
    fs.readFileSync(path.join(dir, `tapped${i}.txt`), 'utf8').split('\n')[1] === 'Sirio');
  if (!check(k >= 0, 'a click in the twin on one of the brightest pixels near the middle opens the panel of Sirius')) {
    return;
  }
  const star = candidates[k];
  const context = await browser.newContext({ timezoneId: 'UTC', viewport: { width: 1600, height: 1100 } });
  try {
    const page = await openPage(context, url);
    await page.waitForTimeout(2000);
    // Off the sky the field types nothing into the program: the Q of Aquila would end it.
    await page.fill('#search-name', 'Aquila');
    await page.click('#search-form button[type="submit"]');
    await page.waitForTimeout(1000);
    const early = await page.evaluate(() => ({ state: document.body.dataset.state,
      notice: !document.getElementById('notice').hidden }));
    check(early.state === 'running' && early.notice, `"Cerca" on the title card is refused with a notice (${JSON.stringify(early)})`);
    await waitForFrame(page, frames, ['title'], 'after "Cerca" on the title card, the card is still shown');
    await pressKey(page, 'Space');
    await page.waitForTimeout(2500);
    await page.fill('#search-name', 'Sirio');
    await page.click('#search-form button[type="submit"]');
    await waitForFrame(page, frames, ['found'], '"Cerca" with Sirio: the view turned and the panel');
    await page.keyboard.down('Escape');
    await page.waitForTimeout(40);
    await page.keyboard.up('Escape');
    await waitForFrame(page, frames, ['aimed'], 'Esc closes the panel');
    const box = await page.locator('#screen').boundingBox();
    await page.mouse.click(box.x + (star.x + 0.5) * box.width / width, box.y + (star.y + 0.5) * box.height / height);
    await waitForFrame(page, frames, [`tapped${k}`], `a click on Sirius at (${star.x}, ${star.y}) opens its panel`);
    await page.close();

    const link = await openLink(context, url, hiddenBodyLink);
    await waitForFrame(link, { render: renderPicture(dir, hiddenBodyLink) }, ['render'],
      'view=Luna without the planets: the --render picture of the same options');
    const notice = await link.evaluate(() => ({ shown: !document.getElementById('notice').hidden,
      text: document.getElementById('notice-text').textContent }));
    check(notice.shown && notice.text.includes('Luna e pianeti'),
      `view=Luna without the planets says that the Moon is drawn with "Luna e pianeti" (${JSON.stringify(notice)})`);
    await link.close();
  } finally {
    await context.close();
  }
}

// ---- the night's panel and the accurate sky ----
// The page's "Stasera" presses the program's key I: the canvas shows the
// panel STASERA as the twin's I shows it, and the next key closes it.
const tonightStart = [settle(2000), frame('title'), tap('Space'), settle(2500), frame('sky')];
const tonightTwin = [...tonightStart, tap('I'), settle(800), frame('tonight'), tap('Space'), settle(800),
  frame('closed'), tap('Q'), settle(300)];
// A sky link with precise=1 and the same without it.
const preciseLink = 'date=2026-12-25&time=21:00&zone=1&place=44.5,12.2&view=250,10&plain=1&planets=1&precise=1';

async function checkTonightAndPrecise(browser, url, dir) {
  const frames = runHeadless(dir, tonightTwin);
  framesDiffer(frames.sky, frames.tonight, height, 'the twin\'s I shows the panel over the sky');
  const context = await browser.newContext({ timezoneId: 'UTC', viewport: { width: 1600, height: 1100 } });
  try {
    const page = await context.newPage();
    page.on('pageerror', (error) => check(false, `no error on the page: ${error.message}`));
    await page.clock.setFixedTime(new Date(Date.UTC(testDay.year, testDay.month - 1, testDay.day, 12)));
    await page.goto(url);
    await page.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: 20000 });
    await runSteps(page, tonightStart, frames, 'tonight');
    await page.click('#tonight');
    await waitForFrame(page, frames, ['tonight'], '"Stasera" shows the panel STASERA of the key I');
    await pressKey(page, 'Space');
    await waitForFrame(page, frames, ['closed'], 'the next key closes the panel, as in the twin');
    await page.close();

    const precise = renderPicture(dir, preciseLink);
    framesDiffer(renderPicture(dir, preciseLink.replace('&precise=1', '')), precise, height,
      '--precise moves the sky of the picture');
    const linked = await openLink(context, url, preciseLink);
    await waitForFrame(linked, { render: precise }, ['render'], 'a sky link with precise=1: the --render --precise picture');
    await linked.close();
  } finally {
    await context.close();
  }
}

// ---- the groups ----
// The first visit on a desktop window, with its layouts, the end after Q, the
// restart, and the next visit with the stored settings.
async function checkVisits(browser, url, first, next) {
  const context = await browser.newContext({ timezoneId: 'UTC', viewport: { width: 1600, height: 1100 } });
  const page = await context.newPage();
  page.on('pageerror', (error) => check(false, `no error on the page: ${error.message}`));
  // Every key press as the page's own listeners left it, to see which the page kept from the browser.
  await page.addInitScript(() => {
    window.keyRecord = [];
    window.addEventListener('keydown', (e) => window.keyRecord.push({ code: e.code, prevented: e.defaultPrevented }));
  });
  await page.clock.setFixedTime(new Date(Date.UTC(testDay.year, testDay.month - 1, testDay.day, 12)));
  await countTimers(page);

  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: 20000 });
  check(await page.evaluate(() => document.activeElement === document.getElementById('screen')),
    'the canvas has the keyboard focus on load');
  const layout = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    return { steps: canvas.getBoundingClientRect().width * window.devicePixelRatio / canvas.width,
      tall: canvas.getBoundingClientRect().height * window.devicePixelRatio / canvas.height,
      rendering: getComputedStyle(canvas).imageRendering };
  });
  check(layout.steps >= 1 && Number.isInteger(layout.steps) && layout.steps === layout.tall &&
    layout.rendering === 'pixelated', `the canvas is scaled by whole steps, pixelated (${JSON.stringify(layout)})`);
  check(await page.evaluate(() => document.getElementById('keys').textContent.includes('Spazio')),
    'the keys are listed beside the canvas');
  await checkLayouts(page, desktopLayouts);

  await runSteps(page, firstVisit, first, 'first visit');
  await page.waitForFunction(() => document.body.dataset.state === 'ended', null, { timeout: 10000 })
    .catch(() => {});
  const end = await page.evaluate(() => ({ state: document.body.dataset.state,
    shown: !document.getElementById('ended').hidden, text: document.getElementById('ended').textContent }));
  check(end.state === 'ended' && end.shown && end.text.includes('terminato') && end.text.includes('VER:1.0'),
    'after Q the page says that the program has ended, with its banner');
  await checkKeysKeptFromBrowser(page, ['Space', 'Backspace', 'F1', 'ArrowRight', 'ArrowDown', 'KeyQ']);

  await page.click('#restart');
  await runSteps(page, [settle(1000), frame('title')], next, 'restart');
  check(await page.evaluate(() => document.activeElement === document.getElementById('screen')),
    'the restarted program has the keyboard focus');

  await page.reload();
  await page.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: 20000 });
  await runSteps(page, nextVisit.slice(0, -2), next, 'next visit');
  await checkBlurReleasesKeys(page);
  await checkTabMovesOn(page);
  await runSteps(page, nextVisit.slice(-2), next, 'next visit');
  await page.waitForFunction(() => document.body.dataset.state === 'ended', null, { timeout: 10000 })
    .catch(() => {});
  check(await page.evaluate(() => document.body.dataset.state === 'ended'), 'Q ends the next visit too');
  await checkKeysKeptFromBrowser(page, ['PageUp']);
  await context.close();
}

// Each group runs in a browser of its own on the page served from WEB_DIR at
// url, with the twin's runs it compares with; tests/CMakeLists.txt makes one
// CTest entry of each name here.
// What the checks of page_reach.mjs take from this session.
const reachTools = (browser) => ({ browser, webDir, testDay, check, serve, closeServer, openPage, canvasRgb,
  differingPixels, waitForFrame, axePath: path.join(path.resolve(modulesDir), 'node_modules', 'axe-core', 'axe.min.js') });

const groups = {
  visits: (browser, url, twin) => checkVisits(browser, url, twin.first(), twin.next()),
  settings_store: async (browser, url, twin) => {
    await checkSettingsKeptWithoutQ(browser, url, twin.first(), twin.next());
    await checkSettingsStoredWhenDialogCloses(browser, url, twin.first(), twin.settings());
    await checkEarlierStoreCarriedOver(browser, url, twin.settings(), twin.next());
  },
  phone: (browser, url, twin) => checkPhone(browser, webDir, twin.phone()),
  drag: (browser, url, twin) => checkDrag(browser, webDir, twin.drag()),
  sky_links: (browser, url, twin) => checkSkyLinks(browser, url, twin.runDir('link', ['nomi.dat']), twin.first()),
  planets_switch: (browser, url, twin) => checkPlanetsSwitch(browser, url),
  failed_downloads: (browser, url, twin) => checkFailedDownloads(browser, webDir, twin.first()),
  offline_update: (browser, url, twin) => checkOfflineUpdate(browser, webDir),
  here_and_now: (browser, url, twin) => checkHereAndNow(browser, url, twin.here()),
  switches: (browser, url, twin) => checkSwitches(browser, url, twin.switched(), twin.first()),
  pointing: (browser, url, twin) => checkPointing(browser, url, twin.runDir('point')),
  no_sensor: (browser, url, twin) => checkNoSensor(browser, url),
  accessibility: (browser, url, twin) => checkAccessibility(browser, url),
  search: (browser, url, twin) => checkSearchAndTap(browser, url, twin.runDir('search', ['nomi.dat'])),
  tonight_precise: (browser, url, twin) => checkTonightAndPrecise(browser, url, twin.runDir('tonight', ['nomi.dat'])),
  control_keys: (browser, url, twin) => checkControlKeys(reachTools(browser), url, twin.first()),
  night_and_axe: (browser, url, twin) => checkNightAndAxe(reachTools(browser), url),
  pinch_and_clicks: (browser, url, twin) => checkPinchAndClicks(reachTools(browser), url, twin.phone()),
  city_notes: (browser, url, twin) => checkCityNotes(reachTools(browser)),
  addresses: (browser, url, twin) => checkAddresses(reachTools(browser), url, twin.first()),
  damaged_city_file: (browser, url, twin) => checkDamagedCityFile(reachTools(browser)),
  first_visit: (browser, url, twin) => checkFirstVisit(reachTools(browser)),
};

async function main() {
  const group = groups[groupName];
  if (!group) {
    console.error(`browser_session.mjs: no group named '${groupName}' (the groups: ${Object.keys(groups).join(' ')})`);
    process.exit(2);
  }
  fs.rmSync(workDir, { recursive: true, force: true });
  fs.mkdirSync(workDir, { recursive: true });
  const twin = twinRuns();
  const server = await serve(webDir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({
    executablePath: findChromium(),
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
  try {
    await group(browser, url, twin);
  } finally {
    await browser.close();
    server.close();
  }
  console.log(`${groupName}: ${passes} passed, ${failures} failed`);
  process.exit(failures === 0 && passes > 0 ? 0 : 1);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
