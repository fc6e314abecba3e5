// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's script as one file, as the page loads it (one request, checked against one
// digest): start.js with the modules it imports, joined by esbuild from web/package-lock.json.
// The code stays as written, for the engines the page is for; only the modules' joins go.
// With --test, the tests' build: test-seed.js stands in for seed.js. With --codes, the QR
// code decoder the camera loads when it is needed (codes.mjs), as a script of its own.
//     node bundle.mjs OUTPUT [--test | --codes]
import { build } from "esbuild";
import { fileURLToPath } from "node:url";
import { resolve } from "node:path";

const [output, ...flags] = process.argv.slice(2);
const here = fileURLToPath(new URL(".", import.meta.url));
const seeded = {
    name: "test-seed",
    setup(on) {
        on.onResolve({ filter: /^\.\/seed\.js$/ }, () => ({ path: resolve(here, "test-seed.js") }));
    },
};
const codes = flags.includes("--codes");
await build({
    entryPoints: [resolve(here, codes ? "codes.mjs" : "start.js")],
    outfile: resolve(output),
    bundle: true,
    format: codes ? "iife" : "esm",
    minify: codes, // a library, read by no one here
    charset: "utf8",
    legalComments: "none",
    logLevel: "warning",
    plugins: flags.includes("--test") ? [seeded] : [],
});
