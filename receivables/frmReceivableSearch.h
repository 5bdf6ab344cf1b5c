#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/RecordSetModel.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

struct frmReceivableSearchControls {
    QLabel* lblLabel_0 = nullptr;
    QComboBox* cmbSearch = nullptr;
    QLineEdit* txtSearch = nullptr;
    QTableView* grdTable = nullptr;
    QCheckBox* chkCurrent = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdClose = nullptr;
};

// The billed-patient search: patients whose hospital bills are made, so that late charges
// can be posted to them. Choosing one checks that the account still takes late charges and
// opens the receivable entry window for that patient.
class frmReceivableSearch : public FormWithControls<frmReceivableSearchControls> {
    Q_OBJECT
public:
    // Set by an opener before the window loads.
    QString ListCaption;
    QString CurrentCaption;  // the check box's caption; empty hides it
    QString PatientRecord;   // the search box's text at load
    QString PatientQuery;    // kept; no effect
    void setEnableAddPatient(bool) {}
    bool EnableAddPatient() const { return false; }

    void SearchBilledPatients();
    // "&Select" and a double click: the list's current row.
    void chooseCurrentPatient();

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormatPatientGrid();
    void OpenReceivableEntry(int row);

    RecordSetModel* m_model = nullptr;
    bool m_listHoldsPatients = false;
};
