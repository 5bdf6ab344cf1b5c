#include "platform/reports/LineBreaks.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QStringView>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>
#include <unordered_map>
#include <utility>

#include "platform/database/Money.h"
#include "platform/reports/CellRooms.h"
#include "platform/reports/ReportValues.h"

namespace reports {

namespace {

// A zero-width space: a place where a line may break, with nothing to print.
constexpr QChar kBreakHere(0x200B);

// A column whose words may break keeps room for this many letters of them: a word no longer
// never breaks, a longer one breaks into pieces no narrower; fewer when even so the page is too
// wide to print its type readable.
constexpr int kLettersKept = 6;
constexpr int kFewestLettersKept = 3;

// A figure as reports print them: "1,234.50", "-12", "(3,016,979.94)", "12.5%", and the text of
// an amount past the limit.
bool isFigure(QStringView text) {
    static const QString beyondLimit = moneyText(Money::beyondLimit());
    text = text.trimmed();
    if (text == beyondLimit) return true;
    if (text.isEmpty() || text.size() > 40) return false;
    qsizetype i = 0;
    if (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('(')) ++i;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isDigit())
            digits = true;
        else if (c == QLatin1Char('.') && digits && !point)
            point = true;
        else if (c != QLatin1Char(',') || !digits || point)
            break;
    }
    if (i < text.size() && (text.at(i) == QLatin1Char(')') || text.at(i) == QLatin1Char('%'))) ++i;
    return digits && i == text.size();
}

// Calls `word(start, end, digit)` for each word of the text, `digit` telling whether it has one.
template <typename Word>
void forEachWord(const QString& text, Word&& word) {
    qsizetype start = 0;
    while (start < text.size()) {
        while (start < text.size() && text.at(start).isSpace()) ++start;
        qsizetype end = start;
        bool digit = false;
        for (; end < text.size() && !text.at(end).isSpace(); ++end)
            digit = digit || text.at(end).isDigit();
        if (end > start) word(start, end, digit);
        start = end;
    }
}

// A stretch of a text, from its start to its end.
using Span = std::pair<qsizetype, qsizetype>;

// The parts of a value, each printed whole on a line: its words, a time of day taking its "AM"
// or "PM" along ("12/10/2026" and "02:30:00 PM").
QList<Span> wholeParts(const QString& text) {
    QList<Span> parts;
    forEachWord(text, [&](qsizetype start, qsizetype end, bool) {
        const QStringView word = QStringView(text).mid(start, end - start);
        if (!parts.isEmpty() && (word == u"AM" || word == u"PM"))
            parts.last().second = end;
        else
            parts.append({start, end});
    });
    return parts;
}

// A figure alone, or a value whose every part holds a digit: a date, a time of day, a slip
// number. Other text (a name, a heading) is no value, even where the template keeps it on one
// line.
bool isValue(const QString& text) {
    if (isFigure(text)) return true;
    const QList<Span> parts = wholeParts(text);
    return !parts.isEmpty() && std::all_of(parts.begin(), parts.end(), [&](const Span& part) {
        return std::any_of(text.begin() + part.first, text.begin() + part.second,
                           [](QChar c) { return c.isDigit(); });
    });
}

bool hasLetter(QStringView word) {
    return std::any_of(word.begin(), word.end(), [](QChar c) { return c.isLetter(); });
}

// The widths of texts in the fonts of a document's character formats.
class TextWidths {
public:
    explicit TextWidths(const QTextDocument& document)
        : m_device(document.documentLayout()->paintDevice()) {}

    const QFontMetricsF& metrics(const QTextFragment& fragment) {
        auto known = m_metrics.find(fragment.charFormatIndex());
        if (known == m_metrics.end())
            known = m_metrics
                        .emplace(fragment.charFormatIndex(),
                                 QFontMetricsF(fragment.charFormat().font(), m_device))
                        .first;
        return known->second;
    }

    // The width of a word of the fragment; a report repeats its words (names, headings) often.
    qreal of(const QTextFragment& fragment, const QString& word) {
        QHash<QString, qreal>& known = m_words[fragment.charFormatIndex()];
        const auto found = known.constFind(word);
        if (found != known.constEnd()) return *found;
        return *known.insert(word, metrics(fragment).horizontalAdvance(word));
    }

