// The page around the program: starts it, keeps the canvas as large as the
// window allows, gives it the keyboard and the on-screen key pad, keeps the
// page working offline, and says when the program has ended.
'use strict';

(function () {
  const canvas = document.getElementById('screen');
  const stage = document.getElementById('stage');
  const pad = document.getElementById('pad');
  const ended = document.getElementById('ended');
  const output = document.getElementById('program-output');
  const restart = document.getElementById('restart');
  const status = document.getElementById('status');
  const switches = { names: document.getElementById('names'), night: document.getElementById('night') };
  const hereAndNow = document.getElementById('here-and-now');
  const cityForm = document.getElementById('city-form');
  const cityName = document.getElementById('city-name');
  // The same test as the style sheet's for the folded layout.
  const folded = window.matchMedia('(max-width: 60em), (pointer: coarse)');
  const sideways = window.matchMedia('(pointer: coarse) and (orientation: landscape)');

  function setState(state, text) {
    document.body.dataset.state = state;
    status.textContent = text;
  }

  // The room the canvas may take, in CSS pixels: the stage beside the key
  // table or the pad; folded, the window's width and the height left over by the pad.
  function roomForCanvas() {
    if (!folded.matches) return { width: stage.clientWidth, height: stage.clientHeight };
    if (sideways.matches) return { width: stage.clientWidth, height: window.innerHeight };
    return { width: document.documentElement.clientWidth,
      height: Math.max(window.innerHeight - pad.offsetHeight, window.innerHeight / 2) };
  }

  // The largest size that fits: whole device pixels per screen pixel when two
  // or more fit (every pixel the same square block), otherwise the exact fit,
  // still 4:3 and never smoothed.
  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const room = roomForCanvas();
    const fit = Math.min(room.width * ratio / canvas.width, room.height * ratio / canvas.height);
    const steps = fit >= 2 ? Math.floor(fit) : fit;
    // A width in device pixels divisible by 4 keeps the height whole at 4:3.
    const deviceWidth = Math.max(4, Math.floor(canvas.width * steps / 4) * 4);
    canvas.style.width = (deviceWidth / ratio) + 'px';
    canvas.style.height = (deviceWidth * 3 / 4 / ratio) + 'px';
  }

  // ---- the key pad: the keyboard's own events, from a finger or the mouse ----
  function sendKey(type, code) {
    document.dispatchEvent(new KeyboardEvent(type, { code, bubbles: true, cancelable: true }));
  }

  function press(button, event) {
    event.preventDefault();
    if (button.classList.contains('down')) return;
    button.setPointerCapture(event.pointerId);
    button.classList.add('down');
    sendKey('keydown', button.dataset.code);
  }

  function release(button) {
    if (!button.classList.contains('down')) return;
    button.classList.remove('down');
    sendKey('keyup', button.dataset.code);
  }

  for (const button of pad.querySelectorAll('button[data-code]')) {
    button.addEventListener('pointerdown', (event) => press(button, event));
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
    const asked = new URLSearchParams(window.location.search);
    for (const name of Object.keys(switches)) {
      const given = switchNames[name].map((n) => asked.get(n)).find((v) => v !== null);
      if (given !== undefined) keepSwitch(name, given === '1');
      switches[name].checked = given !== undefined ? given === '1' : keptSwitch(name);
    }
    document.documentElement.dataset.night = switches.night.checked ? 'on' : 'off';
    if (switches.night.checked) document.querySelector('meta[name="theme-color"]').setAttribute('content', '#000000');
  }

  // A switch changes how the program starts: the page is opened again with
  // it in the address, and the settings are kept as on any leaving.
  function switchChanged(name) {
    keepSwitch(name, switches[name].checked);
    const asked = new URLSearchParams(window.location.search);
    for (const n of switchNames[name]) asked.delete(n);
    asked.set(name, switches[name].checked ? '1' : '0');
    window.location.search = asked.toString();
  }

  function programOptions() {
    return Object.keys(switches).filter((name) => switches[name].checked).map((name) => '--' + name);
  }

  // ---- here and now: the place, its zone and the current minute ----
  // The address takes the options of the native programs: ?city=NAME (the
  // place and zone of a city, at the current minute) and ?now. "Qui e ora"
  // takes the device's position once, across a reload, with the zone of the
  // browser's own time-zone data.
  const hereKey = 'vorq-here';

  function programArguments() {
    const query = new URLSearchParams(location.search);
    const here = sessionStorage.getItem(hereKey);
    sessionStorage.removeItem(hereKey);
    if (here) return ['--here', here + ',' + Intl.DateTimeFormat().resolvedOptions().timeZone, '--now'];
    const city = query.get('city') || query.get('citta');
    if (city) return ['--city', city, '--now'];
    return query.has('now') || query.has('adesso') ? ['--now'] : [];
  }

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

  // The program takes the document's keys before anyone else: the city field keeps its own.
  for (const type of ['keydown', 'keyup']) {
    window.addEventListener(type, (event) => {
      if (event.target === cityName) event.stopPropagation();
    }, true);
  }

  // ---- the program ----
  function programEnded(exitStatus) {
    output.textContent = output.textContent.trim();
    ended.hidden = false;
    setState('ended', exitStatus === 0 ? 'Terminato.' : 'Terminato con un errore.');
    restart.focus();
  }

  function start() {
    ended.hidden = true;
    output.textContent = '';
    setState('loading', 'Caricamento…');
    canvas.focus();
    create_vorq({
      canvas: canvas,
      arguments: [...programArguments(), ...programOptions()],
      print: (line) => { output.textContent += line + '\n'; },
      // The program's notes (a city it took among namesakes, a name it does not know) are shown too.
      printErr: (line) => {
        console.warn(line);
        output.textContent += line + '\n';
      },
      onProgramEnd: programEnded,
    }).then(() => {
      if (document.body.dataset.state === 'loading') setState('running', 'In funzione: i tasti vanno al planetario.');
    }, (error) => {
      setState('failed', 'Il programma non si è avviato: ' + error);
    });
  }

  // After one visit the page's files come from the browser's cache, with or without a network.
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('service-worker.js').catch((error) => console.warn('no offline copy:', error));
  }

  canvas.addEventListener('mousedown', () => canvas.focus());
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
