/*
 * Runs the Request Cancellation dialog for one request line. takeHandOver must come before onLoad,
 * because onLoad loads the line by the hospital, admission and request numbers it stores, and
 * showLine then fills the three frames from that line. Each keystroke in the quantity box, and
 * leaving the box, checks the quantity against what was charged and reprices the Price box.
 * cancelRequest checks the reason and the quantity, builds a RequestCancellation from the boxes,
 * the loaded line and the program context, posts it, reports the outcome and unloads the form.
 */
#include "assessment/frmCancel.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "assessment/CancellationPosting.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/ui/MsgBox.h"
#include "services/ActivityLog.h"
#include "services/ProgramContext.h"

namespace {

// The exit remark shared by closeWindow and onUnload.
const QString kExitRemark = QStringLiteral("Exit Request Cancellation Form; ");

// A label and its box in the next row of a frame's grid.
void addRow(QGridLayout* grid, const QString& label, QWidget* box) {
    // The row after those already filled, so the rows appear in the order addRow is called.
    const int row = grid->rowCount();
    // The label gets the box's parent, the frame, so both belong to the same group box.
    grid->addWidget(new QLabel(label, box->parentWidget()), row, 0);
    grid->addWidget(box, row, 1);
}

// The amount a quantity box stands for, written as a plain number ("625", "62.5").
QString plainAmount(Money amount) { return plainNumber(amount.toDouble()); }

}  // namespace

// Only stores the three keys; onLoad reads them, so the hand-over must come first.
void frmCancel::takeHandOver(const CancelRequestHandOver& values) {
    PatHospNum = values.PatHospNum;
    PatIdNum = values.PatIdNum;
    PatRequestNum = values.PatRequestNum;
}

// ---------------------------------------------------------------------------------------
// Controls

QLineEdit* frmCancel::newBox(QWidget* parent, const QString& name, bool editable) {
    // Boxes are read-only unless editable is passed; only the quantity and reason boxes pass it.
    auto* box = newControl<QLineEdit>(parent, name);
    box->setReadOnly(!editable);
    return box;
}

QWidget* frmCancel::buildPatientFrame(QWidget* parent) {
    auto* frame = new QGroupBox(QStringLiteral("Patient's Name"), parent);
    auto* grid = new QGridLayout(frame);
    m_ui.txtLname = newBox(frame, QStringLiteral("txtLname"));
    m_ui.txtFname = newBox(frame, QStringLiteral("txtFname"));
    m_ui.txtMname = newBox(frame, QStringLiteral("txtMname"));
    addRow(grid, QStringLiteral("Family Name "), m_ui.txtLname);
    addRow(grid, QStringLiteral("Given Name  "), m_ui.txtFname);
    addRow(grid, QStringLiteral("Middle Name "), m_ui.txtMname);
    // The three name boxes accept at most 30 characters each.
    for (QLineEdit* box : {m_ui.txtLname, m_ui.txtFname, m_ui.txtMname}) box->setMaxLength(30);
    return frame;
}

QWidget* frmCancel::buildHospitalFrame(QWidget* parent) {
    auto* frame = new QGroupBox(QStringLiteral("Hospital Information"), parent);
    auto* grid = new QGridLayout(frame);
    m_ui.txtHospNum = newBox(frame, QStringLiteral("txtHospNum"));
    m_ui.txtIdNum = newBox(frame, QStringLiteral("txtIdNum"));
    m_ui.txtAdmDate = newBox(frame, QStringLiteral("txtAdmDate"));
    m_ui.txtRoom = newBox(frame, QStringLiteral("txtRoom"));
    m_ui.txtRequestNum = newBox(frame, QStringLiteral("txtRequestNum"));
    m_ui.txtTransDate = newBox(frame, QStringLiteral("txtTransDate"));
    addRow(grid, QStringLiteral("Hospital No."), m_ui.txtHospNum);
    addRow(grid, QStringLiteral("Admission No."), m_ui.txtIdNum);
    addRow(grid, QStringLiteral("Admission Date"), m_ui.txtAdmDate);
    addRow(grid, QStringLiteral("Room No."), m_ui.txtRoom);
    addRow(grid, QStringLiteral("Transaction No."), m_ui.txtRequestNum);
    addRow(grid, QStringLiteral("Transaction Date"), m_ui.txtTransDate);
    m_ui.txtHospNum->setMaxLength(15);
    m_ui.txtIdNum->setMaxLength(20);
    m_ui.txtAdmDate->setMaxLength(15);
    return frame;
}

