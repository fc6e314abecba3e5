// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The web face of Talsmedja: it draws what the program's state says, from the layout the
// Qt Designer forms give (made into JSON at build time), carries out what each of the
// program's answers says (a window opens, closes or becomes active, the focus moves,
// words are said), and forwards what the pupil does. It decides nothing: no rule of the
// program lives here. start.js hands it the layout and the program, and starts it; the
// drawing is draw.js's, paper paper.js's, files and the clipboard files.js's, the live
// region tell.js's and the camera camera.js's.
import { readCodes } from "./camera.js";
import { copy, save } from "./files.js";
import { print, printSheet } from "./paper.js";
import { madeProgram } from "./seed.js";
import { tell } from "./tell.js";
import {
    controlElement,
    createWindow,
    describe,
    drawWindow,
    focusTarget,
    loadQrCode,
    stackWindow,
    styleWindow,
} from "./draw.js";

// The layout, made at build time, is read once the page's first frame has been shown
// (start.js hands it to takePageWindows).
let forms = null;
let Program = null; // the module's, once it is ready
let settings = null; // what the program is made with: { separator, seed }
// The whole program's class, loaded when the pupil's hands over to it, and what tells a
// pupil it could not be had.
let wholeProgram = null;
let cannotTakeOver = null;

const desk = document.getElementById("desk");
const ended = document.getElementById("ended");

let program = null;
let windows = new Map(); // name → { element, controls: Map(name → element) }
// The program's state as its answers have told it: each answer holds only the windows
// that changed since the one before.
let known = null;

// Every window is drawn larger on a touch screen, uniformly, as a desktop's scale factor
// would draw it; the program says how much, from the viewport.
const touch = matchMedia("(pointer: coarse)");
let area = [innerWidth, innerHeight]; // the desk in the forms' pixels

let fitted = 1; // the scale the desk is drawn at

// The scale the program gives the windows it has open, in this viewport.
function scaleNow() {
    const root = document.documentElement;
    return Program.windowScale(root.clientWidth, root.clientHeight, touch.matches, program);
}

function fit() {
    const width = document.documentElement.clientWidth;
    const height = document.documentElement.clientHeight;
    const scale = scaleNow();
    fitted = scale;
    area = [Math.floor(width / scale), Math.floor(height / scale)];
    // A window the program draws taller than the viewport (a teacher's, on a tablet) makes
    // the desk as tall as it, and the page scrolls: the program scales such windows by the
    // viewport's width alone.
    const tallest = Math.max(0, ...[...windows.keys()].map((name) => forms[name]?.height ?? 0));
    area[1] = Math.max(area[1], tallest);
    const scrolls = area[1] * scale > height;
    desk.classList.toggle("scrolls", scrolls);
    document.documentElement.classList.toggle("scrolling", scrolls);
    // (Set even at 1: the style sheet draws the first window at a larger scale where the
    // screen has room for one, and the program may choose otherwise.)
    desk.style.transform = scale === 1 ? "none" : `scale(${scale})`;
    desk.style.width = `${area[0]}px`;
    desk.style.height = `${area[1]}px`;
    for (const [name, window] of windows) {
        place(name, window.element);
    }
}

function place(name, element) {
    const form = forms[name];
    const [x, y] = Program.placement(name, form.width, form.height, ...area, fitted, program);
    element.style.left = `${x}px`;
    element.style.top = `${y}px`;
}

// Runs one call into the program for what the pupil did, and carries out its answer.
// Before the program is ready, what the pupil does in the window the page came with
// waits for it, in order.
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

// What the pupil did in the window the page came with before this script came (early.js
// kept it), in order, waits for the program with the rest; from now on this script keeps
// it.
for (const done of globalThis.talsmedjaEarly ?? []) {
    if (done.click) {
        const [windowName, control] = done.click;
        act(() => program.pressed(windowName, control));
        act(() => program.clicked(windowName, control));
    } else {
        const [windowName, control] = done.key;
        act(() => program.key(windowName, control, done.chord));
    }
}
globalThis.talsmedjaEarly = null;

