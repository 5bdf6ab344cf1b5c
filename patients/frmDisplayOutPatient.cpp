/*
 * Runs a modal search list of out-patients. Each change to the search text calls the stored
 * procedure chosen by m_mode and binds the rows into the grid by matching its headings to result
 * columns. Moving through the grid writes the row's name back into the search box, and
 * m_IsDisplaySyncOn suppresses the search that this text change would otherwise start. Enter or a
 * double-click stores the row in m_IDNum, sets the program's IsDisplaySelected and unloads. On
 * unload in mode 1 the full registration record is fetched and handed to the ledger or reprinting
 * window. SetupDisplayWindow and the registered-OPD helpers configure and open the shared window.
 */
#include "patients/frmDisplayOutPatient.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "patients/DisplayGrid.h"
#include "patients/DisplayWindowOpeners.h"
#include "platform/database/Connection.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/KeyFilters.h"
#include "services/ProgramContext.h"

namespace {

// This is the default layout that resetGrid restores: an unnamed first column, then five named
// columns. kLoadWidths gives one width per heading in the same order, so the two must keep equal
// counts.
const QString kLoadHeader =
    QStringLiteral(" | Name | Id. Num | Hosp. Num | Billing Date | Adm. Date ");
const int kLoadWidths[] = {100, 2500, 1000, 1100, 2100, 2100};
const QColor kHighlight(0, 255, 255);
const QColor kPlain(255, 255, 255);

// The result column a grid heading names. The window's own layout and the openers'
// layouts name the same values differently ("Id. Num", "Admission#").
QString resultColumnOf(const QString& heading) {
    QString key;
    // Only letters are kept, lower-cased: "Id. Num" becomes "idnum", "  FullName  " becomes
    // "fullname" and "Admission#" becomes "admission".
    for (const QChar ch : heading)
        if (ch.isLetter()) key += ch.toLower();
    static const QHash<QString, QString> columns = {
        {QStringLiteral("name"), QStringLiteral("Name")},
        {QStringLiteral("fullname"), QStringLiteral("Name")},
        {QStringLiteral("idnum"), QStringLiteral("IDNum")},
        {QStringLiteral("admission"), QStringLiteral("IDNum")},
        {QStringLiteral("hospnum"), QStringLiteral("HospNum")},
        {QStringLiteral("billingdate"), QStringLiteral("BillingDate")},
        {QStringLiteral("admdate"), QStringLiteral("AdmDate")},
    };
    // An unknown key, including the empty first heading, gives an empty string, which bindResult
    // turns into source -1.
    return columns.value(key);
}

// Only modes 1 and 3 have procedures; any other mode gives an empty name, and Data_Displayer then
// binds an empty result.
QString searchProcedure(int mode) {
    switch (mode) {
        case 1:
            return QStringLiteral("CLINICAL_AREA.sp_Search_SubRegisteredOPD");
        case 3:
            return QStringLiteral("CLINICAL_AREA.sp_SearchCashPatient");
        default:
            return QString();
    }
}

}  // namespace

frmDisplayOutPatient::frmDisplayOutPatient() {
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
}

// ---------------------------------------------------------------------------------------
// Controls

