// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/window_model.hpp"

#include <algorithm>

namespace talsmedja {

const std::array<WindowKindRow, windowKindCount> windowKinds{{
    {WindowKind::login, "frmLOGIN", Placement::centred},
    {WindowKind::choice, "frmALTERNATIV", Placement::centred},
    {WindowKind::quiz, "frmRÄKNA", Placement::centred},
    {WindowKind::summary, "frmSUMMA", Placement::centred},
    {WindowKind::grade, "frmBETYG", Placement::centred},
    {WindowKind::missing, "frmFEL", Placement::centred},
    {WindowKind::forbidden, "frmFEL2", Placement::centred},
    {WindowKind::tip, "frmTIPS", Placement::besideQuiz},
    {WindowKind::about, "frmINFO", Placement::centred},
    {WindowKind::teacher, "frmLÄRARE", Placement::centred},
}};

std::string_view nameOf(WindowKind kind) {
    return windowKinds[static_cast<std::size_t>(kind)].name;
}

Placement placementOf(WindowKind kind) {
    return windowKinds[static_cast<std::size_t>(kind)].placement;
}

std::optional<WindowKind> windowNamed(std::string_view name) {
    for (const WindowKindRow& row : windowKinds) {
        if (row.name == name) {
            return row.kind;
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
