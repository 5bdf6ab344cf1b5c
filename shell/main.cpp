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
    if (!Main()) {
        End();
        return 0;
    }
    const int exitCode = QApplication::exec();
    End();
    return exitCode;
}
