// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor of the toolkit: the least a Qt Widgets program does to put a window like
// the login window on the screen, with the toolkit's own font and style: a frame round
// a titled box with a line edit, and three buttons. Talsmedja's start-up is measured
// against it.
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setWindowTitle("Talsmedja - Login");
    window.setFixedSize(193, 114);
    QGroupBox frame("Login", &window);
    frame.setGeometry(8, 8, 177, 97);
    QGroupBox name("Namn", &frame);
    name.setGeometry(8, 16, 161, 41);
    QLineEdit box(&name);
    box.setGeometry(8, 16, 145, 19);
    box.setMaxLength(8);
    QPushButton close("Stäng", &frame);
    close.setGeometry(8, 64, 57, 25);
    QPushButton info("Info", &frame);
    info.setGeometry(72, 64, 33, 25);
    QPushButton login("Logga In", &frame);
    login.setGeometry(112, 64, 57, 25);
    window.show();
    return QApplication::exec();
}
