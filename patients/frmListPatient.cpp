/*
 * Searches in-patients or walk-in patients and leads the one picked to charge entry. Search turns
 * the patient type, search kind and text into a procedure call and puts the rows in
 * PatientListModel. That model paints cash-basis rows, and after a search started with Enter it
 * also marks the first cell. Process is reached by a double click, Enter in the grid or the
 * Process button. It reads the current row by result position and takes the in-patient or walk-in
 * path, and each path hands over to its charge entry. The other buttons open walk-in registration,
 * the cash-link list or the cash in-patient list, passing on the receipt number and amount the
 * opener set.
 */
#include "patients/frmListPatient.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "patients/ChargeEntryHandOver.h"
#include "patients/PatientChecks.h"
#include "patients/PatientListQuery.h"
#include "patients/frmAddWalkIn.h"
#include "patients/frmListCashInPatient.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/components/clsPatient.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/HandOver.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/RecordGrid.h"
#include "platform/ui/RecordSetModel.h"
#include "services/ActivityLog.h"
#include "services/ProgramContext.h"

// The patient grid: cash-basis rows in the warning colour, and the current cell marked
// after a search started with Enter.
class PatientListModel : public RecordSetModel {
public:
    using RecordSetModel::RecordSetModel;

    // Only a valid index emits a change; an invalid index just clears the mark.
    void markCell(const QModelIndex& index) {
        m_marked = QPersistentModelIndex(index);
        if (index.isValid()) Q_EMIT dataChanged(index, index, {Qt::BackgroundRole});
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::BackgroundRole) return RecordSetModel::data(index, role);
        // The marked cell's colour wins over the cash-basis colour of its row.
        if (index == m_marked) return QColor(255, 192, 255);
        if (isCashBasis(index.row())) return QColor(255, 192, 192);
        return {};
    }

    // A row is cash basis when result position 5 reads "Not Okey" after trimming. A result with
    // five or fewer columns has no cash-basis rows.
    bool isCashBasis(int row) const {
        const db::RecordSet& rs = recordSet();
        return rs.columnCount() > 5 &&
               db::textOf(rs.at(row, 5)).trimmed() == QLatin1String("Not Okey");
    }

private:
    QPersistentModelIndex m_marked;
};

