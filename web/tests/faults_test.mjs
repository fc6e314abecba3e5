// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// A page that never goes blank: a server that goes wrong in each way a school's may
// (a part missing or refused, cut short, of the wrong kind, never coming, the server
// gone), under the strict policy a school can set, in one browser engine. For each,
// the pupil is told in Swedish, with a way to try again; once the fault is gone, "Försök
// igen" brings the program and a whole drill. The kept copy takes no bad part, answers
// for a server's error, recovers by itself, and keeps an old tab's parts.
//     node faults_test.mjs chromium|firefox path/to/site path/to/talsmedja.html
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

import { serve } from "./browser.mjs";
import { check, finish, wholeDrill } from "./checks.mjs";

const [engine, site, singleFile] = [process.argv[2], resolve(process.argv[3]), resolve(process.argv[4])];
// The policy a school can set once for every version of the page.
const policy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'";
const faults = { fault: () => null };
const { server, address } = await serve(site, { faults,
    headers: { "Content-Security-Policy": policy } });
const options = { engine, ready: false, faulty: true };

const part = (pattern) => (name) => pattern.test(name);
const wasm = part(/^talsmedja\.[0-9a-f]{16}\.wasm$/);
const glue = part(/^talsmedja\.[0-9a-f]{16}\.js$/);
const page = readFileSync(join(site, "index.html"));

// What the pupil sees: the message, in sight, within the time a pupil waits and a bit.
async function told(tab) {
    const deadline = Date.now() + 15000;
    for (;;) {
        const shown = await tab.run(() => {
            const problem = document.getElementById("problem");
            return problem && getComputedStyle(problem).visibility === "visible"
                && problem.getClientRects().length > 0 ? problem.innerText : null;
        });
        if (shown) {
            return shown;
        }
        assert.ok(Date.now() < deadline, "no word for the pupil");
        await new Promise((done) => { setTimeout(done, 200); });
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
    ["the WebAssembly cut short", (r, name) => wasm(name) && { truncate: true }],
    ["the page instead of the WebAssembly, as a single-page app's server answers",
        (r, name) => wasm(name) && { body: page, type: "text/html" }],
    ["the WebAssembly never coming", (r, name) => wasm(name) && { stall: true }],
    ["the server gone after the page", (r, name) => name !== "index.html" && { drop: true }],
];
for (const [what, fault] of cases) {
    faults.fault = fault;
    await check(what, address, toldThenRetried, options);
}
faults.fault = () => null;

// No fault: a whole drill under the strict policy, and nothing refused by it.
await check("a whole drill under the strict policy", address, async (tab) => {
    await tab.ready();
    await wholeDrill(tab);
}, { engine });

// The kept copy.
await check("the worker keeps no part whose bytes are not its name's, and recovers by itself",
    address, async (tab) => {
        // The worker's own request for the WebAssembly is cut short; the page's is whole.
        // (A worker's requests carry the worker's address as their referrer.)
        let cut = 0;
        faults.fault = (request, name) => {
            const worker = wasm(name) && /\/sw\.js$/.test(request.headers.referer ?? "");
            cut += worker ? 1 : 0;
            return worker && { truncate: true };
        };
        await tab.ready();
        const deadline = Date.now() + 10000;
        while (cut === 0) {
            assert.ok(Date.now() < deadline, "the worker never asked for the WebAssembly");
            await new Promise((done) => { setTimeout(done, 100); });
        }
        await new Promise((done) => { setTimeout(done, 500); });
        assert.deepEqual(await tab.run(async () => [await caches.keys(),
            (await navigator.serviceWorker.getRegistration())?.active ?? null]), [[], null],
        "nothing kept, no worker at work");
        faults.fault = () => null;
        await tab.go(address);
        await tab.keptCopy();
        faults.fault = () => ({ drop: true }); // the server gone: the kept copy plays
        await tab.go(address);
        await wholeDrill(tab);
        faults.fault = () => null;
    }, { engine, faulty: true });

await check("a server's error for the page gives way to the kept copy", address, async (tab) => {
    await tab.keptCopy();
    for (const status of [404, 500, 503]) {
        faults.fault = (request, name) => name === "index.html" && { status };
        await tab.go(address);
        assert.equal(await tab.title(), "Talsmedja - Login", `${status}`);
    }
    faults.fault = () => null;
}, { engine, faulty: true });

await check("a tab left open over a new version still has its parts", address, async (tab) => {
    const copy = await tab.keptCopy();
    // The new version's worker takes over; the server no longer has this tab's picture,
    // and neither has the new copy.
    const worker = readFileSync(join(site, "sw.js"), "utf8");
    const version = worker.match(/const version = "(\w+)"/)[1];
    faults.fault = (request, name) => (name === "sw.js"
        ? { body: Buffer.from(worker.replace(version, `${version.slice(0, 8)}00000000`)) }
        : /^barcode\./.test(name) && { status: 404 });
    await tab.run(() => navigator.serviceWorker.getRegistration().then((r) => r.update())
        .then(() => true));
    const deadline = Date.now() + 15000;
    while ((await tab.run(() => caches.keys())).length < 2) {
        assert.ok(Date.now() < deadline, "no new copy");
        await new Promise((done) => { setTimeout(done, 100); });
    }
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
    assert.ok(await tab.run(async () => {
        const picture = document.querySelector("#frmINFO img");
        await picture.decode();
        return picture.naturalWidth > 0;
    }));
    faults.fault = () => null;
}, { engine, faulty: true });

// With scripts off, in either edition: the page's own words, and only those.
if (engine === "chromium") {
    const single = pathToFileURL(singleFile).href;
    for (const [edition, at] of [["the served page", address], ["the single file", single]]) {
        await check(`scripts off: ${edition}`, address, async (tab) => {
            await tab.devtools("Emulation.setScriptExecutionDisabled", { value: true });
            await tab.navigate(at);
            const words = await tab.run(() => document.body.innerText);
            assert.match(words, /^Talsmedja behöver JavaScript\n/);
            assert.doesNotMatch(words, /kunde inte starta/);
        }, options);
    }
}

await server.stop();

// Under a path of its own, without the closing slash, on a server that does not add
// it: nothing of the page can load, and the pupil still reads what to do; with the
// slash, it plays.
const sub = await serve(site, { prefix: "/talsmedja/" });
await check("a sub-path without its closing slash", `${sub.address}talsmedja`, async (tab) => {
    const words = await told(tab);
    assert.match(words, /Talsmedja kunde inte starta/);
    assert.match(words, /snedstreck/);
}, options);
await check("a sub-path with its closing slash", `${sub.address}talsmedja/`, async (tab) => {
    await tab.ready();
    await wholeDrill(tab);
}, { engine });
await sub.server.stop();
finish();
