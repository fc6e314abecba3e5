// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/window_layer.hpp"

#include "core/forms.hpp"
#include "windows/input.hpp"
#include "windows/look.hpp"
#include "windows/parts.hpp"
#include "windows/platform.hpp"
#include "windows/reader.hpp"

#include <QAbstractButton>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <optional>

namespace talsmedja {
namespace {

// A table's rows as the program has them, each cell's text changed only where it differs.
void showRows(QTableWidget& table, const std::vector<std::vector<std::string>>& rows) {
    if (table.rowCount() != static_cast<int>(rows.size())) {
        table.setRowCount(static_cast<int>(rows.size()));
    }
    for (int r = 0; r < table.rowCount(); ++r) {
        for (int c = 0; c < table.columnCount(); ++c) {
            const QString text =
                c < static_cast<int>(rows[r].size()) ? toQt(rows[r][c]) : QString();
            QTableWidgetItem* item = table.item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                table.setItem(r, c, item);
            }
            if (item->text() != text) {
                item->setText(text);
            }
        }
    }
    // No resizing to contents here: that would set each column's width once, over the
    // share of the table's width that each column keeps as the window is drawn.
}

} // namespace

WindowLayer::WindowLayer(RandomSource& random, std::string separator, std::function<void()> onEnd,
                         Clock* clock, DeskDialogs dialogs)
    : program_(random, std::move(separator), clock), onEnd_(std::move(onEnd)),
      dialogs_(std::move(dialogs)),
      reader_(std::make_unique<Reader>(program_, [this](WindowKind kind) { return window(kind); })),
      input_(std::make_unique<Input>(InputHost{
          program_, [this](Effects effects) { carryOut(std::move(effects)); },
          [this](WindowKind kind) { return window(kind); }, [this] { return drawing_; }})) {}

WindowLayer::~WindowLayer() {
    input_.reset();
    // The layer owns every open window (they are top-level widgets without a parent):
    // here, and when the program closes one, are the only places that delete one.
    for (const auto& [kind, form] : forms_) {
        delete form;
    }
}

void WindowLayer::start(std::string_view address) {
    carryOut(program_.start(address));
}

void WindowLayer::follow(std::string_view address) {
    carryOut(program_.follow(address));
}

Form* WindowLayer::window(WindowKind kind) const {
    const auto it = forms_.find(kind);
    return it == forms_.end() ? nullptr : it->second;
}

std::vector<Form*> WindowLayer::openWindows() const {
    std::vector<Form*> open;
    for (const WindowKind kind : program_.windows().stack()) {
        if (Form* form = window(kind)) {
            open.push_back(form);
        }
    }
    return open;
}

Form* WindowLayer::active() const {
    const auto kind = program_.windows().active();
    return kind ? window(*kind) : nullptr;
}

// Carries out one answer of the program's: every window drawn as its state now says,
// then each effect in order. An answer that comes while one is being carried out (a
// widget's signal from the drawing) waits for it.
void WindowLayer::carryOut(Effects effects) {
    pending_.push_back(std::move(effects));
    if (carrying_) {
        return;
    }
    carrying_ = true;
    while (!pending_.empty()) {
        const Effects next = std::move(pending_.front());
        pending_.pop_front();
        // New windows first, so that each is drawn before it shows (a screen reader reads
        // it whole as it shows, and is told of nothing in it before).
        for (const Effect& e : next) {
            if (e.kind == Effect::Kind::Open && program_.windows().isOpen(e.window) &&
                !window(e.window)) {
                const Reader::Quiet quiet;
                Form* form = createForm(e.window);
                applyLook(*form);
                input_->bind(*form);
                forms_[e.window] = form;
            }
        }
        // Each window whose state changed since it was last drawn.
        drawing_ = true;
        for (const auto& [kind, form] : forms_) {
            int& drawn = drawn_[form];
            if (program_.windows().isOpen(kind) && program_.state(kind).revision > drawn) {
                drawn = program_.state(kind).revision;
                std::optional<Reader::Quiet> quiet;
                if (!form->isVisible()) {
                    quiet.emplace();
                }
                draw(*form);
                reader_->draw(*form);
            }
        }
        drawing_ = false;
        for (const Effect& e : next) {
            apply(e);
        }
    }
    carrying_ = false;

    if (!program_.ended()) {
        endTold_ = false;
    } else if (!endTold_) {
        endTold_ = true;
        if (onEnd_) {
            onEnd_();
        }
    }
}

