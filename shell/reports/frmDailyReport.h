#pragma once

#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QPushButton;

struct frmDailyReportControls {
    QDateEdit* dtpReportDate = nullptr;
    QDateEdit* dtpEndDate = nullptr;
    QGroupBox* fraProcedure = nullptr;
    QComboBox* cboProcedure = nullptr;
    QCheckBox* chkOption = nullptr;
    QPushButton* cmdOptions[5] = {};
};

// The transaction-report options: date range, patient group and, optionally, one exam.
// Any of its buttons leaves the answers in the program context (ReportStartDate,
// ReportEndDate, ReportPatientGroup, ReportPerExam, ReportProcedureCode); "E&xit", Esc
// and the close box leave "CANCEL" in ReportStartDate.
class frmDailyReport : public FormWithControls<frmDailyReportControls> {
    Q_OBJECT
public:
    explicit frmDailyReport(QWidget* parent = nullptr);

    // Adds the department's exams and supplies to the exam list.
    void Show_PulmoExam();

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
    void onUnload() override;

private:
    void answer(int index);
    QString chosenExamCode() const;

    bool m_answered = false;
};
