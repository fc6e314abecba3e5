// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's service worker: once the page has been opened it plays without a network.
//
// What it keeps is a version: the page and every file the page needs, each checked, kept
// together under the version's name. The build writes in the version's name and its
// files: the page, which carries that name at its top and as its last words, and every
// other file with the digest its bytes must match. Each new build is a new worker, which
// the browser installs beside the one at work when a visit finds it on the server; it
// fetches and checks every file of its version, keeps them only once all have come
// whole, and only then takes over. A captive portal's page, a page cut short, an empty
// answer or a deploy with a broken part is therefore never kept, and never replaces
// what is.
//
// A visit gets the kept version's page at once, online or not, and never what the
// network says instead; a new version is what the visit after the one that found it
// gets. Whatever is served from the kept copy is checked as it is served, and a copy
// that went bad is dropped and fetched anew.
const version = "@VERSION@";
// The version's files by their addresses relative to this script, each with the SHA-256
// of its bytes; the page, whose bytes no digest of its own can name, is "page".
const files = { "@FILES@": "" };
// Parts that Chromium may route straight to the kept copy without starting this worker:
// the page checks them itself as it loads them, and tells this worker when one fails.
// (The page itself is routed there too, while this worker is not running; see install.)
const routed = ["@ROUTED@"];
// Files a visit may never ask for: the fonts, which a computer with Liberation Sans or a
// font metric-compatible with it never fetches, the QR code library, which only the
// windows with a code load, and the QR code decoder with its WebAssembly, which only the
// camera loads. They are not fetched for the copy, but kept as they are first
// used: those a visit fetches through this worker as it fetches them, and those a first
// visit fetched before this worker served it as the page tells of them.
const onUse = ["@ON_USE@"];
// What a visit gets when no version is kept and the network gave no whole page.
const message = "@MESSAGE@";
const kept = `talsmedja-${version}`;
// When each copy began to serve: the one before the newest is kept too, for tabs that
// still run it and have yet to ask for a part of it (the about window's picture).
const since = "talsmedja-since";
const scope = new URL(self.registration.scope);

// A file's name relative to the worker ("./" for the page), or null outside its scope.
function nameOf(url) {
    const { pathname } = new URL(url);
    if (!pathname.startsWith(scope.pathname)) {
        return null;
    }
    const name = pathname.slice(scope.pathname.length);
    return name === "" || name === "index.html" ? "./" : name;
}

// The digest a file of another version carries in its name (talsmedja.0123456789abcdef.wasm).
function digestInName(name) {
    return /^[^./]+\.([0-9a-f]{16})\.\w+$/.exec(name)?.[1] ?? null;
}

async function sha256(response) {
    const sum = new Uint8Array(
        await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer()),
    );
    return [...sum].map((b) => b.toString(16).padStart(2, "0")).join("");
}

// The version a whole page of Talsmedja names, or null for anything else.
async function pageVersion(response) {
    if (
        response.status !== 200 ||
        !(response.headers.get("Content-Type") ?? "").startsWith("text/html")
    ) {
        return null;
    }
    const text = await response.clone().text();
    const name = /<meta name="talsmedja-version" content="([0-9a-f]{16})">/.exec(
        text.slice(0, 1024),
    )?.[1];
    return name && text.trimEnd().endsWith(`<!-- talsmedja ${name} -->`) ? name : null;
}

// `response` as it may be kept and served for `name`, or null when it is not the very
// file: for the page, a whole page of `pageOf`; for any other file, its bytes' digest.
async function checked(name, digest, response, pageOf = version) {
    if (response.status !== 200 || response.type === "opaque") {
        return null;
    }
    if (digest === "page") {
        if ((await pageVersion(response)) !== pageOf) {
            return null;
        }
        // Kept as a plain answer: one that came by a redirect cannot answer a visit.
        return response.redirected
            ? new Response(await response.blob(), { headers: response.headers })
            : response;
    }
    return (await sha256(response)).startsWith(digest) ? response : null;
}

