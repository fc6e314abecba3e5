// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The page alike in one browser engine: a whole drill, every way text enters the
// answer box, every window where its form puts it, the pupil scenarios every face plays
// alike, and the single-file edition opened
// from a folder (file://), as from a USB stick, with nothing fetched.
//     node engines_test.mjs chromium|webkit|firefox path/to/site path/to/talsmedja.html
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { dirname, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

import { serve } from "./browser.mjs";
import {
    check,
    everyInsertionPath,
    finish,
    layoutAsTheForms,
    noScrollBars,
    playScenario,
    readScenarios,
    wholeDrill,
} from "./checks.mjs";

const [engine, site, single] = [
    process.argv[2],
    resolve(process.argv[3]),
    resolve(process.argv[4]),
];
const { server, address } = await serve(site);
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
await check(
    "every window and control lies where its form puts it",
    address,
    layoutAsTheForms,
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
// The pupil scenarios every face plays alike.
const scenarios = readScenarios(
    readFileSync(
        resolve(dirname(fileURLToPath(import.meta.url)), "../../tests/scenarios/pupil.txt"),
        "utf8",
    ),
);
for (const scenario of scenarios) {
    await check(
        `scenario: ${scenario.name}`,
        address,
        (page) => playScenario(page, scenario, address),
        options,
    );
}
await server.stop();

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