void frmDisplayOutPatient::buildUi(QWidget* content) {
    setWindowTitle(QStringLiteral("Displayer Window"));
    resize(twips(9900), twips(6300));
    auto* layout = new QVBoxLayout(content);

    m_ui.lblTitle =
        newControl<QLabel>(content, QStringLiteral("lblTitle"), QStringLiteral("Search Patient "));
    // lblTitle serves as the coloured band and as the parent of lblSTitle; its own text is drawn
    // in the band colour, so only lblSTitle's white text shows.
    m_ui.lblTitle->setStyleSheet(
        QStringLiteral("background-color: #000080; color: #000080; padding: 4px;"));
    m_ui.lblSTitle = newControl<QLabel>(m_ui.lblTitle, QStringLiteral("lblSTitle"),
                                        QStringLiteral("Search Patient"));
    m_ui.lblSTitle->setStyleSheet(
        QStringLiteral("color: white; font-weight: bold; font-size: 11pt;"));
    auto* band = new QHBoxLayout(m_ui.lblTitle);
    band->setContentsMargins(6, 2, 6, 2);
    band->addWidget(m_ui.lblSTitle);
    layout->addWidget(m_ui.lblTitle);

    auto* searchRow = new QHBoxLayout;
    m_ui.txtSearchStr = newControl<QLineEdit>(content, QStringLiteral("txtSearchStr"));
    m_ui.chkAutoSearch = newControl<QCheckBox>(content, QStringLiteral("chkAutoSearch"),
                                               QStringLiteral("AutoSearch"));
    m_ui.chkAutoSearch->setChecked(true);
    // Despite its name, this button only closes the window.
    m_ui.cmdSearch =
        newControl<QPushButton>(content, QStringLiteral("cmdSearch"), QStringLiteral("&Cancel"));
    m_ui.cmdSearch->setAutoDefault(false);
    searchRow->addWidget(m_ui.txtSearchStr, 1);
    searchRow->addWidget(m_ui.chkAutoSearch);
    searchRow->addWidget(m_ui.cmdSearch);
    layout->addLayout(searchRow);

    auto* frame = new QGroupBox(QStringLiteral("Patients Table"), content);
    auto* frameLayout = new QVBoxLayout(frame);
    m_ui.grdDispWindow = newControl<DisplayGrid>(frame, QStringLiteral("grdDispWindow"));
    frameLayout->addWidget(m_ui.grdDispWindow);
    layout->addWidget(frame, 1);

    auto* bottom = new QHBoxLayout;
    m_ui.lblTotalCap = newControl<QLabel>(content, QStringLiteral("lblTotalCap"),
                                          QStringLiteral("Total Patients Listed:"));
    m_ui.lblTotal = newControl<QLabel>(content, QStringLiteral("lblTotal"), QStringLiteral("0"));
    m_ui.lblHelpTip =
        newControl<QLabel>(content, QStringLiteral("lblHelpTip"), QStringLiteral("Help Tip"));
    bottom->addWidget(m_ui.lblTotalCap);
    bottom->addWidget(m_ui.lblTotal);
    bottom->addStretch();
    bottom->addWidget(m_ui.lblHelpTip);
    layout->addLayout(bottom);

    m_ui.txtSearchStr->installEventFilter(this);
    m_ui.grdDispWindow->installEventFilter(this);
    KeyFilters::escapeCloses(content);
    connect(m_ui.txtSearchStr, &QLineEdit::textChanged, this,
            &frmDisplayOutPatient::searchTextChanged);
    // Toggling AutoSearch returns focus to the search box with the cursor at the end.
    connect(m_ui.chkAutoSearch, &QCheckBox::toggled, this, [this] {
        m_ui.txtSearchStr->setFocus();
        m_ui.txtSearchStr->end(false);
    });
    connect(m_ui.cmdSearch, &QPushButton::clicked, this, [this] { unload(); });
    // Each move to another cell copies the row's name into the search box, unless sync is off, as
    // it is while WriteToBox itself runs.
    connect(m_ui.grdDispWindow, &QTableWidget::currentCellChanged, this, [this] {
        if (m_IsDisplaySyncOn) WriteToBox();
    });
    connect(m_ui.grdDispWindow, &QTableWidget::cellDoubleClicked, this,
            [this] { pickCurrentRow(); });
}

void frmDisplayOutPatient::onLoad() {
    // Each load turns sync on, clears the previous pick flag and restores the default grid layout.
    m_IsDisplaySyncOn = true;
    Program().IsDisplaySelected = false;
    resetGrid();
    m_ui.txtSearchStr->end(false);
}

void frmDisplayOutPatient::resetGrid() {
    DisplayGrid* grid = m_ui.grdDispWindow;
    grid->bind(db::RecordSet(), {});
    grid->setFixedRows(1);
    grid->setFixedCols(1);
    grid->setFormatString(kLoadHeader);
    for (int c = 0; c < grid->cols(); ++c) grid->setColumnWidth(c, twips(kLoadWidths[c]));
}

void frmDisplayOutPatient::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    // Centres the window on the screen's available area each time it is shown.
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    if (m_ui.txtSearchStr) {
        m_ui.txtSearchStr->setFocus();
        m_ui.txtSearchStr->end(false);
    }
}

// ---------------------------------------------------------------------------------------
// Searching

void frmDisplayOutPatient::searchTextChanged() {
    // A search runs only while sync is on and AutoSearch is ticked.
    if (m_IsDisplaySyncOn && m_ui.chkAutoSearch->isChecked()) Data_Displayer();
}

void frmDisplayOutPatient::Data_Displayer() {
    ensureLoaded();
    const QString procedure = searchProcedure(m_mode);
    db::RecordSet result;
    // A failed call is reported by runShowingErrors and leaves the grid as it was; an empty
    // procedure skips the call and binds the empty result, which clears the list.
    if (!procedure.isEmpty() && !runShowingErrors([&] {
            result = MainConnection().call(procedure, {m_ui.txtSearchStr->text()});
        }))
        return;
    bindResult(result);
}

