// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/application.hpp"

#include "core/placement.hpp"
#include "core/program.hpp"
#include "windows/look.hpp"
#include "windows/platform.hpp"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

static void registerAppResources() {
    Q_INIT_RESOURCE(app);
}

namespace talsmedja {
namespace {

// While the application is being built, what Qt and the display libraries say is held
// back: if no display answers, their warnings, libwayland's complaints and Qt's fatal
// advice to reinstall are replaced by one line that says what is missing.
QtMessageHandler previousHandler = nullptr;
std::vector<std::pair<QtMsgType, QString>> heldBack;

std::string displayProblem() {
    const QByteArray x11 = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    if (x11.isEmpty() && wayland.isEmpty()) {
        return "ingen grafisk skärm angiven (varken DISPLAY eller WAYLAND_DISPLAY är satt)";
    }
    std::string named;
    for (const auto& [variable, value] :
         {std::pair{"DISPLAY", x11}, {"WAYLAND_DISPLAY", wayland}}) {
        if (!value.isEmpty()) {
            named +=
                (named.empty() ? "" : ", ") + std::string(variable) + "=" + value.toStdString();
        }
    }
    return "den grafiska skärmen svarar inte (" + named + ")";
}

// The standard error stream, sent to a temporary file until the display has answered.
int savedStderr = -1;
std::FILE* heldStderr = nullptr;

void holdStderr() {
    std::fflush(stderr);
    heldStderr = std::tmpfile();
    savedStderr = heldStderr ? dup(STDERR_FILENO) : -1;
    if (savedStderr >= 0) {
        dup2(fileno(heldStderr), STDERR_FILENO);
    }
}

// Puts standard error back; what was held back is passed on unless `drop`.
void releaseStderr(bool drop) {
    if (savedStderr < 0) {
        return;
    }
    std::fflush(stderr);
    dup2(savedStderr, STDERR_FILENO);
    close(savedStderr);
    savedStderr = -1;
    if (!drop) {
        std::rewind(heldStderr);
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, heldStderr)) > 0;) {
            std::fwrite(buffer, 1, n, stderr);
        }
    }
    std::fclose(heldStderr);
    heldStderr = nullptr;
}

void whileConnecting(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtFatalMsg) {
        heldBack.emplace_back(type, message);
        return;
    }
    releaseStderr(true);
    const std::string line =
        "talsmedja: " + displayProblem() + "; programmet behöver ett grafiskt skrivbord\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(1); // Qt would abort; nothing has been built that needs tearing down
}

} // namespace

QApplication* connectToDisplay(int& argc, char** argv, std::string_view address) {
    holdStderr();
    previousHandler = qInstallMessageHandler(whileConnecting);
    // The scale is the toolkit's own, set as it starts (on top of any the desktop sets):
    // on X11 the server is asked for the room first, so that the toolkit starts once at
    // that scale; then, and elsewhere, the room the toolkit finds decides, and where it
    // asks for another scale the application is built anew at it.
    bool set = false;
    const double read = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&set);
    const double desktops = set && read > 0 ? read : 1.0;
    const auto atScale = [&](double scale) {
        if (std::abs(scale - 1.0) > 0.01) {
            qputenv("QT_SCALE_FACTOR", QByteArray::number(desktops * scale, 'g', 6));
        } else if (set) {
            qputenv("QT_SCALE_FACTOR", QByteArray::number(desktops, 'g', 6));
        } else {
            qunsetenv("QT_SCALE_FACTOR");
        }
    };
    double started = 1.0;
    if (const auto peeked = x11Room()) {
        started = desktopScale(address, {static_cast<int>(peeked->width() / desktops),
                                         static_cast<int>(peeked->height() / desktops)});
        atScale(started);
    }
    auto* app = new QApplication(argc, argv);
    // (At a scale, the toolkit tells the room in the scale's pixels.)
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    double scale = desktopScale(address, {static_cast<int>(std::lround(room.width() * started)),
                                          static_cast<int>(std::lround(room.height() * started))});
    if (std::abs(scale - started) > 0.01) {
        delete app;
        atScale(scale);
        app = new QApplication(argc, argv);
    } else {
        scale = started;
    }
    // (Where the windows are placed depends on it too: the tip beside the quiz window.)
    app->setProperty("windowScale", std::abs(scale - 1.0) > 0.01 ? scale : 1.0);
    qInstallMessageHandler(previousHandler);
    releaseStderr(false);
    for (const auto& [type, message] : heldBack) {
        previousHandler(type, QMessageLogContext(), message);
    }
    heldBack.clear();
    return app;
}

void setUpApplication(QApplication& app) {
    registerAppResources();
    installLook();
    // The window layer, not the toolkit, decides when the program ends: a handler that
    // closes its window and opens the next one briefly leaves none open.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName(QStringLiteral("talsmedja"));
    QApplication::setApplicationVersion(QStringLiteral(TALSMEDJA_VERSION));
    QApplication::setDesktopFileName(QString::fromLatin1(desktopId));

    // Neither the window icon nor Qt's own Swedish texts (a text box's context menu) is
    // needed to draw the first window: both wait until the event loop runs, once the
    // first window has been asked for.
    QTimer::singleShot(0, &app, [&app] {
        // The sizes a window manager or task bar asks for, from the program's own
        // files. Looking the icon up in the theme and decoding its large picture cost
        // more memory than the whole first window; the desktop file names the theme's
        // icon for menus and docks anyway.
        QIcon icon;
        for (const int size : {16, 32, 48, 64}) {
            icon.addFile(QStringLiteral(":/icon/%1.png").arg(size), QSize(size, size));
        }
        QApplication::setWindowIcon(icon);
        // Debian ships Qt's Swedish texts as the "qt" catalogue; newer Qt splits it
        // into "qtbase" and friends, which the catalogue still loads.
        auto* translator = new QTranslator(&app);
        if (translator->load(QLocale(QLocale::Swedish, QLocale::Sweden), QStringLiteral("qt"),
                             QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QApplication::installTranslator(translator);
        }
        // Debian has no Swedish translation of the dialogs Qt itself draws (the print
        // dialog, the file dialog), so the program brings their words; installed last, it
        // is asked first.
        auto* dialogs = new QTranslator(&app);
        if (dialogs->load(QStringLiteral(":/translations/qtbase_sv.qm"))) {
            QApplication::installTranslator(dialogs);
        }
    });
}

std::string regionalSeparator(const QLocale& locale) {
    return locale.decimalPoint().toStdString();
}

} // namespace talsmedja
