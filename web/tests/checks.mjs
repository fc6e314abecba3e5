// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// What every browser test shares: a way to run checks, each in a browser of its own,
// and the checks that every engine and every edition of the page must pass alike.
import assert from "node:assert/strict";

import { Key, open } from "./browser.mjs";

let passed = 0;
let failed = 0;

// Runs `body` on a fresh page at `address`; a failure is told and counted, and the
// next check goes on. The page must have written no error to its console, unless the
// check is of a fault (`faulty`).
// TALSMEDJA_ONLY=text runs only the checks whose names hold that text (while working).
export async function check(what, address, body, options = {}) {
    if (process.env.TALSMEDJA_ONLY && !what.includes(process.env.TALSMEDJA_ONLY)) {
        return;
    }
    let page = null;
    const began = performance.now();
    try {
        page = await open(address, options);
        await body(page);
        if (!options.faulty) {
            assert.deepEqual(await page.errors(), []);
        }
        passed += 1;
        // What each check costs, so that a slow one shows in the test's log.
        console.log(`ok   ${what} (${((performance.now() - began) / 1000).toFixed(1)} s)`);
    } catch (error) {
        failed += 1;
        console.log(
            `FAIL ${what}${options.engine ? ` (${options.engine})` : ""}: ${error.stack ?? error}`,
        );
    } finally {
        await page?.close();
    }
}

// Ends the test program with what the checks found.
export function finish() {
    console.log(`${passed} passed, ${failed} failed`);
    process.exit(failed ? 1 : 0);
}

// Logs in as `name` and starts a drill on the given options.
export async function startDrill(page, name, operation, level) {
    await page.type(name);
    await page.click("frmLOGIN", "cmbLOGIN");
    await page.click("frmALTERNATIV", operation);
    await page.click("frmALTERNATIV", level);
    await page.click("frmALTERNATIV", "cmbOK");
}

// The right answer to what the page shows, worked out here, apart from the program.
export function rightAnswer(a, sign, b) {
    switch (sign) {
        case "+":
            return String(a + b);
        case "-":
            return String(a - b);
        case "*":
            return String(a * b);
        default: {
            const hundredths = Math.floor((2 * 100 * a + b) / (2 * b)); // halves away from zero
            return `${Math.floor(hundredths / 100)},${String(hundredths % 100).padStart(2, "0")}`;
        }
    }
}

// Presses the focused button by keyboard, as a pupil does, after checking that the
// focus is where `selector` says. Firefox driven over WebDriver BiDi hands the key to
// the button but does not press it (the same key submits a form and Tab moves the
// focus, so the keys themselves arrive), so there the focused button is clicked.
async function pressFocused(page, selector) {
    assert.ok(
        await page.run((s) => document.activeElement === document.querySelector(s), selector),
        `the focus is on ${selector}`,
    );
    if (page.engine === "firefox") {
        await page.clickAt(selector);
    } else {
        await page.type(Key.ENTER);
    }
}

