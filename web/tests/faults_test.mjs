// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// A page that never goes blank: a server that goes wrong in each way a school's may
// (a part missing or refused, cut short, of the wrong kind, never coming, the server
// gone, a page cut short), under the strict policy a school can set, in one browser
// engine. For each, the pupil is told in Swedish, with a way to try again; once the
// fault is gone, "Försök igen" brings the program and a whole drill. The kept version
// takes no bad part, answers for a server's error, recovers by itself, and keeps an old
// tab's parts; across visits, a captive portal, a page cut short or empty, a broken
// deploy and a kept part gone bad never cost the pupil the kept version, online or
// offline, and once the server is mended its newest version is taken.
//     node faults_test.mjs chromium|firefox path/to/site path/to/talsmedja.html
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

import { serve } from "./browser.mjs";
import { check as checkOn, finish, wholeDrill } from "./checks.mjs";
import { filesOf, release, siteCopy, usedOnlyOf, versionOf } from "./versions.mjs";

const [engine, singleFile] = [process.argv[2], resolve(process.argv[4])];
// A copy of the site, that the checks release new versions of.
const site = siteCopy(process.argv[3]);
// The strict policy the build writes beside the page, which allows its own style and the
// script that keeps what the pupil does before the page's own comes, and nothing else
// inline; and the one a school may have set before, which refuses them.
const policy = readFileSync(join(site, "_headers"), "utf8").match(
    /Content-Security-Policy: (.*)/,
)[1];
const generic = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'";
assert.match(
    policy,
    /^default-src 'self'; script-src 'self' 'wasm-unsafe-eval' 'sha256-[^']+'; style-src /,
);
const faults = { fault: () => null };
const headers = { "Content-Security-Policy": policy };
const { server, address } = await serve(site, { faults, headers });
const options = { engine, ready: false, faulty: true };
// Each check begins with a sound server, whatever the one before left, or with the
// fault given for its first visit.
const check = (what, at, body, how, fault = () => null) => {
    faults.fault = fault;
    return checkOn(what, at, body, how);
};

const part = (pattern) => (name) => pattern.test(name);
const wasm = part(/^talsmedja\.[0-9a-f]{16}\.wasm$/);
const glue = part(/^talsmedja\.[0-9a-f]{16}\.js$/);
const app = part(/^app\.[0-9a-f]{16}\.js$/);
const layout = part(/^forms\.[0-9a-f]{16}\.json$/);
const page = readFileSync(join(site, "index.html"));

// What the pupil sees: the message, in sight, within the time a pupil waits and a bit;
// the page's own, or the worker's when it has no page to give.
async function told(tab) {
    const deadline = Date.now() + 15000;
    for (;;) {
        const shown = await tab
            .run(() => {
                const problem = document.querySelector('[role="alert"]');
                return problem &&
                    getComputedStyle(problem).visibility === "visible" &&
                    problem.getClientRects().length > 0
                    ? problem.innerText
                    : null;
            })
            .catch(() => null); // a page still on its way
        if (shown) {
            return shown;
        }
        assert.ok(Date.now() < deadline, "no word for the pupil");
        await new Promise((done) => {
            setTimeout(done, 200);
        });
    }
}

// The message, then the fault gone, "Försök igen", and a whole drill.
async function toldThenRetried(tab) {
    const words = await told(tab);
    assert.match(words, /Talsmedja kunde inte starta/);
    assert.match(words, /Försök igen/);
    assert.match(words, /Till läraren/);
    faults.fault = () => null;
    await tab.clickAt("#retry");
    await tab.ready();
    await wholeDrill(tab);
}

