// Keeps the whole site for use without a network. Each build names its cache by the hash of
// its files; the program's files carry hashes in their names, so no two builds share a name.
// - The page comes from the network while there is one, so a new build shows on the first
//   load after it is put on the host; without a network, from the newest cache.
// - A new cache is filled from the host, never from the browser's HTTP cache, which may
//   still hold files of the build before.
// - The cache before the newest stays until the next build: a page of that build may still
//   be loading its files when the new one takes over.
'use strict';
const VERSION = 'tolvi-@VERSION@';
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(VERSION)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' }))))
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

function page(request) {
  return fetch(request.url, { cache: 'no-cache', credentials: 'same-origin' })
    .then((response) => (response.ok ? response : cached(request).then((hit) => hit || response)))
    .catch(() => cached(request).then((hit) => hit || Response.error()));
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  if (request.mode === 'navigate') {
    event.respondWith(page(request));
    return;
  }
  event.respondWith(cached(request).then((hit) => hit || fetch(request)));
});
