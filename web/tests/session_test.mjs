// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// A whole session through the WebAssembly module, driven as a page's script will drive
// it: the same calls, answers worked out from what the state shows, read back as the
// state a page draws.
//     node session_test.mjs path/to/talsmedja.js
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { resolve } from "node:path";

// The WebAssembly handed over as bytes: this Emscripten's loader would fetch() it by
// path, which Node's fetch cannot.
const script = resolve(process.argv[2]);
const createTalsmedja = createRequire(import.meta.url)(script);
const module = await createTalsmedja({ wasmBinary: readFileSync(script.replace(/\.js$/, ".wasm")) });
let passed = 0;
let failed = 0;

function check(what, body) {
    try {
        body();
        passed += 1;
    } catch (error) {
        failed += 1;
        console.log(`FAIL ${what}: ${error.message}`);
    }
}

function session(separator) {
    const program = new module.Program(separator);
    program.start();
    return program;
}

const read = (program) => JSON.parse(program.state());
const text = (state, window, control) => state.state[window]?.controls[control]?.text;

check("a whole division drill from login to grade", () => {
    const program = session(",");
    let state = read(program);
    assert.deepEqual(state.windows, ["frmLOGIN"]);
    assert.equal(state.state.frmLOGIN.focus, "txtNAME");

    program.clicked("frmLOGIN", "cmbLOGIN"); // no name yet
    assert.deepEqual(read(program).windows, ["frmLOGIN", "frmFEL"]);
    program.clicked("frmFEL", "cmbBACK");

    program.typed("frmLOGIN", "txtNAME", "<b>Ada");
    program.clicked("frmLOGIN", "cmbLOGIN");
    state = read(program);
    assert.deepEqual(state.windows, ["frmALTERNATIV"]);
    assert.equal(text(state, "frmALTERNATIV", "lblNAME"), "<b>Ada", "a name is text");

    program.chose("frmALTERNATIV", "Option4");
    program.chose("frmALTERNATIV", "Option5");
    program.clicked("frmALTERNATIV", "cmbOK");
    state = read(program);
    assert.deepEqual(state.windows, ["frmTIPS", "frmRÄKNA"]);
    assert.equal(state.active, "frmRÄKNA");
    assert.equal(text(state, "frmRÄKNA", "lblTECKEN"), "/");

    let correct = 0;
    for (let turn = 0; turn < 10; turn += 1) {
        const a = Number(text(state, "frmRÄKNA", "lblTAL1"));
        const b = Number(text(state, "frmRÄKNA", "lblTAL2"));
        assert.ok(a >= 1 && a <= 9 && b >= 1 && b <= 9, `${a} / ${b}`);
        const heading = state.state.frmRÄKNA.said.find((s) => s.control === "fraRÄKNA");
        assert.equal(heading.after, `: ${a} delat med ${b}`);
        // Two decimals, halves away from zero (exact for these small operands).
        const hundredths = Math.floor((a * 1000) / b / 10 + 0.5);
        const right = `${Math.floor(hundredths / 100)},${String(hundredths % 100).padStart(2, "0")}`;
        const wrong = turn === 3;
        program.typed("frmRÄKNA", "txtSvar", wrong ? "99" : right);
        program.enterInAnswerBox();
        state = read(program);
        correct += wrong ? 0 : 1;
        assert.equal(text(state, "frmRÄKNA", "lblSVARAT"), String(turn + 1));
        assert.equal(state.state.frmRÄKNA.controls.lblF.visible, wrong);
        if (turn < 9) {
            assert.equal(state.announcements.length, 1);
            assert.match(state.announcements[0], wrong ? /^Fel, rätt svar / : /^Rätt\. /);
        }
    }
    assert.equal(state.state.frmRÄKNA.controls.cmbSUMMA.visible, true);
    assert.equal(state.state.frmRÄKNA.focus, "cmbSUMMA");

    program.clicked("frmRÄKNA", "cmbSUMMA");
    state = read(program);
    assert.deepEqual(state.windows, ["frmTIPS", "frmSUMMA"]);
    assert.equal(text(state, "frmSUMMA", "lblPROC"), String(correct * 10));
    program.clicked("frmSUMMA", "cmbBETYG");
    state = read(program);
    assert.equal(text(state, "frmBETYG", "lblNIVÅ"), "Lätt");
    assert.equal(state.state.frmBETYG.controls.lblBETYG3.visible, true);
    program.clicked("frmBETYG", "Command1");
    program.clicked("frmSUMMA", "cmbSTÄNG");
    assert.equal(read(program).ended, false, "the tip is still open");
    program.clicked("frmTIPS", "Command1");
    assert.equal(read(program).ended, true);
    program.delete();
});

check("the separator a pupil can type, from the browser's", () => {
    for (const [regional, shown] of [[",", "0,13"], [".", "0.13"], ["\u066b", "0,13"]]) {
        const program = session(regional);
        program.typed("frmLOGIN", "txtNAME", "Bo");
        program.clicked("frmLOGIN", "cmbLOGIN");
        program.chose("frmALTERNATIV", "Option4");
        program.chose("frmALTERNATIV", "Option5");
        program.clicked("frmALTERNATIV", "cmbOK");
        // Answer wrong until a question whose answer has decimals shows them.
        let state = read(program);
        let seen = false;
        for (let turn = 0; turn < 10 && !seen; turn += 1) {
            program.typed("frmRÄKNA", "txtSvar", "999");
            program.enterInAnswerBox();
            state = read(program);
            const facit = text(state, "frmRÄKNA", "lblFEL");
            if (/[^0-9-]/.test(facit)) {
                assert.ok(facit.includes(shown[1]), `${regional}: ${facit}`);
                seen = true;
            }
        }
        program.delete();
    }
});

check("names and texts come through JSON unharmed", () => {
    const program = session(",");
    const name = 'a"\\\n<i>';
    program.typed("frmLOGIN", "txtNAME", name);
    program.clicked("frmLOGIN", "cmbLOGIN");
    assert.equal(text(read(program), "frmALTERNATIV", "lblNAME"), name);
    assert.equal(module.Program.messageInWords("svara      med"), "svara med");
    program.delete();
});

console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
