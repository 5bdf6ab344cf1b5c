/*
 * Shared body of the modal patient pickers. buildUi lays out the title, the search row, the grid
 * with its check box and the buttons, and wires them; onLoad resets the result, fills the search
 * kinds and runs the first search. Each search takes its call from the subclass's listQuery, runs
 * it on the main connection and hands the record set to the grid's model; layOutList then sets
 * headings and widths. Select is enabled only after a search that returned rows, and select stores
 * the first column of the current row before unloading.
 */
#include "patients/PatientPicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/components/clsCurrentUser.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/RecordGrid.h"
#include "platform/ui/RecordSetModel.h"
#include "services/ProgramContext.h"

namespace {

constexpr int kShownColumns = 5;
// Widths of the five shown columns in order; layOutList pads this list with zero widths for any
// further result columns.
const QList<int> kColumnWidths = {1000, 2000, 2000, 2000, 1500};
// The fifth shown column is a date in both pickers: the admission date of a registration,
// the birth date of a walk-in or regular patient.
constexpr int kDateColumn = 4;

// The hourglass while a search runs.
struct WaitCursor {
    // The destructor restores the cursor even when the search throws, since it runs during
    // unwinding.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

}  // namespace

void PatientPicker::buildUi(QWidget* content) {
    setFixedSize(twips(9255), twips(7065));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(content);

    m_ui.lblTitle = newControl<QLabel>(content, QStringLiteral("lblTitle"));
    m_ui.lblTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_ui.lblTitle->setStyleSheet(
        QStringLiteral("background-color: #0000C0; color: #80FFFF; font-family: Arial; "
                       "font-size: 9.75pt; font-weight: bold; font-style: italic; "
                       "padding: 4px;"));
    layout->addWidget(m_ui.lblTitle);

    auto* searchRow = new QHBoxLayout;
    auto* lblSearch = new QLabel(QStringLiteral("Search"), content);
    m_ui.cboSearch = newControl<QComboBox>(content, QStringLiteral("cboSearch"));
    m_ui.txtSearch = newControl<QLineEdit>(content, QStringLiteral("txtSearch"));
    searchRow->addWidget(lblSearch);
    searchRow->addWidget(m_ui.cboSearch);
    searchRow->addWidget(m_ui.txtSearch, 1);
    layout->addLayout(searchRow);

    auto* frame = new QGroupBox(QStringLiteral("Patient List"), content);
    auto* frameLayout = new QVBoxLayout(frame);
    m_ui.grdPatient = newRecordGrid(frame, QStringLiteral("grdPatient"));
    m_ui.grdPatient->verticalHeader()->setMinimumWidth(twips(200));
    // The grid is the model's Qt parent, so the model is deleted with the grid.
    m_model = new RecordSetModel(m_ui.grdPatient);
    m_model->setColumnFormat(kDateColumn, ColumnFormat::Date);
    m_ui.grdPatient->setModel(m_model);
    m_ui.chkCurrent = newControl<QCheckBox>(frame, QStringLiteral("chkCurrent"),
                                            QStringLiteral("Current Registration Only"));
    m_ui.chkCurrent->setChecked(true);
    frameLayout->addWidget(m_ui.grdPatient);
    frameLayout->addWidget(m_ui.chkCurrent);
    layout->addWidget(frame, 1);

    auto* buttons = new QHBoxLayout;
    addLeftButtons(content, buttons);
    buttons->addStretch();
    m_ui.cmdSelect =
        newControl<QPushButton>(content, QStringLiteral("cmdSelect"), QStringLiteral("&Select"));
    m_ui.cmdClose =
        newControl<QPushButton>(content, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    m_ui.cmdSelect->setAutoDefault(false);
    m_ui.cmdClose->setAutoDefault(false);
    buttons->addWidget(m_ui.cmdSelect);
    buttons->addWidget(m_ui.cmdClose);
    layout->addLayout(buttons);

    KeyFilters::upperCase(m_ui.txtSearch);
    m_ui.txtSearch->installEventFilter(this);
    KeyFilters::escapeCloses(this);
    // Return in the search box and a click on the check box re-run the search; typing alone does
    // not.
    connect(m_ui.txtSearch, &QLineEdit::returnPressed, this, &PatientPicker::refreshList);
    connect(m_ui.chkCurrent, &QCheckBox::clicked, this, &PatientPicker::refreshList);
    connect(m_ui.grdPatient, &QTableView::doubleClicked, this, &PatientPicker::select);
    connect(m_ui.cmdSelect, &QPushButton::clicked, this, &PatientPicker::select);
    connect(m_ui.cmdClose, &QPushButton::clicked, this, &PatientPicker::closeWithoutChoice);
    m_ui.grdPatient->installEventFilter(this);
}

void PatientPicker::onLoad() {
    // Reset first, so a choice from an earlier showing is not read as valid when this one is
    // closed without a choice.
    m_resultCode.clear();
    m_valid = false;
    m_ui.cboSearch->addItems({QStringLiteral("Last Name"), QStringLiteral("Admission #")});
    m_ui.cboSearch->setCurrentIndex(0);
    // The subclass's set-up runs before the saved text is put in and before the first search, so
    // it can shape the first query.
    setUpFromProperties();
    m_ui.txtSearch->setText(m_patientRecord);
    refreshList();
}

void PatientPicker::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    if (m_ui.txtSearch && m_ui.txtSearch->isVisible()) m_ui.txtSearch->setFocus();
}

bool PatientPicker::eventFilter(QObject* watched, QEvent* event) {
    // Down is consumed (true is returned) so the line edit does not also act on it.
    if (watched == m_ui.txtSearch && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
        enterListAtFirstRow();
        return true;
    }
    if (watched == m_ui.grdPatient && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return and Enter on the grid select the current row instead of reaching the grid's own
        // key handling.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            select();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void PatientPicker::enterListAtFirstRow() {
    if (!m_ui.grdPatient->isVisible()) return;
    // On an empty list the grid still takes the focus, but no row becomes current.
    if (m_model->rowCount() > 0) m_ui.grdPatient->setCurrentIndex(m_model->index(0, 0));
    m_ui.grdPatient->setFocus();
}

void PatientPicker::refreshList() {
    if (!isLoaded()) return;
    // When the body does not finish, runShowingErrors returns false and the list is cleared below,
    // so a failed search never leaves the earlier result on show.
    const bool searched = runShowingErrors([&] {
        WaitCursor wait;
        const ProcedureCall query =
            listQuery(m_ui.chkCurrent->isChecked(), m_ui.cboSearch->currentIndex(),
                      m_ui.txtSearch->text().trimmed());
        db::RecordSet rs = query.run(MainConnection());
        // An empty result becomes a default-constructed record set; layOutList checks the record
        // set's column count when it decides on blank headings.
        if (rs.isEmpty()) rs = db::RecordSet();
        m_model->setRecordSet(rs);
    });
    if (!searched) m_model->clear();
    // layOutList disables Select; the test below enables it again only when there are rows.
    layOutList();
    if (m_model->rowCount() > 0) {
        // The first row is made current, so Select and Return act on it without a click.
        m_ui.grdPatient->setCurrentIndex(m_model->index(0, 0));
        m_ui.cmdSelect->setEnabled(true);
    }
}

void PatientPicker::layOutList() {
    QStringList heads = headings();
    // An empty list still shows its five columns, with blank headings unless they are fixed.
    if (heads.isEmpty() && m_model->recordSet().columnCount() == 0)
        heads = QStringList(kShownColumns, QString());
    m_model->setHeaders(heads);
    QList<int> widths = kColumnWidths;  // further result columns are not shown
    while (widths.size() < m_model->columnCount()) widths.append(0);
    setGridColumnWidths(m_ui.grdPatient, widths);
    m_ui.cmdSelect->setEnabled(false);
}

void PatientPicker::select() {
    // Double-click and Return reach select without the button, so the button's enabled state is
    // what keeps them from acting on an empty list.
    if (!isLoaded() || !m_ui.cmdSelect->isEnabled()) return;
    const QModelIndex current = m_ui.grdPatient->currentIndex();
    // With no current index, the first row is taken; the row test below returns when the list has
    // no such row.
    const int row = current.isValid() ? current.row() : 0;
    if (row >= m_model->rowCount()) return;
    m_valid = true;
    // The text is read from the record set, not from the model's displayed value.
    m_resultCode = db::textOf(m_model->recordSet().at(row, 0));
    unload();
}

void PatientPicker::closeWithoutChoice() {
    // m_resultCode is left as it was; Valid false tells the opener to ignore it.
    m_valid = false;
    unload();
}
