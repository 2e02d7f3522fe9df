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
      arguments: programArguments(),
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
  restart.addEventListener('click', start);
  hereAndNow.addEventListener('click', takePosition);
  window.addEventListener('resize', fitCanvas);
  folded.addEventListener('change', fitCanvas);
  sideways.addEventListener('change', fitCanvas);
  fitCanvas();
  start();
})();
