// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The web face of Talsmedja. The program itself is the core compiled to WebAssembly
// (talsmedja.js); this script only draws what the program's state says, from the
// layout the Qt Designer forms give (put in the page at build time), and forwards what
// the pupil does. No rule of the program lives here.

// When the program cannot start, the pupil is told so in the page's words, with a way
// to try again, and the console says why.
const problem = document.getElementById("problem");
let started = false;
let repaired = Promise.resolve();
function cannotStart(cause) {
    if (started) {
        return;
    }
    console.error("Talsmedja kunde inte starta:", cause);
    document.getElementById("cause").textContent = ` (${cause?.message ?? cause})`;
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
document.getElementById("retry").addEventListener("click", (event) => {
    event.preventDefault();
    repaired.then(() => location.reload());
});
const patience = 8000; // ms a pupil waits for the program before being told
setTimeout(() => cannotStart(new Error(`the program was not ready after ${patience / 1000} s`)),
    patience);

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
const afterFirstFrame = () => new Promise((done) => {
    requestAnimationFrame(() => { setTimeout(done, 0); });
    setTimeout(done, 200);
});
const loaded = !parts ? Promise.resolve({ compiled: null }) : afterFirstFrame().then(() => {
    const compiled = fetch(parts.wasm, { integrity: parts.wasmIntegrity }).catch((error) => {
        throw new Error(`${parts.wasm}: ${error.message} (missing, or not its digest's bytes)`);
    }).then((response) => {
        if (!response.ok) {
            throw new Error(`${response.url}: ${response.status} ${response.statusText}`);
        }
        return WebAssembly.compileStreaming(response.clone())
            .catch(() => response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes)));
    });
    compiled.catch(() => {}); // told when the module asks for it
    return new Promise((done, fail) => {
        const script = document.createElement("script");
        script.src = parts.program;
        script.integrity = parts.programIntegrity;
        script.addEventListener("load", () => done({ compiled }));
        script.addEventListener("error", () => fail(new Error(`${parts.program} did not load`)));
        document.head.append(script);
    });
});
const module = loaded.then(({ compiled }) => {
    if (typeof globalThis.createTalsmedja !== "function") {
        throw new Error("the program's script (talsmedja.js) did not load");
    }
    return globalThis.createTalsmedja(compiled ? {
        instantiateWasm(imports, receive) {
            compiled.then((code) => WebAssembly.instantiate(code, imports)).then(receive)
                .catch(cannotStart);
            return {};
        },
    } : {});
});
// The layout comes in the page, put there at build time.
const forms = JSON.parse(document.getElementById("forms").textContent);
let Program = null; // the module's, once it is ready

const desk = document.getElementById("desk");
const heard = document.getElementById("heard");
const ended = document.getElementById("ended");

let program = null;
let windows = new Map(); // name → { element, controls: Map(name → element), focusMoves }
// The program's state as its answers have told it: each answer holds only the windows
// that changed since the one before.
let known = null;

// Every window is drawn larger on a touch screen, uniformly, as a desktop's scale factor
// would draw it; the program says how much, from the viewport.
const touch = matchMedia("(pointer: coarse)");
let area = [innerWidth, innerHeight]; // the desk in the forms' pixels

function fit() {
    const width = document.documentElement.clientWidth;
    const height = document.documentElement.clientHeight;
    const scale = Program.windowScale(width, height, touch.matches);
    area = [Math.floor(width / scale), Math.floor(height / scale)];
    desk.style.transform = scale === 1 ? "" : `scale(${scale})`;
    desk.style.width = `${area[0]}px`;
    desk.style.height = `${area[1]}px`;
    for (const [name, window] of windows) {
        place(name, window.element);
    }
}

function place(name, element) {
    const form = forms[name];
    const [x, y] = Program.placement(name, form.width, form.height, ...area);
    element.style.left = `${x}px`;
    element.style.top = `${y}px`;
}

// The browser's decimal separator; the program makes one a pupil can type of it.
function regionalSeparator() {
    const part = new Intl.NumberFormat(navigator.language)
        .formatToParts(1.5)
        .find((p) => p.type === "decimal");
    return part ? part.value : ",";
}

// Runs one call into the program for what the pupil did, and draws its answer. Before
// the program is ready, what the pupil does in the window the page came with waits
// for it, in order.
let waiting = [];
function act(call) {
    if (!program) {
        waiting?.push(call);
        return null;
    }
    const answer = call();
    render(answer);
    return answer;
}

