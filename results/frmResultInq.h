#pragma once

#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class RecordSetModel;
namespace db {
class RecordSet;
}

struct frmResultInqControls {
    // Patient's Information
    QLineEdit* txtLname = nullptr;
    QLineEdit* txtFname = nullptr;
    QLineEdit* txtMname = nullptr;
    QLineEdit* txtHospNum = nullptr;
    QLineEdit* txtSex = nullptr;
    QLineEdit* txtAge = nullptr;
    QToolButton* tlbView = nullptr;
    QToolButton* tlbNextPatient = nullptr;
    QTableView* ssdbgrdExams = nullptr;
    RecordSetModel* model = nullptr;
    QPushButton* cmdProcess = nullptr;
    QPushButton* cmdExit = nullptr;
};

// "List of Results" of the result inquiry: one patient's resulted exams; a chosen exam is
// looked up in the department's log book and reopened in the site's result window. A
// patient without a resulted exam closes the window as it opens.
class frmResultInq : public FormWithControls<frmResultInqControls> {
    Q_OBJECT
public:
    // Set by the opener before the window is shown.
    QString PatHospNum;
    QString CashPatient;  // "Y" walk-in patient, "N" regular patient
    // The exam chosen in the window; empty whenever it opens.
    QString Requestnum;

    // "&Select Exam" and a double-click: the highlighted exam, then View.
    void selectExam();
    // "View Exams": the log-book line of Requestnum reopened in the site's result window.
    void view();

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
    void showEvent(QShowEvent* event) override;

private:
    void showPatient(const db::RecordSet& exams);
    void showExams(const db::RecordSet& exams);
};