    // The width of a stretch of a block's text, each piece in its fragment's font.
    qreal of(const QTextBlock& block, const Span& span) {
        qreal width = 0;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const qsizetype at = fragment.position() - block.position();
            const qsizetype from = qMax(span.first, at);
            const qsizetype to = qMin(span.second, at + fragment.length());
            if (to > from) width += of(fragment, fragment.text().mid(from - at, to - from));
        }
        return width;
    }

    // The width of the widest piece of a word between the places where a line may break in it
    // ("2.5MG/" and "2.5ML" of "2.5MG/2.5ML").
    qreal ofWidestPiece(const QTextFragment& fragment, const QString& word) {
        QTextBoundaryFinder lines(QTextBoundaryFinder::Line, word);
        qreal widest = 0;
        qsizetype from = 0;
        for (qsizetype at = lines.toNextBoundary(); at > 0; at = lines.toNextBoundary()) {
            widest = qMax(widest, of(fragment, word.mid(from, at - from)));
            from = at;
        }
        return widest;
    }

private:
    const QPaintDevice* m_device;
    std::unordered_map<int, QFontMetricsF> m_metrics;  // by character format
    QHash<int, QHash<QString, qreal>> m_words;
};

// The room of a paragraph or a cell: what a word may take without widening a column, and what
// its lines have (more than a word in a cell across columns: see CellRooms::ofWord).
struct Room {
    qreal word = 0;
    qreal line = 0;
};

// The words of a document that may break, and the room they have.
class LongWordBreaks {
public:
    LongWordBreaks(QTextDocument& document, LongWords which, qreal width, qreal deviceScale)
        : m_document(document), m_which(which), m_width(width), m_rooms(width, deviceScale) {}

    // The room the cells of the tables need: each part of a value (a figure alone, a date, a
    // time), every word with a digit (a slip number; a description's word up to where a line
    // may break in it: "2.5MG/") and, while they stay whole, the heading rows' words need their
    // width; a word that may break needs its first letters' (see kLettersKept).
    void measureNeeds() {
        for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
            const QTextTable* table = QTextCursor(block).currentTable();
            if (!table) continue;
            const QTextTableCell cell = table->cellAt(block.position());
            if (block.blockFormat().nonBreakableLines()) {
                for (const Span& part : wholeParts(block.text()))
                    m_rooms.need(*table, cell, m_widths.of(block, part));
                continue;
            }
            const bool heading = headingStaysWhole(*table, cell);
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                const QString text = fragment.text();
                forEachWord(text, [&](qsizetype start, qsizetype end, bool digit) {
                    const QString word = text.mid(start, end - start);
                    m_rooms.need(*table, cell,
                                 digit && hasLetter(word) ? m_widths.ofWidestPiece(fragment, word)
                                 : digit || heading       ? m_widths.of(fragment, word)
                                                          : widthKeptOf(fragment, word));
                });
            }
        }
    }

    // The room a text word that may break keeps: its first letters (see kLettersKept), and its
    // widest piece when it is longer.
    qreal widthKeptOf(const QTextFragment& fragment, const QString& word) {
        qreal width = m_widths.of(fragment, word.left(m_lettersKept));
        if (word.size() <= m_lettersKept) return width;
        qsizetype from = 0;
        QList<qsizetype> ends = placesToBreak(word);
        ends << word.size();
        for (const qsizetype end : ends) {
            width = qMax(width, m_widths.of(fragment, word.mid(from, end - from)));
            from = end;
        }
        return width;
    }

    // Puts a place to break after every second letter of each text word wider than its room,
    // and a line break before it unless it fits on the line it begins on (see findLongWords); a
    // value wider than its room goes part by part on lines of their own.
    void insertBreaks() {
        QList<std::pair<int, QChar>> breaks;
        for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
            Room room{m_width, m_width};
            if (const QTextTable* table = QTextCursor(block).currentTable()) {
                const QTextTableCell cell = table->cellAt(block.position());
                if (headingStaysWhole(*table, cell)) continue;
                room = {m_rooms.ofWord(*table, cell), m_rooms.of(*table, cell)};
            }
            if (block.blockFormat().nonBreakableLines())
                breakBetweenParts(block, room.word, &breaks);
            else
                findLongWords(block, room, &breaks);
        }
        QTextCursor cursor(&m_document);
        for (auto at = breaks.crbegin(); at != breaks.crend(); ++at) {
            cursor.setPosition(at->first);
            cursor.insertText(QString(at->second));
        }
    }

