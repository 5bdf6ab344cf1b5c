#pragma once

#include "platform/ui/Form.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class RecordSetModel;

struct frmUserRightsControls {
    QLineEdit* txtEmployeeID = nullptr;
    QPushButton* cmdSearch = nullptr;
    QLineEdit* txtName = nullptr;
    QGroupBox* fraUsers = nullptr;
    QTableView* grdUsers = nullptr;
    RecordSetModel* users = nullptr;
    QGroupBox* fraRights = nullptr;
    QCheckBox* chkSelectAll = nullptr;
    QListWidget* lstRights = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;
};

// Rights administration: pick a user of the department and tick the rights the user
// holds. F12 leads to the rights-item editor.
class frmUserRights : public FormWithControls<frmUserRightsControls> {
    Q_OBJECT
public:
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
    void tickSavedRights(const QString& employeeCode);
    void setAllTicks(bool ticked);
    void setUserChosen(bool chosen);
    void openItemEditor();

    QString m_chosenEmployee;  // the user picked from the list; rights are saved only for them
};