void frmDisplayOutPatient::bindResult(const db::RecordSet& result) {
    DisplayGrid* grid = m_ui.grdDispWindow;
    QVector<int> sources;
    // Each grid column's heading is mapped to a result column index, or to -1 when it names none,
    // so the same code fills both the default layout and the openers' layouts.
    for (int c = 0; c < grid->cols(); ++c) {
        const QString column = resultColumnOf(grid->heading(c));
        sources << (column.isEmpty() ? -1 : result.columnIndex(column));
    }
    // Filling the list moves no text into the search box.
    const bool wasBlocked = grid->blockSignals(true);
    grid->bind(result, sources);
    // The first data row becomes current whenever there are results.
    if (!result.isEmpty()) grid->setRow(grid->fixedRows());
    grid->blockSignals(wasBlocked);
    m_ui.lblTotal->setText(QString::number(result.recordCount()));
}

// ---------------------------------------------------------------------------------------
// Search box and list

QString frmDisplayOutPatient::currentValue(const QString& column) const {
    // A fixed row or no current row gives a negative record; that, or a column missing from the
    // result, yields empty text.
    const int record = m_ui.grdDispWindow->recordOf(m_ui.grdDispWindow->row());
    const db::RecordSet& records = m_ui.grdDispWindow->records();
    if (record < 0 || !records.hasColumn(column)) return QString();
    return db::textOf(records.at(record, column));
}

void frmDisplayOutPatient::WriteToBox() {
    ensureLoaded();
    DisplayGrid* grid = m_ui.grdDispWindow;
    // Sync is off while the name is written, so the resulting textChanged does not search again
    // and rebind the grid under the cursor.
    m_IsDisplaySyncOn = false;
    grid->setUpdatesEnabled(false);
    if (grid->recordOf(grid->row()) >= 0)
        m_ui.txtSearchStr->setText(currentValue(QStringLiteral("Name")));
    Highlight_SelectedRow();
    grid->setUpdatesEnabled(true);
    m_IsDisplaySyncOn = true;
}

void frmDisplayOutPatient::HitSelect() {
    ensureLoaded();
    // With AutoSearch on, the list already follows the text, so Enter picks; with it off, Enter
    // runs the search.
    if (m_ui.chkAutoSearch->isChecked())
        pickCurrentRow();
    else
        Data_Displayer();
}

void frmDisplayOutPatient::HighLight_DisplayRow(int intRow, bool IsHighlight) {
    ensureLoaded();
    m_ui.grdDispWindow->paintRow(intRow, IsHighlight ? kHighlight : kPlain);
}

void frmDisplayOutPatient::Highlight_SelectedRow() {
    ensureLoaded();
    m_ui.grdDispWindow->selectCurrentRow();
}

bool frmDisplayOutPatient::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_ui.txtSearchStr && event->type() == QEvent::KeyPress)
        return searchBoxKey(static_cast<QKeyEvent*>(event));
    if (watched == m_ui.grdDispWindow && event->type() == QEvent::KeyPress)
        return gridKey(static_cast<QKeyEvent*>(event));
    if (watched == m_ui.grdDispWindow && event->type() == QEvent::FocusIn &&
        !m_ui.grdDispWindow->records().isEmpty()) {
        // Entering a filled grid unpaints the first data row and copies the current row's name
        // into the search box.
        HighLight_DisplayRow(m_ui.grdDispWindow->fixedRows(), false);
        WriteToBox();
    }
    return Form::eventFilter(watched, event);
}

bool frmDisplayOutPatient::searchBoxKey(QKeyEvent* key) {
    QLineEdit* box = m_ui.txtSearchStr;
    if (KeyFilters::isEnter(key)) {
        HitSelect();
        return true;
    }
    if (key->key() == Qt::Key_Down) {
        DisplayGrid* grid = m_ui.grdDispWindow;
        const int records = grid->records().recordCount();
        // With an empty list, Down is swallowed and focus stays in the box.
        if (records == 0) return true;
        // One record selects the first data row and more select the second: after one fixed row, 1
        // record gives row 1 and 3 records give row 2.
        grid->setRow(grid->fixedRows() + (records > 1 ? 1 : 0));
        grid->setFocus();
        return true;
    }
    // Emptying the box searches at once, before the key takes effect.
    if (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) {
        const bool lastCharacter = box->text().size() == 1;
        const bool allSelected = key->key() == Qt::Key_Delete && !box->text().isEmpty() &&
                                 box->selectedText() == box->text();
        if (lastCharacter || allSelected) Data_Displayer();
        // Returning false lets the key still edit the box; the resulting textChanged may then
        // search a second time.
        return false;
    }
    // Typed letters are upper-cased as they are typed, so each key searches once.
    const QString typed = key->text();
    if (!typed.isEmpty() && typed.at(0).isPrint() && typed.toUpper() != typed &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // Typing "a" enters "A"; digits, capitals and keys with Ctrl or Alt pass through
        // untouched.
        box->insert(typed.toUpper());
        return true;
    }
    return false;
}