// The file `name` of this version from the network, checked, or null. A part may come
// from the browser's own cache, which is asked again past it when what it has is not
// the part; the page is always asked of the server.
async function fetchChecked(name) {
    const digest = files[name];
    for (const cache of digest === "page" ? ["no-cache"] : ["default", "reload"]) {
        const response = await fetch(new Request(name, { cache })).catch(() => null);
        const copy = response && (await checked(name, digest, response));
        if (copy) {
            return copy;
        }
    }
    return null;
}

// A file used before, kept by a copy before this one under the same name (so with the
// same bytes, which are checked): a computer that needed a font offline still has it.
async function keptBefore(name) {
    // (Only copies there are: opening a cache by name makes one.)
    for (const older of await caches.keys()) {
        const before =
            older.startsWith("talsmedja-") && (await (await caches.open(older)).match(name));
        if (before && (await checked(name, files[name], before))) {
            return before;
        }
    }
    return null;
}

async function keep(cache, name, copy) {
    if (name === "./") {
        // The page under its other address too, from the one fetch.
        await cache.put("index.html", copy.clone());
    }
    await cache.put(name, copy);
}

self.addEventListener("install", (event) => {
    // A visit to the page while this worker is not running is answered from the kept
    // copy by the browser itself, without waiting for the worker to start: the page
    // checks that it is whole as it starts, and a page that is not asks for the copy to be
    // repaired. The address the page's "Försök igen" goes to when no script of it runs
    // (with "?igen") is this worker's to answer, checked.
    const pages = ["", "index.html"].map((name) => ({
        condition: {
            urlPattern: { pathname: `${scope.pathname}${name}`, search: "" },
            requestMode: "navigate",
            runningStatus: "not-running",
        },
        source: { cacheName: kept },
    }));
    try {
        event
            .addRoutes?.([
                ...pages,
                // (With a question after the address, a part is this worker's to answer,
                // checked: the page asks so for one that came from the copy gone bad.)
                ...routed.map((name) => ({
                    condition: {
                        urlPattern: { pathname: `${scope.pathname}${name}`, search: "" },
                    },
                    source: { cacheName: kept },
                })),
            ])
            ?.catch(() => {});
    } catch {
        // An engine that knows other rules only: the worker answers for everything.
    }
    event.waitUntil(
        (async () => {
            // Every file is fetched and checked before any is kept: a copy under this
            // version's name is whole. Any that fails leaves this worker uninstalled, the kept
            // version at work, and the next visit tries again.
            const copies = [];
            for (const name of Object.keys(files)) {
                const copy = onUse.includes(name)
                    ? await keptBefore(name)
                    : await fetchChecked(name);
                if (copy) {
                    copies.push([name, copy]);
                } else if (!onUse.includes(name)) {
                    throw new Error(`${new URL(name, self.location)}: not this version's`);
                }
            }
            await caches.delete(kept);
            const cache = await caches.open(kept);
            try {
                for (const [name, copy] of copies) {
                    await keep(cache, name, copy);
                }
            } catch (error) {
                await caches.delete(kept); // storage full: nothing half kept
                throw error;
            }
            await self.skipWaiting();
        })(),
    );
});

self.addEventListener("activate", (event) => {
    event.waitUntil(
        (async () => {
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
        })(),
    );
});

// The kept copies, this version's first, then the one before it.
async function copies() {
    const names = (await caches.keys()).filter((n) => n.startsWith("talsmedja-") && n !== kept);
    return [kept, ...names].map((name) => ({ name, open: () => caches.open(name) }));
}

// The kept page: this version's, or where that is gone, the one before it. Each is
// checked as a whole page of its own version; one that is not is dropped.
async function keptPage() {
    for (const copy of await copies()) {
        const cache = await copy.open();
        for (const key of ["./", "index.html"]) {
            const page = await cache.match(key);
            if (page && (await checked("./", "page", page, copy.name.slice("talsmedja-".length)))) {
                return page;
            }
            await cache.delete(key);
        }
    }
    return null;
}

