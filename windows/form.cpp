// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/form.hpp"

#include "core/forms.hpp"
#include "core/placement.hpp"
#include "ui_frm_alternativ.h"
#include "ui_frm_betyg.h"
#include "ui_frm_fel.h"
#include "ui_frm_fel2.h"
#include "ui_frm_info.h"
#include "ui_frm_login.h"
#include "ui_frm_rakna.h"
#include "ui_frm_summa.h"
#include "ui_frm_tips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QScreen>

namespace talsmedja {
namespace {

// A window made from the generated form class `Ui`.
template <typename Ui> class Window final : public Form {
public:
    explicit Window(WindowKind kind) : Form(kind) { ui_.setupUi(this); }

private:
    Ui ui_;
};

} // namespace

QPoint Form::placement() const {
    const auto rect = [](const QRect& r) { return Rect{r.x(), r.y(), r.width(), r.height()}; };
    const QScreen* screen = QGuiApplication::primaryScreen();
    const Point p = placeWindow(kind_, {width(), height()}, rect(screen->geometry()),
                                rect(screen->availableGeometry()));
    return {p.x, p.y};
}

Form* createForm(WindowKind kind) {
    Form* form = nullptr;
    switch (kind) {
    case WindowKind::login:
        form = new Window<Ui::frmLOGIN>(kind);
        break;
    case WindowKind::choice:
        form = new Window<Ui::frmALTERNATIV>(kind);
        break;
    case WindowKind::quiz:
        form = new Window<Ui::frmRÄKNA>(kind);
        break;
    case WindowKind::summary:
        form = new Window<Ui::frmSUMMA>(kind);
        break;
    case WindowKind::grade:
        form = new Window<Ui::frmBETYG>(kind);
        break;
    case WindowKind::missing:
        form = new Window<Ui::frmFEL>(kind);
        break;
    case WindowKind::forbidden:
        form = new Window<Ui::frmFEL2>(kind);
        break;
    case WindowKind::tip:
        form = new Window<Ui::frmTIPS>(kind);
        break;
    case WindowKind::about:
        form = new Window<Ui::frmINFO>(kind);
        break;
    }
    // The forms list controls in tab order, so a button may come before a frame it lies
    // on ("Gå till summering"): buttons lie in front, as on the desktop they were drawn.
    for (auto* button : form->findChildren<QAbstractButton*>()) {
        button->raise();
    }
    // A picture as an icon finds its @2x twin, so it stays sharp on a dense screen.
    for (const FormControl& c : formOf(kind).controls) {
        if (!c.picture.empty()) {
            if (auto* label = form->findChild<QLabel*>(toQt(c.name))) {
                label->setPixmap(QIcon(QStringLiteral(":/images/") + toQt(c.picture))
                                     .pixmap(label->size(), qApp->devicePixelRatio()));
            }
        }
    }
    return form;
}

} // namespace talsmedja
