// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The page in a real browser: Debian's Chromium, headless, driven by Playwright, the
// page served from the built folder on a loopback port of its own.
//     node browser_test.mjs path/to/site
import assert from "node:assert/strict";
import { createReadStream, existsSync } from "node:fs";
import { createServer } from "node:http";
import { createRequire } from "node:module";
import { extname, join, resolve } from "node:path";

const require = createRequire(import.meta.url);
const { chromium } = require("playwright-core");

const site = resolve(process.argv[2]);
const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css",
    ".json": "application/json", ".gif": "image/gif" };
const server = createServer((request, response) => {
    const path = join(site, decodeURIComponent(new URL(request.url, "http://x").pathname));
    const file = path.endsWith("/") ? join(path, "index.html") : path;
    if (!file.startsWith(site) || !existsSync(file)) {
        response.writeHead(404).end();
        return;
    }
    response.writeHead(200, { "Content-Type": types[extname(file)] ?? "application/octet-stream" });
    createReadStream(file).pipe(response);
});
await new Promise((done) => server.listen(0, "127.0.0.1", done));
const address = `http://127.0.0.1:${server.address().port}/`;

const browser = await chromium.launch({
    executablePath: "/usr/bin/chromium",
    args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
        "--disable-background-networking", "--disable-component-update", "--disable-sync"],
});

let passed = 0;
let failed = 0;
async function check(what, body, locale = "sv-SE") {
    const context = await browser.newContext({ locale, viewport: { width: 1024, height: 768 } });
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (error) => errors.push(String(error)));
    try {
        await page.goto(address);
        await page.waitForSelector("#frmLOGIN");
        await body(page);
        assert.deepEqual(errors, []);
        passed += 1;
    } catch (error) {
        failed += 1;
        console.log(`FAIL ${what}: ${error.stack ?? error}`);
    } finally {
        await context.close();
    }
}

const windowsOpen = (page) => page.$$eval("#desk > .window", (all) => all.map((w) => w.id));
const textOf = (page, window, control) =>
    page.textContent(`#${window} [data-name="${control}"]`);
const control = (page, window, name) => page.locator(`#${window} [data-name="${name}"]`);
const Program_isAnswerText = (text) => /^[0-9,.-]*$/.test(text);

await check("a whole multiplication drill by keyboard and mouse", async (page) => {
    assert.equal(await page.title(), "Talsmedja - Login");
    await page.keyboard.type("<b>Ada");
    await control(page, "frmLOGIN", "cmbLOGIN").click();
    assert.deepEqual(await windowsOpen(page), ["frmALTERNATIV"]);
    assert.equal(await textOf(page, "frmALTERNATIV", "lblNAME"), "<b>Ada");
    assert.equal(await page.title(), "Talsmedja - Alternativ");

    await control(page, "frmALTERNATIV", "cmbOK").click(); // nothing chosen
    assert.deepEqual(await windowsOpen(page), ["frmALTERNATIV", "frmFEL"]);
    await page.keyboard.press("Enter"); // presses the focused "Tillbaka"
    assert.deepEqual(await windowsOpen(page), ["frmALTERNATIV"]);

    await control(page, "frmALTERNATIV", "Option3").click();
    await control(page, "frmALTERNATIV", "Option5").click();
    await control(page, "frmALTERNATIV", "cmbOK").click();
    assert.deepEqual(await windowsOpen(page), ["frmRÄKNA"]);
    assert.equal(await textOf(page, "frmRÄKNA", "lblTECKEN"), "*");

    // A forbidden letter is refused and the notice opens; the text stays as it was.
    await page.keyboard.type("4a");
    assert.deepEqual(await windowsOpen(page), ["frmRÄKNA", "frmFEL2"]);
    await page.keyboard.press("Enter");
    assert.equal(await control(page, "frmRÄKNA", "txtSvar").inputValue(), "4");
    await page.keyboard.press("Control+H"); // erases as Backspace does

    for (let turn = 0; turn < 10; turn += 1) {
        const a = Number(await textOf(page, "frmRÄKNA", "lblTAL1"));
        const b = Number(await textOf(page, "frmRÄKNA", "lblTAL2"));
        await page.keyboard.type(String(turn === 2 ? a * b + 1 : a * b));
        await page.keyboard.press("Enter");
        assert.equal(await textOf(page, "frmRÄKNA", "lblSVARAT"), String(turn + 1));
        if (turn === 2) {
            assert.equal(await textOf(page, "frmRÄKNA", "lblFEL"), String(a * b));
            assert.ok(await control(page, "frmRÄKNA", "lblF").isVisible());
        }
    }
    assert.equal(await textOf(page, "frmRÄKNA", "lblRÄTT"), "9");
    await page.keyboard.press("Enter"); // the focus is on "Gå till summering"
    assert.deepEqual(await windowsOpen(page), ["frmSUMMA"]);
    assert.equal(await textOf(page, "frmSUMMA", "lblPROC"), "90");
    await control(page, "frmSUMMA", "cmbBETYG").click();
    assert.ok(await control(page, "frmBETYG", "lblBETYG3").isVisible());
    assert.equal(await textOf(page, "frmBETYG", "lblNIVÅ"), "Lätt");
    await control(page, "frmBETYG", "Command1").click();
    await control(page, "frmSUMMA", "cmbSTÄNG").click();

    // The last window closed: the page says so, and starts again on request.
    assert.equal(await page.title(), "Talsmedja har avslutats");
    assert.ok(await page.isVisible("#ended"));
    await page.click("#again");
    assert.deepEqual(await windowsOpen(page), ["frmLOGIN"]);
});

