// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The shared pupil scenarios played by the Qt windows on a real X server with a window
// manager (tests/x11/on_desk.py starts them): keys go to the window the X server has
// focused, clicks land on the controls, and what the X server and the widgets then say
// is checked: which window is active, which control has the focus, what each shows, and
// what the widgets tell a screen reader: the outer frame of a window the focus enters,
// the notification that carries news, and the words a window behind adds to the focused
// control. The screen-reader test proves that Orca speaks them.
#include "tests/support/scenarios.hpp"
#include "tests/support/scripted_random.hpp"
#include "windows/window_layer.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QWindow>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using namespace talsmedja;

namespace {

// What the widgets tell a screen reader as the program's words reach them: the outer
// frame of a window the focus enters, and each notification as it shows.
class Listener final : public QObject {
public:
    std::string heard;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        const auto add = [this](const QString& words) {
            if (!words.isEmpty()) {
                heard += (heard.empty() ? "" : " ") + words.toStdString();
            }
        };
        if (widget && event->type() == QEvent::FocusIn && widget->window() != lastWindow_) {
            lastWindow_ = widget->window();
            if (auto* frame =
                    lastWindow_->findChild<QGroupBox*>(QString(), Qt::FindDirectChildrenOnly)) {
                add(frame->accessibleName());
            }
        } else if (widget && event->type() == QEvent::Show &&
                   widget->objectName() == "talsmedjaAnnouncer") {
            add(widget->accessibleName());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> lastWindow_;
};

class QtFace {
public:
    explicit QtFace(const std::string& address) {
        qApp->installEventFilter(&listener_);
        // The desktop's dialogs answered as a user would: the table saved to a file of the
        // test's, printed to a PDF of its own.
        DeskDialogs dialogs;
        dialogs.saveAs = [this](QWidget&, const QString& suggested) -> std::optional<QString> {
            EXPECT_EQ(suggested.toStdString(), "klassens-resultat.csv");
            return files_.filePath(suggested);
        };
        dialogs.print = [this](QWidget&, QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(files_.filePath("utskrift.pdf"));
            return true;
        };
        dialogs.pictures = [](QWidget&) { return QStringList(); };
        layer_ = std::make_unique<WindowLayer>(
            random_, ",", [this] { ended_ = true; }, &clock_, std::move(dialogs));
        layer_->start(address);
        settle();
    }
    ~QtFace() { qApp->removeEventFilter(&listener_); }

