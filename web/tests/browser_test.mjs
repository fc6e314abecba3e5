// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The page in Debian's headless Chromium, through its own WebDriver: the checks every
// engine passes, and those that go deeper where Chromium lets a test look (its
// accessibility tree, its console).
//     node browser_test.mjs path/to/site
import assert from "node:assert/strict";
import { join, resolve } from "node:path";

import { Key, serve } from "./browser.mjs";
import { resultLinks } from "./results.mjs";
import {
    check,
    everyInsertionPath,
    finish,
    layoutAsTheForms,
    rightAnswer,
    startDrill,
    wholeDrill,
} from "./checks.mjs";

const site = resolve(process.argv[2]);
const { server, address } = await serve(site);

await check("a whole drill by keyboard and mouse, to the end and a new start", address, wholeDrill);
await check(
    "every way text enters the answer box meets the same rule",
    address,
    everyInsertionPath,
);
await check("every window and control lies where its form puts it", address, layoutAsTheForms, {
    width: 800,
    height: 600,
});
// The class's results on paper, as the print style lays them out: every line of every text
// clear of the next, and the caption whole.
await check(
    "the class's results on paper: no line over another",
    `${address}#klass`,
    async (page) => {
        const links = (await resultLinks(join(site, "..", "web", "talsmedja.js"), 4)).map(
            ([, link]) => link,
        );
        await page.run((text) => {
            window.print = () => {};
            const box = document.activeElement;
            box.setRangeText(text, 0, box.value.length, "end");
            box.dispatchEvent(
                new InputEvent("input", { inputType: "insertFromPaste", bubbles: true }),
            );
        }, links.join("\n"));
        await page.click("frmKLASS", "cmbSKRIV");
        await page.devtools("Emulation.setEmulatedMedia", { media: "print" });
        const overlaps = await page.run(() => {
            const found = [];
            const printed = document.querySelectorAll(
                "#frmKLASS .printed.label, #frmKLASS > fieldset > legend",
            );
            for (const element of printed) {
                const range = document.createRange();
                range.selectNodeContents(element);
                const lines = [...range.getClientRects()].filter((r) => r.width > 0);
                for (let i = 1; i < lines.length; i += 1) {
                    if (
                        lines[i].top < lines[i - 1].bottom - 1 &&
                        lines[i].left < lines[i - 1].right
                    ) {
                        found.push(`${element.textContent.slice(0, 30)}: line ${i + 1}`);
                    }
                }
                const box = element.getBoundingClientRect();
                if (lines.some((r) => r.bottom > box.bottom + 1 || r.top < box.top - 1)) {
                    found.push(`${element.textContent.slice(0, 30)}: cut`);
                }
            }
            return found;
        });
        assert.deepEqual(overlaps, []);
    },
);

await check(
    "whole drills of all twelve choices, answers worked out from the page",
    address,
    async (page) => {
        const levels = { Option5: [1, 9], Option6: [10, 99], Option7: [10, 999] };
        for (const operation of ["Option1", "Option2", "Option3", "Option4"]) {
            for (const [level, [lowest, highest]] of Object.entries(levels)) {
                await startDrill(page, "Ek", operation, level);
                for (let turn = 0; turn < 10; turn += 1) {
                    const a = Number(await page.text("frmRÄKNA", "lblTAL1"));
                    const sign = await page.text("frmRÄKNA", "lblTECKEN");
                    const b = Number(await page.text("frmRÄKNA", "lblTAL2"));
                    assert.ok(
                        a >= lowest && a <= highest && b >= lowest && b <= highest,
                        `${operation} ${level}: ${a} ${sign} ${b}`,
                    );
                    await page.type(turn === 4 ? "--" : rightAnswer(a, sign, b), Key.ENTER);
                    // Heard at once: the mark, then the next question as the page shows it.
                    const mark =
                        turn === 4
                            ? `Fel, rätt svar ${await page.text("frmRÄKNA", "lblFEL")}`
                            : "Rätt";
                    const heard = await page.heard();
                    const next = `${await page.text("frmRÄKNA", "lblTAL1")} `;
                    assert.ok(
                        heard.startsWith(turn < 9 ? `${mark}. ${next}` : mark),
                        `${a} ${sign} ${b}: ${heard}`,
                    );
                }
                assert.equal(await page.text("frmRÄKNA", "lblRÄTT"), "9", `${operation} ${level}`);
                await page.click("frmRÄKNA", "cmbSUMMA");
                assert.equal(await page.text("frmSUMMA", "lblPROC"), "90");
                await page.click("frmSUMMA", "cmbBACK"); // "Starta om"
                if ((await page.windows()).includes("frmTIPS")) {
                    await page.click("frmTIPS", "Command1");
                    await page.click("frmLOGIN", "txtNAME");
                }
            }
        }
    },
);

