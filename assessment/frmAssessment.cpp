/*
 * Runs the "Cash Assessment Entry" window. The user picks a patient kind, types a last name and
 * presses Enter to search, then sets a requesting doctor and enters exam lines in an ItemGrid. A
 * patient found by the search fills the hidden number and room boxes and enables Save and
 * Save/Print. The doctor search records the code it placed in m_doctorCodePlaced, and in-patients
 * set m_station. Save commits the grid edit, runs the doctor check, the refusal check and the
 * price check in that order, then saves through saveCashAssessment and may print the slip. The
 * window always closes after a successful save.
 */
#include "assessment/frmAssessment.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "assessment/AssessmentLookups.h"
#include "assessment/AssessmentSlip.h"
#include "patients/clsCashPatientSearch.h"
#include "patients/clsRegularPatientSearch.h"
#include "platform/Clock.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/components/clsDeptSearch.h"
#include "platform/database/Connection.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/ItemGrid.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MsgBox.h"
#include "services/ProgramContext.h"
#include "services/RequestingDoctor.h"
#include "services/lookups/Calendar.h"

namespace {

using namespace AssessColumn;

}  // namespace

// --- layout -----------------------------------------------------------------------------

QWidget* frmAssessment::buildPatientFrames(QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* typeFrame = new QGroupBox(QStringLiteral("Patient Type"), row);
    auto* typeLayout = new QVBoxLayout(typeFrame);
    auto* group = new QButtonGroup(typeFrame);
    const QStringList captions = {QStringLiteral("&Walk-In"), QStringLiteral("&Out - Patient"),
                                  QStringLiteral("&In - Patient")};
    // The button group id equals the optType index, and clicking any kind, even the one already
    // checked, clears the entry.
    for (int i = 0; i < 3; ++i) {
        m_ui.optType[i] = newControl<QRadioButton>(
            typeFrame, controlName(QStringLiteral("optType"), i), captions[i]);
        group->addButton(m_ui.optType[i], i);
        typeLayout->addWidget(m_ui.optType[i]);
        connect(m_ui.optType[i], &QRadioButton::clicked, this, [this] { ClearAssessmentEntry(); });
    }

    auto* nameFrame = new QGroupBox(QStringLiteral("Patient's Name"), row);
    auto* grid = new QGridLayout(nameFrame);
    m_ui.txtSname = newControl<QLineEdit>(nameFrame, QStringLiteral("txtSname"));
    m_ui.txtFname = newControl<QLineEdit>(nameFrame, QStringLiteral("txtFname"));
    m_ui.txtMname = newControl<QLineEdit>(nameFrame, QStringLiteral("txtMname"));
    for (QLineEdit* box : {m_ui.txtSname, m_ui.txtFname, m_ui.txtMname}) box->setMaxLength(30);
    // First and middle names come only from a patient search, so they are read-only.
    m_ui.txtFname->setReadOnly(true);
    m_ui.txtMname->setReadOnly(true);
    KeyFilters::upperCase(m_ui.txtSname);
    KeyFilters::upperCase(m_ui.txtMname);
    m_ui.txtSname->installEventFilter(this);
    // The middle-name filter is for Enter, which moves on to the grid.
    m_ui.txtMname->installEventFilter(this);
    grid->addWidget(new QLabel(QStringLiteral("Last Name "), nameFrame), 0, 0);
    grid->addWidget(m_ui.txtSname, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("First Name  "), nameFrame), 1, 0);
    grid->addWidget(m_ui.txtFname, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Middle Name "), nameFrame), 2, 0);
    grid->addWidget(m_ui.txtMname, 2, 1);
    // These boxes carry the patient's numbers and room from the search to the save; they are
    // hidden and disabled, so they are never typed into.
    const QStringList hidden = {QStringLiteral("txtHospNum"), QStringLiteral("txtIDNum"),
                                QStringLiteral("txtRoomClassID"), QStringLiteral("txtRoomID")};
    QLineEdit** boxes[] = {&m_ui.txtHospNum, &m_ui.txtIDNum, &m_ui.txtRoomClassID, &m_ui.txtRoomID};
    for (int i = 0; i < 4; ++i) {
        *boxes[i] = newControl<QLineEdit>(nameFrame, hidden[i]);
        (*boxes[i])->hide();
        (*boxes[i])->setEnabled(false);
    }
    // The exams frame is usable only while a last name is present; clearing the name disables it
    // again.
    connect(m_ui.txtSname, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_ui.fraExams->setEnabled(!text.isEmpty()); });

    layout->addWidget(typeFrame);
    layout->addWidget(nameFrame, 1);
    return row;
}

