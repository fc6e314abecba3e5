// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor of the toolkit: the least a Qt Widgets program does to put a window like
// the login window on the screen. Talsmedja's start-up is measured against it.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setWindowTitle("Talsmedja - Login");
    window.setFixedSize(193, 114);
    window.show();
    return QApplication::exec();
}
