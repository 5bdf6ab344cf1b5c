/*
 * Builds and drives a frameless dialog that lists the department's request transactions found by
 * the search text. ShowList fills a RecordSetModel subclass from listRequestTransactions and
 * selects the first row. Each row's colour comes from whether its reference is a cash reference,
 * and its header icon comes from its Printed column. A double-click, a click on the blue label, or
 * a character key in the grid calls printRequestForm. It opens RequestForm.rpt for the selected
 * row, renders and shows it, and then marks that row printed in the database. m_lastSearchEmpty is
 * set by every search and blocks printing after a search that found nothing.
 */
#include "assessment/frmTransaction.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "assessment/RequestTransactions.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/database/Connection.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportError.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/RecordGrid.h"
#include "platform/ui/RecordSetModel.h"
#include "services/ProgramContext.h"
#include "services/reports/ReportService.h"

using namespace RequestTransactionColumn;

namespace {

// Background of cash rows and of the first legend swatch.
const QColor kCashRow(255, 192, 192);
const QColor kOutPatientRow(128, 128, 255);
// One width per grid column in column order, applied after every search that finds rows.
const QList<int> kColumnWidths = {0, 1000, 1000, 2500, 800, 2500, 0, 1000, 1000, 1000};

// The list's rows coloured by patient kind, each with its printed or unprinted mark in the
// row header.
class TransactionListModel : public RecordSetModel {
public:
    using RecordSetModel::RecordSetModel;

    QVariant data(const QModelIndex& index, int role) const override {
        // Each row is either cash or out-patient, decided by its Reference column alone.
        if (role == Qt::BackgroundRole) return cash(index.row()) ? kCashRow : kOutPatientRow;
        // Out-patient rows draw their text in the palette's Base colour instead of the default
        // text colour.
        if (role == Qt::ForegroundRole && !cash(index.row()))
            return QApplication::palette().color(QPalette::Base);
        return RecordSetModel::data(index, role);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Vertical && role == Qt::DecorationRole) {
            // Only an exact "Y" counts as printed; any other value, empty included, gets the file
            // icon.
            const bool printed = text(section, Printed) == QLatin1String("Y");
            return QApplication::style()->standardIcon(printed ? QStyle::SP_DialogApplyButton
                                                               : QStyle::SP_FileIcon);
        }
        // An empty display text leaves the row header showing only the icon, with no row number.
        if (orientation == Qt::Vertical && role == Qt::DisplayRole) return QString();
        return RecordSetModel::headerData(section, orientation, role);
    }

private:
    QString text(int row, int column) const { return db::textOf(recordSet().at(row, column)); }
    bool cash(int row) const { return isCashReference(text(row, Reference)); }
};

}  // namespace

// Only builds widgets and connections; the list is first filled by onLoad.
void frmTransaction::buildUi(QWidget* content) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto* layout = new QVBoxLayout(content);
    auto* top = new QHBoxLayout();
    m_ui.txtTextSearch = newControl<QLineEdit>(content, QStringLiteral("txtTextSearch"));
    KeyFilters::upperCase(m_ui.txtTextSearch);
    // Filtered so that Down in the search box moves focus to the grid.
    m_ui.txtTextSearch->installEventFilter(this);
    m_ui.tlbbtnSearch = newControl<QToolButton>(content, QStringLiteral("tlbbtnSearch"));
    m_ui.tlbbtnSearch->setToolTip(QStringLiteral("Search Patient"));
    m_ui.tlbbtnSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    m_ui.ToolbarButton2 = newControl<QToolButton>(content, QStringLiteral("ToolbarButton2"));
    m_ui.ToolbarButton2->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    top->addWidget(new QLabel(QStringLiteral("Search Patient"), content));
    top->addWidget(m_ui.txtTextSearch, 1);
    top->addWidget(m_ui.tlbbtnSearch);
    top->addStretch(1);
    top->addWidget(m_ui.ToolbarButton2);
    layout->addLayout(top);

    m_ui.grdList = newRecordGrid(content, QStringLiteral("grdList"));
    m_ui.model = new TransactionListModel(m_ui.grdList);
    m_ui.grdList->setModel(m_ui.model);
    m_ui.grdList->verticalHeader()->setVisible(true);
    // Wide enough for the printed/unprinted icon plus a small margin.
    m_ui.grdList->verticalHeader()->setFixedWidth(twips(250) + 8);
    m_ui.grdList->setMinimumSize(twips(11000), twips(4500));
    // Filtered so that character keys in the grid print the selected row's form.
    m_ui.grdList->installEventFilter(this);
    layout->addWidget(m_ui.grdList, 1);

    auto* legend = new QHBoxLayout();
    legend->addWidget(new QLabel(QStringLiteral("LEGEND :"), content));
    for (const auto& [colour, caption] : {std::pair{kCashRow, "- Cash Patient"},
                                          std::pair{QColor(192, 192, 255), "- Out Patient"}}) {
        auto* swatch = new QLabel(content);
        swatch->setFixedSize(16, 16);
        swatch->setStyleSheet(QStringLiteral("background-color: %1;").arg(colour.name()));
        legend->addWidget(swatch);
        legend->addWidget(new QLabel(QString::fromLatin1(caption), content));
    }
    // These two entries have no swatch; they stand for the row-header icons.
    legend->addWidget(new QLabel(QStringLiteral("- Processed"), content));
    legend->addWidget(new QLabel(QStringLiteral("- UnProcessed"), content));
    legend->addStretch(1);
    layout->addLayout(legend);

    auto* bottom = new QHBoxLayout();
    bottom->addWidget(
        new QLabel(QStringLiteral("Double-click on the patient you want to process."), content));
    bottom->addStretch(1);
    m_ui.Label2 =
        newControl<QLabel>(content, QStringLiteral("Label2"), QStringLiteral("Print Request Form"));
    m_ui.Label2->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128);"));
    m_ui.Label2->setCursor(Qt::PointingHandCursor);
    // The label works as a link: a mouse release on it prints, handled in eventFilter.
    m_ui.Label2->installEventFilter(this);
    bottom->addWidget(m_ui.Label2);
    layout->addLayout(bottom);

    // Return in the search box and the search button both rerun the query with the current text.
    connect(m_ui.txtTextSearch, &QLineEdit::returnPressed, this, [this] { ShowList(); });
    connect(m_ui.tlbbtnSearch, &QToolButton::clicked, this, [this] { ShowList(); });
    connect(m_ui.ToolbarButton2, &QToolButton::clicked, this, [this] { unload(); });
    connect(m_ui.grdList, &QTableView::doubleClicked, this, [this] { printRequestForm(); });
}

