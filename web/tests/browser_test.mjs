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

await browser.close();
server.close();
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
