/*
 * Declares the log-in form with the user object it logs in. Each control accessor loads the form
 * before handing out the control, so callers can fill and press them.
 */
#pragma once

#include "app/platform/ui/Form.h"

class QLineEdit;
class QPushButton;
class clsCurrentUser;

// The user component's own log-in dialog.
class frmUserLogin : public Form {
    Q_OBJECT
public:
    // Set before the dialog is shown; OK is ignored while this is null.
    clsCurrentUser* User = nullptr;

    QLineEdit* txtUserID() { ensureLoaded(); return m_txtUserID; }
    QLineEdit* txtPassword() { ensureLoaded(); return m_txtPassword; }
    QPushButton* cmdOK() { ensureLoaded(); return m_cmdOK; }
    QPushButton* cmdCancel() { ensureLoaded(); return m_cmdCancel; }

protected:
    void buildUi(QWidget* content) override;

private:
    void logIn();
    QLineEdit* m_txtUserID = nullptr;
    QLineEdit* m_txtPassword = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};
