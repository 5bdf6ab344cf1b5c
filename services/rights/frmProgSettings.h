#pragma once

#include "platform/ui/Form.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;
class RecordSetModel;

struct frmProgSettingsControls {
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    QTableView* grdItems = nullptr;
    RecordSetModel* items = nullptr;
    QGroupBox* fraProperties = nullptr;
    QLineEdit* txtCode = nullptr;
    QLineEdit* txtDescription = nullptr;
    QCheckBox* chkActive = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdClose = nullptr;
};

// The rights-item editor: the list of rights items with their code, description and
// status.
class frmProgSettings : public FormWithControls<frmProgSettingsControls> {
    Q_OBJECT
public:
    void search();
    // Shows the item of the list's current row in the properties.
    void showCurrentItem();

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
    void onUnload() override;

private:
    void add();
    void edit();
    void save();
    void setEditing(bool editing);
};
