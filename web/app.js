// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The web face of Talsmedja. The program itself is the core compiled to WebAssembly
// (talsmedja.js); this script only draws what the program's state says, from the
// layout the Qt Designer forms give (put in the page at build time), and forwards what
// the pupil does. No rule of the program lives here.

// The program first. The served page's head has been compiling its WebAssembly since
// the page began; the single file carries it inside the module.
const compiled = globalThis.talsmedjaCode;
const module = globalThis.createTalsmedja(compiled ? {
    instantiateWasm(imports, receive) {
        compiled.then((code) => WebAssembly.instantiate(code, imports)).then(receive);
        return {};
    },
} : {});
// The layout comes in the page, put there at build time.
const forms = JSON.parse(document.getElementById("forms").textContent);
// The served page keeps itself for offline visits; the single file has nothing to keep.
if (document.querySelector('link[rel="manifest"]') && "serviceWorker" in navigator) {
    navigator.serviceWorker.register("sw.js").catch(() => {}); // the page plays without it
}
const { Program } = await module;

const desk = document.getElementById("desk");
const heard = document.getElementById("heard");
const ended = document.getElementById("ended");

let program = null;
let windows = new Map(); // name → { element, controls: Map(name → element), focusMoves }

// Every window is drawn larger on a touch screen, uniformly, as a desktop's scale factor
// would draw it; the program says how much, from the viewport and the largest window.
const largest = Object.values(forms).reduce(
    (size, form) => [Math.max(size[0], form.width), Math.max(size[1], form.height)], [0, 0]);
const touch = matchMedia("(pointer: coarse)");
let area = [innerWidth, innerHeight]; // the desk in the forms' pixels

