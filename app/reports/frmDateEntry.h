#pragma once

#include "app/platform/ui/Form.h"
#include "app/reports/DateEntryFields.h"

class QDateEdit;
class QPushButton;

// The date-range question asked before most reports. It leaves its answer in
// Program().ReportStartDate and ReportEndDate; a cancel leaves "CANCEL" in ReportStartDate.
class frmDateEntry : public Form {
    Q_OBJECT
public:
    explicit frmDateEntry(QWidget* parent = nullptr);

    QDateEdit* dtStart() { ensureLoaded(); return m_fields.dtStart; }
    QDateEdit* dtEnd() { ensureLoaded(); return m_fields.dtEnd; }
    // 0 "&Ok", 1 "&Cancel".
    QPushButton* cmdDate(int index) { ensureLoaded(); return m_cmdDate[index]; }

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
    void onUnload() override;

private:
    void answer(int index);

    DateEntryFields m_fields;
    QPushButton* m_cmdDate[2] = {nullptr, nullptr};
    bool m_answered = false;
};
