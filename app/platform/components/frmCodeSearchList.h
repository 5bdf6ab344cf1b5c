#pragma once

#include <QStringList>

#include "app/platform/components/CodeSearchModes.h"
#include "app/platform/ui/Form.h"

class QLineEdit;
class QTableView;
class RecordSetModel;
namespace db {
class Connection;
}

// The code-search component's pick list.
class frmCodeSearchList : public Form {
    Q_OBJECT
public:
    void setList(const CodeSearchMode& list, db::Connection* connection, const QString& key);
    // The picked row's values; empty when the list was closed without a pick.
    QStringList pickedValues() const { return m_picked; }

    QLineEdit* txtSearch() { ensureLoaded(); return m_txtSearch; }
    QTableView* grdList() { ensureLoaded(); return m_grdList; }
    void search();
    // Picks the current row of the list.
    void pick();

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CodeSearchMode m_list;
    db::Connection* m_connection = nullptr;
    QString m_key;
    QStringList m_picked;
    QLineEdit* m_txtSearch = nullptr;
    QTableView* m_grdList = nullptr;
    RecordSetModel* m_model = nullptr;
};
