/*
 * Runs the out-patient charge command. It finds and validates a patient, then refuses a bill
 * closed on the patient's registration day or a charge entry window that is already open.
 * Otherwise it hands the patient's ID to the out-patient request window with the cash fields
 * cleared.
 */
#include "shell/mainwindow/OpenChargeEntry.h"

#include "patients/ChargeEntryHandOver.h"
#include "patients/clsOutpatientSearch.h"
#include "platform/Clock.h"
#include "platform/ui/MsgBox.h"

bool isBillClosedOnRegistrationDay(const QString& billingDate, const QString& admDate,
                                   const QDate& today) {
    // A blank or whitespace-only billing date counts as an open bill, whatever the admission date.
    if (billingDate.trimmed().isEmpty()) return false;
    const QString text = admDate.trimmed();
    QDate registered = QDate::fromString(text, QStringLiteral("MM/dd/yyyy"));
    // Falls back to an ISO date in the first ten characters, which covers a date followed by a
    // time. A date that parses neither way is never treated as closed.
    if (!registered.isValid()) registered = QDate::fromString(text.left(10), Qt::ISODate);
    return registered.isValid() && registered == today;
}

void OpenChargeEntry() {
    clsOutpatientSearch search;
    if (!search.ValidatePatient(QString())) return;
    if (isBillClosedOnRegistrationDay(search.BillingDate(), search.AdmDate(),
                                      Clock::workstationToday())) {
        MsgBox(QStringLiteral(
                   "Cannot post charges because the patient's account has already been closed. \r\n"
                   "Please contact BILLING DEPARTMENT for further instructions."),
               vbExclamation, QStringLiteral("Closed Bill"));
        return;
    }
    if (refuseWhileChargeEntryOpen(QStringLiteral("frmOutRequest"), QStringLiteral("patient")))
        return;
    // The cash basis, cash number, price and nurse-communication fields are set explicitly to
    // their non-cash defaults.
    OutPatientRequestHandOver handOver;
    handOver.IdNumber = search.IdNumber();
    handOver.CashBasis = false;
    handOver.CashOrNum = QString();
    handOver.CashPrice = Money();
    handOver.NurseCommnunication = false;
    showOutPatientRequest(handOver);
}