private:
    bool headingStaysWhole(const QTextTable& table, const QTextTableCell& cell) const {
        return m_which == LongWords::Break && cell.row() < table.format().headerRowCount();
    }

    void breakBetweenParts(const QTextBlock& block, qreal room,
                           QList<std::pair<int, QChar>>* breaks) {
        const QString text = block.text();
        const QList<Span> parts = wholeParts(text);
        if (parts.size() < 2 || m_widths.of(block, {0, text.size()}) <= room) return;
        for (qsizetype i = 1; i < parts.size(); ++i)
            breaks->append({block.position() + static_cast<int>(parts.at(i).first),
                            QChar(QChar::LineSeparator)});
    }

    // A word too wide for its room breaks between its letters. It starts a line of its own,
    // unless the line it begins on holds it whole: in a row across the table a word may be
    // wider than its narrowest column times the columns and still fit beside the words before
    // it ("OR0009000 <surname>,").
    void findLongWords(const QTextBlock& block, const Room& room,
                       QList<std::pair<int, QChar>>* breaks) {
        const QString paragraph = block.text();
        qsizetype lineStart = 0;  // in the paragraph, as far as the breaks put in tell
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QFontMetricsF& metrics = m_widths.metrics(fragment);
            const QString text = fragment.text();
            const qsizetype offset = fragment.position() - block.position();
            forEachWord(text, [&](qsizetype start, qsizetype end, bool digit) {
                const qsizetype letters = end - start;
                // A word no wider than its widest letter times its length is measured only when
                // it could be too wide.
                if (digit || letters <= m_lettersKept ||
                    letters * metrics.maxWidth() <= room.word ||
                    m_widths.of(fragment, text.mid(start, letters)) <= room.word)
                    return;
                const int at = fragment.position() + static_cast<int>(start);
                lineStart = qMax(lineStart,
                                 paragraph.lastIndexOf(QChar::LineSeparator, offset + start) + 1);
                if (m_widths.of(block, {lineStart, offset + end}) > room.line) {
                    if (offset + start > lineStart)
                        breaks->append({at, QChar(QChar::LineSeparator)});
                    lineStart = offset + start;
                }
                for (const qsizetype piece : placesToBreak(text.mid(start, letters)))
                    breaks->append({at + static_cast<int>(piece), kBreakHere});
            });
        }
    }

    // Where a word may break: after every second letter, the last piece taking the odd letter
    // left, so that however many pieces a line holds, no line holds one letter alone ("Or" and
    // "der", never "Or" "d" "er").
    static QList<qsizetype> placesToBreak(const QString& word) {
        QList<qsizetype> letterEnds;
        QTextBoundaryFinder letter(QTextBoundaryFinder::Grapheme, word);
        for (qsizetype next = letter.toNextBoundary(); next > 0; next = letter.toNextBoundary())
            letterEnds << next;
        QList<qsizetype> places;
        for (qsizetype letters = 2; letters <= letterEnds.size() - 2; letters += 2)
            places << letterEnds.at(letters - 1);
        return places;
    }

    QTextDocument& m_document;
    LongWords m_which;
    qreal m_width;
    const int m_lettersKept =
        m_which == LongWords::BreakShortWordsToo ? kFewestLettersKept : kLettersKept;
    TextWidths m_widths{m_document};
    CellRooms m_rooms;
};

// The blanks of text kept on one line come as no-break spaces: they become blanks a line may
// break at, each in its own character format.
void wrapBetweenWords(const QTextBlock& block) {
    const QString text = block.text();
    QTextCursor cursor(block);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QChar::Nbsp) continue;
        cursor.setPosition(block.position() + static_cast<int>(i));
        cursor.setPosition(block.position() + static_cast<int>(i) + 1, QTextCursor::KeepAnchor);
        cursor.insertText(QStringLiteral(" "), cursor.charFormat());
    }
}

}  // namespace

void keepFiguresWhole(QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!isFigure(block.text())) continue;
        QTextBlockFormat format = block.blockFormat();
        format.setNonBreakableLines(true);
        QTextCursor(block).setBlockFormat(format);
    }
}

qreal smallestType(const QTextDocument& document) {
    qreal smallest = document.defaultFont().pointSizeF();
    for (const QTextFormat& format : document.allFormats()) {
        if (!format.isCharFormat()) continue;
        const qreal size = format.toCharFormat().font().pointSizeF();
        if (size > 0) smallest = qMin(smallest, size);
    }
    return smallest;
}

void letLongWordsBreak(QTextDocument& document, LongWords which, qreal width, qreal deviceScale) {
    if (which == LongWords::StayWhole) return;
    // Text the template keeps on one line (white-space: nowrap) wraps between its words now;
    // values keep their parts whole.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!block.blockFormat().nonBreakableLines() || isValue(block.text())) continue;
        QTextBlockFormat format = block.blockFormat();
        format.setNonBreakableLines(false);
        QTextCursor(block).setBlockFormat(format);
        wrapBetweenWords(block);
    }
    LongWordBreaks breaks(document, which, width, deviceScale);
    breaks.measureNeeds();
    breaks.insertBreaks();
}

QRegularExpression textAcrossBreaks(const QString& text) {
    QString pattern;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        if (!pattern.isEmpty()) pattern += QStringLiteral("[\\x{200B}\\x{2028}]?");
        pattern += QRegularExpression::escape(text.mid(i, length));
        i += length - 1;
    }
    return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption);
}

}  // namespace reports
