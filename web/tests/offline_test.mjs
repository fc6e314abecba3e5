// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The served page without a network: once opened it keeps itself (and, as Chromium
// tells, is installable), and plays a whole drill after the server is gone; a new build
// on the server is what the next visit gets, and it replaces the kept copy.
//     node offline_test.mjs path/to/site [chromium|webkit|firefox]
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";

import { serve } from "./browser.mjs";
import { check, finish, wholeDrill } from "./checks.mjs";

// A copy of the site that this test may rebuild.
const engine = process.argv[3] ?? "chromium";
const site = mkdtempSync(join(tmpdir(), "talsmedja-site-"));
cpSync(resolve(process.argv[2]), site, { recursive: true });
let { server, address } = await serve(site);
const port = server.address().port;

const version = () => readFileSync(join(site, "sw.js"), "utf8").match(/const version = "(\w+)"/)[1];

await check("kept, and a whole drill with the server gone", address, async (page) => {
    if (engine === "chromium") {
        assert.deepEqual(await page.devtools("Page.getInstallabilityErrors"),
            { installabilityErrors: [] });
        const manifest = JSON.parse((await page.devtools("Page.getAppManifest")).data);
        assert.equal(manifest.name, "Talsmedja");
        assert.equal(manifest.lang, "sv");
        assert.equal(manifest.display, "standalone");
        assert.match(manifest.description, /^Öva de fyra räknesätten/);
    }
    assert.equal(await page.keptCopy(), `talsmedja-${version()}`);

    await server.stop();
    await page.go(address);
    await wholeDrill(page);
    // What only some windows show came from the kept copy too: the about window's
    // picture and every face of the font.
    await page.click("frmLOGIN", "cmbINFO");
    assert.ok(await page.run(async () => {
        const picture = document.querySelector("#frmINFO img");
        await picture.decode();
        await document.fonts.ready;
        return picture.naturalWidth > 0
            && [...document.fonts].every((face) => face.status === "loaded" || face.status === "unloaded");
    }));
    assert.ok(await page.run(() => document.fonts.load("bold italic 11px 'Talsmedja Sans'")
        .then((faces) => faces.length === 1)));

    // A new build: the login window's caption changed, and with it the version.
    const index = readFileSync(join(site, "index.html"), "utf8");
    assert.ok(index.includes('"caption":"Talsmedja - Login"'));
    writeFileSync(join(site, "index.html"), index.replace('"caption":"Talsmedja - Login"',
        '"caption":"Talsmedja - Login (ny version)"'));
    const old = version();
    writeFileSync(join(site, "sw.js"),
        readFileSync(join(site, "sw.js"), "utf8").replace(old, `${old.slice(0, 8)}00000000`));
    ({ server } = await serve(site, { port }));
    await page.go(address);
    assert.equal(await page.title(), "Talsmedja - Login (ny version)");
    await page.run(() => navigator.serviceWorker.getRegistration().then((r) => r.update())
        .then(() => true));
    // The new copy serves, and the old one is kept beside it for tabs that still run it.
    const deadline = Date.now() + 15000;
    const copies = () => page.run(() => caches.keys().then((names) => names.sort()));
    while (!(await copies()).includes(`talsmedja-${version()}`)) {
        assert.ok(Date.now() < deadline, `no new copy: ${await copies()}`);
        await new Promise((done) => { setTimeout(done, 100); });
    }
    assert.deepEqual(await copies(), [`talsmedja-${old}`, `talsmedja-${version()}`].sort());

    // Offline again: the new version, from the new copy.
    await server.stop();
    await page.go(address);
    assert.equal(await page.title(), "Talsmedja - Login (ny version)");
}, { engine });

await server.stop().catch(() => {});
rmSync(site, { recursive: true, force: true });
finish();
