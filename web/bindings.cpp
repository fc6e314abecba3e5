// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The program as a web page's script sees it: plain C functions over the core's
// Program, with windows and controls named by their names. Every call the pupil's
// action makes answers with one JSON text (stateJson): what changed since the last
// answer, and what the action made the program say. Texts go in as UTF-8 with their
// lengths and come out as UTF-8 that stays valid until the next call; program.js wraps
// the functions in the Program class a page uses. A plain interface keeps the page's
// script small and quick to start, which a binding library would not.
#include "core/forms.hpp"
#include "core/placement.hpp"
#include "core/program.hpp"
#include "web/wire/effect_wire.hpp"
#include "web/wire/key_chord.hpp"
#include "web/wire/state_json.hpp"

#include <algorithm>
#include <emscripten/emscripten.h>
#include <string>
#include <string_view>
#include <vector>

namespace talsmedja {
namespace {

class WebProgram {
public:
    // `regionalSeparator` is the browser's decimal separator (Intl.NumberFormat).
    // A `seed` other than 0 draws the same questions every time (for tests).
    // With a seed, time stands still too, until the page says it has passed (passTime):
    // a test knows how long every answer took.
    WebProgram(std::string_view regionalSeparator, std::uint32_t seed)
        : random_(seed ? ClockRandom(seed) : ClockRandom()),
          program_(random_, regionalSeparator, seed ? static_cast<Clock*>(&setClock_) : nullptr) {}

    Program& program() { return program_; }
    void passTime(int milliseconds) { setClock_.pass(milliseconds); }

    // The state as changed since the last answer, with what the face must do.
    std::string answer(const Effects& effects, std::optional<KeyOutcome> key = std::nullopt) {
        std::string json = stateJson(program_, sent_, effects, key);
        sent_ = program_.revision();
        return json;
    }
    std::string answer(const KeyReply& reply) { return answer(reply.effects, reply.outcome); }

private:
    ClockRandom random_;
    SetClock setClock_;
    Program program_;
    int sent_ = 0; // the revision the page has drawn
};

std::string_view text(const char* at, int length) {
    return {at, static_cast<std::size_t>(length)};
}

// The text a call returns, valid until the next call that returns one.
const char* keptAnswer(std::string value) {
    static std::string kept;
    kept = std::move(value);
    return kept.c_str();
}

// Runs `act` on the window named and, when `control` is given, a control of its form;
// a name the program does not know is the page's mistake, and answered as an error.
template <typename Act>
const char* onWindow(WebProgram* web, std::string_view window,
                     std::optional<std::string_view> control, Act act) {
    const auto kind = windowNamed(window);
    if (!kind) {
        return keptAnswer(errorJson("no window is called " + std::string(window)));
    }
    if (control && !control->empty() && !web->program().has(*kind, *control)) {
        return keptAnswer(
            errorJson(std::string(window) + " has no control called " + std::string(*control)));
    }
    return keptAnswer(web->answer(act(*kind)));
}

} // namespace
} // namespace talsmedja

using talsmedja::text;
using talsmedja::WebProgram;
using talsmedja::WindowKind;

