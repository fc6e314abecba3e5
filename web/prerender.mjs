// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the program's first window at build time, so that the page comes with it and
// a pupil can type a name at once, before the program has loaded. The program itself
// (the module, under Node) says which window opens first and what it shows; the page's
// own drawing code (draw.js) draws it, into a DOM of linkedom's (from
// web/package-lock.json), whose HTML the page comes with. The geometry goes into the
// style sheet, since a school's policy may refuse style attributes in the page; where
// the window stands is where the program will place it, on a touch screen and on a
// computer's larger screens too, so that it never moves when the program takes over.
//     node prerender.mjs MODULE FORMS   → {"html": …, "css": …} on standard output
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { resolve } from "node:path";
import { parseHTML } from "linkedom";

const [script, formsFile] = process.argv.slice(2).map((p) => resolve(p));

// draw.js draws into the document it finds, as it does in the page.
globalThis.document = parseHTML("<!DOCTYPE html><html><head></head><body></body></html>").document;
const draw = await import("./draw.js");

// Each element's style, moved from its style attribute into a rule of `css` that finds it
// by its id, or by its name within the window `windowId`.
function styleToRules(element, css, windowId) {
    const id = element.getAttribute("id");
    const name = element.getAttribute("data-name");
    const style = element.getAttribute("style");
    if (style) {
        const selector = id
            ? `#${draw.cssName(id)}`
            : name
              ? `#${draw.cssName(windowId)} [data-name="${draw.cssName(name)}"]`
              : null;
        if (!selector) {
            throw new Error(`a styled ${element.tagName} has neither id nor name`);
        }
        const declarations = style
            .split(";")
            .filter((d) => d.trim())
            .map((d) => {
                const colon = d.indexOf(":");
                return `${d.slice(0, colon).trim()}: ${d.slice(colon + 1).trim()};`;
            });
        css.push(`${selector} { ${declarations.join(" ")} }`);
        element.removeAttribute("style");
    }
    for (const child of element.children) {
        styleToRules(child, css, id ?? windowId);
    }
}

const forms = JSON.parse(readFileSync(formsFile, "utf8"));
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
    const window = draw.createWindow(forms[name], name);
    draw.drawWindow(window, answer.state[name]);
    draw.stackWindow(window.element, index);
    if (name === answer.active) {
        // (Not autofocus: the page gives it the focus once it has loaded, see early.js.)
        draw.focusTarget(window, answer.state[name].focus).setAttribute("data-first-focus", "");
    }
    styleToRules(window.element, css, name);
    html += window.element.outerHTML;
    // Where it stands until the program places it, as the program will place it: centred
    // on a desk, and on a touch screen, on a desk drawn larger.
    css.push(draw.centredRule(`#${draw.cssName(name)}`, forms[name], 1));
    touchCss.push(draw.centredRule(`#${draw.cssName(name)}`, forms[name], touchScale));
    for (const step of readingCss) {
        step.rules.push(draw.centredRule(`#${draw.cssName(name)}`, forms[name], step.scale));
    }
});
for (const step of readingCss) {
    css.push(`@media ${step.media} {\n${step.rules.join("\n")}\n}`);
}
css.push(`@media ${touch} {\n${touchCss.join("\n")}\n}`);
process.stdout.write(JSON.stringify({ html, css: css.join("\n") }));