QWidget* frmAssessment::buildExamsFrame(QWidget* parent) {
    m_ui.fraExams = newControl<QGroupBox>(parent, QStringLiteral("fraExams"));
    m_ui.fraExams->setTitle(QStringLiteral("Examinations"));
    auto* layout = new QVBoxLayout(m_ui.fraExams);
    auto* top = new QHBoxLayout();
    m_ui.txtDoctorID = newControl<QLineEdit>(m_ui.fraExams, QStringLiteral("txtDoctorID"));
    m_ui.txtDoctorID->setMaximumWidth(twips(1200));
    KeyFilters::upperCase(m_ui.txtDoctorID);
    // Enter in the doctor code box runs the doctor look-up through enterDoctorCode.
    m_ui.txtDoctorID->installEventFilter(this);
    m_ui.cmdDoctor =
        newControl<QPushButton>(m_ui.fraExams, QStringLiteral("cmdDoctor"), QStringLiteral("..."));
    m_ui.cmdDoctor->setAutoDefault(false);
    m_ui.cmdDoctor->setMaximumWidth(twips(400));
    // The "..." button searches by the text in the doctor name box, not by the code.
    connect(m_ui.cmdDoctor, &QPushButton::clicked, this,
            [this] { runShowingErrors([this] { pickDoctor(); }); });
    m_ui.txtDoctor = newControl<QLineEdit>(m_ui.fraExams, QStringLiteral("txtDoctor"));
    // The name box stays disabled until the code "0" opens it for a typed name.
    m_ui.txtDoctor->setEnabled(false);
    m_ui.txtDoctor->installEventFilter(this);
    m_ui.txtGross = newControl<QLineEdit>(m_ui.fraExams, QStringLiteral("txtGross"));
    m_ui.txtGross->setReadOnly(true);
    m_ui.txtGross->setAlignment(Qt::AlignRight);
    m_ui.txtGross->setMaximumWidth(twips(1600));
    top->addWidget(new QLabel(QStringLiteral("Requesting Doctor"), m_ui.fraExams));
    top->addWidget(m_ui.txtDoctorID);
    top->addWidget(m_ui.cmdDoctor);
    top->addWidget(m_ui.txtDoctor, 1);
    top->addWidget(new QLabel(QStringLiteral("Total Amount"), m_ui.fraExams));
    top->addWidget(m_ui.txtGross);
    layout->addLayout(top);
    m_ui.grdTable = newControl<ItemGrid>(m_ui.fraExams, QStringLiteral("grdTable"));
    layout->addWidget(m_ui.grdTable, 1);
    return m_ui.fraExams;
}

