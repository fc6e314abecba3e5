// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The page audited as Swedish schools are held to it (EN 301 549, which builds on WCAG
// 2.1 AA; and WCAG 2.2's target size): axe-core, the field's audit engine, run over every
// window and state a pupil or a teacher meets (each window, the division tip, a mark
// shown, a notice, the teacher's, the hand-in and the class's windows filled, the
// questions before what would be lost), on a laptop's screen and on a tablet's. Any
// violation of the WCAG 2.0, 2.1 and 2.2 A and AA rules it checks fails.
//     node audit_test.mjs ENGINE path/to/site path/to/talsmedja.js
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { resolve } from "node:path";

import { Key, serve } from "./browser.mjs";
import { check, finish, rightAnswer } from "./checks.mjs";
import { resultLinks } from "./results.mjs";

const [engine, site, module] = [process.argv[2], resolve(process.argv[3]), process.argv[4]];
const axe = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");
const rules = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22a", "wcag22aa"];
const { server, address } = await serve(site);
const links = (await resultLinks(module, 4)).map(([, link]) => link);

// The page as it stands audited: what is wrong, rule by rule, with where.
async function audit(page, state) {
    const found = await page.run(
        (source, tags) => {
            if (!globalThis.axe) {
                const script = document.createElement("script");
                script.textContent = source;
                document.head.append(script);
            }
            return globalThis.axe
                .run(document, {
                    runOnly: { type: "tag", values: tags },
                    resultTypes: ["violations"],
                })
                .then((results) =>
                    results.violations.map(
                        (v) =>
                            `${v.id}: ${v.nodes
                                .map((n) => `${n.target.join(" ")} (${n.failureSummary})`)
                                .join("; ")}`,
                    ),
                );
        },
        axe,
        rules,
    );
    assert.deepEqual(found, [], `${state}:\n${found.join("\n")}`);
}

const press = (page, window, control, touch) =>
    touch ? page.tap(window, control) : page.click(window, control);

// Every window a pupil meets in an ordinary drill, a division's tip beside it, a notice, a
// refused key, a mark of each kind, the summary and the grade.
async function pupil(page, touch) {
    await audit(page, "the login window");
    await press(page, "frmLOGIN", "cmbLOGIN", touch);
    await audit(page, "a notice: a name is missing");
    await press(page, "frmFEL", "cmbBACK", touch);
    await press(page, "frmLOGIN", "cmbINFO", touch);
    await audit(page, "the about window");
    await press(page, "frmINFO", "cmbSTÄNG", touch);
    await press(page, "frmLOGIN", "txtNAME", touch);
    await page.type("Alva");
    await press(page, "frmLOGIN", "cmbLOGIN", touch);
    await audit(page, "the choice window");
    await press(page, "frmALTERNATIV", "Option4", touch);
    await press(page, "frmALTERNATIV", "Option5", touch);
    await press(page, "frmALTERNATIV", "cmbOK", touch);
    await audit(page, "the quiz window, the division tip beside it");
    await press(page, "frmRÄKNA", "txtSvar", touch);
    await page.type("x");
    await audit(page, "a key refused");
    await press(page, "frmFEL2", "cmbBACK", touch);
    await press(page, "frmRÄKNA", "txtSvar", touch);
    await page.type("999", Key.ENTER);
    await audit(page, "a wrong answer marked, the right one shown");
    for (let turn = 1; turn < 10; turn += 1) {
        const a = Number(await page.text("frmRÄKNA", "lblTAL1"));
        const b = Number(await page.text("frmRÄKNA", "lblTAL2"));
        await page.type(rightAnswer(a, "/", b), Key.ENTER);
        if (turn === 1) {
            await audit(page, "a right answer marked");
        }
    }
    await press(page, "frmRÄKNA", "cmbSUMMA", touch);
    await audit(page, "the summary");
    await press(page, "frmSUMMA", "cmbBETYG", touch);
    await audit(page, "the grade window");
}

// A teacher's drill to its end: the summary that hands in, the question before a result
// is lost, the hand-in window.
async function handingIn(page, touch) {
    await page.type("Bo");
    await press(page, "frmLOGIN", "cmbLOGIN", touch);
    await audit(page, "the choice window of a teacher's drill");
    await press(page, "frmALTERNATIV", "cmbOK", touch);
    for (let turn = 0; turn < 5; turn += 1) {
        await page.type("1", Key.ENTER);
    }
    await press(page, "frmRÄKNA", "cmbSUMMA", touch);
    await audit(page, "the summary of a teacher's drill");
    await press(page, "frmSUMMA", "cmbOMSTART", touch);
    await audit(page, "the question before a result not handed in is lost");
    await press(page, "frmOINLÄMNAD", "cmbLÄMNA", touch);
    await audit(page, "the hand-in window");
    await press(page, "frmLÄMNA", "cmbKOPIERA", touch);
    await audit(page, "the link copied, and said so");
}

// The teacher's window with a drill made, and a notice of what is wrong; the class's
// window with results read in, and the question before they are lost.
async function teacher(page, touch) {
    await audit(page, "the teacher's window");
    await press(page, "frmLÄRARE", "optGIVNA", touch);
    await press(page, "frmLÄRARE", "txtGIVNA", touch);
    await page.type("7*8, 7x");
    await press(page, "frmLÄRARE", "cmbSKAPA", touch);
    await audit(page, "a notice about a box of the teacher's window");
    await press(page, "frmFEL", "cmbBACK", touch);
    await press(page, "frmLÄRARE", "optTABELL", touch);
    await press(page, "frmLÄRARE", "txtTABELLER", touch);
    await page.type("3, 4");
    await press(page, "frmLÄRARE", "cmbSKAPA", touch);
    await audit(page, "a drill's link made, its QR code shown");
    await press(page, "frmLÄRARE", "cmbRESULTAT", touch);
    await page.run((text) => {
        const box = document.activeElement;
        box.setRangeText(text, 0, box.value.length, "end");
        box.dispatchEvent(new InputEvent("input", { inputType: "insertFromPaste", bubbles: true }));
    }, links.join("\n"));
    await audit(page, "the class's results read in");
    await press(page, "frmKLASS", "cmbSTÄNG", touch);
    await audit(page, "the question before the class's results are lost");
}

const drill = "ovning=1&rs=g&tal=1-1.1-1&antal=5&igen=1&k=9c63";
const screens = [
    ["a laptop's screen", { engine }],
    [
        "a tablet",
        {
            engine,
            device: { width: 820, height: 1180, deviceScaleFactor: 1, touch: true, mobile: true },
        },
    ],
];
for (const [screen, options] of screens) {
    const touch = Boolean(options.device);
    await check(
        `${screen}: every window a pupil meets`,
        address,
        (page) => pupil(page, touch),
        options,
    );
    await check(
        `${screen}: a teacher's drill handed in`,
        `${address}#${drill}`,
        (page) => handingIn(page, touch),
        options,
    );
    await check(
        `${screen}: the teacher's and the class's windows`,
        `${address}#larare`,
        (page) => teacher(page, touch),
        options,
    );
}

await server.stop();
finish();
