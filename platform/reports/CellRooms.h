#pragma once

#include <QHash>
#include <QList>
#include <QtGlobal>

class QTextTable;
class QTextTableCell;

namespace reports {

// The room the cells of a document's tables give their text, as the layout will share a
// table's width among its columns: a column whose text that may not break (a figure, a date)
// needs more than the template's width for it gets what it needs, the other columns share what
// is left by their widths (in per cent of the table or fixed; columns without a width share
// what the others leave). A table is as wide as the template says, of the room around it: the
// page's, or its cell's in the table it sits in. Widths are in the document's pixels.
class CellRooms {
public:
    // `deviceScale` turns the rich text's 96 dots per inch into the document's pixels.
    CellRooms(qreal pageWidth, qreal deviceScale) : m_pageWidth(pageWidth), m_scale(deviceScale) {}

    // The cell's text holds something this wide that may not break. Every need comes before the
    // first room asked for.
    void need(const QTextTable& table, const QTextTableCell& cell, qreal width);
    // The width the cell's text has, its padding left out.
    qreal of(const QTextTable& table, const QTextTableCell& cell);
    // The width a word of the cell (or a part of a value) may take without widening a column.
    // A cell across columns lends each of them an even share of its widest word, so its
    // narrowest column sets the room: as many times that column's width as it spans columns.
    qreal ofWord(const QTextTable& table, const QTextTableCell& cell);

private:
    const QList<qreal>& columnWidths(const QTextTable& table);
    qreal roomAround(const QTextTable& table);
    qreal padding(const QTextTable& table, const QTextTableCell& cell) const;

    qreal m_pageWidth;
    qreal m_scale;
    QHash<const QTextTable*, QList<qreal>> m_needs;   // by column, padding included
    QHash<const QTextTable*, QList<qreal>> m_widths;  // by column, padding included
};

}  // namespace reports
