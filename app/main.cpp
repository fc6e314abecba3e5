// Start-up: open the login window and run until the window layer says no window is
// left.
#include "core/random_source.hpp"
#include "windows/login.hpp"
#include "windows/platform.hpp"
#include "windows/window_layer.hpp"

#include <QApplication>
#include <QLocale>

int main(int argc, char* argv[]) {
    const QByteArray platform =
        talsmedja::preferredPlatform([](const char* name) { return qgetenv(name); });
    if (!platform.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", platform);
    }
    QApplication app(argc, argv);
    talsmedja::ClockRandom random;
    talsmedja::WindowLayer layer(random, QLocale::system().decimalPoint().toStdString(),
                                 [] { QCoreApplication::exit(0); });
    layer.open<talsmedja::frmLOGIN>();
    return QApplication::exec();
}
