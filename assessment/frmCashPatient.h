#pragma once

#include <QString>

#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class RecordSetModel;
struct CashLinkPatient;

struct frmCashPatientControls {
    QLabel* lblPatientName = nullptr;
    QComboBox* cboSearchBy = nullptr;
    QLineEdit* txtName = nullptr;
    QPushButton* cmdSearch = nullptr;
    QTableView* grdOutPatient = nullptr;
    RecordSetModel* model = nullptr;
    QLineEdit* txtAssessNum = nullptr;  // hidden: the payment reference
    QPushButton* cmdAddNew = nullptr;
    QPushButton* cmdDisplay = nullptr;
    QPushButton* cmdClose = nullptr;
};

// "Cash Patient Listing": the paying patient of a cash-link payment, found among walk-in
// patients, registered out-patients or admitted in-patients, is handed with the paid
// items to the cash-paid request entry.
class frmCashPatient : public FormWithControls<frmCashPatientControls> {
    Q_OBJECT
public:
    // The search kinds, in the order of the combo box.
    enum SearchKind { OutPatient, WalkIn, InPatient };

    // Set before the window loads: its load searches for this name.
    void setPatientName(const QString& name) { m_patientName = name; }

    void search();
    void display();
    void addWalkIn();
    void closeWindow();

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
    void onUnload() override;

private:
    SearchKind kind() const;
    void searchDepartmentListing(int listingKind);
    // Fills the request entry with the patient and the payment's items, unloads the
    // listing and shows the request entry.
    void handOver(const CashLinkPatient* patient);

    QString m_patientName;
};