function fit() {
    const width = document.documentElement.clientWidth;
    const height = document.documentElement.clientHeight;
    const scale = Program.windowScale(largest[0], largest[1], width, height, touch.matches);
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
    const [x, y] = JSON.parse(Program.placement(name, form.width, form.height, ...area));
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

function read() {
    return JSON.parse(program.state());
}

function act(call) {
    if (program) {
        call();
        render();
    }
}

// One control as its form describes it; `box` is relative to its frame.
function makeControl(windowName, c, box) {
    let element;
    switch (c.kind) {
    case "frame": {
        element = document.createElement("fieldset");
        const legend = document.createElement("legend");
        legend.textContent = c.text ?? "";
        element.append(legend);
        break;
    }
    case "button":
        element = document.createElement("button");
        element.type = "button";
        element.textContent = c.text ?? "";
        element.addEventListener("click", () => act(() => program.clicked(windowName, c.name)));
        break;
    case "option": {
        element = document.createElement("label");
        element.className = "option";
        const input = document.createElement("input");
        input.type = "radio";
        input.name = `${windowName}.${c.parent}`;
        input.addEventListener("change", () => act(() => program.chose(windowName, c.name)));
        const caption = document.createElement("span");
        caption.textContent = c.text ?? "";
        element.append(input, caption);
        break;
    }
    case "box":
        element = document.createElement("input");
        element.type = "text";
        element.className = "box";
        element.autocomplete = "off";
        element.spellcheck = false;
        element.setAttribute("autocapitalize", "off");
        element.setAttribute("autocorrect", "off");
        if (c.maxLength) {
            element.maxLength = c.maxLength;
        }
        element.addEventListener("input", () => program?.typed(windowName, c.name, element.value));
        if (c.name === "txtSvar") {
            element.inputMode = "decimal"; // an on-screen keyboard of digits and a separator
            guardAnswerBox(element);
        }
        break;
    case "picture":
        element = document.createElement("img");
        element.src = c.picture;
        element.alt = "";
        break;
    default:
        element = document.createElement("div");
        element.className = "label";
        element.textContent = c.text ?? "";
    }
    element.classList.add("control");
    if (c.centred) {
        element.classList.add("centred");
    }
    element.dataset.name = c.name;
    const [x, y, w, h] = box;
    Object.assign(element.style, { left: `${x}px`, top: `${y}px`, width: `${w}px`, height: `${h}px` });
    element.style.setProperty("--size", `${(c.pointSize * 96) / 72}px`);
    element.style.setProperty("--weight", c.bold ? "bold" : "normal");
    element.style.fontWeight = c.kind === "frame" ? "normal" : c.bold ? "bold" : "normal";
    element.style.fontStyle = c.italic ? "italic" : "normal";
    if (c.colour) {
        element.style.color = c.colour;
    }
    if (c.accessibleName) {
        (c.kind === "option" ? element.querySelector("input") : element).setAttribute(
            "aria-label", c.accessibleName);
    }
    if (c.picture && c.accessibleName) {
        element.alt = c.accessibleName;
    }
    if (c.toolTip) {
        element.title = c.toolTip;
    }
    element.hidden = !c.visible;
    return element;
}

// Every way text enters the answer box meets the core's rules: the key table for keys,
// and one check of the text for everything else (typing, paste, drop, input methods,
// autofill), before it goes in.
function guardAnswerBox(box) {
    const refuse = () => act(() => program.refusedInAnswerBox());
    const mark = () => {
        program.typed("frmRÄKNA", "txtSvar", box.value);
        act(() => program.enterInAnswerBox());
    };
    box.addEventListener("keydown", (event) => {
        let code = null;
        if (event.key === "Enter") {
            code = 13;
        } else if (event.key === "Escape") {
            code = 27;
        } else if ((event.ctrlKey || event.metaKey) && /^[a-z]$/i.test(event.key)) {
            code = event.key.toUpperCase().charCodeAt(0) - 64; // Ctrl+H is 8, Ctrl+V 22
        } else if (event.altKey && event.key.length === 1) {
            code = 0; // no answer is typed with Alt
        }
        if (code === null) {
            return; // Backspace, arrows and characters take their usual way
        }
        event.preventDefault();
        switch (Program.judgeCharacter(code)) {
        case "mark":
            mark();
            break;
        case "erase": {
            const at = box.selectionStart;
            const to = box.selectionEnd;
            if (at !== to || at > 0) {
                box.setRangeText("", at === to ? at - 1 : at, to, "end");
                program.typed("frmRÄKNA", "txtSvar", box.value);
            }
            break;
        }
        case "insert":
            break;
        default:
            refuse();
        }
    });
    box.addEventListener("beforeinput", (event) => {
        if (!event.inputType.startsWith("insert") || event.inputType === "insertLineBreak") {
            return;
        }
        const text = event.data ?? event.dataTransfer?.getData("text/plain") ?? "";
        if (!Program.isAnswerText(text)) {
            event.preventDefault();
            refuse();
        }
    });
    // Input methods can commit text that no beforeinput could stop: it goes back out.
    let good = "";
    box.addEventListener("input", () => {
        if (Program.isAnswerText(box.value)) {
            good = box.value;
        } else {
            box.value = good;
            program.typed("frmRÄKNA", "txtSvar", good);
            refuse();
        }
    });
}

function build(name) {
    const form = forms[name];
    const element = document.createElement("div");
    element.className = "window";
    element.id = name;
    element.setAttribute("role", "dialog");
    element.setAttribute("aria-label", form.caption || form.controls[0]?.text || name);
    element.style.width = `${form.width}px`;
    element.style.height = `${form.height}px`;
    place(name, element);
    const controls = new Map();
    for (const c of form.controls) {
        const parent = c.parent ? controls.get(c.parent) : element;
        const parentBox = c.parent ? form.controls.find((p) => p.name === c.parent).box : [0, 0];
        const box = [c.box[0] - parentBox[0], c.box[1] - parentBox[1], c.box[2], c.box[3]];
        const control = makeControl(name, c, box);
        parent.append(control);
        controls.set(c.name, control);
    }
    // A click or key in another open window makes it the active one first.
    const comeBack = () => {
        if (program && read().active !== name) {
            act(() => program.cameBackTo(name));
        }
    };
    element.addEventListener("mousedown", comeBack, true);
    element.addEventListener("keydown", comeBack, true);
    desk.append(element);
    return { element, controls, focusMoves: -1 };
}

// The name the program gives a control: the form's own with words before and after
// it, or one of its own, then the words of a label as it reads.
function spokenName(name, window, said) {
    const own = forms[name].controls.find((c) => c.name === said.control)?.accessibleName ?? "";
    let label = said.name ?? said.before + own + said.after;
    if (said.afterLabel) {
        label += Program.messageInWords(window.controls.get(said.afterLabel)?.textContent ?? "");
    }
    return label;
}

function draw(name, window, state) {
    for (const [controlName, c] of Object.entries(state.controls)) {
        const element = window.controls.get(controlName);
        if (!element) {
            continue;
        }
        if (c.text !== undefined) {
            if (element.tagName === "INPUT") {
                if (element.value !== c.text) {
                    element.value = c.text;
                }
            } else if (element.tagName === "FIELDSET") {
                const legend = element.querySelector("legend");
                if (legend.textContent !== c.text) {
                    legend.textContent = c.text;
                }
            } else if (element.textContent !== c.text) {
                element.textContent = c.text; // always text: a name is never markup
            }
        }
        if (c.visible !== undefined && element.hidden === c.visible) {
            element.hidden = !c.visible;
        }
        if (c.enabled !== undefined && "disabled" in element && element.disabled === c.enabled) {
            element.disabled = !c.enabled;
        }
        if (c.checked !== undefined) {
            const input = element.querySelector("input");
            if (input && input.checked !== c.checked) {
                input.checked = c.checked;
            }
        }
    }
    // What a screen reader is told beyond the form. Only what changed is touched: every
    // change costs the browser work on each answer.
    for (const said of state.said) {
        const element = window.controls.get(said.control);
        if (!element) {
            continue;
        }
        setAttribute(element, "aria-label", spokenName(name, window, said));
        setAttribute(element, "aria-description", said.description || null);
    }
    if (window.focusMoves !== state.focusMoves) {
        window.focusMoves = state.focusMoves;
        const target = state.focus
            ? window.controls.get(state.focus)
            : [...window.element.querySelectorAll("button, input")].find(
                (e) => !e.disabled && e.offsetParent !== null);
        const focus = target?.querySelector("input") ?? target;
        if (focus && focus !== document.activeElement) {
            focus.focus();
        }
    }
}

// Sets (or, given null, removes) an attribute unless it already has that value.
function setAttribute(element, name, value) {
    if (element.getAttribute(name) !== value) {
        if (value === null) {
            element.removeAttribute(name);
        } else {
            element.setAttribute(name, value);
        }
    }
}

function render() {
    const s = read();
    for (const [name, window] of windows) {
        if (!s.windows.includes(name)) {
            window.element.remove();
            windows.delete(name);
        }
    }
    const opened = [];
    s.windows.forEach((name, index) => {
        if (!windows.has(name)) {
            windows.set(name, build(name));
            opened.push(name);
        }
        windows.get(name).element.style.zIndex = String(index + 1);
    });
    // The active window last, so that its focus is the one that stands.
    const order = [...s.windows.filter((n) => n !== s.active), ...(s.active ? [s.active] : [])];
    for (const name of order) {
        draw(name, windows.get(name), s.state[name]);
    }
    // Said at once through the live region: what each window that opened says as it
    // opens (its outer frame's words), then the program's news.
    const news = [];
    for (const name of opened) {
        const outer = forms[name].controls[0].name;
        const said = s.state[name].said.find((x) => x.control === outer);
        if (said) {
            news.push(spokenName(name, windows.get(name), said));
        }
    }
    news.push(...s.announcements);
    if (news.length) {
        heard.textContent = news.join(" ");
    }
    document.title = (s.active && forms[s.active].caption) || "Talsmedja";
    if (s.ended) {
        program.delete();
        program = null;
        windows = new Map();
        desk.replaceChildren();
        desk.hidden = true;
        document.title = "Talsmedja har avslutats";
        ended.hidden = false;
        document.getElementById("again").focus();
    }
}

function start() {
    ended.hidden = true;
    desk.hidden = false;
    program = new Program(regionalSeparator());
    program.start();
    render();
}

document.getElementById("again").addEventListener("click", start);
addEventListener("resize", fit);
touch.addEventListener("change", fit);
fit();
start();
