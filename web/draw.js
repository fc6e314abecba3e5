// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// How the page draws a window: its elements as its form describes them, and what the
// program's state says of them. Plain DOM work with no events and no program, so that
// the build can draw the first window with the same code and ship it in the page
// (web/prerender.mjs), and the page's script (face.js) takes it over as it is. Every
// attribute is set as an attribute where the element has one, so that the window drawn
// at build time carries it in its HTML.

// One control as its form describes it, not yet styled (see styleWindow).
function createControl(windowName, c) {
    let element;
    switch (c.kind) {
        case "frame": {
            element = document.createElement("fieldset");
            // (Its own spoken name, for the outer frame's words as the window opens.)
            element.dataset.heard = c.accessibleName ?? c.text ?? "";
            const legend = document.createElement("legend");
            legend.textContent = c.text ?? "";
            // A frame is heard by its spoken name only, not its caption as well.
            legend.setAttribute("aria-hidden", String(Boolean(c.accessibleName)));
            element.append(legend);
            break;
        }
        case "button":
            element = document.createElement("button");
            element.type = "button";
            element.textContent = c.text ?? "";
            break;
        case "option":
        case "check": {
            // A check box stands alone; an option button is one of its frame's group.
            element = document.createElement("label");
            element.className = "option";
            const input = document.createElement("input");
            input.type = c.kind === "check" ? "checkbox" : "radio";
            if (c.kind === "option") {
                input.name = `${windowName}.${c.parent}`;
            }
            const caption = document.createElement("span");
            caption.textContent = c.text ?? "";
            // Heard by its spoken name ("Division, delat"), never its caption's signs too.
            caption.setAttribute("aria-hidden", String(Boolean(c.accessibleName)));
            // The circle or the square drawn as the desktop draws it; the input itself,
            // unseen, lies over the whole row the control stands in, so that what a
            // finger or a pointer aims at is that row and not a circle 13 pixels wide.
            const mark = document.createElement("i");
            mark.className = `mark ${input.type}`;
            mark.setAttribute("aria-hidden", "true");
            element.append(input, caption, mark);
            break;
        }
        case "box":
            element = document.createElement("input");
            element.type = "text";
            element.className = "box";
            element.setAttribute("autocomplete", "off");
            element.setAttribute("spellcheck", "false");
            element.setAttribute("autocapitalize", "off");
            element.setAttribute("autocorrect", "off");
            if (c.maxLength) {
                element.setAttribute("maxlength", String(c.maxLength));
            }
            if (c.role === "answer") {
                // An on-screen keyboard of digits and a separator.
                element.setAttribute("inputmode", "decimal");
            }
            element.toggleAttribute("readonly", Boolean(c.readOnly));
            break;
        case "table": {
            // A real table with its column headers, which a screen reader reads cell by
            // cell; the keyboard moves through its cells as through a grid's (face.js).
            element = document.createElement("div");
            element.className = "table";
            const table = document.createElement("table");
            table.setAttribute("role", "grid");
            table.setAttribute("aria-readonly", "true");
            const head = document.createElement("thead");
            const row = document.createElement("tr");
            c.columns.forEach((column, index) => {
                const header = document.createElement("th");
                header.setAttribute("scope", "col");
                header.setAttribute("tabindex", index === 0 ? "0" : "-1");
                header.textContent = column;
                row.append(header);
            });
            head.append(row);
            const caption = document.createElement("caption");
            caption.textContent = c.accessibleName ?? "";
            table.append(caption, head, document.createElement("tbody"));
            element.append(table);
            break;
        }
        case "picture":
            if (c.role === "qr") {
                // Its text drawn as a QR code (drawQrCode), module by module.
                element = document.createElement("canvas");
                element.className = "qr";
                element.setAttribute("role", "img");
                break;
            }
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
    if (c.printed) {
        element.classList.add("printed"); // it goes on paper (style.css's print style)
    }
    if (c.centred) {
        element.classList.add("centred");
    }
    element.dataset.name = c.name;
    if (c.accessibleName) {
        labelled(element).setAttribute("aria-label", c.accessibleName);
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

// A control's box (relative to its frame), font and colour, as its form gives them.
function styleControl(element, c, box) {
    const [x, y, w, h] = box;
    Object.assign(element.style, {
        left: `${x}px`,
        top: `${y}px`,
        width: `${w}px`,
        height: `${h}px`,
    });
    element.style.setProperty("--size", `${(c.pointSize * 96) / 72}px`);
    if (c.reach) {
        // How far above and below its box an option's target reaches (the form's layout).
        element.style.setProperty("--reach-up", `${c.reach[0]}px`);
        element.style.setProperty("--reach-down", `${c.reach[1]}px`);
    }
    element.style.setProperty("--weight", c.bold ? "bold" : "normal");
    element.style.fontWeight = c.kind === "frame" ? "normal" : c.bold ? "bold" : "normal";
    element.style.fontStyle = c.italic ? "italic" : "normal";
    if (c.colour) {
        element.style.color = c.colour;
    }
}

// Each control's box relative to its frame: the forms give them relative to the window.
function boxWithin(form, c) {
    const parentBox = c.parent ? form.controls.find((p) => p.name === c.parent).box : [0, 0];
    return [c.box[0] - parentBox[0], c.box[1] - parentBox[1], c.box[2], c.box[3]];
}

// A window's own size and every control's box, font and colour. Also for the first
// window as the page came with it, which the style sheet alone styles until then: its
// rules stop matching once the window has closed and lost its name.
export function styleWindow(form, element, controls) {
    element.style.width = `${form.width}px`;
    element.style.height = `${form.height}px`;
    for (const c of form.controls) {
        styleControl(controls.get(c.name), c, boxWithin(form, c));
    }
}

// A window and its controls as its form describes them, not yet placed or drawn.
export function createWindow(form, name) {
    const element = document.createElement("div");
    element.className = "window";
    element.id = name;
    const controls = new Map();
    for (const c of form.controls) {
        const control = createControl(name, c);
        (c.parent ? controls.get(c.parent) : element).append(control);
        controls.set(c.name, control);
    }
    // What a screen reader is told of the window's frames: the outer frame is the window
    // (named with its title and what it says as it opens); a frame of option buttons is
    // their group, one of check boxes a group too; any other frame only lays the window
    // out, and says nothing of its own. (A window that is a group, or frames in frames,
    // would each be entered and left aloud as the focus moves from window to window.
    // Nor is a window a dialog of the browser's: Firefox tells a screen reader a new window
    // is active for each, and Orca leaves focus mode on each such news.)
    for (const c of form.controls) {
        if (c.kind !== "frame" || !c.parent) {
            continue;
        }
        const kinds = form.controls.filter((d) => d.parent === c.name).map((d) => d.kind);
        const frame = controls.get(c.name);
        if (kinds.includes("option")) {
            frame.setAttribute("role", "radiogroup");
        } else if (!kinds.includes("check")) {
            frame.setAttribute("role", "none");
            frame.removeAttribute("aria-label");
        }
    }
    styleWindow(form, element, controls);
    return { element, controls };
}

// Draws what the program's state says of a window's controls. Only what changed is
// touched: every change costs the browser work on each answer. A control's description
// changes only where `mayDescribe(control)` allows (not under the focus).
export function drawWindow(window, state, mayDescribe = () => true) {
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
            } else if (element.tagName === "CANVAS") {
                if (element.dataset.text !== c.text) {
                    element.dataset.text = c.text;
                    drawQrCode(element);
                }
            } else if (element.tagName === "LABEL") {
                const caption = element.querySelector("span");
                if (caption.textContent !== c.text) {
                    caption.textContent = c.text;
                }
            } else if (element.textContent !== c.text) {
                element.textContent = c.text; // always text: a name is never markup
            }
        }
        if (c.rows !== undefined) {
            drawRows(element.querySelector("tbody"), c.rows, c.cell);
        }
        if (c.points !== undefined) {
            // The size the program fits the text at, and its lines' height for a label
            // (Liberation Sans runs wider than the font the forms were drawn for).
            element.style.setProperty("--size", `${(c.points * 96) / 72}px`);
            if (element.classList.contains("label")) {
                element.style.lineHeight = `${c.line}px`;
            }
        }
        if (c.visible !== undefined && element.hidden === c.visible) {
            element.hidden = !c.visible;
        }
        const target = labelled(element);
        if (c.enabled !== undefined && "disabled" in target && target.disabled === c.enabled) {
            target.disabled = !c.enabled;
        }
        if (c.checked !== undefined) {
            const input = element.querySelector("input");
            if (input && input.checked !== c.checked) {
                input.checked = c.checked;
            }
        }
    }
    // What a screen reader is told beyond the form. A label heard other than it reads (a
    // sign, heard as its word) is a picture of its words: a name belongs to an element of
    // a role that has one.
    for (const said of state.said) {
        const element = window.controls.get(said.control);
        if (element) {
            if (element.classList.contains("label")) {
                setAttribute(element, "role", "img");
            }
            if (element.getAttribute("role") === "none") {
                setAttribute(element, "role", "group"); // a frame with words of its own
            }
            setAttribute(labelled(element), "aria-label", said.name);
            if (mayDescribe(said.control)) {
                setAttribute(labelled(element), "aria-description", said.description || null);
            }
        }
    }
    // The outer frame is heard as the window: its title, then what it says as it opens.
    const outer = window.element.firstElementChild;
    const opening =
        state.said.find((said) => said.control === outer.dataset.name)?.name ??
        outer.dataset.heard ??
        "";
    setAttribute(outer, "aria-label", `${state.spokenTitle}. ${opening}`);
    outer.dataset.opening = opening; // (what the program says as it opens, for the tests)
}

