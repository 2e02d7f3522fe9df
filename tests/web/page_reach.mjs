// The page as people reach it: its controls from the keyboard and by clicks
// with no pointer, night mode's reds and their contrast (the page's styles
// and the canvas), axe-core by day and at night, pinch-zoom, the city's notes
// in Italian, an address that is attacked or shared with tags, a switch that
// keeps the sky, the offline copy's city file, and the first visit's bytes
// and time on a slow link.
//
// Each check takes the browser session's own tools in t: check, serve,
// closeServer, openPage, canvasRgb, differingPixels, waitForFrame, testDay,
// axePath (axe-core's script) and webDir.
const fixedNoon = (t) => new Date(Date.UTC(t.testDay.year, t.testDay.month - 1, t.testDay.day, 12));
const running = (page, timeout = 20000) =>
  page.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout }).catch(() => {});

async function noticeText(page) {
  await page.waitForFunction(() => !document.getElementById('notice').hidden, null, { timeout: 10000 }).catch(() => {});
  return page.evaluate(() => (document.getElementById('notice').hidden ? '' : document.getElementById('notice-text').textContent));
}

async function withServer(t, options, run) {
  const server = await t.serve(t.webDir, options);
  try {
    return await run(`http://127.0.0.1:${server.address().port}/`);
  } finally {
    await t.closeServer(server);
  }
}

async function withContext(t, options, run) {
  const context = await t.browser.newContext({ timezoneId: 'UTC', viewport: { width: 1280, height: 800 }, ...options });
  try {
    return await run(context);
  } finally {
    await context.close();
  }
}

// ---- the keyboard on the page's controls ----
// Tab reaches every control in turn (the city field once open); a focused control acts on its own keys
// (Space on a button or a switch, Space in a field) and the program gets none of them.
const tabOrder = ['planets', 'names', 'night', 'here-and-now', 'share', 'tonight', 'point', 'search-name', 'search-go', 'city-name',
  'city-go', 'licence'];

export async function checkControlKeys(t, url, frames) {
  await withContext(t, {}, async (context) => {
    const page = await t.openPage(context, url);
    await t.waitForFrame(page, frames, ['title'], 'keys on the controls: the title card');
    const before = await t.canvasRgb(page);
    const cases = [
      { name: 'Space on "Link a questo cielo" shows the link', id: 'share', key: 'Space',
        done: () => !document.getElementById('notice').hidden },
      { name: 'Enter on "Chiudi" closes the notice', id: 'notice-close', key: 'Enter',
        done: () => document.getElementById('notice').hidden },
    ];
    for (const c of cases) {
      await page.focus(`#${c.id}`);
      await page.keyboard.press(c.key);
      await page.waitForFunction(c.done, null, { timeout: 3000 }).catch(() => {});
      t.check(await page.evaluate(c.done), `keyboard: ${c.name}`);
    }
    await page.click('#here-and-now');
    await page.waitForSelector('#city-form:not([hidden])', { timeout: 10000 }).catch(() => {});
    await page.focus('#city-name');
    await page.keyboard.type('San Marino');
    await page.waitForTimeout(1500);
    t.check(await page.evaluate(() => document.getElementById('city-name').value) === 'San Marino',
      'keyboard: the city field keeps its Space');
    t.check(t.differingPixels(before, await t.canvasRgb(page)).count === 0,
      'keyboard: the keys of the controls never reach the program (the title card stays)');

    const reached = [];
    await page.evaluate(() => document.getElementById('screen').focus());
    for (let i = 0; i < tabOrder.length; i++) {
      await page.keyboard.press('Tab');
      reached.push(await page.evaluate(() => document.activeElement.id || document.activeElement.tagName));
    }
    t.check(tabOrder.every((id, i) => reached[i] === id), `Tab reaches every control in turn (${reached.join(' ')})`);

    // The names switch presses N for the visitor, who stays on the switch.
    await page.focus('#names');
    await page.keyboard.press('Space');
    await page.waitForFunction(() => window.location.search.includes('names=1'), null, { timeout: 3000 }).catch(() => {});
    const ticked = await page.evaluate(() => ({ checked: document.getElementById('names').checked,
      focus: document.activeElement.id, search: window.location.search }));
    t.check(ticked.checked && ticked.focus === 'names' && ticked.search.includes('names=1'),
      `keyboard: Space ticks a switch, which keeps the focus (${JSON.stringify(ticked)})`);
  });
}

