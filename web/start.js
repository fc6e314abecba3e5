// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// How the page starts: the program itself is the core compiled to WebAssembly
// (talsmedja.js), loaded once the page's first window shows, and handed to the face
// (face.js). When it cannot start, the pupil is told. The page's script (app.js) is this
// module with what it imports, made into one file at build time (bundle.mjs).
import { startProgram, takePageWindows, useProgram } from "./face.js";
import { seed } from "./seed.js";

// The page's script runs: mend.js, which follows it, has nothing to mend.
document.documentElement.dataset.started = "";

// The page's style is in the page. A browser whose policy refuses it (a policy without
// its digest) shows nothing, the body hidden but by that style, until the same style has
// come as a sheet of its own.
const sheet = document.querySelector("script[data-style]")?.dataset;
if (sheet && getComputedStyle(document.body).display === "none") {
    const link = document.createElement("link");
    link.rel = "stylesheet";
    link.href = sheet.style;
    link.integrity = sheet.styleIntegrity;
    document.head.append(link);
}

// When the program cannot start, the pupil is told so in the page's words, with a way
// to try again, and the console says why: a part that did not come (the network, a
// server, a policy), or a program that came and could not run in this browser (`ran`).
const problem = document.getElementById("problem");
let started = false;
let repaired = Promise.resolve();
function cannotStart(cause, ran = false) {
    if (started) {
        return;
    }
    console.error("Talsmedja kunde inte starta:", cause);
    document.getElementById("cause").textContent = `(${cause?.message ?? cause})`;
    problem.classList.toggle("ran", ran);
    problem.classList.add("now");
    // The window the page came with cannot be used; it is not left for a screen
    // reader to find.
    document.getElementById("desk").hidden = true;
    repaired = repairKeptCopy();
}
// A part may have come from the kept copy without the worker's check (where the browser
// routes parts past it); the worker makes its copy whole again, so that trying again,
// or the next visit, fetches anew what failed.
function repairKeptCopy() {
    const worker = navigator.serviceWorker?.controller;
    if (!worker) {
        return Promise.resolve();
    }
    return new Promise((done) => {
        const channel = new MessageChannel();
        channel.port1.addEventListener("message", done);
        channel.port1.start();
        worker.postMessage("repair", [channel.port2]);
        setTimeout(done, 5000); // a worker that cannot reach the server: try anyway
    });
}
// A page that came from the kept copy past the worker (Chromium's routes) is checked
// here: a whole page ends in its version's name, as it begins with it. (The single file
// has no version. What a network adds after the page's end stands after the name.)
const version = document.querySelector('meta[name="talsmedja-version"]')?.content;
const whole =
    !version ||
    [...document.childNodes].some(
        (node) =>
            node.nodeType === Node.COMMENT_NODE && node.data.trim() === `talsmedja ${version}`,
    );
if (!whole) {
    cannotStart(new Error("the page came cut short"));
}
document.getElementById("retry").addEventListener("click", (event) => {
    event.preventDefault();
    repaired.then(() => location.reload());
});
const patience = 8000; // ms a pupil waits for the program before being told
setTimeout(
    () => cannotStart(new Error(`the program was not ready after ${patience / 1000} s`)),
    patience,
);

// The program. The page comes with its first window drawn, so the served page loads the
// program's parts only once that window has been shown: until then they would compete
// with it, and what the pupil does meanwhile waits for the program (see start). Its
// script element names them, with their digests, and the browser checks each against
// its digest as it loads; the WebAssembly compiles from its bytes where a server does not
// call it application/wasm. The single file has the program inline, before this script.
// A part that does not come, is not its digest's, or does not compile, is told.
const parts = document.querySelector("script[data-wasm]")?.dataset;
// (A page opened in a background tab draws no frame until it is shown, and the program
// must not wait for that.)
const afterFirstFrame = () =>
    new Promise((done) => {
        requestAnimationFrame(() => {
            setTimeout(done, 0);
        });
        setTimeout(done, 200);
    });
const nextTask = () =>
    new Promise((done) => {
        setTimeout(done, 0);
    });
