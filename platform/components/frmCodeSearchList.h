#pragma once

#include <QStringList>

#include "platform/components/CodeSearchModes.h"
#include "platform/ui/Form.h"

class QLineEdit;
class QTableView;
class RecordSetModel;
namespace db {
class Connection;
}

struct frmCodeSearchListControls {
    QLineEdit* txtSearch = nullptr;
    QTableView* grdList = nullptr;
    RecordSetModel* model = nullptr;
};

// The code-search component's pick list.
class frmCodeSearchList : public FormWithControls<frmCodeSearchListControls> {
    Q_OBJECT
public:
    void setList(const CodeSearchMode& list, db::Connection* connection, const QString& key);
    // The picked row's values; empty when the list was closed without a pick.
    QStringList pickedValues() const { return m_picked; }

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
};
