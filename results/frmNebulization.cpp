/*
 * Runs the nebulization record window for an inpatient admission. The admission number is
 * validated through the patient search, then the patient's names and existing nebulization rows
 * are loaded, and a hidden entry panel is used to add or edit an order row. m_idNum holds the
 * validated admission number, and m_counter holds the row number being edited, zero for a new
 * order. save passes both to saveNebulization and keeps the number it returns. New Order, Edit
 * Order and Print refuse to run while the first-name box is empty.
 */
#include "results/frmNebulization.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "patients/PatientChecks.h"
#include "patients/frmDisplayOutPatient.h"
#include "platform/Clock.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/components/clsPatientSearch.h"
#include "platform/database/Connection.h"
#include "platform/database/DateParsing.h"
#include "platform/ui/DateDisplay.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ReadOnlyBox.h"
#include "platform/ui/RecordGrid.h"
#include "platform/ui/RecordSetModel.h"
#include "results/NebulizationOrders.h"
#include "services/ProgramContext.h"
#include "services/reports/ReportService.h"

using namespace NebulizationColumn;

namespace {

// Caption of every message box this window shows.
const QString kAlert = QStringLiteral("Message Alert");
// Widths of the table's columns; the admission number and the user stay hidden.
const QList<int> kColumnWidths = {0, 950, 2500, 1500, 1500, 2000, 2000, 0, 1000};
// The grid's headings before any row is bound; the first column stands for the fixed one.
const QString kHeaderFormat = QStringLiteral(
    "  |  Date Order  |   Doctor's Order   |   Date    |   Time    |   Medicine   |  Remarks      "
    "   ");

// A flat, link-like text button that turns red on hover; with autoDefault off it does not become
// the dialog's default button when focused.
QPushButton* captionButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* button = newControl<QPushButton>(parent, name, caption);
    button->setFlat(true);
    button->setAutoDefault(false);
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: blue; } "
                       "QPushButton:hover { color: rgb(192, 0, 0); }"));
    return button;
}

QDateTime storedDateTime(const QString& text) {
    QDateTime value = QDateTime::fromString(text, Qt::ISODate);
    // An ISO date-time is taken whole; any other text is parsed as a date only and set to
    // midnight, so its time part is lost.
    if (!value.isValid()) value = QDateTime(parseDateText(text), QTime(0, 0));
    return value;
}

}  // namespace

// Builds the window from top to bottom: patient fields, the record grid, the entry panel and the
// button band, then wires the signals.
void frmNebulization::buildUi(QWidget* content) {
    setWindowTitle(QStringLiteral("Nebulization"));
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    auto* layout = new QVBoxLayout(content);

    auto* top = new QGridLayout();
    m_ui.cboPatientType = newControl<QComboBox>(content, QStringLiteral("cboPatientType"));
    m_ui.cboPatientType->addItem(QStringLiteral("Inpatient"));
    m_ui.txtRequestEntry = newControl<QLineEdit>(content, QStringLiteral("txtRequestEntry"));
    m_ui.txtRequestEntry->setEnabled(false);
    KeyFilters::upperCase(m_ui.txtRequestEntry);
    m_ui.txtHospNum = newReadOnlyBox(content, QStringLiteral("txtHospNum"));
    m_ui.txtLName = newReadOnlyBox(content, QStringLiteral("txtLName"));
    m_ui.txtFName = newReadOnlyBox(content, QStringLiteral("txtFName"));
    m_ui.txtMName = newReadOnlyBox(content, QStringLiteral("txtMName"));
    const QList<std::pair<const char*, QWidget*>> fields = {
        {"Patient Type", m_ui.cboPatientType}, {"Admission #", m_ui.txtRequestEntry},
        {"Hospital #", m_ui.txtHospNum},       {"LastName", m_ui.txtLName},
        {"FirstName", m_ui.txtFName},          {"MiddleName", m_ui.txtMName}};
    // Six fields sit on two rows of three label and box pairs. Field i goes to row i / 3, with its
    // label at column (i % 3) * 2 and its box just right of it; for example, field 4 (FirstName)
    // lands on row 1, columns 2 and 3.
    for (int i = 0; i < fields.size(); ++i) {
        top->addWidget(new QLabel(QString::fromLatin1(fields[i].first), content), i / 3,
                       (i % 3) * 2);
        top->addWidget(fields[i].second, i / 3, (i % 3) * 2 + 1);
    }
    layout->addLayout(top);

    m_ui.grdNeb = newRecordGrid(content, QStringLiteral("grdNeb"));
    m_ui.model = new RecordSetModel(m_ui.grdNeb);
    m_ui.grdNeb->setModel(m_ui.model);
    m_ui.grdNeb->setMinimumSize(twips(8235), twips(3795));
    layout->addWidget(m_ui.grdNeb, 1);
    layout->addWidget(buildPanel(content));

    auto* band = new QHBoxLayout();
    m_ui.cmdAdd = captionButton(content, QStringLiteral("cmdAdd"), QStringLiteral("New Order"));
    m_ui.cmdEdit = captionButton(content, QStringLiteral("cmdEdit"), QStringLiteral("Edit Order"));
    m_ui.cmdPrint =
        captionButton(content, QStringLiteral("cmdPrint"), QStringLiteral("Print Record"));
    m_ui.cmdExit = captionButton(content, QStringLiteral("cmdExit"), QStringLiteral("Exit"));
    for (QPushButton* b : {m_ui.cmdAdd, m_ui.cmdEdit, m_ui.cmdPrint, m_ui.cmdExit})
        band->addWidget(b);
    layout->addLayout(band);

    // Picking a type locks the type box and moves input to the admission box; since Inpatient is
    // the only item, the choice is fixed once made.
    connect(m_ui.cboPatientType, &QComboBox::activated, this, [this] {
        m_ui.cboPatientType->setEnabled(false);
        m_ui.txtRequestEntry->setEnabled(true);
        m_ui.txtRequestEntry->setFocus();
    });
    // Enter in the admission box starts the lookup.
    connect(m_ui.txtRequestEntry, &QLineEdit::returnPressed, this, [this] { findAdmission(); });
    // Double-clicking a row loads it into the panel for editing, without the patient-name check
    // that Edit Order makes first.
    connect(m_ui.grdNeb, &QTableView::doubleClicked, this, [this] { chooseRow(); });
    connect(m_ui.cmdAdd, &QPushButton::clicked, this, [this] { newOrder(); });
    connect(m_ui.cmdEdit, &QPushButton::clicked, this, [this] { editOrder(); });
    connect(m_ui.cmdPrint, &QPushButton::clicked, this, [this] { printRecord(); });
    connect(m_ui.cmdExit, &QPushButton::clicked, this, [this] { unload(); });
    // Esc anywhere in the window closes it as Exit does, the entry panel unsaved.
    KeyFilters::escapeCloses(this);
}

