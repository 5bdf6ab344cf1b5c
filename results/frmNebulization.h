#pragma once

#include <QString>

#include "platform/ui/Form.h"

class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTimeEdit;
class RecordSetModel;

struct frmNebulizationControls {
    QComboBox* cboPatientType = nullptr;
    QLineEdit* txtRequestEntry = nullptr;
    QLineEdit* txtHospNum = nullptr;
    QLineEdit* txtLName = nullptr;
    QLineEdit* txtFName = nullptr;
    QLineEdit* txtMName = nullptr;
    QTableView* grdNeb = nullptr;
    RecordSetModel* model = nullptr;
    QFrame* pctEntry = nullptr;
    QDateTimeEdit* dtpOrderDate = nullptr;
    QDateEdit* dtpDateGiven = nullptr;
    QTimeEdit* dtpTimeGiven = nullptr;
    QPlainTextEdit* txtDocOrder = nullptr;
    QPlainTextEdit* txtMedicine = nullptr;
    QPlainTextEdit* txtRemarks = nullptr;
    QPushButton* lblAdd = nullptr;
    QPushButton* lblSave = nullptr;
    QPushButton* picClose = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;
};

// "Nebulization": the nebulization orders of one admitted patient and their
// administrations; a new order, a further administration of an order, and the printed
// record.
class frmNebulization : public FormWithControls<frmNebulizationControls> {
    Q_OBJECT
public:
    // Reloads the grid for the current admission.
    void Grid_Initialize();
    void findAdmission();
    void newOrder();
    void editOrder();
    // Copies the chosen row into the entry panel (a double click on the grid).
    void chooseRow();
    void addAdministration();
    void save();
    void printRecord();
    void closePanel();

    QString admission() const { return m_idNum; }
    int orderNumber() const { return m_counter; }

    // Kept from the patient ledger's out-patient search; nothing calls them.
    bool Search_RegisteredOPD();
    QString Company;
    QString AccountNum;

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;

private:
    bool refusedWithoutPatient();
    void clearPatient();
    // The grid as it opens: no rows, the header format text's headings.
    void showHeaderFormat();
    void showPanel();
    QWidget* buildPanel(QWidget* parent);

    QString m_idNum;
    int m_counter = 0;  // 0 while a new order has no number yet
};
