#pragma once

#include "app/platform/ui/Form.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class RecordSetModel;

// Rights administration: pick a user of the department and tick the rights the user
// holds. F12 leads to the rights-item editor.
class frmUserRights : public Form {
    Q_OBJECT
public:
    QLineEdit* txtEmployeeID() { ensureLoaded(); return m_txtEmployeeID; }
    QPushButton* cmdSearch() { ensureLoaded(); return m_cmdSearch; }
    QLineEdit* txtName() { ensureLoaded(); return m_txtName; }
    QGroupBox* fraUsers() { ensureLoaded(); return m_fraUsers; }
    QTableView* grdUsers() { ensureLoaded(); return m_grdUsers; }
    QGroupBox* fraRights() { ensureLoaded(); return m_fraRights; }
    QCheckBox* chkSelectAll() { ensureLoaded(); return m_chkSelectAll; }
    QListWidget* lstRights() { ensureLoaded(); return m_lstRights; }
    QPushButton* cmdSave() { ensureLoaded(); return m_cmdSave; }
    QPushButton* cmdClose() { ensureLoaded(); return m_cmdClose; }

    // The numbers of the ticked rights, top to bottom.
    QStringList tickedNumbers() const;

    void searchUsers();
    // Takes the current row of the users list as the user to edit.
    void chooseUser();
    void save();

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fillRightsList();
    void loadSavedRights(const QString& employeeCode);
    void setAllTicks(bool ticked);
    void setUserChosen(bool chosen);
    void openItemEditor();

    QString m_chosenEmployee;  // the user picked from the list; rights are saved only for them
    QLineEdit* m_txtEmployeeID = nullptr;
    QPushButton* m_cmdSearch = nullptr;
    QLineEdit* m_txtName = nullptr;
    QGroupBox* m_fraUsers = nullptr;
    QTableView* m_grdUsers = nullptr;
    RecordSetModel* m_users = nullptr;
    QGroupBox* m_fraRights = nullptr;
    QCheckBox* m_chkSelectAll = nullptr;
    QListWidget* m_lstRights = nullptr;
    QPushButton* m_cmdSave = nullptr;
    QPushButton* m_cmdClose = nullptr;
};