namespace {

const QString kNotFound = QStringLiteral("No Existing Patient Found.");
// Split at '|', this gives the header text of the first five columns, padded with spaces.
const QString kHeaderFormat = QStringLiteral(
    "Hosp. No.   |Adm. No.  |Patient Name                                    |Billed Date          "
    "          "
    "|Discharge Date                ");
// Positions 4 and 5 (discharge date, cash-basis mark) are read but not shown; further
// result columns past position 6 are not shown either.
const QList<int> kPatientColumnWidths = {1200, 1200, 3000, 2000, 0, 0, 2000};
// The billed date at position 3 also decides processInPatient's closed-account refusal.
constexpr int kBilledDateColumn = 3;
constexpr int kDischargeDateColumn = 4;

// Only Tab, Backtab and mouse moves count as leaving. Focus lost to a popup or to another window
// leaves the focus where it is.
bool userLeaves(const QFocusEvent* event) {
    return event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason ||
           event->reason() == Qt::MouseFocusReason;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Controls

void frmListPatient::buildGrid(QWidget* content) {
    m_ui.mfgrdPatient = newRecordGrid(content, QStringLiteral("mfgrdPatient"));
    m_ui.mfgrdPatient->verticalHeader()->hide();
    m_model = new PatientListModel(m_ui.mfgrdPatient);
    m_model->setHeaders(kHeaderFormat.split(QLatin1Char('|')));
    m_model->setColumnFormat(kBilledDateColumn, ColumnFormat::Date);
    m_model->setColumnFormat(kDischargeDateColumn, ColumnFormat::Date);
    m_ui.mfgrdPatient->setModel(m_model);
    m_ui.mfgrdPatient->installEventFilter(this);
    connect(m_ui.mfgrdPatient, &QTableView::doubleClicked, this, [this] { Process(); });
}

void frmListPatient::buildUi(QWidget* content) {
    setWindowTitle(QStringLiteral("List of Patients"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    resize(twips(11000), twips(7500));
    auto* layout = new QVBoxLayout(content);

    auto* banner = new QHBoxLayout;
    const QString bannerTexts[2] = {QStringLiteral("Cash Patient's Name"),
                                    QStringLiteral("OR Number")};
    // controlName joins the base name and index, so each of the two banner labels gets its own
    // object name.
    for (int i = 0; i < 2; ++i)
        m_ui.lblCashPatient[i] = newControl<QLabel>(
            content, controlName(QStringLiteral("lblCashPatient"), i), bannerTexts[i]);
    banner->addWidget(m_ui.lblCashPatient[0], 1);
    banner->addWidget(m_ui.lblCashPatient[1]);
    layout->addLayout(banner);

    auto* searchRow = new QHBoxLayout;
    m_ui.cboPatientType = newControl<QComboBox>(content, QStringLiteral("cboPatientType"));
    m_ui.cboPatientType->setEditable(true);
    m_ui.cboSearchBy = newControl<QComboBox>(content, QStringLiteral("cboSearchBy"));
    m_ui.cboSearchBy->setEditable(true);
    m_ui.txtTextSearch = newControl<QLineEdit>(content, QStringLiteral("txtTextSearch"));
    m_ui.tlbbtnSearch = newControl<QToolButton>(content, QStringLiteral("tlbbtnSearch"));
    m_ui.tlbbtnSearch->setText(QStringLiteral("Search"));
    m_ui.tlbbtnSearch->setToolTip(QStringLiteral("Search Patient"));
    searchRow->addWidget(new QLabel(QStringLiteral("Patient Type"), content));
    searchRow->addWidget(m_ui.cboPatientType);
    searchRow->addWidget(new QLabel(QStringLiteral("Search By"), content));
    searchRow->addWidget(m_ui.cboSearchBy);
    searchRow->addWidget(new QLabel(QStringLiteral("Search Text"), content));
    searchRow->addWidget(m_ui.txtTextSearch, 1);
    searchRow->addWidget(m_ui.tlbbtnSearch);
    layout->addLayout(searchRow);

    buildGrid(content);
    layout->addWidget(m_ui.mfgrdPatient, 1);

    auto* bottom = new QHBoxLayout;
    auto* legend = new QGroupBox(QStringLiteral("LEGEND"), content);
    auto* legendRow = new QHBoxLayout(legend);
    auto* swatch = new QLabel(QStringLiteral("Not Okay"), legend);
    swatch->setStyleSheet(QStringLiteral("background-color: #FFC0C0;"));
    legendRow->addWidget(swatch);
    legendRow->addWidget(new QLabel(QStringLiteral("CASH BASIS"), legend));
    bottom->addWidget(legend);
    bottom->addWidget(
        new QLabel(QStringLiteral("Double click the patient's name or click Process button."),
                   content),
        1);
    m_ui.cmdAddCashPatient = newControl<QPushButton>(content, QStringLiteral("cmdAddCashPatient"),
                                                     QStringLiteral("&Add Cash Patient"));
    m_ui.cmdCashLink = newControl<QPushButton>(content, QStringLiteral("cmdCashLink"),
                                               QStringLiteral("C&ash Link"));
    m_ui.cmdInPatientCash = newControl<QPushButton>(content, QStringLiteral("cmdInPatientCash"),
                                                    QStringLiteral("&In-Patient Cash "));
    m_ui.cmdProcess =
        newControl<QPushButton>(content, QStringLiteral("cmdProcess"), QStringLiteral("&Process"));
    m_ui.cmdClose =
        newControl<QPushButton>(content, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    for (QPushButton* b : {m_ui.cmdAddCashPatient, m_ui.cmdCashLink, m_ui.cmdInPatientCash,
                           m_ui.cmdProcess, m_ui.cmdClose}) {
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    // Cash Link and In-Patient Cash start hidden. Process stays disabled until a search finds
    // rows.
    m_ui.cmdCashLink->setVisible(false);
    m_ui.cmdInPatientCash->setVisible(false);
    m_ui.cmdProcess->setEnabled(false);
    layout->addLayout(bottom);

    // The search text is typed in upper case, and Down moves from the search box into the grid.
    KeyFilters::upperCase(m_ui.txtTextSearch);
    KeyFilters::downEntersList(m_ui.txtTextSearch, m_ui.mfgrdPatient);
    // Enter in the box searches with the first cell marked; the Search button searches without
    // marking it.
    connect(m_ui.txtTextSearch, &QLineEdit::returnPressed, this, [this] { Search(true); });
    connect(m_ui.tlbbtnSearch, &QToolButton::clicked, this, [this] { Search(false); });
    connect(m_ui.cboSearchBy, &QComboBox::activated, this, [this] {
        if (m_ui.txtTextSearch->isVisible()) m_ui.txtTextSearch->setFocus();
    });
    // The filter watches the type box so that Tab or a click away sends focus to the search text.
    m_ui.cboPatientType->installEventFilter(this);
    connect(m_ui.cmdProcess, &QPushButton::clicked, this, &frmListPatient::Process);
    connect(m_ui.cmdClose, &QPushButton::clicked, this, &frmListPatient::closeClicked);
    connect(m_ui.cmdAddCashPatient, &QPushButton::clicked, this, &frmListPatient::addCashPatient);
    connect(m_ui.cmdCashLink, &QPushButton::clicked, this, &frmListPatient::cashLink);
    connect(m_ui.cmdInPatientCash, &QPushButton::clicked, this, &frmListPatient::inPatientCash);
    KeyFilters::escapeCloses(this);
}

void frmListPatient::onLoad() {
    move(0, 0);
    if (m_ui.txtTextSearch->isVisible()) m_ui.txtTextSearch->setFocus();
    // The patient type starts with no selection (index -1). Until a type is picked, Process
    // matches neither branch and does nothing.
    m_ui.cboPatientType->addItems({QStringLiteral("In-Patient"), QStringLiteral("Walk-In")});
    m_ui.cboPatientType->setCurrentIndex(-1);
    m_ui.cboSearchBy->addItems({QStringLiteral("Last Name"), QStringLiteral("Admission No."),
                                QStringLiteral("Hospital No.")});
    m_ui.cboSearchBy->setCurrentIndex(0);
    // In cancel mode both cash buttons stay disabled even if they are shown.
    if (Program().IsCancelMode) {
        m_ui.cmdCashLink->setEnabled(false);
        m_ui.cmdInPatientCash->setEnabled(false);
    }
    logRemark(QStringLiteral("Open List of Patient Form; "));
}

void frmListPatient::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    // The focus goes back to the search box each time the window is shown, not only on the first
    // load.
    if (m_ui.txtTextSearch) m_ui.txtTextSearch->setFocus();
}

// Closing by any route writes the exit remark; closeClicked also writes its own click remark
// first.
void frmListPatient::onUnload() { logRemark(QStringLiteral("Exit List of Patient Form; ")); }

// Index 0 is "In-Patient", the first item onLoad adds. With the box disabled, every search and
// Process here takes the in-patient path. The banner labels are blanked because no cash patient
// applies.
void frmListPatient::openForInPatientRequests() {
    ui().cboPatientType->setEnabled(false);
    ui().cmdAddCashPatient->hide();
    ui().cboPatientType->setCurrentIndex(0);
    ui().lblCashPatient[0]->setText(QString());
    ui().lblCashPatient[1]->setText(QString());
    showModal();
}

// Enter in the grid runs Process, and returning true keeps the key from reaching the grid.
bool frmListPatient::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_ui.mfgrdPatient && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Process();
            return true;
        }
    } else if (watched == m_ui.cboPatientType && event->type() == QEvent::FocusOut &&
               userLeaves(static_cast<QFocusEvent*>(event))) {
        if (m_ui.txtTextSearch->isVisible()) m_ui.txtTextSearch->setFocus();
    }
    return Form::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------
// Search

void frmListPatient::Search(bool startedByEnter) {
    // Search is connected to signals, so it returns when the window is not loaded.
    if (!isLoaded()) return;
    const std::optional<ProcedureCall> query =
        patientListQuery(m_ui.cboPatientType->currentText(), m_ui.cboSearchBy->currentText(),
                         m_ui.txtTextSearch->text());
    // No call for this type, kind and text means nothing happens: no message, and the grid is
    // kept.
    if (!query) return;
    db::RecordSet rs;
    // A failed call is shown as an error and leaves the earlier rows and Process button as they
    // were.
    if (!runShowingErrors([&] { rs = query->run(MainConnection()); })) return;
    if (rs.isEmpty()) {
        // Nothing found: the list is emptied, so no earlier patient can be processed.
        m_model->setRecordSet(db::RecordSet());
        m_ui.cmdProcess->setEnabled(false);
        MsgBox(kNotFound, vbOKOnly, kMessageTitle);
        m_ui.txtTextSearch->clear();
        if (m_ui.txtTextSearch->isVisible()) m_ui.txtTextSearch->setFocus();
        return;
    }
    m_ui.cmdProcess->setEnabled(true);
    m_model->setRecordSet(rs);
    showRows(startedByEnter);
}

void frmListPatient::showRows(bool startedByEnter) {
    QList<int> widths = kPatientColumnWidths;
    while (widths.size() < m_model->columnCount()) widths.append(0);
    setGridColumnWidths(m_ui.mfgrdPatient, widths);
    const QModelIndex first = m_model->index(0, 0);
    m_ui.mfgrdPatient->setCurrentIndex(first);
    m_ui.mfgrdPatient->selectRow(0);
    // The mark is cleared for a button-started search, so a mark from an earlier Enter search does
    // not stay.
    m_model->markCell(startedByEnter ? first : QModelIndex());
}

// ---------------------------------------------------------------------------------------
// Process

int frmListPatient::currentRow() const {
    const QModelIndex current = m_ui.mfgrdPatient->currentIndex();
    // Returns -1 when there is no current index or it points past the rows now held.
    return current.isValid() && current.row() < m_model->rowCount() ? current.row() : -1;
}

QString frmListPatient::cell(int row, int position) const {
    const db::RecordSet& rs = m_model->recordSet();
    // A position past the result's columns reads as an empty string, not an error.
    return position < rs.columnCount() ? db::textOf(rs.at(row, position)) : QString();
}

void frmListPatient::Process() {
    // A double click and Enter in the grid reach Process even while the button is disabled, so the
    // disabled button also blocks them.
    if (!isLoaded() || !m_ui.cmdProcess->isEnabled()) return;
    const int row = currentRow();
    if (row < 0) return;
    const QString type = m_ui.cboPatientType->currentText();
    // The remark is written by default. Only the department-cleared refusal in processInPatient
    // turns it off, and a thrown error skips it through done.
    bool remark = true;
    const bool done = runShowingErrors([&] {
        if (type == QLatin1String("In-Patient"))
            remark = processInPatient(row);
        else if (type == QLatin1String("Walk-In"))
            processWalkIn(row);
    });
    if (done && remark) logRemark(QStringLiteral("Click Process; "));
}

bool frmListPatient::processInPatient(int row) {
    // A billed date at position 3 means the account is closed; a blank cell passes.
    if (!cell(row, 3).trimmed().isEmpty()) {
        MsgBox(
            QStringLiteral(
                "Patient`s account has already been closed.\r\n"
                "If you have charges to make, pls. notify the billing for further instructions."),
            vbOKOnly, kMessageTitle);
        return true;
    }
    if (m_model->isCashBasis(row)) {
        MsgBox(
            QStringLiteral("Patient`s account has been placed under cash basis.\r\n"
                           "Pls. refer to Credit and Collection Dept. for further instructions."),
            vbOKOnly, kMessageTitle);
        return true;
    }
    // Position 1 holds the admission number, which is opened through the admission component
    // before any hand-over.
    const QString admission = cell(row, 1).trimmed();
    clsAdmission* admissions = Program().AdmissionComponent.get();
    if (!admissions) throw db::DbError(QStringLiteral("The admission component is not available."));
    if (!admissions->OpenAdmission(admission)) {
        MsgBox(kNotFound, vbOKOnly, kMessageTitle);
        return true;
    }
    InPatientRequestHandOver handOver;
    handOver.PatIdNum = admission;
    handOver.CashBasis = false;
    // This check runs after the admission opens. It returns false so this refusal, unlike the
    // others, writes no remark.
    if (IsClearedByDepartment(MainConnection(), admission)) {
        MsgBox(QStringLiteral("Patient is already cleared in your department. \r\n"
                              "Please refer to Billing department for further instructions"),
               vbOKOnly | vbExclamation, kMessageTitle);
        return false;
    }
    // Charge entry already open (a ward request's, opened beside the main window) keeps its
    // patient: the user is told, this list closes and the open window comes forward.
    if (refuseWhileChargeEntryOpen(QStringLiteral("frmRequest"), QStringLiteral("patient"),
                                   [this] { unload(); }))
        return true;
    handOver.PatientType = QStringLiteral("I");
    handOver.NurseCommnunication = false;
    // The result is ignored and the list stays open, unlike the walk-in path, which unloads on
    // success.
    showInPatientRequest(handOver);
    return true;
}

void frmListPatient::processWalkIn(int row) {
    // For walk-ins, position 0 holds the hospital number that is looked up again.
    const QString number = cell(row, 0).trimmed();
    const db::RecordSet rs =
        MainConnection().call(QStringLiteral("Clinical_Area.sp_searchcashpatient"), {number});
    if (rs.isEmpty()) {
        MsgBox(kNotFound, vbOKOnly, kMessageTitle);
        return;
    }
    // The look-up also matches last names; the row of the number itself is the patient.
    QString hospitalNumber = rs.text("HospNum");
    for (int r = 0; r < rs.recordCount(); ++r)
        if (db::textOf(rs.at(r, QStringLiteral("HospNum"))) == number) hospitalNumber = number;
    if (refuseWhileChargeEntryOpen(QStringLiteral("frmOutRequest"), QStringLiteral("patient"),
                                   [this] { unload(); }))
        return;
    OutPatientRequestHandOver handOver{hospitalNumber, true, m_cashOrNum, m_cashPrice, false};
    // The list unloads only when the out-patient charge entry reports that it opened.
    if (showOutPatientRequest(handOver)) unload();
}

// ---------------------------------------------------------------------------------------
// Other buttons

void frmListPatient::addCashPatient() {
    // The receipt number and amount go to walk-in registration before it is shown modally over
    // this list.
    frmAddWalkIn& walkIn = FormRegistry::instance().get<frmAddWalkIn>();
    walkIn.setPatOrNum(m_cashOrNum);
    walkIn.setPatAmount(m_cashPrice);
    walkIn.showModal();
}

void frmListPatient::cashLink() {
    runShowingErrors([&] {
        const db::RecordSet rs =
            MainConnection().call(QStringLiteral("Clinical_Area.sp_nucashlink"));
        if (rs.isEmpty()) {
            MsgBox(QStringLiteral("No data found."), vbOKOnly, kMessageTitle);
            return;
        }
        // An empty cash-link result stops before the window is looked up. A window name that does
        // not resolve to a Form is skipped without showing anything.
        if (auto* list = qobject_cast<Form*>(
                FormRegistry::instance().windowOrNotice(QStringLiteral("frmListCashComm"))))
            list->showModal();
    });
}

void frmListPatient::inPatientCash() {
    runShowingErrors([&] {
        const db::RecordSet rs =
            MainConnection().call(QStringLiteral("Clinical_Area.get_cashinpatient"));
        if (rs.isEmpty()) {
            MsgBox(QStringLiteral("No data found."), vbOKOnly, kMessageTitle);
            return;
        }
        // handOverTo passes the receipt values to the cash in-patient list before it loads. That
        // list's own load can find no rows and show this list again.
        Form* list = handOverTo(QStringLiteral("frmListCashInPatient"),
                                CashInPatientHandOver{m_cashOrNum, m_cashPrice});
        if (!list) return;
        list->showModeless();
        // This list unloads only after the other list has been shown; a failed hand-over returns
        // and keeps this list open.
        unload();
    });
}

void frmListPatient::closeClicked() {
    // The click is logged before unloading, and onUnload then logs the exit.
    logRemark(QStringLiteral("Click Close; "));
    unload();
}
