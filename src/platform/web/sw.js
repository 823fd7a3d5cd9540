// Keeps the app for offline play. Installing caches every file of this build; each request is
// answered from the caches first. The files of a build live in its own folder, so a page keeps
// reading the build it started with even after a newer one took over here.
const BUILD = '@BUILD@';
const CACHE = 'zapblok-' + BUILD;
const FILES = @FILES@;

self.addEventListener('install', event => {
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(FILES)));
});

// The caches this build replaces (its files and the sounds its pages made) are noted as it
// takes over, and removed once a page of this build has everything; a newer build installing
// meanwhile keeps its own.
const RETIRED = 'zapblok-retired';
self.addEventListener('activate', event => event.waitUntil(
    caches.keys()
        .then(keys => caches.open(RETIRED).then(c => c.put('list', new Response(JSON.stringify(
            keys.filter(k => k.startsWith('zapblok-') && ![CACHE, RETIRED, 'zapblok-sounds-' + BUILD].includes(k)))))))
        .then(() => self.clients.claim())));

self.addEventListener('message', event => {
  if (event.data === 'activate') self.skipWaiting();
  if (event.data === 'in-use:' + BUILD)
    event.waitUntil(caches.open(RETIRED)
        .then(c => c.match('list'))
        .then(list => list ? list.json() : [])
        .then(names => Promise.all(names.map(n => caches.delete(n))))
        .then(() => caches.delete(RETIRED)));
});

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // A page of the app is the build's own index.html, whatever its query.
  const key = request.mode === 'navigate' ? new URL('./', self.location.href).href : request;
  const options = {ignoreSearch: request.mode === 'navigate', ignoreVary: true};
  event.respondWith(caches.open(CACHE)
      .then(cache => cache.match(key, options))
      .then(hit => hit || caches.match(key, options))
      .then(hit => hit || fetch(request)));
});
