#pragma once

#include <QtGlobal>

class QRegularExpression;
class QString;
class QTextDocument;

// Where the lines of a report may break. A line breaks between words only: a figure, a date,
// a time of day, a slip number or a heading's word is never cut inside itself, its column takes
// the room it needs. Only when a page would have to be shrunk past reading does a long text
// word (a name, a description) break, at the edge of its column.
namespace reports {

// Sets every paragraph or cell that is a figure alone ("1,234.50", "(12)", "12.5%", "over
// 999,999,999,999.99") as one unbreakable line, so that its column takes the room it needs
// rather than breaking it at a comma or a blank.
void keepFiguresWhole(QTextDocument& document);

// The smallest type, in points, that text of the document is set in.
qreal smallestType(const QTextDocument& document);

// Which words that are too wide for their columns may break.
enum class LongWords {
    StayWhole,
    Break,               // the text words of names, descriptions and other text
    BreakInHeadingsToo,  // and those of the tables' heading rows (<thead>)
    BreakShortWordsToo,  // and every text word longer than three letters, not six
};

// Lets every text word (one without a digit: a name, a description) of more than six letters (three
// with BreakShortWordsToo) that is wider than its column break between its letters: it starts a
// line of its own and fills the lines it needs, breaking after every second letter so that no line
// holds one letter of it alone. Text the template keeps on one line (white-space: nowrap), a
// heading's too, wraps between its words; a value kept on one line (a figure alone, a date-time,
// "over 999,999,999,999.99") that is wider than its column goes part by part on lines of their own,
// each part whole. A column's width is what the layout will give it (see CellRooms): what does not
// break takes its room first (each part of a value, a word with a digit up to where a line may
// break in it, a heading word while those stay whole), and a column of breaking words keeps room
// for six (three) of their letters and their widest piece; a cell across columns gives a word its
// narrowest column times the columns. Outside a table a word has the page's `width`. `deviceScale`
// turns the rich text's 96 dots per inch into the document's pixels.
void letLongWordsBreak(QTextDocument& document, LongWords which, qreal width, qreal deviceScale);

// Finds the text in a document whether or not its long words were let break.
QRegularExpression textAcrossBreaks(const QString& text);

}  // namespace reports
