// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The page in a real browser: Debian's headless Chromium through its own WebDriver.
//     node browser_test.mjs path/to/site
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join, resolve } from "node:path";

import { Key, open, serve } from "./browser.mjs";

const site = resolve(process.argv[2]);
const forms = JSON.parse(readFileSync(join(site, "forms.json"), "utf8"));
const { server, address } = await serve(site);

let passed = 0;
let failed = 0;
async function check(what, body, options) {
    const page = await open(address, options);
    try {
        await body(page);
        const errors = await page.driver.manage().logs().get("browser").catch(() => []);
        assert.deepEqual(errors.filter((e) => e.level.name === "SEVERE").map((e) => e.message), []);
        passed += 1;
    } catch (error) {
        failed += 1;
        console.log(`FAIL ${what}: ${error.stack ?? error}`);
    } finally {
        await page.close();
    }
}

// Logs in as `name` and starts a drill on the given options.
async function startDrill(page, name, operation, level) {
    await page.type(name);
    await page.click("frmLOGIN", "cmbLOGIN");
    await page.click("frmALTERNATIV", operation);
    await page.click("frmALTERNATIV", level);
    await page.click("frmALTERNATIV", "cmbOK");
}

// The right answer to what the page shows, worked out here, apart from the program.
function rightAnswer(a, sign, b) {
    switch (sign) {
    case "+": return String(a + b);
    case "-": return String(a - b);
    case "*": return String(a * b);
    default: {
        const hundredths = Math.floor((2 * 100 * a + b) / (2 * b)); // halves away from zero
        return `${Math.floor(hundredths / 100)},${String(hundredths % 100).padStart(2, "0")}`;
    }
    }
}

await check("a whole drill by keyboard and mouse, to the end and a new start", async (page) => {
    assert.equal(await page.driver.getTitle(), "Talsmedja - Login");
    await page.type("<b>Ada");
    await page.click("frmLOGIN", "cmbLOGIN");
    assert.deepEqual(await page.windows(), ["frmALTERNATIV"]);
    assert.equal(await page.text("frmALTERNATIV", "lblNAME"), "<b>Ada"); // text, not markup
    assert.equal(await page.driver.getTitle(), "Talsmedja - Alternativ");

    await page.click("frmALTERNATIV", "cmbOK"); // nothing chosen
    assert.deepEqual(await page.windows(), ["frmALTERNATIV", "frmFEL"]);
    await page.type(Key.ENTER); // presses the focused "Tillbaka"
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
    await page.type(Key.ENTER);
    assert.equal(await page.value("frmRÄKNA", "txtSvar"), "4");
    await page.ctrl("h"); // erases as Backspace does
    assert.equal(await page.value("frmRÄKNA", "txtSvar"), "");

    for (let turn = 0; turn < 10; turn += 1) {
        const a = Number(await page.text("frmRÄKNA", "lblTAL1"));
        const b = Number(await page.text("frmRÄKNA", "lblTAL2"));
        await page.type(String(turn === 2 ? a * b + 1 : a * b));
        if (turn === 5) {
            await page.ctrl("m"); // marks as Enter does
        } else {
            await page.type(Key.ENTER);
        }
        assert.equal(await page.text("frmRÄKNA", "lblSVARAT"), String(turn + 1));
        if (turn === 2) {
            assert.equal(await page.text("frmRÄKNA", "lblFEL"), String(a * b));
            assert.ok(await page.visible("frmRÄKNA", "lblF"));
        }
    }
    assert.equal(await page.text("frmRÄKNA", "lblRÄTT"), "9");
    assert.equal(await page.focused(), "cmbSUMMA");
    await page.type(Key.ENTER);
    assert.deepEqual(await page.windows(), ["frmSUMMA"]);
    assert.equal(await page.text("frmSUMMA", "lblPROC"), "90");
    assert.equal(await page.heard(), "Summering: <b>Ada, 10 besvarade tal, 9 rätta svar, 90 procent");
    await page.click("frmSUMMA", "cmbBETYG");
    assert.ok(await page.visible("frmBETYG", "lblBETYG3"));
    assert.equal(await page.text("frmBETYG", "lblNIVÅ"), "Lätt");
    assert.equal(await page.heard(), "Betyg: Multiplikation på nivån Lätt. Du klarar detta "
        + "räknesätt på denna nivå galant men du är alltid välkommen tillbaka för att öva.");
    await page.click("frmBETYG", "Command1");
    await page.click("frmSUMMA", "cmbSTÄNG");

    // The last window closed: the page says so, and starts again on request.
    assert.equal(await page.driver.getTitle(), "Talsmedja har avslutats");
    assert.ok(await page.driver.executeScript(() => !document.getElementById("ended").hidden));
    await page.type(Key.ENTER);
    assert.deepEqual(await page.windows(), ["frmLOGIN"]);
});