// A table's rows as the program has them, each cell's text changed only where it differs,
// and the cell the keyboard stands on, [row, column] of the rows, as the program has it
// (with no rows, the first header). Text only: a pupil's name is never markup.
function drawRows(body, rows, cell) {
    while (body.rows.length > rows.length) {
        body.lastElementChild.remove();
    }
    const columns = body.parentElement.tHead.rows[0].cells.length;
    rows.forEach((cells, r) => {
        let row = body.rows[r];
        if (!row) {
            row = document.createElement("tr");
            for (let c = 0; c < columns; c += 1) {
                const cell = document.createElement("td");
                cell.setAttribute("tabindex", "-1");
                row.append(cell);
            }
            body.append(row);
        }
        for (let c = 0; c < columns; c += 1) {
            const text = cells[c] ?? "";
            if (row.cells[c].textContent !== text) {
                row.cells[c].textContent = text;
            }
        }
    });
    const table = body.parentElement;
    const standing = cell ? body.rows[cell[0]]?.cells[cell[1]] : table.tHead.rows[0].cells[0];
    const before = table.querySelector('[tabindex="0"]');
    if (standing && standing !== before) {
        standOn(table, standing);
        // The keyboard was in the table: it goes with the cell.
        if (before && before === document.activeElement) {
            standing.focus();
        }
    }
}

