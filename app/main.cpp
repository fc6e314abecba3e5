// Start-up: open the login window and run until the window layer says no window is
// left.
#include "core/random_source.hpp"
#include "windows/login.hpp"
#include "windows/window_layer.hpp"

#include <QApplication>
#include <QLocale>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    talsmedja::ClockRandom random;
    talsmedja::WindowLayer layer(random, QLocale::system().decimalPoint().toStdString(),
                                 [] { QCoreApplication::exit(0); });
    layer.open<talsmedja::frmLOGIN>();
    return QApplication::exec();
}
