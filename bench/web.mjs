// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// What the web page costs a pupil, each figure against its floor, measured as a pupil
// meets it (see README.md here): Debian's nginx on the loopback compresses (gzip and
// brotli) and sends ETags; Debian's headless Chromium is driven over its DevTools
// protocol, on a pipe.
//   - Ready for keys: from the start of the navigation until a real key, typed again
//     and again from the start, shows in a text box (the frame after its input event).
//     Pages side by side: a blank page with one <input autofocus>; the page's own login
//     window as a plain HTML form with its style inline and no script (the floor of a
//     first visit); the same form behind a minimal cache-first worker whose static
//     routes send the page to its cache (the floor of a return visit for a page that
//     plays offline); that form with its line of script in a file, as a policy that
//     runs no inline script has it; and the page.
//     Each first visit in a new browser context (nothing cached, no worker); each
//     return visit in a new tab of that context once the worker has kept its copy and
//     has been stopped, as a pupil's next lesson finds it: with the HTML still fresh in
//     the browser's cache, and (served with Cache-Control: no-cache) to be revalidated,
//     as next week's lesson finds it. Interleaved, in a rotating order. Then all of it
//     again under a low-end Chromebook's conditions: the CPU slowed 4×, 1.6 Mbit/s,
//     150 ms round trips.
//   - Marking one answer: a real Enter in the answer box, in frames until the mark shows
//     and in time until the frame after it, against a plain box that writes a mark
//     itself.
//   - The WebAssembly's size, as sent.
//     node bench/web.mjs SITE RUNS
import { spawn } from "node:child_process";
import {
    chmodSync,
    existsSync,
    mkdirSync,
    mkdtempSync,
    readFileSync,
    readdirSync,
    rmSync,
    symlinkSync,
    writeFileSync,
} from "node:fs";
import { get } from "node:http";
import { brotliCompressSync, gzipSync } from "node:zlib";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { freePort } from "../web/tests/browser.mjs";

const site = resolve(process.argv[2]);
const runs = Number(process.argv[3] ?? 21);
const here = dirname(fileURLToPath(import.meta.url));
const work = mkdtempSync(join(tmpdir(), "talsmedja-bench-"));
chmodSync(work, 0o755); // nginx's workers run as another user

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const quantile = (values, q) =>
    [...values].sort((a, b) => a - b)[
        Math.min(values.length - 1, Math.ceil(q * values.length) - 1)
    ];
const sleep = (ms) =>
    new Promise((done) => {
        setTimeout(done, ms);
    });

// The pages, in one folder nginx serves.
const root = join(work, "root");
mkdirSync(join(root, "blank"), { recursive: true });
mkdirSync(join(root, "box"));
symlinkSync(site, join(root, "talsmedja"));
writeFileSync(
    join(root, "blank", "index.html"),
    '<!DOCTYPE html>\n<html lang="sv"><head>' +
        '<meta charset="utf-8"><title>Talsmedja</title></head>' +
        '<body><input type="text" autofocus></body></html>\n',
);
writeFileSync(join(root, "box", "index.html"), readFileSync(join(here, "plain_box.html")));
// Variants of the page: its own HTML changed, beside every other file of it.
const page = readFileSync(join(site, "index.html"), "utf8");
function variant(folder, change) {
    mkdirSync(join(root, folder));
    writeFileSync(join(root, folder, "index.html"), change(page));
    for (const name of readdirSync(site)) {
        if (name !== "index.html") {
            symlinkSync(join(site, name), join(root, folder, name));
        }
    }
}
// The page as it comes, less every script and what only a script uses, and the style
// sheet it links for a browser that refuses its own style: the login window as a plain
// HTML form with its style inline.
function plainForm(html) {
    const form = html
        .replace(/<link rel="manifest"[^>]*>\n?/, "")
        .replace(/<link rel="stylesheet"[^>]*>\n?/, "")
        .replace(/<script\b[^>]*>[\s\S]*?<\/script>\n?/g, "")
        // (The page's own script gives the name box the focus once it has loaded; a plain
        // form asks the browser to.)
        .replace("data-first-focus", "data-first-focus autofocus");
    if (/<script|<link rel="stylesheet"/.test(form) || !/id="frmLOGIN"/.test(form)) {
        throw new Error("the plain form still has a script or a sheet, or no login window");
    }
    if (!/<style>/.test(form)) {
        throw new Error("the page no longer has its style inline");
    }
    return form;
}
variant("form", plainForm);
// The same form kept by the least worker that plays it offline: cache-first, the page
// kept as it installs, and on Chromium a static route that sends the page to the cache
// without starting the worker.
variant("kept", (html) =>
    plainForm(html).replace(
        "</body>",
        '<script>navigator.serviceWorker.register("least-sw.js");</script>\n</body>',
    ),
);
writeFileSync(
    join(root, "kept", "least-sw.js"),
    `self.addEventListener("install", (event) => {
    event.addRoutes?.({ condition: { requestMode: "navigate" }, source: { cacheName: "least" } });
    event.waitUntil(caches.open("least").then((cache) => cache.add("./")).then(() => self.skipWaiting()));
});
self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));
self.addEventListener("fetch", (event) => {
    event.respondWith(caches.match(event.request).then((kept) => kept ?? fetch(event.request)));
});
`,
);

