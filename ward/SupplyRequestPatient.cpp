// The patient look-up of the ward supply request window and its refusals.
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "patients/clsOutpatientSearch.h"
#include "platform/components/clsDeptSearch.h"
#include "platform/ui/ItemGrid.h"
#include "platform/ui/MsgBox.h"
#include "services/ProgramContext.h"
#include "ward/SupplyRequestEligibility.h"
#include "ward/SupplyRequestForm.h"

namespace {}

// The checked radio button decides which search runs on the typed text; only an Accepted result
// opens the item list and Save and moves the grid's current cell to the Code column of row 1.
void SupplyRequestForm::lookUpPatient() {
    const QString text = m_ui.txtPatientName->text();
    Selection selection;
    if (m_ui.optPatientType_1->isChecked()) {
        selection = SelectOutPatient(text);
    } else if (m_ui.optPatientType_2->isChecked()) {
        selection = SelectConfinedPatient(text);
    } else {
        MsgBox(QStringLiteral("Please select Patient Classification."), vbInformation,
               kMessageTitle);
        return;
    }
    // NotFound leaves the boxes, grid and accepted patient as they were, and Refused has already
    // been cleaned up by refusePatient.
    if (selection != Selection::Accepted) return;
    m_ui.fraItemList->setEnabled(true);
    m_ui.cmdButton_0->setEnabled(true);
    ItemGrid& grid = *m_ui.mshflexEntry;
    grid.SetCurrentCell(1, SupplyColumn::Code);
    grid.setFocus();
    // Central supply opens the code cell for typing at once; the pharmacy only focuses the grid.
    if (!isPharmacy()) grid.EditCurrentCell();
}

SupplyRequestForm::Selection SupplyRequestForm::SelectConfinedPatient(const QString& text) {
    clsDeptSearch* search = Program().DeptSearch.get();
    // A missing department search object counts as not found, like an empty listing.
    if (!search || !search->PatientListing(text, clsDeptSearch::InPatients, true))
        return Selection::NotFound;
    const clsDeptSearch::ListedPatient& p = search->Inpatient;
    // The boxes are filled before the refusal check, so a refused patient's name stays in the name
    // box while refusePatient clears the number and room boxes.
    m_ui.txtHospNum->setText(p.HospitalNumber);
    m_ui.txtAdmNum->setText(p.IdNumber);
    m_ui.txtPatientName->setText(p.LastName + QStringLiteral(", ") + p.FirstName +
                                 QLatin1Char(' ') + p.MiddleName);
    m_ui.txtRoomNo->setText(p.RoomClassID);
    const QString refusal = confinedPatientRefusal(m_mode, p.IdNumber);
    if (!refusal.isEmpty()) {
        refusePatient(refusal, vbInformation, kMessageTitle);
        return Selection::Refused;
    }
    acceptPatient(
        {true, false, p.HospitalNumber.trimmed(), p.IdNumber.trimmed(), p.AttendingDrID.trimmed()});
    return Selection::Accepted;
}

SupplyRequestForm::Selection SupplyRequestForm::SelectOutPatient(const QString& text) {
    clsOutpatientSearch search;
    if (!search.ValidatePatient(text)) return Selection::NotFound;
    // A closed bill is refused before any box is filled.
    if (!search.BillingDate().isEmpty()) {
        refusePatient(QStringLiteral("Cannot post charges because the patient's account has "
                                     "already been closed. \r\n"
                                     "Please contact BILLING DEPARTMENT for further instructions."),
                      vbExclamation, QStringLiteral("Closed Bill"));
        return Selection::Refused;
    }
    m_ui.txtHospNum->setText(search.HospitalNumber());
    m_ui.txtAdmNum->setText(search.IdNumber());
    m_ui.txtPatientName->setText(search.LastName() + QStringLiteral(" , ") + search.FirstName() +
                                 QLatin1Char(' ') + search.MiddleName());
    m_ui.txtRoomNo->setText(QStringLiteral("OPD"));
    const QString refusal = outPatientRefusal(m_mode, search.IdNumber());
    if (!refusal.isEmpty()) {
        refusePatient(refusal, vbInformation, kMessageTitle);
        return Selection::Refused;
    }
    // The doctor comes from outPatientDoctor by the IdNumber rather than from the search result.
    acceptPatient({true, true, search.HospitalNumber().trimmed(), search.IdNumber().trimmed(),
                   outPatientDoctor(search.IdNumber())});
    return Selection::Accepted;
}

// Lines entered for one patient are never sent for another.
void SupplyRequestForm::acceptPatient(const AcceptedSupplyPatient& accepted) {
    // Same patient means same IdNum and same out-patient flag; re-accepting the shown patient
    // keeps the entered lines, while any other patient, or any patient after a refusal, starts
    // from an empty grid.
    const bool samePatient = m_patient.accepted && m_patient.IdNum == accepted.IdNum &&
                             m_patient.outPatient == accepted.outPatient;
    if (!samePatient) resetGrid();
    m_patient = accepted;
}

// A refused patient leaves nothing to send: the lines go, the item list and Save close.
void SupplyRequestForm::refusePatient(const QString& message, int style, const QString& title) {
    MsgBox(message, style, title);
    // Clearing m_patient makes the next acceptPatient reset the grid even for the same patient.
    m_patient = AcceptedSupplyPatient{};
    for (QLineEdit* box : {m_ui.txtHospNum, m_ui.txtAdmNum, m_ui.txtRoomNo}) box->clear();
    resetGrid();
    m_ui.fraItemList->setEnabled(false);
    m_ui.cmdButton_0->setEnabled(false);
    m_ui.txtPatientName->setFocus();
}
