#pragma once

#include "app/platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QPushButton;

// The transaction-report options: date range, patient group and, optionally, one exam.
// Any of its buttons leaves the answers in the program context (ReportStartDate,
// ReportEndDate, ReportPatientGroup, ReportPerExam, ReportProcedureCode); "E&xit", Esc
// and the close box leave "CANCEL" in ReportStartDate.
class frmDailyReport : public Form {
    Q_OBJECT
public:
    explicit frmDailyReport(QWidget* parent = nullptr);

    // Adds the department's exams and supplies to the exam list.
    void Show_PulmoExam();

    QDateEdit* dtpReportDate() { ensureLoaded(); return m_dtpReportDate; }
    QDateEdit* dtpEndDate() { ensureLoaded(); return m_dtpEndDate; }
    QComboBox* cboProcedure() { ensureLoaded(); return m_cboProcedure; }
    QGroupBox* fraProcedure() { ensureLoaded(); return m_fraProcedure; }
    QCheckBox* chkOption() { ensureLoaded(); return m_chkOption; }
    // 0 "&IN Patients", 1 "&OUT Patients", 2 "&CASH Patients", 3 "&ALL Patients", 4 "E&xit".
    QPushButton* cmdOptions(int index) { ensureLoaded(); return m_cmdOptions[index]; }

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
    void onUnload() override;

private:
    void answer(int index);
    QString chosenExamCode() const;

    QDateEdit* m_dtpReportDate = nullptr;
    QDateEdit* m_dtpEndDate = nullptr;
    QGroupBox* m_fraProcedure = nullptr;
    QComboBox* m_cboProcedure = nullptr;
    QCheckBox* m_chkOption = nullptr;
    QPushButton* m_cmdOptions[5] = {};
    bool m_answered = false;
};
