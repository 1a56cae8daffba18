// Keeps the page's files so that it starts without a network once it has been opened. The
// cache's name changes with every build that changes a file; the old one is then dropped.
const kCache = 'brovik-@CACHE_VERSION@';
const kFiles = [@FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('brovik-') && n !== kCache).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The page is opened as its folder ("/", "/brovik/", the manifest's start_url) as often as by
// its own name: both are index.html, wherever the folder is.
function cacheKey(request) {
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin === scope.origin && url.pathname === scope.pathname) return new URL('index.html', scope).href;
  return request;
}

// The kept copy first (a classroom's network may be slow or gone); anything else from the
// network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(kCache).then((cache) =>
    cache.match(cacheKey(event.request), { ignoreSearch: true }).then((hit) => hit || fetch(event.request))));
});
