#pragma once

#include "app/platform/ui/Form.h"
#include "app/reports/DateEntryFields.h"

class QPushButton;
class QDateEdit;

// A date dialog that opens the monthly report with its group tree. No command of the
// program opens it.
class frmExport : public Form {
    Q_OBJECT
public:
    explicit frmExport(QWidget* parent = nullptr);

    QDateEdit* dtStart() { ensureLoaded(); return m_fields.dtStart; }
    QDateEdit* dtEnd() { ensureLoaded(); return m_fields.dtEnd; }
    QPushButton* cmdOK() { ensureLoaded(); return m_cmdOK; }
    QPushButton* cmdCancel() { ensureLoaded(); return m_cmdCancel; }

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;

private:
    void ok();

    DateEntryFields m_fields;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};
