// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The Qt face of the program. The core's Program decides everything: which windows
// are open, what their controls show, where the focus goes, what a screen reader is
// told. This layer creates and destroys the Qt windows to match, copies the state onto
// their widgets, and forwards what the pupil does back to the program.
//
// The toolkit's own activation events cannot be trusted to say which window is
// active: the offscreen platform activates every window shown, a bare X server
// activates nothing after a close, and some window managers bounce activation to and
// fro. So the program keeps its own idea of the active window; this layer tells it
// when the pupil clicks or types into another window, and asks the window system to
// follow.
#pragma once

#include "core/program.hpp"
#include "core/random_source.hpp"
#include "core/record.hpp"
#include "core/window_model.hpp"
#include "windows/form.hpp"

#include <QKeyEvent>
#include <QObject>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace talsmedja {

class WindowLayer;

// Owns every open Qt window: they are created and deleted only here, as the program's
// window model says. Expects the application set up to let the program decide when it
// ends (quitting on the last window closed turned off) and the common look installed.
class WindowLayer final : public QObject {
public:
    // `separator` is the regional decimal separator; `onEnd` is called when the program
    // ends (after a handler, with no window open).
    WindowLayer(RandomSource& random, std::string separator, std::function<void()> onEnd);
    ~WindowLayer() override;

    WindowLayer(const WindowLayer&) = delete;
    WindowLayer& operator=(const WindowLayer&) = delete;

    Record& record() { return program_.record(); }

    // Start-up: the program opens its first window.
    void start() { sync(program_.start()); }

    // Opens the window of kind W as the program's handlers do, or brings it to the
    // front if it is open.
    template <typename W> W& open() {
        sync(program_.open(W::kind));
        return *static_cast<W*>(formFor(W::kind));
    }

    // Closes a window as the desktop would.
    void close(Form& window);

    // The open window of kind W, if any.
    template <typename W> W* find() const { return static_cast<W*>(formFor(W::kind)); }

    // Open windows from the bottom to the top of the program's stacking order, and the
    // active one.
    std::vector<Form*> openWindows() const;
    Form* active() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Form* create(WindowKind kind);
    void bind(Form& window);
    void sync(const Reply& said = {});
    void draw(Form& window);
    void speak(Form& window);
    void announce(Form& window, std::string_view words);
    void tellOfWindowsBehind(const Reply& said);
    void focus(Form& window);
    Form* formFor(WindowKind kind) const;
    Form* formOf(QObject* object) const;
    // The name of the form's control that `object` is or lies in; "" for the window.
    std::string controlOf(const Form& form, QObject* object) const;
    bool pressedByKey(QObject* watched, const QKeyEvent& key);

    Program program_;
    std::function<void()> onEnd_;
    std::map<WindowKind, Form*> forms_;    // the open windows, owned
    std::map<WindowKind, int> focusMoves_; // the program's focus moves already made
    int activations_ = 0;                  // the program's activations already followed
    bool endTold_ = false;
    bool syncing_ = false;
};

} // namespace talsmedja
