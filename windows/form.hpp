// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The base of every Qt window: which kind of window it is, and where it opens.
#pragma once

#include "core/window_model.hpp"

#include <QString>
#include <QWidget>
#include <string_view>

namespace talsmedja {

// The core speaks UTF-8.
inline QString toQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

class Form : public QWidget {
public:
    explicit Form(WindowKind kind) : kind_(kind) {}

    WindowKind kind() const { return kind_; }

    // The top left corner at which the window opens on the primary screen, as the
    // program places its kind.
    QPoint placement() const;

private:
    const WindowKind kind_;
};

} // namespace talsmedja