// Builds the entry panel: the order date, the date and time given, three text boxes, and its Add,
// Save and close buttons.
QWidget* frmNebulization::buildPanel(QWidget* parent) {
    m_ui.pctEntry = newControl<QFrame>(parent, QStringLiteral("pctEntry"));
    m_ui.pctEntry->setFrameShape(QFrame::Box);
    auto* grid = new QGridLayout(m_ui.pctEntry);
    m_ui.dtpOrderDate = newControl<QDateTimeEdit>(m_ui.pctEntry, QStringLiteral("dtpOrderDate"));
    m_ui.dtpOrderDate->setDisplayFormat(kShownDateFormat);
    m_ui.dtpDateGiven = newControl<QDateEdit>(m_ui.pctEntry, QStringLiteral("dtpDateGiven"));
    m_ui.dtpDateGiven->setDisplayFormat(kShownDateFormat);
    m_ui.dtpTimeGiven = newControl<QTimeEdit>(m_ui.pctEntry, QStringLiteral("dtpTimeGiven"));
    m_ui.dtpTimeGiven->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    m_ui.txtDocOrder = newControl<QPlainTextEdit>(m_ui.pctEntry, QStringLiteral("txtDocOrder"));
    m_ui.txtMedicine = newControl<QPlainTextEdit>(m_ui.pctEntry, QStringLiteral("txtMedicine"));
    m_ui.txtRemarks = newControl<QPlainTextEdit>(m_ui.pctEntry, QStringLiteral("txtRemarks"));
    for (QPlainTextEdit* box : {m_ui.txtDocOrder, m_ui.txtMedicine, m_ui.txtRemarks}) {
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setMaximumHeight(twips(900));
    }
    m_ui.lblAdd = captionButton(m_ui.pctEntry, QStringLiteral("lblAdd"), QStringLiteral("Add"));
    m_ui.lblSave = captionButton(m_ui.pctEntry, QStringLiteral("lblSave"), QStringLiteral("Save"));
    m_ui.picClose = newControl<QPushButton>(m_ui.pctEntry, QStringLiteral("picClose"));
    m_ui.picClose->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    m_ui.picClose->setFlat(true);
    m_ui.picClose->setAutoDefault(false);

    grid->addWidget(new QLabel(QStringLiteral("Order Date"), m_ui.pctEntry), 0, 0);
    grid->addWidget(m_ui.dtpOrderDate, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Date Given"), m_ui.pctEntry), 0, 2);
    grid->addWidget(m_ui.dtpDateGiven, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Time Given"), m_ui.pctEntry), 0, 4);
    grid->addWidget(m_ui.dtpTimeGiven, 0, 5);
    grid->addWidget(m_ui.picClose, 0, 6);
    grid->addWidget(new QLabel(QStringLiteral("Doctor's Order"), m_ui.pctEntry), 1, 0);
    grid->addWidget(m_ui.txtDocOrder, 1, 1, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("Medicine"), m_ui.pctEntry), 2, 0);
    grid->addWidget(m_ui.txtMedicine, 2, 1, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("Remarks"), m_ui.pctEntry), 3, 0);
    grid->addWidget(m_ui.txtRemarks, 3, 1, 1, 5);
    grid->addWidget(m_ui.lblAdd, 4, 4);
    grid->addWidget(m_ui.lblSave, 4, 5);
    // Hidden until showPanel is called from newOrder or chooseRow.
    m_ui.pctEntry->hide();

    connect(m_ui.lblAdd, &QPushButton::clicked, this, [this] { addAdministration(); });
    connect(m_ui.lblSave, &QPushButton::clicked, this, [this] { save(); });
    connect(m_ui.picClose, &QPushButton::clicked, this, [this] { closePanel(); });
    return m_ui.pctEntry;
}

