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
const module = await createTalsmedja({
    wasmBinary: readFileSync(script.replace(/\.js$/, ".wasm")),
});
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

// The program as a page keeps it: each call's answer holds only the windows that
// changed, so what is known is the sum of the answers.
class Session {
    constructor(separator, seed = 0) {
        this.program = new module.Program(separator, seed);
        this.known = { state: {} };
        this.last = this.take(this.program.start());
    }

    take(answer) {
        const state = { ...this.known.state, ...answer.state };
        for (const name of Object.keys(state)) {
            if (!answer.windows.includes(name)) {
                delete state[name];
            }
        }
        this.known = { ...answer, state };
        this.last = answer;
        return answer;
    }

    clicked(...args) {
        return this.take(this.program.clicked(...args));
    }
    chose(...args) {
        return this.take(this.program.chose(...args));
    }
    typed(...args) {
        return this.take(this.program.typed(...args));
    }
    enter() {
        return this.take(this.program.key("frmRÄKNA", "txtSvar", { key: "Enter" }));
    }
    delete() {
        this.program.delete();
    }
}

function session(separator) {
    return new Session(separator);
}

const read = (session) => session.known;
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
        assert.equal(heading.name, `Räkna. ${a} delat med ${b}`);
        // Two decimals, halves away from zero (exact for these small operands).
        const hundredths = Math.floor((a * 1000) / b / 10 + 0.5);
        const right = `${Math.floor(hundredths / 100)},${String(hundredths % 100).padStart(2, "0")}`;
        const wrong = turn === 3;
        program.typed("frmRÄKNA", "txtSvar", wrong ? "99" : right);
        const marked = program.enter();
        state = read(program);
        correct += wrong ? 0 : 1;
        assert.equal(text(state, "frmRÄKNA", "lblSVARAT"), String(turn + 1));
        assert.equal(state.state.frmRÄKNA.controls.lblF.visible, wrong);
        assert.equal(marked.key, "handled");
        const said = marked.effects.filter((e) => e.do === "say");
        if (turn < 9) {
            assert.equal(said.length, 1);
            assert.equal(said[0].channel, "news");
            assert.match(said[0].words, wrong ? /^Fel, rätt svar / : /^Rätt\. /);
        } else {
            assert.deepEqual(marked.effects, [
                { do: "focus", window: "frmRÄKNA", control: "cmbSUMMA" },
            ]);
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
    for (const [regional, shown] of [
        [",", "0,13"],
        [".", "0.13"],
        ["\u066b", "0,13"],
    ]) {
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
            program.enter();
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
    program.delete();
});

check("an answer holds only what changed, and what the page must do", () => {
    const program = session(",");
    const first = program.last;
    assert.deepEqual(Object.keys(first.state), ["frmLOGIN"]);
    assert.deepEqual(first.effects, [
        { do: "open", window: "frmLOGIN" },
        { do: "activate", window: "frmLOGIN" },
        { do: "say", window: "frmLOGIN", channel: "opening", words: "Inloggning" },
    ]);
    program.typed("frmLOGIN", "txtNAME", "Bo");
    program.clicked("frmLOGIN", "cmbINFO");
    assert.deepEqual(Object.keys(program.last.state), ["frmINFO"], "the login window is as it was");
    program.typed("frmLOGIN", "txtNAME", "Bob");
    assert.deepEqual(
        Object.keys(program.last.state),
        ["frmLOGIN"],
        "the about window is as it was",
    );
    assert.deepEqual(program.last.effects, []);
    program.delete();
});

check("a seed draws the same questions every time", () => {
    const questions = () => {
        const program = new Session(",", 7);
        program.typed("frmLOGIN", "txtNAME", "Bo");
        program.clicked("frmLOGIN", "cmbLOGIN");
        program.chose("frmALTERNATIV", "Option3");
        program.chose("frmALTERNATIV", "Option7");
        program.clicked("frmALTERNATIV", "cmbOK");
        const shown = [];
        for (let turn = 0; turn < 10; turn += 1) {
            const state = read(program);
            shown.push(
                `${text(state, "frmRÄKNA", "lblTAL1")}*${text(state, "frmRÄKNA", "lblTAL2")}`,
            );
            program.typed("frmRÄKNA", "txtSvar", "1");
            program.enter();
        }
        program.delete();
        return shown;
    };
    const first = questions();
    assert.deepEqual(questions(), first);
    assert.ok(new Set(first).size > 1, first.join(" "));
});

check("a name the program does not know is an error, not silence", () => {
    const program = session(",");
    assert.throws(() => program.clicked("frmNOPE", "cmbOK"), /no window is called frmNOPE/);
    assert.throws(
        () => program.clicked("frmLOGIN", "cmbNOPE"),
        /frmLOGIN has no control called cmbNOPE/,
    );
    assert.throws(() => program.typed("frmLOGIN", "txtSvar", "1"), /no control called txtSvar/);
    program.delete();
});

console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