// A whole drill as a pupil at a computer plays it: keyboard and mouse, a notice or two,
// to the grade, the end, and a new start.
export async function wholeDrill(page) {
    assert.equal(await page.title(), "Talsmedja - Login");
    await page.type("<b>Ada");
    await page.click("frmLOGIN", "cmbLOGIN");
    assert.deepEqual(await page.windows(), ["frmALTERNATIV"]);
    assert.equal(await page.text("frmALTERNATIV", "lblNAME"), "<b>Ada"); // text, not markup
    assert.equal(await page.title(), "Talsmedja - Alternativ");

    await page.click("frmALTERNATIV", "cmbOK"); // nothing chosen
    assert.deepEqual(await page.windows(), ["frmALTERNATIV", "frmFEL"]);
    await pressFocused(page, '#frmFEL [data-name="cmbBACK"]'); // "Tillbaka"
    assert.deepEqual(await page.windows(), ["frmALTERNATIV"]);

    await page.click("frmALTERNATIV", "Option3");
    await page.click("frmALTERNATIV", "Option5");
    await page.click("frmALTERNATIV", "cmbOK");
    assert.deepEqual(await page.windows(), ["frmRÄKNA"]);
    assert.equal(await page.text("frmRÄKNA", "lblTECKEN"), "*");
    assert.equal(await page.focused(), "txtSvar");

    // A forbidden letter is refused and the notice opens; the text stays as it was.
    await page.type("4a");
    assert.deepEqual(await page.windows(), ["frmRÄKNA", "frmFEL2"]);
    await pressFocused(page, '#frmFEL2 [data-name="cmbBACK"]');
    assert.equal(await page.value("frmRÄKNA", "txtSvar"), "4");
    await page.ctrl("h"); // erases as Backspace does
    assert.equal(await page.value("frmRÄKNA", "txtSvar"), "");

    // Each turn's question read, and its marks after the answer, in one look each.
    const quiz = () =>
        page.run(() => {
            const text = (name) =>
                document.querySelector(`#frmRÄKNA [data-name="${name}"]`).textContent;
            const mark = document.querySelector('#frmRÄKNA [data-name="lblF"]');
            return {
                a: Number(text("lblTAL1")),
                b: Number(text("lblTAL2")),
                answered: text("lblSVARAT"),
                right: text("lblFEL"),
                wrong:
                    mark.getClientRects().length > 0 &&
                    getComputedStyle(mark).visibility !== "hidden",
            };
        });
    let now = await quiz();
    for (let turn = 0; turn < 10; turn += 1) {
        const { a, b } = now;
        const answer = String(turn === 2 ? a * b + 1 : a * b);
        if (turn === 5) {
            await page.type(answer);
            await page.ctrl("m"); // marks as Enter does
        } else {
            await page.type(answer, Key.ENTER);
        }
        now = await quiz();
        assert.equal(now.answered, String(turn + 1));
        if (turn === 2) {
            assert.equal(now.right, String(a * b));
            assert.ok(now.wrong);
        }
    }
    assert.equal(await page.text("frmRÄKNA", "lblRÄTT"), "9");
    await pressFocused(page, '#frmRÄKNA [data-name="cmbSUMMA"]');
    assert.deepEqual(await page.windows(), ["frmSUMMA"]);
    assert.equal(await page.text("frmSUMMA", "lblPROC"), "90");
    assert.equal(
        await page.spokenName("frmSUMMA", "fraSUMMA"),
        "Talsmedja, Summa. Summering. <b>Ada, 10 besvarade tal, 9 rätta svar, 90 procent",
    );
    await page.click("frmSUMMA", "cmbBETYG");
    assert.ok(await page.visible("frmBETYG", "lblBETYG3"));
    assert.equal(await page.text("frmBETYG", "lblNIVÅ"), "Lätt");
    assert.equal(
        await page.spokenName("frmBETYG", "fraBETYG"),
        "Talsmedja. Betyg. Multiplikation på nivån " +
            "Lätt. Du klarar detta räknesätt på denna nivå galant men du är alltid välkommen " +
            "tillbaka för att öva.",
    );
    await page.click("frmBETYG", "Command1");
    await page.click("frmSUMMA", "cmbSTÄNG");

    // The last window closed: the page says so, and starts again on request.
    assert.equal(await page.title(), "Talsmedja har avslutats");
    assert.ok(await page.run(() => !document.getElementById("ended").hidden));
    await pressFocused(page, "#again");
    assert.deepEqual(await page.windows(), ["frmLOGIN"]);
}

