#include "patients/ChargeEntryHandOver.h"

#include <QWidget>

#include "app/platform/ui/Form.h"
#include "app/platform/ui/FormRegistry.h"

namespace {

void setProperties(QWidget& window, const InPatientRequestHandOver& h) {
    window.setProperty("PatIdNum", h.PatIdNum);
    window.setProperty("CashBasis", h.CashBasis);
    window.setProperty("CashOrNum", h.CashOrNum);
    window.setProperty("CashPrice", h.CashPrice.toVariant());
    window.setProperty("PatientType", h.PatientType);
    window.setProperty("NurseCommnunication", h.NurseCommnunication);
}

void setProperties(QWidget& window, const OutPatientRequestHandOver& h) {
    window.setProperty("IdNumber", h.IdNumber);
    window.setProperty("CashOrNum", h.CashOrNum);
    window.setProperty("CashPrice", h.CashPrice.toVariant());
    window.setProperty("CashBasis", h.CashBasis);
    window.setProperty("NurseCommnunication", h.NurseCommnunication);
}

void showModal(QWidget& window) {
    if (auto* form = qobject_cast<Form*>(&window)) form->showModal();
}

}  // namespace

bool showInPatientRequest(const InPatientRequestHandOver& handOver) {
    QWidget* window = FormRegistry::instance().windowOrNotice(QStringLiteral("frmRequest"));
    if (!window) return false;
    setProperties(*window, handOver);
    showModal(*window);
    return true;
}

bool showOutPatientRequest(const OutPatientRequestHandOver& handOver) {
    QWidget* window = FormRegistry::instance().windowOrNotice(QStringLiteral("frmOutRequest"));
    if (!window) return false;
    setProperties(*window, handOver);
    showModal(*window);
    return true;
}

bool showOutPatientRequestModeless(const OutPatientRequestHandOver& handOver) {
    QWidget* window = FormRegistry::instance().windowOrNotice(QStringLiteral("frmOutRequest"));
    if (!window) return false;
    setProperties(*window, handOver);
    if (auto* form = qobject_cast<Form*>(window))
        form->showModeless();
    else
        window->show();
    return true;
}

void fillOutPatientRequest(const OutPatientRequestHandOver& handOver) {
    if (QWidget* window = FormRegistry::instance().window(QStringLiteral("frmOutRequest")))
        setProperties(*window, handOver);
}