// ---- night mode ----
// Every colour the page shows at night, from the computed styles of every
// element (and of the controls with the focus), is a red or black, and every
// text reads at 4.5:1 on what is behind it.
function nightColours() {
  const parse = (text) => {
    const m = text.match(/rgba?\(([\d.]+), ([\d.]+), ([\d.]+)(?:, ([\d.]+))?\)/);
    return m ? { r: +m[1], g: +m[2], b: +m[3], a: m[4] === undefined ? 1 : +m[4] } : null;
  };
  const luminance = ({ r, g, b }) => [r, g, b].map((v) => {
    const c = v / 255;
    return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  }).reduce((sum, v, i) => sum + v * [0.2126, 0.7152, 0.0722][i], 0);
  const ground = (element) => {
    for (let e = element; e; e = e.parentElement) {
      const c = parse(getComputedStyle(e).backgroundColor);
      if (c && c.a > 0) return c;
    }
    return { r: 255, g: 255, b: 255, a: 1 };
  };
  const notRed = [];
  const faint = [];
  const look = (element, what) => {
    const style = getComputedStyle(element);
    const colours = [['color', style.color], ['background', style.backgroundColor], ['accent', style.accentColor],
      ['outline', style.outlineStyle !== 'none' ? style.outlineColor : ''],
      ...['Top', 'Right', 'Bottom', 'Left'].map((side) => ['border', style[`border${side}Width`] !== '0px' &&
        style[`border${side}Style`] !== 'none' ? style[`border${side}Color`] : ''])];
    for (const [name, text] of colours) {
      const c = parse(text);
      if (c && c.a > 0 && (c.g !== 0 || c.b !== 0)) notRed.push(`${what} ${name} ${text}`);
    }
    const hasText = [...element.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim());
    const box = element.getBoundingClientRect();
    if (hasText && box.width > 0 && style.visibility !== 'hidden') {
      const a = luminance(parse(style.color));
      const b = luminance(ground(element));
      const ratio = (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
      if (ratio < 4.5) faint.push(`${what} ${style.color} ${ratio.toFixed(2)}:1`);
    }
  };
  const name = (e) => e.id ? `#${e.id}` : e.tagName.toLowerCase() + (e.className ? `.${e.className}` : '');
  for (const element of document.querySelectorAll('body *')) {
    if (element.closest('[hidden], noscript, script')) continue;
    look(element, name(element));
  }
  look(document.documentElement, 'html');
  for (const element of document.querySelectorAll('button, input, a, #screen')) {
    if (element.closest('[hidden]') || element.closest('#pad')) continue;
    element.focus({ focusVisible: true });
    look(element, `${name(element)}:focus`);
  }
  return { notRed, faint };
}

// The status line's text at night, the commonest lit colour of its rows (a
// star may shine among them): its contrast on black.
function statusLineContrast(rgb, width, rows) {
  const counts = new Map();
  for (let i = 0; i < width * rows; i++) {
    if (rgb[i * 3] !== 0) counts.set(rgb[i * 3], (counts.get(rgb[i * 3]) || 0) + 1);
  }
  if (counts.size === 0) return 0;
  const red = [...counts].reduce((a, b) => (b[1] > a[1] ? b : a))[0];
  const c = red / 255;
  const linear = c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  return (0.2126 * linear + 0.05) / 0.05;
}

async function seriousAxeViolations(t, page) {
  await page.addScriptTag({ path: t.axePath });
  return page.evaluate(async () => {
    const result = await window.axe.run(document, { resultTypes: ['violations'] });
    return result.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
      .map((v) => `${v.id} (${v.nodes.length}: ${v.nodes.slice(0, 3).map((n) => n.target.join(' ')).join(', ')})`);
  });
}

const axeCases = [
  { name: 'by day on a desktop', query: '', context: {} },
  { name: 'at night on a desktop', query: '?night=1', context: {} },
  { name: 'by day on a phone', query: '', context: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true } },
  { name: 'at night on a phone', query: '?night=1', context: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true } },
];