// Every way text enters the answer box meets the same rule: keys, paste, drop, an
// on-screen keyboard's words and corrections, input methods and autofill. Engines put
// the text of a paste or drop in the event's data or in a DataTransfer; both are sent
// where the engine can build such an event.
export async function everyInsertionPath(page) {
    await startDrill(page, "Gö", "Option1", "Option5");
    const before = (inputType, shape) => (text) =>
        page.run(
            (type, how, t) => {
                const box = document.querySelector('#frmRÄKNA [data-name="txtSvar"]');
                const init = { inputType: type, cancelable: true, bubbles: true };
                if (how === "data") {
                    init.data = t;
                } else {
                    init.dataTransfer = new DataTransfer();
                    init.dataTransfer.setData("text/plain", t);
                }
                // An on-screen keyboard's key says nothing of what it types.
                box.dispatchEvent(
                    new KeyboardEvent("keydown", {
                        key: "Unidentified",
                        keyCode: 229,
                        bubbles: true,
                        cancelable: true,
                    }),
                );
                // Then the text goes in as the browser puts it in, unless the page stops it.
                if (box.dispatchEvent(new InputEvent("beforeinput", init))) {
                    box.setRangeText(t, box.selectionStart, box.selectionEnd, "end");
                    box.dispatchEvent(
                        new InputEvent("input", { inputType: type, data: t, bubbles: true }),
                    );
                }
            },
            inputType,
            shape,
            text,
        );
    const paths = {
        "Ctrl+V": () => page.ctrl("v"),
        "an on-screen keyboard's letter": before("insertText", "data"),
        "an on-screen keyboard's correction": before("insertReplacementText", "data"),
        "paste from the menu": before("insertFromPaste", "data"),
        drop: before("insertFromDrop", "data"),
        "input method or autofill": (text) =>
            page.run((t) => {
                const box = document.querySelector('#frmRÄKNA [data-name="txtSvar"]');
                box.value += t; // committed without a beforeinput that could stop it
                box.dispatchEvent(
                    new InputEvent("input", {
                        inputType: "insertCompositionText",
                        data: t,
                        bubbles: true,
                    }),
                );
            }, text),
    };
    if (
        await page.run(
            () =>
                new InputEvent("beforeinput", { dataTransfer: new DataTransfer() }).dataTransfer !==
                null,
        )
    ) {
        paths["paste, its text in a DataTransfer"] = before("insertFromPaste", "transfer");
        paths["drop, its text in a DataTransfer"] = before("insertFromDrop", "transfer");
    }
    for (const [what, path] of Object.entries(paths)) {
        await path("3 a");
        assert.deepEqual(await page.windows(), ["frmRÄKNA", "frmFEL2"], what);
        await page.click("frmFEL2", "cmbBACK");
        assert.match(
            await page.value("frmRÄKNA", "txtSvar"),
            /^[0-9,.-]*$/,
            `${what}: nothing went in`,
        );
        await page.click("frmRÄKNA", "txtSvar");
    }
    await page.type("-1,5.");
    assert.equal(await page.value("frmRÄKNA", "txtSvar"), "-1,5.");
    assert.deepEqual(await page.windows(), ["frmRÄKNA"]);
    assert.equal(
        await page.run(() => document.querySelector('#frmRÄKNA [data-name="txtSvar"]').inputMode),
        "decimal",
    );
}

// The layout the page draws from: the served page's file (named in its script element),
// or the single file's script element.
function layoutOf(page) {
    return page.run(async () => {
        const file = document.querySelector("script[data-forms]")?.dataset.forms;
        return file
            ? (await fetch(file)).json()
            : JSON.parse(document.getElementById("forms").textContent);
    });
}

// Every window and control lies where its form puts it, the windows where the
// program places them.
export async function layoutAsTheForms(page) {
    const forms = await layoutOf(page);
    // (Drawn larger on every screen with room for it: never smaller than its controls can
    // be aimed at.)
    const scale = await deskScale(page);
    const compare = (name) => drawnAsItsForm(page, forms, name, scale);
    const placed = async (name, x, y) => {
        const box = await page.box(`#${name}`);
        assert.ok(
            Math.abs(box.x - x * scale) <= 1 && Math.abs(box.y - y * scale) <= 1,
            `${name}: ${box.x}, ${box.y}`,
        );
    };
    await compare("frmLOGIN");
    // Centred in the viewport, whatever the browser's own bars leave of the window.
    const [width, height] = await page.run(() => [innerWidth, innerHeight]);
    const desk = [Math.floor(width / scale), Math.floor(height / scale)];
    await placed("frmLOGIN", Math.floor((desk[0] - 193) / 2), Math.floor((desk[1] - 114) / 2));
    await page.click("frmLOGIN", "cmbLOGIN");
    await compare("frmFEL");
    await page.click("frmFEL", "cmbBACK");
    await page.click("frmLOGIN", "cmbINFO");
    await compare("frmINFO");
    await page.click("frmINFO", "cmbSTÄNG");
    await page.click("frmLOGIN", "txtNAME");
    await startDrill(page, "Hj", "Option4", "Option5");
    await compare("frmTIPS");
    await compare("frmRÄKNA");
    await page.type("x");
    await compare("frmFEL2");
    await page.click("frmFEL2", "cmbBACK");
    await page.click("frmRÄKNA", "txtSvar");
    for (let turn = 0; turn < 10; turn += 1) {
        await page.type("1", Key.ENTER);
    }
    await compare("frmRÄKNA");
    await page.click("frmRÄKNA", "cmbSUMMA");
    await compare("frmSUMMA");
    await page.click("frmSUMMA", "cmbBETYG");
    await compare("frmBETYG");
}

