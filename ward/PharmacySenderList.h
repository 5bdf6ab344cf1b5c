#pragma once

#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class RecordSetModel;

struct frmListPharmacyControls {
    QComboBox* cboPatientType = nullptr;  // shows "In-Patient", locked
    QComboBox* cboSearchBy = nullptr;
    QLineEdit* txtTextSearch = nullptr;
    QToolButton* tlbbtnSearch = nullptr;
    QTableView* mfgrdPatient = nullptr;
    QLabel* lblHint = nullptr;
    QPushButton* cmdProcess = nullptr;
    QPushButton* cmdClose = nullptr;
};

// "List of Patients" of the pharmacy request sender: finds admitted patients by last name
// ("LAST" or "LAST, FIRST"), admission number or hospital number, refuses closed and
// cash-basis accounts and hands an eligible admission to the request form. Opened by name;
// no command opens it.
class frmListPharmacy : public FormWithControls<frmListPharmacyControls> {
    Q_OBJECT
public:
    frmListPharmacy();
    void search();
    void process();

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
    void onUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString cell(int row, int column) const;
    void tell(const QString& message);

    RecordSetModel* m_model = nullptr;
};