// The same, its line of script in a file of its own, as the page's must be: a policy
// that names no digest of a script (the generic one a school may keep) runs only
// files. The worker keeps the file too, and routes it to the cache as the page's
// worker routes the page's scripts. It registers the worker once the page is idle, as
// the page does only once the pupil can play, so that a first visit has the form and
// a script file, and no worker's work, before the pupil's first key: the floor of a
// first visit for a page that plays at all under such a policy.
variant("filed", (html) =>
    plainForm(html).replace("</body>", '<script type="module" src="least.js"></script>\n</body>'),
);
writeFileSync(
    join(root, "filed", "least.js"),
    'requestIdleCallback(() => navigator.serviceWorker.register("least-sw.js"));\n',
);
writeFileSync(
    join(root, "filed", "least-sw.js"),
    `self.addEventListener("install", (event) => {
    const scope = new URL(self.registration.scope).pathname;
    event.addRoutes?.([
        { condition: { requestMode: "navigate" }, source: { cacheName: "least" } },
        { condition: { urlPattern: { pathname: scope + "least.js" } }, source: { cacheName: "least" } },
    ]);
    event.waitUntil(caches.open("least").then((cache) => cache.addAll(["./", "least.js"])).then(() => self.skipWaiting()));
});
self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));
self.addEventListener("fetch", (event) => {
    event.respondWith(caches.match(event.request).then((kept) => kept ?? fetch(event.request)));
});
`,
);

// nginx as a school's server would run it: gzip and brotli for what compresses, ETags.
const port = await freePort();
const compressible =
    "text/css application/javascript application/wasm application/json " +
    "image/svg+xml application/manifest+json";
for (const folder of ["body", "proxy", "fastcgi", "uwsgi", "scgi"]) {
    mkdirSync(join(work, folder));
}
writeFileSync(
    join(work, "nginx.conf"),
    `
load_module /usr/lib/nginx/modules/ngx_http_brotli_filter_module.so;
daemon off;
worker_processes 1;
pid ${work}/nginx.pid;
error_log ${work}/error.log;
events {}
http {
    include /etc/nginx/mime.types;
    types { application/manifest+json webmanifest; }
    access_log off;
    log_format counted '$request_uri $bytes_sent';
    client_body_temp_path ${work}/body;
    proxy_temp_path ${work}/proxy;
    fastcgi_temp_path ${work}/fastcgi;
    uwsgi_temp_path ${work}/uwsgi;
    scgi_temp_path ${work}/scgi;
    sendfile on;
    gzip on;
    gzip_types ${compressible};
    brotli on;
    brotli_types ${compressible};
    server {
        listen 127.0.0.1:${port};
        root ${root};
        # The same pages, their HTML to be revalidated on every visit.
        location /revalidated/ {
            alias ${root}/;
            add_header Cache-Control no-cache;
        }
        # The page once more, each answer's bytes logged as sent, with gzip alone: what
        # a visit moves.
        location /counted/ {
            alias ${root}/talsmedja/;
            brotli off;
            access_log ${work}/counted.log counted;
        }
    }
}
`,
);
const nginx = spawn("/usr/sbin/nginx", ["-c", join(work, "nginx.conf"), "-p", work], {
    stdio: "inherit",
});
process.on("exit", () => nginx.kill("SIGQUIT"));
const origin = `http://127.0.0.1:${port}`;
for (let tries = 0; ; tries += 1) {
    const answer = await fetch(`${origin}/blank/`).catch(() => null);
    if (answer?.ok) {
        break;
    }
    if (tries > 100) {
        throw new Error("nginx did not start");
    }
    await sleep(50);
}

