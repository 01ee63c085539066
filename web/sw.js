// The service worker: keeps every file of the build, so that after one visit the game starts
// with no network at all. The build writes the list of files and a hash of their contents into
// this file (make-site.mjs), so a new build is a new worker with a new cache: the browser
// installs it at the next visit, it fetches every file again, bypassing the HTTP cache, and
// the old cache is deleted once it takes over. A build whose files are unchanged keeps its
// version, and nothing is fetched again.
//
// Requests for the kept files are answered from the cache (the page is served as "./" and as
// "index.html"); anything else goes to the network as usual.
"use strict";

const version = "@VERSION@";
const files = @FILES@;
const cacheName = `juegoquiz-${version}`;

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    await cache.addAll(["./", ...files].map((file) => new Request(file, { cache: "reload" })));
    await self.skipWaiting();
  })());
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
