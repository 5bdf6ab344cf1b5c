/*
 * Runs the window for sending a medicine request to the pharmacy. buildUi creates the controls and
 * connects them, and onLoad then resets the window's state, fills the patient boxes and prepares
 * the item grid. While the user types, a code cell that is committed or has Enter pressed on it
 * looks the item up; success fills that line and enables Save, and failure sets m_lookupFailed so
 * the next cursor move returns to the code column. On Save, request() gathers the filled lines and
 * pharmacyRequestRefusal checks them. The request is then sent, and m_closingAfterSave lets the
 * window close without asking.
 */
#include "ward/PharmacySenderForm.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/components/clsCodeSearch.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/components/clsDrug.h"
#include "platform/components/clsListdrugs.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/ItemGrid.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ReadOnlyBox.h"
#include "services/ActivityLog.h"
#include "services/ProgramContext.h"
#include "ward/PharmacySenderPatient.h"

using namespace PharmacyColumn;

namespace {}  // namespace

// Has to run before onLoad and request(), because both of them use the controls created here.
void frmPharmacyRequest::buildUi(QWidget* content) {
    setWindowTitle(QStringLiteral("Send Request to Pharmacy"));
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* outer = new QVBoxLayout(content);
    m_ui.lblTitle = newControl<QLabel>(content, QStringLiteral("lblTitle"),
                                       QStringLiteral("Pharmacy Request Entry"));
    m_ui.lblTitle->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    outer->addWidget(m_ui.lblTitle);

    auto* patientFrame = new QGroupBox(QStringLiteral("Patient's Information"), content);
    auto* patientGrid = new QGridLayout(patientFrame);
    m_ui.txtLastName =
        addReadOnlyBox(patientFrame, patientGrid, "txtLastName", "Family Name ", 0, 0, 30);
    m_ui.txtFirstName =
        addReadOnlyBox(patientFrame, patientGrid, "txtFirstName", "Given Name  ", 1, 0, 30);
    m_ui.txtMiddleName =
        addReadOnlyBox(patientFrame, patientGrid, "txtMiddleName", "Middle Name ", 2, 0, 30);
    m_ui.txtBirthDate =
        addReadOnlyBox(patientFrame, patientGrid, "txtBirthDate", "Birth Date", 0, 2);
    m_ui.txtAge = addReadOnlyBox(patientFrame, patientGrid, "txtAge", "Age", 1, 2);
    m_ui.txtSex = addReadOnlyBox(patientFrame, patientGrid, "txtSex", "Sex", 2, 2);
    m_ui.txtHeight = addReadOnlyBox(patientFrame, patientGrid, "txtHeight", "Height", 0, 4);
    m_ui.txtWeight = addReadOnlyBox(patientFrame, patientGrid, "txtWeight", "Weight", 1, 4);
    outer->addWidget(patientFrame);

    auto* hospitalFrame = new QGroupBox(QStringLiteral("Hospital Information"), content);
    auto* hospitalGrid = new QGridLayout(hospitalFrame);
    m_ui.txtHospNum =
        addReadOnlyBox(hospitalFrame, hospitalGrid, "txtHospNum", "Hospital No.", 0, 0, 15);
    m_ui.txtIdNum =
        addReadOnlyBox(hospitalFrame, hospitalGrid, "txtIdNum", "Admission No.", 1, 0, 20);
    m_ui.txtAdmDate =
        addReadOnlyBox(hospitalFrame, hospitalGrid, "txtAdmDate", "Admission Date", 2, 0, 20);
    m_ui.txtRoom = addReadOnlyBox(hospitalFrame, hospitalGrid, "txtRoom", "Room No.", 0, 2);
    m_ui.txtORNo = addReadOnlyBox(hospitalFrame, hospitalGrid, "txtORNo", "OR No.", 1, 2);
    m_ui.txtAmount = addReadOnlyBox(hospitalFrame, hospitalGrid, "txtAmount", "Amount", 2, 2);
    // OR No. and Amount are only shown, never filled or edited in this window.
    m_ui.txtORNo->setEnabled(false);
    m_ui.txtAmount->setEnabled(false);
    m_ui.txtDoctor = newControl<QLineEdit>(hospitalFrame, QStringLiteral("txtDoctor"));
    KeyFilters::upperCase(m_ui.txtDoctor);
    m_ui.cmdDoctor =
        newControl<QPushButton>(hospitalFrame, QStringLiteral("cmdDoctor"), QStringLiteral("..."));
    m_ui.cmdDoctor->setAutoDefault(false);
    hospitalGrid->addWidget(new QLabel(QStringLiteral("Doctor"), hospitalFrame), 3, 0);
    hospitalGrid->addWidget(m_ui.txtDoctor, 3, 1, 1, 3);
    hospitalGrid->addWidget(m_ui.cmdDoctor, 3, 4);
    outer->addWidget(hospitalFrame);

    auto* examsFrame = new QGroupBox(QStringLiteral("Exams Requested"), content);
    auto* examsLayout = new QVBoxLayout(examsFrame);
    m_ui.grdInput = newControl<ItemGrid>(examsFrame, QStringLiteral("grdInput"));
    examsLayout->addWidget(m_ui.grdInput);
    // A stretch of 1 gives any extra height to the item grid's frame.
    outer->addWidget(examsFrame, 1);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    m_ui.cmdSave =
        newControl<QPushButton>(content, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    m_ui.cmdClose =
        newControl<QPushButton>(content, QStringLiteral("cmdClose"), QStringLiteral("&Exit"));
    for (QPushButton* button : {m_ui.cmdSave, m_ui.cmdClose}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    outer->addLayout(buttons);

    // The button and Return in the doctor box run the same look-up, and any error it raises is
    // shown to the user.
    connect(m_ui.cmdDoctor, &QPushButton::clicked, this,
            [this] { runShowingErrors([this] { lookUpDoctor(m_ui.txtDoctor->text()); }); });
    connect(m_ui.txtDoctor, &QLineEdit::returnPressed, this,
            [this] { runShowingErrors([this] { lookUpDoctor(m_ui.txtDoctor->text()); }); });
    connect(m_ui.grdInput, &ItemGrid::CursorMoved, this, [this] { onCursorMoved(); });
    connect(m_ui.grdInput, &ItemGrid::CellCommitted, this,
            [this] { runShowingErrors([this] { onCellCommitted(); }); });
    // The key code is passed on by reference into onGridKey.
    connect(m_ui.grdInput, &ItemGrid::GridKey, this,
            [this](int& keyCode) { runShowingErrors([this, &keyCode] { onGridKey(keyCode); }); });
    connect(m_ui.cmdSave, &QPushButton::clicked, this, [this] {
        logRemark(QStringLiteral("Click Save; "));
        // Save goes straight to sending; the check happens inside SendPharmacyRequests.
        SendPharmacyRequests();
    });
    connect(m_ui.cmdClose, &QPushButton::clicked, this, [this] {
        logRemark(QStringLiteral("Click Exit; "));
        unload();
    });
}

void frmPharmacyRequest::onLoad() {
    // The state is reset on each load, so nothing carries over from an earlier showing.
    m_lookupFailed = false;
    m_closingAfterSave = false;
    m_doctorCode.clear();
    move(0, 0);
    // Save stays disabled until an item look-up succeeds, which is where it is enabled.
    m_ui.cmdSave->setEnabled(false);
    // Run through runShowingErrors, so a failed patient load is reported and the grid is still
    // prepared below.
    runShowingErrors([this] { showPatient(); });
    logRemark(QStringLiteral("Open Send Request to Pharmacy Form; "));
    Initialize_TableInput();
}

void frmPharmacyRequest::showPatient() {
    // m_patientType and m_patIdNum have to be set before onLoad runs.
    const PharmacySenderPatient p = loadPharmacySenderPatient(m_patientType, m_patIdNum);
    // When no patient is found, the boxes stay unchanged and m_doctorCode stays as onLoad cleared
    // it.
    if (!p.found) return;
    m_ui.txtLastName->setText(p.LastName);
    m_ui.txtFirstName->setText(p.FirstName);
    m_ui.txtMiddleName->setText(p.MiddleName);
    m_ui.txtBirthDate->setText(p.BirthDate);
    m_ui.txtAge->setText(p.Age);
    m_ui.txtSex->setText(p.Sex);
    m_ui.txtHeight->setText(p.Height);
    m_ui.txtWeight->setText(p.Weight);
    m_ui.txtHospNum->setText(p.HospNum);
    m_ui.txtIdNum->setText(p.IdNum);
    m_ui.txtAdmDate->setText(p.AdmissionDate);
    m_ui.txtRoom->setText(p.Room);
    m_ui.txtDoctor->setText(p.DoctorName);
    // The patient's own doctor is the one sent unless the user looks up another.
    m_doctorCode = p.DoctorCode;
}

void frmPharmacyRequest::Initialize_TableInput() {
    ItemGrid& grid = *ui().grdInput;
    // Count is 7 here: the unused column, code, description, dosage, quantity, remark and the
    // hidden generic flag.
    grid.SetColumnCount(Count);
    // Row 0 holds the headings and row 1 is the first entry line.
    grid.SetRowCount(2);
    // The generic column gets a width of 0 and is hidden.
    grid.SetColumnWidths({400, 1000, 3000, 1500, 1000, 2000, 0});
    const QStringList headings = {QString(),
                                  QStringLiteral("Exam Code"),
                                  QStringLiteral("Examimantion Description"),
                                  QStringLiteral("Dosage"),
                                  QStringLiteral("Quantity"),
                                  QStringLiteral("Remark"),
                                  QString()};
    for (int column = 0; column < Count; ++column) grid.SetCellText(0, column, headings[column]);
    grid.SetCellEditor(1, Code, ItemGrid::TextEditor, QString());
    grid.SetColumnFormat(Quantity, ItemGrid::NumberFormat);
    // Description and Generic are locked because only the item look-up fills them.
    for (int column : {Unused, Description, Generic}) grid.LockColumn(column);
    grid.SetLineStartColumn(Code);
    grid.Relayout();
    // The cursor starts on the first line's code cell, ready for typing.
    grid.SetCurrentCell(1, Code);
}

void frmPharmacyRequest::lookUpDoctor(const QString& text) {
    clsCodeSearch& search = *Program().CodeSearch;
    // Search mode is set before the listing is asked for.
    search.SearchMode = true;
    // When nothing is chosen, the earlier doctor name and code both stay.
    if (!search.SearchListing(text.trimmed(), 1)) return;
    const clsCodeSearch::DoctorEntry& doctor = search.DoctorRecord;
    // The name is shown as "Last,First Middle", while m_doctorCode keeps the chosen code.
    ui().txtDoctor->setText(doctor.LastName + QStringLiteral(",") + doctor.FirstName +
                            QStringLiteral(" ") + doctor.MiddleName);
    m_doctorCode = doctor.ResultCode;
}

// The item list answers the chosen code itself. At a hospital that lists by generic name the
// code is first taken as a generic's; any other code is a brand item's.
bool frmPharmacyRequest::LookupPharmacyItem(const QString& text) {
    ProgramContext& p = Program();
    // Without a drug list the code stays empty, and without a drug component nothing can be found;
    // both cases count as a failed look-up.
    const QString code = p.DrugList ? p.DrugList->ShowList(text, false).trimmed() : QString();
    const bool byGeneric = p.DrugList && p.DrugList->byGenericName();
    QString itemCode, itemName;
    bool found = false, generic = false;
    if (!code.isEmpty() && p.DrugComponent) {
        clsDrug::DrugItem& drug = p.DrugComponent->Drug;
        if (byGeneric && drug.generic.Search(code)) {
            found = generic = true;
            itemCode = code;
            itemName = drug.generic.GenericName;
        } else if (drug.SearchDrug(code)) {
            found = true;
            itemCode = drug.DrugCode;
            itemName = drug.DrugName;
        }
    }
    if (!found) {
        // The flag makes the next cursor move bring the user back to the code column.
        m_lookupFailed = true;
        return false;
    }
    ItemGrid& grid = *ui().grdInput;
    const int row = grid.CurrentRow();
    // The line written is whichever grid row is current at the moment of the look-up.
    grid.SetCellText(row, Code, itemCode);
    grid.SetCellText(row, Description, itemName);
    // Stored as "1" or "0", the form that request() reads back into line.generic.
    grid.SetCellText(row, Generic, generic ? QStringLiteral("1") : QStringLiteral("0"));
    m_lookupFailed = false;
    grid.SetCurrentColumn(Dosage);
    // Save is enabled once, by the first item found.
    m_ui.cmdSave->setEnabled(true);
    return true;
}

void frmPharmacyRequest::onCursorMoved() {
    if (!m_lookupFailed) return;
    // The flag is cleared first, so the pull back to the code column happens only once per failed
    // look-up.
    m_lookupFailed = false;
    m_ui.grdInput->SetCurrentColumn(Code);
}

void frmPharmacyRequest::onCellCommitted() {
    ItemGrid& grid = *m_ui.grdInput;
    if (grid.CurrentColumn() != Code) return;
    const QString typed = grid.GetCellText(grid.CurrentRow(), Code).trimmed();
    // A code committed as blank opens no list.
    if (!typed.isEmpty()) LookupPharmacyItem(typed);
}

// Enter on a cell not being edited: the code cell opens the item list from its text. The
// dosage cell has no look-up of its own: the dosage is sent as typed.
void frmPharmacyRequest::onGridKey(int& keyCode) {
    if (keyCode != Qt::Key_Return && keyCode != Qt::Key_Enter) return;
    // The text is taken with CurrentText, since the cell is not being edited.
    if (m_ui.grdInput->CurrentColumn() == Code) LookupPharmacyItem(m_ui.grdInput->CurrentText());
}

PharmacyRequest frmPharmacyRequest::request() const {
    const frmPharmacyRequestControls& u = m_ui;
    PharmacyRequest r;
    // A window whose grid has not been built gives an empty request.
    if (!u.grdInput) return r;
    ProgramContext& p = Program();
    r.patientType = m_patientType;
    r.hospNum = u.txtHospNum->text().trimmed();
    r.idNum = u.txtIdNum->text().trimmed();
    r.doctorCode = m_doctorCode;
    // The current user's employee code is used when a current user object exists; otherwise the
    // code stored in the program context is used.
    r.employeeCode = p.CurrentUser ? p.CurrentUser->EmployeeCode() : p.CurrentEmployeeCode;
    const ItemGrid& grid = *u.grdInput;
    // Row 0 is skipped because it holds the headings.
    for (int row = 1; row < grid.RowCount(); ++row) {
        PharmacyRequestLine line;
        line.row = row;
        line.itemCode = grid.GetCellText(row, Code).trimmed();
        // Lines with a blank code are skipped, while line.row keeps the grid row; if rows 1 and 3
        // are filled and row 2 is blank, the lines carry rows 1 and 3.
        if (line.itemCode.isEmpty()) continue;
        line.itemName = grid.GetCellText(row, Description);
        line.dosage = grid.GetCellText(row, Dosage);
        line.quantity = grid.GetCellText(row, Quantity);
        line.remark = grid.GetCellText(row, Remark);
        line.generic = grid.GetCellText(row, Generic) == QLatin1String("1");
        r.lines << line;
    }
    return r;
}

// True when any grid line has an item code, whatever its other cells hold.
bool frmPharmacyRequest::hasEntries() const { return !request().lines.isEmpty(); }

void frmPharmacyRequest::SendPharmacyRequests() {
    const PharmacyRequest r = request();
    const CellRefusal refusal = pharmacyRequestRefusal(r);
    // A refusal is shown at its cell before the wait cursor is set, and nothing is sent.
    if (refusal.refused()) {
        m_ui.grdInput->ShowRefusal(refusal, vbOKOnly + vbExclamation, kMessageTitle);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        sendPharmacyRequest(MainConnection(), r);
    } catch (const db::DbError& e) {
        // The cursor is restored before the message box on both the failure path and the success
        // path.
        QApplication::restoreOverrideCursor();
        MsgBox(QStringLiteral("Data Not Successfully Saved.\n") + e.message(), vbOKOnly,
               QStringLiteral("Warning"));
        return;
    }
    QApplication::restoreOverrideCursor();
    MsgBox(QStringLiteral("Data Successfully Saved!"), vbOKOnly, kMessageTitle);
    // Set before unload so that onQueryUnload closes without asking.
    m_closingAfterSave = true;
    unload();
}

bool frmPharmacyRequest::onQueryUnload() {
    // Confirmation is asked for only when a line with an item code remains unsent.
    if (m_closingAfterSave || !hasEntries()) return true;
    return MsgBox(QStringLiteral("Are you sure you want to exit?"), vbYesNo + vbQuestion,
                  kMessageTitle) == vbYes;
}

void frmPharmacyRequest::onUnload() {
    // This log line pairs with the one written in onLoad.
    logRemark(QStringLiteral("Exit Send Request to Pharmacy Form; "));
}