// Chromium, over its DevTools protocol on a pipe (fd 3 in, fd 4 out, messages ending
// in NUL).
const chromium = spawn(
    "/usr/bin/chromium",
    [
        "--headless=new",
        "--no-sandbox",
        "--disable-gpu",
        "--remote-debugging-pipe",
        `--user-data-dir=${join(work, "profile")}`,
        "--no-first-run",
        "--no-default-browser-check",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        // Chromium's own address-bar popup (a page of its own, preloaded with every new
        // window, so with every browser context here) is not the page's work, and on two
        // cores it took one from the page.
        "--disable-features=Translate,MediaRouter,OptimizationHints,WebUIOmniboxPopup," +
            "WebUIOmniboxAimPopup,WebUIOmniboxFullPopup,WebUIOmniboxFullPopupV2",
        "--lang=sv-SE",
        "about:blank",
    ],
    { stdio: ["ignore", "ignore", "ignore", "pipe", "pipe"] },
);
const toBrowser = chromium.stdio[3];
let nextId = 1;
const pending = new Map();
const listeners = new Set();
let buffered = "";
chromium.stdio[4].on("data", (chunk) => {
    buffered += chunk.toString("utf8");
    for (let end; (end = buffered.indexOf("\0")) >= 0;) {
        const message = JSON.parse(buffered.slice(0, end));
        buffered = buffered.slice(end + 1);
        if (message.id && pending.has(message.id)) {
            const { resolve: done, reject, method } = pending.get(message.id);
            pending.delete(message.id);
            if (message.error) {
                reject(new Error(`${method}: ${message.error.message}`));
            } else {
                done(message.result);
            }
        } else {
            for (const listener of listeners) {
                listener(message);
            }
        }
    }
});
function send(method, params = {}, sessionId = undefined) {
    const id = nextId++;
    toBrowser.write(`${JSON.stringify({ id, method, params, sessionId })}\0`);
    return new Promise((done, reject) => pending.set(id, { resolve: done, reject, method }));
}

// Records, in every page a tab opens, the moment a typed key first shows in a text box
// (the frame after the input event), from the start of the navigation; and, for marking,
// for each Enter: how many frames begin from its event until the one that shows the
// first change it made (1: the next frame), and the time from the event until that frame
// has been drawn (the first task after it).
const recorder = `(() => {
    addEventListener("input", (event) => {
        if (globalThis.benchReady === undefined && event.target.matches?.("input[type=text]")
            && event.target.value) {
            globalThis.benchReady = null;
            requestAnimationFrame(() => { globalThis.benchReady = performance.now(); });
        }
    }, true);
    globalThis.benchMarks = [];
    let frame = 0;
    const tick = () => { frame += 1; requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
    let enter = null;
    addEventListener("keydown", (event) => {
        if (event.key === "Enter") {
            enter = { at: event.timeStamp, frame };
        }
    }, true);
    new MutationObserver(() => {
        if (enter !== null) {
            const from = enter;
            enter = null;
            requestAnimationFrame(() => {
                const frames = frame - from.frame;
                const after = new MessageChannel();
                after.port1.onmessage = () => {
                    globalThis.benchMarks.push({ frames, time: performance.now() - from.at });
                };
                after.port2.postMessage(0);
            });
        }
    }).observe(document, { subtree: true, childList: true, characterData: true, attributes: true });
})();`;