// The page comes with the login window; what the pupil does there before the program
// has loaded is the program's once it has, in order.
{
    let release;
    const held = new Promise((done) => {
        release = done;
    });
    const slow = await serve(site, {
        faults: {
            fault: (request, name) =>
                /^talsmedja\.[0-9a-f]{16}\.wasm$/.test(name) && { hold: held },
        },
    });
    await check(
        "a name typed and a button pressed before the program is ready",
        slow.address,
        async (page) => {
            for (const deadline = Date.now() + 10000; (await page.focused()) !== "txtNAME";) {
                assert.ok(Date.now() < deadline, "the name box never took the focus");
                await new Promise((done) => {
                    setTimeout(done, 50);
                });
            }
            await page.type("Bänk");
            await page.click("frmLOGIN", "cmbLOGIN");
            assert.equal(await page.value("frmLOGIN", "txtNAME"), "Bänk");
            assert.deepEqual(await page.windows(), ["frmLOGIN"]); // nothing yet
            release();
            await page.ready();
            for (
                const deadline = Date.now() + 10000;
                !(await page.windows()).includes("frmALTERNATIV");
            ) {
                assert.ok(Date.now() < deadline, "the press never reached the program");
                await new Promise((done) => {
                    setTimeout(done, 50);
                });
            }
            await page.click("frmALTERNATIV", "Option4");
            await page.click("frmALTERNATIV", "Option5");
            await page.click("frmALTERNATIV", "cmbOK");
            // The name the program was given is the one typed before it was ready.
            assert.equal(await page.text("frmRÄKNA", "lblNAME"), "Bänk");
        },
        { ready: false },
    );
    await slow.server.stop();
}

// The page a school serves draws its questions at random whatever its address says: a
// shared address cannot fix them in advance (only the tests' build takes ?seed=N). The
// first question the seed 1 draws is 4 + 9; three drills in a row that all begin with it
// by chance would be one in half a million.
await check("?seed= in the served page's address fixes no question", address, async (page) => {
    const firsts = [];
    for (let visit = 0; visit < 3; visit += 1) {
        await page.go(`${address}?seed=1`);
        await startDrill(page, "Se", "Option1", "Option5");
        firsts.push(
            `${await page.text("frmRÄKNA", "lblTAL1")} + ${await page.text("frmRÄKNA", "lblTAL2")}`,
        );
    }
    assert.notDeepEqual(firsts, ["4 + 9", "4 + 9", "4 + 9"]);
});

await check("an empty answer opens the notice and counts nothing", address, async (page) => {
    await startDrill(page, "Fa", "Option1", "Option5");
    await page.type(Key.ENTER);
    assert.deepEqual(await page.windows(), ["frmRÄKNA", "frmFEL"]);
    assert.match(
        await page.spokenName("frmFEL", "fraFEL"),
        /^Talsmedja, Fel\. Fel\. Det saknas någon uppgift/,
    );
    await page.type(Key.ENTER); // "Tillbaka"
    assert.equal(await page.text("frmRÄKNA", "lblSVARAT"), "0");
    assert.equal(await page.focused(), "txtSvar");
});

