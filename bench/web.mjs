// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// What the web page costs a pupil, measured as a pupil meets it (see README.md here):
// Debian's nginx on the loopback compresses (gzip and brotli) and sends ETags; Debian's
// headless Chromium is driven over its DevTools protocol, on a pipe.
//   - Ready for keys: from the start of the navigation until a real key, typed again
//     and again from the start, shows in a text box (the frame after its input event).
//     Pages side by side: a blank page with one <input autofocus> (the floor), the
//     page's own login window as a plain HTML form with no script, and the page; and
//     two variants of the page that show where its time goes (its style inline, and
//     no worker).
//     Each first visit in a new browser context (nothing cached, no worker); each
//     return visit in a new tab of that context once the worker (the page's) has kept
//     its copy and has been stopped, as a pupil's next lesson finds it. Interleaved,
//     in a rotating order. Then all of it again under a low-end Chromebook's
//     conditions: the CPU slowed 4×, 1.6 Mbit/s, 150 ms round trips.
//   - Marking one answer: a real Enter in the answer box until the page's DOM has
//     changed, with style and layout, against a plain box that writes a mark itself.
//   - The WebAssembly's size, as sent.
//     node bench/web.mjs SITE RUNS
import { spawn } from "node:child_process";
import {
    chmodSync,
    mkdirSync,
    mkdtempSync,
    readFileSync,
    readdirSync,
    rmSync,
    symlinkSync,
    writeFileSync,
} from "node:fs";
import { get } from "node:http";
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
// The page as it comes, less every script and what only a script uses: the login
// window as a plain HTML form, with the page's own style and fonts.
variant("form", (html) => {
    const form = html
        .replace(/<link rel="preload"[^>]*>\n?/, "")
        .replace(/<link rel="manifest"[^>]*>\n?/, "")
        .replace(/<script\b[^>]*>[\s\S]*?<\/script>\n?/g, "");
    if (/<script/.test(form) || !/id="frmLOGIN"/.test(form)) {
        throw new Error("the plain form still has a script, or no login window");
    }
    return form;
});
// Two more, to show what the page's two costs beyond the plain form are: the page with
// its style inline, as no request of its own (a school's strict policy refuses an
// inline style, so the served page cannot do this), and the page with no worker, which
// a return visit then need not start (nor could it play offline).
variant("inline", (html) => {
    const [link, name] = html.match(/<link rel="stylesheet" href="([^"]+)">/) ?? [];
    if (!link) {
        throw new Error("the page no longer links its style sheet");
    }
    return html.replace(link, () => `<style>\n${readFileSync(join(site, name), "utf8")}</style>`);
});
variant("unkept", (html) => {
    // The page registers its worker only where it has a manifest (not the single file).
    const without = html.replace(/<link rel="manifest"[^>]*>\n?/, "");
    if (without === html) {
        throw new Error("the page no longer links its manifest");
    }
    return without;
});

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
// how long each Enter takes until the DOM has changed, style and layout included.
const recorder = `(() => {
    addEventListener("input", (event) => {
        if (globalThis.benchReady === undefined && event.target.matches?.("input[type=text]")
            && event.target.value) {
            globalThis.benchReady = null;
            requestAnimationFrame(() => { globalThis.benchReady = performance.now(); });
        }
    }, true);
    globalThis.benchMarks = [];
    let enter = null;
    addEventListener("keydown", (event) => {
        if (event.key === "Enter") {
            enter = performance.now(); // as the page receives it: not the way there
        }
    }, true);
    new MutationObserver(() => {
        if (enter !== null) {
            void document.body.offsetHeight; // style and layout of what changed
            globalThis.benchMarks.push(performance.now() - enter);
            enter = null;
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
    if (path === "/talsmedja/" || path === "/inline/") {
        // The worker has kept its copy, as a pupil's next visit finds it.
        await first.evaluate(`navigator.serviceWorker.ready.then(async () => {
            for (;;) {
                const names = await caches.keys();
                if (names.length && (await (await caches.open(names[0])).keys()).length > 5
                    && navigator.serviceWorker.controller) {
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
    page: "/talsmedja/",
    inline: "/inline/",
    unkept: "/unkept/",
};
const times = {};
for (const conditions of [false, true]) {
    for (const name of Object.keys(pages)) {
        times[`${name}${conditions}`] = { first: [], again: [] };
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
            const [first, again] = await visits(pages[name], conditions);
            times[`${name}${conditions}`].first.push(first);
            times[`${name}${conditions}`].again.push(again);
        }
    }
}

// Marking one answer: a drill of ten in the page, against ten in the plain box; real
// keys, the answer "1" (right or wrong, each is marked).
const marks = { page: [], box: [] };
for (let run = 0; run < runs; run += 1) {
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
        marks[name].push(...taken);
        await t.close();
        await send("Target.disposeBrowserContext", { browserContextId: context });
    }
}

const { product } = await send("Browser.getVersion");
await send("Browser.close").catch(() => {});

// The WebAssembly as nginx sends it, by encoding.
const wasmName = readdirSync(site).find((n) => n.endsWith(".wasm"));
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
const ms = (value) => `${value.toFixed(0)} ms`;
console.log(`${product}, headless; nginx with gzip and brotli; ${runs} interleaved runs\n`);
console.log(
    "| ready for keys | first visit | × blank | × plain form | return visit | × blank | × plain form |",
);
console.log("|---|---|---|---|---|---|---|");
for (const conditions of [false, true]) {
    const blank = times[`blank${conditions}`];
    const plain = times[`form${conditions}`];
    for (const name of Object.keys(pages)) {
        const t = times[`${name}${conditions}`];
        const label =
            {
                blank: "blank page",
                form: "plain form",
                page: "**the page**",
                inline: "the page, style inline",
                unkept: "the page, no worker",
            }[name] + (conditions ? ", slowed" : "");
        console.log(
            `| ${label} | ${ms(median(t.first))} | ${(median(t.first) / median(blank.first)).toFixed(2)}` +
                ` | ${(median(t.first) / median(plain.first)).toFixed(2)} | ${ms(median(t.again))}` +
                ` | ${(median(t.again) / median(blank.again)).toFixed(2)}` +
                ` | ${(median(t.again) / median(plain.again)).toFixed(2)} |`,
        );
    }
}
console.log("\n| marking one answer | median | p95 |");
console.log("|---|---|---|");
for (const name of ["box", "page"]) {
    console.log(
        `| ${name === "box" ? "plain box" : "**the page**"} | ${median(marks[name]).toFixed(2)} ms` +
            ` | ${quantile(marks[name], 0.95).toFixed(2)} ms |`,
    );
}
console.log(
    `| ratio | ${(median(marks.page) / median(marks.box)).toFixed(2)}` +
        ` | ${(quantile(marks.page, 0.95) / quantile(marks.box, 0.95)).toFixed(2)} |`,
);
console.log(
    `\nThe WebAssembly as nginx sends it: ${sent.identity} bytes; ${sent.gzip} with gzip;` +
        ` ${sent.br} with brotli`,
);
nginx.kill("SIGQUIT");
rmSync(work, { recursive: true, force: true });
process.exit(0);
