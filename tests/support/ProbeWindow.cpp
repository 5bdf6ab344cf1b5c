#include "tests/support/ProbeWindow.h"

#include "platform/ui/FormRegistry.h"

ProbeWindow::ProbeWindow(const QString& name) { setObjectName(name); }

// Each factory captures its own name, so every window it creates carries that name as object name
// and, once built, as title.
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

void ProbeWindow::takeHandOver(const InPatientRequestHandOver& values) {
    PatientType = values.PatientType;
    PatIdNum = values.PatIdNum;
    CashBasis = values.CashBasis;
    CashOrNum = values.CashOrNum;
    NurseCommnunication = values.NurseCommnunication;
}

void ProbeWindow::takeHandOver(const OutPatientRequestHandOver& values) {
    IdNumber = values.IdNumber;
    CashBasis = values.CashBasis;
    CashOrNum = values.CashOrNum;
    NurseCommnunication = values.NurseCommnunication;
}

// Only the two ward fields change; a ward hand-over leaves the patient and cash fields as they
// were.
void ProbeWindow::takeHandOver(const WardRequestHandOver& values) {
    RequestingNurse = values.RequestingNurse;
    NursingRemarks = values.NursingRemarks;
}
