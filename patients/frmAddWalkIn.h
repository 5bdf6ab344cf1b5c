#pragma once

#include <QString>

#include "platform/database/Money.h"
#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

struct frmAddWalkInControls {
    QLineEdit* txtLastName = nullptr;
    QLineEdit* txtFirstName = nullptr;
    QLineEdit* txtMiddleName = nullptr;
    QRadioButton* optSex[2] = {};
    QLineEdit* mskBdate = nullptr;
    QLineEdit* txtAge = nullptr;
    QRadioButton* optCivil[6] = {};
    QLineEdit* txtHouse = nullptr;
    QLineEdit* txtBarangay = nullptr;
    QLineEdit* txtZipCode = nullptr;
    QPushButton* cmdTown = nullptr;
    QLineEdit* txtTown = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdIgnore = nullptr;
    QPushButton* cmdExit = nullptr;
};

// Registration of a new walk-in (cash) patient under the next free walk-in number
// ("Walk-In Patients"). The opener sets PatOrNum and PatAmount if it has them, shows
// the window modally and reads NewEntry afterwards.
class frmAddWalkIn : public FormWithControls<frmAddWalkInControls> {
    Q_OBJECT
public:
    // True once a save of this opening has succeeded.
    bool NewEntry() const { return m_newEntry; }
    // Official-receipt number and paid amount handed on to the out-patient charge entry.
    void setPatOrNum(const QString& orNumber) { m_patOrNum = orNumber; }
    void setPatAmount(Money amount) { m_patAmount = amount; }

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

    bool m_lookingUp = false;
};
