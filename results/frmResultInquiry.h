#pragma once

#include "results/PatientSearchList.h"
#include "results/ResultInquiry.h"

class QPushButton;

struct frmResultInquiryControls : PatientSearchListControls {
    QPushButton* cmdCashPatient = nullptr;
    QPushButton* cmdProcess = nullptr;
    QPushButton* cmdClose = nullptr;
};

// "List of Patients" of the result inquiry: regular or walk-in patients found by last
// name (", first name" optional) or hospital number; Process lists the chosen patient's
// resulted exams (frmResultInq). The inquiry only reads.
class frmResultInquiry : public PatientSearchListWindow<frmResultInquiryControls> {
    Q_OBJECT
public:
    // The search button and Enter: regular patients. "C&ash Patients": walk-in patients.
    void searchPatients();
    void searchCashPatients();
    // The highlighted patient's resulted exams.
    void process();

    // The kind of the patients listed.
    results::InquiryPatients listedPatients() const { return m_listed; }

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void search(results::InquiryPatients kind);
    void showHeadersOnly();

    results::InquiryPatients m_listed = results::InquiryPatients::Regular;
};
