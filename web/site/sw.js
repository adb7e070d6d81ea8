// Keeps the whole site for use without a network. Each build names its cache by the hash of
// its files; the program's files carry hashes in their names, so no two builds share a name.
// - The page comes from the newest cache at once, without waiting for the network, and each
//   load asks the host for a new build. A new build found by one load is kept and shown by
//   the next: a load that comes while it is still being kept waits for it.
// - A new cache takes the files with hashes in their names from what the page has already
//   fetched (they can only be this build's); the page and the files without hashes come
//   from the host, never from the browser's HTTP cache, which may hold the build before's.
// - The cache before the newest stays until the next build: a page of that build may still
//   be loading its files when the new one takes over.
'use strict';
const VERSION = 'tolvi-@VERSION@';
const FILES = @FILES@;
const HASHED = /\.[0-9a-f]{10}\./;
const UPDATE_WAIT_MS = 10000;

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

// Until a new build that is being kept has taken over, or failed to; not longer than a
// few seconds, so that a load never hangs on it.
function updateSettled() {
  const coming = self.registration.installing || self.registration.waiting;
  if (!coming) return Promise.resolve();
  return new Promise((resolve) => {
    const settled = () => ['activated', 'redundant'].includes(coming.state);
    coming.addEventListener('statechange', () => { if (settled()) resolve(); });
    setTimeout(resolve, UPDATE_WAIT_MS);
    if (settled()) resolve();
  });
}

function page(request) {
  const network = () => fetch(request.url, { cache: 'no-cache', credentials: 'same-origin' });
  return updateSettled()
    .then(() => newestPage(request))
    .then((hit) => hit || network())
    .catch(() => Response.error());
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  if (request.mode === 'navigate') {
    event.respondWith(page(request));
    event.waitUntil(self.registration.update().catch(() => undefined));
    return;
  }
  event.respondWith(cached(request).then((hit) => hit || fetch(request)));
});