// The element a control is heard by: an option's or a check box's button, a table's
// table, or the control itself.
function labelled(element) {
    if (element.classList.contains("table")) {
        return element.querySelector("table");
    }
    return element.classList.contains("option") ? element.querySelector("input") : element;
}

// Puts a control's description as the program's state has it.
export function describe(window, state, control) {
    const said = state.said.find((s) => s.control === control);
    const element = window?.controls.get(control);
    if (said && element) {
        setAttribute(labelled(element), "aria-description", said.description || null);
    }
}

// A name as it stands in a selector, every letter beyond ASCII escaped ("Ä" as "\c4 ").
export function cssName(name) {
    return name.replace(/[^\w-]/g, (c) => `\\${c.codePointAt(0).toString(16)} `);
}

// The element of a window's control, by the control's name.
export function controlElement(windowElement, name) {
    return windowElement.querySelector(`[data-name="${cssName(name)}"]`);
}

// Stacks a window as the program stacks its windows: `index` from the bottom.
export function stackWindow(element, index) {
    element.style.zIndex = String(index + 1);
}

// The element the keyboard focus goes to for a control: an option's button, a table's
// cell the keyboard stands on, or the control itself.
export function focusTarget(window, control) {
    const target = window?.controls.get(control);
    if (target?.classList.contains("table")) {
        return target.querySelector('[tabindex="0"]');
    }
    return target?.querySelector("input") ?? target;
}

