// The service worker: keeps every file of the build, so that after one visit the game starts
// with no network at all. The build writes the list of files, each file's SHA-256 and a hash of
// them all into this file (make-site.mjs), so a new build is a new worker with a new cache.
//
// A first visit downloads each file once: the page has just downloaded most of them, so the
// install takes them from the browser's HTTP cache, and the integrity check proves that a copy
// found there is this build's. Only a copy that is not (an older build's, as after an update)
// is downloaded again, bypassing the HTTP cache, and checked again.
//
// A new build installs beside the one that runs the page and waits: the page is told, the game
// offers the new version, and only when the player takes it does the page ask this worker to
// take over ("takeOver"); the page reloads into it, and the old cache is deleted. Until then the
// game the player is in never changes under them. The very first worker, with no page to
// disturb, takes over at once.
//
// Requests for the kept files are answered from the cache (the page is served as "./" and as
// "index.html"); anything else goes to the network as usual.
"use strict";

const version = "@VERSION@";
// The game's release (`juegoquiz --version`), in the cache's name, so that a player's caches say
// which release they hold (DevTools' Cache Storage, a bug report); the version tells builds apart.
const release = "@RELEASE@";
const files = @FILES@;
const integrity = @INTEGRITY@;
const cacheName = `juegoquiz-${release ? `${release}-` : ""}${version}`;

async function fetchChecked(file, expected) {
  const get = (cache) => fetch(new Request(file, { cache, integrity: expected }));
  let response;
  try {
    response = await get("force-cache");
  } catch {
    // The HTTP cache's copy is another build's (or the network failed): once more, from the server.
    response = await get("reload");
  }
  if (!response.ok) throw new Error(`${file}: HTTP ${response.status}`);
  return response;
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    // The page as the player opens it ("./") is index.html: one download kept under both names.
    const page = await fetchChecked("./", integrity["index.html"]);
    await Promise.all([
      cache.put("./", page.clone()),
      cache.put("index.html", page),
      ...files.filter((file) => file !== "index.html")
        .map(async (file) => cache.put(file, await fetchChecked(file, integrity[file]))),
    ]);
  })());
});

self.addEventListener("message", (event) => {
  if (event.data === "takeOver") event.waitUntil(self.skipWaiting());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith("juegoquiz-") && name !== cacheName) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    // A page address may carry a query (a shared link, a campaign tag): it is still the page.
    const kept = await cache.match(request, { ignoreSearch: request.mode === "navigate" });
    return kept ?? fetch(request);
  })());
});