void frmTransaction::onLoad() {
    // Cleared so that a nothing-found search from an earlier showing cannot block printing.
    m_lastSearchEmpty = false;
    ShowList();
}

bool frmTransaction::eventFilter(QObject* watched, QEvent* event) {
    // Checked before the event type, so a release on the label prints whatever its type filter
    // would say.
    if (watched == m_ui.Label2 && event->type() == QEvent::MouseButtonRelease) {
        printRequestForm();
        return true;
    }
    if (event->type() != QEvent::KeyPress) return Form::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Down in the search box is consumed, so the box never sees it.
    if (watched == m_ui.txtTextSearch && key->key() == Qt::Key_Down) {
        m_ui.grdList->setFocus();
        return true;
    }
    // Any key that gives a character, Enter and Esc included, prints from the list.
    const bool character = !key->text().isEmpty() || key->key() == Qt::Key_Return ||
                           key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape;
    // Navigation keys such as arrows give no text, so they still reach the grid; character keys
    // are consumed and never reach the grid.
    if (watched == m_ui.grdList && character) {
        printRequestForm();
        return true;
    }
    return Form::eventFilter(watched, event);
}

void frmTransaction::ShowList() {
    const QString text = ui().txtTextSearch->text();
    runShowingErrors([&] {
        db::RecordSet rows = listRequestTransactions(MainConnection(), Program().DeptCode, text);
        // On an empty result the model keeps its previous rows, so the old selection stays
        // visible; the flag is what stops printing from it.
        if (rows.isEmpty()) {
            m_lastSearchEmpty = true;
            MsgBox(QStringLiteral("No Patient Found."), vbInformation, QStringLiteral("Message"));
            return;
        }
        m_lastSearchEmpty = false;
        m_ui.model->setRecordSet(std::move(rows));
        setGridColumnWidths(m_ui.grdList, kColumnWidths);
        // Gives the grid a current index, which selected() needs to return anything.
        m_ui.grdList->selectRow(0);
    });
}

QString frmTransaction::selected(int column) const {
    const QModelIndex current = m_ui.grdList->currentIndex();
    // With no current row every column reads as an empty string, which printRequestForm treats as
    // no patient.
    if (!current.isValid()) return QString();
    return db::textOf(m_ui.model->recordSet().at(current.row(), column));
}

void frmTransaction::printRequestForm() {
    const QString hospNum = selected(HospNum);
    const QString reference = selected(Reference);
    if (hospNum.isEmpty()) {
        MsgBox(QStringLiteral("No Patient Found."), vbInformation, QStringLiteral("Message Alert"));
        return;
    }
    // Checked after the hospital number, because after an empty search the old rows still give a
    // number.
    if (m_lastSearchEmpty) {
        MsgBox(QStringLiteral("Can't Print Request Form. Please Select Patient."), vbInformation,
               QStringLiteral("Message"));
        return;
    }
    // The report's four parameters are, in order, department, hospital number, reference and the
    // user's employee name. A false return ends here without a message from this method.
    if (!OpenReport(
            ReportPath(QStringLiteral("RequestForm.rpt")), QStringLiteral("Clinical_Area"),
            {Program().DeptCode, hospNum, reference, Program().CurrentUser->employeename()}))
        return;
    // A form that cannot be filled is not printed, so its line stays unmarked.
    try {
        // Rendering before showing means a failing fill ends here; the current report is dropped
        // and the row is not marked.
        Program().CurrentReport->render();
    } catch (const reports::ReportError& e) {
        Program().CurrentReport.reset();
        MsgBox(e.message(), vbCritical);
        return;
    }
    ShowReport(false, QStringLiteral("Request Form"), false);
    // Marking happens only after ShowReport returns. The list is not reloaded here, so the row's
    // icon changes only on the next ShowList.
    runShowingErrors([&] { markRequestFormPrinted(MainConnection(), hospNum, reference); });
}