// The cell the keyboard stands on in a table: the one in the tab order.
function standOn(table, cell) {
    table.querySelector('[tabindex="0"]')?.setAttribute("tabindex", "-1");
    cell.setAttribute("tabindex", "0");
}

// Where a window of `form` stands before the program places it, as a style rule for
// `selector`: centred as the program centres a window, to the same whole pixel, on a desk
// drawn at `scale` (whose area is the viewport over the scale, to the whole pixel).
// (An engine without round() centres it to the half pixel.)
export function centredRule(selector, form, scale) {
    const area = (unit) => (scale === 1 ? `100${unit}` : `round(down, 100${unit} / ${scale}, 1px)`);
    const half = (unit, size) => `(${area(unit)} - ${size}px) / 2`;
    return (
        `${selector} { left: max(0px, calc(${half("vw", form.width)})); ` +
        `top: max(0px, calc(${half("vh", form.height)})); ` +
        `left: max(0px, round(down, ${half("vw", form.width)}, 1px)); ` +
        `top: max(0px, round(down, ${half("vh", form.height)}, 1px)); }`
    );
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

// Draws `text` as a QR code into `canvas` (a sheet's, for paper).
export function qrCodeInto(canvas, text) {
    canvas.dataset.text = text;
    drawQrCode(canvas);
}

// Draws a canvas's text as a QR code, black modules on white with a quiet zone of four,
// by the qrcode-generator library: in the single file it comes before the page's script;
// the served page loads it the first time a code is drawn, checked against its digest.
function drawQrCode(canvas) {
    const text = canvas.dataset.text ?? "";
    if (text && typeof qrcode !== "function") {
        // Without the library the code stays blank; the link stands in its box all the same.
        loadQrCode()
            .then(() => drawQrCode(canvas))
            .catch(() => {});
        return;
    }
    const context = canvas.getContext("2d");
    if (!text) {
        context.clearRect(0, 0, canvas.width, canvas.height);
        return;
    }
    qrcode.stringToBytes = qrcode.stringToBytesFuncs["UTF-8"];
    const code = qrcode(0, "M");
    code.addData(text, "Byte");
    code.make();
    const quiet = 4;
    const count = code.getModuleCount();
    const size = 4; // pixels a module; the style draws them square and sharp at any scale
    canvas.width = canvas.height = (count + 2 * quiet) * size;
    context.fillStyle = "#fff";
    context.fillRect(0, 0, canvas.width, canvas.height);
    context.fillStyle = "#000";
    for (let row = 0; row < count; row++) {
        for (let column = 0; column < count; column++) {
            if (code.isDark(row, column)) {
                context.fillRect((column + quiet) * size, (row + quiet) * size, size, size);
            }
        }
    }
}

let qrLoading = null;
export function loadQrCode() {
    qrLoading ??= new Promise((loaded, failed) => {
        const parts = document.querySelector("script[data-qr]")?.dataset;
        if (!parts) {
            failed(new Error("no QR code library"));
            return;
        }
        const script = document.createElement("script");
        script.src = parts.qr;
        script.integrity = parts.qrIntegrity;
        script.onload = loaded;
        script.onerror = () => {
            qrLoading = null; // tried again the next time a code is drawn
            failed(new Error(`${parts.qr} did not load`));
        };
        document.head.append(script);
    });
    return qrLoading;
}
