// The page around the program: starts it, keeps the canvas as large as the
// window allows, gives it the keyboard, the on-screen key pad and drags across
// the sky, follows a sky link in the address, keeps the page working offline,
// and says when the program has ended or could not start.
'use strict';

(function () {
  const canvas = document.getElementById('screen');
  const stage = document.getElementById('stage');
  const pad = document.getElementById('pad');
  const ended = document.getElementById('ended');
  const output = document.getElementById('program-output');
  const restart = document.getElementById('restart');
  const status = document.getElementById('status');
  const failed = document.getElementById('failed');
  const failedText = document.getElementById('failed-text');
  const notice = document.getElementById('notice');
  const noticeText = document.getElementById('notice-text');
  const noticeAction = document.getElementById('notice-action');
  const planets = document.getElementById('planets');
  const share = document.getElementById('share');
  const switches = { names: document.getElementById('names'), night: document.getElementById('night') };
  const hereAndNow = document.getElementById('here-and-now');
  const cityForm = document.getElementById('city-form');
  const cityName = document.getElementById('city-name');
  // The same test as the style sheet's for the folded layout.
  const folded = window.matchMedia('(max-width: 60em), (pointer: coarse)');
  const sideways = window.matchMedia('(pointer: coarse) and (orientation: landscape)');
  const planetsKey = 'vorq.planets';
  const cover = document.getElementById('cover');
  let program = null;
  // The address's sky is set once; "Avvia di nuovo" starts as always.
  let linkFollowed = false;

  function setState(state, text) {
    document.body.dataset.state = state;
    status.textContent = text;
  }

  // A short message over the canvas, with a button that does something when action is given.
  function showNotice(text, action) {
    noticeText.textContent = text;
    noticeAction.hidden = !action;
    if (action) {
      noticeAction.textContent = action.label;
      noticeAction.onclick = action.run;
    }
    notice.hidden = false;
  }

  // A further note beside the one shown, or alone.
  function addNotice(text) {
    if (notice.hidden) {
      showNotice(text);
      return;
    }
    noticeText.textContent += ' ' + text;
  }

  // ---- the address (address.js): a notice for one that does not hold, and the page starts as always ----
  const address = vorqAddress.check(window.location.search);
  if (address.notice) showNotice(address.notice);
  const query = address.query;

  // The room the canvas may take, in CSS pixels: the stage beside the key
  // table or the pad; folded, the window's width and the height left over by the pad.
  function roomForCanvas() {
    if (!folded.matches) return { width: stage.clientWidth, height: stage.clientHeight };
    if (sideways.matches) return { width: stage.clientWidth, height: window.innerHeight };
    return { width: document.documentElement.clientWidth,
      height: Math.max(window.innerHeight - pad.offsetHeight, window.innerHeight / 2) };
  }

  // The largest size that fits. Where two or more device pixels fit each
  // screen pixel, whole steps with no smoothing (every pixel the same square
  // block); otherwise the exact fit, still 4:3, drawn smoothly, so that no row
  // or column is dropped and every pixel is as wide as the next.
  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const room = roomForCanvas();
    const fit = Math.min(room.width * ratio / canvas.width, room.height * ratio / canvas.height);
    // A phone held sideways has little room: there the exact fit wins over a smaller whole one.
    const whole = fit >= 2 && !sideways.matches;
    const steps = whole ? Math.floor(fit) : fit;
    // A width in device pixels divisible by 4 keeps the height whole at 4:3.
    const deviceWidth = Math.max(4, Math.floor(canvas.width * steps / 4) * 4);
    canvas.style.width = (deviceWidth / ratio) + 'px';
    canvas.style.height = (deviceWidth * 3 / 4 / ratio) + 'px';
    canvas.classList.toggle('smooth', !whole);
  }

  // ---- the key pad and drags: the keyboard's own events, from a finger or the mouse ----
  function sendKey(type, code) {
    document.dispatchEvent(new KeyboardEvent(type, { code, bubbles: true, cancelable: true }));
  }

  // The pad's keys go to the program as the canvas's: the canvas takes the focus from any control.
  function sendPadKey(type, code) {
    if (document.activeElement !== canvas) canvas.focus({ preventScroll: true });
    sendKey(type, code);
  }

  // A key the page presses for the visitor (a switch's): the program takes
  // it from the canvas, and the focus goes back to the control.
  function pressForVisitor(code) {
    const control = document.activeElement;
    sendPadKey('keydown', code);
    sendPadKey('keyup', code);
    if (control && control !== canvas) control.focus({ preventScroll: true });
  }

  function press(button, event) {
    event.preventDefault();
    if (button.classList.contains('down')) return;
    button.setPointerCapture(event.pointerId);
    button.classList.add('down');
    sendPadKey('keydown', button.dataset.code);
  }

  // A click with no pointer behind it (from assistive technology or a
  // script: its detail is 0) presses and releases the key at once; a finger's
  // or the mouse's has already acted through its pointer.
  function clicked(button, event) {
    if (event.detail !== 0) return;
    sendPadKey('keydown', button.dataset.code);
    sendPadKey('keyup', button.dataset.code);
  }

  function release(button) {
    if (!button.classList.contains('down')) return;
    button.classList.remove('down');
    sendPadKey('keyup', button.dataset.code);
  }

  for (const button of pad.querySelectorAll('button[data-code]')) {
    button.addEventListener('pointerdown', (event) => press(button, event));
    button.addEventListener('click', (event) => clicked(button, event));
    for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) {
      button.addEventListener(type, () => release(button));
    }
  }
  pad.addEventListener('contextmenu', (event) => event.preventDefault());

  // ---- the switches: names and night, from the address or as last kept ----
  // The address takes the options' names, English or Italian: ?names=1, ?nomi=1, ?night=1, ?notte=1.
  const switchNames = { names: ['names', 'nomi'], night: ['night', 'notte'] };

  function keptSwitch(name) {
    try {
      return localStorage.getItem('vorq.' + name) === '1';
    } catch (e) {
      return false;
    }
  }

  function keepSwitch(name, on) {
    try {
      localStorage.setItem('vorq.' + name, on ? '1' : '0');
    } catch (e) {
      // A browser that keeps nothing still shows the switch for this visit.
    }
  }

  // What the address says wins and is kept; otherwise the kept choice holds.
  function readSwitches() {
    const asked = new URLSearchParams(query);
    for (const name of Object.keys(switches)) {
      const given = switchNames[name].map((n) => asked.get(n)).find((v) => v !== null);
      if (given !== undefined) keepSwitch(name, given === '1');
      switches[name].checked = given !== undefined ? given === '1' : keptSwitch(name);
    }
    document.documentElement.dataset.night = switches.night.checked ? 'on' : 'off';
    if (switches.night.checked) document.querySelector('meta[name="theme-color"]').setAttribute('content', '#000000');
  }

  // The sky shown, as "Link a questo cielo" writes it; null before the program runs.
  function skyShown() {
    if (!program || document.body.dataset.state !== 'running') return null;
    return new URLSearchParams(program.UTF8ToString(program._vorq_sky_address()));
  }

  // A switch changes how the program starts: the page is opened again with
  // it, on the sky shown (the instant, the place, the view), and the settings
  // are kept as on any leaving. Before the program runs, the address as it
  // was, the planets left to the kept choice so that no sky link is made of them.
  function reopenWith(name, on) {
    const shown = skyShown();
    const params = shown || new URLSearchParams(query);
    for (const n of switchNames[name] || [name]) params.delete(n);
    if (shown || name !== 'planets') params.set(name, on ? '1' : '0');
    window.location.search = params.toString();
  }

  // The names are the program's key N: the switch presses it, and the
  // address follows without opening the page again.
  function switchChanged(name) {
    keepSwitch(name, switches[name].checked);
    if (name !== 'names') {
      reopenWith(name, switches[name].checked);
      return;
    }
    const asked = new URLSearchParams(window.location.search);
    for (const n of switchNames.names) asked.delete(n);
    asked.set('names', switches.names.checked ? '1' : '0');
    window.history.replaceState(null, '', '?' + asked.toString());
    pressForVisitor('KeyN');
  }

  // "Stasera" is the program's key I: the panel of the night over the sky,
  // which the next key closes. The keyboard goes back to the canvas first,
  // since a press while a button has the focus is the button's.
  document.getElementById('tonight').addEventListener('click', () => {
    canvas.focus();
    sendKey('keydown', 'KeyI');
    sendKey('keyup', 'KeyI');
  });

  function programOptions() {
    return Object.keys(switches).filter((name) => switches[name].checked).map((name) => '--' + name);
  }

  // A drag across the sky holds the arrow key that moves the sky with the
  // finger, for as long as the finger stays away from where it went down.
  const dragDeadZone = 16;
  let drag = null;

  function dragKey(dx, dy) {
    if (Math.max(Math.abs(dx), Math.abs(dy)) < dragDeadZone) return null;
    if (Math.abs(dx) >= Math.abs(dy)) return dx > 0 ? 'ArrowLeft' : 'ArrowRight';
    return dy > 0 ? 'ArrowUp' : 'ArrowDown';
  }

  function holdDragKey(code) {
    if (drag.code === code) return;
    if (drag.code) sendKey('keyup', drag.code);
    drag.code = code;
    if (code) sendKey('keydown', code);
  }

  // A tap that never became a drag asks what is there.
  function endDrag(event) {
    if (!drag || event.pointerId !== drag.id) return;
    const tapped = event.type === 'pointerup' && !drag.code && !drag.moved;
    holdDragKey(null);
    drag = null;
    if (tapped && program) {
      const box = canvas.getBoundingClientRect();
      const x = Math.floor((event.clientX - box.left) * canvas.width / box.width);
      const y = Math.floor((event.clientY - box.top) * canvas.height / box.height);
      program._vorq_click(x, y);
    }
  }

  canvas.addEventListener('pointerdown', (event) => {
    canvas.focus();
    if (drag || event.button !== 0) return;
    event.preventDefault();
    drag = { id: event.pointerId, x: event.clientX, y: event.clientY, code: null };
    canvas.setPointerCapture(event.pointerId);
  });
  canvas.addEventListener('pointermove', (event) => {
    if (!drag || event.pointerId !== drag.id) return;
    const code = dragKey(event.clientX - drag.x, event.clientY - drag.y);
    if (code) drag.moved = true;
    holdDragKey(code);
  });
  for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) canvas.addEventListener(type, endDrag);

  // ---- search: "Cerca" types C, the name and Enter into the program ----
  const searchForm = document.getElementById('search-form');
  const searchName = document.getElementById('search-name');

  // The characters the program's field takes: capitals without accents, digits, space and - . , : +
  function typedCodes(name) {
    const codes = [];
    for (const c of name.normalize('NFD').replace(/[\u0300-\u036f]/g, '').toUpperCase()) {
      if (c >= 'A' && c <= 'Z') codes.push('Key' + c);
      else if (c >= '0' && c <= '9') codes.push('Digit' + c);
      else if (c === ' ') codes.push('Space');
      else if (c === '-') codes.push('Minus');
      else if (c === '.') codes.push('Period');
      else if (c === ',') codes.push('Comma');
    }
    return codes.slice(0, 24);
  }

  searchForm.addEventListener('submit', (event) => {
    event.preventDefault();
    canvas.focus();
    if (!program || !program._vorq_at_sky()) {
      showNotice('Cerca trova sul cielo: chiudi prima la schermata aperta.');
      return;
    }
    for (const code of ['KeyC', ...typedCodes(searchName.value), 'Enter']) {
      sendKey('keydown', code);
      sendKey('keyup', code);
    }
  });

  // ---- here and now: the place, its zone and the current minute ----
  // "Qui e ora" takes the device's position and starts the page again with it.
  const hereKey = 'vorq-here';

  function askForCity() {
    cityForm.hidden = false;
    cityName.focus();
  }

  // The page starts again with the position; a refused or failed request asks for a city instead.
  function takePosition() {
    if (!navigator.geolocation) {
      askForCity();
      return;
    }
    navigator.geolocation.getCurrentPosition((position) => {
      const { latitude, longitude } = position.coords;
      sessionStorage.setItem(hereKey, latitude.toFixed(4) + ',' + longitude.toFixed(4));
      location.replace(location.pathname);
    }, askForCity, { maximumAge: 600000, timeout: 20000 });
  }

  // ---- the sky in words and the phone's orientation (sky-words.js, orientation.js) ----
  const skyWords = vorqSkyWords.create(document.getElementById('sky-words'), () => program);
  const pointing = vorqPointing.create({
    button: document.getElementById('point'),
    calibrate: document.getElementById('calibrate'),
    program: () => (document.body.dataset.state === 'running' ? program : null),
    tell: (text) => showNotice(text),
    done: () => canvas.focus(),
  });

  // ---- the program ----
  function programEnded(exitStatus) {
    pointing.stop();
    program = null;
    output.textContent = output.textContent.trim();
    ended.hidden = false;
    setState('ended', exitStatus === 0 ? 'Terminato.' : 'Terminato con un errore.');
    restart.focus();
  }

  function cannotStart(what, error) {
    console.warn('vorq did not start:', error);
    failedText.textContent = `Il planetario non si è caricato (${what}). Controlla la connessione e riprova.`;
    failed.hidden = false;
    setState('failed', 'Non caricato.');
  }

  // ---- what became of a city ----
  const cityNotes = {
    unknown_name: (name, others) => `Non conosco una città di nome «${name}»` +
      (others ? `: forse ${others}?` : '.') + ' Scrivine un\'altra qui accanto.',
    file_missing: () => 'L\'elenco delle città non si è potuto scaricare: la prima volta serve la connessione. ' +
      'Riprova più tardi o scrivi un\'altra città.',
    file_damaged: () => 'L\'elenco delle città è arrivato danneggiato: riprova più tardi.',
    unknown_zone: (name) => `Il browser non conosce il fuso orario di «${name}».`,
    namesakes: (name, others, count) => `Ho preso ${name}, la più popolosa delle ${count} località con questo nome` +
      (others ? ` (altre in ${others.split('; ').join(', ')})` : '') + ': per un\'altra scrivi «NOME, CC».',
  };

  // A damaged city file is never kept in the offline copy, whatever let it through.
  function dropCityFile() {
    if (!window.caches) return;
    caches.keys().then((names) => Promise.all(names.filter((n) => n.startsWith('vorq-'))
      .map((n) => caches.open(n).then((cache) => cache.delete('cities.dat')))));
  }

  // The program tells how it took the city asked for; one it could not take
  // opens the city field, while the program starts as always.
  function cityNote(kind, name, others, count) {
    addNotice(cityNotes[kind](name, others, count));
    if (kind === 'file_damaged') dropCityFile();
    if (kind !== 'namesakes') askForCity();
  }

  // A zone not of whole hours: the zone row shows the nearest, and the local time shown is off.
  function zoneOff(zone, offsetMinutes, shownAhead) {
    const off = Math.abs(offsetMinutes);
    const offset = `UT${offsetMinutes < 0 ? '−' : '+'}${Math.floor(off / 60)}:${String(off % 60).padStart(2, '0')}`;
    addNotice(`${zone} è a ${offset}, ma la riga del fuso orario ha solo ore intere: l'ora locale mostrata è ` +
      `${Math.abs(shownAhead)} minuti ${shownAhead > 0 ? 'avanti' : 'indietro'} rispetto agli orologi del posto.`);
  }

  // The program stopped by a fault of its own (memory, a trap): it is not running, whatever it said before.
  function programDied(reason) {
    console.warn('vorq stopped:', reason);
    program = null;
    cover.hidden = true;
    failedText.textContent = 'Il planetario si è fermato per un errore.';
    failed.hidden = false;
    setState('failed', 'Fermato per un errore.');
  }

  // A sky link's sky is set with the program's own keys; the address that
  // does not hold is told, and the program starts as always. A link's sky
  // may come with a note (a body the view turned to, drawn with the planets).
  function skyLink(wrong, text) {
    if (wrong) {
      showNotice(vorqAddress.refusal(text));
    } else {
      setState('link', 'Il link imposta il cielo…');
      cover.hidden = false;
      if (text) showNotice(text);
    }
  }

  function linkPlayed() {
    if (document.body.dataset.state === 'failed') return;
    cover.hidden = true;
    setState('running', 'In funzione: i tasti vanno al planetario.');
    keepOfflineCopy();
  }

  // The program's files, fetched here so that a missing one is told, not waited for.
  function fetchFile(name) {
    return fetch(name).then((response) => {
      if (!response.ok) throw new Error(`${name}: ${response.status}`);
      return response.arrayBuffer();
    }).catch((error) => { throw { name, error }; });
  }

  // The switch, then here and now: the device's position once, across a
  // reload, with the zone of the browser's own time-zone data, or the
  // address's ?city=NAME (the place and zone of a city, at the current
  // minute) and ?now. The rest of the address is a sky link, set once.

  function programArguments() {
    const args = [];
    if (planets.checked) args.push('--planets');
    const params = new URLSearchParams(query);
    // The accurate sky: ?precise=1 (or ?preciso=1).
    if (['precise', 'preciso'].some((name) => params.get(name) === '1')) args.push('--precise');
    const here = sessionStorage.getItem(hereKey);
    sessionStorage.removeItem(hereKey);
    const city = params.get('city') || params.get('citta');
    if (here) {
      args.push('--here', here + ',' + Intl.DateTimeFormat().resolvedOptions().timeZone, '--now');
    } else if (city) {
      args.push('--city', city, '--now');
    } else if (vorqAddress.askedNow(params)) {
      args.push('--now');
    }
    for (const name of vorqAddress.startNames) params.delete(name);
    if (params.toString() && !linkFollowed) args.push('--address=' + params.toString());
    linkFollowed = true;
    return args;
  }

  function start() {
    ended.hidden = true;
    failed.hidden = true;
    output.textContent = '';
    setState('loading', 'Caricamento…');
    canvas.focus();
    if (typeof create_vorq !== 'function') {
      cannotStart('vorq.js', 'create_vorq is missing');
      return;
    }
    Promise.all([fetchFile('vorq.wasm'), fetchFile('vorq.data')]).then(([wasm, data]) => create_vorq({
      canvas: canvas,
      arguments: [...programArguments(), ...programOptions()],
      wasmBinary: wasm,
      getPreloadedPackage: () => data,
      print: (line) => { output.textContent += line + '\n'; },
      // The program's notes (a city it took among namesakes, a name it does not know) are shown too.
      printErr: (line) => {
        console.warn(line);
        output.textContent += line + '\n';
      },
      onProgramEnd: programEnded,
      onAbort: programDied,
      onCityNote: cityNote,
      onZoneOff: zoneOff,
      onSkyLink: skyLink,
      onSkyLinkPlayed: linkPlayed,
      onFrameShown: skyWords.frameShown,
    }).then((module) => {
      program = module;
      if (document.body.dataset.state === 'loading') linkPlayed();
      skyWords.frameShown();
    }, (error) => cannotStart('vorq.wasm', error)), (missing) => cannotStart(missing.name, missing.error));
  }

  // ---- the switch and the link ----
  // A link's own choice wins for its visit; otherwise the switch as it was left.
  const linkPlanets = new URLSearchParams(query).get('planets');
  let planetsKept = null;
  try {
    planetsKept = localStorage.getItem(planetsKey);
  } catch (e) {
  }
  planets.checked = linkPlanets !== null ? linkPlanets === '1' : planetsKept === '1';
  // The program takes the switch when it starts: the page starts again with it
  // (keeping the settings, as on leaving), a sky link's page with its planets changed.
  planets.addEventListener('change', () => {
    try {
      localStorage.setItem(planetsKey, planets.checked ? '1' : '0');
    } catch (e) {
    }
    reopenWith('planets', planets.checked);
  });

  share.addEventListener('click', () => {
    if (!program || document.body.dataset.state !== 'running') {
      showNotice('Il link si può fare quando il planetario è in funzione.');
      return;
    }
    const address = new URL(window.location.pathname, window.location.href);
    address.search = program.UTF8ToString(program._vorq_sky_address());
    const text = address.href;
    const copied = () => showNotice(`Link copiato: ${text}`);
    const shown = () => showNotice(`Ecco il link a questo cielo: ${text}`);
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).then(copied, shown);
    } else {
      shown();
    }
    canvas.focus();
  });

  // ---- offline ----
  // After one visit the page's files come from the browser's cache, with or
  // without a network; a new build, once copied whole, is offered with a
  // reload. The copy is taken once the first sky is shown, so that it does
  // not compete with the page's own downloads.
  let offlineCopyAsked = false;

  function keepOfflineCopy() {
    if (offlineCopyAsked || !('serviceWorker' in navigator)) return;
    offlineCopyAsked = true;
    let controlled = Boolean(navigator.serviceWorker.controller);
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (controlled) {
        showNotice('È pronta una nuova versione di vorq.', { label: 'Ricarica', run: () => window.location.reload() });
      }
      controlled = true;
    });
    navigator.serviceWorker.register('service-worker.js').catch((error) => console.warn('no offline copy:', error));
  }

  document.getElementById('notice-close').addEventListener('click', () => {
    notice.hidden = true;
    canvas.focus();
  });
  document.getElementById('retry').addEventListener('click', () => window.location.reload());
  for (const name of Object.keys(switches)) switches[name].addEventListener('change', () => switchChanged(name));
  readSwitches();
  restart.addEventListener('click', start);
  hereAndNow.addEventListener('click', takePosition);
  window.addEventListener('resize', fitCanvas);
  folded.addEventListener('change', fitCanvas);
  sideways.addEventListener('change', fitCanvas);
  fitCanvas();
  start();
})();
