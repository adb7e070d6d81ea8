// Starts the program: checks that the browser can run it, waits for the Song face, loads the
// WebAssembly window and registers the service worker that keeps the site for offline use.
// A missing file or a browser without WebAssembly gets a message instead of a blank page.
(function () {
  'use strict';

  function fail(text) {
    var box = document.getElementById('failure');
    box.textContent = text;
    box.hidden = false;
    document.getElementById('app').hidden = true;
  }

  function missing(file) {
    fail('本程序的文件“' + file + '”没有载入。请检查网络连接，然后重新加载本页。');
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('这个浏览器不能运行本程序，因为它不支持 WebAssembly。请换用新版的 Chrome、Edge、Firefox 或 Safari。');
    return;
  }

  var failed = false;
  window.Module = {
    preRun: [function () {
      Module.addRunDependency('song');
      function fontMissing() {
        failed = true;
        missing('song.woff2');
      }
      document.fonts.load('67px TolviSong').then(function (faces) {
        if (faces.length === 0) fontMissing();
        else Module.removeRunDependency('song');
      }, fontMissing);
    }],
    onAbort: function () {
      if (!failed) missing('tolvi.wasm');
      failed = true;
    },
    print: function () {},
    printErr: function () {}
  };

  var program = document.createElement('script');
  program.src = 'tolvi.js';
  program.onerror = function () { missing('tolvi.js'); };
  document.head.appendChild(program);

  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch(function () {});
  }
})();
