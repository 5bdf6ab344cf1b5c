/*
 * This window lists request lines waiting for work and opens a window for the chosen line. Loading
 * and searching both go through showRows, which stores the procedure call that filled the grid and
 * its column widths. readListAgain can then rerun exactly that call once a window opened from a
 * line is done. process reads the hospital, admission and request numbers of the current row and
 * confirms the request is still waiting. It then opens either the cancellation window or the
 * site's result window, depending on the mode.
 */
#include "results/frmResultEntry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

#include "platform/database/Connection.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/RecordGrid.h"
#include "platform/ui/RecordSetModel.h"
#include "results/ResultHandOver.h"
#include "results/WorklistColumns.h"
#include "services/ActivityLog.h"
#include "services/ProgramContext.h"

namespace {

// Column widths are in twips. The load list and the search results use different sets.
const QList<int> kLoadWidths = {1800, 1800, 1800, 3000, 2000, 3000, 1500, 1500};
const QList<int> kSearchWidths = {2200, 2200, 2200, 3500, 2000, 1000, 1000, 1000};

}  // namespace

void frmResultEntry::buildUi(QWidget* content) {
    setWindowTitle(QStringLiteral("List of Patients "));
    setFixedSize(twips(11820), twips(7080));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setStyleSheet(QStringLiteral("font-family: Arial; font-size: 8.25pt;"));
    auto* layout = new QGridLayout(content);

    buildPatientSearchList(content, layout, 3, m_ui);
    // The list has no fixed column: column 0 is the first field of the list.
    m_ui.mfgrdPatient->verticalHeader()->hide();

    auto* bottom = new QHBoxLayout;
    m_ui.cmdRefresh =
        newControl<QPushButton>(content, QStringLiteral("cmdRefresh"), QStringLiteral("&Refresh"));
    m_ui.cmdProcess =
        newControl<QPushButton>(content, QStringLiteral("cmdProcess"), QStringLiteral("&Process"));
    m_ui.cmdClose =
        newControl<QPushButton>(content, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    m_ui.cmdProcess->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    m_ui.cmdRefresh->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    m_ui.cmdClose->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    bottom->addWidget(m_ui.lblInstruction, 1);
    for (QPushButton* b : {m_ui.cmdRefresh, m_ui.cmdProcess, m_ui.cmdClose}) {
        // With autoDefault off, Return does not press a dialog button, so it reaches the search
        // box's returnPressed and the grid's key filter.
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    layout->addLayout(bottom, 3, 0, 1, 3);

    m_ui.txtTextSearch->installEventFilter(this);
    m_ui.mfgrdPatient->installEventFilter(this);
    connect(m_ui.txtTextSearch, &QLineEdit::returnPressed, this, &frmResultEntry::search);
    connect(m_ui.tlbbtnSearch, &QToolButton::clicked, this, &frmResultEntry::search);
    connect(m_ui.cboSearchBy, &QComboBox::activated, this, &frmResultEntry::focusTextBox);
    connect(m_ui.mfgrdPatient, &QTableView::doubleClicked, this, &frmResultEntry::process);
    connect(m_ui.cmdRefresh, &QPushButton::clicked, this, &frmResultEntry::refresh);
    connect(m_ui.cmdProcess, &QPushButton::clicked, this, &frmResultEntry::process);
    connect(m_ui.cmdClose, &QPushButton::clicked, this, &frmResultEntry::closeWindow);
}

void frmResultEntry::onLoad() {
    move(0, 0);
    m_ui.cmdProcess->setEnabled(false);
    logRemark(QStringLiteral("Open Process Entry (List of Patient) Form; "));
    LoadWorklist();
}

void frmResultEntry::onUnload() {
    logRemark(QStringLiteral("Exit Process Entry (List of Patient) Form; "));
}

bool frmResultEntry::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Down in the search box moves to the grid. The key is consumed even when the grid is
        // hidden.
        if (watched == m_ui.txtTextSearch && key == Qt::Key_Down) {
            if (m_ui.mfgrdPatient->isVisible()) m_ui.mfgrdPatient->setFocus();
            return true;
        }
        // Return or Enter on the grid processes the current line, as a double click does.
        if (watched == m_ui.mfgrdPatient && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            process();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

results::WorklistMode frmResultEntry::mode() const {
    // The mode is read on every call, so a change in the program context applies to the next load,
    // search or process.
    return Program().IsCancelMode ? results::WorklistMode::Cancellation
                                  : results::WorklistMode::Results;
}

void frmResultEntry::showRows(const db::RecordSet& rows, const QList<int>& widths,
                              const ProcedureCall& list) {
    m_ui.model->setRecordSet(rows);
    m_ui.model->setHeaders(rows.columns());
    setGridColumnWidths(m_ui.mfgrdPatient, widths);
    // With no rows, index(0, 0) is invalid and the grid has no current line. process then reports
    // "No data found."
    m_ui.mfgrdPatient->setCurrentIndex(m_ui.model->index(0, 0));
    m_ui.cmdProcess->setEnabled(!rows.isEmpty());
    // Remembering the call lets readListAgain rerun the load or the last search with the same
    // arguments.
    m_shownList = list;
    m_shownWidths = widths;
}

void frmResultEntry::readListAgain() {
    // Nothing is rerun before a list has been shown successfully.
    if (!m_shownList) return;
    runShowingErrors(
        [this] { showRows(m_shownList->run(MainConnection()), m_shownWidths, *m_shownList); });
}

void frmResultEntry::readListAgainWhenGone(const QString& requestNum) {
    // While the request is still waiting, the grid is left untouched.
    if (!results::waitingRequest(MainConnection(), requestNum)) readListAgain();
}

void frmResultEntry::LoadWorklist() {
    // The choices are added only once, so repeated loads and refreshes do not duplicate them. The
    // selection goes back to the first choice every time.
    if (m_ui.cboSearchBy->count() == 0) m_ui.cboSearchBy->addItems(results::searchByChoices());
    m_ui.cboSearchBy->setCurrentIndex(0);
    runShowingErrors([this] {
        const ProcedureCall list = results::worklistLoad(mode());
        const db::RecordSet rows = list.run(MainConnection());
        // An empty load leaves the previous rows and the remembered list in place.
        if (rows.isEmpty()) {
            MsgBox(QStringLiteral("No patient found."), vbOKOnly, kMessageTitle);
            return;
        }
        showRows(rows, kLoadWidths, list);
    });
}

void frmResultEntry::search() {
    runShowingErrors([this] {
        const auto call = results::worklistSearch(mode(), m_ui.cboSearchBy->currentText(),
                                                  m_ui.txtTextSearch->text());
        // A "Search By" text that names no search of this mode finds nobody.
        const db::RecordSet rows = call ? call->run(MainConnection()) : db::RecordSet();
        // An empty search clears the text but keeps the grid and its remembered list.
        if (rows.isEmpty()) {
            MsgBox(QStringLiteral("No Patient Found."), vbOKOnly, kMessageTitle);
            m_ui.txtTextSearch->clear();
            focusTextBox();
            return;
        }
        showRows(rows, kSearchWidths, *call);
    });
}

void frmResultEntry::process() {
    const db::RecordSet& rows = m_ui.model->recordSet();
    const QModelIndex current = m_ui.mfgrdPatient->currentIndex();
    if (rows.isEmpty() || !current.isValid()) {
        MsgBox(QStringLiteral("No data found."), vbOKOnly, kMessageTitle);
        return;
    }
    const int row = current.row();
    // Columns are read by the results:: field constants rather than by position in the grid.
    const QString hospNum = db::textOf(rows.at(row, results::HospNum));
    const QString idNum = db::textOf(rows.at(row, results::IdNum));
    const QString requestNum = db::textOf(rows.at(row, results::RequestNum));

    // In cancellation mode the request number is trimmed before lookup. In result mode it is
    // passed exactly as read.
    if (mode() == results::WorklistMode::Cancellation) {
        runShowingErrors([&] {
            if (!results::waitingRequest(MainConnection(), requestNum.trimmed())) {
                MsgBox(QStringLiteral("No data found."), vbOKOnly, kMessageTitle);
                readListAgain();
                return;
            }
            // Once the cancellation window is shown, the list is reread only if the request no
            // longer waits.
            showCancelRequest({hospNum, idNum, requestNum});
            readListAgainWhenGone(requestNum.trimmed());
        });
        return;
    }
    runShowingErrors([&] {
        const auto waiting = results::waitingRequest(MainConnection(), requestNum);
        if (waiting) {
            // The result window receives the numbers as the waiting-request lookup returned them,
            // not the grid's text.
            showResultWindow(resultWindowName(Program().HospClientName),
                             {waiting->HospNum, waiting->IdNum, waiting->RequestNum, false});
            readListAgainWhenGone(requestNum);
        } else {
            MsgBox(QStringLiteral("No data found."), vbOKOnly, kMessageTitle);
            readListAgain();
        }
    });
    // This remark is written only in result mode, because cancellation mode returns earlier.
    logRemark(QStringLiteral("Click Process; "));
}

void frmResultEntry::refresh() {
    logRemark(QStringLiteral("Click Refresh; "));
    LoadWorklist();
}

void frmResultEntry::closeWindow() {
    logRemark(QStringLiteral("Click Close; "));
    unload();
}