// The window the page came with is there before its layout and the program are: a button
// pressed in it meanwhile, by mouse or by key (Enter and Space on a button click it), waits
// for the program with the rest, as the text typed into it does. Once the window is taken
// (takeWindow), its own controls report what is done in it.
desk.addEventListener(
    "click",
    (event) => {
        const windowElement = event.target.closest?.(".window");
        const button = event.target.closest?.("button[data-name]");
        if (!windowElement || !button || windows.has(windowElement.id) || program) {
            return;
        }
        const name = windowElement.id;
        const control = button.dataset.name;
        act(() => program.pressed(name, control));
        act(() => program.clicked(name, control));
    },
    true,
);

// What a control reports when the pupil uses it: each goes to the program. Keys are the
// window's to forward (see takeWindow).
function wireControl(windowName, c, element) {
    switch (c.kind) {
        case "button":
            element.addEventListener("click", () => act(() => program.clicked(windowName, c.name)));
            break;
        case "option":
        case "check":
            element
                .querySelector("input")
                .addEventListener("change", () => act(() => program.chose(windowName, c.name)));
            break;
        case "box": {
            // Keys, paste, drop, input methods and their compositions, autofill: every way
            // text enters a box ends in an input event. Whatever way the text changed, the
            // program says what the box holds; text it refuses is put back as it was, with the
            // cursor where it stood.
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
            break;
        }
        default:
    }
}

// A box's text as the program has it.
function textOf(windowName, name) {
    return known?.state[windowName]?.controls[name]?.text ?? "";
}

// The control a DOM element belongs to, named as in its form ("" for the window itself).
function controlOf(windowElement, target) {
    const control = target.closest?.("[data-name]");
    return control && windowElement.contains(control) ? control.dataset.name : "";
}

// What the program says of a key: the browser does as it always does, or the page
// erases as Backspace does and tells the program what the box holds, or the key is
// spent.
function carryOutKey(name, control, box, event, answer) {
    switch (answer?.key) {
        case "erase": {
            event.preventDefault();
            const at = box.selectionStart;
            const to = box.selectionEnd;
            if (at !== to || at > 0) {
                box.setRangeText("", at === to ? at - 1 : at, to, "end");
                act(() => program.typed(name, control, box.value));
            }
            break;
        }
        case "handled":
            event.preventDefault();
            event.stopPropagation();
            break;
        default:
    }
}

// A window's elements with what they do; `element` is the window as the page already
// shows it (drawn by the build), or none for one to be made.
function takeWindow(name, element = null) {
    const form = forms[name];
    let controls;
    if (element) {
        controls = new Map(form.controls.map((c) => [c.name, controlElement(element, c.name)]));
        styleWindow(form, element, controls);
    } else {
        ({ element, controls } = createWindow(form, name));
        desk.append(element);
    }
    for (const c of form.controls) {
        wireControl(name, c, controls.get(c.name));
    }
    // A window that draws a QR code has its library fetched as it opens (the served page
    // loads it only once needed), so that the code shows as soon as its text does.
    if (form.controls.some((c) => c.role === "qr") && typeof qrcode !== "function") {
        loadQrCode().catch(() => {}); // without it the code stays blank, the link in its box
    }
    if (Program) {
        place(name, element);
    }
    // The program decides what a press does: the window becomes active, and a control
    // that takes the focus gets it; the browser is kept from moving the focus anywhere
    // the program did not put it.
    element.addEventListener(
        "mousedown",
        (event) => {
            const control = controlOf(element, event.target);
            // A click on a cell of a table's rows: the program has the keyboard stand there.
            const cell = event.target.closest?.("tbody td");
            const at =
                cell && controls.get(control)?.contains(cell)
                    ? [cell.parentElement.sectionRowIndex, cell.cellIndex]
                    : null;
            act(() => program.pressed(name, control, at));
            if (program && (!control || known?.state[name]?.focus !== control)) {
                event.preventDefault();
            }
        },
        true,
    );
    // Every key goes to the program first, on the control it hit.
    element.addEventListener(
        "keydown",
        (event) => {
            const control = controlOf(element, event.target);
            const answer = act(() => program.key(name, control, event));
            const box = controls.get(control);
            carryOutKey(name, control, box?.tagName === "INPUT" ? box : null, event, answer);
        },
        true,
    );
    // The browser's own focus moves (a control it hid or disabled under the focus), so
    // that the program knows where the focus is.
    element.addEventListener("focusin", (event) => {
        const control = controlOf(element, event.target);
        if (program && control && known.state[name]?.focus !== control) {
            render(program.focusMoved(name, control));
        }
    });
    // A description that changes under the focus would be said by a screen reader as
    // well as the news: one is put on a control when the focus leaves it.
    element.addEventListener("focusout", (event) => {
        const control = controlOf(element, event.target);
        if (control && known?.state[name]) {
            describe(windows.get(name), known.state[name], control);
        }
    });
    return { element, controls };
}