await check("every window takes its size from its form, centred, the tip beside", async (page) => {
    await page.keyboard.type("Bo");
    await page.keyboard.press("Tab");
    await page.keyboard.press("Enter");
    await control(page, "frmALTERNATIV", "Option4").click();
    await control(page, "frmALTERNATIV", "Option5").click();
    await control(page, "frmALTERNATIV", "cmbOK").click();
    assert.deepEqual(await windowsOpen(page), ["frmTIPS", "frmRÄKNA"]);
    const box = async (id) => page.locator(`#${id}`).boundingBox();
    assert.deepEqual(await box("frmTIPS"), { x: 405, y: 158, width: 193, height: 106 });
    assert.deepEqual(await box("frmRÄKNA"), { x: 347, y: 277, width: 329, height: 213 });
    const answer = await control(page, "frmRÄKNA", "txtSvar").boundingBox();
    assert.deepEqual(answer, { x: 347 + 32, y: 277 + 160, width: 113, height: 19 });
});

await check("text from a paste meets the same rule", async (page) => {
    await page.keyboard.type("Cy");
    await page.keyboard.press("Tab");
    await page.keyboard.press("Enter");
    await control(page, "frmALTERNATIV", "Option1").click();
    await control(page, "frmALTERNATIV", "Option5").click();
    await control(page, "frmALTERNATIV", "cmbOK").click();
    const box = control(page, "frmRÄKNA", "txtSvar");
    const paste = (text) => box.evaluate((element, t) => {
        const data = new DataTransfer();
        data.setData("text/plain", t);
        element.dispatchEvent(new InputEvent("beforeinput", { inputType: "insertFromPaste",
            dataTransfer: data, cancelable: true, bubbles: true }));
    }, text);
    await paste("1,5");
    assert.deepEqual(await windowsOpen(page), ["frmRÄKNA"]);
    await paste("3 a");
    assert.deepEqual(await windowsOpen(page), ["frmRÄKNA", "frmFEL2"]);
});

await check("the browser's separator, or one a pupil can type", async (page) => {
    await page.keyboard.type("Di");
    await page.keyboard.press("Tab");
    await page.keyboard.press("Enter");
    await control(page, "frmALTERNATIV", "Option4").click();
    await control(page, "frmALTERNATIV", "Option5").click();
    await control(page, "frmALTERNATIV", "cmbOK").click();
    for (let turn = 0; turn < 10; turn += 1) {
        await page.keyboard.type("99");
        await page.keyboard.press("Enter");
        const facit = await textOf(page, "frmRÄKNA", "lblFEL");
        if (/[^0-9-]/.test(facit)) {
            assert.match(facit, /^\d+\.\d+$/);
            return;
        }
    }
}, "en-US");

