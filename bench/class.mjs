// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// What the class's results cost a teacher, in Debian's headless Chromium (see README.md):
// - 30 results pasted at once, in one piece of text: the program's part (reading every
//   result and marking every answer again, the class's figures, the answer's JSON) against
//   the page's (drawing the tables, and the browser laying them out and painting them, up
//   to the frame after the paste), measured side by side in each paste;
// - a pupil's QR code held up to the camera: from the first frame of the video that shows
//   the code sharp to the pupil's row in the table (Chromium's fake camera playing a
//   video that shows nothing for a second and then the code).
//     node bench/class.mjs build/wasm RUNS
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";

import { open, serve } from "../web/tests/browser.mjs";
import { resultLinks } from "../web/tests/results.mjs";

// The page's own packages, from web/package-lock.json.
const require = createRequire(new URL("../web/package.json", import.meta.url));
const build = resolve(process.argv[2]);
const runs = Number(process.argv[3] ?? 11);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const links = await resultLinks(join(build, "web", "talsmedja.js"), 30);
const pasted = links.map(([name, link]) => `${name}: ${link}`).join("\n");

// A video of the code of `text`, 640 × 480 at 15 frames a second: `blank` seconds of
// nothing, then the code, black on white, as a tablet held up at arm's length shows it.
function codeVideo(text, file, blank = 1, shown = 3) {
    const qrcode = require("qrcode-generator");
    qrcode.stringToBytes = qrcode.stringToBytesFuncs["UTF-8"];
    const code = qrcode(0, "M");
    code.addData(text, "Byte");
    code.make();
    const count = code.getModuleCount();
    const [width, height, fps] = [640, 480, 15];
    const size = Math.floor(300 / (count + 8));
    const left = Math.floor((width - count * size) / 2);
    const top = Math.floor((height - count * size) / 2);
    const plain = Buffer.alloc(width * height, 235);
    const luma = Buffer.from(plain);
    for (let y = 0; y < count * size; y += 1) {
        for (let x = 0; x < count * size; x += 1) {
            if (code.isDark(Math.floor(y / size), Math.floor(x / size))) {
                luma[(top + y) * width + left + x] = 16;
            }
        }
    }
    const chroma = Buffer.alloc((width / 2) * (height / 2), 128);
    const frame = (picture) => Buffer.concat([Buffer.from("FRAME\n"), picture, chroma, chroma]);
    writeFileSync(
        file,
        Buffer.concat([
            Buffer.from(`YUV4MPEG2 W${width} H${height} F${fps}:1 Ip A1:1 C420jpeg\n`),
            ...Array(blank * fps).fill(frame(plain)),
            ...Array(shown * fps).fill(frame(luma)),
        ]),
    );
    return { modules: count, pixels: count * size };
}

const { server, address } = await serve(join(build, "test-site"));
const paste = { core: [], page: [], rows: 0 };
for (let run = 0; run < runs; run += 1) {
    const page = await open(`${address}?seed=1#klass`, { ready: false });
    for (let tries = 0; tries < 100; tries += 1) {
        if (await page.run(() => Boolean(globalThis.talsmedjaProgram))) {
            break;
        }
        await new Promise((done) => setTimeout(done, 50));
    }
    const [core, whole, rows] = await page.run(
        (text) =>
            new Promise((done) => {
                // The program's part: its own call, timed where the page makes it.
                const program = globalThis.talsmedjaProgram;
                const typed = program.typed.bind(program);
                let core = 0;
                program.typed = (...args) => {
                    const began = performance.now();
                    const answer = typed(...args);
                    core += performance.now() - began;
                    return answer;
                };
                const box = document.querySelector('#frmKLASS [data-name="txtKLISTRA"]');
                box.focus();
                const began = performance.now();
                box.setRangeText(text, 0, box.value.length, "end");
                box.dispatchEvent(
                    new InputEvent("input", { inputType: "insertFromPaste", bubbles: true }),
                );
                // The frame after the paste: drawn, laid out and painted once the next
                // frame's callbacks have run and its rendering is done.
                requestAnimationFrame(() => {
                    const channel = new MessageChannel();
                    channel.port1.onmessage = () => {
                        const rows = document.querySelectorAll(
                            '#frmKLASS [data-name="tblELEVER"] tbody tr',
                        ).length;
                        done([core, performance.now() - began, rows]);
                    };
                    channel.port2.postMessage(0);
                });
            }),
        pasted,
    );
    paste.core.push(core);
    paste.page.push(whole - core);
    paste.rows = rows;
    await page.close();
}

// The camera: from the first frame that shows the code to the row in the table.
const folder = mkdtempSync(join(tmpdir(), "talsmedja-bench-camera-"));
const video = join(folder, "code.y4m");
const shown = codeVideo(links[1][1].replace("https://skola.example/talsmedja/", address), video);
const camera = [];
for (let run = 0; run < runs; run += 1) {
    const page = await open(`${address}?seed=1#klass`, { ready: false, camera: video });
    for (let tries = 0; tries < 100; tries += 1) {
        if (await page.run(() => Boolean(globalThis.talsmedjaProgram))) {
            break;
        }
        await new Promise((done) => setTimeout(done, 50));
    }
    // The decoder is the page's own here (Chromium on Linux has none): loaded once, as a
    // teacher's first use of the camera loads it, and measured once it is.
    await page.run(() => {
        window.talsmedjaFrames = [];
        new MutationObserver(() => {
            const video = document.querySelector("#camera video");
            if (video && !video.dataset.watched) {
                video.dataset.watched = "1";
                const each = (now, frame) => {
                    window.talsmedjaFrames.push([frame.mediaTime, now]);
                    video.requestVideoFrameCallback(each);
                };
                video.requestVideoFrameCallback(each);
            }
        }).observe(document.body, { childList: true, subtree: true });
        new MutationObserver(() => {
            window.talsmedjaRead ??= document.querySelector(
                '#frmKLASS [data-name="tblELEVER"] tbody tr',
            )
                ? performance.now()
                : undefined;
        }).observe(document.querySelector('#frmKLASS [data-name="tblELEVER"]'), {
            childList: true,
            subtree: true,
        });
    });
    await page.pointAt('#frmKLASS [data-name="cmbKODER"]');
    let latency = null;
    for (let tries = 0; tries < 200 && latency === null; tries += 1) {
        await new Promise((done) => setTimeout(done, 50));
        latency = await page.run(() => {
            const sharp = window.talsmedjaFrames.find(([time]) => time >= 1);
            return window.talsmedjaRead && sharp ? window.talsmedjaRead - sharp[1] : null;
        });
    }
    camera.push(latency);
    await page.close();
}
rmSync(folder, { recursive: true, force: true });
await server.stop();

const ms = (value) => `${value.toFixed(1)} ms`;
console.log(`30 results pasted at once (${paste.rows} rows), median of ${runs}:`);
console.log(
    `  the program's part (reading, marking again, the figures): ${ms(median(paste.core))}`,
);
console.log(
    `  the page's part (drawing, layout, paint, to the next frame): ${ms(median(paste.page))}`,
);
console.log(
    `  ratio, the program's to the page's: ${(median(paste.core) / median(paste.page)).toFixed(2)}`,
);
console.log(
    `a pupil's code (${shown.modules} modules, ${shown.pixels} px of 640 × 480) from its first sharp frame to its row:`,
);
const read = camera.filter((c) => c !== null);
console.log(
    `  median ${ms(median(read))}, worst ${ms(Math.max(...read))} (${read.length} of ${runs} read)`,
);
