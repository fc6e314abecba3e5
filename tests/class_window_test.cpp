// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The class's results in the Qt windows, on Qt's offscreen platform: pupils' QR codes read
// from pictures (files chosen, a picture pasted) with zbar, the table drawn as a real
// table, the file saved as written or not at all, and a window the desktop closes kept
// where results would be lost.
#include "core/drill_link.hpp"
#include "core/hand_in.hpp"
#include "core/number_text.hpp"
#include "windows/codes.hpp"
#include "windows/window_layer.hpp"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <qrcodegen/qrcodegen.hpp>

using namespace talsmedja;

namespace {

TeacherDrill weekly() {
    TeacherDrill d;
    d.operations = {Operation::times};
    d.numbers = TeacherDrill::Numbers::tables;
    d.tables = {4};
    d.questions = 5;
    d.repeatMissed = true;
    d.title = "Tabell 4";
    return d;
}

// A pupil's result link: the drill played through, `misses` first answers wrong.
std::string resultOf(const std::string& name, std::uint32_t seed, int misses = 0) {
    Record record;
    ClockRandom unused(1);
    const TeacherDrill drill = weekly();
    Drill played(record, unused, &drill, nullptr, seed);
    for (int i = 0; !played.over(); ++i) {
        const Drill::Question q = played.question();
        const float right = expectedAnswer(q.operation, q.first, q.second).value;
        played.markAnswer(singleToText(right + (i < misses ? 1 : 0), ","));
    }
    return resultLink(handInOf(name, drill, seed, played.answers()), "");
}

// A picture with the QR codes of `texts` side by side, on white, as a photo or a
// screenshot of a pupil's screen shows them.
QImage picture(const std::vector<std::string>& texts, int scale = 4) {
    std::vector<qrcodegen::QrCode> codes;
    int width = 40;
    int height = 0;
    for (const std::string& text : texts) {
        codes.push_back(
            qrcodegen::QrCode::encodeText(text.c_str(), qrcodegen::QrCode::Ecc::MEDIUM));
        width += (codes.back().getSize() + 8) * scale;
        height = std::max(height, (codes.back().getSize() + 8) * scale + 40);
    }
    QImage image(width, std::max(height, 60), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    int left = 20;
    for (const auto& code : codes) {
        for (int y = 0; y < code.getSize(); ++y) {
            for (int x = 0; x < code.getSize(); ++x) {
                if (code.getModule(x, y)) {
                    painter.fillRect(left + (x + 4) * scale, 20 + (y + 4) * scale, scale, scale,
                                     Qt::black);
                }
            }
        }
        left += (code.getSize() + 8) * scale;
    }
    return image;
}

class ClassWindow : public ::testing::Test {
protected:
    void start(std::string_view address = "talsmedja:klass") {
        DeskDialogs dialogs;
        dialogs.saveAs = [this](QWidget&, const QString& suggested) -> std::optional<QString> {
            return saveTo ? std::optional<QString>(files.filePath(*saveTo + suggested))
                          : std::nullopt;
        };
        dialogs.print = [](QWidget&, QPrinter&) { return false; };
        dialogs.pictures = [this](QWidget&) { return pictures; };
        layer = std::make_unique<WindowLayer>(
            random, ",", [] {}, nullptr, std::move(dialogs));
        layer->start(address);
        QCoreApplication::processEvents();
    }
    Form* klass() const { return layer->window(WindowKind::classResults); }
    template <typename T = QWidget> T* control(const char* name) const {
        return klass()->findChild<T*>(QString::fromUtf8(name));
    }
    QString shown(const char* label) const { return control<QLabel>(label)->text(); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        auto* table = control<QTableWidget>("tblELEVER");
        for (int r = 0; r < table->rowCount(); ++r) {
            out.push_back(table->item(r, 0)->text().toStdString());
        }
        return out;
    }
    void click(const char* name) {
        QTest::mouseClick(control(name), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    QString save(const QString& picture, const std::vector<std::string>& texts) {
        const QString path = files.filePath(picture);
        picture_(texts).save(path);
        return path;
    }
    static QImage picture_(const std::vector<std::string>& texts) { return picture(texts); }

    QTemporaryDir files;
    std::optional<QString> saveTo = QString();
    QStringList pictures;
    ClockRandom random{1};
    std::unique_ptr<WindowLayer> layer;
};

// zbar reads every code in a picture, and nothing in one without.
TEST(QrPictures, EveryCodeInAPictureIsRead) {
    const std::string ada = resultOf("Ada", 1);
    const std::string bo = resultOf("Bo", 2, 1);
    EXPECT_EQ(qrCodesIn(picture({ada})), std::vector<std::string>{ada});
    auto both = qrCodesIn(picture({ada, bo}, 3));
    std::sort(both.begin(), both.end());
    std::vector<std::string> expected{ada, bo};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(both, expected);
    // Turned a quarter, as a phone's photo may come.
    EXPECT_EQ(qrCodesIn(picture({bo}).transformed(QTransform().rotate(90))),
              std::vector<std::string>{bo});
    QImage blank(200, 200, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_TRUE(qrCodesIn(blank).empty());
    EXPECT_TRUE(qrCodesIn(QImage()).empty());
}

// Pictures chosen in the desktop's dialog: each code read into the class window, and told
// where a picture had none.
TEST_F(ClassWindow, PicturesChosenAreRead) {
    start();
    ASSERT_TRUE(klass());
    pictures = {save("ada.png", {resultOf("Ada", 1)}),
                save("pair.png", {resultOf("Bo", 2, 2), resultOf("Cy", 3)})};
    click("cmbKODER");
    EXPECT_EQ(names(), (std::vector<std::string>{"Ada", "Bo", "Cy"}));
    EXPECT_EQ(shown("lblLÄST"), QString("3 resultat inlästa."));
    pictures = {save("blank.png", {})};
    click("cmbKODER");
    EXPECT_EQ(shown("lblLÄST"), QString("Ingen QR-kod kunde läsas."));
    pictures = {}; // the dialog cancelled: nothing happens
    click("cmbKODER");
    EXPECT_EQ(shown("lblLÄST"), QString("Ingen QR-kod kunde läsas."));
}

// A picture pasted into the box results are read into: its codes are read.
TEST_F(ClassWindow, APicturePastedIsRead) {
    start();
    auto* box = control<QLineEdit>("txtKLISTRA");
    box->setFocus();
    QGuiApplication::clipboard()->setImage(picture({resultOf("Dan", 4)}));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(names(), std::vector<std::string>{"Dan"});
    EXPECT_EQ(shown("lblLÄST"), QString("Inläst: \u2068Dan\u2069."));
    EXPECT_TRUE(box->text().isEmpty());
}

// A megabyte of chat pasted into the box is read whole: the box takes all of it.
TEST_F(ClassWindow, ALargeChatPastedIsReadWhole) {
    start();
    auto* box = control<QLineEdit>("txtKLISTRA");
    box->setFocus();
    std::string chat = resultOf("Ada", 1) + "\n";
    while (chat.size() < 900000) {
        chat += "Lisa: har någon sett min mössa? Den är blå med en tofs.\n";
    }
    chat += resultOf("Bo", 2) + "\n";
    QGuiApplication::clipboard()->setText(QString::fromStdString(chat));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(names(), (std::vector<std::string>{"Ada", "Bo"}));
    EXPECT_EQ(shown("lblLÄST"), QString("2 resultat inlästa."));
}

// The table is a real table: its headers from the form, a row a pupil, each cell the
// program's text, as a screen reader finds them.
TEST_F(ClassWindow, TheTableIsARealTable) {
    start(resultOf("Ada", 1));
    auto* table = control<QTableWidget>("tblELEVER");
    ASSERT_EQ(table->columnCount(), 5);
    QStringList headers;
    for (int c = 0; c < table->columnCount(); ++c) {
        headers << table->horizontalHeaderItem(c)->text();
    }
    EXPECT_EQ(headers, (QStringList{"Namn", "Rätt", "Kom tillbaka", "Total tid", "Median"}));
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(table->item(0, 1)->text(), QString("5 av 5"));
    EXPECT_FALSE(table->item(0, 0)->flags() & Qt::ItemIsEditable) << "to read, not to change";
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(table);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->role(), QAccessible::Table);
    EXPECT_EQ(reader->text(QAccessible::Name), QString("Elevernas resultat"));
    ASSERT_TRUE(reader->tableInterface());
    EXPECT_EQ(reader->tableInterface()->rowCount(), 1);
    QAccessibleInterface* cell = reader->tableInterface()->cellAt(0, 0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->text(QAccessible::Name), QString("Ada"));
    const auto headerCells = cell->tableCellInterface()->columnHeaderCells();
    ASSERT_EQ(headerCells.size(), 1);
    EXPECT_EQ(headerCells.front()->text(QAccessible::Name), QString("Namn"));
    // A header's interface is made for the asker, who lets it go.
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(headerCells.front()));
}

// Both tables' columns share the table's width, before results are read in and after:
// a row added to a shown window leaves no column cut short and no empty strip beside.
TEST_F(ClassWindow, TheColumnsFillTheTable) {
    start();
    klass()->show();
    QCoreApplication::processEvents();
    auto* box = control<QLineEdit>("txtKLISTRA");
    box->setFocus();
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(resultOf("Annabella-Josefin", 1) + "\n" + resultOf("Bo", 2, 1)));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    ASSERT_EQ(names().size(), 2u);
    for (const char* name : {"tblELEVER", "tblTAL"}) {
        auto* table = control<QTableWidget>(name);
        const QHeaderView* header = table->horizontalHeader();
        int widths = 0;
        for (int c = 0; c < table->columnCount(); ++c) {
            widths += header->sectionSize(c);
            EXPECT_GE(header->sectionSize(c), table->viewport()->width() / table->columnCount() - 1)
                << name << " column " << c;
        }
        EXPECT_NEAR(widths, table->viewport()->width(), table->columnCount()) << name;
    }
}

// The file is written whole and the program told so; where it cannot be written the
// results stay unsaved, and closing still asks.
TEST_F(ClassWindow, TheFileSavedOrNot) {
    start(resultOf("Ada", 1));
    saveTo = QString("no/such/folder/");
    click("cmbSPARA");
    EXPECT_TRUE(layer->program().holdsUnsaved()) << "a file not written is no file saved";
    saveTo = QString();
    click("cmbSPARA");
    EXPECT_FALSE(layer->program().holdsUnsaved());
    QFile file(files.filePath("klassens-resultat.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFNamn;"));
    EXPECT_TRUE(bytes.contains("\r\nAda;5;5;0;"));
}

// The desktop closing the class window with results not saved: it stays, and asks.
TEST_F(ClassWindow, ClosingWithResultsNotSavedAsksFirst) {
    start(resultOf("Ada", 1));
    Form* window = klass();
    QCloseEvent close;
    QApplication::sendEvent(window, &close);
    QCoreApplication::processEvents();
    EXPECT_FALSE(close.isAccepted());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(layer->window(WindowKind::unsaved));
}

} // namespace
