// Keeps the app for offline play. Installing caches every file of this build; each request is
// answered from the caches first. The files of a build live in its own folder, so a page keeps
// reading the build it started with even after a newer one took over here; the caches of older
// builds go once a page of this build has everything it needs.
const BUILD = '@BUILD@';
const CACHE = 'zapblok-' + BUILD;
const FILES = @FILES@;

self.addEventListener('install', event => {
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(FILES)));
});

self.addEventListener('activate', event => event.waitUntil(self.clients.claim()));

self.addEventListener('message', event => {
  if (event.data === 'activate') self.skipWaiting();
  if (event.data === 'in-use:' + BUILD)
    event.waitUntil(caches.keys().then(keys =>
        Promise.all(keys.filter(k => k.startsWith('zapblok-') && k !== CACHE).map(k => caches.delete(k)))));
});

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // A page of the app is the build's own index.html, whatever its query.
  const key = request.mode === 'navigate' ? new URL('./', self.location.href).href : request;
  event.respondWith(caches.open(CACHE)
      .then(cache => cache.match(key, {ignoreSearch: request.mode === 'navigate'}))
      .then(hit => hit || caches.match(key))
      .then(hit => hit || fetch(request)));
});
