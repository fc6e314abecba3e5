// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The page on touch screens, as Chromium emulates a phone and a tablet: every window
// drawn larger and wholly inside the viewport, the answer box asking for a keyboard of
// digits and a separator, a drill played by taps, and an on-screen keyboard's text
// meeting the answer box's rule.
//     node touch_test.mjs path/to/site
import assert from "node:assert/strict";
import { resolve } from "node:path";

import { Key, serve } from "./browser.mjs";
import { check, everyInsertionPath, finish, rightAnswer } from "./checks.mjs";

// A server whose WebAssembly may be held back, so that the page shows its first window
// before the program has taken it over.
const faults = { fault: () => null };
const { server, address } = await serve(resolve(process.argv[2]), { faults });

const devices = {
    "a phone": { width: 390, height: 844, deviceScaleFactor: 3, touch: true, mobile: true },
    "a tablet": { width: 820, height: 1180, deviceScaleFactor: 2, touch: true, mobile: true },
};

// Every open window lies wholly inside the viewport (or, `scrolls`, inside its width: a
// teacher's window is scrolled rather than drawn too small), and every control a finger
// aims at in them (a button, a box, an option's or a check box's row) is at least `least`
// pixels high and wide.
async function inside(page, least, scrolls = false) {
    const { viewport, windows, targets } = await page.run(() => ({
        viewport: [document.documentElement.clientWidth, document.documentElement.clientHeight],
        windows: [...document.querySelectorAll("#desk > .window")].map((w) => {
            const r = w.getBoundingClientRect();
            return [w.id, r.left, r.top + scrollY, r.right, r.bottom + scrollY];
        }),
        targets: [...document.querySelectorAll("#desk button, #desk input")]
            .filter((t) => !t.closest("[hidden]"))
            .map((t) => {
                const r = t.getBoundingClientRect();
                return [t.closest("[data-name]").dataset.name, r.width, r.height];
            }),
    }));
    for (const [name, left, top, right, bottom] of windows) {
        assert.ok(
            left >= 0 &&
                top >= 0 &&
                right <= viewport[0] + 0.5 &&
                (scrolls || bottom <= viewport[1] + 0.5),
            `${name} at ${[left, top, right, bottom]} in ${viewport}`,
        );
    }
    for (const [name, width, height] of targets) {
        assert.ok(height >= least && width >= least, `${name} is ${width} × ${height}`);
    }
    return windows.map(([name]) => name);
}

for (const [what, device] of Object.entries(devices)) {
    // The phone's width bounds its windows (its boxes, 19 pixels in the forms, as large as
    // that allows); a tablet draws every target a fingertip's 44 pixels.
    const least = what === "a phone" ? 19 * (390 / 329) - 0.5 : 44 - 0.01;

    await check(
        `${what}: every window inside, a drill by taps`,
        address,
        async (page) => {
            assert.ok(await page.run(() => matchMedia("(pointer: coarse)").matches));
            assert.deepEqual(await inside(page, least), ["frmLOGIN"]);
            await page.tap("frmLOGIN", "cmbLOGIN");
            assert.deepEqual(await inside(page, least), ["frmLOGIN", "frmFEL"]);
            await page.tap("frmFEL", "cmbBACK");
            await page.tap("frmLOGIN", "cmbINFO");
            assert.deepEqual(await inside(page, least), ["frmLOGIN", "frmINFO"]);
            await page.tap("frmINFO", "cmbSTÄNG");
            await page.tap("frmLOGIN", "txtNAME");
            await page.type("Vi");
            await page.tap("frmLOGIN", "cmbLOGIN");
            await page.tap("frmALTERNATIV", "Option4");
            await page.tap("frmALTERNATIV", "Option5");
            assert.deepEqual(await inside(page, least), ["frmALTERNATIV"]);
            await page.tap("frmALTERNATIV", "cmbOK");
            assert.deepEqual(await inside(page, least), ["frmTIPS", "frmRÄKNA"]);
            assert.equal(
                await page.run(
                    () => document.querySelector('#frmRÄKNA [data-name="txtSvar"]').inputMode,
                ),
                "decimal",
            );
            await page.tap("frmTIPS", "Command1");
            await page.tap("frmRÄKNA", "txtSvar");
            await page.type("x");
            assert.deepEqual(await inside(page, least), ["frmRÄKNA", "frmFEL2"]);
            await page.tap("frmFEL2", "cmbBACK");
            for (let turn = 0; turn < 10; turn += 1) {
                await page.tap("frmRÄKNA", "txtSvar");
                const a = Number(await page.text("frmRÄKNA", "lblTAL1"));
                const b = Number(await page.text("frmRÄKNA", "lblTAL2"));
                await page.type(rightAnswer(a, "/", b), Key.ENTER);
            }
            assert.equal(await page.text("frmRÄKNA", "lblRÄTT"), "10");
            await page.tap("frmRÄKNA", "cmbSUMMA");
            assert.deepEqual(await inside(page, least), ["frmSUMMA"]);
            await page.tap("frmSUMMA", "cmbBETYG");
            assert.deepEqual(await inside(page, least), ["frmSUMMA", "frmBETYG"]);
            assert.equal(await page.text("frmSUMMA", "lblPROC"), "100");

            // Turned on its side, the open windows are fitted and placed anew.
            await page.devtools("Emulation.setDeviceMetricsOverride", {
                ...device,
                width: device.height,
                height: device.width,
            });
            await page.run(
                () =>
                    new Promise((done) => {
                        requestAnimationFrame(done);
                    }),
            );
            assert.deepEqual(
                await inside(page, what === "a phone" ? 19 * (390 / 213) - 0.5 : least),
                ["frmSUMMA", "frmBETYG"],
            );

            // The page's own end, and its button to start again, a fingertip's too.
            await page.tap("frmBETYG", "Command1");
            await page.tap("frmSUMMA", "cmbSTÄNG");
            const again = await page.run(() => {
                const r = document.getElementById("again").getBoundingClientRect();
                return [r.width, r.height];
            });
            assert.ok(again[0] >= 44 && again[1] >= 44, `"Starta Talsmedja igen" is ${again}`);
            await page.run(() => document.getElementById("again").click());
            assert.deepEqual(await page.windows(), ["frmLOGIN"]);
        },
        { device },
    );

    await check(
        `${what}: an on-screen keyboard's text meets the answer box's rule`,
        address,
        everyInsertionPath,
        { device },
    );
}

