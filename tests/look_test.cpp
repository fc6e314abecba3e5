// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The look that every window shares, checked on all nine of them.
#include "tests/support/window_fixture.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QScreen>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <vector>

using namespace talsmedja;

namespace {

class Look : public test::WindowTest {
protected:
    // A division drill on "Medel": the tip opens beside the quiz window.
    Form& tip() {
        logIn("Ada");
        startDrill("Option4", "Option6", Level::medium, {{20, 40}});
        return *window("frmTIPS");
    }
};

TEST_F(Look, CentredInWholePixelsAndTheTipOffCentre) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const Form& login = *window("frmLOGIN");
    EXPECT_EQ(login.pos(),
              QPoint((screen.width() - login.width()) / 2, (screen.height() - login.height()) / 2));
    const Form& tip = this->tip();
    // Beside the quiz window where it fits (the offscreen screen at scale 1); at scale 2
    // the screen is 400 pixels wide, and the tip moves just far enough to show whole.
    const bool fits = 405 + tip.width() <= screen.width() && 158 + tip.height() <= screen.height();
    EXPECT_EQ(tip.pos(), fits ? QPoint(405, 158) : QPoint(screen.width() - tip.width(), 158));
    EXPECT_TRUE(screen.contains(tip.geometry()));
    EXPECT_TRUE(tip.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(tip.minimumSize(), tip.maximumSize());
}

// The keyboard's focus shows, on every control Tab comes to: each Tab through the
// teacher's window and the summary changes the pixels of the control it comes to, as a
// dotted line inside it.
TEST_F(Look, TheFocusShowsOnEveryControlTabComesTo) {
    const auto focusShows = [&](const char* windowName, int tabs) {
        Form* w = window(windowName);
        ASSERT_NE(w, nullptr);
        w->activateWindow();
        flush();
        for (int i = 0; i < tabs; ++i) {
            QImage before = w->grab().toImage();
            QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Tab);
            flush();
            QWidget* now = w->focusWidget();
            ASSERT_NE(now, nullptr);
            const QImage after = w->grab().toImage();
            const QRect at(now->mapTo(w, QPoint(0, 0)), now->size());
            const qreal scale = after.devicePixelRatio();
            int changed = 0;
            for (int y = at.top(); y <= at.bottom(); ++y) {
                for (int x = at.left(); x <= at.right(); ++x) {
                    changed += before.pixel(int(x * scale), int(y * scale)) !=
                               after.pixel(int(x * scale), int(y * scale));
                }
            }
            EXPECT_GT(changed, 10) << windowName << "." << now->objectName().toStdString();
        }
    };
    restart("talsmedja:larare");
    focusShows("frmLÄRARE", 8);
    restart();
    reachSummary("Ada", 10);
    focusShows("frmSUMMA", 3);
}

// The dialogs the toolkit itself draws for the program speak Swedish, as every other
// text does: the print dialog and the file dialog, every word of them.
TEST_F(Look, TheToolkitsOwnDialogsSpeakSwedish) {
    flush(); // (Qt's texts are set up once the event loop runs)
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    QPrintDialog print(&printer);
    QFileDialog files(nullptr, QStringLiteral("Spara tabellen"));
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptSave);
    const QStringList english{
        "Name:", "Location:", "Properties", "Options >>", "Output file:", "Print to File (PDF)",
        "Print", "Cancel",    "Save",       "Look in:",   "File name:",   "Files of type:",
        "Type:", "Copies",    "Collate",    "Pages from"};
    for (QDialog* dialog : {static_cast<QDialog*>(&print), static_cast<QDialog*>(&files)}) {
        dialog->show();
        flush();
        QStringList shown;
        for (const auto* label : dialog->findChildren<QLabel*>()) {
            shown << label->text().remove('&');
        }
        for (const auto* button : dialog->findChildren<QAbstractButton*>()) {
            shown << button->text().remove('&');
        }
        for (const auto* frame : dialog->findChildren<QGroupBox*>()) {
            shown << frame->title().remove('&');
        }
        for (const QString& word : english) {
            EXPECT_FALSE(shown.contains(word))
                << word.toStdString() << " in " << dialog->metaObject()->className();
        }
        dialog->hide();
    }
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print to File (PDF)"),
              QString("Skriv ut till fil (PDF)"));
}

