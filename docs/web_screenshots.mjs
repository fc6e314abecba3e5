// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// Plays through the web page in Debian's headless Chromium and writes a picture of
// every window beside the desktop's: docs/screenshots/web-<window>.png.
//     node docs/web_screenshots.mjs build/wasm/site docs/screenshots
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";

import { Key, open, serve } from "../web/tests/browser.mjs";
import { resultLinks } from "../web/tests/results.mjs";

const [site, out] = process.argv.slice(2).map((p) => resolve(p));
const { server, address } = await serve(site);
// A laptop's screen, with a page of 1024 × 768 or so: each picture is a window as a pupil
// or a teacher sees it there, drawn as large as the program draws it.
const atOne = { width: 1024, height: 911 };
const page = await open(address, atOne);
await page.run(() => document.fonts.ready.then(() => true));

// A window cut out of the whole screen as it shows (an element's own picture would take
// the box its form gives it, not the larger one it is drawn in).
const shoot = async (window, file, from = page) => {
    const target = join(out, `web-${file}.png`);
    writeFileSync(target, await from.screenshot(), "base64");
    if (window) {
        const [x, y, width, height] = await from.run((name) => {
            const element = document.getElementById(name);
            element.scrollIntoView({ block: "nearest" });
            const r = element.getBoundingClientRect();
            return [r.left, r.top, r.width, r.height].map((v) => Math.round(v * devicePixelRatio));
        }, window);
        writeFileSync(target, await from.screenshot(), "base64");
        execFileSync("convert", [
            target,
            "-crop",
            `${width}x${height}+${x}+${y}`,
            "+repage",
            target,
        ]);
    }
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

// A phone, upright: the quiz and the tip drawn larger, as a pupil's finger needs them.
const phone = await open(address, {
    device: { width: 390, height: 844, deviceScaleFactor: 2, touch: true, mobile: true },
});
await phone.run(() => document.fonts.ready.then(() => true));
await phone.tap("frmLOGIN", "txtNAME");
await phone.type("Alva");
await phone.tap("frmLOGIN", "cmbLOGIN");
await phone.tap("frmALTERNATIV", "Option4");
await phone.tap("frmALTERNATIV", "Option5");
await phone.tap("frmALTERNATIV", "cmbOK");
await shoot(null, "phone", phone); // the whole screen
await phone.close();

// A tablet, upright: the choice window, every option a fingertip's target; and the
// teacher's window as wide as the tablet, scrolled to what lies below.
const tablet = { width: 820, height: 1180, deviceScaleFactor: 1, touch: true, mobile: true };
const onTablet = await open(address, { device: tablet });
await onTablet.run(() => document.fonts.ready.then(() => true));
await onTablet.tap("frmLOGIN", "txtNAME");
await onTablet.type("Alva");
await onTablet.tap("frmLOGIN", "cmbLOGIN");
await onTablet.tap("frmALTERNATIV", "Option3");
await shoot(null, "tablet", onTablet);
await onTablet.close();
const teacherOnTablet = await open(`${address}#larare`, { device: tablet });
await teacherOnTablet.run(() => document.fonts.ready.then(() => true));
await shoot(null, "tablet-larare", teacherOnTablet);
await teacherOnTablet.close();

// The teacher's window with a drill made, and the choice window of a pupil who opened it.
const teacher = await open(`${address}#larare`, atOne);
await teacher.run(() => document.fonts.ready.then(() => true));
await teacher.type("Tabell 7, vecka 12");
for (const control of ["chkPLUS", "chkGÅNGER", "optTABELL", "chkIGEN"]) {
    await teacher.click("frmLÄRARE", control);
}
await teacher.click("frmLÄRARE", "txtTABELLER");
await teacher.type("2, 5, 10");
await teacher.click("frmLÄRARE", "cmbSKAPA");
const link = await teacher.value("frmLÄRARE", "txtLÄNK");
await new Promise((done) => setTimeout(done, 500)); // the QR code's library, loaded now
await shoot("frmLÄRARE", "larare", teacher);
await teacher.close();
const pupil = await open(link, atOne);
await pupil.run(() => document.fonts.ready.then(() => true));
await pupil.type("Alva");
await pupil.click("frmLOGIN", "cmbLOGIN");
await shoot("frmALTERNATIV", "alternativ-larare", pupil);
await pupil.close();

// A teacher's drill whose every answer is 1, played with one miss: the miss coming back,
// the summary and the grade of the drill.
const drill = await open(`${address}#ovning=1&rs=g&tal=1-1.1-1&antal=5&igen=1&k=9c63`, atOne);
await drill.run(() => document.fonts.ready.then(() => true));
await drill.type("Alva");
await drill.click("frmLOGIN", "cmbLOGIN");
await drill.click("frmALTERNATIV", "cmbOK");
for (const answer of ["2", "1", "1", "1", "1"]) {
    await drill.type(answer, Key.ENTER);
}
await shoot("frmRÄKNA", "rakna-igen", drill);
await drill.type("1", Key.ENTER);
await drill.click("frmRÄKNA", "cmbSUMMA");
await shoot("frmSUMMA", "summa-larare", drill);
await drill.click("frmSUMMA", "cmbVISABETYG");
await shoot("frmBETYG", "betyg-larare", drill);
await drill.click("frmBETYG", "Command1");
// Leaving before handing in asks first; handing in from there opens the hand-in.
await drill.click("frmSUMMA", "cmbSLUTA");
await shoot("frmOINLÄMNAD", "oinlamnad", drill);
await drill.click("frmOINLÄMNAD", "cmbLÄMNA");
await new Promise((done) => setTimeout(done, 500)); // the QR code's library, loaded now
await shoot("frmLÄMNA", "lamna", drill);
await drill.close();

// The class's results read in by pasting, pupils' links made by the program itself; the
// question before they are lost, and the next drill from the misses.
const links = (await resultLinks(join(site, "..", "web", "talsmedja.js"), 4)).map(([, l]) => l);
const klass = await open(`${address}#klass`, atOne);
await klass.run(() => document.fonts.ready.then(() => true));
await klass.run((text) => {
    const box = document.activeElement;
    box.setRangeText(text, 0, box.value.length, "end");
    box.dispatchEvent(new InputEvent("input", { inputType: "insertFromPaste", bubbles: true }));
}, links.join("\n"));
await shoot("frmKLASS", "klass", klass);
await klass.click("frmKLASS", "cmbSTÄNG");
await shoot("frmFRÅGA", "fraga", klass);
await klass.click("frmFRÅGA", "cmbNEJ");
await klass.click("frmKLASS", "cmbNÄSTA");
await new Promise((done) => setTimeout(done, 500));
await shoot("frmLÄRARE", "larare-missade", klass);
await klass.close();

// A question that misses a number; and a drill on paper, its first page as the browser
// prints it on A4 (a picture of the PDF, by poppler's pdftoppm).
const missing = await open(
    `${address}#ovning=3&rs=p&niva=latt&form=t&antal=5&igen=1&titel=Plus%2C+ett+tal+saknas&k=b5ab`,
    atOne,
);
await missing.run(() => document.fonts.ready.then(() => true));
await missing.type("Alva");
await missing.click("frmLOGIN", "cmbLOGIN");
await missing.click("frmALTERNATIV", "cmbOK");
await shoot("frmRÄKNA", "rakna-saknas", missing);
await missing.close();
const paper = await open(`${address}#larare`, atOne);
await paper.run(() => document.fonts.ready.then(() => true));
await paper.run(() => {
    window.print = () => {};
});
await paper.type("Plus och minus, vecka 3");
await paper.click("frmLÄRARE", "chkMINUS");
await paper.click("frmLÄRARE", "optOMRÅDE");
await paper.click("frmLÄRARE", "optBLANDAT");
for (const [box, value] of [
    ["txtFRÅN1", "0"],
    ["txtTILL1", "10"],
    ["txtFRÅN2", "0"],
    ["txtTILL2", "10"],
    ["txtANTAL", "20"],
    ["txtSIDA", "https://skola.example/talsmedja/"],
    ["txtBLAD", "4711"],
]) {
    await paper.run(
        (name, text) => {
            const element = document.querySelector(`#frmLÄRARE [data-name="${name}"]`);
            element.value = text;
            element.dispatchEvent(new InputEvent("input", { bubbles: true }));
        },
        box,
        value,
    );
}
await paper.click("frmLÄRARE", "cmbSKRIV");
await new Promise((done) => setTimeout(done, 1000)); // the QR code's library
const folder = mkdtempSync(join(tmpdir(), "talsmedja-sheet-"));
writeFileSync(join(folder, "sheet.pdf"), Buffer.from(await paper.printPdf(), "base64"));
execFileSync("pdftoppm", [
    "-r",
    "60",
    "-f",
    "1",
    "-l",
    "1",
    "-singlefile",
    "-png",
    join(folder, "sheet.pdf"),
    join(out, "blad"),
]);
rmSync(folder, { recursive: true, force: true });
await paper.close();

// What a drill cannot be, told in the teacher's window.
const notice = await open(`${address}#larare`, atOne);
await notice.run(() => document.fonts.ready.then(() => true));
await notice.click("frmLÄRARE", "optOMRÅDE");
await notice.click("frmLÄRARE", "txtFRÅN1");
await notice.type("9");
await notice.click("frmLÄRARE", "cmbSKAPA");
await shoot("frmFEL", "fel-larare", notice);
await notice.close();
await server.stop();
console.log(`wrote 21 screenshots of the web page, and a sheet's first page, to ${out}`);