// After the first frame, once the page is idle: on a return visit every part is at hand
// at once, and the program's start would otherwise come just as the pupil's first keys do.
const settled = afterFirstFrame().then(() =>
    "requestIdleCallback" in globalThis
        ? new Promise((done) => {
              requestIdleCallback(done, { timeout: 300 });
          })
        : nextTask(),
);
// A part the browser checks against its digest as it comes. One that fails is asked for
// once more with a question after its address, which no route sends past the service
// worker: the worker answers it checked, and mends its copy where that went bad (a part
// the browser took from the copy itself), so that the pupil is told only where nothing
// mends it.
const fetchOnce = (address, integrity) =>
    fetch(address, { integrity })
        .catch((error) => {
            throw new Error(`${address}: ${error.message} (missing, or not its digest's bytes)`);
        })
        .then((response) => {
            if (!response.ok) {
                throw new Error(`${response.url}: ${response.status} ${response.statusText}`);
            }
            return response;
        });
const fetchPart = (address, integrity) =>
    fetchOnce(address, integrity).catch(() => fetchOnce(`${address}?anew`, integrity));
// The windows' layout: a file of the served page's own (in the page, its bytes held the
// first frame back), the single file's in a script element.
const taken = settled
    .then(() =>
        parts
            ? fetchPart(parts.forms, parts.formsIntegrity).then((response) => response.json())
            : JSON.parse(document.getElementById("forms").textContent),
    )
    .then((layout) => {
        takePageWindows(layout);
        return layout;
    });
// A module of the program: its WebAssembly compiled as it comes, its script loaded, both
// checked against their digests, and the module made by the script's factory, named
// `factory`. Where a module hands over to a fuller one (a build without the teacher's
// windows, opened at a teacher's address), that one is loaded the same way.
function loadModule(program, programIntegrity, wasm, wasmIntegrity, factory, failed) {
    const compiled = fetchPart(wasm, wasmIntegrity).then((response) =>
        WebAssembly.compileStreaming(response.clone()).catch(() =>
            response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes)),
        ),
    );
    compiled.catch(() => {}); // told when the module asks for it
    // The program's script, and where it does not load whole, once more as above.
    const load = (address) =>
        new Promise((done, fail) => {
            const script = document.createElement("script");
            script.src = address;
            script.integrity = programIntegrity;
            script.addEventListener("load", done);
            script.addEventListener("error", () => {
                script.remove();
                fail(new Error(`${address} did not load`));
            });
            document.head.append(script);
        });
    return load(program)
        .catch(() => load(`${program}?anew`))
        .then(() => made(factory, compiled, failed));
}
// The module from its script's factory, with its WebAssembly as compiled (the single
// file's is inside its script); `failed` is told where it does not instantiate.
function made(factory, compiled, failed = cannotStart) {
    if (typeof globalThis[factory] !== "function") {
        throw new Error("the program's script (talsmedja.js) did not load");
    }
    return globalThis[factory](
        compiled
            ? {
                  instantiateWasm(imports, receive) {
                      compiled
                          .then((code) => WebAssembly.instantiate(code, imports))
                          .then(receive)
                          .catch(failed);
                      return {};
                  },
              }
            : {},
    );
}
const loaded = !parts
    ? Promise.resolve()
    : settled.then(() =>
          loadModule(
              parts.program,
              parts.programIntegrity,
              parts.wasm,
              parts.wasmIntegrity,
              "createTalsmedja",
          ),
      );
const module = Promise.all([loaded, taken]).then(([pupils]) =>
    parts ? pupils : made("createTalsmedja", null),
);
// The whole program's class, for the teacher's windows (the single file's is whole
// already, and never hands over).
let wholeLoading = null;
function wholeProgram() {
    wholeLoading ??= loadModule(
        parts.whole,
        parts.wholeIntegrity,
        parts.wholeWasm,
        parts.wholeWasmIntegrity,
        "createTalsmedja",
        cannotTakeOver,
    ).then((ready) => ready.Program);
    wholeLoading.catch(() => {
        wholeLoading = null; // tried again the next time
    });
    return wholeLoading;
}
// Where the page's own address asks for a teacher's window, the whole program is loaded
// as soon as the pupil's module can tell so, while the page still loads.
const wholeAtOnce = parts
    ? module.then((ready) => (ready.Program.handsOver(location.href) ? wholeProgram() : null))
    : Promise.resolve(null);
