/*
 * Shows a paying patient's read-only details with the paid items in an editable grid, and posts
 * them as a cash-link request. frmCashPatient resets the grid with InitTable and then calls fill,
 * which sets the patient boxes. When a reference is given, fill also adds one grid row per paid
 * item and sets the cash-request flag. The user may change only quantities, and quantityCommitted
 * recomputes each changed row's amount. save runs SaveRequests, which checks the amounts, reads
 * the grid back through lines(), lets cashLinkRefusal veto the request and posts it; only a
 * successful save closes the window.
 */
#include "assessment/frmOutPatient.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/components/clsCurrentUser.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/ItemGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ReadOnlyBox.h"
#include "services/ActivityLog.h"
#include "services/ProgramContext.h"

using namespace CashLinkColumn;

namespace {

// The caption label gets the field's parent, so it lives in the same group box; captions go in
// column 0, fields in column 1.
void addRow(QGridLayout* grid, int row, const QString& caption, QWidget* field) {
    grid->addWidget(new QLabel(caption, field->parentWidget()), row, 0);
    grid->addWidget(field, row, 1);
}

}  // namespace

void frmOutPatient::buildUi(QWidget* content) {
    setWindowTitle(QStringLiteral("Out-Patient Request Entry"));
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(buildPatient(content));
    layout->addWidget(buildExams(content), 1);

    auto* buttons = new QHBoxLayout();
    m_ui.cmdSave =
        newControl<QPushButton>(content, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    m_ui.cmdPrint =
        newControl<QPushButton>(content, QStringLiteral("cmdPrint"), QStringLiteral("Save/&Print"));
    m_ui.cmdPrint->setEnabled(false);
    m_ui.cmdClose =
        newControl<QPushButton>(content, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    buttons->addStretch(1);
    for (QPushButton* b : {m_ui.cmdSave, m_ui.cmdPrint, m_ui.cmdClose}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(m_ui.cmdSave, &QPushButton::clicked, this, [this] { save(); });
    connect(m_ui.cmdClose, &QPushButton::clicked, this, [this] { closeWindow(); });
}

QWidget* frmOutPatient::buildPatient(QWidget* content) {
    auto* panel = new QWidget(content);
    auto* columns = new QHBoxLayout(panel);

    auto* name = new QGroupBox(QStringLiteral("Patient's Name"), panel);
    auto* nameRow = new QHBoxLayout(name);
    m_ui.txtSname = newReadOnlyBox(name, QStringLiteral("txtSname"));
    m_ui.txtFname = newReadOnlyBox(name, QStringLiteral("txtFname"));
    m_ui.txtMname = newReadOnlyBox(name, QStringLiteral("txtMname"));
    for (QLineEdit* box : {m_ui.txtSname, m_ui.txtFname, m_ui.txtMname}) nameRow->addWidget(box);

    auto* hospital = new QGroupBox(QStringLiteral("Hospital Information"), panel);
    auto* info = new QGridLayout(hospital);
    m_ui.txtHospNo = newReadOnlyBox(hospital, QStringLiteral("txtHospNo"));
    m_ui.txtRoomNo = newReadOnlyBox(hospital, QStringLiteral("txtRoomNo"));
    m_ui.txtOPDNo = newReadOnlyBox(hospital, QStringLiteral("txtOPDNo"));
    m_ui.txtBirth = newReadOnlyBox(hospital, QStringLiteral("txtBirth"));
    m_ui.txtAge = newReadOnlyBox(hospital, QStringLiteral("txtAge"));
    addRow(info, 0, QStringLiteral("Hospital No."), m_ui.txtHospNo);
    addRow(info, 1, QStringLiteral("Room No."), m_ui.txtRoomNo);
    addRow(info, 2, QStringLiteral("OPD No."), m_ui.txtOPDNo);
    addRow(info, 3, QStringLiteral("Birth Date"), m_ui.txtBirth);
    addRow(info, 4, QStringLiteral("Age"), m_ui.txtAge);

    auto* sex = new QGroupBox(QStringLiteral("Sex"), panel);
    auto* sexRow = new QHBoxLayout(sex);
    const QStringList sexes = {QStringLiteral("Male"), QStringLiteral("Female")};
    for (int i = 0; i < 2; ++i) {
        m_ui.optSex[i] =
            newControl<QRadioButton>(sex, controlName(QStringLiteral("optSex"), i), sexes[i]);
        sexRow->addWidget(m_ui.optSex[i]);
    }
    // Male is the default until fill sets the patient's sex.
    m_ui.optSex[0]->setChecked(true);

    auto* civil = new QGroupBox(QStringLiteral("Civil Status"), panel);
    auto* civilRows = new QVBoxLayout(civil);
    const QStringList statuses = {QStringLiteral("Child"),     QStringLiteral("Single"),
                                  QStringLiteral("Married"),   QStringLiteral("Widow/er"),
                                  QStringLiteral("Separated"), QStringLiteral("Divorced")};
    for (int i = 0; i < 6; ++i) {
        m_ui.optCivil[i] = newControl<QRadioButton>(
            civil, controlName(QStringLiteral("optCivil"), i), statuses[i]);
        civilRows->addWidget(m_ui.optCivil[i]);
    }
    // Single (index 1) is the default civil status until fill sets it.
    m_ui.optCivil[1]->setChecked(true);

    auto* address = new QGroupBox(QStringLiteral("Address"), panel);
    auto* addressRows = new QGridLayout(address);
    m_ui.txtHouse = newReadOnlyBox(address, QStringLiteral("txtHouse"));
    m_ui.txtBarangay = newReadOnlyBox(address, QStringLiteral("txtBarangay"));
    m_ui.txtTown = newReadOnlyBox(address, QStringLiteral("txtTown"));
    addRow(addressRows, 0, QStringLiteral("House No./Street"), m_ui.txtHouse);
    addRow(addressRows, 1, QStringLiteral("Barangay"), m_ui.txtBarangay);
    addRow(addressRows, 2, QStringLiteral("Province/Town"), m_ui.txtTown);

    auto* left = new QVBoxLayout();
    left->addWidget(name);
    left->addWidget(address);
    columns->addLayout(left, 2);
    columns->addWidget(hospital, 1);
    auto* right = new QVBoxLayout();
    right->addWidget(sex);
    right->addWidget(civil);
    columns->addLayout(right);
    return panel;
}

QWidget* frmOutPatient::buildExams(QWidget* content) {
    auto* exams = new QGroupBox(QStringLiteral("Examinations"), content);
    auto* layout = new QVBoxLayout(exams);
    auto* top = new QHBoxLayout();
    m_ui.txtDoctorID = newControl<QLineEdit>(exams, QStringLiteral("txtDoctorID"));
    m_ui.txtDoctor = newControl<QLineEdit>(exams, QStringLiteral("txtDoctor"));
    m_ui.cmdDoctor =
        newControl<QPushButton>(exams, QStringLiteral("cmdDoctor"), QStringLiteral("..."));
    m_ui.cmdDoctor->setAutoDefault(false);
    m_ui.txtORNo = newReadOnlyBox(exams, QStringLiteral("txtORNo"));
    m_ui.chkPortable =
        newControl<QCheckBox>(exams, QStringLiteral("chkPortable"), QStringLiteral("Portable"));
    top->addWidget(new QLabel(QStringLiteral("Attending Doctor"), exams));
    top->addWidget(m_ui.txtDoctorID);
    top->addWidget(m_ui.txtDoctor, 2);
    top->addWidget(m_ui.cmdDoctor);
    top->addWidget(new QLabel(QStringLiteral("O.R. Number"), exams));
    top->addWidget(m_ui.txtORNo);
    top->addWidget(m_ui.chkPortable);
    layout->addLayout(top);

    m_ui.grdTable = newControl<ItemGrid>(exams, QStringLiteral("grdTable"));
    layout->addWidget(m_ui.grdTable, 1);
    // Each committed cell edit goes to quantityCommitted, which ignores every column but Quantity.
    connect(m_ui.grdTable, &ItemGrid::CellCommitted, this, [this] { quantityCommitted(); });

    auto* bottom = new QHBoxLayout();
    m_ui.txtTotal = newReadOnlyBox(exams, QStringLiteral("txtTotal"));
    bottom->addStretch(1);
    bottom->addWidget(new QLabel(QStringLiteral("Total:"), exams));
    bottom->addWidget(m_ui.txtTotal);
    layout->addLayout(bottom);
    return exams;
}

void frmOutPatient::onLoad() {
    InitTable();
    logRemark(QStringLiteral("Open Out-Patient Request Entry Form; "));
}

void frmOutPatient::onUnload() {
    logRemark(QStringLiteral("Exit Out-Patient Request Entry Form; "));
}

void frmOutPatient::InitTable() {
    ItemGrid& grid = *ui().grdTable;
    grid.SetColumnCount(Count);
    // Cuts the grid back to the caption row, then gives it one empty data row.
    grid.SetRowCount(1);
    grid.SetRowCount(2);
    // Nine widths and nine captions, one per column; captions is indexed up to Count, so Count
    // must not be above nine. The eighth column, captioned as classification, gets zero width.
    grid.SetColumnWidths({200, 1000, 1000, 3000, 1000, 1000, 1000, 0, 1000});
    const QStringList captions = {QString(),
                                  QStringLiteral("Department"),
                                  QStringLiteral("Code"),
                                  QStringLiteral("Exam"),
                                  QStringLiteral("Price"),
                                  QStringLiteral("Quantity"),
                                  QStringLiteral("Amount"),
                                  QStringLiteral("Classifiction"),
                                  QString()};
    // Row 0 carries the captions, so item i of the data sits in row i + 1 throughout this form.
    for (int c = 0; c < Count; ++c) grid.SetCellText(0, c, captions[c]);
    // The paid items stand as the cashier billed them: only the quantity is edited, and the
    // amount follows from it.
    for (int c = 0; c < Count; ++c) grid.LockColumn(c);
    grid.UnlockColumn(Quantity);
    grid.SetColumnFormat(Quantity, ItemGrid::NumberFormat);
    for (int c : {int(Price), int(Amount)}) grid.SetFigureColumn(c);
    // Editing starts on the first data row's quantity.
    grid.SetCurrentCell(1, Quantity);
}

void frmOutPatient::fill(const CashLinkPatient& p, const QString& reference,
                         const QList<CashLinkLine>& items) {
    frmOutPatientControls& c = ui();
    c.txtHospNo->setText(p.HospNum);
    c.txtOPDNo->setText(p.IdNum);
    c.txtSname->setText(p.LastName);
    c.txtFname->setText(p.FirstName);
    c.txtMname->setText(p.MiddleName);
    c.txtRoomNo->setText(p.RoomID);
    c.txtBirth->setText(p.BirthDate);
    c.txtAge->setText(p.Age);
    // optSex index 0 is Male and 1 is Female; civilStatus indexes the six statuses from Child (0)
    // to Divorced (5), so only values 0 to 5 have a button.
    c.optSex[p.male ? 0 : 1]->setChecked(true);
    c.optCivil[p.civilStatus]->setChecked(true);
    c.txtHouse->setText(p.HouseStreet);
    c.txtBarangay->setText(p.Barangay);
    c.txtTown->setText(p.Town);
    c.txtDoctor->setText(p.DoctorName);
    c.txtDoctorID->setText(p.DoctorID);
    // Every fill clears the nursing flag; the cash flag is set only once the paid items are in.
    setNursingRequest(false);
    // Without a reference, the patient is shown with no O.R. number and no items, and the cash
    // flag stays as it was.
    if (reference.trimmed().isEmpty()) return;
    c.txtORNo->setText(reference.trimmed());
    ItemGrid& grid = *c.grdTable;
    // One row per item plus the caption row, so three items make four rows; with no items, the
    // grid keeps its empty data row.
    if (!items.isEmpty()) grid.SetRowCount(items.size() + 1);
    for (int i = 0; i < items.size(); ++i) {
        const CashLinkLine& line = items[i];
        const int row = i + 1;
        grid.SetCellText(row, Department, line.revenueID);
        grid.SetCellText(row, Code, line.itemCode);
        grid.SetCellText(row, Exam, line.description);
        grid.SetCellText(row, Price, line.price);
        grid.SetCellText(row, Quantity, line.quantity);
        grid.SetCellText(row, Amount, line.amount);
        grid.SetCellText(row, Classification, line.classification);
    }
    setCashRequest(true);
}

// Reads every data row from 1 on, empty ones too, with the fields in the same order that fill
// writes them.
QList<CashLinkLine> frmOutPatient::lines() {
    const ItemGrid& grid = *ui().grdTable;
    QList<CashLinkLine> result;
    for (int row = 1; row < grid.RowCount(); ++row)
        result.append({grid.GetCellText(row, Department), grid.GetCellText(row, Code),
                       grid.GetCellText(row, Exam), grid.GetCellText(row, Price),
                       grid.GetCellText(row, Quantity), grid.GetCellText(row, Amount),
                       grid.GetCellText(row, Classification)});
    return result;
}

void frmOutPatient::quantityCommitted() {
    ItemGrid& grid = *m_ui.grdTable;
    const int row = grid.CurrentRow();
    // Only a committed quantity on a data row changes anything; edits on the caption row or in
    // other columns are ignored.
    if (grid.CurrentColumn() != Quantity || row < 1) return;
    // lineAmount rebuilds the amount from the row's price and its new quantity text.
    grid.SetCellText(row, Amount,
                     lineAmount(grid.GetCellText(row, Price), grid.GetCellText(row, Quantity)));
}

bool frmOutPatient::SaveRequests() {
    // Amounts over the grid's limit stop the save before anything is built or posted.
    if (!ui().grdTable->FiguresWithinLimit(Amount)) return false;
    CashLinkRequest request;
    request.HospNum = m_ui.txtHospNo->text();
    request.IdNum = m_ui.txtOPDNo->text();
    request.Reference = m_ui.txtORNo->text();
    request.DoctorID = m_ui.txtDoctorID->text();
    // The employee and department come from the program context, not from the form.
    request.EmployeeCode = Program().CurrentUser->EmployeeCode();
    request.DeptCode = Program().DeptCode;
    request.NursingRequest = m_nursingRequest;
    request.lines = lines();

    const CashLinkRefusal refusal = cashLinkRefusal(request);
    if (refusal.refused()) {
        MsgBox(refusal.text, refusal.style, refusal.title);
        if (refusal.line >= 0) {
            m_ui.grdTable->SetCurrentCell(refusal.line + 1, Quantity);
            m_ui.grdTable->EditCurrentCell();
        }
        return false;
    }
    // A failed post shows its error and returns false, so save leaves the window open.
    if (!runShowingErrors([&] { postCashLink(MainConnection(), request); })) return false;
    MsgBox(QStringLiteral("Requests has been saved."), vbInformation);
    return true;
}

void frmOutPatient::save() {
    // The remark is logged and the window unloaded only after a successful save.
    if (!SaveRequests()) return;
    logRemark(QStringLiteral("Click Save; "));
    unload();
}

void frmOutPatient::closeWindow() {
    logRemark(QStringLiteral("Click Close; "));
    unload();
}
