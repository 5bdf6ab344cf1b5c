#pragma once

#include <QString>

#include "app/platform/database/Money.h"
#include "app/platform/ui/Form.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

// Registration of a new walk-in (cash) patient under the next free walk-in number
// ("Walk-In Patients"). The opener sets PatOrNum and PatAmount if it has them, shows
// the window modally and reads NewEntry afterwards.
class frmAddWalkIn : public Form {
    Q_OBJECT
public:
    // True once a save of this opening has succeeded.
    bool NewEntry() const { return m_newEntry; }
    // Official-receipt number and paid amount handed on to the out-patient charge entry.
    void setPatOrNum(const QString& orNumber) { m_patOrNum = orNumber; }
    void setPatAmount(Money amount) { m_patAmount = amount; }

    QLineEdit* txtLastName() { ensureLoaded(); return m_txtLastName; }
    QLineEdit* txtFirstName() { ensureLoaded(); return m_txtFirstName; }
    QLineEdit* txtMiddleName() { ensureLoaded(); return m_txtMiddleName; }
    QRadioButton* optSex(int index) { ensureLoaded(); return m_optSex[index]; }
    QLineEdit* mskBdate() { ensureLoaded(); return m_mskBdate; }
    QLineEdit* txtAge() { ensureLoaded(); return m_txtAge; }
    QRadioButton* optCivil(int index) { ensureLoaded(); return m_optCivil[index]; }
    QLineEdit* txtHouse() { ensureLoaded(); return m_txtHouse; }
    QLineEdit* txtBarangay() { ensureLoaded(); return m_txtBarangay; }
    QLineEdit* txtZipCode() { ensureLoaded(); return m_txtZipCode; }
    QPushButton* cmdTown() { ensureLoaded(); return m_cmdTown; }
    QLineEdit* txtTown() { ensureLoaded(); return m_txtTown; }
    QPushButton* cmdSave() { ensureLoaded(); return m_cmdSave; }
    QPushButton* cmdIgnore() { ensureLoaded(); return m_cmdIgnore; }
    QPushButton* cmdExit() { ensureLoaded(); return m_cmdExit; }

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
    bool onQueryUnload() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildNameFrame(QWidget* parent);
    QWidget* buildSexAndBirthFrame(QWidget* parent);
    QWidget* buildCivilStatusFrame(QWidget* parent);
    QWidget* buildAddressFrame(QWidget* parent);
    QLineEdit* newBox(QWidget* parent, const QString& name, bool upperCase);

    void save();
    void clearEntry();
    void exitWithoutSaving();
    void lookUpAddress(const QString& key);
    void textChanged(const QString& text);
    // Leaving the birth date: the age is computed, or the missing date is refused.
    bool acceptBirthDate();
    bool checkRequired();

    bool m_newEntry = false;
    QString m_patOrNum;
    Money m_patAmount;
    bool m_unsaved = false;  // kept from one opening to the next
    QString m_savedBirthDate;

    QLineEdit* m_txtLastName = nullptr;
    QLineEdit* m_txtFirstName = nullptr;
    QLineEdit* m_txtMiddleName = nullptr;
    QRadioButton* m_optSex[2] = {};
    QLineEdit* m_mskBdate = nullptr;
    QLineEdit* m_txtAge = nullptr;
    QRadioButton* m_optCivil[6] = {};
    QLineEdit* m_txtHouse = nullptr;
    QLineEdit* m_txtBarangay = nullptr;
    QLineEdit* m_txtZipCode = nullptr;
    QPushButton* m_cmdTown = nullptr;
    QLineEdit* m_txtTown = nullptr;
    QPushButton* m_cmdSave = nullptr;
    QPushButton* m_cmdIgnore = nullptr;
    QPushButton* m_cmdExit = nullptr;
    bool m_lookingUp = false;
};