await check(
    "Chromium's accessibility tree: roles, Swedish names, and what is said",
    address,
    async (page) => {
        const has = (tree, role, name) => tree.some(([r, n]) => r === role && n === name);
        let tree = await page.accessibilityTree();
        // The window is one group, its title and what it says as it opens; the frames that
        // only lay it out are no groups of their own.
        for (const [role, name] of [
            ["group", "Talsmedja, Login. Inloggning"],
            ["textbox", "Skriv ditt namn, högst åtta tecken"],
            ["button", "Logga in med namnet"],
            ["button", "Info om programmet"],
            ["button", "Stäng programmet"],
        ]) {
            assert.ok(has(tree, role, name), `${role} "${name}" in ${JSON.stringify(tree)}`);
        }
        assert.equal(tree.filter(([r]) => r === "group").length, 1, JSON.stringify(tree));
        await page.type("Ik");
        await page.click("frmLOGIN", "cmbLOGIN");
        // An option is heard by its name alone, a frame by its name, not its caption too.
        tree = await page.accessibilityTree();
        assert.ok(has(tree, "radio", "Division, delat"));
        assert.ok(!tree.some(([, n]) => n.includes("Divition")), JSON.stringify(tree));
        await page.click("frmALTERNATIV", "Option4");
        await page.click("frmALTERNATIV", "Option5");
        await page.click("frmALTERNATIV", "cmbOK");
        // The quiz window is heard as the focus enters it; the tip behind it, through the
        // live region.
        assert.match(await page.heard(), /^Tips\. Du räknar just nu delat .* med två decimaler\.$/);
        tree = await page.accessibilityTree();
        assert.ok(
            tree.some(
                ([r, n]) =>
                    r === "group" && /^Talsmedja, Börja Räkna\. Räkna\. \d delat med \d$/.test(n),
            ),
            JSON.stringify(tree),
        );
        assert.ok(
            has(
                tree,
                "textbox",
                "Skriv svaret med siffror, minustecken och decimaltecken, " + "tryck sedan Enter",
            ),
        );
        // Each piece of news is a line of its own, so that the same news twice is heard twice.
        const region = () =>
            page.run(() => {
                const line = document.getElementById("heard").lastElementChild;
                const seen = line?.dataset.seen === "yes";
                if (line) {
                    line.dataset.seen = "yes";
                }
                return [(line?.textContent ?? "").replaceAll("\u200b", ""), seen];
            });
        await region();
        await page.type("99", Key.ENTER);
        const [news, seen] = await region();
        assert.match(news, /^Fel, rätt svar [\d,]+\. \d delat med \d$/);
        assert.equal(seen, false, "a new line");
        assert.deepEqual(
            await page.run(() => {
                const heard = document.getElementById("heard");
                return [heard.getAttribute("aria-live"), heard.getAttribute("aria-relevant")];
            }),
            ["polite", "additions"],
        );
    },
);

await check(
    "the browser's separator, or one a pupil can type, and numbers said in Swedish",
    address,
    async (page) => {
        await startDrill(page, "Di", "Option4", "Option5");
        for (let turn = 0; turn < 10; turn += 1) {
            await page.type("99", Key.ENTER);
            const facit = await page.text("frmRÄKNA", "lblFEL");
            if (/[^0-9-]/.test(facit)) {
                assert.match(facit, /^\d+\.\d+$/);
                // Shown as the browser's settings show numbers, said as Swedish says them.
                assert.ok(
                    (await page.heard()).startsWith(`Fel, rätt svar ${facit.replace(".", ",")}. `),
                    await page.heard(),
                );
                return;
            }
        }
    },
    { language: "en-US" },
);

await server.stop();

// Not every school's web server knows WebAssembly: served as any other bytes, the
// program still comes up and marks.
const plain = await serve(site, { kinds: { ".wasm": "application/octet-stream" } });
await check(
    "a server that does not call the WebAssembly application/wasm",
    plain.address,
    async (page) => {
        await startDrill(page, "Jo", "Option1", "Option5");
        const a = Number(await page.text("frmRÄKNA", "lblTAL1"));
        const b = Number(await page.text("frmRÄKNA", "lblTAL2"));
        await page.type(String(a + b), Key.ENTER);
        assert.equal(await page.text("frmRÄKNA", "lblRÄTT"), "1");
    },
);
await plain.server.stop();
finish();