void frmNebulization::onLoad() {
    // Inpatient is the one kind: the admission box opens at once, the focus left alone.
    m_ui.cboPatientType->setCurrentIndex(0);
    m_ui.cboPatientType->setEnabled(true);
    m_ui.txtRequestEntry->setEnabled(true);
    // After load no patient is chosen: the admission number starts empty and the edit counter
    // starts at zero.
    m_idNum.clear();
    m_counter = 0;
    showHeaderFormat();
}

void frmNebulization::showHeaderFormat() {
    // Clearing the model drops any bound rows; then the placeholder headings and the fixed widths
    // are put back.
    m_ui.model->clear();
    m_ui.model->setHeaders(kHeaderFormat.split(QLatin1Char('|')));
    setGridColumnWidths(m_ui.grdNeb, kColumnWidths);
}

// Returns the window to its no-patient state: names and panel text emptied, grid back to the
// placeholder headings, panel hidden.
void frmNebulization::clearPatient() {
    m_idNum.clear();
    m_counter = 0;
    for (QLineEdit* box : {m_ui.txtHospNum, m_ui.txtLName, m_ui.txtFName, m_ui.txtMName})
        box->clear();
    for (QPlainTextEdit* box : {m_ui.txtDocOrder, m_ui.txtMedicine, m_ui.txtRemarks}) box->clear();
    showHeaderFormat();
    m_ui.pctEntry->hide();
}

void frmNebulization::findAdmission() {
    // Only the Inpatient type does a lookup; any other text in the type box returns without a
    // message.
    if (m_ui.cboPatientType->currentText() != QLatin1String("Inpatient")) return;
    clsPatientSearch* search = Program().PatientSearch.get();
    // Without a patient search object, nothing happens.
    if (search == nullptr) return;
    runShowingErrors([&] {
        // A failed validation returns before clearPatient, so the previous patient stays on
        // screen.
        if (!search->ValidateAdmission(m_ui.txtRequestEntry->text())) return;
        // Another patient: nothing of the previous one stays in view.
        clearPatient();
        m_idNum = search->Admission.IdNumber;
        // The box is rewritten with the admission number the search validated, replacing what was
        // typed.
        m_ui.txtRequestEntry->setText(m_idNum);
        m_ui.txtHospNum->setText(search->Admission.HospitalNumber);
        const NebulizationPatientNames names =
            nebulizationPatientNames(MainConnection(), search->Admission.HospitalNumber);
        m_ui.txtLName->setText(names.LastName);
        m_ui.txtFName->setText(names.FirstName);
        m_ui.txtMName->setText(names.MiddleName);
        Grid_Initialize();
    });
}

void frmNebulization::Grid_Initialize() {
    runShowingErrors([&] {
        // Rows are loaded by the admission number held in m_idNum.
        db::RecordSet rows = nebulizationRows(MainConnection(), m_idNum);
        // Without rows the grid stays as it is; bound rows show the table's own headings.
        if (rows.isEmpty()) return;
        m_ui.model->setHeaders({});
        m_ui.model->setRecordSet(std::move(rows));
        // Widths are applied again after binding, and the zero widths keep columns 0 and 7 hidden.
        setGridColumnWidths(m_ui.grdNeb, kColumnWidths);
    });
}

bool frmNebulization::refusedWithoutPatient() {
    // The first-name box is the test for a chosen patient: findAdmission sets it and clearPatient
    // empties it.
    if (!ui().txtFName->text().isEmpty()) return false;
    MsgBox(QStringLiteral("Can't proceed without Patient Name."), vbInformation, kAlert);
    return true;
}

