#pragma once

#include "platform/ui/Form.h"

class QPushButton;
class QTextEdit;
class QWidget;

struct frmStatFormControls {
    QWidget* pctEntry = nullptr;
    QTextEdit* txtRemarks = nullptr;
    QPushButton* cmdSave = nullptr;
};

// The "STAT REQUEST FORM" window. No command of the program opens it, and its "Save"
// does nothing.
class frmStatForm : public FormWithControls<frmStatFormControls> {
    Q_OBJECT
public:
    explicit frmStatForm(QWidget* parent = nullptr);

protected:
    void buildUi(QWidget* content) override;

private:
};
