// Keeps one build of the game so the page plays offline and never runs a mix of two builds.
// The build writes the cache's name (the version and a hash of the files) and the files with
// their sizes and SHA-256 into this file, so every build is a new worker. A new worker installs
// the whole set, checked file by file, before it may take over; a file that does not match (a
// deploy still under way) fails the install, and the browser tries again at its next check. Until
// the page says the player is between levels, the new set waits and the old one answers.
const CACHE = '@WS_CACHE_NAME@';
const FILES = [
@WS_PRECACHE@];

async function hex(buffer) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
}

async function precache() {
  const cache = await caches.open(CACHE);
  // All files first, checked, then stored: a failed install leaves no half set behind.
  const checked = await Promise.all(FILES.map(async (file) => {
    const response = await fetch(new Request(file.url, { cache: 'no-store' }));
    if (!response.ok) throw new Error(`${file.url}: ${response.status}`);
    const body = await response.clone().arrayBuffer();
    if (body.byteLength !== file.size || (await hex(body)) !== file.sha256)
      throw new Error(`${file.url} is not the one this build lists`);
    return [file.url, response];
  }));
  await Promise.all(checked.map(([url, response]) => cache.put(url, response)));
}

self.addEventListener('install', (event) => {
  event.waitUntil(precache().then(async () => {
    // The first build a browser sees has no page to keep consistent: it serves at once.
    if (!self.registration.active) await self.skipWaiting();
  }).catch(async (error) => {
    await caches.delete(CACHE);
    throw error;
  }));
});

// The page, at a level boundary with the player's consent: the waiting build takes over.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('watersort-') && k !== CACHE)
                                      .map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const cached = await cache.match(request, { ignoreSearch: true });
    return cached || fetch(request);
  }));
});