void frmNebulization::showPanel() { m_ui.pctEntry->show(); }

void frmNebulization::newOrder() {
    if (refusedWithoutPatient()) return;
    showPanel();
    m_counter = 0;  // numbered when saved
    // The order date takes the workstation date and time, and the date and time given start at the
    // same moment. The doctor's order and remarks keep whatever the panel held.
    const QDateTime now = Clock::workstationNow();
    m_ui.dtpOrderDate->setDateTime(now);
    m_ui.dtpDateGiven->setDate(now.date());
    m_ui.dtpTimeGiven->setTime(now.time());
    m_ui.txtMedicine->clear();
}

void frmNebulization::editOrder() {
    if (refusedWithoutPatient()) return;
    chooseRow();
}

void frmNebulization::chooseRow() {
    const QModelIndex current = ui().grdNeb->currentIndex();
    // A missing current cell or an empty model only shows a message; the panel stays as it was.
    if (!current.isValid() || m_ui.model->rowCount() == 0) {
        MsgBox(QStringLiteral("Please choose an order in the list first."), vbInformation, kAlert);
        return;
    }
    const db::RecordSet& rows = m_ui.model->recordSet();
    // Reads one cell of the chosen row as text, using the NebulizationColumn positions.
    const auto text = [&](int column) { return db::textOf(rows.at(current.row(), column)); };
    showPanel();
    m_ui.dtpOrderDate->setDateTime(storedDateTime(text(OrderDate)));
    m_ui.dtpDateGiven->setDate(parseDateText(text(DateGiven)));
    // The time given must be stored as 24-hour HH:mm:ss; any other text yields an invalid QTime.
    m_ui.dtpTimeGiven->setTime(QTime::fromString(text(TimeGiven), QStringLiteral("HH:mm:ss")));
    m_ui.txtDocOrder->setPlainText(text(DoctorOrder));
    m_ui.txtMedicine->setPlainText(text(Medicine));
    m_ui.txtRemarks->setPlainText(text(Remarks));
    // The row's counter marks the panel as editing that row; a non-numeric counter gives 0, the
    // same value a new order uses.
    m_counter = text(Counter).toInt();
}

// Prepares another administration of the same order: the date and time given reset to now and the
// medicine is cleared. The order date, doctor's order, remarks and m_counter stay as they are.
void frmNebulization::addAdministration() {
    const QDateTime now = Clock::workstationNow();
    ui().dtpDateGiven->setDate(now.date());
    m_ui.dtpTimeGiven->setTime(now.time());
    m_ui.txtMedicine->clear();
}

void frmNebulization::save() {
    NebulizationEntry entry;
    entry.IdNum = m_idNum;
    entry.OrderDate = ui().dtpOrderDate->dateTime();
    entry.DateGiven = m_ui.dtpDateGiven->date();
    entry.TimeGiven = m_ui.dtpTimeGiven->time();
    entry.Medicine = m_ui.txtMedicine->toPlainText();
    entry.Remarks = m_ui.txtRemarks->toPlainText();
    entry.DoctorOrder = m_ui.txtDocOrder->toPlainText();
    entry.EmployeeCode = Program().CurrentUser->EmployeeCode();
    entry.Counter = m_counter;
    // m_counter takes the number saveNebulization returns. When runShowingErrors reports failure,
    // the function returns with the panel still open and no success message.
    if (!runShowingErrors([&] { m_counter = saveNebulization(MainConnection(), entry); })) return;
    MsgBox(QStringLiteral("New Record was Saved."), vbInformation, kAlert);
    m_ui.pctEntry->hide();
    // The grid is reloaded so the saved row shows.
    Grid_Initialize();
}

void frmNebulization::closePanel() { ui().pctEntry->hide(); }

void frmNebulization::printRecord() {
    if (refusedWithoutPatient()) return;
    // The report is opened with the admission number as its one parameter; if opening fails,
    // nothing is shown.
    if (!OpenReport(ReportPath(QStringLiteral("PrintNebulization.RPT")),
                    QStringLiteral("CLINICAL_AREA"), {m_idNum}))
        return;
    ShowReport(false, QStringLiteral("Nebulization"), false);
}

// Reports whether any registered out-patient matches the typed text and, if so, shows their list.
// An error inside the check leaves found false, so the function then returns false.
bool frmNebulization::Search_RegisteredOPD() {
    const QString text = ui().txtRequestEntry->text();
    bool found = false;
    runShowingErrors([&] {
        found = hasRegisteredOutPatients(MainConnection(), QStringLiteral("CARDIO"), text);
    });
    if (!found) return false;
    showRegisteredOpdList(text);
    return true;
}
