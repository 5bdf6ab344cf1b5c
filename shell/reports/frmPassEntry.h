#pragma once

#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;

struct frmPassEntryControls {
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
};

// The password gate in front of the user-log viewer.
class frmPassEntry : public FormWithControls<frmPassEntryControls> {
    Q_OBJECT
public:
    explicit frmPassEntry(QWidget* parent = nullptr);

    // "Ok" (and Enter in the box): opens the viewer when the typed text is the password.
    void ok();

protected:
    void buildUi(QWidget* content) override;

private:
};
