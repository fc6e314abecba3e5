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

class TalsmedjaProgram {
    // `separator`: the browser's decimal separator (Intl.NumberFormat).
    constructor(separator) {
        this.handle = talsmedjaWithTexts([separator], (at, length) => _talsmedja_new(at, length));
    }

    delete() {
        _talsmedja_delete(this.handle);
        this.handle = 0;
    }

    start() {
        _talsmedja_start(this.handle);
    }

    clicked(window, control) {
        talsmedjaWithTexts([window, control], (...texts) => _talsmedja_clicked(this.handle, ...texts));
    }

    typed(window, box, text) {
        talsmedjaWithTexts([window, box, text], (...texts) => _talsmedja_typed(this.handle, ...texts));
    }

    chose(window, option) {
        talsmedjaWithTexts([window, option], (...texts) => _talsmedja_chose(this.handle, ...texts));
    }

    enterInAnswerBox() {
        _talsmedja_enter_in_answer_box(this.handle);
    }

    refusedInAnswerBox() {
        _talsmedja_refused_in_answer_box(this.handle);
    }

    closedByDesktop(window) {
        talsmedjaWithTexts([window], (...texts) => _talsmedja_closed_by_desktop(this.handle, ...texts));
    }

    cameBackTo(window) {
        talsmedjaWithTexts([window], (...texts) => _talsmedja_came_back_to(this.handle, ...texts));
    }

    // Everything a face draws, as JSON text.
    state() {
        return UTF8ToString(_talsmedja_state(this.handle));
    }

    static messageInWords(message) {
        return UTF8ToString(talsmedjaWithTexts([message], _talsmedja_message_in_words));
    }

    // "[x,y]": where a window of width × height opens in a viewport of that size.
    static placement(window, width, height, viewportWidth, viewportHeight) {
        return UTF8ToString(talsmedjaWithTexts([window], (at, length) => _talsmedja_placement(
            at, length, width, height, viewportWidth, viewportHeight)));
    }

    static windowScale(largestWidth, largestHeight, viewportWidth, viewportHeight, touch) {
        return _talsmedja_window_scale(largestWidth, largestHeight, viewportWidth, viewportHeight,
            touch ? 1 : 0);
    }

    // "insert", "erase", "mark" or "refuse".
    static judgeCharacter(code) {
        return UTF8ToString(_talsmedja_judge_character(code));
    }

    static isAnswerText(text) {
        return talsmedjaWithTexts([text], _talsmedja_is_answer_text) !== 0;
    }
}

Module["Program"] = TalsmedjaProgram;
