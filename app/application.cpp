// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/application.hpp"

#include "core/number_text.hpp"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

static void registerAppResources() {
    Q_INIT_RESOURCE(app);
}

namespace talsmedja {
namespace {

// While the application is being built, Qt's messages are held back: if no display
// answers, its warnings and its fatal advice to reinstall are replaced by one line
// that says what is wrong.
QtMessageHandler previousHandler = nullptr;
std::vector<std::pair<QtMsgType, QString>> heldBack;

void whileConnecting(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtFatalMsg) {
        heldBack.emplace_back(type, message);
        return;
    }
    std::fputs("talsmedja: ingen grafisk skärm svarar (DISPLAY eller WAYLAND_DISPLAY); "
               "programmet behöver ett grafiskt skrivbord\n",
               stderr);
    std::fflush(stderr);
    std::_Exit(1); // Qt would abort; nothing has been built that needs tearing down
}

} // namespace

QApplication* connectToDisplay(int& argc, char** argv) {
    previousHandler = qInstallMessageHandler(whileConnecting);
    auto* app = new QApplication(argc, argv);
    qInstallMessageHandler(previousHandler);
    for (const auto& [type, message] : heldBack) {
        previousHandler(type, QMessageLogContext(), message);
    }
    heldBack.clear();
    return app;
}

void setUpApplication(QApplication& app) {
    registerAppResources();
    QApplication::setApplicationName(QStringLiteral("talsmedja"));
    QApplication::setApplicationVersion(QStringLiteral(TALSMEDJA_VERSION));
    QApplication::setDesktopFileName(QString::fromLatin1(desktopId));
    QApplication::setWindowIcon(QIcon::fromTheme(QString::fromLatin1(desktopId),
                                                 QIcon(QStringLiteral(":/icon/talsmedja.png"))));

    // Debian ships Qt's Swedish texts as the "qt" catalogue; newer Qt splits it into
    // "qtbase" and friends, which the catalogue still loads.
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Swedish, QLocale::Sweden), QStringLiteral("qt"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    }
}

std::string regionalSeparator(const QLocale& locale) {
    return writtenSeparator(locale.decimalPoint().toStdString());
}

} // namespace talsmedja
