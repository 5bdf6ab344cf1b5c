#pragma once

#include "patients/DisplayWindowOpeners.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;

struct frmPatientLedgerControls {
    QComboBox* cboPatientType = nullptr;  // "Inpatient" (0), "Outpatient" (1)
    QLineEdit* txtRequestEntry = nullptr;
    // 0 hospital number, 1 station, 2 name, 3 room, 4 doctor.
    QLabel* lblRequestEntry[5] = {};
};

// "Patient's ZOR Ledger": prints the patient's departmental statement of account
// (soa_departmental.rpt on BILLING) for an in-patient found by admission number or for a
// registered out-patient picked in the display window. Changes no data.
class frmPatientLedger : public FormWithControls<frmPatientLedgerControls>,
                         public PatientLedgerPickTarget {
    Q_OBJECT
public:
    // Shows the display window for the entry box's text when a registered out-patient
    // matches it; false (and "OPD Patient Not Found!") when none does.
    bool Search_RegisteredOPD();

    QString Company() const { return m_company; }
    QString AccountNum() const { return m_accountNum; }

    // The out-patient picked in the display window: the registration, hospital number,
    // discharge and admission are shown; company and account are kept for the report.
    void takeHandOver(const PickedOutPatient& picked) override;

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EnableEntry();
    void searchEntered();
    void printInPatient();
    void printOutPatient();

    bool m_loading = false;
    QString m_company;
    QString m_accountNum;
};

// Opens the statement of account of one admission or registration in the modal viewer.
void printStatementOfAccount(const QString& number, const QString& caption);