export async function checkNightAndAxe(t, url) {
  for (const c of axeCases) {
    await withContext(t, c.context, async (context) => {
      const page = await t.openPage(context, url + c.query);
      const violations = await seriousAxeViolations(t, page);
      t.check(violations.length === 0, `axe-core ${c.name}: no serious or critical violation (${violations.join('; ') || 'none'})`);
      if (!c.query) return;
      const { notRed, faint } = await page.evaluate(nightColours);
      t.check(notRed.length === 0, `${c.name}: every colour of the page is a red or black (not: ${notRed.slice(0, 8).join('; ') || 'none'})`);
      t.check(faint.length === 0, `${c.name}: every text reads at 4.5:1 at least (not: ${faint.slice(0, 8).join('; ') || 'none'})`);
    });
  }
  // The canvas's status line, in the bright and the plain rendering.
  await withContext(t, {}, async (context) => {
    const page = await t.openPage(context, url + '?night=1');
    await page.keyboard.press('Space');
    await page.waitForTimeout(3000);
    for (const rendering of ['bright', 'plain']) {
      await page.keyboard.press('PageUp');
      await page.waitForTimeout(800);
      const contrast = statusLineContrast(await t.canvasRgb(page), 640, 20);
      console.log(`MEASURED: the night status line in the ${rendering} rendering at ${contrast.toFixed(2)}:1`);
      t.check(contrast >= 4.5, `at night the canvas's status line reads at ${contrast.toFixed(2)}:1 in the ${rendering} rendering (wanted 4.5:1)`);
      await page.keyboard.press('Delete');
      await page.waitForTimeout(500);
    }
  });
}

// ---- a phone: pinch-zoom and clicks on the pad ----
export async function checkPinchAndClicks(t, url, frames) {
  const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
  await withContext(t, phone, async (context) => {
    const page = await t.openPage(context, url);
    await t.waitForFrame(page, frames, ['title'], 'pad clicks: the title card');
    await page.evaluate(() => document.querySelector('#pad [data-code="Space"]').click());
    await page.waitForTimeout(2500);
    await t.waitForFrame(page, frames, ['sky'], 'a click with no pointer on the pad\'s Spazio clears the title card');

    // Two fingers spread on the canvas; the browser zooms only where the canvas lets it.
    const cdp = await context.newCDPSession(page);
    const box = await page.locator('#screen').boundingBox();
    const x = box.x + box.width / 2;
    const y = box.y + box.height / 2;
    const fingers = (d) => [{ x: x - d, y, id: 1 }, { x: x + d, y, id: 2 }];
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers(20) });
    for (let d = 30; d <= 120; d += 10) {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: fingers(d) });
      await page.waitForTimeout(16);
    }
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await page.waitForTimeout(500);
    const pinch = await page.evaluate(() => ({ scale: window.visualViewport.scale,
      touchAction: getComputedStyle(document.getElementById('screen')).touchAction,
      viewport: document.querySelector('meta[name="viewport"]').content }));
    t.check(pinch.scale > 1.5 && pinch.touchAction.includes('pinch-zoom') && !/user-scalable=no|maximum-scale=1\b/.test(pinch.viewport),
      `two fingers on the canvas zoom the page (${JSON.stringify(pinch)})`);

    const small = await page.evaluate(() => [...document.querySelectorAll('button, input, a, select')]
      .filter((e) => !e.closest('[hidden]') && e.getClientRects().length > 0)
      .map((e) => ({ what: e.id || e.dataset.code || e.textContent.trim(), box: e.getBoundingClientRect() }))
      .filter(({ box }) => box.width < 24 || box.height < 24).map(({ what, box }) => `${what} ${box.width.toFixed(0)} x ${box.height.toFixed(0)}`));
    t.check(small.length === 0, `every target on the phone is at least 24 x 24 (smaller: ${small.join(', ') || 'none'})`);
  });
}

