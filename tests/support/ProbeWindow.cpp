#include "tests/support/ProbeWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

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

void ProbeWindow::buildUi(QWidget* content) {
    setWindowTitle(objectName());
    auto* layout = new QVBoxLayout(content);
    auto* patientType = new QComboBox(content);
    patientType->setObjectName(QStringLiteral("cboPatientType"));
    patientType->addItems({QStringLiteral("In-Patient"), QStringLiteral("Cash Patient")});
    patientType->setCurrentIndex(1);
    auto* addCash = new QPushButton(QStringLiteral("&Add Cash Patient"), content);
    addCash->setObjectName(QStringLiteral("cmdAddCashPatient"));
    auto* name = new QLabel(QStringLiteral("Cash Patient's Name"), content);
    name->setObjectName(QStringLiteral("lblCashPatient_0"));
    auto* receipt = new QLabel(QStringLiteral("OR Number"), content);
    receipt->setObjectName(QStringLiteral("lblCashPatient_1"));
    for (QWidget* w : {static_cast<QWidget*>(patientType), static_cast<QWidget*>(addCash),
                       static_cast<QWidget*>(name), static_cast<QWidget*>(receipt)})
        layout->addWidget(w);
}
