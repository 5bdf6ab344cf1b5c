#pragma once

#include "patients/WalkInRegistration.h"
#include "platform/ui/Form.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class RecordSetModel;

struct frmWalkInUpdateControls {
    QTabWidget* ssWalkIn = nullptr;
    QComboBox* cmbSearchBy = nullptr;
    QLineEdit* txtSearch = nullptr;
    QTableView* grdTable = nullptr;
    QPushButton* cmdEdit = nullptr;
    QLineEdit* txtHospNum = nullptr;
    QLineEdit* txtLastName = nullptr;
    QLineEdit* txtFirstName = nullptr;
    QLineEdit* txtMiddleName = nullptr;
    QDateEdit* dtpBirthDate = nullptr;
    QLineEdit* txtAge = nullptr;
    QComboBox* cmbSex = nullptr;
    QComboBox* cmbCivil = nullptr;
    QLineEdit* txtAddress1 = nullptr;
    QLineEdit* txtAddress2 = nullptr;
    QLineEdit* txtAddress3 = nullptr;
    QLineEdit* txtZipCode = nullptr;
    QToolButton* cmdZipCode = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;
};

// "Update Walk-In File": finds a registered walk-in (cash) patient by last name and
// corrects the stored record, with an audit line for every save.
class frmWalkInUpdate : public FormWithControls<frmWalkInUpdateControls> {
    Q_OBJECT
public:
    frmWalkInUpdate();
    // The birth-date picker can be empty: no birth date is known.
    bool birthDateIsEmpty();
    void setBirthDate(const QDate& date);  // an invalid date empties the picker

    // Enter in the search box: lists the walk-in patients whose last name begins with
    // the search text.
    void listSearch();

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
    void onUnload() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildSearchTab();
    QWidget* buildEditTab();
    void editChosen();
    void LoadWalkIn(const QString& hospitalNumber);
    void ClearWalkInFields();
    void save();
    WalkInCorrection enteredCorrection();
    void zipCodeLookup(const QString& key);
    void birthDateLeft();
    void moveOnFrom(QObject* field);

    bool m_recordLoaded = false;  // Save rewrites only a record shown by "&Edit"
    QList<QWidget*> m_enterOrder;

    RecordSetModel* m_model = nullptr;
};
