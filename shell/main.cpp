#include <QApplication>

#include "platform/components/Secrets.h"
#include "platform/database/ResultMemory.h"
#include "shell/Startup.h"

int main(int argc, char* argv[]) {
    keepProcessMemoryPrivate();
    db::keepResultMemory();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PulmoDesk"));
    QApplication::setQuitOnLastWindowClosed(true);
    // Ended before the main window: 0 when the log-in was cancelled, 1 when the program could not
    // start (a data folder refused, ...), as `pulmodesk-db` ends when it refuses one.
    const StartOutcome started = Main();
    if (!started) {
        End();
        return started.exitStatus;
    }
    const int exitCode = QApplication::exec();
    End();
    return exitCode;
}
