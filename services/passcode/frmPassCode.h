#pragma once

#include "platform/ui/Form.h"

class QLineEdit;

struct frmPassCodeControls {
    QLineEdit* txtUserID = nullptr;
    QLineEdit* txtPassword = nullptr;
};

// Access-code entry: a user id and that user's department access code, checked by the
// station database before a patient is cleared for discharge. A valid entry opens the
// clear-patient window.
class frmPassCode : public FormWithControls<frmPassCodeControls> {
    Q_OBJECT
public:
    frmPassCode();

    // The user whose access code was accepted: the clear-patient window opens only
    // after a valid entry and records the clearing under this user. Empty until a valid
    // entry; every opening of this window empties it again.
    QString ValidUserID;

    // Enter in the password box.
    void validateEntry();

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool checkAccess(const QString& userId, const QString& code);
    void openClearPatient();
};
