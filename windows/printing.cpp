// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/printing.hpp"

#include "core/forms.hpp"
#include "windows/form.hpp"

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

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

} // namespace talsmedja
