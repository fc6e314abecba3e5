// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// A teacher reads a pupil's QR code with the camera, in Chromium: a pupil's result made by
// the program itself (the module under Node, a teacher's drill played through), its QR
// code drawn into a video that Chromium's fake camera plays, and the class window of the
// served page, under a school's strict policy, reading it as the code is held up.
//     node camera_test.mjs path/to/site path/to/talsmedja.js
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { open, serve } from "./browser.mjs";

const require = createRequire(import.meta.url);
const [site, script] = process.argv.slice(2).map((p) => resolve(p));

// The times table of 3, five questions, missed ones back again: as a teacher's link has it.
const drill = "ovning=1&rs=g&tabell=3&antal=5&igen=1&titel=Tabell+3&k=bb27";

// Ada plays the drill through, the second answer wrong, and hands it in: her result link.
async function resultOfAda() {
    const createTalsmedja = require(script);
    const module = await createTalsmedja({
        wasmBinary: readFileSync(script.replace(/\.js$/, ".wasm")),
    });
    const program = new module.Program(",", 7);
    const state = {};
    const take = (answer) => Object.assign(state, answer.state);
    const text = (window, control) => state[window]?.controls[control]?.text;
    take(program.start(`https://skola.example/talsmedja/#${drill}`));
    take(program.typed("frmLOGIN", "txtNAME", "Ada"));
    take(program.clicked("frmLOGIN", "cmbLOGIN"));
    take(program.clicked("frmALTERNATIV", "cmbOK"));
    for (let answered = 0; answered < 6; answered += 1) {
        const right = Number(text("frmRÄKNA", "lblTAL1")) * Number(text("frmRÄKNA", "lblTAL2"));
        take(program.typed("frmRÄKNA", "txtSvar", String(answered === 1 ? right + 1 : right)));
        program.passTime(2300);
        take(program.key("frmRÄKNA", "txtSvar", { key: "Enter" }));
    }
    take(program.clicked("frmRÄKNA", "cmbSUMMA"));
    take(program.clicked("frmSUMMA", "cmbLÄMNA"));
    const link = text("frmLÄMNA", "txtLÄNK");
    program.delete();
    assert.match(link, /^https:\/\/skola\.example\/talsmedja\/#resultat=[\w-]+$/);
    return link;
}

// A video of `frames` frames, 640 × 480 (Y4M, 4:2:0), showing the QR code of `text` black
// on white in its middle, as a pupil holds a tablet up at arm's length.
function qrVideo(text, file, frames = 30) {
    const qrcode = require("qrcode-generator");
    qrcode.stringToBytes = qrcode.stringToBytesFuncs["UTF-8"];
    const code = qrcode(0, "M");
    code.addData(text, "Byte");
    code.make();
    const count = code.getModuleCount();
    const width = 640;
    const height = 480;
    const size = Math.floor(400 / (count + 8)); // pixels a module, the quiet zone included
    const left = Math.floor((width - count * size) / 2);
    const top = Math.floor((height - count * size) / 2);
    const luma = Buffer.alloc(width * height, 235);
    for (let y = 0; y < count * size; y += 1) {
        for (let x = 0; x < count * size; x += 1) {
            if (code.isDark(Math.floor(y / size), Math.floor(x / size))) {
                luma[(top + y) * width + left + x] = 16;
            }
        }
    }
    const chroma = Buffer.alloc((width / 2) * (height / 2), 128);
    const frame = Buffer.concat([Buffer.from("FRAME\n"), luma, chroma, chroma]);
    const header = Buffer.from(`YUV4MPEG2 W${width} H${height} F15:1 Ip A1:1 C420jpeg\n`);
    writeFileSync(file, Buffer.concat([header, ...Array(frames).fill(frame)]));
    return count;
}

// The policy a school serves the page under, as the build wrote it beside the page.
function strictPolicy() {
    const line = readFileSync(join(site, "_headers"), "utf8")
        .split("\n")
        .find((l) => l.includes("Content-Security-Policy"));
    return line.split(": ").slice(1).join(": ").trim();
}

const folder = mkdtempSync(join(tmpdir(), "talsmedja-camera-"));
const video = join(folder, "code.y4m");
const link = await resultOfAda();
const modules = qrVideo(link, video);
const { server, address } = await serve(site, {
    headers: { "Content-Security-Policy": strictPolicy() },
});
let page = null;
let failed = false;
try {
    page = await open(`${address}#klass`, { camera: video, ready: false });
    const poll = async (what, probe, timeout = 20000) => {
        for (const deadline = Date.now() + timeout; Date.now() < deadline;) {
            const value = await probe();
            if (value) {
                return value;
            }
            await new Promise((done) => setTimeout(done, 100));
        }
        throw new Error(`never came: ${what}`);
    };
    await poll("the class window", () =>
        page.run(() => document.activeElement?.closest(".window")?.id === "frmKLASS"),
    );
    await page.pointAt('#frmKLASS [data-name="cmbKODER"]');
    await poll("the camera's view, its button focused", () =>
        page.run(() => document.activeElement?.closest("#camera") !== null),
    );
    const row = await poll("Ada's row, read off the camera", () =>
        page.run(() => {
            const cells = document.querySelector('#frmKLASS [data-name="tblELEVER"] tbody tr');
            return cells && [...cells.cells].map((c) => c.textContent);
        }),
    );
    assert.deepEqual(row, ["Ada", "4 av 5", "1", "13,8 s", "2,3 s"]);
    assert.equal(
        await page.run(() => document.querySelector('#frmKLASS [data-name="lblLÄST"]').textContent),
        "Inläst: \u2068Ada\u2069.",
    );
    // Heard as news, through the live region.
    assert.match(
        await page.run(() => document.getElementById("heard").textContent),
        /Inläst: Ada\./,
    );
    // The same code held up longer is read once.
    await new Promise((done) => setTimeout(done, 1500));
    assert.equal(
        await page.run(
            () => document.querySelectorAll('#frmKLASS [data-name="tblELEVER"] tbody tr').length,
        ),
        1,
    );
    await page.clickAt("#camera button");
    await poll("the view gone, the focus back in the class window", () =>
        page.run(
            () =>
                !document.getElementById("camera") &&
                document.activeElement?.closest(".window")?.id === "frmKLASS",
        ),
    );
    assert.deepEqual(await page.errors(), [], "nothing refused by the policy, nothing failed");
    console.log(`ok   a pupil's QR code (${modules} modules) read off the camera`);
} catch (error) {
    failed = true;
    console.log(`FAIL a pupil's QR code read off the camera: ${error.stack ?? error}`);
} finally {
    await page?.close();
    server.close();
    rmSync(folder, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
