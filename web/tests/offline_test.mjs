// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The served page without a network: once opened it keeps itself (and, as Chromium
// tells, is installable), and plays a whole drill after the server is gone; a new build
// on the server is kept in the background by the visit that finds it, is what the visit
// after that gets, and replaces the kept copy.
//     node offline_test.mjs path/to/site [chromium|webkit|firefox]
import assert from "node:assert/strict";
import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";

import { serve } from "./browser.mjs";
import { check, finish, wholeDrill } from "./checks.mjs";
import { release, siteCopy, usedOnlyOf, versionOf } from "./versions.mjs";

// A copy of the site that this test may rebuild.
const engine = process.argv[3] ?? "chromium";
const site = siteCopy(process.argv[2]);
let { server, address } = await serve(site);
const port = server.address().port;

const version = () => versionOf(site);
const shownVersion = (page) =>
    page.run(() => document.querySelector('meta[name="talsmedja-version"]')?.content ?? null);
// The files the kept copy holds only once a visit has used them: the fonts and the QR
// code library. Which of them the page fetched, and which the copy holds.
const usedOnly = usedOnlyOf(site);
const fetched = (page) =>
    page.run(() =>
        performance
            .getEntriesByType("resource")
            .map((entry) => new URL(entry.name).pathname.split("/").pop()),
    );
const keptFiles = (page) =>
    page.run(async () => {
        const names = [];
        for (const name of await caches.keys()) {
            for (const request of await (await caches.open(name)).keys()) {
                names.push(new URL(request.url).pathname.split("/").pop());
            }
        }
        return names;
    });
// Waits until the copy holds every used-only file the page fetched, and no other.
async function keptAsUsed(page, also = []) {
    const want = [...new Set([...(await fetched(page)), ...also])].filter((n) =>
        usedOnly.includes(n),
    );
    for (const deadline = Date.now() + 10000; ;) {
        const held = (await keptFiles(page)).filter((n) => usedOnly.includes(n));
        if (JSON.stringify([...new Set(held)].sort()) === JSON.stringify(want.sort())) {
            return want;
        }
        assert.ok(Date.now() < deadline, `kept ${held}, where the page used ${want}`);
        await new Promise((done) => {
            setTimeout(done, 100);
        });
    }
}
// The teacher's window makes a link, and its QR code is drawn by the library.
async function qrCodeDrawn(page) {
    await page.click("frmLÄRARE", "cmbSKAPA");
    for (const deadline = Date.now() + 10000; ;) {
        if (await page.run(() => typeof qrcode === "function")) {
            return;
        }
        assert.ok(Date.now() < deadline, "the QR code library never loaded");
        await new Promise((done) => {
            setTimeout(done, 100);
        });
    }
}
const fontOf = (face) => readdirSync(site).find((n) => n.startsWith(`LiberationSans-${face}.`));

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
        // The fonts are kept only where this computer fetched them (it has Liberation Sans,
        // which Chromium and Firefox draw with); one the page fetches itself, as a
        // computer without it would, is kept from that visit. So is the QR code library,
        // which only the teacher's window loads.
        const used = await keptAsUsed(page);
        if (engine !== "webkit") {
            assert.deepEqual(used, [], "fonts fetched by a computer that has its own");
        }
        const boldItalic = fontOf("BoldItalic");
        await page.run((name) => fetch(name).then((r) => r.arrayBuffer()), boldItalic);
        await page.go(`${address}?larare#larare`);
        await qrCodeDrawn(page);
        await keptAsUsed(page, [...used, boldItalic]);

        await server.stop();
        await page.go(`${address}?igen#larare`);
        await qrCodeDrawn(page);
        assert.ok(
            await page.run(
                (name, size) =>
                    fetch(name).then(async (r) => (await r.arrayBuffer()).byteLength === size),
                boldItalic,
                readFileSync(join(site, boldItalic)).length,
            ),
            "the font kept from its first use, offline",
        );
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
                    // (declared in the page's style and again in its sheet)
                    .then((faces) => faces.length > 0 && faces.every((f) => f.status === "loaded")),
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
