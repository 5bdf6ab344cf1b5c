/*
 * Starts the program. db::keepResultMemory runs before QApplication is built. When Main() fails,
 * End() runs and the process exits with 0. Otherwise the event loop runs, End() follows, and the
 * loop's exit code is returned.
 */
#include <QApplication>

#include "app/Startup.h"
#include "app/platform/database/ResultMemory.h"

int main(int argc, char* argv[]) {
    db::keepResultMemory();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PulmoDesk"));
    QApplication::setQuitOnLastWindowClosed(true);
    if (!Main()) {
        End();
        return 0;
    }
    const int exitCode = QApplication::exec();
    End();
    return exitCode;
}