wholeAtOnce.catch(() => {}); // told where the page awaits it
// The whole program could not be had: told as a start that failed is.
function cannotTakeOver(cause) {
    started = false;
    document.body.append(problem);
    cannotStart(cause);
}

// The browser's decimal separator; the program makes one a pupil can type of it. Any
// language the browser reports will do: one that is no language tag (WebKitGTK says "C"
// under a C locale) is passed over for the next, and with none to read the page takes the
// separator of its own language, Swedish.
function regionalSeparator() {
    for (const language of [...(navigator.languages ?? []), navigator.language]) {
        try {
            const part = new Intl.NumberFormat(language)
                .formatToParts(1.5)
                .find((p) => p.type === "decimal");
            if (part) {
                return part.value;
            }
        } catch {
            // not a language a browser can format numbers in: the next
        }
    }
    return ",";
}

// The program starts once the module is ready and the page has loaded: a screen reader
// that hears the page finish loading after the focus went into the name box puts its
// own caret back at the top, and the pupil's keys would go to it. (No await at the top
// of this script, which would hold the page's loading back until the module is ready.)
module
    .then(async (ready) => {
        if (!whole) {
            return; // told above
        }
        if (document.readyState !== "complete") {
            await new Promise((loaded) => {
                addEventListener("load", loaded, { once: true });
            });
        }
        // Each step a task of its own, so that a key the pupil types meanwhile is shown
        // between them, not after them all (on a return visit every part is at hand at
        // once, and the program starts as the pupil's first keys come).
        // A teacher's address: the whole program, loaded as the page loaded, rather than
        // the pupil's handing over to it once started.
        let program = ready.Program;
        try {
            program = (await wholeAtOnce) ?? program;
        } catch (error) {
            cannotStart(error);
            return;
        }
        try {
            await nextTask();
            useProgram(
                program,
                { separator: regionalSeparator(), seed },
                { wholeProgram, cannotTakeOver },
            );
            await nextTask();
            // (An address for a teacher's window: the whole program takes over, and the
            // page has started once it has.)
            const takingOver = startProgram();
            if (takingOver) {
                try {
                    await takingOver;
                } catch (error) {
                    cannotStart(error);
                    return;
                }
            }
        } catch (error) {
            cannotStart(error, true); // every part came: it is this browser that could not
            return;
        }
        started = true;
        problem.remove();
        await nextTask();
        // Every face of the font the windows use, loaded while the pupil reads the first
        // window: a face first needed by a mark (the quiz window's bold italic) would
        // otherwise hold that mark back while it loads.
        const faces = new Set(
            Object.values(await taken).flatMap((form) =>
                form.controls.map((c) => `${c.italic ? "italic " : ""}${c.bold ? "bold " : ""}`),
            ),
        );
        for (const face of faces) {
            document.fonts?.load(`${face}16px "Talsmedja Sans"`).catch(() => {});
        }
        // The served page keeps itself for offline visits, once the pupil can play: what
        // the worker fetches does not compete with the first window. The single file has
        // nothing to keep.
        if (document.querySelector('link[rel="manifest"]') && "serviceWorker" in navigator) {
            const served = navigator.serviceWorker.controller !== null;
            navigator.serviceWorker
                .register("sw.js")
                .then(() => navigator.serviceWorker.ready)
                .then((registration) => {
                    // What the worker keeps only once it is used (the fonts a computer
                    // lacks, the QR code library) it sees fetched on a visit it serves; on
                    // the visit that put it there, the page tells it what was fetched.
                    if (!served) {
                        new PerformanceObserver((list) => {
                            registration.active?.postMessage({
                                used: list.getEntries().map((entry) => entry.name),
                            });
                        }).observe({ type: "resource", buffered: true });
                    }
                })
                .catch(() => {}); // plays without it
        }
    })
    .catch(cannotStart);
