#pragma once

#include "results/ResultWindow.h"

class QDateTimeEdit;
class QLineEdit;
class QTextEdit;

constexpr int kBloodGasValues = 19;

// The blood gas form's own controls; the patient frames, the request strip and the
// buttons are the result window's (ui()).
struct frmABGResultControls {
    QLineEdit* txtSampleNum = nullptr;
    QLineEdit* txtAccessionNum = nullptr;
    QLineEdit* txtSampleType = nullptr;
    QLineEdit* txtTemperature = nullptr;
    QDateTimeEdit* txtTimeAnalysis = nullptr;
    QDateTimeEdit* txtTimeDrawn = nullptr;
    // 0 to 17 the measured and calculated values in saving order, 18 the FIO2.
    QLineEdit* txtResult[kBloodGasValues] = {};
    QTextEdit* txtInterpretation = nullptr;
    QLineEdit* txtUserName = nullptr;  // the technician logged in
};

// The arterial blood gas result form: the sample data and nineteen values on the tabs
// "Profile" and "Calculated Results", stored as typed in the entry record together with
// the interpretation. It names no pulmonologist and checks no box before saving.
class frmABGResult : public ResultWindow {
    Q_OBJECT
public:
    frmABGResult();

    frmABGResultControls& abg() {
        ensureLoaded();
        return m_abg;
    }

protected:
    void buildUi(QWidget* content) override;
    void forgetControls() override;
    void onLoad() override;
    void layOutTabs(QWidget* content, class QGridLayout* grid) override;
    void showNewEntry(const QDateTime& serverDate) override;
    void showSavedEntry(const results::StoredResult& stored) override;
    void gatherEntry(results::ResultToSave& result) override;

private:
    QWidget* profileTab(QWidget* parent);
    QWidget* calculatedTab(QWidget* parent);

    frmABGResultControls m_abg;
};
