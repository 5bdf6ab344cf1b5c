/*
 * Declares the log-in dialog and its four controls. The caller sets User before showing it;
 * without one, OK does nothing.
 */
#pragma once

#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;
class clsCurrentUser;

struct frmUserLoginControls {
    QLineEdit* txtUserID = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

// The user component's own log-in dialog.
class frmUserLogin : public FormWithControls<frmUserLoginControls> {
    Q_OBJECT
public:
    clsCurrentUser* User = nullptr;

protected:
    void buildUi(QWidget* content) override;

private:
    void logIn();
};