const cases = [
    ["the WebAssembly missing (404)", (r, name) => wasm(name) && { status: 404 }],
    ["the WebAssembly refused (500)", (r, name) => wasm(name) && { status: 500 }],
    ["the program's script missing", (r, name) => glue(name) && { status: 404 }],
    ["the page's script missing", (r, name) => /^app\./.test(name) && { status: 404 }],
    ["the windows' layout missing", (r, name) => layout(name) && { status: 404 }],
    ["the windows' layout cut short", (r, name) => layout(name) && { truncate: true }],
    ["the WebAssembly cut short", (r, name) => wasm(name) && { truncate: true }],
    [
        "the page instead of the WebAssembly, as a single-page app's server answers",
        (r, name) => wasm(name) && { body: page, type: "text/html" },
    ],
    ["the WebAssembly never coming", (r, name) => wasm(name) && { stall: true }],
    ["the server gone after the page", (r, name) => name !== "index.html" && { drop: true }],
    // A page cut short on a first visit, with nothing kept: its words come first, so it
    // still ends in them, cut in the style of its look (which follows them), just after
    // that, in its first window, or half way.
    [
        "the page cut just after its style",
        (r, name) => name === "index.html" && { cut: page.indexOf("<main") },
    ],
    [
        "the page cut in the style of its look",
        (r, name) => {
            const look = page.indexOf("<style>", page.indexOf('id="problem"'));
            return (
                name === "index.html" && {
                    cut: Math.floor((look + page.indexOf("</style>", look)) / 2),
                }
            );
        },
    ],
    [
        "the page cut in its first window",
        (r, name) =>
            name === "index.html" && {
                cut: Math.floor((page.indexOf("<main") + page.indexOf('id="heard"')) / 2),
            },
    ],
    ["the page cut half way", (r, name) => name === "index.html" && { truncate: true }],
];
for (const [what, fault] of cases) {
    await check(what, address, toldThenRetried, options, fault);
}

// No fault: a whole drill under the strict policy, and nothing refused by it.
await check(
    "a whole drill under the strict policy",
    address,
    async (tab) => {
        await tab.ready();
        await wholeDrill(tab);
    },
    { engine },
);

// The style comes in the page under the build's policy: the first window is drawn
// styled, and the style sheet, held back here, is never asked for. Under a policy
// without the style's hash nothing is drawn until the sheet has come, never the page
// unstyled. Then a whole drill is played, with the refusal of the page's own style the
// only error.
const sheet = part(/^style\.[0-9a-f]{16}\.css$/);
for (const [what, allowed] of [
    ["the page's own style", policy],
    ["a policy without the style's hash", generic],
]) {
    headers["Content-Security-Policy"] = allowed;
    await check(
        `${what}: drawn styled at once, or not at all until the style sheet comes`,
        address,
        async (tab) => {
            await tab.ready();
            const drawn = await tab.run(() => ({
                painted: performance.getEntriesByName("first-contentful-paint")[0]?.startTime,
                sheet: performance
                    .getEntriesByType("resource")
                    .find((entry) => /\/style\.[0-9a-f]+\.css$/.test(entry.name))?.responseEnd,
                background: getComputedStyle(document.body).backgroundColor,
                login: document.getElementById("frmLOGIN")?.offsetWidth,
            }));
            assert.ok(drawn.painted > 0, JSON.stringify(drawn));
            assert.ok(
                allowed === policy
                    ? (drawn.sheet ?? null) === null
                    : drawn.sheet > 1000 && drawn.painted >= drawn.sheet,
                JSON.stringify(drawn),
            );
            assert.equal(drawn.background, "rgb(58, 110, 165)");
            assert.ok(drawn.login > 150, JSON.stringify(drawn));
            faults.fault = () => null;
            await wholeDrill(tab);
            // (The older policy refuses the page's style and its script that keeps what is
            // done before the page's own comes; the page plays without that one.)
            const errors = await tab.errors();
            assert.ok(
                errors.every((e) => allowed !== policy && /style|inline script/i.test(e)),
                errors.join("\n"),
            );
        },
        { engine, faulty: true },
        (request, name) =>
            sheet(name) && {
                hold: new Promise((done) => {
                    setTimeout(done, 1500);
                }),
            },
    );
    headers["Content-Security-Policy"] = policy;
}

// The kept copy.
// The worker's own request for the WebAssembly is cut short; the page's is whole. (A
// worker's requests carry the worker's address as their referrer.) In place from the first
// visit on: on a fast machine the worker has asked by the time the page is ready.
let cut = 0;
const workersCut = (request, name) => {
    const worker = wasm(name) && /\/sw\.js$/.test(request.headers.referer ?? "");
    cut += worker ? 1 : 0;
    return worker && { truncate: true };
};
await check(
    "the worker keeps no part whose bytes are not its name's, and recovers by itself",
    address,
    async (tab) => {
        await tab.ready();
        const deadline = Date.now() + 10000;
        while (cut === 0) {
            assert.ok(Date.now() < deadline, "the worker never asked for the WebAssembly");
            await new Promise((done) => {
                setTimeout(done, 100);
            });
        }
        await new Promise((done) => {
            setTimeout(done, 500);
        });
        assert.deepEqual(
            await tab.run(async () => [
                await caches.keys(),
                (await navigator.serviceWorker.getRegistration())?.active ?? null,
            ]),
            [[], null],
            "nothing kept, no worker at work",
        );
        faults.fault = () => null;
        await tab.go(address);
        await tab.keptCopy();
        faults.fault = () => ({ drop: true }); // the server gone: the kept copy plays
        await tab.go(address);
        await wholeDrill(tab);
        faults.fault = () => null;
    },
    { engine, faulty: true },
    workersCut,
);