// The scale the desk is drawn at, as its style says.
export function deskScale(page) {
    return page.run(() => {
        const transform = getComputedStyle(document.getElementById("desk")).transform;
        return transform === "none" ? 1 : new DOMMatrix(transform).a;
    });
}

// A window and each control that shows where its form puts them, `scale` times as large.
async function drawnAsItsForm(page, forms, name, scale) {
    const origin = await page.box(`#${name}`);
    const near = (got, want, what) =>
        assert.ok(Math.abs(got - want * scale) <= scale, `${what}: ${got}, not ${want * scale}`);
    near(origin.width, forms[name].width, `${name} width`);
    near(origin.height, forms[name].height, `${name} height`);
    for (const c of forms[name].controls) {
        if (!(await page.visible(name, c.name))) {
            continue;
        }
        const box = await page.box(`#${name} [data-name="${c.name}"]`);
        const [x, y, w, h] = c.box;
        near(box.x - origin.x, x, `${name}.${c.name} x`);
        near(box.y - origin.y, y, `${name}.${c.name} y`);
        near(box.width, w, `${name}.${c.name} width`);
        near(box.height, h, `${name}.${c.name} height`);
    }
}

// On a laptop's screen every window is drawn larger, uniformly, as its form lays it out,
// from the first frame on; the first window centred and the larger text with it.
export async function largerOnALaptop(page) {
    const forms = await layoutOf(page);
    const scale = await deskScale(page);
    assert.equal(scale, 1.5, "a 1024-pixel page draws the windows half as large again");
    await drawnAsItsForm(page, forms, "frmLOGIN", scale);
    const [width, height] = await page.run(() => [innerWidth, innerHeight]);
    const box = await page.box("#frmLOGIN");
    const centre = (size, form) => Math.floor((Math.floor(size / scale) - form) / 2) * scale;
    assert.ok(Math.abs(box.x - centre(width, 193)) <= 1, `x ${box.x}`);
    assert.ok(Math.abs(box.y - centre(height, 114)) <= 1, `y ${box.y}`);
    const text = await page.run(
        () =>
            parseFloat(getComputedStyle(document.querySelector("#frmLOGIN button")).fontSize) *
            new DOMMatrix(getComputedStyle(document.getElementById("desk")).transform).a,
    );
    assert.ok(text >= 16, `the login window's text is drawn at ${text} pixels`);
    await startDrill(page, "Hj", "Option4", "Option5");
    await drawnAsItsForm(page, forms, "frmRÄKNA", await deskScale(page));
    await drawnAsItsForm(page, forms, "frmTIPS", await deskScale(page));
    // The quiz window covers no more of the tip than at 1× in the same viewport (where the
    // tip stands at its fixed spot by the centred quiz window), and a click on the tip's
    // text lands on it.
    const covered = (a, b) =>
        Math.max(0, Math.min(a.x + a.width, b.x + b.width) - Math.max(a.x, b.x)) *
        Math.max(0, Math.min(a.y + a.height, b.y + b.height) - Math.max(a.y, b.y));
    const scaleNow = await deskScale(page);
    const tip = await page.box("#frmTIPS");
    const quiz = await page.box("#frmRÄKNA");
    const atOne = covered(
        { x: Math.min(405, width - 193), y: Math.min(158, height - 106), width: 193, height: 106 },
        {
            x: Math.floor((width - 329) / 2),
            y: Math.floor((height - 213) / 2),
            width: 329,
            height: 213,
        },
    );
    assert.ok(
        covered(tip, quiz) / scaleNow ** 2 <= atOne + 1,
        `the quiz ${JSON.stringify(quiz)} over the tip ${JSON.stringify(tip)}, ${atOne} at 1×`,
    );
    assert.ok(
        tip.x >= 0 && tip.y >= 0 && tip.x + tip.width <= width && tip.y + tip.height <= height,
    );
    const landed = await page.run(() => {
        const r = document.querySelector('#frmTIPS [data-name="lblTIPS"]').getBoundingClientRect();
        return document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2)?.closest(".window")
            ?.id;
    });
    assert.equal(landed, "frmTIPS");
}

// No scroll bar, in the login window and with the largest window open: the page never
// reaches past the viewport.
export async function noScrollBars(page) {
    const overflow = () =>
        page.run(() => {
            const root = document.documentElement;
            return [
                root.scrollWidth - root.clientWidth,
                root.scrollHeight - root.clientHeight,
                innerWidth - root.clientWidth,
                innerHeight - root.clientHeight,
            ];
        });
    assert.deepEqual(await overflow(), [0, 0, 0, 0], "the login window");
    await startDrill(page, "Ul", "Option1", "Option5");
    assert.deepEqual(await overflow(), [0, 0, 0, 0], "the quiz window");
}

