// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// Plays through the web page in Debian's headless Chromium and writes a picture of
// every window beside the desktop's: docs/screenshots/web-<window>.png.
//     node docs/web_screenshots.mjs build/web docs/screenshots
import { writeFileSync } from "node:fs";
import { join, resolve } from "node:path";

import { Key, open, serve } from "../web/tests/browser.mjs";

const [site, out] = process.argv.slice(2).map((p) => resolve(p));
const { server, address } = await serve(site);
const page = await open(address);
await page.driver.executeAsyncScript((done) => document.fonts.ready.then(() => done()));

const shoot = async (window, file) => {
    const png = await (await page.driver.findElement({ css: `#${window}` })).takeScreenshot();
    writeFileSync(join(out, `web-${file}.png`), png, "base64");
};

await shoot("frmLOGIN", "login");
await page.click("frmLOGIN", "cmbLOGIN");
await shoot("frmFEL", "fel");
await page.click("frmFEL", "cmbBACK");
await page.click("frmLOGIN", "cmbINFO");
await shoot("frmINFO", "info");
await page.click("frmINFO", "cmbSTÄNG");
await page.click("frmLOGIN", "txtNAME");
await page.type("Alva");
await page.click("frmLOGIN", "cmbLOGIN");
await page.click("frmALTERNATIV", "Option4");
await page.click("frmALTERNATIV", "Option5");
await shoot("frmALTERNATIV", "alternativ");
await page.click("frmALTERNATIV", "cmbOK");
await shoot("frmTIPS", "tips");
await page.type("a");
await shoot("frmFEL2", "fel2");
await page.click("frmFEL2", "cmbBACK");
await page.click("frmRÄKNA", "txtSvar");
for (let turn = 0; turn < 10; turn += 1) {
    await page.type(turn === 9 ? "9" : "1", Key.ENTER);
    if (turn === 8) {
        await shoot("frmRÄKNA", "rakna");
    }
}
await page.click("frmRÄKNA", "cmbSUMMA");
await shoot("frmSUMMA", "summa");
await page.click("frmSUMMA", "cmbBETYG");
await shoot("frmBETYG", "betyg");

await page.close();
server.close();
console.log(`wrote 9 screenshots of the web page to ${out}`);