await check(
    "a server's error for the page gives way to the kept copy",
    address,
    async (tab) => {
        await tab.keptCopy();
        for (const status of [404, 500, 503]) {
            faults.fault = (request, name) => name === "index.html" && { status };
            await tab.go(address);
            assert.equal(await tab.title(), "Talsmedja - Login", `${status}`);
        }
        faults.fault = () => null;
    },
    { engine, faulty: true },
);

await check(
    "a tab left open over a new version still has its parts",
    address,
    async (tab) => {
        const copy = await tab.keptCopy();
        // The new version's worker takes over; the server no longer has this tab's picture,
        // and neither has the new copy.
        const { version } = release(site);
        await tab.run(() =>
            navigator.serviceWorker
                .getRegistration()
                .then((r) => r.update())
                .then(() => true),
        );
        await tab.keptVersion(version);
        faults.fault = (request, name) => /^barcode\./.test(name) && { status: 404 };
        await tab.run(async (old) => {
            const fresh = (await caches.keys()).find((name) => name !== old);
            const cache = await caches.open(fresh);
            for (const request of await cache.keys()) {
                if (/barcode\./.test(request.url)) {
                    await cache.delete(request);
                }
            }
            return true;
        }, copy);
        await tab.click("frmLOGIN", "cmbINFO");
        assert.ok(
            await tab.run(async () => {
                const picture = document.querySelector("#frmINFO img");
                await picture.decode();
                return picture.naturalWidth > 0;
            }),
        );
        faults.fault = () => null;
    },
    { engine, faulty: true },
);

// Across visits, with a version kept: what a school's network sends never costs the
// pupil that version.
const portal = Buffer.from(
    '<!DOCTYPE html>\n<html lang="sv"><head><title>Logga in</title></head>' +
        '<body><h1>Logga in på skolans nätverk</h1><form><input name="user"></form></body></html>\n',
);
const offline = () => ({ drop: true });
const shownVersion = (tab) =>
    tab.run(() => document.querySelector('meta[name="talsmedja-version"]')?.content ?? null);

// The server mended, with a new version on it: the visit that finds it keeps it, and the
// visit after that plays it.
async function newestTaken(tab) {
    faults.fault = () => null;
    const { version } = release(site);
    await tab.go(address);
    await tab.keptVersion(version);
    await tab.go(address);
    assert.equal(await shownVersion(tab), version, "the newest version");
}

// Waits until the kept copy `cacheName` holds every file of the site's version, each
// with the bytes its digest names (but those kept only once used, which none here uses).
async function keptWhole(tab, cacheName) {
    const usedOnly = usedOnlyOf(site);
    const files = Object.fromEntries(
        Object.entries(filesOf(site)).filter(([name]) => !usedOnly.includes(name)),
    );
    for (const deadline = Date.now() + 15000; ;) {
        const whole = await tab.run(
            async (name, wanted) => {
                const cache = await caches.open(name);
                for (const [file, digest] of Object.entries(wanted)) {
                    const copy = await cache.match(file);
                    if (!copy) {
                        return false;
                    }
                    const sum = new Uint8Array(
                        await crypto.subtle.digest("SHA-256", await copy.arrayBuffer()),
                    );
                    const hex = [...sum].map((b) => b.toString(16).padStart(2, "0")).join("");
                    if (digest !== "page" && hex !== digest) {
                        return false;
                    }
                }
                return true;
            },
            cacheName,
            files,
        );
        if (whole) {
            return;
        }
        assert.ok(Date.now() < deadline, "the kept version never whole again");
        await new Promise((done) => {
            setTimeout(done, 100);
        });
    }
}

