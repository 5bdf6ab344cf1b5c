// The STAT and holiday surcharges of the charge-entry window, their one-second timer, the
// after-hours test and the markup pick list.
#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "charges/ChargeEntryForm.h"
#include "charges/MarkupPickList.h"
#include "charges/Surcharge.h"
#include "platform/database/Connection.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/ItemGrid.h"
#include "platform/ui/RecordGrid.h"
#include "platform/ui/RecordSetModel.h"
#include "services/ProgramContext.h"

namespace {

using namespace ChargeColumn;

// Period of Timer1; each timeout calls surchargeTick.
constexpr int kTickMs = 1000;
// Column of the markup model that pickMarkup reads; its text is parsed as a double.
constexpr int kMarkupPercentColumn = 1;  // the table's second column

}  // namespace

// Wires both surcharge boxes and creates Timer1 on the exams frame. The timer is not started here.
// Also builds the hidden markup panel, whose row clicks go to pickMarkup.
void ChargeEntryForm::buildSurchargeControls(QWidget* examsFrame) {
    // A tick or an untick by the user or by the ward pre-fill runs the box's click.
    connect(m_ui.chkStat, &QCheckBox::toggled, this, [this] { statClicked(); });
    connect(m_ui.chkHoliday, &QCheckBox::toggled, this, [this] { holidayClicked(); });
    m_ui.Timer1 = new QTimer(examsFrame);
    m_ui.Timer1->setInterval(kTickMs);
    connect(m_ui.Timer1, &QTimer::timeout, this, [this] { surchargeTick(); });

    // The markup pick list: loaded and shown by nothing in charge entry.
    auto* panel = newControl<QWidget>(examsFrame, QStringLiteral("pctMarkup"));
    panel->setAutoFillBackground(true);
    // Fixed position and size inside the exams frame.
    panel->setGeometry(300, 60, 225, 159);
    auto* layout = new QVBoxLayout(panel);
    m_ui.ToolbarButton1 = newControl<QToolButton>(panel, QStringLiteral("ToolbarButton1"));
    m_ui.ToolbarButton1->setText(QStringLiteral("X"));
    layout->addWidget(m_ui.ToolbarButton1, 0, Qt::AlignRight);
    m_ui.grdMarkup = newRecordGrid(panel, QStringLiteral("grdMarkup"));
    m_ui.grdMarkup->setModel(new RecordSetModel(m_ui.grdMarkup));
    layout->addWidget(m_ui.grdMarkup);
    // Starts hidden. The "X" button hides it again, and pickMarkup hides it after each in-range
    // pick.
    panel->hide();
    m_ui.pctMarkup = panel;
    connect(m_ui.ToolbarButton1, &QToolButton::clicked, panel, &QWidget::hide);
    connect(m_ui.grdMarkup, &QTableView::clicked, this,
            [this](const QModelIndex& index) { pickMarkup(index.row()); });
}

void ChargeEntryForm::statClicked() {
    // Without the hospital's markup setting, ticking a box changes no amount.
    if (!Program().HospIsMarkup) return;
    // Ticking runs a 30 percent pass that writes "STAT" into every line's Type. Unticking runs a 0
    // percent pass that writes "ROUTINE".
    if (m_ui.chkStat->isChecked())
        runSurchargePass(30, QStringLiteral("STAT"));
    else
        runSurchargePass(0, QStringLiteral("ROUTINE"));
}

void ChargeEntryForm::holidayClicked() {
    if (!Program().HospIsMarkup) return;
    // An empty type text leaves every Type cell as it is.
    runSurchargePass(m_ui.chkHoliday->isChecked() ? 30 : 0, QString());
}

void ChargeEntryForm::surchargeTick() {
    // Ticks that arrive before the window is loaded do nothing.
    if (!isLoaded()) return;
    applyShownSurcharge();
}

double ChargeEntryForm::shownSurchargePercent() const {
    if (!Program().HospIsMarkup) return 0;
    return surchargePercent(m_ui.chkStat->isChecked(), m_ui.chkHoliday->isChecked());
}

void ChargeEntryForm::applyShownSurcharge() {
    const double percent = shownSurchargePercent();
    // Only a positive percent runs a pass, so a tick with no surcharge leaves the amounts alone.
    if (percent > 0) runSurchargePass(percent, QString());
}

// Writes only the cells a pass changes, so an edit open elsewhere in the grid keeps its text.
void ChargeEntryForm::runSurchargePass(double percent, const QString& typeText) {
    ItemGrid& grid = *m_ui.grdInput;
    ChargeLines lines = gridLines();
    const SurchargePassResult pass =
        applySurcharge(lines, percent, typeText, m_state.LineAdditions);
    for (int i = 0; i < lines.size(); ++i) {
        const int r = i + 1;
        if (grid.GetCellText(r, Amount) != lines[i][Amount])
            grid.SetCellText(r, Amount, lines[i][Amount]);
        // A given type is written to every line, whether or not its amount changed.
        if (!typeText.isEmpty()) grid.SetCellText(r, Type, typeText);
    }
    // An empty grid keeps the previous last unit price.
    if (!lines.isEmpty()) m_state.LastUnitPrice = pass.lastUnitPrice;
    m_ui.txtGross->setText(pass.total.toString());
}

// Reads the time of day from the server's clock, not the workstation's.
bool ChargeEntryForm::After5pm() { return isAfterHours(MainConnection().serverNow().time()); }

void ChargeEntryForm::Get_Markup() {
    auto* model = static_cast<RecordSetModel*>(m_ui.grdMarkup->model());
    db::RecordSet table = readMarkupTable(MainConnection());
    // An empty table leaves the model's earlier rows and headers in place.
    if (!table.isEmpty()) {
        model->setHeaders(table.columns());
        model->setRecordSet(std::move(table));
    }
    // The first column gets width 1, which keeps the key out of sight.
    setGridColumnWidths(m_ui.grdMarkup, {1, 1000, 2000});
}

void ChargeEntryForm::pickMarkup(int listRow) {
    auto* model = static_cast<RecordSetModel*>(m_ui.grdMarkup->model());
    // Clicks outside the model's rows are ignored.
    if (listRow < 0 || listRow >= model->rowCount()) return;
    // Stored on the form state; text that does not parse gives 0.
    m_state.MarkupPercent =
        model->data(model->index(listRow, kMarkupPercentColumn)).toString().toDouble();
    ChargeLines lines = gridLines();
    const MarkupPickResult pick = applyMarkup(lines, m_state.MarkupPercent, Program().DeptCode);
    for (int i = 0; i < lines.size(); ++i)
        if (m_ui.grdInput->GetCellText(i + 1, Amount) != lines[i][Amount])
            m_ui.grdInput->SetCellText(i + 1, Amount, lines[i][Amount]);
    // A pick that marks no line of the department keeps the previous last unit price.
    if (pick.linesMarked > 0) m_state.LastUnitPrice = pick.lastUnitPrice;
    m_ui.txtGross->setText(pick.total.toString());
    m_ui.pctMarkup->hide();
}
