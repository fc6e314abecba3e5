// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/printing.hpp"

#include "core/forms.hpp"
#include "windows/form.hpp"
#include "windows/qr_code.hpp"

#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>

namespace talsmedja {
namespace {

// Every text goes in as text: a pupil's name is never markup on paper either.
void paragraph(QTextCursor& cursor, const QString& text, double points, bool bold) {
    QTextCharFormat format;
    format.setFontPointSize(points);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    QTextBlockFormat block;
    block.setBottomMargin(points * 0.6);
    cursor.insertBlock(block, format);
    cursor.insertText(text, format);
}

void table(QTextCursor& cursor, const FormControl& form, const Control* drawn) {
    const QStringList headers = toQt(form.columns).split(QLatin1Char('\t'));
    const auto& rows =
        drawn && drawn->rows ? *drawn->rows : std::vector<std::vector<std::string>>{};
    QTextTableFormat format;
    format.setHeaderRowCount(1); // repeated on every page the table runs over
    format.setCellPadding(3);
    format.setCellSpacing(0);
    format.setBorder(0.5);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBottomMargin(12);
    QTextTable* t = cursor.insertTable(static_cast<int>(rows.size()) + 1,
                                       static_cast<int>(headers.size()), format);
    QTextCharFormat head;
    head.setFontWeight(QFont::Bold);
    head.setFontPointSize(10);
    for (int c = 0; c < headers.size(); ++c) {
        t->cellAt(0, c).firstCursorPosition().insertText(headers[c], head);
    }
    QTextCharFormat body;
    body.setFontPointSize(10);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size() && c < std::size_t(headers.size()); ++c) {
            t->cellAt(int(r) + 1, int(c)).firstCursorPosition().insertText(toQt(rows[r][c]), body);
        }
    }
    cursor.movePosition(QTextCursor::End);
}

} // namespace

void printWindow(const Program& program, WindowKind window, QPrinter& printer) {
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 10));
    QTextCursor cursor(&document);
    const auto& controls = program.state(window).controls;
    bool first = true;
    for (const FormControl& c : formOf(window).controls) {
        if (!program.shows(window, c.name)) {
            continue;
        }
        const auto drawn = controls.find(c.name);
        if (first) {
            // The outer frame's caption heads the page.
            QTextCharFormat format;
            format.setFontPointSize(16);
            format.setFontWeight(QFont::Bold);
            cursor.setCharFormat(format);
            cursor.insertText(toQt(program.textOf(window, c.name)), format);
            first = false;
        } else if (!c.printed) {
            continue;
        } else if (c.kind == ControlKind::label && !program.textOf(window, c.name).empty()) {
            paragraph(cursor, toQt(program.textOf(window, c.name)), 11, false);
        } else if (c.kind == ControlKind::table) {
            paragraph(cursor, toQt(c.accessibleName), 12, true);
            table(cursor, c, drawn == controls.end() ? nullptr : &drawn->second);
        }
    }
    document.print(&printer);
}

namespace {

QTextCharFormat sized(double points, bool bold = false) {
    QTextCharFormat format;
    format.setFontPointSize(points);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    return format;
}

// Items in `columns` columns, down each column first, in a table without lines.
template <typename Cell>
void inColumns(QTextCursor& cursor, std::size_t count, int columns, Cell cell) {
    const int rows = static_cast<int>((count + columns - 1) / columns);
    QTextTableFormat format;
    format.setBorder(0);
    format.setCellPadding(1);
    format.setCellSpacing(0);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QTextTable* table = cursor.insertTable(std::max(rows, 1), columns, format);
    for (std::size_t i = 0; i < count; ++i) {
        QTextCursor at = table->cellAt(static_cast<int>(i) % rows, static_cast<int>(i) / rows)
                             .firstCursorPosition();
        cell(at, i);
    }
    cursor.movePosition(QTextCursor::End);
}

} // namespace

void printSheet(const Sheet& sheet, QPrinter& printer) {
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(18, 16, 18, 16), QPageLayout::Millimeter);
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 12));
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(wrapping);
    QTextCursor cursor(&document);
    // The title, the name's line and the drill in words, with the drill's QR code beside
    // them (to go on with it on a tablet). Every text as text: a title is the teacher's
    // words, never markup.
    QTextTableFormat head;
    head.setBorder(0);
    head.setCellPadding(0);
    head.setCellSpacing(0);
    head.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    head.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 78),
                                    QTextLength(QTextLength::PercentageLength, 22)});
    QTextTable* top = cursor.insertTable(1, 2, head);
    QTextCursor words = top->cellAt(0, 0).firstCursorPosition();
    words.insertText(toQt(sheet.title), sized(22, true));
    QTextBlockFormat spaced;
    spaced.setTopMargin(6);
    words.insertBlock(spaced);
    words.insertText(toQt(sheet.name) + QStringLiteral(" ________________________________"),
                     sized(14));
    words.insertBlock(spaced);
    words.insertText(toQt(sheet.about), sized(10));
    const QImage code = qrCodeImage(sheet.link, 6);
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("qr")), code);
    QTextCursor beside = top->cellAt(0, 1).firstCursorPosition();
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    beside.setBlockFormat(centred);
    QTextImageFormat picture;
    picture.setName(QStringLiteral("qr"));
    picture.setWidth(110);
    picture.setHeight(110);
    beside.insertImage(picture);
    beside.insertBlock(centred);
    beside.insertText(toQt(sheet.scan), sized(8));
    // The link as text, small, under its code (broken anywhere: it has no spaces).
    beside.insertBlock(centred);
    beside.insertText(toQt(sheet.link), sized(6));
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock(spaced);
    // The questions, numbered, in two columns read down, in the type the sheet gives them:
    // all of them on this page, with room to write the answer.
    inColumns(cursor, sheet.questions.size(), 2, [&](QTextCursor& at, std::size_t i) {
        QTextBlockFormat roomy;
        roomy.setLineHeight(sheet.spacing * 100, QTextBlockFormat::ProportionalHeight);
        at.setBlockFormat(roomy);
        at.insertText(toQt(sheet.questions[i]), sized(sheet.points));
    });
    // The key, on a page of its own.
    QTextBlockFormat newPage;
    newPage.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.insertBlock(newPage);
    cursor.insertText(toQt(sheet.keyTitle), sized(18, true));
    cursor.insertBlock(spaced);
    inColumns(cursor, sheet.key.size(), 4, [&](QTextCursor& at, std::size_t i) {
        at.insertText(toQt(sheet.key[i]), sized(13));
    });
    document.print(&printer);
}

} // namespace talsmedja
