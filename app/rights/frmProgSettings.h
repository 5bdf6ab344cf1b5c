/*
 * Declares the rights-item editor window. It has widget accessors that load the form on first use,
 * public search and row-display actions, the Form hooks for building, loading and unloading, and
 * private add, edit and save steps that share one editing switch.
 */
#pragma once

#include "app/platform/ui/Form.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;
class RecordSetModel;

// The rights-item editor: the list of rights items with their code, description and
// status.
class frmProgSettings : public Form {
    Q_OBJECT
public:
    // Each accessor calls ensureLoaded before returning its pointer. The member is null until
    // buildUi has created the widget.
    QLineEdit* txtSearch() { ensureLoaded(); return m_txtSearch; }
    QPushButton* cmdSearch() { ensureLoaded(); return m_cmdSearch; }
    QTableView* grdItems() { ensureLoaded(); return m_grdItems; }
    QGroupBox* fraProperties() { ensureLoaded(); return m_fraProperties; }
    QLineEdit* txtCode() { ensureLoaded(); return m_txtCode; }
    QLineEdit* txtDescription() { ensureLoaded(); return m_txtDescription; }
    QCheckBox* chkActive() { ensureLoaded(); return m_chkActive; }
    QPushButton* cmdAdd() { ensureLoaded(); return m_cmdAdd; }
    QPushButton* cmdSave() { ensureLoaded(); return m_cmdSave; }
    QPushButton* cmdEdit() { ensureLoaded(); return m_cmdEdit; }
    QPushButton* cmdClose() { ensureLoaded(); return m_cmdClose; }

    // Lists the items that match the trimmed search text. When nothing matches, the list keeps its
    // previous rows.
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
    // True turns Save on and Add and Edit off; false does the reverse.
    void setEditing(bool editing);

    QLineEdit* m_txtSearch = nullptr;
    QPushButton* m_cmdSearch = nullptr;
    QTableView* m_grdItems = nullptr;
    // The model behind the items grid. Its rows are read by position when shown.
    RecordSetModel* m_items = nullptr;
    QGroupBox* m_fraProperties = nullptr;
    QLineEdit* m_txtCode = nullptr;
    QLineEdit* m_txtDescription = nullptr;
    QCheckBox* m_chkActive = nullptr;
    QPushButton* m_cmdAdd = nullptr;
    QPushButton* m_cmdSave = nullptr;
    QPushButton* m_cmdEdit = nullptr;
    QPushButton* m_cmdClose = nullptr;
};