// A tab in a browser context, ready to be driven.
async function tab(context, conditions) {
    const { targetId } = await send("Target.createTarget", {
        url: "about:blank",
        browserContextId: context,
    });
    const { sessionId } = await send("Target.attachToTarget", { targetId, flatten: true });
    const call = (method, params) => send(method, params, sessionId);
    await call("Page.enable");
    await call("Network.enable");
    await call("Emulation.setFocusEmulationEnabled", { enabled: true });
    await call("Page.addScriptToEvaluateOnNewDocument", { source: recorder });
    if (conditions) {
        await call("Emulation.setCPUThrottlingRate", { rate: 4 });
        await call("Network.emulateNetworkConditions", {
            offline: false,
            latency: 150,
            downloadThroughput: 1.6e6 / 8,
            uploadThroughput: 0.75e6 / 8,
        });
    }
    const evaluate = async (expression) =>
        (await call("Runtime.evaluate", { expression, awaitPromise: true, returnByValue: true }))
            .result.value;
    const key = async (text, code, keyCode) => {
        await call("Input.dispatchKeyEvent", {
            type: "keyDown",
            key: text === "\r" ? "Enter" : text,
            code,
            windowsVirtualKeyCode: keyCode,
            text,
        });
        await call("Input.dispatchKeyEvent", {
            type: "keyUp",
            key: text === "\r" ? "Enter" : text,
            code,
            windowsVirtualKeyCode: keyCode,
        });
    };
    return { targetId, call, evaluate, key, close: () => send("Target.closeTarget", { targetId }) };
}

// Opens `address` in `t` and types a key every few milliseconds, as a pupil who starts
// typing at once would, until one shows in a text box; returns the time from the start
// of the navigation. (Keys sent back to back would load the machine, the browser's
// own work among it, more than a pupil does.)
async function readyForKeys(t, address) {
    await t.call("Page.navigate", { url: address });
    const deadline = Date.now() + 30000;
    for (let typed = 0; ; typed += 1) {
        await t.key("k", "KeyK", 75);
        await sleep(5);
        if (typed % 4 === 3) {
            const at = await t.evaluate("globalThis.benchReady ?? null").catch(() => null);
            if (typeof at === "number") {
                return at;
            }
        }
        if (Date.now() > deadline) {
            throw new Error(`no key ever showed at ${address}`);
        }
    }
}

// One first visit to `path` in a new context, then a return visit in a new tab of it
// with the worker stopped.
async function visits(path, conditions) {
    const { browserContextId: context } = await send("Target.createBrowserContext");
    const first = await tab(context, conditions);
    const firstTime = await readyForKeys(first, `${origin}${path}`);
    if (/\/(talsmedja|kept|filed)\/$/.test(path)) {
        // The worker has kept its copy, as a pupil's next visit finds it.
        await first.evaluate(`navigator.serviceWorker.ready.then(async () => {
            for (;;) {
                const names = await caches.keys();
                if (names.length && (await (await caches.open(names[0])).keys()).length
                    >= ${{ kept: 1, filed: 2 }[path.split("/").at(-2)] ?? 5} && navigator.serviceWorker.controller) {
                    return true;
                }
                await new Promise((done) => setTimeout(done, 50));
            }
        })`);
    }
    await sleep(200);
    await first.close();
    const again = await tab(context, conditions);
    await again.call("ServiceWorker.enable");
    await again.call("ServiceWorker.stopAllWorkers");
    await sleep(100);
    const againTime = await readyForKeys(again, `${origin}${path}`);
    await again.close();
    await send("Target.disposeBrowserContext", { browserContextId: context });
    return [firstTime, againTime];
}

