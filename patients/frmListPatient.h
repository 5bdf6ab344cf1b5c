#pragma once

#include <QString>

#include "platform/database/Money.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class PatientListModel;

struct frmListPatientControls {
    QComboBox* cboPatientType = nullptr;
    QComboBox* cboSearchBy = nullptr;
    QLineEdit* txtTextSearch = nullptr;
    QToolButton* tlbbtnSearch = nullptr;
    QTableView* mfgrdPatient = nullptr;
    QPushButton* cmdProcess = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdAddCashPatient = nullptr;
    QPushButton* cmdCashLink = nullptr;
    QPushButton* cmdInPatientCash = nullptr;
    QLabel* lblCashPatient[2] = {};
};

// The list of admitted (or walk-in) patients that leads to charge entry ("List of
// Patients"). An in-patient whose account is closed, under cash basis, unknown to the
// admission component or already cleared by the department is refused; otherwise the
// in-patient charge entry opens for the admission and the list stays open.
class frmListPatient : public FormWithControls<frmListPatientControls> {
    Q_OBJECT
public:
    // Official-receipt number and paid amount handed on unchanged.
    void setCashOrNum(const QString& orNumber) { m_cashOrNum = orNumber; }
    void setCashPrice(Money amount) { m_cashPrice = amount; }
    // The main window's "In-Patient Request Entry": the list fixed on in-patients, without
    // walk-in registration, shown modally.
    void openForInPatientRequests();

    // Runs the search of the patient type, search kind and text now shown.
    void Search(bool startedByEnter = false);
    // "&Process": checks and accepts the patient of the grid's current row.
    void Process();

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
    void onUnload() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildGrid(QWidget* content);
    void showRows(bool startedByEnter);
    // False after the refusal that writes no remark.
    bool processInPatient(int row);
    void processWalkIn(int row);
    void addCashPatient();
    void cashLink();
    void inPatientCash();
    void closeClicked();
    int currentRow() const;
    QString cell(int row, int position) const;

    QString m_cashOrNum;
    Money m_cashPrice;

    PatientListModel* m_model = nullptr;
};
