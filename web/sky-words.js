// The canvas in words for screen readers: after each new screen, at most
// once a second, the program says which way the view faces, the time and
// place and the bright objects in view, and the page puts that into the
// polite live region that describes the canvas.
'use strict';

window.vorqSkyWords = (function () {
  const leastGapMs = 1000;

  // element: the live region; program(): the running module or null.
  function create(element, program) {
    let lastMs = -Infinity;
    let pending = null;

    function update() {
      pending = null;
      const running = program();
      if (!running) return;
      lastMs = performance.now();
      const words = running.UTF8ToString(running._vorq_sky_in_words());
      if (element.textContent !== words) element.textContent = words;
    }

    // A screen shown within the gap is described when the gap is over, once.
    function frameShown() {
      const since = performance.now() - lastMs;
      if (since >= leastGapMs) update();
      else if (pending === null) pending = setTimeout(update, leastGapMs - since);
    }

    return { frameShown };
  }

  return { create };
})();
