/*
 * Search window for the department's request transactions. Pressing Enter in the upper-cased text
 * box runs ShowList, which replaces the grid's record set. TransactionModel colours each row by
 * reading that row's reference column.
 */
#include "charges/frmChargeSlipSearch.h"

#include <QApplication>
#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTableView>
#include <QVBoxLayout>

#include "charges/ChargeSlips.h"
#include "platform/database/Connection.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/RecordGrid.h"
#include "platform/ui/RecordSetModel.h"
#include "services/ProgramContext.h"

namespace {

// The reference is read from column 7, one past the columns kWidths sizes.
constexpr int kReferenceColumn = 7;
// requestnum and the status are not shown.
const QList<int> kWidths = {0, 1000, 1000, 2500, 800, 2500, 0};
const QColor kReceiptBack(255, 192, 192);
const QColor kOtherBack(128, 128, 255);

// The search result, each row coloured by its reference.
class TransactionModel : public RecordSetModel {
public:
    using RecordSetModel::RecordSetModel;

    // Only the background and foreground roles are overridden; every other role comes from the
    // record set unchanged.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::BackgroundRole && role != Qt::ForegroundRole)
            return RecordSetModel::data(index, role);
        // The reference is looked up on the same row at kReferenceColumn, whatever column is being
        // drawn, so a whole row shares one colour.
        const bool receipt = isReceiptReference(
            RecordSetModel::data(this->index(index.row(), kReferenceColumn)).toString());
        if (role == Qt::BackgroundRole) return receipt ? kReceiptBack : kOtherBack;
        // Receipt rows return no foreground, so the view uses its default text colour on the pink
        // background.
        if (receipt) return QVariant();
        // Other rows draw their text in the palette's base colour against the blue background.
        return QApplication::palette().color(QPalette::Base);
    }
};

}  // namespace

void frmChargeSlipSearch::buildUi(QWidget* content) {
    setWindowTitle(QString());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(content);
    auto* top = new QHBoxLayout();
    top->addWidget(new QLabel(QStringLiteral("Search Patient"), content));
    m_ui.txtTextSearch = newControl<QLineEdit>(content, QStringLiteral("txtTextSearch"));
    KeyFilters::upperCase(m_ui.txtTextSearch);
    top->addWidget(m_ui.txtTextSearch, 1);
    layout->addLayout(top);
    m_ui.grdList = newRecordGrid(content, QStringLiteral("grdList"));
    m_ui.model = new TransactionModel(m_ui.grdList);
    m_ui.grdList->setModel(m_ui.model);
    // The minimum size is in twips, converted by twips().
    m_ui.grdList->setMinimumSize(twips(11000), twips(4500));
    layout->addWidget(m_ui.grdList, 1);
    layout->addWidget(
        new QLabel(QStringLiteral("Double-click on the patient you want to process."), content));
    // The down arrow in the search box moves focus into the list.
    KeyFilters::downEntersList(m_ui.txtTextSearch, m_ui.grdList);
    KeyFilters::escapeCloses(this);
    // Enter in the box searches; runShowingErrors reports a failing query instead of letting it
    // escape the slot.
    connect(m_ui.txtTextSearch, &QLineEdit::returnPressed, this,
            [this] { runShowingErrors([this] { ShowList(); }); });
}

void frmChargeSlipSearch::onLoad() { m_ui.txtTextSearch->setFocus(); }

void frmChargeSlipSearch::ShowList() {
    db::RecordSet rows =
        searchRequestTransactions(MainConnection(), Program().DeptCode, m_ui.txtTextSearch->text());
    // The early return keeps the previous rows, headers and widths on screen.
    if (rows.isEmpty()) {
        MsgBox(QStringLiteral("No Patient Found."), vbInformation, QStringLiteral("Message"));
        return;
    }
    // Headers are set before the record set, and widths after it, once the columns exist.
    m_ui.model->setHeaders(rows.columns());
    m_ui.model->setRecordSet(std::move(rows));
    setGridColumnWidths(m_ui.grdList, kWidths);
}
