// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The page alike in one browser engine: a whole drill, every way text enters the
// answer box, every window where its form puts it, the pupil scenarios every face plays
// alike, and the single-file edition opened
// from a folder (file://), as from a USB stick, with nothing fetched.
//     node engines_test.mjs chromium|webkit|firefox path/to/test-site path/to/talsmedja.html
// (the test build of the page, whose questions a scenario fixes with ?seed=N)
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

import { Key, serve } from "./browser.mjs";
import {
    check,
    everyInsertionPath,
    finish,
    heldUntilLoaded,
    largerOnALaptop,
    layoutAsTheForms,
    noScrollBars,
    playScenario,
    readScenarios,
    scenarioAddress,
    startDrill,
    wholeDrill,
} from "./checks.mjs";

const [engine, site, single] = [
    process.argv[2],
    resolve(process.argv[3]),
    resolve(process.argv[4]),
];
// The page's own script and the program's parts (its layout and its WebAssembly) can be
// held back, for a scenario that does something before the program has loaded: what the
// pupil does in the first window is kept by the page itself until its script comes.
// (WebKitGTK's driver answers nothing while a page is loading, so there only the
// program's parts are held, and the page's script keeps what the pupil does.)
const holdable =
    engine === "webkit"
        ? /^(talsmedja\.[0-9a-f]{16}\.wasm|forms\.[0-9a-f]{16}\.json)$/
        : /^(talsmedja\.[0-9a-f]{16}\.wasm|forms\.[0-9a-f]{16}\.json|app\.[0-9a-f]{16}\.js)$/;
const gate = {
    closed: false,
    opened: Promise.resolve(),
    close() {
        this.closed = true;
        this.opened = new Promise((done) => {
            this.open = () => {
                this.closed = false;
                done();
            };
        });
    },
    open() {},
};
const { server, address } = await serve(site, {
    faults: {
        fault: (request, name) =>
            gate.closed &&
            holdable.test(name) && {
                hold: gate.opened,
            },
    },
});
const options = { engine };

await check(
    "a whole drill by keyboard and mouse, to the end and a new start",
    address,
    wholeDrill,
    options,
);
await check(
    "every way text enters the answer box meets the same rule",
    address,
    everyInsertionPath,
    options,
);
await check("every window and control lies where its form puts it", address, layoutAsTheForms, {
    ...options,
    width: 800,
    height: 600,
});
await check(
    "on a laptop's screen every window is drawn larger, as its form lays it out",
    address,
    largerOnALaptop,
    options,
);
for (const [width, height] of [
    [1024, 768],
    [640, 480],
    [333, 217],
]) {
    await check(`no scroll bars at ${width} × ${height}`, address, noScrollBars, {
        ...options,
        width,
        height,
    });
}
// A browser whose language is no language tag at all (WebKitGTK under a C locale says "C")
// gets a working page, its answers read with the page's own separator.
await check(
    "a browser whose language is C",
    address,
    async (page) => {
        assert.ok(await page.run(() => !document.getElementById("problem")), "the program started");
        await startDrill(page, "Ce", "Option4", "Option5");
        await page.type("1,5", Key.ENTER);
        assert.equal(await page.text("frmRÄKNA", "lblSVARAT"), "1");
    },
    { ...options, language: "C" },
);

// The pupil scenarios every face plays alike.
const scenarios = readScenarios(
    readFileSync(
        resolve(dirname(fileURLToPath(import.meta.url)), "../../tests/scenarios/pupil.txt"),
        "utf8",
    ),
);
for (const scenario of scenarios) {
    const held = heldUntilLoaded(scenario);
    if (held) {
        gate.close();
    }
    await check(
        `scenario: ${scenario.name}`,
        held ? scenarioAddress(scenario, address) : address,
        (page) => playScenario(page, scenario, address, held ? gate : null),
        { ...options, ready: !held, loads: !held || engine === "webkit" },
    );
    gate.open();
}
// The teacher's window: the QR code it draws reads, with a decoder of Debian's, as the
// link in its box, in the served page (which loads the library when it is first needed)
// and in the single file (which has it inline).
async function qrCodeReadsAsTheLink(page) {
    const poll = async (what, probe) => {
        for (let tries = 0; tries < 50; tries++) {
            const value = await probe();
            if (value) {
                return value;
            }
            await new Promise((done) => setTimeout(done, 100));
        }
        throw new Error(`never came: ${what}`);
    };
    assert.deepEqual(await page.windows(), ["frmLÄRARE"]);
    await page.click("frmLÄRARE", "optTABELL");
    await page.click("frmLÄRARE", "txtTABELLER");
    await page.type("3, 9");
    await page.click("frmLÄRARE", "cmbSKAPA");
    // The link and its code show together: when the link is in its box, the code is drawn.
    const [link, drawn] = await poll("the link", () =>
        page.run(() => {
            const box = document.querySelector('#frmLÄRARE [data-name="txtLÄNK"]');
            const code = document.querySelector('#frmLÄRARE [data-name="imgQR"]');
            const corner = code.getContext("2d").getImageData(0, 0, 1, 1).data;
            return box.value ? [box.value, corner[3] === 255] : null;
        }),
    );
    assert.ok(drawn, "the link showed before its QR code");
    // (The single file has no web address of its own: its link is the desktop program's.)
    assert.match(link, /^(https?:.*#|talsmedja:)ovning=1&rs=p&tabell=3\.9&antal=10&k=[0-9a-f]{4}$/);
    const folder = mkdtempSync(join(tmpdir(), "talsmedja-qr-"));
    const decoded = await poll("a QR code that reads as the link", async () => {
        const file = join(folder, "qr.png");
        const drawn = await page.run(() =>
            document.querySelector('#frmLÄRARE [data-name="imgQR"]').toDataURL("image/png"),
        );
        writeFileSync(file, Buffer.from(drawn.split(",")[1], "base64"));
        try {
            const text = execFileSync("zbarimg", ["-q", "--raw", file], {
                encoding: "utf8",
                stdio: ["ignore", "pipe", "ignore"],
            });
            return text.trim() === link ? text.trim() : null;
        } catch {
            return null; // nothing to read yet: the library may still be loading
        }
    });
    assert.equal(decoded, link);
}
await check(
    "the teacher's window: its QR code reads as its link",
    `${address}#larare`,
    qrCodeReadsAsTheLink,
    options,
);
await server.stop();
await check(
    "the teacher's window in the single file: its QR code reads as its link",
    `${pathToFileURL(single).href}#larare`,
    qrCodeReadsAsTheLink,
    options,
);

await check(
    "the single file from file://, with nothing fetched",
    pathToFileURL(single).href,
    async (page) => {
        await wholeDrill(page);
        assert.deepEqual(
            await page.run(() => performance.getEntriesByType("resource").map((e) => e.name)),
            [],
        );
        const pictures = await page.run(() => {
            const about = [...document.querySelectorAll("img")].map((i) => i.src);
            return about.concat(
                [...document.querySelectorAll("link[rel=icon]")].map((l) => l.href),
            );
        });
        assert.ok(
            pictures.every((address) => address.startsWith("data:")),
            pictures.join(" "),
        );
    },
    options,
);

finish();
