// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/window_model.hpp"

#include <algorithm>

namespace talsmedja {

// Keeps the open windows as a stack without duplicates, the active one on top once activated. A
// window must be added before activate has an effect, and each enterHandler needs its
// leaveHandler, since the end and any reactivation are decided only when the depth is back at
// zero.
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
    // active_ stays empty here: the caller has to activate the returned window.
    if (!active_) {
        return {true, stack_.back()};
    }
    return {true, std::nullopt};
}

} // namespace talsmedja
