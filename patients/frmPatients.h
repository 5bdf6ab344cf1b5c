#pragma once

#include <QString>

#include "platform/database/Money.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLineEdit;
class QPushButton;
struct WalkInPatient;

struct frmPatientsControls {
    QLineEdit* txtLastName = nullptr;
    QLineEdit* txtFirstName = nullptr;
    QLineEdit* txtMiddleName = nullptr;
    QLineEdit* mskBdate = nullptr;
    QLineEdit* txtAge = nullptr;
    QLineEdit* txtHouse = nullptr;
    QLineEdit* txtBarangay = nullptr;
    QLineEdit* txtTown = nullptr;
    QPushButton* cmdTown = nullptr;
    QLineEdit* txtCivilStatus = nullptr;
    QPushButton* cmdCivilStatus = nullptr;
    QComboBox* cboSex = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdIgnore = nullptr;
    QPushButton* cmdExit = nullptr;
};

// The older walk-in entry ("Walk-In Patients"): registers a walk-in (cash) patient under
// the counter's next number and opens the out-patient charge entry for the new patient.
// A number that already belongs to a walk-in patient is never overwritten: the save
// fails and nothing is kept.
class frmPatients : public FormWithControls<frmPatientsControls> {
    Q_OBJECT
public:
    // Official-receipt number and paid amount handed on to the out-patient charge entry.
    void setPatOrNum(const QString& orNumber) { m_patOrNum = orNumber; }
    void setPatAmount(Money amount) { m_patAmount = amount; }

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
};