const pages = {
    blank: "/blank/",
    form: "/form/",
    kept: "/kept/",
    filed: "/filed/",
    page: "/talsmedja/",
};
const labels = {
    blank: "blank page",
    form: "plain form, style inline",
    kept: "the same behind the least worker",
    filed: "the same, its script in a file, run when idle",
    page: "**the page**",
};
// Each page's visits: first, and return with its HTML fresh and to be revalidated.
const times = {};
const load = [readFileSync("/proc/loadavg", "utf8").split(" ").slice(0, 3).join(" ")];
for (const conditions of [false, true]) {
    for (const name of Object.keys(pages)) {
        times[`${name}${conditions}`] = { first: [], fresh: [], revalidated: [] };
    }
    // One round untimed, to warm the server and the disk.
    for (const path of Object.values(pages)) {
        await visits(path, conditions);
    }
    for (let run = 0; run < runs; run += 1) {
        const order = Object.keys(pages);
        for (let turn = 0; turn < run % order.length; turn += 1) {
            order.push(order.shift());
        }
        for (const name of order) {
            const t = times[`${name}${conditions}`];
            // (Each first in every other run: the second of two visits finds the machine
            // warmer.)
            const both = [pages[name], `/revalidated${pages[name]}`];
            const taken = {};
            for (const path of run % 2 ? both : both.toReversed()) {
                taken[path] = await visits(path, conditions);
            }
            const [[first, fresh], [, revalidated]] = both.map((path) => taken[path]);
            t.first.push(first);
            t.fresh.push(fresh);
            t.revalidated.push(revalidated);
        }
    }
}
load.push(readFileSync("/proc/loadavg", "utf8").split(" ").slice(0, 3).join(" "));

// Marking one answer: drills of ten in the page, against ten in the plain box; real
// keys, the answer "1" (right or wrong, each is marked). In the page, from the Enter's
// event: the frames until the one that shows the mark (1: the next), and the time until
// that frame has been drawn.
const marks = { page: { frames: [], times: [] }, box: { frames: [], times: [] } };
for (let drill = 0; drill < 10; drill += 1) {
    for (const name of ["page", "box"]) {
        const { browserContextId: context } = await send("Target.createBrowserContext");
        const t = await tab(context, false);
        await t.call("Page.navigate", {
            url: `${origin}/${name === "page" ? "talsmedja" : "box"}/`,
        });
        await t.evaluate(`new Promise((done) => {
            const wait = () => (document.readyState === "complete" ? done() : setTimeout(wait, 20));
            wait();
        })`);
        if (name === "page") {
            await t.evaluate(`new Promise((done) => {
                const click = (w, c) => document.querySelector('#' + w + ' [data-name="' + c + '"]').click();
                const when = (test, then) => (test() ? then() : setTimeout(() => when(test, then), 20));
                when(() => !document.getElementById("problem"), () => {
                    const box = document.querySelector('#frmLOGIN [data-name="txtNAME"]');
                    box.value = "Bänk";
                    box.dispatchEvent(new InputEvent("input", { bubbles: true }));
                    click("frmLOGIN", "cmbLOGIN");
                    click("frmALTERNATIV", "Option4");
                    click("frmALTERNATIV", "Option7");
                    click("frmALTERNATIV", "cmbOK");
                    when(() => document.activeElement?.dataset.name === "txtSvar", done);
                });
            })`);
        }
        // At a pupil's pace, if a quick one: the first answer once the question has been
        // read, each next one a moment after the mark.
        await sleep(1500);
        for (let answer = 0; answer < 10; answer += 1) {
            await t.key("1", "Digit1", 49);
            await t.key("\r", "Enter", 13);
            await sleep(300);
        }
        const taken = await t.evaluate("globalThis.benchMarks");
        if (taken.length !== 10) {
            throw new Error(`${name}: ${taken.length} answers marked of 10`);
        }
        marks[name].frames.push(...taken.map((m) => m.frames));
        marks[name].times.push(...taken.map((m) => m.time));
        await t.close();
        await send("Target.disposeBrowserContext", { browserContextId: context });
    }
}

