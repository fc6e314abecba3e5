// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// Pupils' result links for the tests and benchmarks that read a class in on the page:
// each pupil plays a teacher's drill through the WebAssembly module under Node, as the page
// would, and hands it in. Printed one "NAME LINK" a line, with one pupil of another drill
// last; or, imported, as resultLinks().
//     node results.mjs path/to/talsmedja.js [COUNT]
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { resolve } from "node:path";
import { fileURLToPath } from "node:url";

// The times tables of 3 and 4, ten questions, missed ones back again; and the same with
// another title, which makes it another drill.
const drills = {
    class: "ovning=1&rs=g&tabell=3.4&antal=10&igen=1&titel=Tabell+3+och+4&k=6796",
    other: "ovning=1&rs=g&tabell=3.4&antal=10&igen=1&titel=Tabell+5&k=30b0",
};
const names = ["Ada", "Bo", "Cy", "Dan", "Eva", "Fia", "Gun", "Hugo", "Ida", "Jon"];

export async function resultLinks(script, count = 3) {
    const createTalsmedja = createRequire(import.meta.url)(resolve(script));
    const module = await createTalsmedja({
        wasmBinary: readFileSync(resolve(script).replace(/\.js$/, ".wasm")),
    });
    const play = (name, drill, seed, wrongEvery, seconds) => {
        const program = new module.Program(",", seed);
        const state = {};
        const take = (answer) => Object.assign(state, answer.state);
        const text = (control) => state["frmRÄKNA"]?.controls[control]?.text;
        take(program.start(`https://skola.example/talsmedja/#${drill}`));
        take(program.typed("frmLOGIN", "txtNAME", name));
        take(program.clicked("frmLOGIN", "cmbLOGIN"));
        take(program.clicked("frmALTERNATIV", "cmbOK"));
        for (let i = 0; i < 200 && !state["frmSUMMA"]; i += 1) {
            if (state["frmRÄKNA"].controls.cmbSUMMA?.visible) {
                take(program.clicked("frmRÄKNA", "cmbSUMMA"));
                break;
            }
            const right = Number(text("lblTAL1")) * Number(text("lblTAL2"));
            const wrong = wrongEvery > 0 && i < 10 && i % wrongEvery === 0;
            take(program.typed("frmRÄKNA", "txtSvar", String(wrong ? right + 1 : right)));
            program.passTime(seconds * 1000 + (i % 7) * 100);
            take(program.key("frmRÄKNA", "txtSvar", { key: "Enter" }));
        }
        take(program.clicked("frmSUMMA", "cmbLÄMNA"));
        const link = state["frmLÄMNA"].controls.txtLÄNK.text;
        program.delete();
        return link;
    };
    const links = [];
    for (let i = 0; i < count; i += 1) {
        const name = names[i % 10] + (i >= 10 ? String(Math.floor(i / 10)) : "");
        links.push([name, play(name, drills.class, 100 + i, i % 4, 1.5 + 0.5 * (i % 5))]);
    }
    links.push(["Örjan", play("Örjan", drills.other, 99, 0, 2)]);
    return links;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
    const [script, count] = process.argv.slice(2);
    for (const [name, link] of await resultLinks(script, Number(count ?? 3))) {
        console.log(`${name} ${link}`);
    }
}
