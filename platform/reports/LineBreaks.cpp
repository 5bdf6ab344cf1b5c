#include "platform/reports/LineBreaks.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QHash>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <unordered_map>

#include "platform/database/Money.h"
#include "platform/reports/CellRooms.h"
#include "platform/reports/ReportValues.h"

namespace reports {

namespace {

// A zero-width space: a place where a line may break, with nothing to print.
constexpr QChar kBreakHere(0x200B);

// A column whose words may break keeps room for this many letters of them: a word no longer
// never breaks, a longer one breaks into pieces no narrower.
constexpr int kLettersKept = 6;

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

private:
    const QPaintDevice* m_device;
    std::unordered_map<int, QFontMetricsF> m_metrics;  // by character format
    QHash<int, QHash<QString, qreal>> m_words;
};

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

// The words of a document that may break, and the room they have.
class LongWordBreaks {
public:
    LongWordBreaks(QTextDocument& document, LongWords which, qreal width, qreal deviceScale)
        : m_document(document), m_which(which), m_width(width), m_rooms(width, deviceScale) {}

    // The room the cells of the tables need: a figure alone, every word with a digit (a date, a
    // time, a slip number) and, while they stay whole, the heading rows' words need their width;
    // a word that may break needs its first letters' (see kLettersKept).
    void measureNeeds() {
        for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
            const QTextTable* table = QTextCursor(block).currentTable();
            if (!table) continue;
            const QTextTableCell cell = table->cellAt(block.position());
            const bool figure = block.blockFormat().nonBreakableLines();
            const bool heading = headingStaysWhole(*table, cell);
            qreal line = 0;
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                const QString text = fragment.text();
                if (figure) {
                    line += m_widths.metrics(fragment).horizontalAdvance(text);
                    continue;
                }
                forEachWord(text, [&](qsizetype start, qsizetype end, bool digit) {
                    const qsizetype kept = digit || heading ? end - start : kLettersKept;
                    m_rooms.need(*table, cell,
                                 m_widths.of(fragment, text.mid(start, qMin(end - start, kept))));
                });
            }
            if (figure) m_rooms.need(*table, cell, line);
        }
    }

    // Puts a line break before each text word wider than its room (unless it begins its
    // paragraph) and a place to break after each of its letters.
    void insertBreaks() {
        QList<std::pair<int, QChar>> breaks;
        for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
            if (block.blockFormat().nonBreakableLines()) continue;
            qreal room = m_width;
            if (const QTextTable* table = QTextCursor(block).currentTable()) {
                const QTextTableCell cell = table->cellAt(block.position());
                if (headingStaysWhole(*table, cell)) continue;
                room = m_rooms.of(*table, cell);
            }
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
        return m_which != LongWords::BreakInHeadingsToo &&
               cell.row() < table.format().headerRowCount();
    }

    void findLongWords(const QTextBlock& block, qreal room, QList<std::pair<int, QChar>>* breaks) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QFontMetricsF& metrics = m_widths.metrics(fragment);
            const QString text = fragment.text();
            forEachWord(text, [&](qsizetype start, qsizetype end, bool digit) {
                const qsizetype letters = end - start;
                // A word no wider than its widest letter times its length is measured only when
                // it could be too wide.
                if (digit || letters <= kLettersKept || letters * metrics.maxWidth() <= room ||
                    m_widths.of(fragment, text.mid(start, letters)) <= room)
                    return;
                const int at = fragment.position() + static_cast<int>(start);
                if (at > block.position()) breaks->append({at, QChar(QChar::LineSeparator)});
                // Each piece keeps two letters at least.
                QTextBoundaryFinder letter(QTextBoundaryFinder::Grapheme, text.mid(start, letters));
                for (qsizetype next = letter.toNextBoundary(); next > 0 && next < letters - 1;
                     next = letter.toNextBoundary())
                    if (next > 1) breaks->append({at + static_cast<int>(next), kBreakHere});
            });
        }
    }

    QTextDocument& m_document;
    LongWords m_which;
    qreal m_width;
    TextWidths m_widths{m_document};
    CellRooms m_rooms;
};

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
