// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's service worker: once the page has been opened it plays without a network.
// Every visit asks the network for the page first, so that a new version is what the
// pupil gets as soon as there is one, and keeps what it got; when the network does not
// answer, or answers too slowly for a pupil to wait, the kept copy does. The parts whose
// names carry a digest of their bytes never change, so the kept copy answers for them
// at once. The build writes in the version (a digest of every file) and the files, so
// each new build installs afresh and the old copy is dropped.
const version = "@VERSION@";
const files = ["@FILES@"];
const lasting = new Set(["@LASTING@"]);
const kept = `talsmedja-${version}`;
const patience = 3000; // ms before a slow network gives way to the kept copy

self.addEventListener("install", (event) => {
    event.waitUntil((async () => {
        const cache = await caches.open(kept);
        // Asked of the server again, so that no file of an older build is kept; what the
        // first visit has just fetched comes back as "not modified", not twice over.
        await cache.addAll(files.map((file) => new Request(file, { cache: "no-cache" })));
        await self.skipWaiting();
    })());
});

self.addEventListener("activate", (event) => {
    event.waitUntil((async () => {
        for (const name of await caches.keys()) {
            if (name.startsWith("talsmedja-") && name !== kept) {
                await caches.delete(name);
            }
        }
        // No navigation preload: with it, Firefox fails the page offline however the
        // worker answers. Off, in case a worker before this one turned it on.
        await self.registration.navigationPreload?.disable();
        await self.clients.claim();
    })());
});

async function answer(request) {
    const cache = await caches.open(kept);
    if (lasting.has(new URL(request.url).pathname.split("/").pop())) {
        const copy = await cache.match(request, { ignoreSearch: true });
        if (copy) {
            return copy;
        }
    }
    const fresh = fetch(request, { cache: "no-cache" }).then(async (response) => {
        if (response.ok) {
            await cache.put(request, response.clone());
        }
        return response;
    });
    const slow = new Promise((resolve) => { setTimeout(resolve, patience, null); });
    try {
        const first = await Promise.race([fresh, slow]);
        if (first) {
            return first;
        }
        return (await cache.match(request, { ignoreSearch: true })) ?? (await fresh);
    } catch {
        return (await cache.match(request, { ignoreSearch: true })) ?? Response.error();
    }
}

self.addEventListener("fetch", (event) => {
    const { request } = event;
    if (request.method === "GET" && new URL(request.url).origin === self.location.origin) {
        event.respondWith(answer(request));
    }
});
