/*
 * Shows the department's cash assessments in a grid and lets the user revoke an unpaid one or
 * reprint its slip. onLoad lists them all through listAssessments, and search lists those matching
 * the text box through searchAssessments. Both go through showList, which keeps the old list when
 * a query returns no rows. The other actions read the current row through selected, using
 * AssessmentListColumn indexes. A successful revoke, or a No in confirmRevoke, closes the window.
 */
#include "assessment/frmListAssessment.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "assessment/AssessmentList.h"
#include "assessment/AssessmentPosting.h"
#include "assessment/AssessmentSlip.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/database/Connection.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/RecordGrid.h"
#include "platform/ui/RecordSetModel.h"
#include "services/ProgramContext.h"

namespace {

// Column widths for the load list; the search result has one more column, so it gets the seven
// widths below.
const QList<int> kListWidths = {3500, 1000, 2500, 1500, 1200, 2000};
const QList<int> kSearchWidths = {3500, 1000, 2500, 1500, 1200, 2000, 1500};

}  // namespace

void frmListAssessment::buildUi(QWidget* content) {
    setWindowTitle(QStringLiteral("List of Assessment Entries"));
    auto* layout = new QVBoxLayout(content);
    auto* top = new QHBoxLayout();
    // Its text, whatever it holds, is the search argument handed to searchAssessments.
    m_ui.txtAssesNo = newControl<QLineEdit>(content, QStringLiteral("txtAssesNo"));
    KeyFilters::upperCase(m_ui.txtAssesNo);
    m_ui.cmdSearch =
        newControl<QPushButton>(content, QStringLiteral("cmdSearch"), QStringLiteral("..."));
    m_ui.cmdSearch->setAutoDefault(false);
    top->addWidget(new QLabel(QStringLiteral("PATIENT NAME :"), content));
    top->addWidget(m_ui.txtAssesNo, 1);
    top->addWidget(m_ui.cmdSearch);
    layout->addLayout(top);

    m_ui.mfgrdPatient = newRecordGrid(content, QStringLiteral("mfgrdPatient"));
    m_ui.model = new RecordSetModel(m_ui.mfgrdPatient);
    m_ui.mfgrdPatient->setModel(m_ui.model);
    m_ui.mfgrdPatient->setMinimumSize(twips(11000), twips(4500));
    layout->addWidget(m_ui.mfgrdPatient, 1);

    auto* buttons = new QHBoxLayout();
    m_ui.cmdPrint = newControl<QPushButton>(content, QStringLiteral("cmdPrint"),
                                            QStringLiteral("&Pint Assessment"));
    m_ui.cmdRevoke = newControl<QPushButton>(content, QStringLiteral("cmdRevoke"),
                                             QStringLiteral("&Revoke Assessment"));
    m_ui.cmdCancel = newControl<QPushButton>(content, QStringLiteral("cmdCancel"),
                                             QStringLiteral("&Close Window"));
    buttons->addStretch(1);
    for (QPushButton* b : {m_ui.cmdPrint, m_ui.cmdRevoke, m_ui.cmdCancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    connect(m_ui.txtAssesNo, &QLineEdit::returnPressed, this, [this] { search(); });
    connect(m_ui.cmdSearch, &QPushButton::clicked, this, [this] { search(); });
    // A double click asks whether to revoke the row rather than opening it.
    connect(m_ui.mfgrdPatient, &QTableView::doubleClicked, this, [this] { confirmRevoke(); });
    connect(m_ui.cmdPrint, &QPushButton::clicked, this, [this] { reprint(); });
    connect(m_ui.cmdRevoke, &QPushButton::clicked, this, [this] { revoke(); });
    connect(m_ui.cmdCancel, &QPushButton::clicked, this, [this] { unload(); });
}

void frmListAssessment::onLoad() {
    // Places the window at the top-left of the screen.
    move(0, 0);
    runShowingErrors([this] { showList(kListWidths, listAssessments(MainConnection())); });
}

void frmListAssessment::showList(const QList<int>& widths, db::RecordSet rows) {
    if (rows.isEmpty()) return;  // a search that finds nothing leaves the list as it was
    // The rows are moved into the model and the widths set afterwards, so they apply to the new
    // columns; selecting row 0 gives selected() a current row.
    m_ui.model->setRecordSet(std::move(rows));
    setGridColumnWidths(m_ui.mfgrdPatient, widths);
    m_ui.mfgrdPatient->selectRow(0);
}

void frmListAssessment::search() {
    const QString text = ui().txtAssesNo->text();
    runShowingErrors([&] { showList(kSearchWidths, searchAssessments(MainConnection(), text)); });
}

int frmListAssessment::rowCount() const {
    // Casts away const only to reach the model through ui().
    return const_cast<frmListAssessment*>(this)->ui().model->rowCount();
}

QString frmListAssessment::selected(int column) const {
    const QModelIndex current = m_ui.mfgrdPatient->currentIndex();
    if (!current.isValid()) return QString();
    const db::RecordSet& rows = m_ui.model->recordSet();
    // value() on an index past the end gives an empty value, so a row or column missing from the
    // result yields empty text.
    return db::textOf(rows.rows().value(current.row()).value(column));
}

void frmListAssessment::revoke() {
    const QString number = selected(AssessmentListColumn::AssessmentNumber);
    if (number.isEmpty()) return;
    // Paid and revoked entries are refused with a message; only an unpaid one reaches the revoke
    // call.
    switch (paymentStatusOf(selected(AssessmentListColumn::PaymentStatus))) {
        case AssessmentPayment::Paid:
            MsgBox(QStringLiteral("Entry is already Paid."), vbOKOnly, kMessageTitle);
            return;
        case AssessmentPayment::Revoked:
            MsgBox(QStringLiteral("Entry is already Revoked."), vbOKOnly, kMessageTitle);
            return;
        case AssessmentPayment::Unpaid:
            break;
    }
    // A failed revoke shows its error and leaves the window open; a successful one confirms and
    // closes the window, so the list is not refreshed here.
    if (!runShowingErrors([&] { revokeCashAssessment(MainConnection(), number); })) return;
    MsgBox(QStringLiteral("Data is Successfully Revoked."), vbOKOnly, kMessageTitle);
    unload();
}

void frmListAssessment::confirmRevoke() {
    // No is the default button, so Enter closes the window instead of revoking; any answer but Yes
    // closes.
    if (MsgBox(QStringLiteral("Are you sure to cancel the selected request?"),
               vbYesNo | vbQuestion | vbDefaultButton2, kMessageTitle) == vbYes)
        revoke();
    else
        unload();
}

void frmListAssessment::reprint() {
    // A blank or space-only number means no usable row, so nothing is printed.
    const QString number = selected(AssessmentListColumn::AssessmentNumber).trimmed();
    if (number.isEmpty()) return;
    const QString name = selected(AssessmentListColumn::PatientName);
    db::Connection& connection = MainConnection();
    QDate serverDate;
    // The slip date comes from the server clock, read in the same guarded call as fillReprintSlip;
    // if either fails, the error is shown and no slip appears.
    if (!runShowingErrors([&] {
            serverDate = connection.serverNow().date();
            fillReprintSlip(connection, Program().CurrentUser->EmployeeCode(), Program().DeptCode,
                            number);
        }))
        return;
    // The slip is built from the trimmed number, the untrimmed patient name, the current slip
    // printer and the server date.
    showAssessmentSlip(reprintSlipValues(number, name, currentSlipPrinter(), serverDate),
                       QStringLiteral("Assessment Slip"));
}
