// The page's service worker: after one visit the page starts without the
// network. Every file is asked of the server first, so that a new build
// served is the page at the next load, and kept; without a server the kept
// copy answers. page_files.py puts the build's stamp and its file list
// (kBuild, kFiles) in front of this, so that the worker's bytes change with
// every build and the browser installs the new one.
"use strict";

const cacheName = `kv8-${kBuild}`;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

// An older build's copies go; the open page is this worker's at once.
self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("kv8-") && name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  const name = url.pathname.slice(scope.pathname.length) || "index.html";
  // A test's script and results, or anything else, are the network's alone.
  if (!kFiles.includes(name)) return;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      event.waitUntil(caches.open(cacheName).then((cache) => cache.put(name, copy)));
    }
    return response;
  }).catch(() => caches.open(cacheName).then((cache) => cache.match(name))
    .then((kept) => kept || Response.error())));
});
