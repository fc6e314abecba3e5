// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/look.hpp"

#include "windows/parts.hpp"

#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTableWidget>
#include <QtWidgets/qdrawutil.h>
#include <algorithm>
#include <optional>
#include <stdexcept>

// Resources of a static library must be registered by name.
static void registerResources() {
    Q_INIT_RESOURCE(forms); // the pictures the forms show
}

namespace talsmedja {
namespace {

constexpr const char* designFont = "MS Sans Serif";
constexpr double designPointSize = 8.25;

// The keyboard's focus, as the desktop of these windows drew it and the page draws it: a
// dotted black line just inside the control.
void drawFocus(QPainter* painter, const QRect& rect) {
    painter->save();
    QPen pen(Qt::black, 1, Qt::DotLine);
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

// Fusion paints buttons with a gradient, which hides the background colour. This
// style paints them as classic raised panels filled with exactly the button colour,
// so they still look and behave like buttons, with the focus shown on them.
class FlatFillStyle final : public QProxyStyle {
public:
    FlatFillStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_PanelButtonCommand) {
            const bool sunken = (option->state & (State_Sunken | State_On)) != 0;
            const QBrush fill = option->palette.brush(QPalette::Button);
            qDrawWinButton(painter, option->rect, option->palette, sunken, &fill);
            if (option->state & State_HasFocus) {
                drawFocus(painter, option->rect.adjusted(4, 4, -4, -4));
            }
            return;
        }
        // Around an option's or a check box's caption, and wherever else a control shows
        // that it has the focus.
        if (element == PE_FrameFocusRect) {
            drawFocus(painter, option->rect);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !box) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        // A frame is an etched line through the middle of its caption, with nothing
        // tinting its inside: that must be exactly the background, like the opaque
        // labels in it.
        const QRect title = subControlRect(CC_GroupBox, option, SC_GroupBoxLabel, widget);
        QRect frame = option->rect;
        frame.setTop(title.center().y());
        qDrawShadeRect(painter, frame, option->palette, true, 1, 0);
        painter->fillRect(title.adjusted(-2, 0, 2, 0), option->palette.window());
        drawItemText(painter, title, Qt::AlignLeft | Qt::AlignVCenter, option->palette,
                     option->state & State_Enabled, box->text, QPalette::WindowText);
    }

    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override {
        // A click anywhere on an option button or a check box chooses it, not only on its
        // circle or square and caption: the whole box is the control a pupil aims at.
        if (element == SE_RadioButtonClickRect || element == SE_CheckBoxClickRect) {
            return option->rect;
        }
        return QProxyStyle::subElementRect(element, option, widget);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        switch (metric) {
        // Classic small option indicators leave the captions the room they were laid
        // out for.
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            return 13;
        case PM_RadioButtonLabelSpacing:
            return 3;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

} // namespace

void installLook() {
    if (dynamic_cast<FlatFillStyle*>(QApplication::style())) {
        return;
    }
    registerResources();
    QFont::insertSubstitution(designFont, "Liberation Sans");
    // The design font as the application's too: a widget lays out its text as it is
    // built, before applyLook, and with the toolkit's default font that would load a
    // second family no window shows.
    QFont font(designFont);
    font.setPointSizeF(designPointSize);
    QApplication::setFont(font);
    QApplication::setStyle(new FlatFillStyle);
}

void applyLook(QWidget& window) {
    const QColor shadow = QApplication::palette().color(QPalette::Dark);
    QPalette palette = window.palette();
    for (const auto role : {QPalette::Window, QPalette::Button}) {
        palette.setColor(role, shadow);
    }
    // Bevels and etched frames need a shade darker than a background that is itself
    // the shadow colour.
    palette.setColor(QPalette::Dark, shadow.darker(150));
    window.setPalette(palette);
    window.setAutoFillBackground(true);

    // Children keep what their form says (bold, italic) and take family and size here.
    QFont font(designFont);
    font.setPointSizeF(designPointSize);
    window.setFont(font);
    for (auto* widget : window.findChildren<QWidget*>()) {
        const QVariant size = widget->property("pointSizeF");
        if (size.isValid()) {
            QFont own = widget->font();
            own.setPointSizeF(size.toDouble());
            widget->setFont(own);
        }
    }
    // Tables as plain as the rest: rows a line of text high, the header in the same font,
    // no grid of the toolkit's own colour, and the cell with the keyboard's cursor shown.
    for (auto* table : window.findChildren<QTableWidget*>()) {
        table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
        table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        table->horizontalHeader()->setHighlightSections(false);
        table->setWordWrap(false);
        table->setAlternatingRowColors(true);
        QPalette cells = table->palette();
        cells.setColor(QPalette::Base, Qt::white);
        cells.setColor(QPalette::AlternateBase, QColor(0xf0, 0xf0, 0xf0));
        table->setPalette(cells);
        // The columns share the table's width, as the page's do, however short their
        // contents are.
        // The last column stretched as well would be kept at least its default width, wider
        // than its share, and the row would run past the table's edge.
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        table->horizontalHeader()->setStretchLastSection(false);
    }
    for (auto* label : window.findChildren<QLabel*>()) {
        label->setAutoFillBackground(true);
        // Labels show a pupil's name and the program's numbers exactly as they are:
        // "<b>Ada" is a name, not markup.
        label->setTextFormat(Qt::PlainText);
    }

    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window.setFixedSize(window.size());
    // The window's name lets the desktop (and our X tests) tell windows apart, since
    // several have no caption.
    window.setWindowRole(window.objectName());
}

void showQrCode(QLabel& picture, const QString& text) {
    if (picture.property("qrText").toString() == text && !picture.pixmap().isNull()) {
        return;
    }
    picture.setProperty("qrText", text);
    const std::string utf8 = text.toStdString();
    const int modules = text.isEmpty() ? 0 : deskParts().qrCodeModules(utf8);
    if (modules == 0) {
        picture.setPixmap({}); // nothing, or too long for a code: the link box still has it
        return;
    }
    const qreal ratio = picture.devicePixelRatioF();
    const int scale =
        std::max(1, int(std::min(picture.width(), picture.height()) * ratio) / modules);
    QPixmap pixmap = QPixmap::fromImage(deskParts().qrCodeImage(utf8, scale));
    pixmap.setDevicePixelRatio(ratio);
    picture.setAlignment(Qt::AlignCenter);
    picture.setPixmap(pixmap);
}

} // namespace talsmedja
