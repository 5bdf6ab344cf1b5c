#pragma once

#include <QStringList>

#include "patients/ProcedureCall.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class RecordSetModel;

struct PatientPickerControls {
    QLabel* lblTitle = nullptr;
    QComboBox* cboSearch = nullptr;
    QLineEdit* txtSearch = nullptr;
    QTableView* grdPatient = nullptr;
    QCheckBox* chkCurrent = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdAddCashPatient = nullptr;  // frmPatientList only
};

// The modal patient pickers. The opener sets the picker's properties, shows it modally
// and then reads Valid and, when it is true, ResultCode: the first column of the chosen
// row. Both stay readable after the window has closed; the next load resets them.
class PatientPicker : public FormWithControls<PatientPickerControls> {
    Q_OBJECT
public:
    QString ResultCode() const { return m_resultCode; }
    bool Valid() const { return m_valid; }
    // The search text put into the search box on loading.
    void setPatientRecord(const QString& vPatientRecord) { m_patientRecord = vPatientRecord; }
    QString PatientRecord() const { return QString(); }
    // Runs the search with the kind, the check box and the search text now shown.
    void refreshList();
    // "&Select": takes the current row and closes; nothing happens while the list is empty.
    void select();
    // "&Close" (and Esc): closes without a choice.
    void closeWithoutChoice();

protected:
    // The query of one search: the check box, the kind (0 last name, 1 admission number)
    // and the trimmed search text.
    virtual ProcedureCall listQuery(bool currentTicked, int kind, const QString& text) const = 0;
    // Fixed headings of the five shown columns; empty: the result's own column names.
    virtual QStringList headings() const = 0;
    // Window-specific set-up at load, before the first search.
    virtual void setUpFromProperties() {}
    // Buttons at the left of the bottom row.
    virtual void addLeftButtons(QWidget*, QHBoxLayout*) {}

    void buildUi(QWidget* content) override;
    void onLoad() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOutList();
    // Down in the search box: the first row becomes the current row and the list takes the focus.
    void enterListAtFirstRow();

    QString m_resultCode;
    bool m_valid = false;
    QString m_patientRecord;

    RecordSetModel* m_model = nullptr;
};