// Logs in as `name` and starts a drill on the given options; returns nothing.
async function startDrill(page, name, operation, level) {
    await page.keyboard.type(name);
    await control(page, "frmLOGIN", "cmbLOGIN").click();
    await control(page, "frmALTERNATIV", operation).click();
    await control(page, "frmALTERNATIV", level).click();
    await control(page, "frmALTERNATIV", "cmbOK").click();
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

await check("whole drills of all twelve choices, answers worked out from the page", async (page) => {
    const operations = ["Option1", "Option2", "Option3", "Option4"];
    const levels = { Option5: [1, 9], Option6: [10, 99], Option7: [10, 999] };
    for (const operation of operations) {
        for (const [level, [lowest, highest]] of Object.entries(levels)) {
            await startDrill(page, "Ek", operation, level);
            for (let turn = 0; turn < 10; turn += 1) {
                const a = Number(await textOf(page, "frmRÄKNA", "lblTAL1"));
                const sign = await textOf(page, "frmRÄKNA", "lblTECKEN");
                const b = Number(await textOf(page, "frmRÄKNA", "lblTAL2"));
                assert.ok(a >= lowest && a <= highest && b >= lowest && b <= highest,
                    `${operation} ${level}: ${a} ${sign} ${b}`);
                const right = rightAnswer(a, sign, b);
                await page.keyboard.type(turn === 4 ? "--" : right); // text that is no number
                await page.keyboard.press("Enter");
                // Heard at once: the mark, and the next question as the page shows it.
                const next = `${await textOf(page, "frmRÄKNA", "lblTAL1")} `;
                const mark = turn === 4
                    ? `Fel, rätt svar ${await textOf(page, "frmRÄKNA", "lblFEL")}` : "Rätt";
                const heard = await page.textContent("#heard");
                if (turn < 9) {
                    assert.ok(heard.startsWith(`${mark}. ${next}`), `${a} ${sign} ${b}: ${heard}`);
                }
                assert.equal(await textOf(page, "frmRÄKNA", "lblSVARAT"), String(turn + 1));
            }
            assert.equal(await textOf(page, "frmRÄKNA", "lblRÄTT"), "9", `${operation} ${level}`);
            await control(page, "frmRÄKNA", "cmbSUMMA").click();
            assert.equal(await textOf(page, "frmSUMMA", "lblPROC"), "90");
            await control(page, "frmSUMMA", "cmbBACK").click(); // "Starta om"
            if ((await windowsOpen(page)).includes("frmTIPS")) {
                await control(page, "frmTIPS", "Command1").click();
                await control(page, "frmLOGIN", "txtNAME").click();
            }
        }
    }
});

await check("an empty answer opens the notice and counts nothing", async (page) => {
    await startDrill(page, "Fa", "Option1", "Option5");
    await page.keyboard.press("Enter");
    assert.deepEqual(await windowsOpen(page), ["frmRÄKNA", "frmFEL"]);
    assert.match(await page.textContent("#heard"), /^Fel: Det saknas någon uppgift/);
    await page.keyboard.press("Enter"); // "Tillbaka"
    assert.equal(await textOf(page, "frmRÄKNA", "lblSVARAT"), "0");
    assert.equal(await page.evaluate(() => document.activeElement.dataset.name), "txtSvar");
});

await check("every way text enters the answer box meets the same rule", async (page) => {
    await startDrill(page, "Gö", "Option1", "Option5");
    const box = control(page, "frmRÄKNA", "txtSvar");
    const refused = async () => (await windowsOpen(page)).includes("frmFEL2");
    const back = async () => {
        await control(page, "frmFEL2", "cmbBACK").click();
        await box.click();
    };
    const paths = {
        "Ctrl+V": async () => page.keyboard.press("Control+V"),
        "paste": async (t) => box.evaluate((e, text) => {
            const data = new DataTransfer();
            data.setData("text/plain", text);
            e.dispatchEvent(new InputEvent("beforeinput", { inputType: "insertFromPaste",
                dataTransfer: data, cancelable: true, bubbles: true }));
        }, t),
        "drop": async (t) => box.evaluate((e, text) => {
            const data = new DataTransfer();
            data.setData("text/plain", text);
            e.dispatchEvent(new InputEvent("beforeinput", { inputType: "insertFromDrop",
                dataTransfer: data, cancelable: true, bubbles: true }));
        }, t),
        "input method or autofill": async (t) => box.evaluate((e, text) => {
            e.value += text; // committed without a beforeinput that could stop it
            e.dispatchEvent(new InputEvent("input", { inputType: "insertCompositionText",
                data: text, bubbles: true }));
        }, t),
    };
    for (const [what, insert] of Object.entries(paths)) {
        await insert("3 a");
        assert.ok(await refused(), `${what}: refused`);
        await back();
        assert.ok(Program_isAnswerText(await box.inputValue()), `${what}: nothing went in`);
    }
    await page.keyboard.type("-1,5.");
    assert.equal(await box.inputValue(), "-1,5.");
    assert.ok(!(await refused()));
});

await check("every window's controls lie where its form puts them", async (page) => {
    const forms = await (await fetch(`${address}forms.json`)).json();
    const compare = async (name) => {
        const origin = await page.locator(`#${name}`).boundingBox();
        assert.equal(origin.width, forms[name].width, name);
        assert.equal(origin.height, forms[name].height, name);
        for (const c of forms[name].controls) {
            const element = page.locator(`#${name} [data-name="${c.name}"]`);
            if (!(await element.isVisible())) {
                continue;
            }
            const box = await element.boundingBox();
            const [x, y, w, h] = c.box;
            for (const [got, want, what] of [[box.x - origin.x, x, "x"], [box.y - origin.y, y, "y"],
                [box.width, w, "width"], [box.height, h, "height"]]) {
                assert.ok(Math.abs(got - want) <= 1, `${name}.${c.name} ${what}: ${got}, not ${want}`);
            }
        }
    };
    await compare("frmLOGIN");
    await control(page, "frmLOGIN", "cmbLOGIN").click();
    await compare("frmFEL");
    await control(page, "frmFEL", "cmbBACK").click();
    await control(page, "frmLOGIN", "cmbINFO").click();
    await compare("frmINFO");
    await control(page, "frmINFO", "cmbSTÄNG").click();
    await startDrill(page, "Hj", "Option4", "Option5");
    await compare("frmTIPS");
    await compare("frmRÄKNA");
    await page.keyboard.type("x");
    await compare("frmFEL2");
    await control(page, "frmFEL2", "cmbBACK").click();
    await control(page, "frmRÄKNA", "txtSvar").click();
    for (let turn = 0; turn < 10; turn += 1) {
        await page.keyboard.type("1");
        await page.keyboard.press("Enter");
    }
    await compare("frmRÄKNA");
    await control(page, "frmRÄKNA", "cmbSUMMA").click();
    await compare("frmSUMMA");
    await control(page, "frmSUMMA", "cmbBETYG").click();
    await compare("frmBETYG");
});

await check("what a screen reader finds: roles, Swedish names and what is said", async (page) => {
    const login = await page.locator("#frmLOGIN").ariaSnapshot();
    for (const line of ['dialog "Talsmedja - Login"', 'group "Inloggning"',
        'textbox "Skriv ditt namn, högst åtta tecken"', 'button "Logga in med namnet"',
        'button "Visa information om programmet"', 'button "Stäng programmet"']) {
        assert.ok(login.includes(line), `${line} in\n${login}`);
    }
    await startDrill(page, "Ik", "Option4", "Option5");
    const heard = await page.textContent("#heard");
    assert.match(heard, /^Tips: Du räknar just nu delat .* med två decimaler\. Räkna: \d delat med \d$/);
    const quiz = await page.locator("#frmRÄKNA").ariaSnapshot();
    assert.ok(/group "Räkna: \d delat med \d"/.test(quiz), quiz);
    assert.ok(quiz.includes('textbox "Skriv svaret med siffror'), quiz);
    await page.keyboard.type("99");
    await page.keyboard.press("Enter");
    assert.match(await page.textContent("#heard"), /^Fel, rätt svar [\d,]+\. \d delat med \d$/);
    assert.equal(await page.getAttribute("#heard", "aria-live"), "polite");
});

await browser.close();
server.close();
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
