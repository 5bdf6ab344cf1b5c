#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/HandOver.h"
#include "ward/DischargeNoticeHandOver.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

struct frmClearPatientControls {
    QLineEdit* txtSname = nullptr;
    QLineEdit* txtFname = nullptr;
    QLineEdit* txtMname = nullptr;
    QLineEdit* txtHospNo = nullptr;
    QLineEdit* txtAdmNo = nullptr;
    QLineEdit* txtAdmDate = nullptr;
    QLineEdit* txtRoomNo = nullptr;
    QLineEdit* txtDoctor = nullptr;
    QLineEdit* txtNoticeDate = nullptr;
    QLineEdit* txtOrderDate = nullptr;
    QLineEdit* txtDischargeNurse = nullptr;
    QPlainTextEdit* txtRemarks = nullptr;
    QLineEdit* txtClearedBy = nullptr;
    QLineEdit* txtClearDate = nullptr;
    QPlainTextEdit* txtClearRemarks = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdIgnore = nullptr;
};

// Clears the patient of one discharge notice ("Clear Patient"): the notice is shown, the
// user adds remarks and saves. A notice already cleared is shown locked. The clearing is
// recorded under the logged-in user; at site QLB under the user whose access code the
// access-code window accepted, and only after it did.
class frmClearPatient : public FormWithControls<frmClearPatientControls>,
                        public HandOverTarget<ClearPatientHandOver> {
    Q_OBJECT
public:
    frmClearPatient();

    QString IDNum;  // the admission whose notice is shown; handed over before showing

    void takeHandOver(const ClearPatientHandOver& values) override { IDNum = values.IDNum; }

    // The employee code the clearing is recorded under; "" at site QLB before an access
    // code was accepted.
    QString UserID() const;

    void saveClearing();
    void ignore();

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
    void onUnload() override;

private:
    void fillFromNotice();
};