void WindowLayer::apply(const Effect& effect) {
    Form* form = window(effect.window);
    switch (effect.kind) {
    case Effect::Kind::Open:
        if (form && !form->isVisible()) {
            show(*form);
        }
        break;
    case Effect::Kind::Close:
        if (form && !program_.windows().isOpen(effect.window)) {
            forms_.erase(effect.window);
            drawn_.erase(form);
            form->hide();
            // It may be closing from inside one of its own controls' signals, so it is
            // deleted once that has returned.
            form->deleteLater();
        }
        break;
    case Effect::Kind::Activate:
        if (form) {
            form->raise();
            form->activateWindow();
            focus(*form, effect.control, effect.selects);
        }
        break;
    case Effect::Kind::Focus:
        if (form) {
            focus(*form, effect.control, effect.selects);
        }
        break;
    case Effect::Kind::Say:
        reader_->say(effect);
        break;
    case Effect::Kind::Copy:
        QGuiApplication::clipboard()->setText(QString::fromStdString(effect.words));
        break;
    case Effect::Kind::Save:
        if (form) {
            save(*form, effect);
        }
        break;
    case Effect::Kind::Print:
        if (form) {
            deskParts().printWindow(program_, effect.window, *form, dialogs_.print);
        }
        break;
    case Effect::Kind::ReadCodes:
        if (form) {
            readCodes(*form, effect);
        }
        break;
    case Effect::Kind::PrintSheet:
        if (form && effect.sheet) {
            deskParts().printSheet(*effect.sheet, *form, dialogs_.print);
        }
        break;
    case Effect::Kind::HandOver:
        break; // the desktop program holds every window: it never hands over
    }
}

// The file is written whole or not at all, and the program told which.
void WindowLayer::save(Form& window, const Effect& effect) {
    const auto file = dialogs_.saveAs(window, toQt(effect.file));
    if (!file) {
        carryOut(program_.saved(window.kind(), false));
        return;
    }
    QFile out(*file);
    const QByteArray bytes = QByteArray::fromStdString(effect.words);
    const bool written = out.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                         out.write(bytes) == bytes.size() && out.flush();
    out.close();
    carryOut(program_.saved(window.kind(), written));
}

// Every code in every picture chosen, told to the program at once.
void WindowLayer::readCodes(Form& window, const Effect& effect) {
    const QStringList pictures = dialogs_.pictures(window);
    if (pictures.isEmpty()) {
        return;
    }
    std::vector<std::string> codes;
    for (const QString& picture : pictures) {
        QImageReader reader(picture);
        reader.setAutoTransform(true); // a phone's photo, the right way up
        for (std::string& code : deskParts().qrCodesIn(reader.read())) {
            codes.push_back(std::move(code));
        }
    }
    carryOut(program_.codesRead(window.kind(), effect.control, codes));
}

void WindowLayer::show(Form& window) {
    window.move(window.placement(program_));
    prepareNativeWindow(window);
    window.show();
    // Stacked as the program stacks its windows: one that opened behind stays there.
    for (Form* form : openWindows()) {
        if (form->isVisible()) {
            form->raise();
        }
    }
}

void WindowLayer::focus(Form& window, const std::string& control, bool selects) {
    if (auto* widget = window.findChild<QWidget*>(toQt(control))) {
        widget->setFocus(Qt::OtherFocusReason);
        if (auto* box = qobject_cast<QLineEdit*>(widget); box && selects) {
            box->selectAll();
        }
    }
}

void WindowLayer::draw(Form& window) {
    if (window.windowTitle() != toQt(program_.title(window.kind()))) {
        window.setWindowTitle(toQt(program_.title(window.kind())));
    }
    for (const auto& [name, control] : program_.state(window.kind()).controls) {
        auto* widget = window.findChild<QWidget*>(QString::fromStdString(name));
        if (!widget) {
            continue;
        }
        const FormControl* form = talsmedja::controlOf(window.kind(), name);
        if (auto* table = qobject_cast<QTableWidget*>(widget); table && control.rows) {
            showRows(*table, *control.rows);
            // The cell the keyboard stands on, as the program has it: marked as the
            // table's own keys mark it while the keyboard is in it, and only then.
            if (control.cell && (table->currentRow() != control.cell->row ||
                                 table->currentColumn() != control.cell->column)) {
                table->setCurrentCell(control.cell->row, control.cell->column,
                                      table->hasFocus() ? QItemSelectionModel::ClearAndSelect
                                                        : QItemSelectionModel::NoUpdate);
            }
        }
        if (control.text && form && form->role == ControlRole::qr) {
            if (auto* picture = qobject_cast<QLabel*>(widget)) {
                showQrCode(*picture, toQt(*control.text));
            }
        } else if (control.text) {
            const QString text = toQt(*control.text);
            if (auto* label = qobject_cast<QLabel*>(widget); label && label->text() != text) {
                label->setText(text);
            } else if (auto* box = qobject_cast<QLineEdit*>(widget); box && box->text() != text) {
                box->setText(text);
            } else if (auto* button = qobject_cast<QAbstractButton*>(widget);
                       button && button->text() != text) {
                button->setText(text);
            } else if (auto* frame = qobject_cast<QGroupBox*>(widget);
                       frame && frame->title() != text) {
                frame->setTitle(text);
            }
        }
        // The size the program fits the text at (Liberation Sans runs wider than the font
        // the forms were drawn for).
        if (control.points && widget->font().pointSizeF() != *control.points) {
            QFont font = widget->font();
            font.setPointSizeF(*control.points);
            widget->setFont(font);
        }
        if (control.visible && widget->isVisibleTo(&window) != *control.visible) {
            widget->setVisible(*control.visible);
        }
        if (control.enabled && widget->isEnabled() != *control.enabled) {
            widget->setEnabled(*control.enabled);
        }
        if (auto* option = qobject_cast<QAbstractButton*>(widget);
            option && option->isCheckable() && control.checked) {
            option->setChecked(*control.checked);
        }
    }
}

} // namespace talsmedja
