#include <QApplication>

#include "app/Startup.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PulmoDesk"));
    QApplication::setQuitOnLastWindowClosed(true);
    if (!Main()) return 0;
    return QApplication::exec();
}