// Puts the keyboard focus on a control of a window, where it is not already; with
// `selects`, a box's text is selected too.
function focusOn(window, control, selects = false) {
    const focus = focusTarget(window, control);
    if (focus && focus !== document.activeElement) {
        focus.focus();
    }
    if (selects && focus?.tagName === "INPUT") {
        focus.select();
    }
}

function render(answer) {
    // The program has no window for what the address asks (the pupil's has no teacher's):
    // the whole program takes over, before anything else of this answer is done.
    if (answer.effects.some((effect) => effect.do === "handOver")) {
        handOver();
        return;
    }
    known = { ...answer, state: { ...(known?.state ?? {}) } };
    for (const name of Object.keys(known.state)) {
        if (!answer.windows.includes(name)) {
            delete known.state[name];
        }
    }
    Object.assign(known.state, answer.state);
    // The windows the program has open, stacked as it stacks them, and what changed in
    // each drawn.
    answer.windows.forEach((name, index) => {
        if (!windows.has(name)) {
            document.getElementById(name)?.remove(); // one of its kind still leaving
            windows.set(name, takeWindow(name));
        }
        stackWindow(windows.get(name).element, index);
    });
    // A window that opened or closed may change what the screen must hold.
    if (answer.effects.some((e) => e.do === "open" || e.do === "close") && scaleNow() !== fitted) {
        fit();
    }
    for (const [name, state] of Object.entries(answer.state)) {
        const window = windows.get(name);
        drawWindow(
            window,
            state,
            (control) =>
                control !== controlOf(window.element, document.activeElement ?? document.body),
        );
    }
    for (const effect of answer.effects) {
        carryOut(effect);
    }
    // A window the page came with that the program did not open (the teacher's address
    // opens no login window) is gone at once.
    for (const [name, window] of windows) {
        if (!answer.windows.includes(name)) {
            windows.delete(name);
            window.element.remove();
        }
    }
    if (known.active && document.title !== known.state[known.active].title) {
        document.title = known.state[known.active].title; // only a new title: it is news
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

// What the page does for each effect the program asks for, by its name; the program gives
// the names (Program.effects()), and the page starts only with a handler for each.
const effectHandlers = {
    // The window is there, drawn and stacked.
    open() {},
    close(effect, window) {
        // A window that closed leaves the page only once the focus has gone to the
        // window that is active now, and a screen reader has followed it there: one
        // removed with the focus still inside leaves the reader lost, in browse mode.
        // Until then it is out of sight and out of the mouse's reach.
        if (window && !known.windows.includes(effect.window)) {
            windows.delete(effect.window);
            window.element.removeAttribute("id");
            window.element.className = "closing";
            setTimeout(() => window.element.remove(), 1000);
        }
    },
    activate(effect, window) {
        focusOn(window, known.state[effect.window]?.focus, effect.selects);
    },
    focus(effect, window) {
        focusOn(window, known.state[effect.window]?.focus, effect.selects);
    },
    say(effect) {
        // A window that gets the focus says its words as the focus enters it, on its
        // outer frame; news, and what a window behind says, go through the live region.
        if (effect.channel !== "opening") {
            tell(effect.words);
        }
    },
    copy(effect, window) {
        copy(window?.controls.get(effect.control), effect.words);
    },
    save(effect) {
        save(effect, () => act(() => program.saved(effect.window, true)));
    },
    print(effect, window) {
        print(window, windowElements());
    },
    printSheet(effect) {
        printSheet(effect.sheet, windowElements());
    },
    // Carried out before the rest of its answer (see render).
    handOver() {},
    readCodes(effect) {
        readCodes(
            (code) => act(() => program.codesRead(effect.window, effect.control, [code])),
            () => focusOn(windows.get(effect.window), known?.state[effect.window]?.focus),
        );
    },
};

// The whole program takes over from the pupil's, with the page's address as it stands; what
// the pupil does meanwhile waits for it, as before the first start. The windows on the page
// go as the whole program opens its own.
let takingOver = null; // the whole program's start, once it has begun to take over
function handOver() {
    const handing = program;
    program = null;
    waiting = [];
    handing.delete();
    takingOver = wholeProgram().then((Whole) => {
        checkEffectHandlers(Whole);
        Program = Whole;
        startProgram();
    });
}

// Every effect the program may ask for has its handler here, or the page does not start.
function checkEffectHandlers(ProgramClass) {
    const missing = ProgramClass.effects().filter((name) => !Object.hasOwn(effectHandlers, name));
    if (missing.length > 0) {
        throw new Error(`the page has no handler for the effects ${missing.join(", ")}`);
    }
}

function windowElements() {
    return [...windows.values()].map((window) => window.element);
}

function carryOut(effect) {
    effectHandlers[effect.do](effect, windows.get(effect.window));
}

// The address changed while the page is open ("#klass" added to it, a link followed into
// the same page): the program follows it. After the program has ended it starts anew
// with it, as a page opened with it would.
addEventListener("hashchange", () => {
    if (program) {
        render(program.follow(location.href));
        takingOver?.catch(cannotTakeOver);
    } else if (settings) {
        startProgram()?.catch(cannotTakeOver);
    }
});

// Leaving the page (closing the tab, another address) asks first while it holds what is
// nowhere else: the class's results not saved, a teacher's drill not handed in.
addEventListener("beforeunload", (event) => {
    if (known?.unsaved) {
        event.preventDefault();
        event.returnValue = "";
    }
});

// The windows the page came with, drawn by the build as the program starts: the pupil
// can type a name before the program is ready, and the program is told once it is. They
// are taken (with the layout) once the page's first frame has been shown: before, that
// work would hold the frame back, and with it the first key the pupil types.
export function takePageWindows(layout) {
    forms = layout;
    for (const element of desk.querySelectorAll(".window")) {
        windows.set(element.id, takeWindow(element.id, element));
    }
}

// The program is ready: the module's Program class, and what each program is made with
// (the decimal separator a pupil can type, and the seed of its questions, 0 for a random
// one), and where the pupil's program hands over: `taking.wholeProgram()` loads the whole
// program's class, `taking.cannotTakeOver(error)` tells where it could not. The windows
// are placed as it places them, from now on in every viewport.
export function useProgram(ProgramClass, made, taking = null) {
    checkEffectHandlers(ProgramClass);
    Program = ProgramClass;
    settings = made;
    taking ??= { wholeProgram: () => Promise.reject(new Error("no whole program")) };
    wholeProgram = taking.wholeProgram;
    cannotTakeOver = taking.cannotTakeOver ?? (() => {});
    document.getElementById("again").addEventListener("click", startProgram);
    addEventListener("resize", fit);
    touch.addEventListener("change", fit);
    fit();
}

// The program starts (and starts again after it ended), and what the pupil did in the
// window the page came with is told to it: the text in the boxes first, then the presses.
// Where the program hands over to the whole program (an address for a teacher's window),
// the whole program's start, as a promise: the page has started once that has.
export function startProgram() {
    takingOver = null;
    ended.hidden = true;
    desk.hidden = false;
    program = new Program(settings.separator, settings.seed);
    madeProgram(program);
    render(program.start(location.href));
    if (takingOver) {
        return takingOver; // what the pupil did waits for the whole program
    }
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
    return takingOver;
}