// The shared pupil scenarios (tests/scenarios/pupil.txt): [{ name, steps, opened }], each
// step { action, verb, words, rest, line }; `opened` what follows "#" in the page's address.
export function readScenarios(text) {
    const scenarios = [];
    text.split("\n").forEach((line, index) => {
        if (line.startsWith("scenario ")) {
            scenarios.push({ name: line.slice(9), steps: [] });
            return;
        }
        if (line.startsWith("@ ") && scenarios.length) {
            scenarios.at(-1).opened = line.slice(2);
            return;
        }
        if (!/^[>=]/.test(line) || !scenarios.length) {
            return;
        }
        const body = line
            .slice(1)
            .trimStart()
            .replaceAll("\\u2068", "\u2068")
            .replaceAll("\\u2069", "\u2069")
            .replaceAll("\\n", "\n");
        const space = body.indexOf(" ");
        const verb = space < 0 ? body : body.slice(0, space);
        const rest = space < 0 ? "" : body.slice(space + 1);
        scenarios.at(-1).steps.push({
            action: line[0] === ">",
            verb,
            rest,
            words: rest.split(" ").filter((w) => w),
            line: index + 1,
        });
    });
    return scenarios;
}

const keyNamed = {
    Enter: Key.ENTER,
    Backspace: Key.BACK_SPACE,
    Escape: Key.ESCAPE,
    Tab: Key.TAB,
    Space: Key.SPACE,
    ArrowDown: Key.ARROW_DOWN,
    ArrowUp: Key.ARROW_UP,
    ArrowLeft: Key.ARROW_LEFT,
    ArrowRight: Key.ARROW_RIGHT,
};
const modifierNamed = { Ctrl: Key.CONTROL, Alt: Key.ALT, Meta: Key.META, Shift: Key.SHIFT };
// The KeyboardEvent.key of each key a scenario names.
const webKeyNamed = { Space: " " };

// Plays one scenario on the page as a pupil would: real keys and clicks, a held key's
// repeats as the browser sends them, and an input method's composition as the browser
// reports one. The page draws the questions from the seeded source every player uses.
// A scenario with a step "loaded" is played on a page opened (by the caller, in a new
// browser) with the program's parts held back by `gate`, its server's, until that step,
// so that what comes before it is done before the program is there.
// What a scenario keeps for the scenarios after it ("> keep NAME WINDOW CONTROL"): a later
// one is opened with it ("@ $NAME") or pastes it ("> paste … $NAME …").
const kept = new Map();

// What a link says after its "#", or after "talsmedja:".
function fragmentOf(link) {
    const hash = link.indexOf("#");
    if (hash >= 0) {
        return link.slice(hash + 1);
    }
    return link.startsWith("talsmedja:") ? link.slice("talsmedja:".length) : link;
}

function withKept(text) {
    let out = text;
    for (const [name, value] of kept) {
        out = out.replaceAll(`$${name}`, value);
    }
    return out;
}

function openedWith(scenario) {
    if (!scenario.opened?.startsWith("$")) {
        return scenario.opened;
    }
    const link = kept.get(scenario.opened.slice(1));
    assert.ok(link, `nothing kept as ${scenario.opened}`);
    return fragmentOf(link);
}

