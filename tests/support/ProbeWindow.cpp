#include "tests/support/ProbeWindow.h"

#include "app/platform/ui/FormRegistry.h"

ProbeWindow::ProbeWindow(const QString& name) { setObjectName(name); }

void ProbeWindow::registerAs(const QStringList& names) {
    for (const QString& name : names)
        FormRegistry::instance().registerWindow(
            name, [name]() -> QWidget* { return new ProbeWindow(name); });
}

void ProbeWindow::unavailable(const QStringList& names) {
    for (const QString& name : names)
        FormRegistry::instance().registerWindow(name, []() -> QWidget* { return nullptr; });
}

void ProbeWindow::buildUi(QWidget*) { setWindowTitle(objectName()); }
