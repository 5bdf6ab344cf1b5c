#pragma once

#include "patients/PatientPicker.h"

// The picker of registered out-patients ("Registered Outpatients").
class frmRegisteredOPD : public PatientPicker {
    Q_OBJECT
public:
    // Kept for the openers that set it; it changes nothing.
    void setPatientType(const QString&) {}

    // The registered out-patient search: scope "0" current registrations only, "1" all;
    // kind "0" last name, "1" admission number.
    ProcedureCall spOutpatient(const QString& strCurrent, const QString& strType,
                               const QString& strCriteria) const;

    void RefreshOutpatientList() { refreshList(); }

protected:
    ProcedureCall listQuery(bool currentTicked, int kind, const QString& text) const override;
    QStringList headings() const override;
    void setUpFromProperties() override;
};
