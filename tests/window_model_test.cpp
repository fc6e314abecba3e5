// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/forms.hpp"
#include "core/window_model.hpp"

#include <gtest/gtest.h>

using namespace talsmedja;
using W = WindowKind;
using Stack = std::vector<WindowKind>;

namespace {

// One event handler's worth of changes, and what the model says when it returns.
template <typename Changes> WindowModel::AfterHandler handler(WindowModel& model, Changes changes) {
    model.enterHandler();
    changes();
    return model.leaveHandler();
}

// Opening as the window layer does it: a new window goes on top and becomes active.
void open(WindowModel& model, WindowKind kind) {
    model.add(kind);
    model.activate(kind);
}

TEST(WindowModel, MovingOnNeverEndsTheProgramButClosingTheLastWindowDoes) {
    WindowModel model;
    handler(model, [&] { open(model, W::frmLOGIN); });
    const auto after = handler(model, [&] {
        model.remove(W::frmLOGIN); // "Logga In": close, then open the next
        EXPECT_TRUE(model.stack().empty());
        open(model, W::frmALTERNATIV);
    });
    EXPECT_TRUE(after.outermost);
    EXPECT_FALSE(model.ended());
    EXPECT_EQ(model.stack(), Stack{W::frmALTERNATIV});

    handler(model, [&] { model.remove(W::frmALTERNATIV); });
    EXPECT_TRUE(model.ended());
    EXPECT_FALSE(model.active());
}

TEST(WindowModel, OneWindowOfAKindAndOpeningItAgainBringsItToTheFront) {
    WindowModel model;
    handler(model, [&] {
        open(model, W::frmLOGIN);
        open(model, W::frmINFO);
        open(model, W::frmLOGIN); // back into the login window
        open(model, W::frmINFO);  // "Info" twice
    });
    EXPECT_EQ(model.stack(), (Stack{W::frmLOGIN, W::frmINFO}));
    EXPECT_EQ(model.active(), W::frmINFO);
}

TEST(WindowModel, WhenTheActiveWindowClosesTheTopmostBecomesActiveAfterTheHandler) {
    WindowModel model;
    handler(model, [&] {
        open(model, W::frmRÄKNA);
        open(model, W::frmFEL);
    });
    const auto after = handler(model, [&] {
        model.remove(W::frmFEL); // "Tillbaka"
        EXPECT_FALSE(model.active()) << "none until the handler has returned";
    });
    EXPECT_EQ(after.reactivate, W::frmRÄKNA); // its activate handler puts the focus back
    EXPECT_FALSE(model.ended());
}

TEST(WindowModel, OnlyTheOutermostHandlerDecides) {
    WindowModel model;
    model.enterHandler();
    open(model, W::frmLOGIN);
    model.enterHandler(); // a load handler inside the click's handler
    model.remove(W::frmLOGIN);
    const auto inner = model.leaveHandler();
    EXPECT_FALSE(inner.outermost);
    EXPECT_FALSE(model.ended());
    open(model, W::frmALTERNATIV);
    EXPECT_TRUE(model.leaveHandler().outermost);
    EXPECT_FALSE(model.ended());
}

TEST(WindowModel, ALeftOpenWindowKeepsTheProgramRunning) {
    WindowModel model;
    handler(model, [&] {
        open(model, W::frmLOGIN);
        open(model, W::frmINFO);
    });
    const auto after = handler(model, [&] { model.remove(W::frmLOGIN); });
    EXPECT_FALSE(model.ended());
    EXPECT_FALSE(after.reactivate) << "the about window was active and still is";
    handler(model, [&] { model.remove(W::frmINFO); });
    EXPECT_TRUE(model.ended());
}

TEST(WindowModel, EveryWindowHasItsName) {
    const std::pair<W, const char*> names[] = {
        {W::frmLOGIN, "frmLOGIN"}, {W::frmALTERNATIV, "frmALTERNATIV"},
        {W::frmRÄKNA, "frmRÄKNA"}, {W::frmSUMMA, "frmSUMMA"},
        {W::frmBETYG, "frmBETYG"}, {W::frmFEL, "frmFEL"},
        {W::frmFEL2, "frmFEL2"},   {W::frmTIPS, "frmTIPS"},
        {W::frmINFO, "frmINFO"},
    };
    for (const auto& [kind, name] : names) {
        EXPECT_EQ(nameOf(kind), name);
        EXPECT_EQ(windowNamed(name), kind);
    }
    EXPECT_FALSE(windowNamed("frmRAKNA"));
    EXPECT_FALSE(windowNamed(""));
}

TEST(WindowModel, TheTableOfKindsIsInTheirOrderAndEachHasAForm) {
    for (std::size_t i = 0; i < windowKinds.size(); ++i) {
        const WindowKindRow& row = windowKinds[i];
        EXPECT_EQ(static_cast<std::size_t>(row.kind), i) << row.name;
        const WindowForm& form = formOf(row.kind);
        EXPECT_EQ(form.window, row.name);
        ASSERT_FALSE(form.controls.empty()) << row.name;
        // The outer frame first, the frame everything else lies in.
        EXPECT_EQ(form.controls.front().kind, ControlKind::frame) << row.name;
        EXPECT_TRUE(form.controls.front().parent.empty()) << row.name;
        for (const FormControl& c : form.controls.subspan(1)) {
            EXPECT_TRUE(controlOf(row.kind, c.parent)) << row.name << "." << c.name;
        }
    }
    EXPECT_EQ(formOf(W::frmRÄKNA).caption, "Talsmedja - Börja Räkna");
    EXPECT_EQ(controlOf(W::frmRÄKNA, "txtSvar")->kind, ControlKind::box);
    EXPECT_FALSE(controlOf(W::frmRÄKNA, "txtNAME"));
    EXPECT_EQ(largestForm().width, 329);
    EXPECT_EQ(largestForm().height, 213);
}

} // namespace
