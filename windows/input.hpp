// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The input unit of the Qt face: forwards what the pupil does to the program, by each
// control's name, and hands the program's answer to the window layer. Every key goes to
// the program before any widget sees it, which says whether the toolkit may have it;
// buttons report their clicks, option buttons their choosing, text boxes whatever text
// entered them by any way, and the desktop a window it closed.
#pragma once

#include "core/program.hpp"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <string>

class QKeyEvent;

namespace talsmedja {

class Form;

// What the input unit needs of the window layer: the program the pupil acts on, a way to
// carry out its answers, the open window of a kind, and whether the layer is drawing (what
// the widgets report meanwhile is its own doing).
struct InputHost {
    Program& program;
    std::function<void(Effects)> carryOut;
    std::function<Form*(WindowKind)> window;
    std::function<bool()> drawing;
};

class Input final : public QObject {
public:
    explicit Input(InputHost host);
    ~Input() override;

    // Connects a new window's controls to the program.
    void bind(Form& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Form* formOf(QObject* object) const;
    // The name of the form's control that `object` is or lies in; "" for the window.
    std::string controlOf(const Form& form, QObject* object) const;
    bool key(QObject* watched, QKeyEvent& key);

    // What a key event carries that tells one key from the next: Qt builds each key's
    // event in the same place, so its address alone does not.
    struct KeyIdentity {
        const QEvent* event = nullptr;
        int type = 0;
        int key = 0;
        int modifiers = 0;
        quint32 scanCode = 0;
        quint64 timestamp = 0;
        bool repeat = false;
        QString text;
        friend bool operator==(const KeyIdentity&, const KeyIdentity&) = default;
    };
    static KeyIdentity identityOf(const QKeyEvent& key);

    InputHost host_;
    // The last key told to the program, and the widget it hit.
    KeyIdentity lastKey_;
    QPointer<QObject> lastKeyTarget_;
};

} // namespace talsmedja