// What a control does when the pupil uses it: each goes to the program.
function wireControl(windowName, c, element) {
    switch (c.kind) {
    case "button":
        element.addEventListener("click", () => act(() => program.clicked(windowName, c.name)));
        // The program says which keys press a button; the browser's own ways differ
        // (Enter on keydown, Space on keyup, and not at all in some drivers).
        element.addEventListener("keydown", (event) => {
            if (Program?.pressesButton(event.key, event.ctrlKey, event.altKey, event.metaKey)) {
                event.preventDefault();
                if (!event.repeat) {
                    element.click();
                }
            }
        });
        break;
    case "option":
        element.querySelector("input").addEventListener("change",
            () => act(() => program.chose(windowName, c.name)));
        break;
    case "box": {
        // Keys, paste, drop, input methods and their compositions, autofill: every way
        // text enters a box ends in an input event.
        // Whatever way the text changed, the program says what the box holds; text it
        // refuses is put back as it was, with the cursor where it stood.
        let cursor = 0;
        element.addEventListener("beforeinput", () => {
            cursor = element.selectionStart ?? 0;
        });
        element.addEventListener("input", () => {
            if (program && element.value !== textOf(windowName, c.name)) {
                const offered = element.value;
                act(() => program.typed(windowName, c.name, offered));
                if (element.value !== offered) {
                    element.setSelectionRange(cursor, cursor);
                }
            }
        });
        if (c.name === "txtSvar") {
            element.addEventListener("keydown", (event) => keyInAnswerBox(element, event));
        }
        break;
    }
    default:
    }
}

// A box's text as the program has it.
function textOf(windowName, name) {
    return known?.state[windowName]?.controls[name]?.text ?? "";
}

// A key in the answer box goes to the program before the box sees it; the program says
// whether the box takes it, erases, or neither.
function keyInAnswerBox(box, event) {
    const answer = act(() => program.keyInAnswerBox(event.key, event.ctrlKey, event.altKey, event.metaKey));
    switch (answer?.key) {
    case "insert":
    case "notMine":
        return; // the box and the browser do as they always do
    case "erase": {
        event.preventDefault();
        const at = box.selectionStart;
        const to = box.selectionEnd;
        if (at !== to || at > 0) {
            box.setRangeText("", at === to ? at - 1 : at, to, "end");
            act(() => program.typed("frmRÄKNA", "txtSvar", box.value));
        }
        return;
    }
    default:
        event.preventDefault(); // marked, or refused: nothing goes in
    }
}

// The control a DOM element belongs to, named as in its form ("" for the window itself).
function controlOf(windowElement, target) {
    const control = target.closest?.("[data-name]");
    return control && windowElement.contains(control) ? control.dataset.name : "";
}

// A window's elements with what they do; `element` is the window as the page already
// shows it (drawn by the build), or none for one to be made.
function takeWindow(name, element = null) {
    const form = forms[name];
    let controls;
    if (element) {
        controls = new Map(form.controls.map((c) => [c.name,
            element.querySelector(`[data-name="${CSS.escape(c.name)}"]`)]));
        styleWindow(form, element, controls);
    } else {
        ({ element, controls } = createWindow(form, name));
        desk.append(element);
    }
    for (const c of form.controls) {
        wireControl(name, c, controls.get(c.name));
    }
    if (Program) {
        place(name, element);
    }
    // The program decides what a press does: the window becomes active, and a control
    // that takes the focus gets it; a press anywhere else leaves the focus where it was,
    // so the browser is kept from moving it.
    element.addEventListener("mousedown", (event) => {
        const control = controlOf(element, event.target);
        const answer = act(() => program.pressed(name, control));
        if (program && (!control || known?.state[name]?.focus !== control)) {
            event.preventDefault();
        }
        return answer;
    }, true);
    // A key in another open window makes it the active one first; Tab goes round the
    // window's own controls, as the program orders them.
    element.addEventListener("keydown", (event) => {
        if (program && known.active !== name) {
            act(() => program.cameBackTo(name));
        }
        if (program && event.key === "Tab" && !event.ctrlKey && !event.altKey && !event.metaKey) {
            event.preventDefault();
            event.stopPropagation();
            act(() => program.tabbed(name, event.shiftKey));
        }
    }, true);
    // The pupil's own moves (Tab, arrow keys) are told, so that the program knows where
    // the focus is when the window becomes active again.
    element.addEventListener("focusin", (event) => {
        const control = controlOf(element, event.target);
        if (program && control && known.state[name]?.focus !== control) {
            program.focusMoved(name, control);
            known.state[name].focus = control;
        }
    });
    return { element, controls, focusMoves: -1 };
}

// Puts the keyboard focus where the program has it in the active window.
function focusActive() {
    const window = windows.get(known.active);
    const target = window?.controls.get(known.state[known.active].focus);
    const focus = target?.querySelector("input") ?? target;
    if (focus && focus !== document.activeElement) {
        focus.focus();
    }
}

