// Starts the program (written into the page, right after its first screen): fits that
// screen to the window before it is painted, keeps the taps made on it until the program has
// taken it over, loads the program once that screen is painted and, once it runs, registers the service worker that
// keeps the site for offline use. Every file name comes from this page, so a page never
// mixes two builds.
// A failure says what failed: a file that did not arrive, a browser without WebAssembly, or
// a fault of the program itself, whose trace stays in the console.
(function () {
  'use strict';
  var PROGRAM = '@tolvi.js@';
  var MODULE = '@tolvi.wasm@';
  var app = document.getElementById('app');
  var form = document.getElementById('form');
  var failed = false;
  var started = false;
  var held = [];

  // A page that is being left has its loads cut short: that is no failure.
  var leaving = false;
  addEventListener('beforeunload', function () { leaving = true; });

  function fail(text) {
    if (failed || leaving) return;
    failed = true;
    var box = document.getElementById('failure');
    box.textContent = text;
    box.hidden = false;
    app.hidden = true;
  }

  function missing(file) {
    fail(@FILE_MISSING@.replace('{}', file));
  }

  function fault(what) {
    console.error('Tolvi: the program failed:', what);
    fail(@PROGRAM_FAULT@);
  }

  // The one fit of the window to its viewport, for the first screen and the program alike
  // (the program asks for it again when the form moves to another window). With a mouse the
  // design box is scaled as a whole and centred; on a touch screen, where the style sheet
  // lays the controls out for fingers, the question area keeps its design and is scaled
  // into the place left for it. A ResizeObserver runs it after layout and before paint, so
  // no frame shows the window unfitted.
  var observer = null;
  function fitIn(win) {
    if (observer) observer.disconnect();
    var shown = win.document.getElementById('form');
    if (!shown) return;
    var stage = shown.querySelector('.stage');
    var question = stage.firstElementChild;
    var touch = win.matchMedia('(pointer: coarse)');
    function set(element, name, value) { element.style.setProperty(name, value); }
    function fit() {
      if (touch.matches) {
        var width = stage.clientWidth, height = stage.clientHeight;
        var scale = Math.min(width / question.offsetWidth, height / question.offsetHeight);
        set(shown, '--fit-scale', '1');
        set(stage, '--question-scale', scale.toFixed(6));
      } else {
        var w = win.innerWidth, h = win.innerHeight;
        var s = Math.min(w / shown.offsetWidth, h / shown.offsetHeight);
        set(shown, '--fit-scale', s.toFixed(6));
        set(shown, '--fit-left', Math.floor((w - shown.offsetWidth * s) / 2) + 'px');
        set(shown, '--fit-top', Math.floor((h - shown.offsetHeight * s) / 2) + 'px');
      }
    }
    observer = new win.ResizeObserver(fit);
    observer.observe(win.document.documentElement);
    observer.observe(stage);
  }
  fitIn(window);

  // Until the program runs, the first screen's controls wait (the style sheet shows it): a
  // tap or a click stays pressed and is given to the program once it has started, Enter
  // stands for "出题" as it will then, typing is held off.
  function hold(event) {
    if (started) return;
    var target = event.type === 'keydown' ? document.getElementById('btn2') : event.target;
    if (!target || !app.contains(target)) return;
    if (event.type === 'keydown' && (event.key !== 'Enter' || event.repeat)) return;
    event.preventDefault();
    event.stopPropagation();
    if (event.type === 'beforeinput' || event.type === 'contextmenu') return;
    held.push(target);
    var control = target.closest('label, button');
    if (control) control.classList.add('taken');
  }
  ['click', 'keydown', 'beforeinput', 'contextmenu'].forEach(function (type) {
    document.addEventListener(type, hold, true);
  });

  function start() {
    started = true;
    app.classList.remove('waiting');
    app.querySelectorAll('.taken').forEach(function (control) { control.classList.remove('taken'); });
    held.forEach(function (target) { target.click(); });
    // The rest of the Song face, for the menu and the notices.
    document.fonts.forEach(function (face) { if (face.status === 'unloaded') face.load(); });
    keepOffline();
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail(@NO_WEBASSEMBLY@);
    return;
  }

  function instantiate(response, imports) {
    var copy = response.clone();
    var streamed = WebAssembly.instantiateStreaming
      ? WebAssembly.instantiateStreaming(response, imports)
      : Promise.reject(new Error('no streaming'));
    // A host that sends the module with another type than application/wasm.
    return streamed.catch(function () {
      return copy.arrayBuffer().then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
    });
  }

  // A fault while the program starts comes back through these promises, not as an abort.
  function guarded(run) {
    try { run(); } catch (error) { fault(error); }
  }

  window.Module = {
    // The first screen's part of the Song face comes with the style sheet: the numbers are
    // measured in it.
    preRun: [function () {
      Module.addRunDependency('song');
      document.fonts.load(@NUMBER_FONT@, '0123456789').then(function (faces) {
        if (faces.length === 0) fault('no Song face');
        else guarded(function () { Module.removeRunDependency('song'); });
      }, fault);
    }],
    fitIn: fitIn,
    instantiateWasm: function (imports, receive) {
      moduleArrives.then(function (response) {
        // Some hosts answer a missing file with their own page instead of an error.
        var type = response.headers.get('content-type') || '';
        if (!response.ok || type.indexOf('text/html') === 0) return missing(MODULE);
        return instantiate(response, imports).then(function (result) {
          guarded(function () { receive(result.instance, result.module); });
        }, fault);
      }, function () { missing(MODULE); });
      return {};
    },
    onAbort: fault,
    postRun: [start]
  };

  // A fault in a handler of the running program: it cannot go on from there.
  addEventListener('error', function (event) {
    var file = event.filename || '';
    if (file.indexOf(PROGRAM) >= 0 || file.indexOf(MODULE) >= 0 ||
        event.error instanceof WebAssembly.RuntimeError) fault(event.error || event.message);
  });

  // The script and its module are asked for together, not one after the other, once the
  // first screen is painted: until then its own files (the style sheet, the background)
  // have the connection to themselves.
  var moduleArrives = null;
  function loadProgram() {
    if (moduleArrives || failed) return;
    moduleArrives = fetch(MODULE, { credentials: 'same-origin' });
    var program = document.createElement('script');
    program.src = PROGRAM;
    program.onerror = function () { missing(PROGRAM); };
    document.head.appendChild(program);
  }
  if (document.visibilityState === 'hidden' || typeof PerformanceObserver !== 'function') {
    loadProgram(); // no paint to wait for
  } else {
    new PerformanceObserver(loadProgram).observe({ type: 'paint', buffered: true });
    setTimeout(loadProgram, 1000); // a browser that reports no paints
  }

  // Registered once the program runs, so that the worker's install, which keeps every file
  // of the site, takes what this load has fetched rather than competing with it. Each load
  // asks the host for a new build, whatever the browser's own checks do: a new build is then
  // kept for use offline and shown by the next load.
  function keepOffline() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).then(function (registration) {
      return registration.update();
    }).catch(function (error) {
      console.warn('Tolvi: no offline copy:', error);
    });
  }
})();
