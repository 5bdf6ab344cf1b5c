#pragma once

#include "platform/ui/Form.h"
#include "shell/reports/DateEntryFields.h"

class QDateEdit;
class QPushButton;

struct frmDateEntryControls : DateEntryFields {
    QPushButton* cmdDate[2] = {};
};

// The date-range question asked before most reports. It leaves its answer in
// Program().ReportStartDate and ReportEndDate; a cancel leaves "CANCEL" in ReportStartDate.
class frmDateEntry : public FormWithControls<frmDateEntryControls> {
    Q_OBJECT
public:
    explicit frmDateEntry(QWidget* parent = nullptr);

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
    void onUnload() override;

private:
    void answer(int index);

    bool m_answered = false;
};