QWidget* frmAssessment::buildButtons(QWidget* parent) {
    auto* frame = new QGroupBox(parent);
    auto* layout = new QHBoxLayout(frame);
    layout->addWidget(new QLabel(QStringLiteral("Dept. Codes:  PA - Pulmonary  "), frame), 1);
    m_ui.cmdSave =
        newControl<QPushButton>(frame, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    m_ui.cmdPrint =
        newControl<QPushButton>(frame, QStringLiteral("cmdPrint"), QStringLiteral("Save/&Print"));
    m_ui.cmdClose =
        newControl<QPushButton>(frame, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    for (QPushButton* b : {m_ui.cmdSave, m_ui.cmdPrint, m_ui.cmdClose}) {
        b->setAutoDefault(false);
        layout->addWidget(b);
    }
    // Both buttons run the same save; only Save/Print also prints the slip.
    connect(m_ui.cmdSave, &QPushButton::clicked, this, [this] { save(false); });
    connect(m_ui.cmdPrint, &QPushButton::clicked, this, [this] { save(true); });
    connect(m_ui.cmdClose, &QPushButton::clicked, this, [this] { unload(); });
    return frame;
}

void frmAssessment::buildUi(QWidget* content) {
    setWindowTitle(QStringLiteral("Cash Assessment Entry"));
    // The size is given in twips and converted.
    resize(twips(11160), twips(6855));
    auto* layout = new QVBoxLayout(content);
    m_ui.lblBanner = newControl<QLabel>(content, QStringLiteral("lblBanner"),
                                        QStringLiteral("Assessment Entry     "));
    m_ui.lblBanner->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    layout->addWidget(m_ui.lblBanner);
    layout->addWidget(buildPatientFrames(content));
    layout->addWidget(buildExamsFrame(content), 1);
    layout->addWidget(buildButtons(content));
    m_ui.lblToday = newControl<QLabel>(content, QStringLiteral("lblToday"));
    layout->addWidget(m_ui.lblToday);
    connectGridEvents();
}

// --- opening and closing ----------------------------------------------------------------

void frmAssessment::onLoad() {
    // The station and placed doctor code are reset, so nothing from an earlier entry reaches this
    // one.
    m_station.clear();
    m_doctorCodePlaced.clear();
    InitAssessmentGrid();
    // Save buttons stay off until takePatient enables them after a patient is found.
    m_ui.cmdSave->setEnabled(false);
    m_ui.cmdPrint->setEnabled(false);
    // The walk-in choice is hidden unless the hospital setting allows walk-in entry.
    m_ui.optType[0]->setVisible(Program().HospIsAllowWalkInEntry);
    // setChecked does not emit clicked, so this default does not run ClearAssessmentEntry.
    m_ui.optType[1]->setChecked(true);
    m_ui.fraExams->setEnabled(false);
}

bool frmAssessment::onQueryUnload() {
    // The question is asked only while a last name is present; save clears the name before closing
    // so that no question is asked after a successful save.
    if (m_ui.txtSname->text().isEmpty()) return true;
    return MsgBox(QStringLiteral("Abandon current entry?"), vbYesNo | vbQuestion) == vbYes;
}

void frmAssessment::InitAssessmentGrid() {
    m_ui.lblToday->setText(GetHolidayGreeting());
    ItemGrid& grid = *m_ui.grdTable;
    grid.SetColumnCount(Count);
    grid.SetRowCount(1);  // a fresh set-up starts from no lines
    grid.SetRowCount(2);
    grid.SetLineStartColumn(Department);
    grid.SetEscapeKey(ItemGrid::EscapeLeavesCell);
    // The zero widths hide the columns from With Items onward, and gridLines still reads them into
    // each line.
    grid.SetColumnWidths({200, 1000, 1000, 4000, 1500, 1000, 1000, 1000, 0, 0, 0, 0, 0, 0});
    const QStringList captions = {QString(),
                                  QStringLiteral("Department"),
                                  QStringLiteral("Code"),
                                  QStringLiteral("Particular"),
                                  QStringLiteral("Type"),
                                  QStringLiteral("Price"),
                                  QStringLiteral("Quantity"),
                                  QStringLiteral("Amount"),
                                  QStringLiteral("With Items"),
                                  QString(),
                                  QString(),
                                  QString(),
                                  QStringLiteral("Inventory Code"),
                                  QStringLiteral("RoutinePrice")};
    for (int c = 0; c < Count; ++c) grid.SetCellText(0, c, captions[c]);
    for (int c = 0; c < Count; ++c) grid.UnlockColumn(c);
    // The locked columns are filled by look-ups, which leaves Department, Code, Type and Quantity
    // for typing.
    for (int c : {Marker, Particular, Price, Amount, WithItems, OpenPrice, SearchInventory,
                  Location, InventoryCode, RoutinePrice})
        grid.LockColumn(c);
    grid.SetCellEditor(1, Department, ItemGrid::TextEditor, QString());
    grid.SetCellEditor(1, Code, ItemGrid::TextEditor, QString());
    // Row 1's Type cell offers a pick list of ROUTINE and STAT.
    grid.SetCellEditor(1, Type, ItemGrid::PickListEditor, QStringLiteral("ROUTINE\r\nSTAT\r\n"));
    grid.SetColumnFormat(Quantity, ItemGrid::NumberFormat);
    grid.SetColumnFormat(Amount, ItemGrid::NumberFormat);
    grid.SetFigureColumn(Price);
    grid.SetCurrentCell(1, Department);
}

// A patient-kind change starts the entry again: names, numbers, room and station, grid.
// The doctor, the total box and the enabled save buttons stay.
void frmAssessment::ClearAssessmentEntry() {
    for (QLineEdit* box : {m_ui.txtFname, m_ui.txtSname, m_ui.txtMname, m_ui.txtHospNum,
                           m_ui.txtIDNum, m_ui.txtRoomClassID, m_ui.txtRoomID})
        box->clear();
    m_station.clear();
    InitAssessmentGrid();
}

// --- patient and doctor -----------------------------------------------------------------

AssessPatientKind frmAssessment::patientKind() const {
    // ui() is not const, so the const methods reach the controls through a const_cast.
    auto& ui = const_cast<frmAssessment*>(this)->ui();
    if (ui.optType[0]->isChecked()) return AssessPatientKind::WalkIn;
    if (ui.optType[2]->isChecked()) return AssessPatientKind::InPatient;
    // With neither walk-in nor in-patient checked, the kind is out-patient, which is also the
    // default set in onLoad.
    return AssessPatientKind::OutPatient;
}

QString frmAssessment::Get_StationID(const QString& room) const {
    return stationOfRoom(MainConnection(), room);
}

// Finding a patient is the only place that enables Save, Save/Print and Close.
void frmAssessment::takePatient(const QString& hospNum, const QString& idNum,
                                const QString& lastName, const QString& firstName,
                                const QString& middleName, const QString& roomClass) {
    m_ui.txtHospNum->setText(hospNum);
    m_ui.txtIDNum->setText(idNum);
    m_ui.txtRoomClassID->setText(roomClass);
    m_ui.txtSname->setText(lastName);
    m_ui.txtFname->setText(firstName);
    m_ui.txtMname->setText(middleName);
    m_ui.cmdSave->setEnabled(true);
    m_ui.cmdPrint->setEnabled(true);
    m_ui.cmdClose->setEnabled(true);
}

void frmAssessment::FindWalkInPatient(const QString& name) {
    clsCashPatientSearch search;
    if (!search.ValidatePatient(name, true)) return;
    m_station.clear();
    m_ui.txtRoomID->clear();
    // Walk-ins have no room, so the station and room are cleared; they take "CASH" as their ID and
    // room class "A".
    takePatient(search.HospitalNumber(), QStringLiteral("CASH"), search.LastName(),
                search.FirstName(), search.MiddleName(), QStringLiteral("A"));
}

void frmAssessment::FindOutPatient(const QString& name) {
    clsRegularPatientSearch search;
    if (!search.ValidatePatient(name, true)) return;
    m_station.clear();
    m_ui.txtRoomID->clear();
    // The out-patient ID is built from the hospital number, so number 12345 gives "T12345C".
    takePatient(search.HospitalNumber(),
                QStringLiteral("T") + search.HospitalNumber() + QStringLiteral("C"),
                search.LastName(), search.FirstName(), search.MiddleName(), QStringLiteral("A"));
}

void frmAssessment::FindInPatient(const QString& name) {
    clsDeptSearch& search = *Program().DeptSearch;
    if (!search.PatientListing(name, clsDeptSearch::InPatients, true)) return;
    const clsDeptSearch::ListedPatient& p = search.Inpatient;
    m_ui.txtRoomID->setText(p.RoomID);
    // Only in-patients get a room and a station, the station being worked out from the room.
    m_station = Get_StationID(p.RoomID);
    takePatient(p.HospitalNumber, p.IdNumber, p.LastName, p.FirstName, p.MiddleName, p.RoomClassID);
}

void frmAssessment::findPatient() {
    const QString name = ui().txtSname->text().trimmed();
    runShowingErrors([&] {
        switch (patientKind()) {
            case AssessPatientKind::WalkIn:
                FindWalkInPatient(name);
                break;
            case AssessPatientKind::OutPatient:
                FindOutPatient(name);
                break;
            case AssessPatientKind::InPatient:
                FindInPatient(name);
                break;
        }
    });
    // Focus moves on whether or not a patient was found or the search failed.
    focusNextChild();
}

void frmAssessment::enterDoctorCode() {
    const QString code = ui().txtDoctorID->text().trimmed();
    // The code "0" means the name is typed by hand: the name box opens and m_doctorCodePlaced is
    // left unchanged.
    if (code == QLatin1String("0")) {
        m_ui.txtDoctor->setEnabled(true);
        m_ui.txtDoctor->setFocus();
        return;
    }
    clsCodeSearch& search = *Program().CodeSearch;
    search.SearchMode = true;
    // Nothing chosen leaves the code box and name as they are.
    if (!search.SearchListing(code, 1)) return;
    const clsCodeSearch::DoctorEntry& d = search.DoctorRecord;
    // This path shows "DR. First Last", while pickDoctor shows "DR. Last,First Middle".
    m_ui.txtDoctor->setText(QStringLiteral("DR. ") + d.FirstName + QStringLiteral(" ") +
                            d.LastName);
    m_ui.txtDoctorID->setText(d.ResultCode);
    // The placed code is kept so the save's doctor check can compare it with the code box and the
    // name.
    m_doctorCodePlaced = d.ResultCode;
    focusNextChild();
}

void frmAssessment::pickDoctor() {
    clsCodeSearch& search = *Program().CodeSearch;
    if (!search.SearchListing(ui().txtDoctor->text(), 1)) return;
    const clsCodeSearch::DoctorEntry& d = search.DoctorRecord;
    m_ui.txtDoctor->setText(QStringLiteral("DR. ") + d.LastName + QStringLiteral(",") +
                            d.FirstName + QStringLiteral(" ") + d.MiddleName);
    m_ui.txtDoctorID->setText(d.ResultCode);
    m_doctorCodePlaced = d.ResultCode;
}

bool frmAssessment::eventFilter(QObject* watched, QEvent* event) {
    // Only Enter is handled here; it is consumed on these four boxes, and every other key or box
    // goes to the base filter.
    if (event->type() == QEvent::KeyPress && KeyFilters::isEnter(static_cast<QKeyEvent*>(event))) {
        if (watched == m_ui.txtSname) {
            findPatient();
            return true;
        }
        if (watched == m_ui.txtMname) {
            // Enter on the middle name goes to the grid only when the exams frame is enabled, and
            // is consumed either way.
            if (m_ui.fraExams->isEnabled()) m_ui.grdTable->setFocus();
            return true;
        }
        if (watched == m_ui.txtDoctorID) {
            runShowingErrors([this] { enterDoctorCode(); });
            return true;
        }
        if (watched == m_ui.txtDoctor) {
            if (m_ui.grdTable->isEnabled()) m_ui.grdTable->setFocus();
            return true;
        }
    }
    return FormWithControls::eventFilter(watched, event);
}

// --- saving -----------------------------------------------------------------------------

AssessmentLines frmAssessment::gridLines() const {
    const ItemGrid& grid = *const_cast<frmAssessment*>(this)->ui().grdTable;
    AssessmentLines lines;
    // Row 0 holds the captions, so lines start at row 1 and include every column, the hidden ones
    // too.
    for (int r = 1; r < grid.RowCount(); ++r) {
        AssessmentLine line;
        for (int c = 0; c < Count; ++c) line[c] = grid.GetCellText(r, c);
        lines << line;
    }
    return lines;
}

CashAssessment frmAssessment::gatheredAssessment() const {
    auto& ui = const_cast<frmAssessment*>(this)->ui();
    CashAssessment a;
    a.LastName = ui.txtSname->text();
    a.FirstName = ui.txtFname->text();
    a.MiddleName = ui.txtMname->text();
    a.HospNum = ui.txtHospNum->text();
    a.IdNum = ui.txtIDNum->text();
    a.DoctorID = ui.txtDoctorID->text();
    a.DoctorName = ui.txtDoctor->text();
    // The assessment date comes from the workstation clock.
    a.AssessDate = Clock::workstationNow().date();
    a.lines = gridLines();
    return a;
}

void frmAssessment::save(bool print) {
    // The cell still being edited is committed first, so the checks and the gathered lines see its
    // text.
    ui().grdTable->CommitEdit();
    // An out-of-range amount in any line stops the save before the doctor check.
    if (!ui().grdTable->FiguresWithinLimit(Amount)) return;
    if (requestingDoctorIncomplete(
            {m_ui.txtDoctor->text(), m_ui.txtDoctorID->text(), m_doctorCodePlaced})) {
        MsgBox(kEnterRequestingDoctor, vbInformation, kMessageTitle);
        m_ui.txtDoctorID->setFocus();
        return;
    }
    const CashAssessment assessment = gatheredAssessment();
    const AssessmentRefusal refusal = assessmentRefusal(assessment);
    if (refusal.refused()) {
        m_ui.grdTable->ShowRefusal(refusal.cell(), refusal.style, refusal.title);
        if (print) unload();  // asks whether to abandon the entry
        return;
    }
    // If the lines no longer match their prices, the save stops here; with print, the window is
    // then asked to close, as for a refusal.
    if (!linesStillAsPriced()) {
        if (print) unload();
        return;
    }
    const QString employee = Program().CurrentUser->EmployeeCode();
    QString number;
    // A failed save shows its error and leaves the entry open for another try.
    if (!runShowingErrors([&] {
            number = saveCashAssessment(MainConnection(), employee, Program().DeptCode, assessment);
        }))
        return;
    MsgBox(QStringLiteral("Data Successfully Saved!"), vbOKOnly, kMessageTitle);
    // The slip is shown only if filling it succeeded; the saved number and the workstation time go
    // on the first print.
    if (print &&
        runShowingErrors([&] { fillAssessmentSlip(MainConnection(), employee, assessment); }))
        showAssessmentSlip(
            firstPrintSlipValues(assessment, number, currentSlipPrinter(), Clock::workstationNow()),
            QStringLiteral("Respiratory Therapy Assessment"));
    // Clearing the last name makes onQueryUnload return true, so the window closes without asking.
    m_ui.txtSname->clear();
    unload();
}
