// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's service worker: once the page has been opened it plays without a network.
// Every visit asks the network for the page first, so that a new version is what the
// pupil gets as soon as there is one, and keeps what it got; when the network does not
// answer, answers too slowly for a pupil to wait, or answers with an error, the kept
// copy does. The parts whose names carry a digest of their bytes never change, so the
// kept copy answers for them at once. The build writes in the version (a digest of every
// file) and the files, so each new build installs afresh.
//
// Nothing is kept unchecked: a part only when its bytes match the digest in its name,
// anything else only when it is a whole answer of the right kind. A bad answer kept
// once would be served for good.
const version = "@VERSION@";
const files = ["@FILES@"];
const lasting = new Set(["@LASTING@"]);
const kept = `talsmedja-${version}`;
const patience = 3000; // ms before a slow network gives way to the kept copy
// When each copy began to serve: the one before the newest is kept too, for tabs that
// still run it and have yet to ask for a part of it (the about window's picture).
const since = "talsmedja-since";

// The digest a part's name carries (talsmedja.0123456789abcdef.wasm), or null.
function digestIn(url) {
    const name = new URL(url).pathname.split("/").pop();
    return lasting.has(name) || /^[^.]+\.[0-9a-f]{16}\.\w+$/.test(name)
        ? name.split(".").at(-2) : null;
}

async function matchesDigest(response, digest) {
    const bytes = await response.clone().arrayBuffer();
    const sum = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
    const hex = [...sum.slice(0, 8)].map((b) => b.toString(16).padStart(2, "0")).join("");
    return hex === digest;
}

// Whether a response may be kept for `url`: whole, of the right kind, and for a part,
// the very bytes its name promises.
async function worthKeeping(url, response, page) {
    if (!response.ok || response.status !== 200 || response.type === "opaque") {
        return false;
    }
    if (page && !(response.headers.get("Content-Type") ?? "").startsWith("text/html")) {
        return false;
    }
    const digest = digestIn(url);
    return digest === null || matchesDigest(response, digest);
}

self.addEventListener("install", (event) => {
    // Where the browser can route requests without the worker (Chromium), a return
    // visit does not wait for it to start: the parts come straight from this copy, and
    // the page races the network against the worker, so the worker only answers when
    // the network cannot (offline, or an error it would not keep).
    const scope = new URL(self.registration.scope).pathname;
    try {
        event.addRoutes?.([
            ...[...lasting].map((name) => ({
                condition: { urlPattern: { pathname: `${scope}${name}` } },
                source: { cacheName: kept },
            })),
            {
                condition: { requestMode: "navigate", runningStatus: "not-running" },
                source: "race-network-and-fetch-handler",
            },
        ])?.catch(() => {});
    } catch {
        // An engine that knows other rules only: the worker answers for everything.
    }
    event.waitUntil((async () => {
        const cache = await caches.open(kept);
        for (const file of files) {
            // A part's bytes are checked against its name, so the browser's own cache
            // may answer for it (the page has just fetched it); the page itself is asked
            // of the server.
            const part = digestIn(new URL(file, self.location).href) !== null;
            const request = new Request(file, { cache: part ? "default" : "no-cache" });
            const response = await fetch(request);
            if (!(await worthKeeping(request.url, response, file === "./"))) {
                // Not installed: the page plays from the network, and the next visit tries
                // again.
                await caches.delete(kept);
                throw new Error(`${request.url}: not kept (${response.status}, ${
                    response.headers.get("Content-Type")})`);
            }
            if (file === "./") {
                // The page under its other address too, from the one fetch.
                await cache.put(new Request("index.html"), response.clone());
            }
            await cache.put(new Request(file), response);
        }
        await self.skipWaiting();
    })());
});

self.addEventListener("activate", (event) => {
    event.waitUntil((async () => {
        // Keep this copy and the newest one before it; drop the rest.
        const copies = [];
        for (const name of await caches.keys()) {
            if (name.startsWith("talsmedja-") && name !== kept) {
                const mark = await (await caches.open(name)).match(since);
                copies.push([name, mark ? Number(await mark.text()) : 0]);
            }
        }
        copies.sort((a, b) => b[1] - a[1]);
        for (const [name] of copies.slice(1)) {
            await caches.delete(name);
        }
        await (await caches.open(kept)).put(since, new Response(String(Date.now())));
        // No navigation preload: with it, Firefox fails the page offline however the
        // worker answers. Off, in case a worker before this one turned it on.
        await self.registration.navigationPreload?.disable();
        await self.clients.claim();
    })());
});

// A kept copy of `request`, this version's or the one before; one that no longer
// matches its digest is dropped.
async function keptCopy(request) {
    for (const name of [kept, ...(await caches.keys()).filter((n) => n !== kept)]) {
        if (!name.startsWith("talsmedja-")) {
            continue;
        }
        const cache = await caches.open(name);
        const copy = await cache.match(request, { ignoreSearch: true });
        if (!copy) {
            continue;
        }
        const digest = digestIn(request.url);
        if (digest === null || await matchesDigest(copy, digest)) {
            return copy;
        }
        await cache.delete(request, { ignoreSearch: true });
    }
    return null;
}

async function answer(request) {
    if (digestIn(request.url) !== null) {
        const copy = await keptCopy(request);
        if (copy) {
            return copy;
        }
    }
    const page = request.mode === "navigate";
    const fresh = fetch(request, { cache: "no-cache" }).then(async (response) => {
        if (await worthKeeping(request.url, response, page)) {
            await (await caches.open(kept)).put(request, response.clone());
            return response;
        }
        // A server's error, or the wrong thing: the kept copy, where there is one.
        return (await keptCopy(request)) ?? response;
    });
    const slow = new Promise((resolve) => { setTimeout(resolve, patience, null); });
    try {
        const first = await Promise.race([fresh, slow]);
        if (first) {
            return first;
        }
        return (await keptCopy(request)) ?? (await fresh);
    } catch {
        return (await keptCopy(request)) ?? Response.error();
    }
}

self.addEventListener("fetch", (event) => {
    const { request } = event;
    if (request.method === "GET" && new URL(request.url).origin === self.location.origin) {
        event.respondWith(answer(request));
    }
});
