// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// Plays through the web page in Debian's headless Chromium and writes a picture of
// every window beside the desktop's: docs/screenshots/web-<window>.png.
//     node docs/web_screenshots.mjs build/web docs/screenshots
import { createReadStream, existsSync } from "node:fs";
import { createServer } from "node:http";
import { createRequire } from "node:module";
import { extname, join, resolve } from "node:path";

const { chromium } = createRequire(resolve("web/package.json"))("playwright-core");
const [site, out] = process.argv.slice(2).map((p) => resolve(p));
const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css",
    ".json": "application/json", ".gif": "image/gif", ".woff2": "font/woff2" };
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

const browser = await chromium.launch({ executablePath: "/usr/bin/chromium",
    args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking"] });
const page = await browser.newPage({ locale: "sv-SE", viewport: { width: 1024, height: 768 } });
await page.goto(`http://127.0.0.1:${server.address().port}/`);
await page.waitForSelector("#frmLOGIN");
await page.evaluate(() => document.fonts.ready);

const click = (window, name) => page.click(`#${window} [data-name="${name}"]`);
const shoot = (window, file) => page.locator(`#${window}`).screenshot({ path: join(out, `web-${file}.png`) });

await shoot("frmLOGIN", "login");
await click("frmLOGIN", "cmbLOGIN");
await shoot("frmFEL", "fel");
await click("frmFEL", "cmbBACK");
await click("frmLOGIN", "cmbINFO");
await shoot("frmINFO", "info");
await click("frmINFO", "cmbSTÄNG");
await page.click('#frmLOGIN [data-name="txtNAME"]');
await page.keyboard.type("Alva");
await click("frmLOGIN", "cmbLOGIN");
await click("frmALTERNATIV", "Option4");
await click("frmALTERNATIV", "Option5");
await shoot("frmALTERNATIV", "alternativ");
await click("frmALTERNATIV", "cmbOK");
await shoot("frmTIPS", "tips");
await page.keyboard.type("a");
await shoot("frmFEL2", "fel2");
await click("frmFEL2", "cmbBACK");
await click("frmRÄKNA", "txtSvar");
for (let turn = 0; turn < 10; turn += 1) {
    await page.keyboard.type(turn === 9 ? "9" : "1");
    await page.keyboard.press("Enter");
    if (turn === 8) {
        await shoot("frmRÄKNA", "rakna");
    }
}
await click("frmRÄKNA", "cmbSUMMA");
await shoot("frmSUMMA", "summa");
await click("frmSUMMA", "cmbBETYG");
await shoot("frmBETYG", "betyg");

await browser.close();
server.close();
console.log(`wrote 9 screenshots of the web page to ${out}`);
