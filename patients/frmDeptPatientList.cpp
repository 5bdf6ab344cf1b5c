/*
 * Supplies the PatientPicker hooks for the department listing: its procedure call, five headings
 * and a caption chosen by m_kind.
 */
#include "patients/frmDeptPatientList.h"

#include <QCheckBox>
#include <QLabel>

ProcedureCall frmDeptPatientList::listQuery(bool, int kind, const QString& text) const {
    // The window's kind goes first and the picker's search kind second; the current-only tick is
    // ignored.
    return {QStringLiteral("PATIENT_DATA.spDept_PatientListing"),
            {QString::number(m_kind), QString::number(kind), text}};
}

QStringList frmDeptPatientList::headings() const {
    return {QStringLiteral("Adm #"), QStringLiteral("Last Name"), QStringLiteral("First Name"),
            QStringLiteral("Middle Name"), QStringLiteral("Adm. Date")};
}

void frmDeptPatientList::setUpFromProperties() {
    // Any kind other than 205 gets the outpatient caption.
    const QString caption = m_kind == 205 ? QStringLiteral("Confined Patients")
                                          : QStringLiteral("Registered Outpatients");
    setWindowTitle(caption);
    ui().lblTitle->setText(caption + QStringLiteral("    "));
    ui().chkCurrent->hide();  // the listing holds current patients only
}
