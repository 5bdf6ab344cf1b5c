#pragma once

#include "app/platform/ui/Form.h"

class QLineEdit;
class QPushButton;

// The password gate in front of the user-log viewer.
class frmPassEntry : public Form {
    Q_OBJECT
public:
    explicit frmPassEntry(QWidget* parent = nullptr);

    QLineEdit* txtPassword() { ensureLoaded(); return m_txtPassword; }
    QPushButton* cmdOk() { ensureLoaded(); return m_cmdOk; }
    QPushButton* cmdCancel() { ensureLoaded(); return m_cmdCancel; }

    // "Ok" (and Enter in the box): opens the viewer when the typed text is the password.
    void ok();

protected:
    void buildUi(QWidget* content) override;

private:
    QLineEdit* m_txtPassword = nullptr;
    QPushButton* m_cmdOk = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};
