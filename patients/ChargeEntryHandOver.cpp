#include "patients/ChargeEntryHandOver.h"

#include "platform/ui/FormRegistry.h"
#include "platform/ui/HandOver.h"

namespace {

const QString kInPatientRequest = QStringLiteral("frmRequest");
const QString kOutPatientRequest = QStringLiteral("frmOutRequest");

}  // namespace

bool showInPatientRequest(const InPatientRequestHandOver& handOver) {
    Form* window = handOverTo(kInPatientRequest, handOver);
    if (!window) return false;
    window->showModal();
    return true;
}

bool showOutPatientRequest(const OutPatientRequestHandOver& handOver) {
    Form* window = handOverTo(kOutPatientRequest, handOver);
    if (!window) return false;
    window->showModal();
    return true;
}

bool showOutPatientRequestModeless(const OutPatientRequestHandOver& handOver) {
    Form* window = handOverTo(kOutPatientRequest, handOver);
    if (!window) return false;
    window->showModeless();
    return true;
}

void fillOutPatientRequest(const OutPatientRequestHandOver& handOver) {
    QWidget* window = FormRegistry::instance().window(kOutPatientRequest);
    if (auto* target = dynamic_cast<HandOverTarget<OutPatientRequestHandOver>*>(window))
        target->takeHandOver(handOver);
}