    void act(const test::Step& step) {
        listener_.heard.clear();
        before_ = behindWords();
        if (step.verb == "type") {
            for (const QChar c : QString::fromStdString(step.rest)) {
                QTest::keyClick(keyWindow(), c.toLatin1());
                settle();
            }
        } else if (step.verb == "key" || step.verb == "hold") {
            const KeyChord chord = test::chordNamed(step.rest);
            Qt::KeyboardModifiers modifiers;
            modifiers.setFlag(Qt::ControlModifier, chord.ctrl);
            modifiers.setFlag(Qt::AltModifier, chord.alt);
            modifiers.setFlag(Qt::MetaModifier, chord.meta);
            modifiers.setFlag(Qt::ShiftModifier, chord.shift);
            const int key = chord.named == "Enter"       ? Qt::Key_Return
                            : chord.named == "Backspace" ? Qt::Key_Backspace
                            : chord.named == "Escape"    ? Qt::Key_Escape
                            : chord.named == "Tab" ? (chord.shift ? Qt::Key_Backtab : Qt::Key_Tab)
                            : chord.named == "ArrowDown"  ? Qt::Key_Down
                            : chord.named == "ArrowUp"    ? Qt::Key_Up
                            : chord.named == "ArrowLeft"  ? Qt::Key_Left
                            : chord.named == "ArrowRight" ? Qt::Key_Right
                            : chord.text == " "           ? Qt::Key_Space
                                                : QChar(chord.text.at(0)).toUpper().unicode();
            const QString text = chord.text == " " ? QStringLiteral(" ")
                                 : chord.named.empty() && !chord.ctrl
                                     ? QString::fromStdString(chord.text)
                                     : QString();
            if (step.verb == "key") {
                QTest::keyClick(keyWindow(), static_cast<Qt::Key>(key), modifiers);
            } else {
                // Held down: the press, two of the repeats a held key sends, the release;
                // each to whatever has the focus by then.
                QTest::keyPress(keyWindow(), static_cast<Qt::Key>(key), modifiers);
                settle();
                for (int i = 0; i < 2; ++i) {
                    QKeyEvent repeat(QEvent::KeyPress, key, modifiers, text, true);
                    QApplication::sendEvent(QApplication::focusWidget(), &repeat);
                    settle();
                }
                QTest::keyRelease(keyWindow(), static_cast<Qt::Key>(key), modifiers);
            }
        } else if (step.verb == "compose") {
            QInputMethodEvent commit;
            commit.setCommitString(QString::fromStdString(step.rest));
            QCoreApplication::sendEvent(QApplication::focusWidget(), &commit);
        } else if (step.verb == "address") {
            layer_->follow("talsmedja:" + step.rest);
            settle();
        } else if (step.verb == "loaded") {
            // The program is here from the start.
        } else if (step.verb == "paste") {
            // On the desktop's clipboard, and pasted with Ctrl+V where the focus is.
            QGuiApplication::clipboard()->setText(QString::fromStdString(step.rest));
            QTest::keyClick(keyWindow(), Qt::Key_V, Qt::ControlModifier);
        } else if (step.verb == "wait") {
            clock_.pass(static_cast<std::int64_t>(std::stod(step.rest) * 1000));
        } else if (step.verb == "click") {
            QWidget* control = find(step.words.at(0), step.words.at(1));
            ASSERT_TRUE(control) << "line " << step.line;
            QWidget* window = control->window();
            const QPoint at = control->mapTo(window, control->rect().center());
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
        } else {
            FAIL() << "line " << step.line << ": no such action " << step.verb;
        }
        settle();
    }

