// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// New versions of the built page, as the next build would put them on a school's server:
// a copy of the site that the tests release versions of, each under a name of its own,
// and where asked, with a WebAssembly of new bytes under a new digest name.
import { createHash } from "node:crypto";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";

// A copy of the built site at `site` that this test may release new versions of.
export function siteCopy(site) {
    const folder = mkdtempSync(join(tmpdir(), "talsmedja-site-"));
    cpSync(resolve(site), folder, { recursive: true });
    process.on("exit", () => rmSync(folder, { recursive: true, force: true }));
    return folder;
}

// The version the site in `folder` serves, as its worker names it.
export function versionOf(folder) {
    return readFileSync(join(folder, "sw.js"), "utf8").match(/const version = "(\w+)"/)[1];
}

// The WebAssembly the page in `folder` names.
export function wasmOf(folder) {
    return readFileSync(join(folder, "index.html"), "utf8").match(/data-wasm="([^"]+)"/)[1];
}

let released = 0;

// The files the worker of the site in `folder` keeps, by name, with their digests.
export function filesOf(folder) {
    const worker = readFileSync(join(folder, "sw.js"), "utf8");
    return JSON.parse(worker.match(/const files = (\{[^}]*\});/)[1]);
}

// The files the worker of the site in `folder` keeps only once a visit has used them.
export function usedOnlyOf(folder) {
    const worker = readFileSync(join(folder, "sw.js"), "utf8");
    return JSON.parse(worker.match(/const onUse = (\[[^\]]*\]);/)[1]);
}

// Puts a new version in `folder`, under a name of its own; with `newWasm`, its
// WebAssembly is the old one's bytes and a custom section more (so still a valid module),
// under the name its digest gives. Returns the new version's name and the WebAssembly's.
export function release(folder, { newWasm = false } = {}) {
    const old = versionOf(folder);
    released += 1;
    const version = `${old.slice(0, 8)}${released.toString(16).padStart(8, "0")}`;
    let page = readFileSync(join(folder, "index.html"), "utf8");
    let worker = readFileSync(join(folder, "sw.js"), "utf8");
    let wasm = wasmOf(folder);
    if (newWasm) {
        const bytes = Buffer.concat([
            readFileSync(join(folder, wasm)),
            Buffer.from([0, 4, 2, 0x76, 0x32, released & 0xff]),
        ]);
        const sum = createHash("sha256").update(bytes).digest();
        const name = `${wasm.replace(/\.[0-9a-f]{16}\.wasm$/, "")}.${sum.toString("hex").slice(0, 16)}.wasm`;
        const oldSum = worker.match(new RegExp(`"${wasm.replaceAll(".", "\\.")}": "(\\w+)"`))[1];
        worker = worker.replaceAll(wasm, name).replace(oldSum, sum.toString("hex"));
        page = page
            .replaceAll(wasm, name)
            .replace(
                /data-wasm-integrity="[^"]+"/,
                `data-wasm-integrity="sha256-${sum.toString("base64")}"`,
            );
        writeFileSync(join(folder, name), bytes);
        wasm = name;
    }
    writeFileSync(join(folder, "index.html"), page.replaceAll(old, version));
    writeFileSync(join(folder, "sw.js"), worker.replace(`"${old}"`, `"${version}"`));
    return { version, wasm };
}