// The kept version, played whole online with the fault still there, then offline.
async function keptPlays(tab, kept, fault) {
    faults.fault = fault;
    assert.equal(await shownVersion(tab), kept, "the kept version");
    await wholeDrill(tab);
    faults.fault = offline;
    await tab.go(address);
    assert.equal(await shownVersion(tab), kept, "the kept version, offline");
    await wholeDrill(tab);
}

const pageFaults = [
    ["a captive portal's page for every address", () => ({ body: portal, type: "text/html" })],
    ["the page cut half way", (r, name) => name === "index.html" && { truncate: true }],
    [
        "the page cut before its words",
        (r, name) => name === "index.html" && { cut: page.indexOf('<section id="problem"') },
    ],
    [
        "an empty page",
        (r, name) => name === "index.html" && { body: Buffer.alloc(0), type: "text/html" },
    ],
];
for (const [what, fault] of pageFaults) {
    await check(
        `with a version kept: ${what}`,
        address,
        async (tab) => {
            await tab.keptCopy();
            const kept = versionOf(site);
            faults.fault = fault;
            await tab.go(address);
            await keptPlays(tab, kept, fault);
            await newestTaken(tab);
        },
        { engine, faulty: true },
    );
}

// A deploy whose new WebAssembly does not arrive whole: pupils play the version they
// have, reload after reload and offline, until the whole new version can be had.
for (const [what, broken] of [
    ["garbage", { body: Buffer.from("Tyvärr, fel.\n".repeat(200)) }],
    ["cut short", { truncate: true }],
]) {
    await check(
        `a new version whose WebAssembly comes ${what}`,
        address,
        async (tab) => {
            await tab.keptCopy();
            const kept = versionOf(site);
            const next = release(site, { newWasm: true });
            let asked = 0;
            const fault = (request, name) => {
                asked += name === next.wasm ? 1 : 0;
                return name === next.wasm && broken;
            };
            faults.fault = fault;
            for (const visit of [1, 2]) {
                const before = asked;
                await tab.go(address);
                assert.equal(await shownVersion(tab), kept, `visit ${visit}`);
                for (const deadline = Date.now() + 10000; asked === before;) {
                    assert.ok(Date.now() < deadline, "the new version was never tried");
                    await new Promise((done) => {
                        setTimeout(done, 100);
                    });
                }
            }
            await new Promise((done) => {
                setTimeout(done, 500);
            });
            assert.deepEqual(await tab.run(() => caches.keys()), [`talsmedja-${kept}`]);
            await keptPlays(tab, kept, fault);
            faults.fault = () => null;
            await tab.go(address);
            await tab.keptVersion(next.version);
            await tab.go(address);
            assert.equal(await shownVersion(tab), next.version, "the mended new version");
            await wholeDrill(tab);
        },
        { engine, faulty: true },
    );
}