// A kept part, checked against its digest: this version's, or for a tab still running
// the version before, that one's. A copy that does not match is dropped.
async function keptPart(name, request) {
    for (const copy of await copies()) {
        const digest = copy.name === kept ? files[name] : digestInName(name);
        if (!digest) {
            continue;
        }
        const cache = await copy.open();
        const part = await cache.match(request, { ignoreSearch: true });
        if (part && (await checked(name, digest, part))) {
            return part;
        }
        await cache.delete(request, { ignoreSearch: true });
    }
    return null;
}

async function page(request) {
    const copy = await keptPage();
    if (copy) {
        return copy;
    }
    // Nothing kept (site data partly cleared): the network's page where it is a whole one,
    // of any version; this version's is kept again, and the rest with it.
    try {
        const response = await fetch(request, { cache: "no-cache" });
        if (response.type === "opaqueredirect") {
            return response; // the network sends the pupil elsewhere: a portal to log in to
        }
        const name = await pageVersion(response);
        if (name) {
            if (name === version) {
                repair(); // in the background
            }
            return response;
        }
    } catch {
        // No network: the page's own words below.
    }
    return new Response(message, { headers: { "Content-Type": "text/html; charset=utf-8" } });
}

async function part(request) {
    const name = nameOf(request.url);
    const copy = await keptPart(name, request);
    if (copy) {
        return copy;
    }
    // Not kept, or kept no more: from the network, and kept again where it is this
    // version's very file. A part that does not match its digest is no answer at all.
    const digest = files[name] ?? digestInName(name);
    let response;
    try {
        response = await fetch(request);
    } catch {
        return Response.error();
    }
    if (!digest) {
        return response; // a file of no version: an icon only an installing browser asks for
    }
    const fresh = await checked(name, digest, response);
    if (!fresh) {
        return Response.error();
    }
    if (files[name]) {
        await (await caches.open(kept)).put(name, fresh.clone());
    }
    return fresh;
}

// Makes this version's kept copy whole again: each file that is missing or does not
// match is dropped and, where the network gives it, fetched, checked and kept anew.
let repairing = null;
function repair() {
    repairing ??= (async () => {
        const cache = await caches.open(kept);
        for (const name of Object.keys(files)) {
            const copy = await cache.match(name);
            if (copy ? await checked(name, files[name], copy) : onUse.includes(name)) {
                continue; // whole, or not used yet
            }
            await cache.delete(name);
            const fresh = await fetchChecked(name);
            if (fresh) {
                await keep(cache, name, fresh);
            }
        }
    })()
        .catch(() => {})
        .finally(() => {
            repairing = null;
        });
    return repairing;
}

self.addEventListener("fetch", (event) => {
    const { request } = event;
    if (
        request.method !== "GET" ||
        nameOf(request.url) === null ||
        new URL(request.url).origin !== self.location.origin
    ) {
        return;
    }
    if (nameOf(request.url) !== "./" || request.mode !== "navigate") {
        event.respondWith(part(request));
    } else if (new URL(request.url).searchParams.has("igen")) {
        // "Försök igen" on a page whose script could not run (one a route gave it past
        // this worker, gone bad in the copy): the copy is made whole first.
        event.respondWith(repair().then(() => page(request)));
    } else {
        event.respondWith(page(request));
    }
});

// The files a first visit used that this copy keeps only once used, fetched again (from
// the browser's cache, which has them from that visit), checked and kept.
async function keepUsed(addresses) {
    const cache = await caches.open(kept);
    const names = new Set(addresses.map((address) => nameOf(address)));
    for (const name of onUse.filter((n) => names.has(n))) {
        if (!(await cache.match(name))) {
            const copy = await fetchChecked(name);
            if (copy) {
                await cache.put(name, copy);
            }
        }
    }
}

// A page whose start failed on a part (one a route gave it past this worker) asks for
// the kept copy to be made whole, and is told when it is, before it tries again. A page
// this worker did not serve tells which files it fetched.
self.addEventListener("message", (event) => {
    if (event.data === "repair") {
        event.waitUntil(repair().then(() => event.ports[0]?.postMessage("repaired")));
    } else if (Array.isArray(event.data?.used)) {
        event.waitUntil(
            keepUsed(event.data.used.filter((a) => typeof a === "string")).catch(() => {}),
        );
    }
});