extern "C" {

EMSCRIPTEN_KEEPALIVE WebProgram* talsmedja_new(const char* separator, int length, int seed) {
    return new WebProgram(text(separator, length), static_cast<std::uint32_t>(seed));
}

EMSCRIPTEN_KEEPALIVE void talsmedja_delete(WebProgram* web) {
    delete web;
}

// Start-up, with the page's address: a teacher's drill after its "#".
EMSCRIPTEN_KEEPALIVE const char* talsmedja_start(WebProgram* web, const char* address,
                                                 int addressLength) {
    return talsmedja::keptAnswer(web->answer(web->program().start(text(address, addressLength))));
}

EMSCRIPTEN_KEEPALIVE const char* talsmedja_follow(WebProgram* web, const char* address,
                                                  int addressLength) {
    return talsmedja::keptAnswer(web->answer(web->program().follow(text(address, addressLength))));
}

EMSCRIPTEN_KEEPALIVE const char* talsmedja_clicked(WebProgram* web, const char* window,
                                                   int windowLength, const char* control,
                                                   int controlLength) {
    const auto name = text(control, controlLength);
    return talsmedja::onWindow(web, text(window, windowLength), name,
                               [&](WindowKind kind) { return web->program().clicked(kind, name); });
}

EMSCRIPTEN_KEEPALIVE const char* talsmedja_chose(WebProgram* web, const char* window,
                                                 int windowLength, const char* option,
                                                 int optionLength) {
    const auto name = text(option, optionLength);
    return talsmedja::onWindow(web, text(window, windowLength), name,
                               [&](WindowKind kind) { return web->program().chose(kind, name); });
}

EMSCRIPTEN_KEEPALIVE const char* talsmedja_typed(WebProgram* web, const char* window,
                                                 int windowLength, const char* box, int boxLength,
                                                 const char* typed, int typedLength) {
    const auto name = text(box, boxLength);
    return talsmedja::onWindow(web, text(window, windowLength), name, [&](WindowKind kind) {
        return web->program().typed(kind, name, std::string(text(typed, typedLength)));
    });
}

// A press on a control; on a table, the cell of its rows it landed on (row -1: none).
EMSCRIPTEN_KEEPALIVE const char* talsmedja_pressed(WebProgram* web, const char* window,
                                                   int windowLength, const char* control,
                                                   int controlLength, int row, int column) {
    const auto name = text(control, controlLength);
    const std::optional<talsmedja::Cell> cell =
        row >= 0 ? std::optional(talsmedja::Cell{row, column}) : std::nullopt;
    return talsmedja::onWindow(web, text(window, windowLength), name, [&](WindowKind kind) {
        return web->program().pressed(kind, name, cell);
    });
}

// The toolkit moved the focus itself.
EMSCRIPTEN_KEEPALIVE const char* talsmedja_focus_moved(WebProgram* web, const char* window,
                                                       int windowLength, const char* control,
                                                       int controlLength) {
    const auto name = text(control, controlLength);
    return talsmedja::onWindow(web, text(window, windowLength), name, [&](WindowKind kind) {
        web->program().focusMoved(kind, name);
        return talsmedja::Effects{};
    });
}

EMSCRIPTEN_KEEPALIVE const char* talsmedja_closed_by_desktop(WebProgram* web, const char* window,
                                                             int windowLength) {
    return talsmedja::onWindow(web, text(window, windowLength), std::nullopt, [&](WindowKind kind) {
        return web->program().closedByDesktop(kind);
    });
}

// The page did what a Save said: 1 for a file written (a download begun), 0 for none.
EMSCRIPTEN_KEEPALIVE const char* talsmedja_saved(WebProgram* web, const char* window,
                                                 int windowLength, int written) {
    return talsmedja::onWindow(web, text(window, windowLength), std::nullopt, [&](WindowKind kind) {
        return web->program().saved(kind, written != 0);
    });
}

// QR codes the page read for `box`, as a ReadCodes said: their texts, a line each (a
// result has no line break in it), or none.
EMSCRIPTEN_KEEPALIVE const char* talsmedja_codes_read(WebProgram* web, const char* window,
                                                      int windowLength, const char* box,
                                                      int boxLength, const char* codes,
                                                      int codesLength) {
    const auto name = text(box, boxLength);
    return talsmedja::onWindow(web, text(window, windowLength), name, [&](WindowKind kind) {
        std::vector<std::string> read;
        const std::string_view all = text(codes, codesLength);
        for (std::size_t start = 0; start < all.size();) {
            const std::size_t end = std::min(all.find('\n', start), all.size());
            if (end > start) {
                read.emplace_back(all.substr(start, end - start));
            }
            start = end + 1;
        }
        return web->program().codesRead(kind, name, read);
    });
}

// Time passes for a program made with a seed (the tests'); no other notices it.
EMSCRIPTEN_KEEPALIVE void talsmedja_pass_time(WebProgram* web, int milliseconds) {
    web->passTime(milliseconds);
}

// A key pressed on a control ("" for the window itself), as its keydown event describes
// it: `key` and `code` are KeyboardEvent.key and .code, `modifiers` has 1 for Ctrl, 2 Alt,
// 4 Meta, 8 Shift and 16 for a held key's repeat. The answer's "key" says what the page does with
// it.
EMSCRIPTEN_KEEPALIVE const char* talsmedja_key(WebProgram* web, const char* window,
                                               int windowLength, const char* control,
                                               int controlLength, const char* key, int keyLength,
                                               const char* code, int codeLength, int modifiers) {
    const auto name = text(control, controlLength);
    const talsmedja::KeyChord chord = talsmedja::webKeyChord(
        text(key, keyLength), (modifiers & 1) != 0, (modifiers & 2) != 0, (modifiers & 4) != 0,
        (modifiers & 8) != 0, (modifiers & 16) != 0, text(code, codeLength));
    return talsmedja::onWindow(web, text(window, windowLength), name, [&](WindowKind kind) {
        return web->program().key(kind, name, chord);
    });
}

// Where a window of width × height opens in a viewport of that size, whose windows are
// drawn `scale` times larger, as the program places it (or before there is a program, as
// its kind is placed): "[x,y]".
EMSCRIPTEN_KEEPALIVE const char* talsmedja_placement(WebProgram* web, const char* window,
                                                     int windowLength, int width, int height,
                                                     int viewportWidth, int viewportHeight,
                                                     double scale) {
    using namespace talsmedja;
    const auto kind = windowNamed(text(window, windowLength));
    if (!kind) {
        return keptAnswer(
            errorJson("no window is called " + std::string(text(window, windowLength))));
    }
    const Rect viewport{0, 0, viewportWidth, viewportHeight};
    const Point p =
        web ? web->program().placement(*kind, {width, height}, viewport, viewport, scale)
            : placeWindow(*kind, {width, height}, viewport, viewport, scale);
    return keptAnswer("[" + std::to_string(p.x) + "," + std::to_string(p.y) + "]");
}

// Whether a program opened at `address` hands over at once to the whole program's build.
EMSCRIPTEN_KEEPALIVE int talsmedja_hands_over(const char* address, int length) {
    return talsmedja::handsOverAt(text(address, length)) ? 1 : 0;
}

// The effects' names, each with a handler in the page.
EMSCRIPTEN_KEEPALIVE const char* talsmedja_effects() {
    return talsmedja::keptAnswer(talsmedja::effectsJson());
}

// How much larger than their forms the windows are drawn in a viewport of that size, for
// the windows the program has open (or before there is a program, the pupil's).
EMSCRIPTEN_KEEPALIVE double talsmedja_window_scale(WebProgram* web, int viewportWidth,
                                                   int viewportHeight, int touch) {
    const talsmedja::FormSize largest =
        web ? web->program().windowsToFit() : talsmedja::largestForm();
    const talsmedja::FormSize beside = web ? web->program().besideToFit() : talsmedja::FormSize{};
    // (A page scrolls: a teacher's window taller than the viewport is scrolled, not shrunk.)
    return talsmedja::windowScale({largest.width, largest.height}, {viewportWidth, viewportHeight},
                                  touch != 0, {beside.width, beside.height}, largest.leastTarget,
                                  largest.teacher);
}

} // extern "C"
