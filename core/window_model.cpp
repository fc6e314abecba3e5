// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/window_model.hpp"

#include <algorithm>

namespace talsmedja {

std::string_view nameOf(WindowKind kind) {
    switch (kind) {
    case WindowKind::frmLOGIN:
        return "frmLOGIN";
    case WindowKind::frmALTERNATIV:
        return "frmALTERNATIV";
    case WindowKind::frmRÄKNA:
        return "frmRÄKNA";
    case WindowKind::frmSUMMA:
        return "frmSUMMA";
    case WindowKind::frmBETYG:
        return "frmBETYG";
    case WindowKind::frmFEL:
        return "frmFEL";
    case WindowKind::frmFEL2:
        return "frmFEL2";
    case WindowKind::frmTIPS:
        return "frmTIPS";
    case WindowKind::frmINFO:
        return "frmINFO";
    }
    return "";
}

std::optional<WindowKind> windowNamed(std::string_view name) {
    for (int k = 0; k <= static_cast<int>(WindowKind::frmINFO); ++k) {
        if (nameOf(static_cast<WindowKind>(k)) == name) {
            return static_cast<WindowKind>(k);
        }
    }
    return std::nullopt;
}

bool WindowModel::isOpen(WindowKind kind) const {
    return std::find(stack_.begin(), stack_.end(), kind) != stack_.end();
}

void WindowModel::add(WindowKind kind) {
    if (!isOpen(kind)) {
        stack_.push_back(kind);
        ended_ = false;
    }
}

void WindowModel::activate(WindowKind kind) {
    if (!isOpen(kind)) {
        return;
    }
    stack_.erase(std::remove(stack_.begin(), stack_.end(), kind), stack_.end());
    stack_.push_back(kind);
    active_ = kind;
}

void WindowModel::remove(WindowKind kind) {
    stack_.erase(std::remove(stack_.begin(), stack_.end(), kind), stack_.end());
    if (active_ == kind) {
        active_.reset();
    }
}

WindowModel::AfterHandler WindowModel::leaveHandler() {
    if (--depth_ > 0) {
        return {};
    }
    depth_ = 0;
    if (stack_.empty()) {
        active_.reset();
        ended_ = true;
        return {true, std::nullopt};
    }
    if (!active_) {
        return {true, stack_.back()};
    }
    return {true, std::nullopt};
}

} // namespace talsmedja
