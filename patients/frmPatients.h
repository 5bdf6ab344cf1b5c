#pragma once

#include <QString>

#include "app/platform/database/Money.h"
#include "app/platform/ui/Form.h"

class QComboBox;
class QLineEdit;
class QPushButton;
struct WalkInPatient;

// The older walk-in entry ("Walk-In Patients"): registers a walk-in (cash) patient under
// the counter's next number and opens the out-patient charge entry for the new patient.
// A number that already belongs to a walk-in patient is never overwritten: the save
// fails and nothing is kept.
class frmPatients : public Form {
    Q_OBJECT
public:
    // Official-receipt number and paid amount handed on to the out-patient charge entry.
    void setPatOrNum(const QString& orNumber) { m_patOrNum = orNumber; }
    void setPatAmount(Money amount) { m_patAmount = amount; }

    QLineEdit* txtLastName() { ensureLoaded(); return m_txtLastName; }
    QLineEdit* txtFirstName() { ensureLoaded(); return m_txtFirstName; }
    QLineEdit* txtMiddleName() { ensureLoaded(); return m_txtMiddleName; }
    QLineEdit* mskBdate() { ensureLoaded(); return m_mskBdate; }
    QLineEdit* txtAge() { ensureLoaded(); return m_txtAge; }
    QLineEdit* txtHouse() { ensureLoaded(); return m_txtHouse; }
    QLineEdit* txtBarangay() { ensureLoaded(); return m_txtBarangay; }
    QLineEdit* txtTown() { ensureLoaded(); return m_txtTown; }
    QPushButton* cmdTown() { ensureLoaded(); return m_cmdTown; }
    QLineEdit* txtCivilStatus() { ensureLoaded(); return m_txtCivilStatus; }
    QPushButton* cmdCivilStatus() { ensureLoaded(); return m_cmdCivilStatus; }
    QComboBox* cboSex() { ensureLoaded(); return m_cboSex; }
    QPushButton* cmdSave() { ensureLoaded(); return m_cmdSave; }
    QPushButton* cmdIgnore() { ensureLoaded(); return m_cmdIgnore; }
    QPushButton* cmdExit() { ensureLoaded(); return m_cmdExit; }

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
    bool onQueryUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* newBox(QWidget* parent, const QString& name);
    void save();
    void ignore();
    void exitClicked();
    void lookUpTown();
    void lookUpCivilStatus();
    void entryChanged(const QString& text);
    bool birthDateEmpty() const;
    void leaveBirthDate();
    // The entry as the registration sends it; raises db::DbError for a birth date that
    // is no date.
    WalkInPatient entry() const;

    QString m_patOrNum;
    Money m_patAmount;
    // Codes of the last town and civil-status picks, sent with the save.
    QString m_zipCode;
    QString m_civilStatusCode;
    bool m_unsaved = false;  // kept from one opening to the next
    bool m_lookingUp = false;

    QLineEdit* m_txtLastName = nullptr;
    QLineEdit* m_txtFirstName = nullptr;
    QLineEdit* m_txtMiddleName = nullptr;
    QLineEdit* m_mskBdate = nullptr;
    QLineEdit* m_txtAge = nullptr;
    QLineEdit* m_txtHouse = nullptr;
    QLineEdit* m_txtBarangay = nullptr;
    QLineEdit* m_txtTown = nullptr;
    QPushButton* m_cmdTown = nullptr;
    QLineEdit* m_txtCivilStatus = nullptr;
    QPushButton* m_cmdCivilStatus = nullptr;
    QComboBox* m_cboSex = nullptr;
    QPushButton* m_cmdSave = nullptr;
    QPushButton* m_cmdIgnore = nullptr;
    QPushButton* m_cmdExit = nullptr;
};