await check("whole drills of all twelve choices, answers worked out from the page", async (page) => {
    const levels = { Option5: [1, 9], Option6: [10, 99], Option7: [10, 999] };
    for (const operation of ["Option1", "Option2", "Option3", "Option4"]) {
        for (const [level, [lowest, highest]] of Object.entries(levels)) {
            await startDrill(page, "Ek", operation, level);
            for (let turn = 0; turn < 10; turn += 1) {
                const a = Number(await page.text("frmRÄKNA", "lblTAL1"));
                const sign = await page.text("frmRÄKNA", "lblTECKEN");
                const b = Number(await page.text("frmRÄKNA", "lblTAL2"));
                assert.ok(a >= lowest && a <= highest && b >= lowest && b <= highest,
                    `${operation} ${level}: ${a} ${sign} ${b}`);
                await page.type(turn === 4 ? "--" : rightAnswer(a, sign, b), Key.ENTER);
                // Heard at once: the mark, then the next question as the page shows it.
                const mark = turn === 4
                    ? `Fel, rätt svar ${await page.text("frmRÄKNA", "lblFEL")}` : "Rätt";
                const heard = await page.heard();
                const next = `${await page.text("frmRÄKNA", "lblTAL1")} `;
                assert.ok(heard.startsWith(turn < 9 ? `${mark}. ${next}` : mark),
                    `${a} ${sign} ${b}: ${heard}`);
            }
            assert.equal(await page.text("frmRÄKNA", "lblRÄTT"), "9", `${operation} ${level}`);
            await page.click("frmRÄKNA", "cmbSUMMA");
            assert.equal(await page.text("frmSUMMA", "lblPROC"), "90");
            await page.click("frmSUMMA", "cmbBACK"); // "Starta om"
            if ((await page.windows()).includes("frmTIPS")) {
                await page.click("frmTIPS", "Command1");
                await page.click("frmLOGIN", "txtNAME");
            }
        }
    }
});

await check("an empty answer opens the notice and counts nothing", async (page) => {
    await startDrill(page, "Fa", "Option1", "Option5");
    await page.type(Key.ENTER);
    assert.deepEqual(await page.windows(), ["frmRÄKNA", "frmFEL"]);
    assert.match(await page.heard(), /^Fel: Det saknas någon uppgift/);
    await page.type(Key.ENTER); // "Tillbaka"
    assert.equal(await page.text("frmRÄKNA", "lblSVARAT"), "0");
    assert.equal(await page.focused(), "txtSvar");
});

await check("every way text enters the answer box meets the same rule", async (page) => {
    await startDrill(page, "Gö", "Option1", "Option5");
    const insert = (inputType) => (text) => page.driver.executeScript((type, t) => {
        const box = document.querySelector('#frmRÄKNA [data-name="txtSvar"]');
        const data = new DataTransfer();
        data.setData("text/plain", t);
        box.dispatchEvent(new InputEvent("beforeinput", { inputType: type, dataTransfer: data,
            cancelable: true, bubbles: true }));
    }, inputType, text);
    const paths = {
        "Ctrl+V": () => page.ctrl("v"),
        "paste from the menu": insert("insertFromPaste"),
        "drop": insert("insertFromDrop"),
        "input method or autofill": (text) => page.driver.executeScript((t) => {
            const box = document.querySelector('#frmRÄKNA [data-name="txtSvar"]');
            box.value += t; // committed without a beforeinput that could stop it
            box.dispatchEvent(new InputEvent("input", { inputType: "insertCompositionText",
                data: t, bubbles: true }));
        }, text),
    };
    for (const [what, path] of Object.entries(paths)) {
        await path("3 a");
        assert.deepEqual(await page.windows(), ["frmRÄKNA", "frmFEL2"], what);
        await page.click("frmFEL2", "cmbBACK");
        assert.match(await page.value("frmRÄKNA", "txtSvar"), /^[0-9,.-]*$/, `${what}: nothing went in`);
        await page.click("frmRÄKNA", "txtSvar");
    }
    await page.type("-1,5.");
    assert.equal(await page.value("frmRÄKNA", "txtSvar"), "-1,5.");
    assert.deepEqual(await page.windows(), ["frmRÄKNA"]);
});