// A kept part that went bad. The worker checks what it serves, drops what does not
// match and fetches it anew. Where Chromium routes the page's parts past the worker, the
// browser checks them as they load, and the page asks the worker for one that failed:
// the worker mends its copy, and the pupil plays on, told nothing. Where Chromium gives
// the page itself from the copy and it is not whole, the pupil is told, and "Försök
// igen" fetches it anew.
for (const [what, pick, spoil, recover] of [
    ["the WebAssembly with 32 bytes changed", "wasm", "change", "mended"],
    ["the page's script with 32 bytes changed", "app", "change", "mended"],
    ["the windows' layout with 32 bytes changed", "layout", "change", "mended"],
    ["the program's script cut in half", "glue", "cut", "mended"],
    // Where the worker is not running, Chromium gives the page from the kept copy itself.
    ["the page cut in half", "page", "cut", "retry"],
    ["the page without its last words", "page", "end", "retry"],
]) {
    await check(
        `a kept part gone bad: ${what}`,
        address,
        async (tab) => {
            const copy = await tab.keptCopy();
            const kept = versionOf(site);
            const name =
                pick === "page"
                    ? "index.html"
                    : Object.keys(filesOf(site)).find({ wasm, app, glue, layout }[pick]);
            assert.ok(
                await tab.run(
                    async (cacheName, file, how) => {
                        const cache = await caches.open(cacheName);
                        // (The page is kept under both of its addresses.)
                        const requests = (await cache.keys()).filter(
                            (r) =>
                                r.url.endsWith(`/${file}`) ||
                                (file === "index.html" && new URL(r.url).pathname === "/"),
                        );
                        for (const request of requests) {
                            const old = await cache.match(request);
                            const bytes = new Uint8Array(await old.arrayBuffer());
                            let spoilt = bytes.slice(0, Math.floor(bytes.length / 2));
                            if (how === "change") {
                                spoilt = bytes.slice();
                                for (let i = 0; i < 32; i += 1) {
                                    spoilt[Math.floor(bytes.length / 2) + i] ^= 0x5a;
                                }
                            } else if (how === "end") {
                                const text = new TextDecoder().decode(bytes);
                                spoilt = text.slice(0, text.lastIndexOf("<!-- talsmedja"));
                            }
                            await cache.put(
                                request,
                                new Response(spoilt, { headers: old.headers }),
                            );
                        }
                        return requests.length > 0;
                    },
                    copy,
                    name,
                    spoil,
                ),
            );
            if (engine === "chromium") {
                // As a pupil's next visit finds it: the worker not running.
                await tab.devtools("ServiceWorker.enable");
                await tab.devtools("ServiceWorker.stopAllWorkers");
            }
            await tab.navigate(address);
            // Only what reaches the page past the worker can fail it.
            if (engine === "chromium" && recover === "retry") {
                assert.match(await told(tab), /Talsmedja kunde inte starta/);
                await tab.clickAt("#retry");
            }
            await tab.ready();
            if (recover === "mended") {
                // Mended without a word to the pupil, and the copy whole for the next visit.
                assert.ok(
                    !(await tab.errors()).some((e) => e.includes("Talsmedja kunde inte starta")),
                );
                await keptWhole(tab, copy);
                if (engine === "chromium") {
                    await tab.devtools("ServiceWorker.stopAllWorkers");
                    await tab.navigate(address);
                    await tab.ready();
                }
            }
            await keptPlays(tab, kept, () => null);
            await newestTaken(tab);
        },
        { engine, faulty: true },
    );
}

// Nothing kept, though a worker is at work (the site's storage cleared in part): a page
// that is not whole is not shown; the pupil reads the page's words, and once the server
// is mended, "Försök igen" plays and the kept version is whole again.
await check(
    "nothing kept: a portal's, a cut or an empty page gives the page's words",
    address,
    async (tab) => {
        const copy = await tab.keptCopy();
        for (const [what, fault] of pageFaults) {
            await tab.run(() =>
                caches.keys().then((names) => Promise.all(names.map((n) => caches.delete(n)))),
            );
            faults.fault = fault;
            await tab.navigate(address);
            const words = await told(tab);
            assert.match(words, /Talsmedja kunde inte starta/, what);
            assert.match(words, /Försök igen/, what);
            assert.equal(await tab.run(() => !!document.querySelector(".window")), false, what);
        }
        faults.fault = () => null;
        await tab.clickAt("#retry");
        await tab.ready();
        await keptWhole(tab, copy);
        await keptPlays(tab, versionOf(site), () => null);
    },
    { engine, faulty: true },
);

// With scripts off, in either edition: the page's own words, and only those.
if (engine === "chromium") {
    const single = pathToFileURL(singleFile).href;
    for (const [edition, at] of [
        ["the served page", address],
        ["the single file", single],
    ]) {
        await check(
            `scripts off: ${edition}`,
            address,
            async (tab) => {
                await tab.devtools("Emulation.setScriptExecutionDisabled", { value: true });
                await tab.navigate(at);
                const words = await tab.run(() => document.body.innerText);
                assert.match(words, /^Talsmedja behöver JavaScript\n/);
                assert.doesNotMatch(words, /kunde inte starta/);
            },
            options,
        );
    }
}

await server.stop();

// Under a path of its own, without the closing slash, on a server that does not add
// it: nothing of the page can load, and the pupil still reads what to do; with the
// slash, it plays.
const sub = await serve(site, { prefix: "/talsmedja/" });
await check(
    "a sub-path without its closing slash",
    `${sub.address}talsmedja`,
    async (tab) => {
        const words = await told(tab);
        assert.match(words, /Talsmedja kunde inte starta/);
        assert.match(words, /snedstreck/);
    },
    options,
);
await check(
    "a sub-path with its closing slash",
    `${sub.address}talsmedja/`,
    async (tab) => {
        await tab.ready();
        await wholeDrill(tab);
    },
    { engine },
);
await sub.server.stop();
finish();
