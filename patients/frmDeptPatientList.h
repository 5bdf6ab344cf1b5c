#pragma once

#include "patients/PatientPicker.h"

// The department search component's patient listing: current admissions or current
// registrations, by last name or number. ResultCode is the picked admission (registration)
// number.
class frmDeptPatientList : public PatientPicker {
    Q_OBJECT
public:
    // 205 in-patients, 204 out-patients.
    void setKind(int kind) { m_kind = kind; }

protected:
    ProcedureCall listQuery(bool currentTicked, int kind, const QString& text) const override;
    QStringList headings() const override;
    void setUpFromProperties() override;

private:
    int m_kind = 205;
};
