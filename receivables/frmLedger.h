#pragma once

#include "platform/ui/Form.h"
#include "receivables/DepartmentLedger.h"

class QComboBox;
class QLineEdit;
class QPushButton;

struct frmLedgerControls {
    QComboBox* cmbPatientCode = nullptr;  // "Inpatient" (0), "Outpatient" (1)
    QLineEdit* txtIDNum = nullptr;
    QLineEdit* txtHospNum = nullptr;
    QLineEdit* txtLastName = nullptr;
    QLineEdit* txtFirstName = nullptr;
    QLineEdit* txtMiddleName = nullptr;
    QPushButton* cmdView = nullptr;
    QPushButton* cmdClose = nullptr;
};

// "Patient's Ledger": the department's ledger of one admission or registration, picked
// from the department's patient listing, shown in a report window of its own. View waits
// for a pick; the ledger is printed for the picked patient under the kind it was picked
// as. Printing closes the window.
class frmLedger : public FormWithControls<frmLedgerControls> {
    Q_OBJECT
public:
    const LedgerPatient& picked() const { return m_picked; }

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void searchPatient();
    void PrintLedger();

    LedgerPatient m_picked;
};