QWidget* frmCancel::buildExamFrame(QWidget* parent) {
    auto* frame = new QGroupBox(QStringLiteral("Requested Exam"), parent);
    auto* grid = new QGridLayout(frame);
    m_ui.txtCslip = newBox(frame, QStringLiteral("txtCslip"));
    m_ui.txtDesc = newBox(frame, QStringLiteral("txtDesc"));
    m_ui.txtQuantity = newBox(frame, QStringLiteral("txtQuantity"), true);
    m_ui.txtPrice = newBox(frame, QStringLiteral("txtPrice"));
    m_ui.cmdCM = newControl<QPushButton>(frame, QStringLiteral("cmdCM"),
                                         style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                         QString());
    m_ui.cmdCM->setToolTip(QStringLiteral("Credit Memo"));
    addRow(grid, QStringLiteral("Charge Slip No."), m_ui.txtCslip);
    addRow(grid, QStringLiteral("Exam Name"), m_ui.txtDesc);
    addRow(grid, QStringLiteral("Quantity"), m_ui.txtQuantity);
    // rowCount() - 1 is the Quantity row that addRow just filled, so the button sits in a third
    // column beside the box.
    grid->addWidget(m_ui.cmdCM, grid->rowCount() - 1, 2);
    addRow(grid, QStringLiteral("Price"), m_ui.txtPrice);
    // textEdited is emitted only for the user's typing, not for setText, so the text
    // restoreChargedQuantity puts back does not run quantityEdited again.
    connect(m_ui.cmdCM, &QPushButton::clicked, this, &frmCancel::creditMemo);
    connect(m_ui.txtQuantity, &QLineEdit::textEdited, this, &frmCancel::quantityEdited);
    // editingFinished comes on Return or when the box loses focus.
    connect(m_ui.txtQuantity, &QLineEdit::editingFinished, this, &frmCancel::quantityLeft);
    return frame;
}

