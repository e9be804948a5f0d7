// The page without a network: the site's files are kept once the page has loaded, and served
// from here when the server cannot be reached. The network comes first, so that an update of
// the site is what the next load shows.
"use strict";

const kCache = "numora-site";
const kFiles = ["./", "numora.css", "numora.js", "numora.wasm", "numora.webmanifest", "icon-32.png", "icon-128.png", "icon-256.png"];

self.addEventListener("install", (event) => {
  // The page registers this after its first frame, so the browser's own cache has the files:
  // keeping them costs no second download.
  event.waitUntil(
    caches.open(kCache)
      .then((cache) => cache.addAll(kFiles.map((file) => new Request(file, { cache: "force-cache" }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request).then(
      (response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(kCache).then((cache) => cache.put(request, copy));
        }
        return response;
      },
      // The options in the address (?time=...) are the page's, not another file.
      () => caches.match(request, { ignoreSearch: true }).then((kept) => kept || Response.error()),
    ),
  );
});
