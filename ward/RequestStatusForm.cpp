/*
 * Shows the department's pharmacy request lines with a status icon each, and lets the user revoke
 * a line or print one patient's requests. LoadRequestStatus fills the tree from one procedure
 * call. Beside the shown text it stores the values revocation needs: the stored request date, the
 * pharmacy status and the line number, kept under Qt::UserRole on their columns. revokeSelected
 * refuses from those values first, then hands the row to revokeRequestedLine, which checks again
 * in the database, and reloads on success. The Revoke button follows the selection, and both
 * revoke and print act only on a row that is current and selected.
 */
#include "ward/RequestStatusForm.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/components/clsCurrentUser.h"
#include "platform/database/Connection.h"
#include "platform/ui/DateDisplay.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/FieldDisplay.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/RecordGrid.h"
#include "services/ActivityLog.h"
#include "services/AuditLine.h"
#include "services/ProgramContext.h"
#include "services/reports/ReportService.h"
#include "ward/RequestRevocation.h"

namespace {

// Widths in twips, indexed by the column enum; a width of 0 hides the column, here RefNum and
// RecordStatus.
const QList<int> kWidths = {2880, 1000, 800, 2100, 1300, 700, 1000, 1200, 1000, 0, 0, 900, 900};
// The headings and result column names line up with kWidths; each list needs ColumnCount entries
// in the same order, since buildUi and LoadRequestStatus index them by column.
const QStringList kTitles = {"Name",         "RequestDate", "Code",    "ItemName",   "ItemDesc",
                             "Quantity",     "Amount",      "Remarks", "RequestNum", "RefNum",
                             "RecordStatus", "IdNum",       "HospNum"};
// Looked up by name in each result, so the procedure's own column order does not matter.
const QStringList kResultColumns = {
    "PatientName", "RequestDate", "ItemID",       "ItemName",     "ItemDesc", "Quantity", "Amount",
    "Remarks",     "Requestnum",  "referencenum", "RecordStatus", "IDNum",    "HospNum"};
// One past Qt::UserRole, which the Name column already uses for its K<n> key.
constexpr int kIconKeyRole = Qt::UserRole + 1;

QIcon statusIcon(const QColor& colour) {
    // A 12 by 12 transparent picture with a 10-pixel circle in the given colour, outlined a shade
    // darker.
    QPixmap picture(12, 12);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(colour.darker());
    painter.drawEllipse(1, 1, 10, 10);
    return QIcon(picture);
}

// The hourglass while the list loads.
struct WaitCursor {
    // Set on construction and restored on destruction, so the cursor comes back even when the
    // procedure call throws.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

}  // namespace

RequestStatusForm::RequestStatusForm(const QString& caption, const QString& heading, int width,
                                     int height, bool maximizeBox)
    : m_caption(caption),
      m_heading(heading),
      m_width(width),
      m_height(height),
      m_maximizeBox(maximizeBox) {
    // The keys match the names requestStatusIcon returns: green for processed, amber for pending,
    // red for revoked.
    m_images.insert(QStringLiteral("paid"), statusIcon(QColor(0, 150, 0)));
    m_images.insert(QStringLiteral("pending"), statusIcon(QColor(230, 180, 0)));
    m_images.insert(QStringLiteral("revoke"), statusIcon(QColor(200, 0, 0)));
}

void RequestStatusForm::buildUi(QWidget* content) {
    setWindowTitle(m_caption);
    Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (m_maximizeBox) flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
    // The stored size is in twips and is converted for Qt.
    resize(twips(m_width), twips(m_height));
    RequestStatusControls& c = m_ui;
    auto* outer = new QVBoxLayout(content);

    c.lblHeading = newControl<QLabel>(content, QStringLiteral("lblHeading"), m_heading);
    c.lblHeading->setStyleSheet(
        QStringLiteral("background-color: #000080; color: white; font-weight: bold; font-size: "
                       "12pt; padding: 6px;"));
    outer->addWidget(c.lblHeading);

    auto* search = new QHBoxLayout();
    search->addWidget(new QLabel(QStringLiteral("Search"), content));
    c.cmbSearch = newControl<QComboBox>(content, QStringLiteral("cmbSearch"));
    c.cmbSearch->addItems({QStringLiteral("Adm #"), QStringLiteral("Last Name")});
    c.txtSearch = newControl<QLineEdit>(content, QStringLiteral("txtSearch"));
    search->addWidget(c.cmbSearch);
    search->addWidget(c.txtSearch, 1);
    outer->addLayout(search);

    c.lvwListAssessment = newControl<QTreeWidget>(content, QStringLiteral("lvwListAssessment"));
    c.lvwListAssessment->setRootIsDecorated(false);
    c.lvwListAssessment->setColumnCount(ColumnCount);
    c.lvwListAssessment->setHeaderLabels(kTitles);
    c.lvwListAssessment->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int col = 0; col < ColumnCount; ++col) {
        c.lvwListAssessment->setColumnHidden(col, kWidths[col] == 0);
        if (kWidths[col] > 0) c.lvwListAssessment->setColumnWidth(col, twips(kWidths[col]));
    }
    outer->addWidget(c.lvwListAssessment, 1);

