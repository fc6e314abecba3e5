// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the program's first window at build time, so that the page comes with it and
// a pupil can type a name at once, before the program has loaded. The program itself
// (the module, under Node) says which window opens first and what it shows; the page's
// own drawing code (draw.js) draws it, into a small stand-in for the DOM that writes
// HTML. The geometry goes into the style sheet, since a school's policy may refuse
// style attributes in the page; where the window stands is where the program will place
// it, on a touch screen and on a computer's larger screens too, so that it never moves when
// the program takes over.
//     node prerender.mjs MODULE FORMS DRAW   → {"html": …, "css": …} on standard output
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { resolve } from "node:path";
import vm from "node:vm";

const [script, formsFile, drawFile] = process.argv.slice(2).map((p) => resolve(p));

// The attributes a property of a DOM element stands for, as far as draw.js uses them.
const reflected = {
    type: "type",
    autocomplete: "autocomplete",
    maxLength: "maxlength",
    inputMode: "inputmode",
    src: "src",
    alt: "alt",
    title: "title",
    id: "id",
    name: "name",
    className: "class",
    value: "value",
};
const flags = ["hidden", "disabled", "checked"];
const voids = new Set(["INPUT", "IMG"]);
const escape = (text) =>
    String(text)
        .replace(/&/g, "&amp;")
        .replace(/</g, "&lt;")
        .replace(/>/g, "&gt;")
        .replace(/"/g, "&quot;");

class Element {
    constructor(tag) {
        this.tagName = tag.toUpperCase();
        this.attributes = new Map();
        this.children = [];
        this.styles = new Map();
        const styles = this.styles;
        this.style = new Proxy(
            { setProperty: (name, value) => styles.set(name, value) },
            {
                set: (target, name, value) => {
                    styles.set(
                        name.replace(/[A-Z]/g, (c) => `-${c.toLowerCase()}`),
                        value,
                    );
                    return true;
                },
            },
        );
        const element = this;
        this.dataset = new Proxy(
            {},
            {
                set: (target, name, value) => {
                    element.setAttribute(`data-${name}`, value);
                    return true;
                },
                get: (target, name) => element.getAttribute(`data-${name}`),
            },
        );
        this.classList = {
            add: (name) =>
                this.setAttribute("class", [this.className, name].filter(Boolean).join(" ")),
            contains: (name) => this.className.split(" ").includes(name),
        };
        if (!["BUTTON", "INPUT", "FIELDSET"].includes(this.tagName)) {
            delete this.disabled; // as in the DOM, which has it only where it means something
        }
    }
    getAttribute(name) {
        return this.attributes.has(name) ? this.attributes.get(name) : null;
    }
    setAttribute(name, value) {
        this.attributes.set(name, String(value));
    }
    removeAttribute(name) {
        this.attributes.delete(name);
    }
    append(...nodes) {
        this.children.push(...nodes);
    }
    get textContent() {
        return this.children.map((c) => (typeof c === "string" ? c : c.textContent)).join("");
    }
    set textContent(text) {
        this.children = [String(text)];
    }
    get spellcheck() {
        return this.getAttribute("spellcheck") !== "false";
    }
    set spellcheck(on) {
        this.setAttribute("spellcheck", String(on));
    }
    querySelector(tag) {
        for (const child of this.children) {
            if (typeof child === "string") {
                continue;
            }
            if (child.tagName === tag.toUpperCase()) {
                return child;
            }
            const found = child.querySelector(tag);
            if (found) {
                return found;
            }
        }
        return null;
    }
    // The element as HTML, and its style as rules under `selector` in `css`.
    html(css, windowId) {
        const id = this.getAttribute("id");
        const name = this.getAttribute("data-name");
        const selector = id
            ? `#${context.cssName(id)}`
            : name
              ? `#${context.cssName(windowId)} [data-name="${context.cssName(name)}"]`
              : null;
        if (this.styles.size) {
            if (!selector) {
                throw new Error(`a styled ${this.tagName} has neither id nor name`);
            }
            css.push(
                `${selector} { ${[...this.styles].map(([k, v]) => `${k}: ${v};`).join(" ")} }`,
            );
        }
        const attributes = [...this.attributes].map(([k, v]) => ` ${k}="${escape(v)}"`).join("");
        const tag = this.tagName.toLowerCase();
        if (voids.has(this.tagName)) {
            return `<${tag}${attributes}>`;
        }
        const inner = this.children
            .map((c) => (typeof c === "string" ? escape(c) : c.html(css, id ?? windowId)))
            .join("");
        return `<${tag}${attributes}>${inner}</${tag}>`;
    }
}
for (const [property, attribute] of Object.entries(reflected)) {
    Object.defineProperty(Element.prototype, property, {
        get() {
            return this.getAttribute(attribute) ?? "";
        },
        set(value) {
            this.setAttribute(attribute, value);
        },
        configurable: true,
    });
}
for (const flag of flags) {
    Object.defineProperty(Element.prototype, flag, {
        get() {
            return this.attributes.has(flag);
        },
        set(on) {
            if (on) {
                this.setAttribute(flag, "");
            } else {
                this.removeAttribute(flag);
            }
        },
        configurable: true,
    });
}

const forms = JSON.parse(readFileSync(formsFile, "utf8"));
const context = vm.createContext({ document: { createElement: (tag) => new Element(tag) } });
vm.runInContext(readFileSync(drawFile, "utf8"), context);

const createTalsmedja = createRequire(import.meta.url)(script);
const module = await createTalsmedja({
    wasmBinary: readFileSync(script.replace(/\.js$/, ".wasm")),
});
const program = new module.Program(",");
const answer = program.start();
program.delete();

// The desk at the scale the program draws it at on a touch screen large enough for the
// touch scale: the smallest such viewport found by asking the program.
const touchScale = module.Program.windowScale(100000, 100000, true);
const least = (axis) => {
    let size = 1;
    while (
        module.Program.windowScale(...(axis === 0 ? [size, 100000] : [100000, size]), true) <
        touchScale
    ) {
        size += 1;
    }
    return size;
};
const touch = `(pointer: coarse) and (min-width: ${least(0)}px) and (min-height: ${least(1)}px)`;

// On a computer's screen, the desk at each larger scale the program draws it at, from
// the smallest viewport that has it: each scale's least width and height, found by
// asking the program. A larger scale's rules come later and win.
const readingSteps = new Map(); // scale → [least width, least height]
for (const axis of [0, 1]) {
    let before = 1;
    for (let size = 1; size <= 10000; size += 1) {
        const scale = module.Program.windowScale(
            ...(axis === 0 ? [size, 100000] : [100000, size]),
            false,
        );
        if (scale > before) {
            const least = readingSteps.get(scale) ?? [0, 0];
            least[axis] = size;
            readingSteps.set(scale, least);
            before = scale;
        }
    }
}
const readingCss = [...readingSteps]
    .filter(([, [width, height]]) => width && height)
    .map(([scale, [width, height]]) => {
        const size = `(min-width: ${width}px) and (min-height: ${height}px)`;
        return {
            media: `(pointer: fine) and ${size}, (pointer: none) and ${size}`,
            rules: [`#desk { transform: scale(${scale}); }`],
            scale,
        };
    });

const css = [];
const touchCss = [`#desk { transform: scale(${touchScale}); }`];
let html = "";
answer.windows.forEach((name, index) => {
    const window = context.createWindow(forms[name], name);
    context.drawWindow(window, answer.state[name]);
    context.stackWindow(window.element, index);
    if (name === answer.active) {
        context.focusTarget(window, answer.state[name].focus).setAttribute("autofocus", "");
    }
    html += window.element.html(css, name);
    // Where it stands until the program places it, as the program will place it: centred
    // on a desk, and on a touch screen, on a desk drawn larger.
    css.push(context.centredRule(`#${context.cssName(name)}`, forms[name], 1));
    touchCss.push(context.centredRule(`#${context.cssName(name)}`, forms[name], touchScale));
    for (const step of readingCss) {
        step.rules.push(context.centredRule(`#${context.cssName(name)}`, forms[name], step.scale));
    }
});
for (const step of readingCss) {
    css.push(`@media ${step.media} {\n${step.rules.join("\n")}\n}`);
}
css.push(`@media ${touch} {\n${touchCss.join("\n")}\n}`);
process.stdout.write(JSON.stringify({ html, css: css.join("\n") }));
