// Starts the program (written into the page, right after its first screen): fits that
// screen to the window before it is painted, keeps the taps made on it until the program has
// taken it over, loads the program and registers the service worker that keeps the site for
// offline use. Every file name comes from this page, so a page never mixes two builds.
// A failure says what failed: a file that did not arrive, a browser without WebAssembly, or
// a fault of the program itself, whose trace stays in the console.
(function () {
  'use strict';
  var PROGRAM = '@tolvi.js@';
  var MODULE = '@tolvi.wasm@';
  var FONT = '@song.woff2@';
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
    fail('本程序的文件“' + file + '”没有载入。请检查网络连接，然后重新加载本页。');
  }

  function fault(what) {
    console.error('Tolvi: the program failed:', what);
    fail('本程序出了错，不能继续运行。请重新加载本页；如果还是这样，请告诉本程序的作者。');
  }

  // Where the program will put the window: the middle of the viewport, scaled to fit.
  function fit() {
    if (started || !form) return;
    var scale = Math.min(innerWidth / form.offsetWidth, innerHeight / form.offsetHeight);
    form.style.transform = 'scale(' + scale.toFixed(6) + ')';
    form.style.left = Math.floor((innerWidth - form.offsetWidth * scale) / 2) + 'px';
    form.style.top = Math.floor((innerHeight - form.offsetHeight * scale) / 2) + 'px';
  }
  fit();
  addEventListener('resize', fit);

  // Until the program runs, the first screen's controls wait (the style sheet shows it):
  // clicks are kept and given to the program once it has started, typing is held off.
  function hold(event) {
    if (started || !app.contains(event.target)) return;
    event.preventDefault();
    event.stopPropagation();
    if (event.type === 'click') held.push(event.target);
  }
  ['click', 'beforeinput', 'contextmenu'].forEach(function (type) {
    document.addEventListener(type, hold, true);
  });

  function start() {
    started = true;
    app.classList.remove('waiting');
    held.forEach(function (target) { target.click(); });
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('这个浏览器不能运行本程序，因为它不支持 WebAssembly。请换用新版的 Chrome、Edge、Firefox 或 Safari。');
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
    preRun: [function () {
      Module.addRunDependency('song');
      document.fonts.load('67px TolviSong').then(function (faces) {
        if (faces.length === 0) missing(FONT);
        else guarded(function () { Module.removeRunDependency('song'); });
      }, function () { missing(FONT); });
    }],
    instantiateWasm: function (imports, receive) {
      fetch(MODULE, { credentials: 'same-origin' }).then(function (response) {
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

  var program = document.createElement('script');
  program.src = PROGRAM;
  program.onerror = function () { missing(PROGRAM); };
  document.head.appendChild(program);

  // Each load asks the host for a new build, whatever the browser's own checks do: a new
  // build is then kept for use offline by the next load.
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').then(function (registration) {
      return registration.update();
    }).catch(function (error) {
      console.warn('Tolvi: no offline copy:', error);
    });
  }
})();