    void expect(const test::Step& step) {
        const std::string where = "line " + std::to_string(step.line);
        if (step.verb == "windows") {
            std::vector<std::string> names;
            for (const Form* form : layer_->openWindows()) {
                EXPECT_TRUE(form->isVisible()) << where;
                names.emplace_back(nameOf(form->kind()));
            }
            EXPECT_EQ(names, step.words) << where;
        } else if (step.verb == "active") {
            // What the X server and the window manager made active.
            const auto* active = dynamic_cast<const Form*>(QApplication::activeWindow());
            EXPECT_EQ(active ? std::string(nameOf(active->kind())) : "", step.rest) << where;
        } else if (step.verb == "focus") {
            const QWidget* focus = QApplication::focusWidget();
            EXPECT_EQ(focus ? focus->objectName().toStdString() : "", step.rest) << where;
        } else if (step.verb == "text") {
            EXPECT_EQ(shownText(find(step.words.at(0), step.words.at(1))), step.after(2)) << where;
        } else if (step.verb == "fits") {
            for (const Form* form : layer_->openWindows()) {
                for (const QLabel* label : form->findChildren<QLabel*>()) {
                    if (label->isVisible() && label->pixmap().isNull()) {
                        EXPECT_TRUE(showsWhole(*label))
                            << where << ": " << label->objectName().toStdString() << " "
                            << label->text().toStdString();
                    }
                }
                for (const QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
                    // A button's text between its bevels; an option's or a check box's
                    // beside its indicator.
                    const int room = qobject_cast<const QPushButton*>(button)
                                         ? button->width() - 6
                                         : button->width() - 16;
                    if (button->isVisible()) {
                        EXPECT_LE(QFontMetricsF(button->font()).horizontalAdvance(button->text()),
                                  room)
                            << where << ": " << button->objectName().toStdString();
                    }
                }
            }
        } else if (step.verb == "shows" || step.verb == "hidden") {
            const QWidget* control = find(step.words.at(0), step.words.at(1));
            ASSERT_TRUE(control) << where;
            EXPECT_EQ(control->isVisible(), step.verb == "shows") << where;
        } else if (step.verb == "checked") {
            std::vector<std::string> checked;
            for (QAbstractButton* option :
                 find(step.words.at(0), "")->window()->findChildren<QAbstractButton*>()) {
                if (option->isCheckable() && option->isChecked()) {
                    checked.push_back(option->objectName().toStdString());
                }
            }
            std::sort(checked.begin(), checked.end());
            EXPECT_EQ(checked, std::vector<std::string>(step.words.begin() + 1, step.words.end()))
                << where;
        } else if (step.verb == "rows" || step.verb == "row") {
            const auto* table =
                qobject_cast<const QTableWidget*>(find(step.words.at(0), step.words.at(1)));
            ASSERT_TRUE(table) << where;
            const int n = std::stoi(step.words.at(2));
            if (step.verb == "rows") {
                EXPECT_EQ(table->rowCount(), n) << where;
            } else {
                ASSERT_LE(n, table->rowCount()) << where;
                std::vector<std::string> cells;
                for (int c = 0; c < table->columnCount(); ++c) {
                    const QTableWidgetItem* item = table->item(n - 1, c);
                    cells.push_back(item ? item->text().toStdString() : "");
                }
                EXPECT_EQ(cells, test::cellsOf(step.after(3))) << where;
            }
        } else if (step.verb == "saved") {
            QFile file(files_.filePath("klassens-resultat.csv"));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << where << ": nothing saved";
            const auto lines = test::linesOf(file.readAll().toStdString());
            const std::size_t n = std::stoul(step.words.at(0));
            ASSERT_LE(n, lines.size()) << where;
            EXPECT_EQ(lines[n - 1], step.after(1)) << where;
        } else if (step.verb == "printed" && step.rest.starts_with("code ")) {
            // The QR code on the paper's first page, read as a camera would: the page as a
            // picture (poppler's pdftoppm), its code read by zbar's zbarimg.
            const QString picture = files_.filePath("utskrift");
            QProcess page;
            page.start("pdftoppm", {"-r", "150", "-f", "1", "-l", "1", "-singlefile", "-png",
                                    files_.filePath("utskrift.pdf"), picture});
            ASSERT_TRUE(page.waitForFinished(30000)) << where;
            QProcess code;
            code.start("zbarimg", {"-q", "--raw", picture + ".png"});
            ASSERT_TRUE(code.waitForFinished(30000)) << where;
            EXPECT_EQ(code.readAllStandardOutput().trimmed().toStdString(), step.after(1)) << where;
        } else if (step.verb == "printed" || step.verb == "page") {
            // The PDF's text (a page of it), read back as poppler reads it.
            QStringList arguments{"-layout"};
            if (step.verb == "page") {
                arguments << "-f" << QString::fromStdString(step.words.at(0)) << "-l"
                          << QString::fromStdString(step.words.at(0));
            }
            QProcess text;
            text.start("pdftotext", arguments << files_.filePath("utskrift.pdf") << "-");
            ASSERT_TRUE(text.waitForFinished(30000)) << where;
            // (Where a text's lines break on paper is the paper's: a break reads as a space.)
            const std::string printed =
                QString::fromUtf8(text.readAllStandardOutput()).simplified().toStdString();
            const std::string wanted =
                QString::fromStdString(step.verb == "page" ? step.after(1) : step.rest)
                    .simplified()
                    .toStdString();
            EXPECT_NE(printed.find(wanted), std::string::npos) << where << ":\n" << printed;
        } else if (step.verb == "said") {
            // A window that opened behind is heard with the focused control in front; then
            // the frame of a window the focus entered, then the news.
            const std::string behind = behindWords();
            std::string said = behind != before_ ? behind : std::string();
            const std::string& heard = listener_.heard;
            said += (said.empty() || heard.empty() ? "" : " ") + heard;
            EXPECT_EQ(said, step.rest) << where;
        } else {
            FAIL() << where << ": no such expectation " << step.verb;
        }
    }