bool frmDisplayOutPatient::gridKey(QKeyEvent* key) {
    if (KeyFilters::isEnter(key)) {
        pickCurrentRow();
        return true;
    }
    if (key->key() == Qt::Key_Backspace) {
        // Backspace in the grid returns to the search box with all text selected, so the next key
        // replaces it.
        m_ui.txtSearchStr->selectAll();
        m_ui.txtSearchStr->setFocus();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------
// Picking and closing

void frmDisplayOutPatient::pickCurrentRow() {
    // There is nothing to pick when the window is not loaded or the current row is not a data row.
    if (!isLoaded() || m_ui.grdDispWindow->recordOf(m_ui.grdDispWindow->row()) < 0) return;
    // A walk-in patient has no registration: its walk-in number stands for it.
    const bool registered = m_ui.grdDispWindow->records().hasColumn(QStringLiteral("IDNum"));
    m_IDNum = currentValue(registered ? QStringLiteral("IDNum") : QStringLiteral("HospNum"));
    // The pick is flagged on the program context before unload, and onUnload reads that flag.
    Program().IsDisplaySelected = true;
    unload();
}

void frmDisplayOutPatient::onUnload() {
    // Only a pick made in mode 1 fetches and hands over the full record; errors from the call are
    // shown by runShowingErrors.
    if (Program().IsDisplaySelected && m_mode == 1) runShowingErrors([this] { fillOpener(); });
}

void frmDisplayOutPatient::fillOpener() {
    // The lookup uses the trimmed number; an empty result hands nothing over.
    const db::RecordSet full = MainConnection().call(
        QStringLiteral("CLINICAL_AREA.sp_Search_FullRegisteredOPD"), {m_IDNum.trimmed()});
    if (full.isEmpty()) return;
    PickedOutPatient picked;
    picked.RegistrationNumber = m_IDNum;
    picked.HospitalNumber = full.text("HospNum");
    picked.FullName = full.text("fullname");
    picked.AccountNumber = full.text("AccountNum");
    picked.Company = full.text("Company");
    picked.AdmittedAt = db::fromIsoDateTime(full.text("AdmDate"));
    picked.DischargedAt = db::fromIsoDateTime(full.text("DcrDate"));
    // m_proc selects the ledger window as the target, otherwise the reprinting window; if the
    // window is not found or is not a HandOverTarget of PickedOutPatient, nothing is handed over.
    const QString opener =
        m_proc ? PatientLedgerPickTarget::windowName() : RePrintingPickTarget::windowName();
    if (auto* target = dynamic_cast<HandOverTarget<PickedOutPatient>*>(
            FormRegistry::instance().window(opener)))
        target->takeHandOver(picked);
}

// ---------------------------------------------------------------------------------------

void SetupDisplayWindow(int, int, int columnCount, int rowCount, int fixedColumns, int fixedRows,
                        const QString& headerFormat, const QString& helpText,
                        const QString& widthList, const QString& heightList,
                        const QString& caption) {
    // The first two arguments are ignored. The window is loaded first so that its controls exist
    // before the captions, grid shape, help text and width and height lists are applied.
    frmDisplayOutPatient& window = FormRegistry::instance().get<frmDisplayOutPatient>();
    window.ensureLoaded();
    window.setWindowTitle(caption);
    window.ui().lblTitle->setText(caption + QStringLiteral("   "));
    window.ui().lblSTitle->setText(caption + QStringLiteral("   "));
    DisplayGrid* grid = window.ui().grdDispWindow;
    grid->setCols(columnCount);
    grid->setRows(rowCount);
    grid->setFixedCols(fixedColumns);
    grid->setFixedRows(fixedRows);
    grid->setFormatString(headerFormat);
    window.ui().lblHelpTip->setText(helpText);
    grid->applyWidthList(widthList);
    grid->applyHeightList(heightList);
}

// The two dates are shown with their time ("12/13/2026 10:05:33 AM"), as wide as the
// window's own date columns; the admission number as wide as its heading.
void setUpRegisteredOpdList() {
    // Four columns, two rows, no fixed column and one fixed heading row.
    SetupDisplayWindow(
        0, 0, 4, 2, 0, 1,
        QStringLiteral("  FullName       |  BillingDate  |  AdmDate |  Admission#  "),
        QStringLiteral("Up,Down,PgUp & PgDown Keys to Scroll"),
        QStringLiteral("3500,2100,2100,1300"), QStringLiteral("600,,,"),
        QStringLiteral("Registered OPD List"));
}

void showRegisteredOpdList(const QString& searchText) {
    setUpRegisteredOpdList();
    frmDisplayOutPatient& display = FormRegistry::instance().get<frmDisplayOutPatient>();
    // The mode and target are set before the text, because setting the text can start a search
    // through searchTextChanged that reads the mode.
    display.setMode(1);
    display.setProc(true);
    display.ui().txtSearchStr->setText(searchText);
    display.showModal();
}
