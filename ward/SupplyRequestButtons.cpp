// Save, Cancel and Delete of the ward supply request window.
#include <QLineEdit>

#include "platform/components/clsCurrentUser.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/ItemGrid.h"
#include "platform/ui/MsgBox.h"
#include "services/ActivityLog.h"
#include "services/ProgramContext.h"
#include "ward/SupplyRequestForm.h"
#include "ward/SupplyRequestPosting.h"

using namespace SupplyColumn;

// The index picks the action (0 Save, 1 Cancel, 2 Delete), and each one runs inside
// runShowingErrors; any other index falls through and does nothing.
void SupplyRequestForm::clickButton(int index) {
    switch (index) {
        case 0:
            runShowingErrors([this] { save(); });
            break;
        case 1:
            runShowingErrors([this] { cancel(); });
            break;
        case 2:
            runShowingErrors([this] { deleteWithConfirmation(); });
            break;
        default:
            break;
    }
}

// Nothing is saved until a patient has been accepted. Nothing is saved either while the grid's
// Amount figures fail FiguresWithinLimit. The request is built from the accepted patient, not from
// what the boxes now show.
void SupplyRequestForm::save() {
    if (!m_patient.accepted) return;
    if (!m_ui.mshflexEntry->FiguresWithinLimit(Amount)) return;
    const ProgramContext& p = Program();
    SupplyRequest request;
    request.mode = m_mode;
    request.HospNum = m_patient.HospNum;
    request.IdNum = m_patient.IdNum;
    // "O" marks an out-patient request; every other accepted patient is sent as "I".
    request.PatientType = m_patient.outPatient ? QStringLiteral("O") : QStringLiteral("I");
    request.DoctorCode = m_patient.DoctorCode;
    request.EmployeeCode = p.CurrentUser ? p.CurrentUser->EmployeeCode() : QString();
    request.DeptCode = p.DeptCode;
    // Only QLB's pharmacy requests carry location 196; in every other case LocationCode keeps its
    // default.
    if (isPharmacy() && p.HospClientName == QLatin1String("QLB"))
        request.LocationCode = QStringLiteral("196");

    QStringList incomplete;
    for (int row = 1; row < m_ui.mshflexEntry->RowCount(); ++row) {
        if (CompleteRow(row))
            request.lines << line(row);
        else if (QualifiedRow(row))
            incomplete << QString::number(row);
    }
    // A single incomplete row blocks the whole save, even when other rows are complete.
    if (!incomplete.isEmpty()) {
        MsgBox(QStringLiteral("Line %1 is not complete: each line needs its item code, %2quantity "
                              "and amount. Complete or delete it before saving.")
                   .arg(incomplete.join(QStringLiteral(", ")),
                        isPharmacy() ? QStringLiteral("frequency, ") : QString()),
               vbInformation, QStringLiteral("Message"));
        return;
    }
    if (request.lines.isEmpty()) {
        MsgBox(QStringLiteral("There is no item to request yet."), vbInformation,
               QStringLiteral("Message"));
        return;
    }
    // When the save fails, the window stays open with its entries, so the user can try again.
    try {
        saveSupplyRequest(MainConnection(), request);
    } catch (const db::DbError& e) {
        MsgBox(QStringLiteral("Error While Saving Pharmacy Requests  ") + e.message(), vbOKOnly);
        return;
    }
    // After a successful save, the pharmacy logs a remark and central supply shows a confirmation;
    // both modes then close the window.
    if (isPharmacy())
        logRemark(QStringLiteral("Click Save; "));
    else
        MsgBox(QStringLiteral("Data Successfully Saved."), vbOKOnly, QStringLiteral("Message"));
    unload();
}

// The entries are discarded without asking.
void SupplyRequestForm::cancel() {
    if (isPharmacy()) logRemark(QStringLiteral("Click Close; "));
    unload();
}

void SupplyRequestForm::deleteWithConfirmation() {
    ItemGrid& grid = *m_ui.mshflexEntry;
    // The edit is committed first, so text still being typed counts in QualifiedRow.
    grid.CommitEdit();
    const int row = grid.CurrentRow();
    const QString title = QStringLiteral("MESSAGE");
    if (!QualifiedRow(row)) {
        MsgBox(QStringLiteral("Row cannot be deleted because there are no entries yet."),
               vbInformation, title);
        return;
    }
    if (MsgBox(QStringLiteral("Are you sure to delete the request?"), vbYesNo | vbQuestion,
               title) == vbYes) {
        // A row count above 2 means the caption row plus at least two lines, so the line can be
        // removed and the counter drops by one. With one line left, it is emptied from Code onward
        // so the grid keeps a line. Only this emptying branch logs the pharmacy remark.
        if (grid.RowCount() > 2) {
            grid.DeleteLine(row);
            --m_lineCounter;
        } else {
            for (int c = Code; c < grid.ColumnCount(); ++c) grid.SetCellText(1, c, QString());
            if (isPharmacy()) logRemark(QStringLiteral("Click Delete; "));
        }
    }
    for (int r = 1; r < grid.RowCount(); ++r) grid.SetCellText(r, Number, QString::number(r));
}