await check("every window and control lies where its form puts it", async (page) => {
    const compare = async (name) => {
        const origin = await page.box(`#${name}`);
        assert.equal(origin.width, forms[name].width, name);
        assert.equal(origin.height, forms[name].height, name);
        for (const c of forms[name].controls) {
            if (!(await page.visible(name, c.name))) {
                continue;
            }
            const box = await page.box(`#${name} [data-name="${c.name}"]`);
            const [x, y, w, h] = c.box;
            for (const [got, want, what] of [[box.x - origin.x, x, "x"], [box.y - origin.y, y, "y"],
                [box.width, w, "width"], [box.height, h, "height"]]) {
                assert.ok(Math.abs(got - want) <= 1, `${name}.${c.name} ${what}: ${got}, not ${want}`);
            }
        }
    };
    const placed = async (name, x, y) => {
        const box = await page.box(`#${name}`);
        assert.deepEqual([box.x, box.y], [x, y], name);
    };
    await compare("frmLOGIN");
    // Centred in the viewport, whatever the browser's own bars leave of the window.
    const [width, height] = await page.driver.executeScript(() => [innerWidth, innerHeight]);
    await placed("frmLOGIN", Math.floor((width - 193) / 2), Math.floor((height - 114) / 2));
    await page.click("frmLOGIN", "cmbLOGIN");
    await compare("frmFEL");
    await page.click("frmFEL", "cmbBACK");
    await page.click("frmLOGIN", "cmbINFO");
    await compare("frmINFO");
    await page.click("frmINFO", "cmbSTÄNG");
    await page.click("frmLOGIN", "txtNAME");
    await startDrill(page, "Hj", "Option4", "Option5");
    await compare("frmTIPS");
    await placed("frmTIPS", 405, 158);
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
});

await check("Chromium's accessibility tree: roles, Swedish names, and what is said", async (page) => {
    const has = (tree, role, name) => tree.some(([r, n]) => r === role && n === name);
    let tree = await page.accessibilityTree();
    for (const [role, name] of [["dialog", "Talsmedja - Login"], ["group", "Inloggning"],
        ["textbox", "Skriv ditt namn, högst åtta tecken"], ["button", "Logga in med namnet"],
        ["button", "Visa information om programmet"], ["button", "Stäng programmet"]]) {
        assert.ok(has(tree, role, name), `${role} "${name}" in ${JSON.stringify(tree)}`);
    }
    await startDrill(page, "Ik", "Option4", "Option5");
    assert.match(await page.heard(),
        /^Tips: Du räknar just nu delat .* med två decimaler\. Räkna: \d delat med \d$/);
    tree = await page.accessibilityTree();
    assert.ok(tree.some(([r, n]) => r === "group" && /^Räkna: \d delat med \d$/.test(n)));
    assert.ok(has(tree, "textbox", "Skriv svaret med siffror, minustecken och decimaltecken, "
        + "tryck sedan Enter"));
    await page.type("99", Key.ENTER);
    assert.match(await page.heard(), /^Fel, rätt svar [\d,]+\. \d delat med \d$/);
    assert.equal(await page.driver.executeScript(
        () => document.getElementById("heard").getAttribute("aria-live")), "polite");
});

await check("the browser's separator, or one a pupil can type", async (page) => {
    await startDrill(page, "Di", "Option4", "Option5");
    for (let turn = 0; turn < 10; turn += 1) {
        await page.type("99", Key.ENTER);
        const facit = await page.text("frmRÄKNA", "lblFEL");
        if (/[^0-9-]/.test(facit)) {
            assert.match(facit, /^\d+\.\d+$/);
            return;
        }
    }
}, { language: "en-US" });

server.close();
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