// ---- the city's notes, in Italian, over a program that runs ----
const cityCases = [
  { name: 'a zone not of whole hours', query: '?city=Kolkata', wants: ['Asia/Kolkata', '30 minuti avanti'] },
  { name: 'a name of several places', query: '?city=Paris', wants: ['Ho preso Parigi (Paris, FR)', 'NOME, CC'] },
  { name: 'an unknown name', query: '?city=Atlantide', wants: ['«Atlantide»', 'Atlantis, ZA'], field: true },
  { name: 'no city file to be had', query: '?city=Roma', missing: true, wants: ['elenco delle città', 'connessione'], field: true },
];

export async function checkCityNotes(t) {
  for (const c of cityCases) {
    await withServer(t, { missing: new Set(c.missing ? ['/cities.dat'] : []) }, (url) => withContext(t, {}, async (context) => {
      const page = await t.openPage(context, url + c.query);
      const text = await noticeText(page);
      const got = await page.evaluate(() => ({ state: document.body.dataset.state, field: !document.getElementById('city-form').hidden,
        output: document.getElementById('program-output').textContent }));
      t.check(c.wants.every((w) => text.includes(w)) && got.state === 'running' && got.field === Boolean(c.field),
        `${c.name}: the notice says it in Italian and the program runs (${JSON.stringify({ text, ...got })})`);
    }));
  }
}

// ---- the address: attacks, bad values, a switch that keeps the sky ----
const badAddresses = [
  { name: 'an address of a megabyte', query: 'a=b&'.repeat(250000), wants: 'troppo lungo' },
  { name: 'more pairs than a sky has', query: 'x=1&'.repeat(60), wants: 'troppo lungo' },
  { name: 'a switch with a value of its own', query: 'names=2', wants: '«names=2»', unstored: 'vorq.names' },
  { name: 'now with a value of its own', query: 'now=2', wants: '«now=2»' },
  { name: 'a NUL in a city', query: 'city=Tokyo%00Roma', wants: '«city=Tokyo%00Roma»' },
  { name: 'a NUL after a date', query: 'date=2026-01-01%00', wants: '«date=2026-01-01%00»' },
];

// Keeps the module the page hands to create_vorq on window, so that a test can reach the program.
function keepProgramModule() {
  let create = null;
  Object.defineProperty(window, 'create_vorq', {
    configurable: true,
    get: () => create && ((module) => {
      window.vorqModule = module;
      return create(module);
    }),
    set: (f) => {
      create = f;
    },
  });
}

// The instant of the sky shown, from "Link a questo cielo".
async function linkedSky(page) {
  await page.click('#share');
  const text = await noticeText(page);
  await page.click('#notice-close');
  return new URLSearchParams((text.match(/\?(\S+)/) || ['', ''])[1]);
}

