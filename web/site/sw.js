// Keeps the whole site for use without a network. Each build names its cache by the hash of
// its files; the program's files carry hashes in their names, so no two builds share a name.
// - The page comes from the newest cache at once, without waiting for the network. Each load
//   then asks the host for the page: a new build's page is kept with the files it names, and
//   shown by the next load (one that comes while it is still being kept waits for it). Its
//   own worker, which the page asks for, then keeps the rest.
// - A new cache takes the files with hashes in their names from what the page has already
//   fetched (they can only be this build's); the page and the files without hashes come
//   from the host, never from the browser's HTTP cache, which may hold the build before's.
// - The cache before the newest stays until the next build: a page of that build may still
//   be loading its files when the new one takes over.
'use strict';
const VERSION = 'tolvi-@VERSION@';
const FILES = @FILES@;
const HASHED = /\.[0-9a-f]{10}\./;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(VERSION)
    .then((cache) => cache.addAll(FILES.map((file) =>
      new Request(file, { cache: HASHED.test(file) ? 'force-cache' : 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => {
      const older = keys.filter((key) => key.startsWith('tolvi-') && key !== VERSION);
      older.pop();
      return Promise.all(older.map((key) => caches.delete(key)));
    })
    .then(() => self.clients.claim()));
});

function cached(request) {
  return caches.open(VERSION)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((hit) => hit || caches.match(request, { ignoreSearch: true }));
}

// The page of the newest build kept whole (a cache being filled holds nothing yet).
function newestPage(request) {
  return caches.keys().then((keys) => keys.filter((key) => key.startsWith('tolvi-')).reverse()
    .reduce((found, key) => found.then((hit) => hit ||
      caches.open(key).then((cache) => cache.match(request, { ignoreSearch: true }))),
    Promise.resolve(undefined)));
}

// A page names its files by relative addresses in its src and href attributes.
function namedFiles(page) {
  return Array.from(page.matchAll(/\s(?:src|href)="([^"#?:]+)"/g), (match) => match[1]);
}

// The host's page, kept with its files where it is another build's than the kept one.
let refreshing = Promise.resolve();
function refresh(request) {
  const key = request.url.split(/[?#]/)[0];
  refreshing = refreshing.then(() => fetch(key, { cache: 'no-cache', credentials: 'same-origin' }))
    .then((response) => {
      const type = response.headers.get('content-type') || '';
      if (!response.ok || type.indexOf('text/html') !== 0) return undefined;
      return Promise.all([response.text(), newestPage(request).then((hit) => hit && hit.text())])
        .then(([page, kept]) => {
          if (page === kept) return undefined;
          return caches.open(VERSION).then((cache) => cache.addAll(namedFiles(page).map((file) =>
            new Request(file, { cache: HASHED.test(file) ? 'force-cache' : 'reload' })))
            .then(() => cache.put(key, new Response(page, { headers: response.headers }))));
        });
    })
    .catch(() => undefined);
  return refreshing;
}

function page(request, before) {
  const network = () => fetch(request.url, { cache: 'no-cache', credentials: 'same-origin' });
  return before
    .then(() => newestPage(request))
    .then((hit) => hit || network())
    .catch(() => Response.error());
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  if (request.mode === 'navigate') {
    event.respondWith(page(request, refreshing));
    event.waitUntil(refresh(request));
    return;
  }
  event.respondWith(cached(request).then((hit) => hit || fetch(request)));
});
