#pragma once

#include "app/platform/ui/Form.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class RecordSetModel;

// "Update Walk-In File": finds a registered walk-in (cash) patient by last name and
// corrects the stored record, with an audit line for every save.
class frmWalkInUpdate : public Form {
    Q_OBJECT
public:
    frmWalkInUpdate();

    QTabWidget* ssWalkIn() { ensureLoaded(); return m_ssWalkIn; }
    QComboBox* cmbSearchBy() { ensureLoaded(); return m_cmbSearchBy; }
    QLineEdit* txtSearch() { ensureLoaded(); return m_txtSearch; }
    QTableView* grdTable() { ensureLoaded(); return m_grdTable; }
    QPushButton* cmdEdit() { ensureLoaded(); return m_cmdEdit; }
    QLineEdit* txtHospNum() { ensureLoaded(); return m_txtHospNum; }
    QLineEdit* txtLastName() { ensureLoaded(); return m_txtLastName; }
    QLineEdit* txtFirstName() { ensureLoaded(); return m_txtFirstName; }
    QLineEdit* txtMiddleName() { ensureLoaded(); return m_txtMiddleName; }
    QDateEdit* dtpBirthDate() { ensureLoaded(); return m_dtpBirthDate; }
    QLineEdit* txtAge() { ensureLoaded(); return m_txtAge; }
    QComboBox* cmbSex() { ensureLoaded(); return m_cmbSex; }
    QComboBox* cmbCivil() { ensureLoaded(); return m_cmbCivil; }
    QLineEdit* txtAddress1() { ensureLoaded(); return m_txtAddress1; }
    QLineEdit* txtAddress2() { ensureLoaded(); return m_txtAddress2; }
    QLineEdit* txtAddress3() { ensureLoaded(); return m_txtAddress3; }
    QLineEdit* txtZipCode() { ensureLoaded(); return m_txtZipCode; }
    QToolButton* cmdZipCode() { ensureLoaded(); return m_cmdZipCode; }
    QPushButton* cmdSave() { ensureLoaded(); return m_cmdSave; }
    QPushButton* cmdClose() { ensureLoaded(); return m_cmdClose; }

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
    void zipCodeLookup(const QString& key);
    void birthDateLeft();
    void moveOnFrom(QObject* field);

    bool m_recordLoaded = false;  // Save rewrites only a record shown by "&Edit"
    QList<QWidget*> m_enterOrder;

    QTabWidget* m_ssWalkIn = nullptr;
    QComboBox* m_cmbSearchBy = nullptr;
    QLineEdit* m_txtSearch = nullptr;
    QTableView* m_grdTable = nullptr;
    RecordSetModel* m_model = nullptr;
    QPushButton* m_cmdEdit = nullptr;
    QLineEdit* m_txtHospNum = nullptr;
    QLineEdit* m_txtLastName = nullptr;
    QLineEdit* m_txtFirstName = nullptr;
    QLineEdit* m_txtMiddleName = nullptr;
    QDateEdit* m_dtpBirthDate = nullptr;
    QLineEdit* m_txtAge = nullptr;
    QComboBox* m_cmbSex = nullptr;
    QComboBox* m_cmbCivil = nullptr;
    QLineEdit* m_txtAddress1 = nullptr;
    QLineEdit* m_txtAddress2 = nullptr;
    QLineEdit* m_txtAddress3 = nullptr;
    QLineEdit* m_txtZipCode = nullptr;
    QToolButton* m_cmdZipCode = nullptr;
    QPushButton* m_cmdSave = nullptr;
    QPushButton* m_cmdClose = nullptr;
};