    auto* bottom = new QHBoxLayout();
    c.lblHint = newControl<QLabel>(
        content, QStringLiteral("lblHint"),
        QStringLiteral(
            "To Search, type the admission Number or Lastname on the box provided for it."));
    c.lblHint->setWordWrap(true);
    bottom->addWidget(c.lblHint, 1);
    c.btnPrint = newControl<QPushButton>(content, QStringLiteral("btnPrint"),
                                         QStringLiteral(" &Print by Patient"));
    c.btnCancel =
        newControl<QPushButton>(content, QStringLiteral("btnCancel"), QStringLiteral(" &Revoke"));
    c.btnClose =
        newControl<QPushButton>(content, QStringLiteral("btnClose"), QStringLiteral(" &Close"));
    for (QPushButton* b : {c.btnPrint, c.btnCancel, c.btnClose}) {
        // Not auto-default, so Return in the search box only reloads and presses no button.
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    outer->addLayout(bottom);

    connect(c.txtSearch, &QLineEdit::returnPressed, this, [this] {
        // Return reloads with the trimmed text.
        runShowingErrors([this] { LoadRequestStatus(m_ui.txtSearch->text().trimmed()); });
    });
    connect(c.btnCancel, &QPushButton::clicked, this,
            [this] { runShowingErrors([this] { revokeSelected(); }); });
    connect(c.btnPrint, &QPushButton::clicked, this,
            [this] { runShowingErrors([this] { printByPatient(); }); });
    connect(c.btnClose, &QPushButton::clicked, this, [this] { closeWindow(); });
    // Revoke acts on the selected row, so it is enabled only while a row shows selected.
    const auto enableRevoke = [this] {
        // Both signals are watched because the current item and the selection can change
        // separately; isLoaded skips calls made before the form is loaded.
        if (isLoaded()) m_ui.btnCancel->setEnabled(selectedRow() != nullptr);
    };
    connect(c.lvwListAssessment, &QTreeWidget::itemSelectionChanged, this, enableRevoke);
    connect(c.lvwListAssessment, &QTreeWidget::currentItemChanged, this, enableRevoke);
    // Starts disabled, since no row is selected until the user picks one.
    c.btnCancel->setEnabled(false);
    KeyFilters::escapeCloses(this);
}

void RequestStatusForm::onLoad() {
    m_ui.cmbSearch->setCurrentIndex(1);  // "Last Name"
    runShowingErrors([this] { LoadRequestStatus(QString()); });
    logRemark(QStringLiteral("Open Pharmacy Request Status Form; "));
}

void RequestStatusForm::onUnload() {
    logRemark(QStringLiteral("Exit Pharmacy Request Status Form; "));
}

void RequestStatusForm::LoadRequestStatus(const QString& text) {
    WaitCursor wait;
    const db::RecordSet rs =
        MainConnection().call(QStringLiteral("CLINICAL_AREA.spPulmo_PHStatus"), {text});
    QTreeWidget& list = *m_ui.lvwListAssessment;
    // Clearing also drops the selection, so the enable check at the end normally disables Revoke.
    list.clear();
    int position = 0;
    for (const auto& row : rs.rows()) {
        auto* item = new QTreeWidgetItem();
        for (int col = 0; col < ColumnCount; ++col)
            item->setText(col, db::textOf(row.at(rs.columnIndex(kResultColumns[col]))));
        // A blank quantity is shown as 1.
        if (item->text(Quantity).isEmpty()) item->setText(Quantity, QStringLiteral("1"));
        // The date is kept as stored before the display form replaces the text, because revocation
        // compares the moment it names with the row as it is now.
        item->setData(RequestDate, Qt::UserRole, item->text(RequestDate));  // as stored
        item->setText(RequestDate, shownStoredDateTime(item->text(RequestDate)));
        item->setText(Amount, fieldText(QStringLiteral("Amount"), item->text(Amount)));
        const QString pharmacyStatus = db::textOf(row.at(rs.columnIndex("PharmacyStatus")));
        // The pharmacy's status goes under the RecordStatus column's UserRole, while the column's
        // text holds the record status letter; revokeSelected reads both.
        item->setData(RecordStatus, Qt::UserRole, pharmacyStatus);
        // The line number is kept on the RequestNum column, so revocation can find the row without
        // the number being shown.
        item->setData(RequestNum, Qt::UserRole, row.at(rs.columnIndex("NurseLineID")));
        const QString key = requestStatusIcon(pharmacyStatus);
        item->setIcon(Name, m_images.value(key));
        item->setData(Name, kIconKeyRole, key);
        // Numbered from 1 in list order on each load: the third row gets "K3".
        item->setData(Name, Qt::UserRole, QStringLiteral("K%1").arg(++position));
        list.addTopLevelItem(item);
    }
    widenColumnsToContents(&list);
    m_ui.btnCancel->setEnabled(selectedRow() != nullptr);
}

QString RequestStatusForm::iconKeyOf(int row) const {
    const QTreeWidgetItem* item = m_ui.lvwListAssessment->topLevelItem(row);
    // Empty for a row number past the list.
    return item ? item->data(Name, kIconKeyRole).toString() : QString();
}

const QTreeWidgetItem* RequestStatusForm::selectedRow() const {
    const QTreeWidgetItem* item = m_ui.lvwListAssessment->currentItem();
    // A current row that isn't selected counts as none, so no action falls on a row the user
    // deselected.
    return item && item->isSelected() ? item : nullptr;
}

bool RequestStatusForm::selectedCell(int column, QString& value) const {
    const QTreeWidgetItem* item = selectedRow();
    if (!item) return false;
    value = item->text(column);
    return true;
}

void RequestStatusForm::revokeSelected() {
    QString status;
    // With no selected row, nothing happens.
    if (!selectedCell(RecordStatus, status)) return;
    // A first refusal from the values as listed. The database check in revokeRequestedLine may
    // still refuse a line that has changed since the list was read.
    const QString refusal =
        revocationRefusal(status, selectedRow()->data(RecordStatus, Qt::UserRole).toString());
    if (!refusal.isEmpty()) {
        MsgBox(refusal, vbInformation, kMessageTitle);
        return;
    }
    const QTreeWidgetItem& row = *selectedRow();
    // The values follow ListedRequestLine's order: line number, admission, request number, item
    // code, reference and the stored request date.
    const RevocationOutcome outcome = revokeRequestedLine(
        MainConnection(),
        {row.data(RequestNum, Qt::UserRole).toLongLong(), row.text(IdNum), row.text(RequestNum),
         row.text(Code), row.text(RefNum), row.data(RequestDate, Qt::UserRole).toString()});
    // Processed and AlreadyRevoked give the same refusals as the listed check, and NotRevoked
    // gives the generic failure; the list is not reloaded.
    if (outcome != RevocationOutcome::Revoked) {
        MsgBox(revocationOutcomeRefusal(outcome), vbInformation, kMessageTitle);
        return;
    }
    MsgBox(QStringLiteral("Record Successfully Revoked"), vbInformation, kMessageTitle);
    // Reloads with the box's text so the revoked row shows its new icon; the log line follows only
    // a successful revoke.
    LoadRequestStatus(m_ui.txtSearch->text());
    logRemark(QStringLiteral("Click Revoked; "));
}

void RequestStatusForm::printByPatient() {
    QString idNum;
    if (!selectedCell(IdNum, idNum)) return;
    const ProgramContext& p = Program();
    // The audit line is written before the report opens, so it is kept even when the report fails
    // to open.
    writeAuditLine(MainConnection(), p.DeptCode, QStringLiteral("PRINT PHARMACY REQUEST "),
                   idNum.trimmed());
    logRemark(QStringLiteral("Click Print by Patient; "));
    // With no current user, the report gets an empty name.
    const QString employeeName = p.CurrentUser ? p.CurrentUser->employeename() : QString();
    // Report parameters in order: admission number, hospital name, hospital address and the user's
    // name. A report that fails to open is not shown.
    if (!OpenReport(ReportPath(QStringLiteral("PharmacyRequestByPatient.RPT")),
                    QStringLiteral("CLINICAL_AREA"),
                    {idNum, p.HospCompany, p.HospAddress1, employeeName}))
        return;
    ShowReport(false, QStringLiteral("Pharmacy Request"), false);
}

void RequestStatusForm::closeWindow() {
    logRemark(QStringLiteral("Click Close; "));
    // Logs before unloading, so the close is recorded ahead of onUnload's exit line.
    unload();
}
