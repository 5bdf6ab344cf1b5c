#pragma once

#include "platform/ui/Form.h"
#include "shell/reports/DateEntryFields.h"

class QPushButton;
class QDateEdit;

struct frmExportControls : DateEntryFields {
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

// A date dialog that opens the monthly report with its group tree. No command of the
// program opens it.
class frmExport : public FormWithControls<frmExportControls> {
    Q_OBJECT
public:
    explicit frmExport(QWidget* parent = nullptr);

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;

private:
    void ok();
};
