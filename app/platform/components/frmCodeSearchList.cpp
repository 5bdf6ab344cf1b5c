/*
 * Runs a code table's search as a modal pick list. setList gives it the mode's SQL, headers and
 * title along with the connection and first key. onLoad fills the search box and runs the first
 * search. Enter in the grid or a double-click stores the current row's column texts and closes the
 * form, and the caller then reads pickedValues.
 */
#include "app/platform/components/frmCodeSearchList.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include "app/platform/database/Connection.h"
#include "app/platform/database/DbError.h"
#include "app/platform/ui/KeyFilters.h"
#include "app/platform/ui/MsgBox.h"
#include "app/platform/ui/RecordSetModel.h"
#include "app/platform/ui/RecordGrid.h"

void frmCodeSearchList::setList(const CodeSearchMode& list, db::Connection* connection, const QString& key) {
    m_list = list;
    m_connection = connection;
    m_key = key;
    // Cleared here because only pick sets it; otherwise closing with Escape would return the last
    // call's row.
    m_picked.clear();
}

void frmCodeSearchList::buildUi(QWidget* content) {
    auto* layout = new QVBoxLayout(content);
    m_txtSearch = new QLineEdit(content);
    m_txtSearch->setObjectName(QStringLiteral("txtSearch"));
    m_grdList = newRecordGrid(content, QStringLiteral("grdList"));
    m_grdList->horizontalHeader()->setStretchLastSection(true);
    m_model = new RecordSetModel(m_grdList);
    m_grdList->setModel(m_model);
    layout->addWidget(m_txtSearch);
    layout->addWidget(m_grdList);
    resize(520, 360);

    KeyFilters::upperCase(m_txtSearch);
    KeyFilters::downEntersList(m_txtSearch, m_grdList);
    KeyFilters::escapeCloses(this);
    connect(m_txtSearch, &QLineEdit::returnPressed, this, &frmCodeSearchList::search);
    connect(m_grdList, &QTableView::doubleClicked, this, &frmCodeSearchList::pick);
    m_grdList->installEventFilter(this);
}

void frmCodeSearchList::onLoad() {
    setWindowTitle(m_list.title);
    m_model->setHeaders(m_list.headers);
    m_txtSearch->setText(m_key.toUpper());
    search();
}

bool frmCodeSearchList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_grdList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            pick();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void frmCodeSearchList::search() {
    // With no connection or a negative mode, the grid stays as it was.
    if (!m_connection || m_list.mode < 0) return;
    const QString text = m_txtSearch->text().trimmed();
    // Every ? in the mode's SQL receives the same search text, so a query with two placeholders,
    // such as one matching code or name, gets the text twice.
    const int placeholders = static_cast<int>(m_list.sql.count(QLatin1Char('?')));
    QVariantList params;
    for (int i = 0; i < placeholders; ++i) params << text;
    try {
        m_model->setRecordSet(m_connection->open(m_list.sql, params));
    } catch (const db::DbError& e) {
        // A failed query empties the grid before the message is shown, so no old rows stay to be
        // picked.
        m_model->clear();
        MsgBox(e.message(), vbCritical);
    }
}

void frmCodeSearchList::pick() {
    const QModelIndex current = m_grdList->currentIndex();
    if (!current.isValid()) return;
    const db::RecordSet& rs = m_model->recordSet();
    m_picked.clear();
    // Each column is converted to text in query order; callers read the values by position.
    for (int c = 0; c < rs.columnCount(); ++c) m_picked << db::textOf(rs.at(current.row(), c));
    unload();
}