void frmCancel::buildUi(QWidget* content) {
    setWindowTitle(QStringLiteral("Request Cancellation"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setMinimumSize(twips(10305), twips(3285));
    auto* layout = new QVBoxLayout(content);
    auto* band = newControl<QLabel>(content, QStringLiteral("lblTitle"),
                                    QStringLiteral("REQUEST CANCELLATION"));
    band->setStyleSheet(QStringLiteral(
        "background-color: #000080; color: white; font-family: Arial; font-size: 11.25pt; "
        "font-weight: bold; padding: 4px;"));
    layout->addWidget(band);

    auto* frames = new QHBoxLayout;
    frames->addWidget(buildPatientFrame(content));
    frames->addWidget(buildHospitalFrame(content));
    frames->addWidget(buildExamFrame(content));
    layout->addLayout(frames);

    auto* reasonFrame = new QGroupBox(QStringLiteral("Reason for Cancellation"), content);
    reasonFrame->setStyleSheet(
        QStringLiteral("QGroupBox::title { color: #FF0000; font-family: Tahoma; }"));
    auto* reasonLayout = new QHBoxLayout(reasonFrame);
    m_ui.txtReason = newBox(reasonFrame, QStringLiteral("txtReason"), true);
    reasonLayout->addWidget(m_ui.txtReason);
    layout->addWidget(reasonFrame);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ui.cmdRevoke = newControl<QPushButton>(content, QStringLiteral("cmdRevoke"),
                                             style()->standardIcon(QStyle::SP_TrashIcon),
                                             QStringLiteral("&Cancel Request"));
    m_ui.cmdCancel = newControl<QPushButton>(content, QStringLiteral("cmdCancel"),
                                             style()->standardIcon(QStyle::SP_DialogCloseButton),
                                             QStringLiteral("&Close Window"));
    // With autoDefault off, neither button turns into the default button when it gets focus.
    for (QPushButton* button : {m_ui.cmdRevoke, m_ui.cmdCancel}) {
        button->setFlat(true);
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    connect(m_ui.cmdRevoke, &QPushButton::clicked, this, &frmCancel::cancelRequest);
    connect(m_ui.cmdCancel, &QPushButton::clicked, this, &frmCancel::closeWindow);
}

// ---------------------------------------------------------------------------------------
// Loading and closing

void frmCancel::onLoad() {
    move(0, 0);
    // The line is loaded once per opening; every later check and price uses this copy, not the
    // boxes.
    m_line = loadCancellationLine(MainConnection(), PatHospNum, PatIdNum, PatRequestNum);
    showLine();
    logRemark(QStringLiteral("Open Request Cancellation Form; "));
}

void frmCancel::showLine() {
    m_ui.txtLname->setText(m_line.LastName);
    m_ui.txtFname->setText(m_line.FirstName);
    m_ui.txtMname->setText(m_line.MiddleName);
    m_ui.txtHospNum->setText(m_line.HospNum);
    m_ui.txtIdNum->setText(m_line.IdNum);
    m_ui.txtAdmDate->setText(m_line.AdmDate);
    m_ui.txtRoom->setText(m_line.Room);
    m_ui.txtRequestNum->setText(m_line.RequestNum);
    m_ui.txtTransDate->setText(m_line.TransDate);
    m_ui.txtCslip->setText(m_line.SlipNumber);
    m_ui.txtDesc->setText(m_line.Description);
    m_ui.txtQuantity->setText(m_line.QuantityText);
    // The price is shown with grouping only when the line was found; otherwise it stays empty.
    m_ui.txtPrice->setText(m_line.found ? m_line.Amount.toGroupedString() : QString());
    // Without its request line there is nothing to cancel.
    m_ui.cmdRevoke->setEnabled(m_line.found);
    m_ui.cmdCM->setEnabled(m_line.found);
    m_ui.txtQuantity->setReadOnly(!m_line.found);
}

void frmCancel::closeWindow() {
    logRemark(kExitRemark);
    unload();
}

void frmCancel::onUnload() { logRemark(kExitRemark); }

// ---------------------------------------------------------------------------------------
// Quantity and price (the Credit Memo)

void frmCancel::creditMemo() {
    // Makes the box enabled and writable again, tints it so the user sees it can be edited, and
    // puts the cursor in it.
    m_ui.txtQuantity->setEnabled(true);
    m_ui.txtQuantity->setReadOnly(false);
    m_ui.txtQuantity->setStyleSheet(QStringLiteral("background-color: #C0C0FF;"));
    m_ui.txtQuantity->setFocus();
}

void frmCancel::showPriceOf(const QString& quantityText) {
    bool ok = false;
    // Text that does not parse as a number leaves ok false, so the Price box is cleared rather
    // than priced.
    const double quantity = quantityText.trimmed().toDouble(&ok);
    const auto amount =
        ok ? cancelledAmount(m_line.Amount, m_line.StoredQuantity, quantity) : std::nullopt;
    m_ui.txtPrice->setText(amount ? plainAmount(*amount) : QString());
}

void frmCancel::restoreChargedQuantity(const QString& message) {
    // The flag stays set only while the message box is open; it is cleared before the focus goes
    // back to the quantity box.
    m_refusingQuantity = true;
    MsgBox(message, vbInformation, kMessageTitle);
    m_refusingQuantity = false;
    // A line of less than half a unit counts as 0 units, the one quantity the box refuses: it
    // gets its whole quantity back instead, which can always be cancelled.
    const int charged = chargedQuantity(m_line.StoredQuantity);
    m_ui.txtQuantity->setText(charged >= 1 ? QString::number(charged) : m_line.QuantityText);
    m_ui.txtQuantity->setFocus();
}

void frmCancel::quantityEdited(const QString& text) {
    bool complete = false;
    // complete is false for partial text such as an empty box, so the zero check only fires once
    // the text parses as a number.
    const double typed = text.trimmed().toDouble(&complete);
    // A value equal to the stored quantity is let through even when it is above the charged count,
    // so the whole line can still be cancelled.
    if (numericValueOf(text) > chargedQuantity(m_line.StoredQuantity) &&
        numericValueOf(text) != m_line.StoredQuantity)
        restoreChargedQuantity(
            QStringLiteral("You cannot post a quantity higher than what is originally charged."));
    else if (complete && typed == 0)
        restoreChargedQuantity(QStringLiteral("You cannot post a zero quantity."));
    // Priced from the box as it now reads, so after a refusal the price matches the restored
    // quantity.
    showPriceOf(m_ui.txtQuantity->text());
}

void frmCancel::quantityLeft() {
    // Returns at once when the box is missing, when it is read-only because no line was found, or
    // while a refusal message holds the focus.
    if (!m_ui.txtQuantity || m_ui.txtQuantity->isReadOnly() || m_refusingQuantity) return;
    const double typed = numericValueOf(m_ui.txtQuantity->text());
    // Only the upper bound is checked on leaving; a zero quantity is left for
    // cancelQuantityRefusal to refuse at the click.
    if (typed > chargedQuantity(m_line.StoredQuantity) && typed != m_line.StoredQuantity)
        restoreChargedQuantity(
            QStringLiteral("You cannot post a quantity higher than what is originally charged."));
    showPriceOf(m_ui.txtQuantity->text());
}

// ---------------------------------------------------------------------------------------
// Cancel Request

void frmCancel::cancelRequest() {
    // Without a reason nothing is checked or posted.
    if (m_ui.txtReason->text().isEmpty()) {
        MsgBox(QStringLiteral("Please Enter Reason for Cancellation."), vbInformation,
               kMessageTitle);
        return;
    }
    const QString quantityText = m_ui.txtQuantity->text();
    // An empty refusal means the quantity is accepted; otherwise the message is shown and the
    // cursor goes back to the quantity box.
    const QString refusal = cancelQuantityRefusal(quantityText, m_line.StoredQuantity);
    if (!refusal.isEmpty()) {
        MsgBox(refusal, vbInformation, kMessageTitle);
        m_ui.txtQuantity->setFocus();
        return;
    }
    RequestCancellation request;
    request.Reason = m_ui.txtReason->text();
    request.Room = m_ui.txtRoom->text();
    request.SlipNumber = m_ui.txtCslip->text();
    request.IdNum = m_ui.txtIdNum->text();
    request.HospNum = m_ui.txtHospNum->text();
    request.Quantity = quantityText.trimmed().toDouble();
    // Priced by the same cancelledAmount call that fills the Price box, with the same stored
    // amount and quantity.
    request.ReversalAmount =
        *cancelledAmount(m_line.Amount, m_line.StoredQuantity, request.Quantity);
    request.PatIdNum = PatIdNum;
    request.PatRequestNum = PatRequestNum;
    request.ItemCode = m_line.ItemCode;
    request.RevenueID = m_line.RevenueID;
    request.Location = m_line.Location;
    request.StockRevenueID = m_line.StockRevenueID;
    request.NurseRequestNum = m_line.NurseRequestNum;
    request.BillRevenueID = m_line.BillRevenueID;
    request.BillClass = m_line.BillClass;
    const ProgramContext& p = Program();
    // The employee code is empty when no current user is set.
    request.EmployeeCode = p.CurrentUser ? p.CurrentUser->EmployeeCode() : QString();
    request.DeptCode = p.DeptCode;
    request.DeptRevenueID = p.DeptRevenueID;

    CancellationCase posted;
    // The wait cursor is restored on both the error path and the normal path before any message
    // box appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        posted = ::cancelRequest(MainConnection(), request);
    } catch (const db::DbError& e) {
        QApplication::restoreOverrideCursor();
        MsgBox(QStringLiteral("Data Not Successfully Revoked! ") + e.message(), vbOKOnly,
               QStringLiteral("Warning"));
        return;
    }
    QApplication::restoreOverrideCursor();
    // A closed admitted account still counts as posted: the billing notice replaces the success
    // message.
    if (posted == CancellationCase::AdmittedClosed)
        MsgBox(QStringLiteral("Patient`s account has already been closed.\r\nIf you have charges "
                              "to adjust, pls. notify the billing for further instructions."),
               vbOKOnly, kMessageTitle);
    else
        MsgBox(QStringLiteral("Data Successfully Revoked."), vbOKOnly, kMessageTitle);
    // Set only after a posting that did not throw, whichever message was shown.
    Program().IsCancelMode = true;
    logRemark(QStringLiteral("Click Cancel Request; "));
    unload();
}
