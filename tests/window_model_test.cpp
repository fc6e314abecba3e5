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
    handler(model, [&] { open(model, W::login); });
    const auto after = handler(model, [&] {
        model.remove(W::login); // "Logga In": close, then open the next
        EXPECT_TRUE(model.stack().empty());
        open(model, W::choice);
    });
    EXPECT_TRUE(after.outermost);
    EXPECT_FALSE(model.ended());
    EXPECT_EQ(model.stack(), Stack{W::choice});

    handler(model, [&] { model.remove(W::choice); });
    EXPECT_TRUE(model.ended());
    EXPECT_FALSE(model.active());
}

TEST(WindowModel, OneWindowOfAKindAndOpeningItAgainBringsItToTheFront) {
    WindowModel model;
    handler(model, [&] {
        open(model, W::login);
        open(model, W::about);
        open(model, W::login); // back into the login window
        open(model, W::about); // "Info" twice
    });
    EXPECT_EQ(model.stack(), (Stack{W::login, W::about}));
    EXPECT_EQ(model.active(), W::about);
}

TEST(WindowModel, WhenTheActiveWindowClosesTheTopmostBecomesActiveAfterTheHandler) {
    WindowModel model;
    handler(model, [&] {
        open(model, W::quiz);
        open(model, W::missing);
    });
    const auto after = handler(model, [&] {
        model.remove(W::missing); // "Tillbaka"
        EXPECT_FALSE(model.active()) << "none until the handler has returned";
    });
    EXPECT_EQ(after.reactivate, W::quiz); // its activate handler puts the focus back
    EXPECT_FALSE(model.ended());
}

TEST(WindowModel, OnlyTheOutermostHandlerDecides) {
    WindowModel model;
    model.enterHandler();
    open(model, W::login);
    model.enterHandler(); // a load handler inside the click's handler
    model.remove(W::login);
    const auto inner = model.leaveHandler();
    EXPECT_FALSE(inner.outermost);
    EXPECT_FALSE(model.ended());
    open(model, W::choice);
    EXPECT_TRUE(model.leaveHandler().outermost);
    EXPECT_FALSE(model.ended());
}

TEST(WindowModel, ALeftOpenWindowKeepsTheProgramRunning) {
    WindowModel model;
    handler(model, [&] {
        open(model, W::login);
        open(model, W::about);
    });
    const auto after = handler(model, [&] { model.remove(W::login); });
    EXPECT_FALSE(model.ended());
    EXPECT_FALSE(after.reactivate) << "the about window was active and still is";
    handler(model, [&] { model.remove(W::about); });
    EXPECT_TRUE(model.ended());
}

// A face names windows by their forms' names: each kind is found again by its name, and
// no other name finds one.
TEST(WindowModel, EveryWindowIsFoundByItsFormsName) {
    for (std::size_t i = 0; i < windowKindCount; ++i) {
        const auto kind = static_cast<WindowKind>(i);
        EXPECT_EQ(nameOf(kind), formOf(kind).window);
        EXPECT_EQ(windowNamed(nameOf(kind)), kind) << nameOf(kind);
    }
    for (const char* unknown : {"frmRAKNA", "", "frmlogin", "frmLOGIN ", "txtSvar"}) {
        EXPECT_FALSE(windowNamed(unknown)) << unknown;
    }
}

TEST(WindowModel, EachKindHasItsFormWithItsOuterFrameFirst) {
    for (std::size_t i = 0; i < windowKindCount; ++i) {
        const auto kind = static_cast<WindowKind>(i);
        const WindowForm& form = formOf(kind);
        EXPECT_EQ(form.kind, kind) << form.window;
        ASSERT_FALSE(form.controls.empty()) << form.window;
        // The outer frame first, the frame everything else lies in.
        EXPECT_EQ(form.controls.front().kind, ControlKind::frame) << form.window;
        EXPECT_TRUE(form.controls.front().parent.empty()) << form.window;
        for (const FormControl& c : form.controls.subspan(1)) {
            EXPECT_TRUE(controlOf(kind, c.parent)) << form.window << "." << c.name;
        }
    }
    EXPECT_EQ(formOf(W::quiz).caption, "Talsmedja - Börja Räkna");
    EXPECT_EQ(controlOf(W::quiz, "txtSvar")->kind, ControlKind::box);
    EXPECT_FALSE(controlOf(W::quiz, "txtNAME"));
    // The pupil's windows are fitted to a screen without the teacher's, which is larger.
    EXPECT_EQ(largestForm().width, 329);
    EXPECT_EQ(largestForm().height, 213);
    EXPECT_TRUE(formOf(W::teacher).forTeacher);
    EXPECT_EQ(largestForm(true).width, formOf(W::teacher).width);
    EXPECT_EQ(largestForm(true).height, formOf(W::teacher).height);
    EXPECT_GT(formOf(W::teacher).width, 329);
}

} // namespace
