/*
 * Opens the two charge-entry windows with values from the patient windows, and keeps an
 * already-open charge entry from being given a second patient. handOverTo looks a window up by its
 * registry name and returns it holding the values, or null; the callers then show it modally or
 * modelessly, or only fill it. refuseWhileChargeEntryOpen asks the window, through
 * ChargeEntryOpenFor, which patient it is open for.
 */
#include "patients/ChargeEntryHandOver.h"

#include "charges/ChargeEntryHandOverExtras.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/HandOver.h"
#include "platform/ui/MsgBox.h"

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
    // When the window is not registered the pointer is null, and dynamic_cast of a null pointer is
    // null, so nothing is handed over.
    QWidget* window = FormRegistry::instance().window(kOutPatientRequest);
    if (auto* target = dynamic_cast<HandOverTarget<OutPatientRequestHandOver>*>(window))
        target->takeHandOver(handOver);
}

bool refuseWhileChargeEntryOpen(const QString& window, const QString& chosen,
                                const std::function<void()>& stepAside) {
    FormRegistry& registry = FormRegistry::instance();
    // exists is checked first, so the registry is never asked for a window that is not part of the
    // program.
    if (window.isEmpty() || !registry.exists(window)) return false;
    QWidget* entry = registry.window(window);
    const auto* open = dynamic_cast<const ChargeEntryOpenFor*>(entry);
    // A window that does not implement ChargeEntryOpenFor counts as not open, and so does one
    // whose patient text is empty.
    const QString patient = open ? open->openForPatient() : QString();
    if (patient.isEmpty()) return false;
    MsgBox(QStringLiteral("Charge entry is already open for %1. Save or close it first, then "
                          "choose this %2 again.")
               .arg(patient, chosen),
           vbExclamation);
    // stepAside runs before the open window is brought forward, so a modal asker is already gone
    // when that window comes forward.
    if (stepAside) stepAside();
    if (auto* form = qobject_cast<Form*>(entry)) form->bringForwardIfOpen();
    return true;
}
