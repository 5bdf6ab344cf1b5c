/*
 * Runs the billed-patient search window. An opener sets the caption texts and the starting search
 * text, and Enter in the search box fills the grid from searchBilledPatients. Select or a double
 * click passes the current row on: it becomes a BilledPatient and its account is checked with
 * lateChargeAccount. Only for an open account is the age computed and the receivable entry window
 * opened for that patient. m_listHoldsPatients records whether the grid holds found rows, and it
 * gates both the Select button and the choosing.
 */
#include "receivables/frmReceivableSearch.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/database/RecordSet.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/RecordGrid.h"
#include "receivables/BilledPatients.h"
#include "receivables/frmReceivableEntry.h"
#include "services/ProgramContext.h"

namespace {

// The list's columns by result position; the hospital number comes first.
const QStringList kHeadings = {QStringLiteral("Hosp. #"),     QStringLiteral("Adm. #"),
                               QStringLiteral("Last Name"),   QStringLiteral("First Name"),
                               QStringLiteral("Middle Name"), QStringLiteral("Room #"),
                               QStringLiteral("Adm. Date"),   QStringLiteral("Dcr. Date")};
// One width per result position, 19 in all: the first seven are non-zero and the remaining twelve
// are zero.
const QList<int> kWidths = {1000, 2000, 2000, 2000, 800, 1500, 1500, 0, 0, 0,
                            0,    0,    0,    0,    0,   0,    0,    0, 0};

}  // namespace

void frmReceivableSearch::buildUi(QWidget* content) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* outer = new QVBoxLayout(content);
    m_ui.lblLabel_0 = newControl<QLabel>(content, controlName(QStringLiteral("lblLabel"), 0));
    m_ui.lblLabel_0->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_ui.lblLabel_0->setStyleSheet(
        QStringLiteral("background: #000080; color: #E0E0FF; font-weight: bold; padding: 6px;"));
    outer->addWidget(m_ui.lblLabel_0);

    auto* searchRow = new QHBoxLayout();
    m_ui.cmbSearch = newControl<QComboBox>(content, QStringLiteral("cmbSearch"));
    m_ui.txtSearch = newControl<QLineEdit>(content, QStringLiteral("txtSearch"));
    KeyFilters::upperCase(m_ui.txtSearch);
    m_ui.txtSearch->installEventFilter(this);
    searchRow->addWidget(new QLabel(QStringLiteral("Search by"), content));
    searchRow->addWidget(m_ui.cmbSearch);
    searchRow->addWidget(m_ui.txtSearch, 1);
    outer->addLayout(searchRow);

    auto* frame = new QGroupBox(QStringLiteral("Patient List"), content);
    auto* frameLayout = new QVBoxLayout(frame);
    m_ui.grdTable = newRecordGrid(frame, QStringLiteral("grdTable"));
    // The model is parented to the grid, and the admission and discharge date columns are set to
    // date format before any record set arrives.
    m_model = new RecordSetModel(m_ui.grdTable);
    m_model->setColumnFormat(BilledPatientColumn::AdmDate, ColumnFormat::Date);
    m_model->setColumnFormat(BilledPatientColumn::DcrDate, ColumnFormat::Date);
    m_ui.grdTable->setModel(m_model);
    frameLayout->addWidget(m_ui.grdTable);
    outer->addWidget(frame, 1);

    auto* buttons = new QHBoxLayout();
    m_ui.chkCurrent = newControl<QCheckBox>(content, QStringLiteral("chkCurrent"),
                                            QStringLiteral("Current Registration Only"));
    m_ui.chkCurrent->setChecked(true);
    m_ui.cmdSelect =
        newControl<QPushButton>(content, QStringLiteral("cmdSelect"), QStringLiteral("&Select"));
    m_ui.cmdClose =
        newControl<QPushButton>(content, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    buttons->addWidget(m_ui.chkCurrent);
    buttons->addStretch();
    buttons->addWidget(m_ui.cmdSelect);
    buttons->addWidget(m_ui.cmdClose);
    outer->addLayout(buttons);
    resize(twips(11500), twips(6500));

    connect(m_ui.cmdSelect, &QPushButton::clicked, this, [this] { chooseCurrentPatient(); });
    connect(m_ui.grdTable, &QTableView::doubleClicked, this, [this] { chooseCurrentPatient(); });
    connect(m_ui.cmdClose, &QPushButton::clicked, this, [this] { unload(); });
    // Down arrow in the search box moves into the list, and Escape closes the window, through the
    // shared key filters.
    KeyFilters::downEntersList(m_ui.txtSearch, m_ui.grdTable);
    KeyFilters::escapeCloses(this);
}

