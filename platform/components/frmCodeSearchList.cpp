/*
 * A pick list for code searches. setList stores the list's description, connection and starting
 * key, and it must run before loading because onLoad reads them. onLoad sets the title and
 * headers, puts the key in the search box and runs the first search. Return in the box searches
 * again. A double-click or Return in the grid runs pick, which copies every column of the current
 * row as text and closes the form.
 */
#include "platform/components/frmCodeSearchList.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/RecordGrid.h"
#include "platform/ui/RecordSetModel.h"

void frmCodeSearchList::setList(const CodeSearchMode& list, db::Connection* connection,
                                const QString& key) {
    m_list = list;
    m_connection = connection;
    m_key = key;
    // Cleared here so that pickedValues() stays empty unless a row is picked after this list was
    // set.
    m_picked.clear();
}

void frmCodeSearchList::buildUi(QWidget* content) {
    auto* layout = new QVBoxLayout(content);
    m_ui.txtSearch = newControl<QLineEdit>(content, QStringLiteral("txtSearch"));
    m_ui.grdList = newRecordGrid(content, QStringLiteral("grdList"));
    m_ui.grdList->horizontalHeader()->setStretchLastSection(true);
    m_ui.model = new RecordSetModel(m_ui.grdList);
    m_ui.grdList->setModel(m_ui.model);
    layout->addWidget(m_ui.txtSearch);
    layout->addWidget(m_ui.grdList);
    resize(520, 360);

    KeyFilters::upperCase(m_ui.txtSearch);
    KeyFilters::downEntersList(m_ui.txtSearch, m_ui.grdList);
    KeyFilters::escapeCloses(this);
    connect(m_ui.txtSearch, &QLineEdit::returnPressed, this, &frmCodeSearchList::search);
    connect(m_ui.grdList, &QTableView::doubleClicked, this, &frmCodeSearchList::pick);
    // Lets eventFilter catch Return and Enter pressed in the grid.
    m_ui.grdList->installEventFilter(this);
}

void frmCodeSearchList::onLoad() {
    setWindowTitle(m_list.title);
    m_ui.model->setHeaders(m_list.headers);
    // Upper-cased to match the upper-case filter on the box, so the first search uses the same
    // text the user would type.
    m_ui.txtSearch->setText(m_key.toUpper());
    search();
}

bool frmCodeSearchList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_ui.grdList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            pick();
            // Returning true keeps the table view from also handling the key.
            return true;
        }
    }
    return FormWithControls::eventFilter(watched, event);
}

void frmCodeSearchList::search() {
    // With no connection or a negative mode, nothing runs and the grid keeps its rows.
    if (!m_connection || m_list.mode < 0) return;
    const QString text = m_ui.txtSearch->text().trimmed();
    // A copy, so the typed text goes in as Text on every search without changing the list's own
    // binds; insert replaces any Text the list already binds.
    QVariantMap binds = m_list.binds;
    binds.insert(QStringLiteral("Text"), text);
    try {
        m_ui.model->setRecordSet(m_connection->open(m_list.sql, binds));
    } catch (const db::DbError& e) {
        // Emptied on failure so that no row from an earlier search can still be picked.
        m_ui.model->clear();
        MsgBox(e.message(), vbCritical);
    }
}

void frmCodeSearchList::pick() {
    const QModelIndex current = m_ui.grdList->currentIndex();
    if (!current.isValid()) return;
    const db::RecordSet& rs = m_ui.model->recordSet();
    m_picked.clear();
    // The model sits directly on the grid, so the view's row is the record set's row; the values
    // are kept in column order.
    for (int c = 0; c < rs.columnCount(); ++c) m_picked << db::textOf(rs.at(current.row(), c));
    unload();
}
