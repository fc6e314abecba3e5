// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The first window: the pupil types a name, or opens the about window, or leaves. What
// its buttons do is the program's (core/program.cpp); this is the form.
#pragma once

#include "ui_frm_login.h"
#include "windows/form.hpp"

namespace talsmedja {

class frmLOGIN final : public Form {
public:
    static constexpr WindowKind kind = WindowKind::login;
    frmLOGIN();

private:
    Ui::frmLOGIN ui;
};

} // namespace talsmedja