// What each audience's page moves and waits for: a pupil's first visit, every byte of it
// until the worker has kept its copy; and a teacher's window on a return visit, from the
// start of the navigation to its address until the window has taken the keyboard, once a
// visit before has used it (and the worker has kept the whole program).
const countedLog = join(work, "counted.log");
const bytesSince = (start) =>
    (existsSync(countedLog) ? readFileSync(countedLog, "utf8") : "")
        .slice(start)
        .split("\n")
        .filter((line) => line.trim())
        .reduce((sum, line) => sum + Number(line.split(" ").at(-1)), 0);
const logLength = () => (existsSync(countedLog) ? readFileSync(countedLog, "utf8").length : 0);
const keptAll = `navigator.serviceWorker.ready.then(async () => {
    for (;;) {
        const names = await caches.keys();
        if (names.length && (await (await caches.open(names[0])).keys()).length >= 5 &&
            navigator.serviceWorker.controller) {
            return true;
        }
        await new Promise((done) => setTimeout(done, 50));
    }
})`;
const teacherReady = `new Promise((done) => {
    const look = () => {
        const box = document.querySelector('#frmLÄRARE [data-name="txtRUBRIK"]');
        if (box && document.activeElement === box && !document.getElementById("problem")) {
            done(performance.now());
        } else {
            setTimeout(look, 2);
        }
    };
    look();
})`;
const audience = { firstBytes: [], teacher: { false: [], true: [] } };
for (let run = 0; run < Math.min(runs, 7); run += 1) {
    for (const conditions of [false, true]) {
        const { browserContextId: context } = await send("Target.createBrowserContext");
        const first = await tab(context, conditions);
        const start = logLength();
        await first.call("Page.navigate", { url: `${origin}/counted/` });
        await first.evaluate(keptAll);
        await sleep(1000); // what the worker fetches after it has kept the copy, too
        if (!conditions) {
            audience.firstBytes.push(bytesSince(start));
        }
        // The teacher's window, once, so that the worker keeps the whole program.
        await first.call("Page.navigate", { url: `${origin}/counted/#larare` });
        await first.evaluate(teacherReady);
        await sleep(500);
        await first.close();
        const again = await tab(context, conditions);
        await again.call("ServiceWorker.enable");
        await again.call("ServiceWorker.stopAllWorkers");
        await sleep(100);
        await again.call("Page.navigate", { url: `${origin}/counted/#larare` });
        audience.teacher[conditions].push(await again.evaluate(teacherReady));
        await again.close();
        await send("Target.disposeBrowserContext", { browserContextId: context });
    }
}

const { product } = await send("Browser.getVersion");
// (The profile is removed below only once Chromium has stopped writing it.)
const closed = new Promise((done) => {
    chromium.on("exit", done);
    setTimeout(done, 10000);
});
await send("Browser.close").catch(() => {});
await closed;