export function scenarioAddress(scenario, address) {
    const opened = openedWith(scenario);
    return `${address}?seed=1${opened ? `#${opened}` : ""}`;
}
export function heldUntilLoaded(scenario) {
    return scenario.steps.some((step) => step.action && step.verb === "loaded");
}
export async function playScenario(page, scenario, address, gate = null) {
    if (gate) {
        // The page comes with its first window (its name box takes the keys typed).
        for (
            const deadline = Date.now() + 10000;
            !(await page.run(() => Boolean(document.getElementById("frmLOGIN"))));
        ) {
            assert.ok(Date.now() < deadline, "the page's first window never came");
            await new Promise((done) => {
                setTimeout(done, 50);
            });
        }
    } else {
        await page.go(scenarioAddress(scenario, address));
    }
    // The files the page saves, as the browser would download them, and what it asks the
    // browser to print, kept for the scenario to read (the browser's own print dialog never
    // opens: the test prints the page itself, as the browser would).
    await page.run(() => {
        window.talsmedjaSaved = [];
        window.talsmedjaPrinted = 0;
        const click = HTMLAnchorElement.prototype.click;
        HTMLAnchorElement.prototype.click = function saving() {
            if (this.download && this.href.startsWith("blob:")) {
                const saved = fetch(this.href).then((response) => response.text());
                window.talsmedjaSaved.push(saved);
                return undefined;
            }
            return click.call(this);
        };
        window.print = () => {
            window.talsmedjaPrinted += 1;
        };
    });
    // The frame of each window the focus enters, as a screen reader says it; the first
    // window's as the page starts.
    await page.run(() => {
        let last = document.activeElement?.closest(".window");
        window.talsmedjaFramesEntered = [last?.querySelector("fieldset").dataset.opening];
        document.addEventListener(
            "focusin",
            (event) => {
                const entered = event.target.closest?.(".window");
                if (entered && entered !== last) {
                    window.talsmedjaFramesEntered.push(
                        entered.querySelector("fieldset").dataset.opening,
                    );
                }
                last = entered ?? last;
            },
            true,
        );
    });
    const shown = {
        windows: () =>
            page.run(() =>
                [...document.querySelectorAll("#desk > .window")]
                    .sort((a, b) => Number(a.style.zIndex) - Number(b.style.zIndex))
                    .map((w) => w.id),
            ),
        // The active window is the one that holds the keyboard focus.
        active: () => page.run(() => document.activeElement?.closest(".window")?.id ?? ""),
        focus: () =>
            page.run(() => document.activeElement?.closest("[data-name]")?.dataset.name ?? ""),
        rows: (window, name) =>
            page.run(
                (w, n) =>
                    [...document.querySelectorAll(`#${w} [data-name="${n}"] tbody tr`)].map((row) =>
                        [...row.cells].map((cell) => cell.textContent),
                    ),
                window,
                name,
            ),
        saved: () =>
            page.run(async () => {
                const files = await Promise.all(window.talsmedjaSaved);
                return files.at(-1) ?? null;
            }),
        text: (window, name) =>
            page.run(
                (w, n) => {
                    const element = document.querySelector(`#${w} [data-name="${n}"]`);
                    return element.tagName === "INPUT"
                        ? element.value
                        : element.tagName === "FIELDSET"
                          ? element.querySelector("legend").textContent
                          : element.textContent;
                },
                window,
                name,
            ),
        // Every text that shows, whole: each word of a label within the label's box and
        // clear of the buttons of its frame that lie over it; each word of a button's,
        // an option's or a check box's within its control.
        fits: () =>
            page.run(() => {
                const cut = [];
                const within = (inner, outer) =>
                    inner.left >= outer.left - 0.5 &&
                    inner.right <= outer.right + 0.5 &&
                    inner.top >= outer.top - 0.5 &&
                    inner.bottom <= outer.bottom + 0.5;
                const meets = (a, b) =>
                    a.left < b.right - 0.5 &&
                    b.left < a.right - 0.5 &&
                    a.top < b.bottom - 0.5 &&
                    b.top < a.bottom - 0.5;
                const shows = (element) => getComputedStyle(element).visibility !== "hidden";
                for (const element of document.querySelectorAll("#desk > .window .control")) {
                    const label = element.classList.contains("label");
                    if (!shows(element) || !(label || element.matches("button, .option"))) {
                        continue;
                    }
                    const box = element.getBoundingClientRect();
                    const buttons = label
                        ? [...element.parentElement.children]
                              .filter((b) => b.tagName === "BUTTON" && shows(b))
                              .map((b) => b.getBoundingClientRect())
                              .filter((b) => meets(b, box))
                        : [];
                    const text = element.matches(".option")
                        ? element.querySelector("span").firstChild
                        : element.firstChild;
                    // A word's box is its font's content area, which may stand out of its
                    // line by a part of a pixel (the engines lay the area out in its line
                    // each its own way); a line cut off stands out by a line's height. (An
                    // engine may give a word an empty box at the end of the line before.)
                    const scale = box.width / element.offsetWidth;
                    const room = {
                        left: box.left,
                        right: box.right,
                        top: box.top - scale,
                        bottom: box.bottom + scale,
                    };
                    for (const word of text?.data?.matchAll(/\S+/g) ?? []) {
                        const range = document.createRange();
                        range.setStart(text, word.index);
                        range.setEnd(text, word.index + word[0].length);
                        for (const glyphs of range.getClientRects()) {
                            const rect = label
                                ? glyphs
                                : {
                                      left: glyphs.left,
                                      right: glyphs.right,
                                      top: box.top,
                                      bottom: box.bottom,
                                  };
                            if (
                                glyphs.width > 0 &&
                                (!within(rect, room) || buttons.some((b) => meets(rect, b)))
                            ) {
                                cut.push(`${element.dataset.name}: ${word[0]}`);
                            }
                        }
                    }
                }
                return cut;
            }),
        // Whether a control shows: a hidden one keeps its place, unseen.
        shows: (window, name) =>
            page.run(
                (w, n) =>
                    getComputedStyle(document.querySelector(`#${w} [data-name="${n}"]`))
                        .visibility !== "hidden",
                window,
                name,
            ),
        checked: (window) =>
            page.run(
                (w) =>
                    [...document.querySelectorAll(`#${w} input:is([type=radio], [type=checkbox])`)]
                        .filter((input) => input.checked)
                        .map((input) => input.closest("[data-name]").dataset.name)
                        .sort()
                        .join(" "),
                window,
            ),
        // What the pupil heard because of the last action: what the live region said, and
        // the outer frame of each window the focus entered, as a screen reader says it.
        // (A browser whose window has no focus of the desktop's, as a headless Firefox,
        // sends no focus events: there the focus's last window stands for them.)
        said: () =>
            page.run(() => {
                const frames = window.talsmedjaFramesEntered;
                const active = document.activeElement?.closest(".window");
                const frame = active?.querySelector("fieldset").dataset.opening;
                if (
                    active &&
                    active.id !== window.talsmedjaActiveBefore &&
                    frames.at(-1) !== frame
                ) {
                    frames.push(frame);
                }
                return [...document.getElementById("heard").children]
                    .map((line) => line.textContent.replaceAll("\u200b", ""))
                    .concat(frames)
                    .filter((t) => t)
                    .join(" ");
            }),
    };
    for (const step of scenario.steps) {
        const where = `line ${step.line}`;
        if (step.action) {
            await page.run(() => {
                document.getElementById("heard").textContent = "";
                window.talsmedjaFramesEntered = [];
                window.talsmedjaActiveBefore = document.activeElement?.closest(".window")?.id;
            });
        }
        switch (step.action ? step.verb : `=${step.verb}`) {
            case "type":
                await page.type(step.rest);
                break;
            case "key":
            case "hold": {
                const parts = step.rest.split("+");
                const name = parts.pop();
                const key = keyNamed[name] ?? name.toLowerCase();
                if (parts.length) {
                    await page.chord(modifierNamed[parts[0]], key);
                } else if (
                    gate?.closed &&
                    name === "Enter" &&
                    page.engine === "firefox" &&
                    (await page.run(() => document.activeElement?.tagName === "BUTTON"))
                ) {
                    // Before the program is there, Enter on a button is the browser's own
                    // press, which Firefox driven over BiDi does not do (see pressFocused).
                    const [windowName, control] = await page.run(() => [
                        document.activeElement.closest(".window").id,
                        document.activeElement.dataset.name,
                    ]);
                    await page.clickAt(`#${windowName} [data-name="${control}"]`);
                } else {
                    await page.type(key);
                }
                if (step.verb === "hold") {
                    // A held key's repeats, to whatever has the focus by then.
                    for (let i = 0; i < 2; i += 1) {
                        await page.run(
                            (k) =>
                                document.activeElement.dispatchEvent(
                                    new KeyboardEvent("keydown", {
                                        key: k,
                                        repeat: true,
                                        bubbles: true,
                                        cancelable: true,
                                    }),
                                ),
                            webKeyNamed[name] ?? (name.length === 1 ? name.toLowerCase() : name),
                        );
                    }
                }
                break;
            }
            case "compose":
                await page.run((text) => {
                    const box = document.activeElement;
                    box.dispatchEvent(new CompositionEvent("compositionstart", { bubbles: true }));
                    box.setRangeText(text, box.selectionStart, box.selectionEnd, "end");
                    box.dispatchEvent(
                        new InputEvent("input", {
                            inputType: "insertCompositionText",
                            data: text,
                            isComposing: true,
                            bubbles: true,
                        }),
                    );
                    box.dispatchEvent(
                        new CompositionEvent("compositionend", { data: text, bubbles: true }),
                    );
                }, step.rest);
                break;
            case "click":
                await page.pointAt(`#${step.words[0]} [data-name="${step.words[1]}"]`);
                break;
            case "loaded":
                gate?.open();
                await page.ready();
                break;
            case "address":
                // As a teacher adds it to the address of the open page: the page hears of it
                // after the change, its own listener first.
                await page.run(
                    (fragment) =>
                        new Promise((followed) => {
                            addEventListener("hashchange", () => setTimeout(followed, 0), {
                                once: true,
                            });
                            window.location.hash = fragment;
                        }),
                    step.rest,
                );
                break;
            case "keep":
                kept.set(step.words[0], await shown.text(step.words[1], step.words[2]));
                assert.ok(kept.get(step.words[0]), `${where}: nothing to keep`);
                break;
            case "paste":
                // Into the focused box as a paste puts it there: the browser's own way, which
                // takes a text box's line breaks out.
                await page.run((text) => {
                    const box = document.activeElement;
                    box.dispatchEvent(
                        new InputEvent("beforeinput", {
                            inputType: "insertFromPaste",
                            data: text,
                            bubbles: true,
                            cancelable: true,
                        }),
                    );
                    box.setRangeText(text, box.selectionStart, box.selectionEnd, "end");
                    box.dispatchEvent(
                        new InputEvent("input", {
                            inputType: "insertFromPaste",
                            data: text,
                            bubbles: true,
                        }),
                    );
                }, withKept(step.rest));
                break;
            case "wait":
                await page.run(
                    (milliseconds) => window.talsmedjaPassTime(milliseconds),
                    Math.round(Number(step.rest) * 1000),
                );
                break;
            case "=rows":
                assert.equal(
                    (await shown.rows(step.words[0], step.words[1])).length,
                    Number(step.words[2]),
                    where,
                );
                break;
            case "=row":
                assert.deepEqual(
                    (await shown.rows(step.words[0], step.words[1]))[Number(step.words[2]) - 1],
                    step.rest.split(" ").slice(3).join(" ").split(" | "),
                    where,
                );
                break;
            case "=saved": {
                const file = await shown.saved();
                assert.ok(file, `${where}: nothing saved`);
                const lines = file.replace(/^\ufeff/, "").split("\r\n");
                assert.equal(
                    lines[Number(step.words[0]) - 1],
                    step.rest.split(" ").slice(1).join(" "),
                    where,
                );
                break;
            }
            case "=printed":
            case "=page": {
                assert.ok(await page.run(() => window.talsmedjaPrinted > 0), `${where}: no print`);
                const paper = await page.printed();
                if (step.verb === "printed" && step.words[0] === "code") {
                    assert.equal(paper.code, withKept(step.words.slice(1).join(" ")), where);
                    break;
                }
                // (Where a text's lines break on paper is the paper's: a break reads as a
                // space.)
                const text = (
                    step.verb === "page"
                        ? (paper.pages[Number(step.words[0]) - 1] ?? "")
                        : paper.pages.join("\n")
                ).replace(/\s+/g, " ");
                const wanted = (
                    step.verb === "page" ? step.words.slice(1).join(" ") : step.rest
                ).replace(/\s+/g, " ");
                assert.ok(text.includes(wanted), `${where}: ${wanted} not on:\n${text}`);
                break;
            }
            case "=windows":
                assert.deepEqual(await shown.windows(), step.words, where);
                break;
            case "=active":
                assert.equal(await shown.active(), step.rest, where);
                break;
            case "=focus":
                assert.equal(await shown.focus(), step.rest, where);
                break;
            case "=text":
                assert.equal(
                    await shown.text(step.words[0], step.words[1]),
                    step.rest.split(" ").slice(2).join(" "),
                    where,
                );
                break;
            case "=said":
                assert.equal(await shown.said(), step.rest, where);
                break;
            case "=fits":
                assert.deepEqual(await shown.fits(), [], where);
                break;
            case "=shows":
            case "=hidden":
                assert.equal(
                    await shown.shows(step.words[0], step.words[1]),
                    step.verb === "shows",
                    where,
                );
                break;
            case "=checked":
                assert.equal(
                    await shown.checked(step.words[0]),
                    step.words.slice(1).join(" "),
                    where,
                );
                break;
            default:
                throw new Error(`${where}: nothing called ${step.verb}`);
        }
    }
}
