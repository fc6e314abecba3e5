// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The Program class a page (or Node) uses, over the module's plain C functions
// (bindings.cpp). Built into the module itself, after the rest of its script. (This
// Emscripten's minifier breaks destructuring in loops; there is none here.)

// Calls `call` with each text as UTF-8 in the module's memory, as a pointer and a
// length (so that no character, not even U+0000, ends a text early).
function talsmedjaWithTexts(texts, call) {
    const written = texts.map((text) => {
        const value = String(text);
        const length = lengthBytesUTF8(value);
        const at = _malloc(length + 1);
        stringToUTF8(value, at, length + 1);
        return [at, length];
    });
    try {
        return call(...written.flat());
    } finally {
        for (const text of written) {
            _free(text[0]);
        }
    }
}

// The answer to a call: the state as changed since the last answer, and what was said.
// A name the program does not know is the page's mistake, thrown as one.
function talsmedjaAnswer(text) {
    const answer = JSON.parse(UTF8ToString(text));
    if (answer.error) {
        throw new Error(answer.error);
    }
    return answer;
}

class TalsmedjaProgram {
    // `separator`: the browser's decimal separator (Intl.NumberFormat); a `seed` other
    // than 0 draws the same questions every time (for tests).
    constructor(separator, seed = 0) {
        this.handle = talsmedjaWithTexts([separator], (at, length) =>
            _talsmedja_new(at, length, seed),
        );
    }

    delete() {
        _talsmedja_delete(this.handle);
        this.handle = 0;
    }

    // Each of these is one thing the pupil did; each returns the answer (see stateJson).
    // `address`: the page's own, with a teacher's drill after its "#", if any.
    start(address = "") {
        return talsmedjaAnswer(
            talsmedjaWithTexts([address], (...written) =>
                _talsmedja_start(this.handle, ...written),
            ),
        );
    }

    // The page's address changed while the program runs.
    follow(address) {
        return this.call(_talsmedja_follow, address);
    }

    clicked(window, control) {
        return this.call(_talsmedja_clicked, window, control);
    }

    chose(window, option) {
        return this.call(_talsmedja_chose, window, option);
    }

    typed(window, box, text) {
        return this.call(_talsmedja_typed, window, box, text);
    }

    // `cell`: [row, column] of a table's rows the press landed on, or null. (This
    // Emscripten's optimizer reads no optional chaining.)
    pressed(window, control, cell = null) {
        const row = cell ? cell[0] : -1;
        const column = cell ? cell[1] : -1;
        return talsmedjaAnswer(
            talsmedjaWithTexts([window, control], (...written) =>
                _talsmedja_pressed(this.handle, ...written, row, column),
            ),
        );
    }

    focusMoved(window, control) {
        return this.call(_talsmedja_focus_moved, window, control);
    }

    closedByDesktop(window) {
        return this.call(_talsmedja_closed_by_desktop, window);
    }

    // The page did what a "save" effect said: a file written (its download begun), or not.
    saved(window, written) {
        return talsmedjaAnswer(
            talsmedjaWithTexts([window], (at, length) =>
                _talsmedja_saved(this.handle, at, length, written ? 1 : 0),
            ),
        );
    }

    // QR codes read for `box`, as a "readCodes" effect said: the text of each (none: none
    // could be read).
    codesRead(window, box, codes) {
        return this.call(_talsmedja_codes_read, window, box, codes.join("\n"));
    }

    // For a program made with a seed (the tests'), `milliseconds` pass.
    passTime(milliseconds) {
        _talsmedja_pass_time(this.handle, milliseconds);
    }

    // A keydown on a control ("" for the window itself): `event` has the KeyboardEvent's
    // key, code, ctrlKey, altKey, metaKey, shiftKey and repeat. The answer's "key" says what the
    // page does with it: "toolkit" (what the browser always does), "erase" or "handled".
    key(window, control, event) {
        const modifiers =
            (event.ctrlKey ? 1 : 0) |
            (event.altKey ? 2 : 0) |
            (event.metaKey ? 4 : 0) |
            (event.shiftKey ? 8 : 0) |
            (event.repeat ? 16 : 0);
        return talsmedjaAnswer(
            talsmedjaWithTexts([window, control, event.key, event.code ?? ""], (...written) =>
                _talsmedja_key(this.handle, ...written, modifiers),
            ),
        );
    }

    call(fn, ...texts) {
        return talsmedjaAnswer(
            talsmedjaWithTexts(texts, (...written) => fn(this.handle, ...written)),
        );
    }

    // Whether a program opened at `address` hands over at once to the whole program (this
    // is the pupil's, and the address asks for a teacher's window): the page loads that
    // from the start.
    static handsOver(address) {
        return (
            talsmedjaWithTexts([address], (at, length) => _talsmedja_hands_over(at, length)) === 1
        );
    }

    // The names of the effects the program may ask a face to carry out: the page has a
    // handler for each.
    static effects() {
        return talsmedjaAnswer(_talsmedja_effects());
    }

    // [x, y]: where a window of width × height opens in a viewport of that size, whose
    // windows are drawn `scale` times larger, as `program` places it (or with no program,
    // as its kind is placed).
    static placement(window, width, height, viewportWidth, viewportHeight, scale, program) {
        return talsmedjaAnswer(
            talsmedjaWithTexts([window], (at, length) =>
                _talsmedja_placement(
                    program ? program.handle : 0,
                    at,
                    length,
                    width,
                    height,
                    viewportWidth,
                    viewportHeight,
                    scale,
                ),
            ),
        );
    }

    // How much larger than their forms the windows are drawn in a viewport of that size:
    // for the windows `program` has open (the teacher's is larger than any pupil's), or
    // with no program, for the pupil's.
    static windowScale(viewportWidth, viewportHeight, touch, program = null) {
        return _talsmedja_window_scale(
            program ? program.handle : 0, // (no newer syntax: the build's minifier reads this)
            viewportWidth,
            viewportHeight,
            touch ? 1 : 0,
        );
    }
}

Module["Program"] = TalsmedjaProgram;