// The WebAssembly as nginx sends it, by encoding: the pupil's module, which every visit
// loads, and the whole program's, which a teacher's window loads.
const sentOf = async (wasmName) => {
    const sent = {};
    for (const encoding of ["identity", "gzip", "br"]) {
        sent[encoding] = await new Promise((done, reject) => {
            get(
                `${origin}/talsmedja/${wasmName}`,
                { headers: { "Accept-Encoding": encoding } },
                (answer) => {
                    let bytes = 0;
                    answer.on("data", (chunk) => {
                        bytes += chunk.length;
                    });
                    answer.on("end", () => done(bytes));
                },
            ).on("error", reject);
        });
    }
    return sent;
};
const sentWhole = await sentOf(readdirSync(site).find((n) => /^talsmedja\..*\.wasm$/.test(n)));
// The pupil's module, which the build makes beside the page but the page does not serve
// yet: as nginx would send it, by zlib's gzip at nginx's level and brotli.
const pupilBytes = readFileSync(join(site, "..", "web", "talsmedja-pupil.wasm"));
const sent = {
    identity: pupilBytes.length,
    gzip: gzipSync(pupilBytes, { level: 1 }).length,
    br: brotliCompressSync(pupilBytes).length,
};
const ms = (value) => `${value.toFixed(0)} ms`;
const ratio = (a, b) => (a / b).toFixed(2);
console.log(
    `${product}, headless; nginx with gzip and brotli; ${runs} interleaved runs;` +
        ` load average ${load[0]} before, ${load[1]} after\n`,
);
console.log(
    "| ready for keys | first visit | × plain form | return, fresh | × least worker" +
        " | return, revalidated | × least worker |",
);
console.log("|---|---|---|---|---|---|---|");
for (const conditions of [false, true]) {
    const form = times[`form${conditions}`];
    const kept = times[`kept${conditions}`];
    for (const name of Object.keys(pages)) {
        const t = times[`${name}${conditions}`];
        console.log(
            `| ${labels[name]}${conditions ? ", slowed" : ""}` +
                ` | ${ms(median(t.first))} | ${ratio(median(t.first), median(form.first))}` +
                ` | ${ms(median(t.fresh))} | ${ratio(median(t.fresh), median(kept.fresh))}` +
                ` | ${ms(median(t.revalidated))}` +
                ` | ${ratio(median(t.revalidated), median(kept.revalidated))} |`,
        );
    }
}
// The page against the same form with its script in a file: the floors of a page that
// plays under a policy that runs no inline script.
console.log(
    "\n| the page × the form with its script in a file | first visit | return, fresh" +
        " | return, revalidated |",
);
console.log("|---|---|---|---|");
for (const conditions of [false, true]) {
    const filed = times[`filed${conditions}`];
    const t = times[`page${conditions}`];
    console.log(
        `| ${conditions ? "slowed" : "unslowed"}` +
            ` | **${ratio(median(t.first), median(filed.first))}**` +
            ` | **${ratio(median(t.fresh), median(filed.fresh))}**` +
            ` | **${ratio(median(t.revalidated), median(filed.revalidated))}** |`,
    );
}
const inNextFrame = (name) =>
    `${marks[name].frames.filter((f) => f <= 1).length} of ${marks[name].frames.length}`;
console.log(
    "\n| marking one answer | in the next frame | Enter to the frame after: median | p95 |",
);
console.log("|---|---|---|---|");
for (const name of ["box", "page"]) {
    console.log(
        `| ${name === "box" ? "plain box" : "**the page**"} | ${inNextFrame(name)}` +
            ` | ${median(marks[name].times).toFixed(1)} ms` +
            ` | ${quantile(marks[name].times, 0.95).toFixed(1)} ms |`,
    );
}
console.log(
    `| ratio | | ${ratio(median(marks.page.times), median(marks.box.times))}` +
        ` | ${ratio(quantile(marks.page.times, 0.95), quantile(marks.box.times, 0.95))} |`,
);
const later = marks.page.frames.filter((f) => f > 1);
if (later.length) {
    console.log(`\n(the page's later marks, in frames: ${later.sort((a, b) => a - b).join(", ")})`);
}
console.log(
    `\nThe WebAssembly as nginx sends it: ${sentWhole.identity} bytes; ${sentWhole.gzip} with` +
        ` gzip; ${sentWhole.br} with brotli. The pupil's module (not served yet):` +
        ` ${sent.identity}; ${sent.gzip} with gzip at level 1; ${sent.br} with brotli.`,
);
console.log(
    `\nA pupil's first visit, every byte nginx sent with gzip until the worker kept its copy:` +
        ` median ${median(audience.firstBytes)} bytes` +
        ` (${Math.min(...audience.firstBytes)} to ${Math.max(...audience.firstBytes)}).` +
        `\nThe teacher's window on a return visit, from its address to the window taking the` +
        ` keyboard: median ${ms(median(audience.teacher.false))},` +
        ` slowed ${ms(median(audience.teacher.true))}.`,
);
nginx.kill("SIGQUIT");
rmSync(work, { recursive: true, force: true, maxRetries: 5 });
process.exit(0);
