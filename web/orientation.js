// "Punta al cielo": the view follows the direction the back of the phone
// faces. The device's orientation comes from the absolute orientation event
// (Chrome on Android), from the compass heading of iOS after its permission,
// or from the orientation sensor; the page smooths it and hands the aim to
// the program, which turns the view with its own arrow keys. "Calibra" lets
// the user put the view right by hand with the arrows, and that correction
// of the compass is kept for the session.
'use strict';

window.vorqPointing = (function () {
  const degrees = Math.PI / 180;
  // Seconds over which the sensor's readings are averaged: short enough for a
  // quick turn to be followed at once, long enough to calm a hand's tremor.
  const smoothingSeconds = 0.15;
  // How long the first reading may take before the sensor counts as missing.
  const firstReadingMs = 3000;
  const offsetKey = 'vorq.compass-offset';
  const arrowCodes = new Set(['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown']);

  // The back of the device as a unit vector [east, north, up], from the
  // device orientation angles (degrees, rotations about z, x' and y'' in turn):
  // the device's -z axis brought into the earth's frame.
  function backFromAngles(alpha, beta, gamma) {
    const [sa, ca] = [Math.sin(alpha * degrees), Math.cos(alpha * degrees)];
    const [sb, cb] = [Math.sin(beta * degrees), Math.cos(beta * degrees)];
    const [sg, cg] = [Math.sin(gamma * degrees), Math.cos(gamma * degrees)];
    return [-ca * sg - sa * sb * cg, -sa * sg + ca * sb * cg, -cb * cg];
  }

  // The same from the sensor's quaternion [x, y, z, w] of the device in the earth's frame.
  function backFromQuaternion([x, y, z, w]) {
    return [-2 * (x * z + w * y), -2 * (y * z - w * x), -(1 - 2 * (x * x + y * y))];
  }

  // Azimuth from north through east, 0..360, and altitude, -90..90, in degrees.
  function directionOf([east, north, up]) {
    const azimuth = Math.atan2(east, north) / degrees;
    return { azimuth: (azimuth + 360) % 360, altitude: Math.asin(Math.max(-1, Math.min(1, up))) / degrees };
  }

  // An average of unit vectors that leans towards each new one by the time since the last.
  function smoother() {
    let mean = null;
    let last = 0;
    return (vector, ms) => {
      const k = mean === null ? 1 : 1 - Math.exp(-Math.max(0, ms - last) / 1000 / smoothingSeconds);
      last = ms;
      const next = mean === null ? vector : mean.map((m, i) => m + k * (vector[i] - m));
      const length = Math.hypot(...next) || 1;
      mean = next.map((v) => v / length);
      return mean;
    };
  }

  // Starts the readings: read(vector, ms) for each, failed() once if there are none.
  // Returns what stops them.
  function listen(read, failed) {
    if ('ondeviceorientationabsolute' in window) {
      const handler = (e) => {
        if (e.alpha === null || e.beta === null || e.gamma === null) failed();
        else read(backFromAngles(e.alpha, e.beta, e.gamma), e.timeStamp);
      };
      window.addEventListener('deviceorientationabsolute', handler);
      return () => window.removeEventListener('deviceorientationabsolute', handler);
    }
    const ask = window.DeviceOrientationEvent && window.DeviceOrientationEvent.requestPermission;
    if (typeof ask === 'function') {
      // iOS: the heading is the compass's, the tilt from beta and gamma.
      const handler = (e) => {
        if (typeof e.webkitCompassHeading !== 'number' || e.beta === null || e.gamma === null) failed();
        else read(backFromAngles(360 - e.webkitCompassHeading, e.beta, e.gamma), e.timeStamp);
      };
      let stopped = false;
      ask.call(window.DeviceOrientationEvent).then((answer) => {
        if (answer !== 'granted') failed();
        else if (!stopped) window.addEventListener('deviceorientation', handler);
      }, failed);
      return () => {
        stopped = true;
        window.removeEventListener('deviceorientation', handler);
      };
    }
    if ('AbsoluteOrientationSensor' in window) {
      try {
        const sensor = new window.AbsoluteOrientationSensor({ frequency: 30 });
        sensor.addEventListener('reading', () => read(backFromQuaternion(sensor.quaternion), sensor.timestamp));
        sensor.addEventListener('error', failed);
        sensor.start();
        return () => sensor.stop();
      } catch (error) {
        failed();
        return () => {};
      }
    }
    failed();
    return () => {};
  }

  function keptOffset() {
    try {
      return Number(sessionStorage.getItem(offsetKey)) || 0;
    } catch (e) {
      return 0;
    }
  }

  function keepOffset(offset) {
    try {
      sessionStorage.setItem(offsetKey, String(offset));
    } catch (e) {
      // Without storage the correction holds until the page is left.
    }
  }

  // options: button, calibrate (the two buttons), program() (the running
  // module or null), tell(text) for a line to the user, done() after a click.
  function create({ button, calibrate, program, tell, done }) {
    let stopListening = null;
    let smooth = null;
    let pointed = null;
    let calibrating = false;
    let waitingForFirst = null;
    let offset = keptOffset();

    function aim() {
      const running = program();
      if (!running || !pointed || calibrating) return;
      const azimuth = (pointed.azimuth + offset + 360) % 360;
      running._vorq_point_at(Math.round(azimuth * 100), Math.round(pointed.altitude * 100));
    }

    function read(vector, ms) {
      if (waitingForFirst !== null) {
        clearTimeout(waitingForFirst);
        waitingForFirst = null;
      }
      pointed = directionOf(smooth(vector, ms));
      aim();
    }

    function stop() {
      if (stopListening) stopListening();
      stopListening = null;
      if (waitingForFirst !== null) clearTimeout(waitingForFirst);
      waitingForFirst = null;
      pointed = null;
      calibrating = false;
      const running = program();
      if (running) running._vorq_stop_pointing();
      button.setAttribute('aria-pressed', 'false');
      calibrate.setAttribute('aria-pressed', 'false');
      calibrate.hidden = true;
    }

    function failed() {
      if (!stopListening && waitingForFirst === null) return;
      stop();
      tell('Sensore di orientamento non disponibile: la vista resta dove la porti con le frecce.');
    }

    function start() {
      if (!window.isSecureContext) {
        tell('Sensore di orientamento non disponibile: serve un indirizzo sicuro (https).');
        return;
      }
      smooth = smoother();
      button.setAttribute('aria-pressed', 'true');
      calibrate.hidden = false;
      waitingForFirst = setTimeout(failed, firstReadingMs);
      const stopper = listen(read, failed);
      // A source that failed at once has already turned the button off.
      if (button.getAttribute('aria-pressed') === 'true') stopListening = stopper;
      else stopper();
    }

    // While calibrating the view stays where the arrows put it; at the end
    // the difference from the compass is the correction.
    function toggleCalibration() {
      if (!calibrating) {
        calibrating = true;
        calibrate.setAttribute('aria-pressed', 'true');
        program()._vorq_stop_pointing();
        tell('Calibrazione: porta la vista sul cielo con le frecce, poi premi di nuovo «Calibra».');
        return;
      }
      calibrating = false;
      calibrate.setAttribute('aria-pressed', 'false');
      if (pointed) {
        offset = program()._vorq_view_azimuth() / 100 - pointed.azimuth;
        keepOffset(offset);
      }
      aim();
    }

    button.addEventListener('click', () => {
      if (button.getAttribute('aria-pressed') === 'true') stop();
      else if (program()) start();
      done();
    });
    calibrate.addEventListener('click', () => {
      if (program() && button.getAttribute('aria-pressed') === 'true') toggleCalibration();
      done();
    });
    // A pan of the user's own, by key, pad or drag, ends the following
    // (while calibrating it is the point).
    document.addEventListener('keydown', (event) => {
      if (stopListening && !calibrating && arrowCodes.has(event.code)) stop();
    }, true);
    return { stop };
  }

  return { create, backFromAngles, backFromQuaternion, directionOf };
})();
