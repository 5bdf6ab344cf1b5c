#pragma once

#include <QList>
#include <QtGlobal>

class QTextDocument;

namespace reports {

// A stretch of the body laid out as one long page, in its coordinates.
struct BodySlice {
    qreal top = 0;
    qreal bottom = 0;
    // How far the painting reaches past each cut: the border line a cut between two table
    // rows runs through is painted on both pages.
    qreal topBleed = 0;
    qreal bottomBleed = 0;
    int heading = -1;  // the table heading repeated above the slice; -1 for none
    // When the slice ends between two table rows: the foot of the text of its last row. That
    // row reaches down to the foot of the page, as the row above a row that went over does.
    qreal lastRowText = -1;
    // When the slice starts between two lines of a paragraph or of a row's cells: the blocks
    // (by number, first to last) that the cut at its top may part.
    int partedFirst = -1;
    int partedLast = -1;
};

// The body of a report cut into pages. The body is laid out once, without pages; the cuts
// fall between lines of text and between table rows (a row taller than a page less its
// repeated heading is cut between its lines), never through a line that reaches across from
// above (Qt lays some of what follows a table over the table's last row), never leaving a
// heading at the foot of a page:
// - a table's heading rows (<thead>) go with the table's first row, and are repeated on top
//   of every page the table continues on;
// - a group heading row (one cell across the whole table, followed by an ordinary row) goes
//   with that row; in a run of such rows the last one heads, the ones before it are the
//   totals of the group above;
// - a heading paragraph (<h1>..<h6>, or a paragraph all in bold whose next text is in a
//   table) goes with the text after it.
// A heading moves to the next page only when something above it on its page can stay.
struct BodyPages {
    QList<BodySlice> headings;  // the repeated table headings
    QList<BodySlice> pages;

    // The page (from 0) a body position falls on.
    int pageAt(qreal y) const;
};

// Cuts a body whose page size has no height (laid out as one page) into pages of the
// height; `deviceScale` turns the rich text's 96 dots per inch into the body's pixels.
BodyPages cutIntoPages(QTextDocument& body, qreal pageHeight, qreal deviceScale);

}  // namespace reports
