// The item grid's set-up and the labels and boxes around it.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "charges/ChargeEntryForm.h"
#include "platform/ui/ItemGrid.h"
#include "services/ProgramContext.h"
#include "services/lookups/Calendar.h"
#include "services/lookups/StockCard.h"

namespace {

using namespace ChargeColumn;

// Fifteen widths in ChargeColumn order; the three reader columns get width 10 in in-patient mode
// and 0 in any other mode.
QList<int> columnWidths(ChargeEntryMode mode) {
    const int reader = mode == ChargeEntryMode::InPatient ? 10 : 0;
    return {100, 1000, 1000, 4000, 1500, 1000, 1000, 1000, reader, reader, reader, 10, 10, 10, 10};
}

// Fifteen captions in ChargeColumn order; the fixed-rate and base-price columns have none, and the
// reader captions' wording depends on the mode.
QStringList captions(ChargeEntryMode mode) {
    const bool inPatient = mode == ChargeEntryMode::InPatient;
    return {QString(),
            QStringLiteral("Dept."),
            QStringLiteral("Code"),
            QStringLiteral("Examimantion Description"),
            QStringLiteral("Type"),
            QStringLiteral("Price"),
            QStringLiteral("Quantity"),
            QStringLiteral("Amount"),
            QStringLiteral("ReaderID"),
            inPatient ? QStringLiteral("Reader's Name") : QStringLiteral("Reader` Name"),
            inPatient ? QStringLiteral("Fee") : QStringLiteral("Reader Fee"),
            QStringLiteral("WithItems"),
            QStringLiteral("LocationID"),
            QString(),
            QStringLiteral("InventoryCode")};
}

}  // namespace

void ChargeEntryForm::Initialize_TableInput(int rowCount) {
    m_ui.lblToday->setText(GetHolidayGreeting());

    ItemGrid& grid = *m_ui.grdInput;
    grid.SetColumnCount(Count);
    grid.SetRowCount(1);  // a fresh set-up starts from no lines
    grid.SetRowCount(rowCount);
    grid.SetLineStartColumn(Department);
    grid.SetColumnWidths(columnWidths(m_mode));
    const QStringList titles = captions(m_mode);
    // Row 0 holds the captions, so data lines start at row 1, which is why gridLines reads from
    // there.
    for (int c = 0; c < Count; ++c) grid.SetCellText(0, c, titles[c]);

    // Editors are set on row 1, the first data line; the Type cell offers the kTypeItems choices,
    // ROUTINE and STAT.
    grid.SetCellEditor(1, Department, ItemGrid::TextEditor, QString());
    grid.SetCellEditor(1, Code, ItemGrid::TextEditor, QString());
    grid.SetCellEditor(1, Type, ItemGrid::PickListEditor, kTypeItems);
    grid.SetColumnFormat(Quantity, ItemGrid::NumberFormat);
    grid.SetColumnFormat(Amount, ItemGrid::NumberFormat);
    grid.SetFigureColumn(Price);
    // Price is locked here for every line; the look-ups unlock a line's price only for a free-rate
    // exam or an MD reader line.
    for (int c : {Description, Amount, WithItems, Location, Price, BasePrice, InventoryCode,
                  ReaderName, ReaderFee, ReaderID})
        grid.LockColumn(c);

    const ProgramContext& p = Program();
    // The stat and holiday boxes stay visible only when HospIsMarkup is set.
    if (!p.HospIsMarkup) {
        m_ui.chkStat->hide();
        m_ui.chkHoliday->hide();
    }
    if (isFoundationPatient(m_mode, patientKind(), m_ui.txtIdNum->text().trimmed()))
        m_ui.lblKestova->show();

    LoadStockRevenueIDs();
    // Both labels depend on the supplies ID alone: when it is empty, the meds label is cleared
    // too, whatever MedsRevenueID holds.
    const bool stockCodes = !p.SuppliesRevenueID.isEmpty();
    m_ui.lblCS->setText(stockCodes ? p.SuppliesRevenueID + QStringLiteral(" - Pulmo Supplies")
                                   : QString());
    m_ui.lblPH->setText(stockCodes ? p.MedsRevenueID + QStringLiteral(" - Pulmo Meds") : QString());
}

ChargeLines ChargeEntryForm::gridLines() const {
    ChargeLines lines;
    const ItemGrid& grid = *m_ui.grdInput;
    for (int r = 1; r < grid.RowCount(); ++r) {
        ChargeGridRow line;
        for (int c = 0; c < Count; ++c) line[c] = grid.GetCellText(r, c);
        lines << line;
    }
    return lines;
}
