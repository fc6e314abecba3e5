// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// What the web page costs, measured side by side in one run of Debian's headless
// Chromium (see README.md here):
//   - the bytes a first visit transfers, gzip-compressed as a web server sends them,
//     until the service worker has kept everything for offline visits;
//   - the time from navigation to the login window accepting keys, against a blank page
//     with one text box served the same way, first visits and return visits;
//   - the time to mark one answer in the page;
//   - the single file's size.
//     node bench/web.mjs build/web build/talsmedja.html [RUNS]
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { gzipSync } from "node:zlib";

import { open, serve } from "../web/tests/browser.mjs";

const site = resolve(process.argv[2]);
const single = resolve(process.argv[3]);
const runs = Number(process.argv[4] ?? 20);

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const ms = (value) => `${value.toFixed(1)} ms`;
const kb = (bytes) => `${(bytes / 1000).toFixed(1)} kB`;

// The floor: a page with one text box that takes keys as soon as it is there.
const blank = mkdtempSync(join(tmpdir(), "talsmedja-blank-"));
writeFileSync(join(blank, "index.html"), '<!DOCTYPE html>\n<html lang="sv"><head>'
    + '<meta charset="utf-8"><title>Talsmedja</title></head>'
    + '<body><input type="text" autofocus></body></html>\n');

// Records, in every page the browser opens, the moment a text box first has the focus
// (and so takes keys), from the start of the navigation.
const watch = `addEventListener("focusin", (event) => {
    if (event.target.matches("input[type=text]") && !globalThis.acceptingKeys) {
        globalThis.acceptingKeys = performance.now();
    }
}, true);`;

const page = await open("about:blank", { ready: false });
await page.devtools("Page.addScriptToEvaluateOnNewDocument", { source: watch });

// Navigates to `address` and waits for a text box to take keys; returns the time. The
// page is asked only after its load, and then seldom: the server runs in this process,
// and asking while the page loads would slow the server's answers.
async function timeToKeys(address) {
    await page.navigate(address);
    const deadline = Date.now() + 10000;
    for (;;) {
        const at = await page.run(() => globalThis.acceptingKeys ?? null);
        if (at !== null) {
            return at;
        }
        if (Date.now() > deadline) {
            throw new Error(`no text box took the focus at ${address}`);
        }
        await new Promise((done) => { setTimeout(done, 100); });
    }
}

// 1. A first visit's bytes: a new origin, nothing cached; done when the offline copy is.
const first = await serve(site, { gzip: true });
await page.navigate(first.address);
await page.keptCopy();
await new Promise((done) => { setTimeout(done, 500); }); // anything the browser asks later
const firstVisit = { bytes: first.sent.bytes, files: [...first.sent.files] };
await first.server.stop();

// 2. Time to keys, alternating: every first visit on an origin of its own (a new port:
// nothing in the browser's cache, no service worker), then a return visit to it.
const times = { page: [], blank: [], pageAgain: [], blankAgain: [] };
for (let run = 0; run < runs; run += 1) {
    for (const [name, folder] of [["page", site], ["blank", blank]]) {
        const { server, address } = await serve(folder, { gzip: true });
        times[name].push(await timeToKeys(address));
        if (name === "page") {
            await page.keptCopy(); // as a pupil's next visit finds it
        }
        times[`${name}Again`].push(await timeToKeys(address));
        await server.stop();
    }
}

// 3. Marking one answer: Enter in the answer box, until the page shows the mark and
// the next question (style and layout included), 10 answers in each of `runs` drills.
const { server, address } = await serve(site, { gzip: true });
const marks = [];
for (let run = 0; run < runs; run += 1) {
    await page.navigate(address);
    await page.ready();
    await page.type("Bänk");
    await page.click("frmLOGIN", "cmbLOGIN");
    await page.click("frmALTERNATIV", "Option4");
    await page.click("frmALTERNATIV", "Option7");
    await page.click("frmALTERNATIV", "cmbOK");
    marks.push(...await page.run(() => {
        const box = document.querySelector('#frmRÄKNA [data-name="txtSvar"]');
        const taken = [];
        for (let turn = 0; turn < 10; turn += 1) {
            box.value = "1,5";
            box.dispatchEvent(new InputEvent("input", { inputType: "insertText", data: "5",
                bubbles: true }));
            const start = performance.now();
            box.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", bubbles: true,
                cancelable: true }));
            void document.body.offsetHeight; // style and layout of what changed
            taken.push(performance.now() - start);
        }
        return taken;
    }));
}
await server.stop();
rmSync(blank, { recursive: true, force: true });

const singleBytes = readFileSync(single);
const ratio = median(times.page) / median(times.blank);
const ratioAgain = median(times.pageAgain) / median(times.blankAgain);
const version = (await page.driver.getCapabilities()).get("browserVersion");
await page.close();
console.log(`Headless Chromium ${version}, ${runs} runs each\n`);
console.log("| what | figure | target |");
console.log("|---|---|---|");
console.log(`| bytes of a first visit (gzip, ${firstVisit.files.length} answers) | ${kb(firstVisit.bytes)} | at most 150 kB |`);
console.log(`| time to keys, first visit: page / blank | ${ms(median(times.page))} / ${ms(median(times.blank))} = ${ratio.toFixed(2)} | at most 1.5 |`);
console.log(`| time to keys, return visit: page / blank | ${ms(median(times.pageAgain))} / ${ms(median(times.blankAgain))} = ${ratioAgain.toFixed(2)} | |`);
console.log(`| marking one answer (median, mean of ${marks.length}) | ${median(marks).toFixed(2)} ms, ${(marks.reduce((a, b) => a + b, 0) / marks.length).toFixed(2)} ms | under 1 ms |`);
console.log(`| the single file | ${kb(singleBytes.length)}, ${kb(gzipSync(singleBytes, { level: 9 }).length)} gzip | |`);
console.log("\nA first visit's answers:");
for (const file of firstVisit.files) {
    console.log(`  ${file}`);
}