    std::string shownText(const std::string& window, const std::string& control) const {
        return shownText(find(window, control));
    }

private:
    // Where a pupil's keys go: the window the X server has given the keyboard.
    // The window the desktop gives the keys to; on a busy machine the window manager may
    // take its time to give it, and a key sent to no window would be lost.
    static QWindow* keyWindow() {
        QTest::qWaitFor([] { return QGuiApplication::focusWindow() != nullptr; }, 30000);
        QWindow* window = QGuiApplication::focusWindow();
        if (!window) {
            throw std::runtime_error("no window has the keyboard focus");
        }
        return window;
    }

    QWidget* find(const std::string& window, const std::string& control) const {
        for (Form* form : layer_->openWindows()) {
            if (nameOf(form->kind()) == window) {
                return control.empty() ? form
                                       : form->findChild<QWidget*>(QString::fromStdString(control));
            }
        }
        return nullptr;
    }

    // What the focused control tells beyond the program's own words for it: the words of
    // a window that opened behind.
    std::string behindWords() const {
        const QWidget* focus = QApplication::focusWidget();
        const Form* front = layer_->active();
        if (!focus || !front) {
            return {};
        }
        std::string own;
        for (const Said& said : layer_->program().said(front->kind())) {
            if (said.control == focus->objectName().toStdString()) {
                own = said.description;
            }
        }
        const std::string told = focus->accessibleDescription().toStdString();
        if (told.rfind(own, 0) != 0 || told.size() == own.size()) {
            return {};
        }
        return told.substr(own.size() + (own.empty() ? 0 : 1));
    }

    // Whether a label shows its text whole: its lines, as it lays them out, within its box,
    // and none under a button of its frame that lies over it.
    static bool showsWhole(const QLabel& label) {
        QTextLayout layout(label.text(), label.font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        const QRect box = label.contentsRect();
        std::vector<QRect> buttons;
        for (const QPushButton* button : label.parentWidget()->findChildren<QPushButton*>(
                 QString(), Qt::FindDirectChildrenOnly)) {
            if (button->isVisible() && button->geometry().intersects(label.geometry())) {
                buttons.push_back(button->geometry().translated(-label.pos()));
            }
        }
        qreal y = 0;
        bool whole = true;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(box.width());
            line.setPosition(QPointF(0, y));
            const QRectF drawn(box.left(), box.top() + y, line.naturalTextWidth(), line.height());
            whole = whole && drawn.right() <= box.right() + 1 && drawn.bottom() <= box.bottom() + 1;
            for (const QRect& button : buttons) {
                whole = whole && !drawn.intersects(QRectF(button));
            }
            y += line.height();
        }
        layout.endLayout();
        return whole;
    }

    static std::string shownText(const QWidget* control) {
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            return label->text().toStdString();
        }
        if (const auto* box = qobject_cast<const QLineEdit*>(control)) {
            return box->text().toStdString();
        }
        if (const auto* frame = qobject_cast<const QGroupBox*>(control)) {
            return frame->title().toStdString();
        }
        if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
            return button->text().toStdString();
        }
        return "(no such control)";
    }

    // Until what the action set going has been handled (a refusal is told once the line
    // edit's own work is done), the X server agrees with the program on the active
    // window, and every event that followed has been handled too.
    void settle() {
        QTest::qWait(20);
        QTest::qWaitFor(
            [this] {
                const Form* active = layer_->active();
                return !active || QApplication::activeWindow() == active;
            },
            30000); // at once where the machine is idle; a busy one's desktop takes longer
        QTest::qWait(20);
    }

    ClockRandom random_{test::scenarioSeed};
    SetClock clock_;
    QTemporaryDir files_; // what the scenario saves and prints
    std::unique_ptr<WindowLayer> layer_;
    bool ended_ = false;
    std::string before_; // the words of windows behind, before the action
    Listener listener_;
};

TEST(PupilScenarios, PlayedByTheWindowsOnAnXServer) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "meant for a real X server";
    test::playScenarios<QtFace>();
}

} // namespace
