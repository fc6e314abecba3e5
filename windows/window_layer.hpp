// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// Opens and closes the program's windows, keeps at most one of each kind, decides
// which one is active and runs the activate handlers itself, and ends the program
// when a handler has finished and no window is left.
//
// The toolkit's own activation events cannot drive the handlers: the offscreen
// platform activates every window shown, a bare X server activates nothing after a
// close, and some window managers bounce activation to and fro. So the layer keeps its
// own idea of the active window, changes it only on the program's own actions and on
// the user's clicks and keys, and then asks the window system to follow.
#pragma once

#include "core/placement.hpp"
#include "core/random_source.hpp"
#include "core/record.hpp"
#include "core/window_model.hpp"

#include <QKeyEvent>
#include <QObject>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talsmedja {

class WindowLayer;

// The core speaks UTF-8.
inline QString toQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// What a screen reader is told about one control beyond what its form says: the
// core's words, as its accessible name (empty: the form's own) and description.
struct Spoken {
    QWidget* control;
    std::string name;
    std::string description;
};

// A control's accessible name as its form gives it, whatever it says now.
QString formName(const QWidget& control);

// `words` after the form's name of `frame`: what a frame says when the focus enters.
std::string headed(const QWidget& frame, std::string_view words);

// The base of every window: its load and activate handlers, and a way to bind a
// button's click to a handler that the layer runs.
class Form : public QWidget {
public:
    Form(WindowLayer& layer, WindowKind kind) : layer_(layer), kind_(kind) {}

    WindowKind kind() const { return kind_; }

    // What this window says beyond its form, as it stands now. A screen reader speaks
    // a frame's name when the focus enters it (so a window's outer frame carries
    // what the window says as it opens, before the focused control), and the focused
    // control's name and description when the focus comes to it or they change.
    virtual std::vector<Spoken> spoken() const { return {}; }

    // Runs once, after the form is built and before it is first shown.
    virtual void load() {}
    // Runs each time the window becomes the program's active window.
    virtual void activate() {}
    // The top left corner at which the window opens; centred unless a window says.
    virtual QPoint placement() const;

protected:
    WindowLayer& layer() const { return layer_; }
    // Where `rule` puts this window on the primary screen.
    QPoint placedBy(Point (*rule)(Size, Rect, Rect)) const;
    Module1& record() const;

    // Runs `handler` as an event handler of this window when `button` is clicked.
    template <typename Button, typename Handler> void onClick(Button* button, Handler handler);

private:
    WindowLayer& layer_;
    const WindowKind kind_;
};

// Owns every open window: `open` creates one, `close` and the destructor delete it.
// Expects the application set up to let it decide when the program ends (quitting on
// the last window closed turned off) and the common look installed.
class WindowLayer final : public QObject {
public:
    // `separator` is the regional decimal separator; `onEnd` is called when the
    // program should end (after a handler, with no window open).
    WindowLayer(RandomSource& random, std::string separator, std::function<void()> onEnd);
    ~WindowLayer() override;

    WindowLayer(const WindowLayer&) = delete;
    WindowLayer& operator=(const WindowLayer&) = delete;

    Module1& record() { return record_; }
    RandomSource& random() { return random_; }
    const std::string& separator() const { return separator_; }

    // Opens the window of kind W: builds it, runs its load handler, shows it at its
    // placement and makes it active; or, if one is open, brings that one to the front.
    template <typename W> W& open();

    // Closes a window: hidden at once, destroyed once its handler has returned.
    void close(Form& window);

    // The open window of kind W, if any.
    template <typename W> W* find() const { return static_cast<W*>(formFor(W::kind)); }

    // Open windows from the bottom to the top of the program's stacking order, and the
    // active one, as the core's window model has them.
    std::vector<Form*> openWindows() const;
    Form* active() const;

    // Puts what `window` says onto its controls' accessible names and descriptions,
    // changing only what differs, so that a screen reader hears each change once. The
    // layer does this before a window shows and after every handler; a window whose
    // handler moves the focus does it first, so the control is named when the focus
    // arrives.
    void speak(Form& window);

    // Says `words` to a screen reader at once, wherever the focus is in `window`.
    void announce(Form& window, std::string_view words);

    // Runs an event handler. When the outermost handler returns: if no window is open
    // the program ends, and if the active window was closed, the topmost open one
    // becomes active.
    void handle(const std::function<void()>& handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show(Form& window);
    void activate(Form& window);
    void afterHandler(std::optional<WindowKind> reactivate);
    Form* formFor(WindowKind kind) const;
    bool isOpen(const Form* form) const;
    Form* formOf(QObject* object) const;
    bool pressedByEnter(QObject* watched, const QKeyEvent& key) const;
    void tellOfWindowsBehind();

    Module1 record_;
    RandomSource& random_;
    std::string separator_;
    std::function<void()> onEnd_;
    WindowModel model_;
    std::map<WindowKind, Form*> forms_; // the open windows, owned
    std::vector<Form*> openedNow_;      // shown since the outermost handler began
};

template <typename W> W& WindowLayer::open() {
    W* window = find<W>();
    handle([&] {
        if (window) {
            activate(*window);
            return;
        }
        window = new W(*this); // owned by the layer until close() or its destructor
        show(*window);         // runs load first
    });
    return *window;
}

template <typename Button, typename Handler> void Form::onClick(Button* button, Handler handler) {
    QObject::connect(button, &Button::clicked, this, [this, handler] { layer_.handle(handler); });
}

} // namespace talsmedja
