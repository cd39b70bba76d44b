// Keeps the game's files so the page plays offline after its first visit. The cached copy
// answers at once and is refreshed from the server behind it, so a new build shows on the visit
// after it was put up.
const CACHE = 'watersort-v1';
const FILES = ['./watersort.html', './watersort.js', './watersort.wasm', './watersort.data',
               './manifest.webmanifest', './icon.svg'];

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
        .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
    event.respondWith(caches.open(CACHE).then(async (cache) => {
        const cached = await cache.match(request, { ignoreSearch: true });
        const fresh = fetch(request).then((response) => {
            if (response.ok) cache.put(request, response.clone());
            return response;
        });
        if (!cached) return fresh;
        fresh.catch(() => {});  // offline: the cached copy stands
        return cached;
    }));
});
