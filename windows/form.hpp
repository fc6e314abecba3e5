// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The Qt windows: every one is its Qt Designer form and nothing more. What its controls
// do is the program's (core/program.cpp); how it looks is look.cpp's.
#pragma once

#include "core/window_model.hpp"

#include <QString>
#include <QWidget>
#include <string_view>

namespace talsmedja {

class Program;

// The core speaks UTF-8.
inline QString toQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

class Form : public QWidget {
public:
    explicit Form(WindowKind kind) : kind_(kind) {}

    WindowKind kind() const { return kind_; }

    // The top left corner at which the window opens on the primary screen, as `program`
    // places it.
    QPoint placement(const Program& program) const;

private:
    const WindowKind kind_;
};

// A window made from the generated form class `Ui`.
template <typename Ui> class FormWindow final : public Form {
public:
    explicit FormWindow(WindowKind kind) : Form(kind) { ui_.setupUi(this); }

private:
    Ui ui_;
};

// A new window of `kind` made from its form's generated class (made at build time from
// the forms, by cmake/forms.py).
Form* newForm(WindowKind kind);

// A new window of `kind`, built from its form and not yet shown.
Form* createForm(WindowKind kind);

} // namespace talsmedja