// The teacher's window, larger than any of the pupil's, is as wide as the tablet upright,
// every target in it a fingertip's, and the page scrolls to what lies below. A drill is
// set by taps alone, and the class's window over it covers it whole.
await check(
    "a tablet, upright: the teacher's window as wide as it, a link made by taps",
    `${address}#larare`,
    async (page) => {
        assert.deepEqual(await inside(page, 44 - 0.01, true), ["frmLÄRARE"]);
        await page.tap("frmLÄRARE", "chkGÅNGER");
        await page.tap("frmLÄRARE", "optMEDEL");
        await page.tap("frmLÄRARE", "cmbSKAPA");
        assert.match(
            await page.value("frmLÄRARE", "txtLÄNK"),
            /#ovning=1&rs=pg&niva=medel&antal=10&k=[0-9a-f]{4}$/,
        );
        await page.tap("frmLÄRARE", "cmbRESULTAT");
        assert.deepEqual(await inside(page, 44 - 0.01, true), ["frmLÄRARE", "frmKLASS"]);
        const [teacher, klass] = await page.run(() =>
            ["frmLÄRARE", "frmKLASS"].map((name) => {
                const r = document.getElementById(name).getBoundingClientRect();
                return [r.left, r.top, r.width, r.height];
            }),
        );
        assert.deepEqual(klass, teacher, "the class's window covers the teacher's whole");
    },
    { device: devices["a tablet"] },
);

// The window the page comes with stands where the program will place it, at the touch
// scale too: it does not move when the program takes over.
for (const [what, device] of [
    ["a tablet", devices["a tablet"]],
    ["a computer", { width: 1024, height: 768, deviceScaleFactor: 1, touch: false, mobile: false }],
]) {
    let release = null;
    const held = new Promise((done) => {
        release = done;
    });
    faults.fault = (request, name) =>
        /^talsmedja\.[0-9a-f]{16}\.wasm$/.test(name) && { hold: held };
    await check(
        `${what}: the first window does not move when the program takes over`,
        address,
        async (page) => {
            const box = () =>
                page.run(() => {
                    const r = document.getElementById("frmLOGIN").getBoundingClientRect();
                    return [r.left, r.top, r.width, r.height];
                });
            await page.run(
                () =>
                    new Promise((done) => {
                        requestAnimationFrame(done);
                    }),
            );
            const before = await box();
            assert.ok(
                await page.run(() => !!document.getElementById("problem")),
                "not yet taken over",
            );
            release();
            await page.ready();
            assert.deepEqual(await box(), before);
        },
        { device, ready: false },
    );
    faults.fault = () => null;
}

await server.stop();
finish();