// The background colour must really show, on every kind of control that carries it,
// and text boxes must keep theirs.
TEST_F(Look, EveryControlShowsTheShadowColour) {
    const QRgb shadow = QApplication::palette().color(QPalette::Dark).rgb();
    int windows = 0;
    tour([&](Form& form) {
        QWidget* w = &form;
        ++windows;
        const QImage image = w->grab().toImage();
        const qreal scale = image.devicePixelRatio();
        EXPECT_EQ(image.pixel(2, 2), shadow) << w->objectName().toStdString();
        for (auto* c : w->findChildren<QWidget*>()) {
            const auto name = w->objectName().toStdString() + "." + c->objectName().toStdString();
            if (!c->isVisibleTo(w) || c->objectName() == "Image1") {
                continue;
            }
            // A point clear of text and bevels: the middle of the right edge's inside.
            const QPoint spot = c->mapTo(w, QPoint(c->width() - 4, c->height() - 5)) * scale;
            if (qobject_cast<QLineEdit*>(c)) {
                EXPECT_EQ(image.pixel(spot), c->palette().color(QPalette::Base).rgb()) << name;
                EXPECT_NE(c->palette().color(QPalette::Base).rgb(), shadow) << name;
            } else if (qobject_cast<QLabel*>(c) || qobject_cast<QAbstractButton*>(c)) {
                EXPECT_EQ(image.pixel(spot), shadow) << name;
            }
        }
    });
    EXPECT_EQ(windows, 9);
}

// The lines a word-wrapped label shows, as the label lays them out.
QStringList wrappedLines(const QLabel& label, const QString& text) {
    QTextLayout layout(text, label.font());
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label.contentsRect().width());
    }
    layout.endLayout();
    QStringList lines;
    for (int i = 0; i < layout.lineCount(); ++i) {
        lines << text.mid(layout.lineAt(i).textStart(), layout.lineAt(i).textLength()).trimmed();
    }
    return lines;
}

TEST_F(Look, TheTipPutsItsLastWordsOnALineOfTheirOwn) {
    auto* label = tip().findChild<QLabel*>("lblTIPS");
    ASSERT_NE(label, nullptr);
    const QString text = label->text();
    ASSERT_EQ(text.count(QString(21, ' ')), 1);
    const QStringList lines = wrappedLines(*label, text);
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.back(), "med två decimaler.");
    EXPECT_TRUE(lines[lines.size() - 2].endsWith("svara"));
    // It is the run of spaces that does it: with one space the words would join.
    QString joined = text;
    joined.replace(QString(21, ' '), " ");
    EXPECT_NE(wrappedLines(*label, joined).back(), "med två decimaler.");
}

// Liberation Sans runs wider than the original font; no text may be cut off for it.
TEST_F(Look, EveryFixedTextFitsItsBox) {
    tour([&](Form& form) {
        QWidget* w = &form;
        for (auto* label : w->findChildren<QLabel*>()) {
            const QRect box = label->contentsRect();
            const QRect needed =
                label->fontMetrics().boundingRect(box, Qt::TextWordWrap, label->text());
            EXPECT_LE(needed.height(), box.height())
                << w->objectName().toStdString() << "." << label->objectName().toStdString();
        }
        for (auto* option : w->findChildren<QRadioButton*>()) {
            // What the option really paints: indicator, spacing and caption.
            QImage painted(option->size(), QImage::Format_RGB32);
            painted.fill(Qt::white);
            option->render(&painted);
            QRect used;
            for (int y = 0; y < painted.height(); ++y) {
                for (int x = 0; x < painted.width(); ++x) {
                    if (painted.pixel(x, y) != option->palette().color(QPalette::Window).rgb()) {
                        used |= QRect(x, y, 1, 1);
                    }
                }
            }
            EXPECT_LT(used.right(), option->width() - 1) << option->objectName().toStdString();
        }
    });
}

// On a dense screen (QT_SCALE_FACTOR=2) every window is that much larger in device
// pixels, and the picture uses its own pixels rather than a blurred enlargement.
TEST_F(Look, WindowsAndThePictureScaleWithTheScreen) {
    const qreal scale = qApp->devicePixelRatio();
    tour([&](Form& w) {
        EXPECT_EQ(w.grab().toImage().size(), w.size() * scale) << w.objectName().toStdString();
    });
    restart();
    click("frmLOGIN", "cmbINFO");
    const QPixmap picture = control<QLabel>("frmINFO", "Image1")->pixmap();
    EXPECT_EQ(picture.deviceIndependentSize(), QSizeF(100, 55));
    EXPECT_EQ(picture.size(), QSize(100, 55) * scale);
    const QImage pixels = picture.toImage();
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const QRgb c = pixels.pixel(x, y) & 0xffffff;
            ASSERT_TRUE(c == 0 || c == 0xffffff) << "a grey pixel at " << x << ", " << y;
        }
    }
}

} // namespace
// A click anywhere on an option button or a check box chooses it, past its caption too:
// the whole box is what a pointer aims at.
TEST_F(Look, AClickAnywhereOnAnOptionOrACheckBoxChoosesIt) {
    restart("talsmedja:larare");
    for (const char* name : {"chkMINUS", "optTABELL"}) {
        auto* control = this->control<QAbstractButton>("frmLÄRARE", name);
        ASSERT_NE(control, nullptr);
        const bool before = control->isChecked();
        QTest::mouseClick(control, Qt::LeftButton, {},
                          QPoint(control->width() - 4, control->height() / 2));
        flush();
        EXPECT_NE(control->isChecked(), before) << name;
    }
}