export async function checkAddresses(t, url, frames) {
  await withContext(t, {}, async (context) => {
    for (const c of badAddresses) {
      const page = await t.openPage(context, `${url}?${c.query}`);
      const text = await noticeText(page);
      await t.waitForFrame(page, frames, ['title'], `${c.name}: the program starts as always`);
      const stored = c.unstored ? await page.evaluate((key) => localStorage.getItem(key), c.unstored) : null;
      t.check(text.includes(c.wants) && stored === null && await page.evaluate(() => document.body.dataset.state === 'running'),
        `${c.name}: refused with a notice (${text.slice(0, 100)})`);
      await page.close();
    }
    // The current minute with a sky link's other options: the clock is fixed at 12:00 UT.
    for (const query of ['now&constellations=1', 'now=1&plain=1']) {
      const page = await t.openPage(context, `${url}?${query}`);
      await running(page, 40000);
      const sky = await linkedSky(page);
      const hour = (12 + Number(sky.get('zone'))) % 24;
      t.check(sky.get('time') === `${String(hour).padStart(2, '0')}:00` && sky.get('date') === '1997-01-05',
        `?${query} starts at the current minute (${sky.toString()})`);
      await page.close();
    }
  });
  // A program that dies (memory run out, as a megabyte address once made it) is
  // said to have stopped, and nothing after says it runs.
  await withContext(t, {}, async (context) => {
    await context.addInitScript(keepProgramModule);
    const page = await t.openPage(context, url);
    const died = await page.evaluate(() => {
      try {
        window.vorqModule._malloc(0x7ff00000);
      } catch (e) {
        // The abort's own error, once the page has been told.
      }
      return true;
    });
    await page.keyboard.press('PageUp');
    await page.waitForTimeout(500);
    const got = await page.evaluate(() => ({ state: document.body.dataset.state, status: document.getElementById('status').textContent,
      shown: !document.getElementById('failed').hidden, text: document.getElementById('failed-text').textContent }));
    t.check(died && got.state === 'failed' && got.shown && got.text.includes('fermato') && !got.status.includes('In funzione'),
      `a program that runs out of memory is reported as stopped (${JSON.stringify(got)})`);
  });
  // A switch keeps the sky shown: the instant, the place and the view.
  await withContext(t, {}, async (context) => {
    const link = 'date=2026-12-25&time=21:15&zone=1&place=44.5,12.2&view=60,10';
    let page = await t.openPage(context, `${url}?${link}`);
    await running(page, 40000);
    const shown = await linkedSky(page);
    const same = (a, b) => ['date', 'time', 'zone', 'place', 'view'].every((n) => a.get(n) === b.get(n));
    // The names switch presses N on the sky shown; the night switch opens the page again on it.
    await page.check('#names');
    await page.waitForFunction(() => window.location.search.includes('names=1'));
    await page.waitForTimeout(500);
    let after = await linkedSky(page);
    t.check(same(shown, after) && after.get('names') === '1',
      `ticking "nomi delle stelle" keeps the sky shown (${shown.toString()} then ${after.toString()})`);
    await Promise.all([page.waitForNavigation(), page.check('#night')]);
    await running(page, 40000);
    after = await linkedSky(page);
    t.check(same(shown, after) && after.get('night') === '1' && after.get('names') === '1',
      `ticking "visione notturna" keeps the sky shown (${shown.toString()} then ${after.toString()})`);
    await page.close();

    page = await t.openPage(context, `${url}?names=1`);
    const before = await linkedSky(page);
    await Promise.all([page.waitForNavigation(), page.check('#planets')]);
    await running(page, 40000);
    after = await linkedSky(page);
    t.check(same(before, after) && after.get('planets') === '1',
      `on a ?names=1 page "Luna e pianeti" keeps the sky shown (${before.toString()} then ${after.toString()})`);
  });
}

// ---- the offline copy never keeps a damaged city file ----
const captivePortal = '<!doctype html><html><body>Accedi alla rete Wi-Fi</body></html>';

