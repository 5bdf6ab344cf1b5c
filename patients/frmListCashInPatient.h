#pragma once

#include <QString>

#include "platform/database/Money.h"
#include "platform/ui/Form.h"
#include "platform/ui/HandOver.h"

class QLabel;
class QPushButton;
class QTableView;
class RecordSetModel;

struct frmListCashInPatientControls {
    QTableView* mfgrdPatient = nullptr;
    QPushButton* cmdChoose = nullptr;
    QPushButton* cmdCancel = nullptr;
};

// The in-patients whose charges are paid in cash at the cashier ("List of Patients"). The
// chosen admission goes to the in-patient charge entry in cash-basis mode with the
// official-receipt number and amount the opener handed over.
// What the in-patient list hands over before it shows this window.
struct CashInPatientHandOver {
    QString PatOrNum;  // official-receipt number
    Money PatAmount;   // paid amount
};

class frmListCashInPatient : public FormWithControls<frmListCashInPatientControls>,
                             public HandOverTarget<CashInPatientHandOver> {
    Q_OBJECT
public:
    void takeHandOver(const CashInPatientHandOver& values) override {
        m_patOrNum = values.PatOrNum;
        m_patAmount = values.PatAmount;
    }
    // Official-receipt number, handed on as the charge entry's CashOrNum.
    void setPatOrNum(const QString& orNumber) { m_patOrNum = orNumber; }
    QString PatOrNum() const { return m_patOrNum; }
    // Paid amount, handed on as the charge entry's CashPrice.
    void setPatAmount(Money amount) { m_patAmount = amount; }
    Money PatAmount() const { return m_patAmount; }
    // "&Choose": the admission of the current row to the in-patient charge entry.
    void Choose();

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void listPatients();

    QString m_patOrNum;
    Money m_patAmount;

    RecordSetModel* m_model = nullptr;
};
