#pragma once

#include <QString>

#include "app/platform/database/Money.h"
#include "app/platform/ui/Form.h"

class QLabel;
class QPushButton;
class QTableView;
class RecordSetModel;

// The in-patients whose charges are paid in cash at the cashier ("List of Patients"). The
// chosen admission goes to the in-patient charge entry in cash-basis mode with the
// official-receipt number and amount the opener handed over.
class frmListCashInPatient : public Form {
    Q_OBJECT
    // Set by name by the in-patient list before it shows this window.
    Q_PROPERTY(QString PatOrNum READ PatOrNum WRITE setPatOrNum)
    Q_PROPERTY(double PatAmount READ patAmountValue WRITE setPatAmountValue)
public:
    // Official-receipt number, handed on as the charge entry's CashOrNum.
    void setPatOrNum(const QString& orNumber) { m_patOrNum = orNumber; }
    QString PatOrNum() const { return m_patOrNum; }
    // Paid amount, handed on as the charge entry's CashPrice.
    void setPatAmount(Money amount) { m_patAmount = amount; }
    Money PatAmount() const { return m_patAmount; }

    QTableView* mfgrdPatient() { ensureLoaded(); return m_mfgrdPatient; }
    QPushButton* cmdChoose() { ensureLoaded(); return m_cmdChoose; }
    QPushButton* cmdCancel() { ensureLoaded(); return m_cmdCancel; }

    // "&Choose": the admission of the current row to the in-patient charge entry.
    void Choose();

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double patAmountValue() const { return m_patAmount.toDouble(); }
    void setPatAmountValue(double amount) { m_patAmount = Money::fromDouble(amount); }
    void listPatients();

    QString m_patOrNum;
    Money m_patAmount;

    QTableView* m_mfgrdPatient = nullptr;
    RecordSetModel* m_model = nullptr;
    QPushButton* m_cmdChoose = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};
