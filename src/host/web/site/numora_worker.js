// The page without a network: the site's files are kept once the page has loaded, and served
// from here when the server cannot be reached. The network comes first, and past the browser's
// own cache: a server that sends no Cache-Control lets the browser keep a file for a while on a
// guess, which would give a changed page its old script. Asked afresh each time, the server
// answers "not modified" for what has not changed, so a load shows the whole site as it is now
// (the page names the program's files by their digest, so nothing else can hold an old one);
// without the network, the whole site as it was last kept, one copy of each file.
"use strict";

const kCache = "numora-site";
// The page registers this with its build's digest (?v=...), by which it names the program.
const kVersion = new URL(self.location.href).search;
const kFiles = ["./", "numora.js" + kVersion, "numora.wasm" + kVersion, "numora.webmanifest", "icon-32.png", "icon-128.png",
                "icon-192.png", "icon-256.png", "icon-512.png", "icon-maskable-512.png"];

// A file's one place in the cache, whatever its address asks (?v=..., the page's options).
function fileOf(request) {
  const url = new URL(request.url);
  url.search = "";
  return url.href;
}

self.addEventListener("install", (event) => {
  // The page registers this once it has loaded, so the browser's cache has the files, and the
  // server answers "not modified": keeping them costs no second download.
  const keep = (cache, file) => {
    const request = new Request(file, { cache: "no-cache" });
    return fetch(request).then((response) => {
      if (!response.ok) throw new Error(`${file}: ${response.status}`);
      return cache.put(fileOf(request), response);
    });
  };
  event.waitUntil(
    caches.open(kCache)
      .then((cache) => Promise.all(kFiles.map((file) => keep(cache, file))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request, { cache: "no-cache" }).then(
      (response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(kCache).then((cache) => cache.put(fileOf(request), copy));
        }
        return response;
      },
      // The options in the address (?time=...) are the page's, not another file.
      () => caches.match(request, { ignoreSearch: true }).then((kept) => kept || Response.error()),
    ),
  );
});
