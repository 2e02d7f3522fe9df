// The page around the program: starts it, keeps the canvas at whole steps
// of its size, gives it the keyboard, and says when the program has ended.
'use strict';

(function () {
  const canvas = document.getElementById('screen');
  const stage = document.getElementById('stage');
  const ended = document.getElementById('ended');
  const output = document.getElementById('program-output');
  const restart = document.getElementById('restart');
  const status = document.getElementById('status');

  function setState(state, text) {
    document.body.dataset.state = state;
    status.textContent = text;
  }

  // The largest whole number of device pixels per screen pixel that fits the stage.
  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const steps = Math.max(1, Math.floor(Math.min(stage.clientWidth * ratio / canvas.width,
                                                  stage.clientHeight * ratio / canvas.height)));
    canvas.style.width = (canvas.width * steps / ratio) + 'px';
    canvas.style.height = (canvas.height * steps / ratio) + 'px';
  }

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
      print: (line) => { output.textContent += line + '\n'; },
      printErr: (line) => console.warn(line),
      onProgramEnd: programEnded,
    }).then(() => {
      if (document.body.dataset.state === 'loading') setState('running', 'In funzione: i tasti vanno al planetario.');
    }, (error) => {
      setState('failed', 'Il programma non si è avviato: ' + error);
    });
  }

  canvas.addEventListener('mousedown', () => canvas.focus());
  restart.addEventListener('click', start);
  window.addEventListener('resize', fitCanvas);
  fitCanvas();
  start();
})();