export async function checkDamagedCityFile(t) {
  const options = { replaced: { '/cities.dat': captivePortal } };
  await withServer(t, options, (url) => withContext(t, {}, async (context) => {
    const page = await t.openPage(context, url);
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => navigator.serviceWorker.controller ||
      new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve))));
    await page.goto(url + '?city=Roma');
    await running(page);
    const text = await noticeText(page);
    const kept = await page.evaluate(async () => {
      for (const name of await caches.keys()) {
        if (await (await caches.open(name)).match('cities.dat')) return true;
      }
      return false;
    });
    t.check(text.includes('danneggiato') && !kept,
      `a captive portal's page for the city file is told and not kept offline (${JSON.stringify({ text, kept })})`);
    delete options.replaced['/cities.dat'];
    await page.reload();
    await running(page);
    const later = await page.evaluate(() => (document.getElementById('notice').hidden ? '' : document.getElementById('notice-text').textContent));
    t.check(!later.includes('danneggiato') && !later.includes('Non conosco'),
      `once the network answers with the city file, the city is found (${later})`);
  }));
}

// ---- the first visit ----
// Each file comes once with its bytes (the offline copy asks again and hears
// "not modified"); a sky link is covered while its keys set the sky; and the
// first picture on a slow link with a slow processor is timed.
const slowLink = { offline: false, latency: 562.5, downloadThroughput: 180000, uploadThroughput: 84375 };

async function timeToFirstPicture(t, url) {
  return withContext(t, {}, async (context) => {
    const page = await context.newPage();
    await page.addInitScript(() => {
      const put = CanvasRenderingContext2D.prototype.putImageData;
      CanvasRenderingContext2D.prototype.putImageData = function (...args) {
        if (window.firstPictureMs === undefined) window.firstPictureMs = performance.now();
        return put.apply(this, args);
      };
    });
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', slowLink);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await page.goto(url);
    await page.waitForFunction(() => window.firstPictureMs !== undefined, null, { timeout: 60000 });
    return page.evaluate(() => window.firstPictureMs);
  });
}

export async function checkFirstVisit(t) {
  const log = [];
  await withServer(t, { lastModified: true, gzip: true, log }, async (url) => {
    await withContext(t, {}, async (context) => {
      const page = await t.openPage(context, url);
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForTimeout(1000);
      const bodies = {};
      for (const answer of log) if (answer.status === 200) bodies[answer.name] = (bodies[answer.name] || 0) + 1;
      const twice = Object.entries(bodies).filter(([, n]) => n > 1).map(([name, n]) => `${name} ${n}`);
      t.check(twice.length === 0 && bodies['/vorq.wasm'] === 1 && bodies['/vorq.data'] === 1,
        `the first visit downloads each file once (${JSON.stringify(bodies)})`);

      const link = await context.newPage();
      await link.goto(`${url}?date=2026-12-25&time=21:00&view=250,10`);
      await link.waitForFunction(() => document.body.dataset.state === 'link', null, { timeout: 20000 }).catch(() => {});
      const covered = await link.evaluate(() => {
        const cover = document.getElementById('cover');
        const canvas = document.getElementById('screen').getBoundingClientRect();
        const box = cover.getBoundingClientRect();
        return { state: document.body.dataset.state, shown: cover.checkVisibility(), opaque: getComputedStyle(cover).backgroundColor === 'rgb(0, 0, 0)',
          over: box.left <= canvas.left && box.top <= canvas.top && box.right >= canvas.right && box.bottom >= canvas.bottom,
          text: cover.textContent.trim() };
      });
      t.check(covered.state === 'link' && covered.shown && covered.opaque && covered.over && covered.text.includes('Preparazione del cielo'),
        `while a sky link types its sky, the canvas is covered (${JSON.stringify(covered)})`);
      await running(link, 40000);
      t.check(await link.evaluate(() => !document.getElementById('cover').checkVisibility()), 'the cover goes once the sky is set');
    });
    const ms = await timeToFirstPicture(t, url);
    console.log(`MEASURED: first picture on Fast 3G with the CPU slowed 4x: ${(ms / 1000).toFixed(2)} s`);
    t.check(ms < 6000, `the first picture comes on a slow link with a slow processor (${(ms / 1000).toFixed(2)} s)`);
  });
}
