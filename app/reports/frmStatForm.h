#pragma once

#include "app/platform/ui/Form.h"

class QPushButton;
class QTextEdit;
class QWidget;

// The "STAT REQUEST FORM" window. No command of the program opens it, and its "Save"
// does nothing.
class frmStatForm : public Form {
    Q_OBJECT
public:
    explicit frmStatForm(QWidget* parent = nullptr);

    QWidget* pctEntry() { ensureLoaded(); return m_pctEntry; }
    QTextEdit* txtRemarks() { ensureLoaded(); return m_txtRemarks; }
    QPushButton* cmdSave() { ensureLoaded(); return m_cmdSave; }

protected:
    void buildUi(QWidget* content) override;

private:
    QWidget* m_pctEntry = nullptr;
    QTextEdit* m_txtRemarks = nullptr;
    QPushButton* m_cmdSave = nullptr;
};
