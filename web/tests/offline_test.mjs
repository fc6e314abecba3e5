// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The served page without a network: once opened it keeps itself (and, as Chromium
// tells, is installable), and plays a whole drill after the server is gone; a new build
// on the server is kept in the background by the visit that finds it, is what the visit
// after that gets, and replaces the kept copy.
//     node offline_test.mjs path/to/site [chromium|webkit|firefox]
import assert from "node:assert/strict";

import { serve } from "./browser.mjs";
import { check, finish, wholeDrill } from "./checks.mjs";
import { release, siteCopy, versionOf } from "./versions.mjs";

// A copy of the site that this test may rebuild.
const engine = process.argv[3] ?? "chromium";
const site = siteCopy(process.argv[2]);
let { server, address } = await serve(site);
const port = server.address().port;

const version = () => versionOf(site);
const shownVersion = (page) =>
    page.run(() => document.querySelector('meta[name="talsmedja-version"]')?.content ?? null);

await check(
    "kept, and a whole drill with the server gone",
    address,
    async (page) => {
        if (engine === "chromium") {
            assert.deepEqual(await page.devtools("Page.getInstallabilityErrors"), {
                installabilityErrors: [],
            });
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
        assert.ok(
            await page.run(async () => {
                const picture = document.querySelector("#frmINFO img");
                await picture.decode();
                await document.fonts.ready;
                return (
                    picture.naturalWidth > 0 &&
                    [...document.fonts].every(
                        (face) => face.status === "loaded" || face.status === "unloaded",
                    )
                );
            }),
        );
        assert.ok(
            await page.run(() =>
                document.fonts
                    .load("bold italic 11px 'Talsmedja Sans'")
                    .then((faces) => faces.length === 1),
            ),
        );

        // A new build: the visit that finds it gets the kept version, and keeps the new one
        // meanwhile; the next visit gets that.
        const old = version();
        release(site);
        ({ server } = await serve(site, { port }));
        await page.go(address);
        assert.equal(await shownVersion(page), old);
        await page.keptVersion(version());
        // The new copy serves, and the old one is kept beside it for tabs that still run it.
        assert.deepEqual(
            await page.run(() => caches.keys().then((names) => names.sort())),
            [`talsmedja-${old}`, `talsmedja-${version()}`].sort(),
        );
        await page.go(address);
        assert.equal(await shownVersion(page), version());

        // Offline again: the new version, from the new copy.
        await server.stop();
        await page.go(address);
        assert.equal(await shownVersion(page), version());
    },
    { engine },
);

await server.stop().catch(() => {});
finish();
