/*
 * Works out how wide the text of a table cell may run. need records, per table and column, the
 * widest content plus padding asked of a single-column cell. columnWidths splits the table's inner
 * width among its columns from the template's constraints and those needs, and keeps the result
 * per table. of sums the widths a cell spans, with the borders and spacing between them, less its
 * padding. Needs recorded after a table's widths are first worked out do not change them.
 */
#include "platform/reports/CellRooms.h"

#include <QTextTable>

namespace reports {

void CellRooms::need(const QTextTable& table, const QTextTableCell& cell, qreal width) {
    // A cell across columns leaves them to share its text as they can.
    if (cell.columnSpan() != 1) return;
    QList<qreal>& needs = m_needs[&table];
    if (needs.size() < table.columns()) needs.resize(table.columns());
    // Padding is added so the stored need is a column width; the largest over all rows is kept.
    needs[cell.column()] = qMax(needs.at(cell.column()), width + padding(table, cell));
}

qreal CellRooms::of(const QTextTable& table, const QTextTableCell& cell) {
    const QList<qreal>& widths = columnWidths(table);
    const QTextTableFormat format = table.format();
    // Example: a cell across 3 columns with border 1, spacing 2 and scale 1.5 gains
    // (3-1)*(2*1+2)*1.5 = 12 beyond its three column widths.
    qreal room = (cell.columnSpan() - 1) * (2 * format.border() + format.cellSpacing()) * m_scale;
    for (int c = cell.column(); c < cell.column() + cell.columnSpan(); ++c) room += widths.value(c);
    return room - padding(table, cell);
}

qreal CellRooms::ofWord(const QTextTable& table, const QTextTableCell& cell) {
    const qreal room = of(table, cell);
    if (cell.columnSpan() == 1) return room;
    const QList<qreal>& widths = columnWidths(table);
    qreal narrowest = widths.value(cell.column());
    for (int c = cell.column() + 1; c < cell.column() + cell.columnSpan(); ++c)
        narrowest = qMin(narrowest, widths.value(c));
    // Example: across columns of 100 and 40 with padding 8 and no border or spacing, room is 132
    // but 2*40-8 = 72, so 72 is returned.
    return qMin(room, cell.columnSpan() * narrowest - padding(table, cell));
}

qreal CellRooms::padding(const QTextTable& table, const QTextTableCell& cell) const {
    const QTextTableCellFormat own = cell.format().toTableCellFormat();
    const qreal common = table.format().cellPadding();
    const qreal left =
        own.hasProperty(QTextFormat::TableCellLeftPadding) ? own.leftPadding() : common;
    const qreal right =
        own.hasProperty(QTextFormat::TableCellRightPadding) ? own.rightPadding() : common;
    return (left + right) * m_scale;
}

const QList<qreal>& CellRooms::columnWidths(const QTextTable& table) {
    const auto known = m_widths.constFind(&table);
    if (known != m_widths.constEnd()) return *known;
    const QTextTableFormat format = table.format();
    const int columns = table.columns();
    const QTextLength width = format.width();
    const qreal around = roomAround(table);
    // Fixed widths are template lengths and are scaled; a percentage applies to the room around,
    // already in pixels.
    const qreal tableWidth = width.type() == QTextLength::FixedLength ? width.rawValue() * m_scale
                             : width.type() == QTextLength::PercentageLength
                                 ? around * width.rawValue() / 100
                                 : around;
    const qreal frame =
        format.leftMargin() + format.rightMargin() + 2 * (format.border() + format.padding());
    const qreal cells =
        tableWidth -
        (frame + columns * 2 * format.border() + (columns + 1) * format.cellSpacing()) * m_scale;

    // The template's share of each column: fixed widths are needs of their own, the columns
    // without a width share what the per cents leave.
    QList<qreal> needs = m_needs.value(&table);
    needs.resize(columns);
    QList<QTextLength> given = format.columnWidthConstraints();
    given.resize(columns);
    QList<qreal> shares(columns, 0);
    qreal percents = 0;
    int unsized = 0;
    for (int c = 0; c < columns; ++c) {
        if (given.at(c).type() == QTextLength::FixedLength)
            needs[c] = qMax(needs.at(c), given.at(c).rawValue() * m_scale);
        else if (given.at(c).type() == QTextLength::PercentageLength)
            percents += shares[c] = given.at(c).rawValue();
        else
            ++unsized;
    }
    for (int c = 0; c < columns; ++c)
        if (given.at(c).type() == QTextLength::VariableLength)
            shares[c] = qMax<qreal>(100 - percents, unsized) / unsized;

    // Columns that need more than their share take it; the others share the rest, until every
    // column has at least what it needs.
    QList<bool> takesItsNeed(columns, false);
    for (int c = 0; c < columns; ++c)
        takesItsNeed[c] = given.at(c).type() == QTextLength::FixedLength;
    QList<qreal> widths(columns, 0);
    // Each unsettled pass marks at least one more column as taking its need, and none is unmarked,
    // so the loop ends.
    for (bool settled = false; !settled;) {
        settled = true;
        qreal left = cells, shared = 0;
        for (int c = 0; c < columns; ++c) {
            if (takesItsNeed.at(c))
                left -= needs.at(c);
            else
                shared += shares.at(c);
        }
        for (int c = 0; c < columns; ++c) {
            if (takesItsNeed.at(c)) {
                widths[c] = needs.at(c);
                continue;
            }
            // Example: cells 300, shares 50 and 50, needs 200 and 50: the first pass gives 150
            // each, so column 0 takes 200; the second leaves 100 for column 1.
            widths[c] = shared > 0 ? qMax<qreal>(0, left) * shares.at(c) / shared : 0;
            if (needs.at(c) > widths.at(c)) {
                takesItsNeed[c] = true;
                settled = false;
            }
        }
    }
    return *m_widths.insert(&table, widths);
}

qreal CellRooms::roomAround(const QTextTable& table) {
    const auto* outer = qobject_cast<const QTextTable*>(table.parentFrame());
    // A nested table gets the room of the outer cell holding its first position.
    if (!outer) return m_pageWidth;
    return of(*outer, outer->cellAt(table.firstPosition()));
}

}  // namespace reports
