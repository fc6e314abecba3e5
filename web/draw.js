// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// How the page draws a window: its elements as its form describes them, and what the
// program's state says of them. Plain DOM work with no events and no program, so that
// the build can draw the first window with the same code and ship it in the page
// (web/prerender.mjs), and the page's script (app.js, which follows this in one file)
// takes it over as it is.

// One control as its form describes it, not yet styled (see styleWindow).
function createControl(windowName, c) {
    let element;
    switch (c.kind) {
    case "frame": {
        element = document.createElement("fieldset");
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
    case "option": {
        element = document.createElement("label");
        element.className = "option";
        const input = document.createElement("input");
        input.type = "radio";
        input.name = `${windowName}.${c.parent}`;
        const caption = document.createElement("span");
        caption.textContent = c.text ?? "";
        // Heard by its spoken name ("Division, delat"), never its caption's signs too.
        caption.setAttribute("aria-hidden", String(Boolean(c.accessibleName)));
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
        if (c.name === "txtSvar") {
            element.inputMode = "decimal"; // an on-screen keyboard of digits and a separator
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

// A control's box (relative to its frame), font and colour, as its form gives them.
function styleControl(element, c, box) {
    const [x, y, w, h] = box;
    Object.assign(element.style, { left: `${x}px`, top: `${y}px`, width: `${w}px`, height: `${h}px` });
    element.style.setProperty("--size", `${(c.pointSize * 96) / 72}px`);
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
function styleWindow(form, element, controls) {
    element.style.width = `${form.width}px`;
    element.style.height = `${form.height}px`;
    for (const c of form.controls) {
        styleControl(controls.get(c.name), c, boxWithin(form, c));
    }
}

// A window and its controls as its form describes them, not yet placed or drawn.
function createWindow(form, name) {
    const element = document.createElement("div");
    element.className = "window";
    element.id = name;
    // Heard as a dialog, but not one the browser treats as a window of its own: Firefox
    // tells a screen reader a new window is active for each, and Orca leaves focus
    // mode on each such news, so the keys in the next window went to Orca.
    element.setAttribute("role", "group");
    element.setAttribute("aria-roledescription", "dialog");
    const controls = new Map();
    for (const c of form.controls) {
        const control = createControl(name, c);
        (c.parent ? controls.get(c.parent) : element).append(control);
        controls.set(c.name, control);
    }
    styleWindow(form, element, controls);
    return { element, controls };
}

// Draws what the program's state says of a window's controls. Only what changed is
// touched: every change costs the browser work on each answer.
function drawWindow(window, state) {
    setAttribute(window.element, "aria-label", state.title);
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
    // What a screen reader is told beyond the form.
    for (const said of state.said) {
        const element = window.controls.get(said.control);
        if (!element) {
            continue;
        }
        // An option's name is its button's.
        const labelled = element.classList.contains("option") ? element.querySelector("input") : element;
        setAttribute(labelled, "aria-label", said.name);
        // The answer box's news is said through the live region; a reader would say a
        // description that changes under the focus as well.
        if (said.control !== "txtSvar") {
            setAttribute(labelled, "aria-description", said.description || null);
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
