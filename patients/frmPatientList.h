#pragma once

#include "patients/PatientPicker.h"

// The generic patient picker of the walk-in and regular patient searches: its opener
// gives the caption, the query template and whether walk-in patients may be added.
class frmPatientList : public PatientPicker {
    Q_OBJECT
public:
    // Caption of the window and of its title band.
    void setListCaption(const QString& caption) { m_listCaption = caption; }
    // The query template: a procedure call whose arguments may hold "#1" (the check box,
    // "1" ticked, "0" cleared), "#2" (the kind, "0" last name, "1" admission number) and
    // "#3" (the trimmed search text).
    void setPatientQuery(const QString& query) { m_patientQuery = query; }
    // Caption of the check box; empty hides it (its state still fills "#1").
    void setCurrentCaption(const QString& caption) { m_currentCaption = caption; }
    void setEnableAddPatient(bool enable) { m_enableAddPatient = enable; }
    bool EnableAddPatient() const { return false; }

    // The template with its placeholders filled.
    ProcedureCall spPatientList(const QString& strCurrent, const QString& strType,
                                const QString& strCriteria) const;

    void RefreshPatientList() { refreshList(); }

protected:
    ProcedureCall listQuery(bool currentTicked, int kind, const QString& text) const override;
    QStringList headings() const override { return {}; }
    void setUpFromProperties() override;
    void addLeftButtons(QWidget* content, QHBoxLayout* row) override;

private:
    void addCashPatient();

    QString m_listCaption;
    QString m_patientQuery;
    QString m_currentCaption;
    bool m_enableAddPatient = false;
};
