#pragma once

#include <QList>
#include <QString>

#include "assessment/CashLinkPatient.h"
#include "assessment/CashLinkPosting.h"
#include "platform/ui/Form.h"

class ItemGrid;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The columns of the cash-paid request entry's grid.
namespace CashLinkColumn {
enum { Selector, Department, Code, Exam, Price, Quantity, Amount, Classification, Spare, Count };
}

struct frmOutPatientControls {
    QLineEdit* txtSname = nullptr;
    QLineEdit* txtFname = nullptr;
    QLineEdit* txtMname = nullptr;
    QLineEdit* txtHospNo = nullptr;
    QLineEdit* txtRoomNo = nullptr;
    QLineEdit* txtOPDNo = nullptr;
    QRadioButton* optSex[2] = {};  // Male, Female
    QLineEdit* txtBirth = nullptr;
    QLineEdit* txtAge = nullptr;
    QRadioButton* optCivil[6] = {};  // Child, Single, Married, Widow/er, Separated, Divorced
    QLineEdit* txtHouse = nullptr;
    QLineEdit* txtBarangay = nullptr;
    QLineEdit* txtTown = nullptr;
    QLineEdit* txtDoctorID = nullptr;
    QLineEdit* txtDoctor = nullptr;
    QPushButton* cmdDoctor = nullptr;
    QLineEdit* txtORNo = nullptr;
    QCheckBox* chkPortable = nullptr;
    QLineEdit* txtTotal = nullptr;
    ItemGrid* grdTable = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;
};

// "Out-Patient Request Entry": the last window of the cash link. The cash patient listing
// fills it with the paying patient and the paid items; "&Save" turns the items into
// department request lines. Only a line's quantity can be changed; its amount follows.
class frmOutPatient : public FormWithControls<frmOutPatientControls> {
    Q_OBJECT
public:
    void InitTable();
    void setNursingRequest(bool value) { m_nursingRequest = value; }
    void setCashRequest(bool value) { m_cashRequest = value; }
    bool cashRequest() const { return m_cashRequest; }
    void setAccount(const QString& value) { m_account = value; }
    void setCompanyClassID(const QString& value) { m_companyClassID = value; }

    // Puts the patient into the boxes; with a payment reference also the paid items.
    void fill(const CashLinkPatient& patient, const QString& reference,
              const QList<CashLinkLine>& items);

    // The lines as the grid shows them, grid line 1 first.
    QList<CashLinkLine> lines();
    // Saves the requests; true when they were saved.
    bool SaveRequests();
    void save();
    void closeWindow();

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
    void onUnload() override;

private:
    void quantityCommitted();
    QWidget* buildPatient(QWidget* content);
    QWidget* buildExams(QWidget* content);

    bool m_nursingRequest = false;
    bool m_cashRequest = false;
    QString m_account;
    QString m_companyClassID;
};