function render(answer) {
    const before = known;
    known = { ...answer, state: { ...(before?.state ?? {}) } };
    for (const name of Object.keys(known.state)) {
        if (!answer.windows.includes(name)) {
            delete known.state[name];
        }
    }
    Object.assign(known.state, answer.state);
    const closed = [];
    for (const [name, window] of windows) {
        if (!answer.windows.includes(name)) {
            closed.push(window.element);
            windows.delete(name);
        }
    }
    answer.windows.forEach((name, index) => {
        if (!windows.has(name)) {
            document.getElementById(name)?.remove(); // one of its kind still leaving
            windows.set(name, takeWindow(name));
        }
        windows.get(name).element.style.zIndex = String(index + 1);
    });
    for (const [name, state] of Object.entries(answer.state)) {
        drawWindow(windows.get(name), state);
    }
    // The focus follows the program when a window becomes active (or comes to the front
    // again) and when the program moves it in the active window.
    const active = known.active && known.state[known.active];
    if (active && (known.activations !== before?.activations ||
        active.focusMoves !== windows.get(known.active).focusMoves)) {
        windows.get(known.active).focusMoves = active.focusMoves;
        focusActive();
    }
    // A window that closed leaves the page only once the focus has gone to the window
    // that is active now, and a screen reader has followed it there: one removed with
    // the focus still inside leaves the reader lost, in browse mode. Until then it is
    // out of sight and out of the mouse's reach, and no longer one of the windows.
    for (const element of closed) {
        element.removeAttribute("id");
        element.className = "closing";
        setTimeout(() => element.remove(), 1000);
    }
    // A window that gets the focus says its words as the focus enters it; the rest
    // (the program's news, and what a window that opened behind says) is said through
    // the live region, each as a new line, so that news said twice is heard twice.
    const words = answer.said
        .filter((s) => s.kind === "news" || s.window !== known.active)
        .map((s) => s.words).join(" ");
    if (words) {
        tell(words);
    }
    // Only a new title is set: each setting is a change of the page's title element,
    // and news to the browser.
    const title = (known.active && forms[known.active].caption) || "Talsmedja";
    if (document.title !== title) {
        document.title = title;
    }
    if (known.ended) {
        program.delete();
        program = null;
        known = null;
        windows = new Map();
        desk.replaceChildren();
        desk.hidden = true;
        document.title = "Talsmedja har avslutats";
        ended.hidden = false;
        document.getElementById("again").focus();
    }
}

// Says `words` through the live region as a line of its own; earlier lines go once
// they have been said, and their going is not news (aria-relevant="additions"). Every
// other line ends in a zero-width space, unheard: Orca drops a line whose text is the
// same as the one before, and the same news twice must be said twice.
let told = 0;
function tell(words) {
    const line = document.createElement("p");
    line.textContent = told++ % 2 ? `${words}\u200b` : words;
    heard.append(line);
    const earlier = [...heard.children].slice(0, -1);
    setTimeout(() => earlier.forEach((e) => e.remove()), 1000);
}

// The windows the page came with, drawn by the build as the program starts: the pupil
// can type a name before the program is ready, and the program is told once it is.
for (const element of desk.querySelectorAll(".window")) {
    windows.set(element.id, takeWindow(element.id, element));
}

function start() {
    ended.hidden = true;
    desk.hidden = false;
    program = new Program(regionalSeparator());
    render(program.start());
    // What the pupil did before: the text in the boxes first, then the presses.
    for (const [name, window] of windows) {
        for (const c of forms[name].controls.filter((control) => control.kind === "box")) {
            const { value } = window.controls.get(c.name);
            if (value !== textOf(name, c.name)) {
                act(() => program.typed(name, c.name, value));
            }
        }
    }
    const done = waiting ?? [];
    waiting = null; // a later start (after the program ended) has nothing waiting
    for (const call of done) {
        if (program) {
            act(call);
        }
    }
}

// The program starts once the module is ready and the page has loaded: a screen reader
// that hears the page finish loading after the focus went into the name box puts its
// own caret back at the top, and the pupil's keys would go to it. (No await at the top
// of this script, which would hold the page's loading back until the module is ready.)
module.then(async (ready) => {
    Program = ready.Program;
    if (document.readyState !== "complete") {
        await new Promise((loaded) => { addEventListener("load", loaded, { once: true }); });
    }
    document.getElementById("again").addEventListener("click", start);
    addEventListener("resize", fit);
    touch.addEventListener("change", fit);
    fit();
    start();
    started = true;
    problem.remove();
    // Every face of the font the windows use, loaded while the pupil reads the first
    // window: a face first needed by a mark (the quiz window's bold italic) would
    // otherwise hold that mark back while it loads.
    const faces = new Set(Object.values(forms).flatMap((form) => form.controls.map(
        (c) => `${c.italic ? "italic " : ""}${c.bold ? "bold " : ""}`)));
    for (const face of faces) {
        document.fonts?.load(`${face}16px "Talsmedja Sans"`).catch(() => {});
    }
    // The served page keeps itself for offline visits, once the pupil can play: what
    // the worker fetches does not compete with the first window. The single file has
    // nothing to keep.
    if (document.querySelector('link[rel="manifest"]') && "serviceWorker" in navigator) {
        navigator.serviceWorker.register("sw.js").catch(() => {}); // plays without it
    }
}).catch(cannotStart);
