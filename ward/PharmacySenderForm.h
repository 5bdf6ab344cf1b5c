#pragma once

#include "platform/ui/Form.h"
#include "ward/PharmacyRequest.h"

class ItemGrid;
class QLabel;
class QLineEdit;
class QPushButton;

struct frmPharmacyRequestControls {
    QLabel* lblTitle = nullptr;
    // Patient's Information
    QLineEdit* txtLastName = nullptr;
    QLineEdit* txtFirstName = nullptr;
    QLineEdit* txtMiddleName = nullptr;
    QLineEdit* txtBirthDate = nullptr;
    QLineEdit* txtAge = nullptr;
    QLineEdit* txtHeight = nullptr;
    QLineEdit* txtWeight = nullptr;
    QLineEdit* txtSex = nullptr;
    // Hospital Information
    QLineEdit* txtHospNum = nullptr;
    QLineEdit* txtIdNum = nullptr;
    QLineEdit* txtAdmDate = nullptr;
    QLineEdit* txtRoom = nullptr;
    QLineEdit* txtORNo = nullptr;
    QLineEdit* txtAmount = nullptr;
    QLineEdit* txtDoctor = nullptr;
    QPushButton* cmdDoctor = nullptr;
    // Exams Requested
    ItemGrid* grdInput = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;  // "&Exit"
};

// "Send Request to Pharmacy": medicine requests for one patient (an admission, a
// registration or a walk-in patient), each line sent under its own pharmacy reference. The
// opener sets PatIdNum and PatientType before it shows the window. A send that fails or is
// refused keeps the window open with its lines.
class frmPharmacyRequest : public FormWithControls<frmPharmacyRequestControls> {
    Q_OBJECT
public:
    void setPatientType(const QString& value) { m_patientType = value; }
    void setPatIdNum(const QString& value) { m_patIdNum = value; }
    QString PatientType() const { return m_patientType; }
    QString PatIdNum() const { return m_patIdNum; }
    QString doctorCode() const { return m_doctorCode; }

    // Lays out the item grid (the load calls it last).
    void Initialize_TableInput();
    // Looks an item up from the text and fills the current line; false when none was taken.
    bool LookupPharmacyItem(const QString& text);
    // The doctor look-up of the "..." button and of keys typed in the Doctor box.
    void lookUpDoctor(const QString& text);
    // The filled lines of the grid, in grid order.
    PharmacyRequest request() const;
    // Save: refuses, sends, and closes only after a successful send.
    void SendPharmacyRequests();

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
    bool onQueryUnload() override;
    void onUnload() override;

private:
    void showPatient();
    void onCursorMoved();
    void onCellCommitted();
    void onGridKey(int& keyCode);
    bool hasEntries() const;

    QString m_patientType;
    QString m_patIdNum;
    QString m_doctorCode;
    bool m_lookupFailed = false;
    bool m_closingAfterSave = false;
};