void frmReceivableSearch::onLoad() {
    m_ui.cmbSearch->addItems({QStringLiteral("Last Name"), QStringLiteral("Admission #")});
    m_ui.cmbSearch->setCurrentIndex(0);
    setWindowTitle(ListCaption);
    m_ui.lblLabel_0->setText(ListCaption + QStringLiteral("    "));
    // An empty CurrentCaption hides the check box instead of leaving its built-in caption showing.
    if (CurrentCaption.isEmpty())
        m_ui.chkCurrent->hide();
    else
        m_ui.chkCurrent->setText(CurrentCaption);
    // PatientRecord seeds the search box, but no search runs at load: the list starts without
    // patients and Select stays disabled until Enter is pressed.
    m_ui.txtSearch->setText(PatientRecord);
    m_listHoldsPatients = false;
    m_ui.cmdSelect->setEnabled(false);
}

void frmReceivableSearch::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    // Focus is set after the base show handling so that it lands in the search box of a visible
    // window. The isLoaded and isVisible checks skip this while the controls aren't ready.
    if (isLoaded() && m_ui.txtSearch->isVisible()) m_ui.txtSearch->setFocus();
}

bool frmReceivableSearch::eventFilter(QObject* watched, QEvent* event) {
    if (isLoaded() && watched == m_ui.txtSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter runs the search and is consumed, so it neither reaches a default button nor falls
        // through to the base filter.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            runShowingErrors([this] { SearchBilledPatients(); });
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void frmReceivableSearch::SearchBilledPatients() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard's destructor restores the cursor on every exit, including an exception from the
    // query, which runShowingErrors then shows.
    struct RestoreCursor {
        ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
    } restore;
    db::RecordSet found = searchBilledPatients(MainConnection(), m_ui.txtSearch->text());
    m_listHoldsPatients = !found.isEmpty();
    // An empty result puts an empty record set into the model, so an earlier list never stays on
    // screen after a search that finds nothing.
    m_model->setRecordSet(m_listHoldsPatients ? std::move(found) : db::RecordSet());
    FormatPatientGrid();
    // This must follow FormatPatientGrid, which always disables Select. Select ends up enabled
    // only when rows were found, and the first row is then made current so Select acts on it at
    // once.
    m_ui.cmdSelect->setEnabled(m_listHoldsPatients);
    if (m_listHoldsPatients) m_ui.grdTable->selectRow(0);
}

void frmReceivableSearch::FormatPatientGrid() {
    m_model->setHeaders(kHeadings);
    setGridColumnWidths(m_ui.grdTable, kWidths);
    m_ui.cmdSelect->setEnabled(false);
}

void frmReceivableSearch::chooseCurrentPatient() {
    if (!m_listHoldsPatients) return;
    const int row = m_ui.grdTable->currentIndex().row();
    // currentIndex().row() is -1 when no cell is current; that, or any row past the model's end,
    // does nothing.
    if (row < 0 || row >= m_model->rowCount()) return;
    runShowingErrors([this, row] { OpenReceivableEntry(row); });
}

void frmReceivableSearch::OpenReceivableEntry(int row) {
    BilledPatient patient = billedPatientFromRow(m_model->recordSet().row(row));
    db::Connection& connection = MainConnection();
    // Only an open account goes on. A closed account or one not found shows an information message
    // and returns, leaving the search window as it was.
    switch (lateChargeAccount(connection, patient.IdNum)) {
        case LateChargeAccount::Closed:
            MsgBox(QStringLiteral("Patient`s account has already been closed.\nIf you have "
                                  "charges to make, pls. notify the Credit/Collections for "
                                  "further instructions."),
                   vbInformation, kMessageTitle);
            return;
        case LateChargeAccount::NotFound:
            MsgBox(QStringLiteral("The admission or registration %1 was not found: no late "
                                  "charges can be posted to it.")
                       .arg(patient.IdNum),
                   vbInformation, kMessageTitle);
            return;
        case LateChargeAccount::Open:
            break;
    }
    // The age is looked up only after the account check passes. openFor then opens the entry
    // window for this copy of the patient.
    patient.Age = billedPatientAge(connection, patient);
    FormRegistry::instance().get<frmReceivableEntry>().openFor(patient);
}
