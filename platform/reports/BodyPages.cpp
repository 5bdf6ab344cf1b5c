#include "platform/reports/BodyPages.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <limits>
#include <vector>

namespace reports {

namespace {

// Where a page may end, best first.
enum class Preference { Good, LeavesAHeading };

// How far a line may reach into the line below it and still leave a place to cut between them.
constexpr qreal kTouch = 0.5;

// A line of text: its top and its foot.
using Line = std::pair<qreal, qreal>;

struct Cut {
    qreal y = 0;
    qreal bleed = 0;
    int heading = -1;  // repeated on top of the page that starts here
    Preference preference = Preference::Good;
    bool forced = false;  // the template asks for a page break here
    qreal rowAbove = -1;  // between table rows: the foot of the text of the row above
    // Between the lines of blocks: those blocks, by number, first to last.
    int partedFirst = -1;
    int partedLast = -1;
};

bool breaksBefore(const QTextFormat& format) {
    return format.intProperty(QTextFormat::PageBreakPolicy) & QTextFormat::PageBreak_AlwaysBefore;
}
bool breaksAfter(const QTextFormat& format) {
    return format.intProperty(QTextFormat::PageBreakPolicy) & QTextFormat::PageBreak_AlwaysAfter;
}

QTextBlock nextNonEmpty(QTextBlock block) {
    for (block = block.next(); block.isValid(); block = block.next())
        if (!block.text().trimmed().isEmpty()) return block;
    return {};
}

bool allBold(const QTextBlock& block) {
    if (block.text().trimmed().isEmpty()) return false;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.text().trimmed().isEmpty() &&
            fragment.charFormat().fontWeight() < QFont::Bold)
            return false;
    }
    return true;
}

// An <h1>..<h6>, or a paragraph all in bold whose next text is in a table.
bool isHeadingParagraph(const QTextBlock& block) {
    if (block.text().trimmed().isEmpty()) return false;
    if (block.blockFormat().headingLevel() > 0) return true;
    const QTextBlock next = nextNonEmpty(block);
    return allBold(block) && next.isValid() && QTextCursor(next).currentTable() != nullptr;
}

bool spansWholeRow(const QTextTable& table, int row) {
    const QTextTableCell cell = table.cellAt(row, 0);
    return cell.row() == row && cell.columnSpan() == table.columns();
}

class PageCutter {
public:
    PageCutter(QTextDocument& body, qreal pageHeight, qreal deviceScale)
        : m_body(body),
          m_layout(*body.documentLayout()),
          m_pageHeight(pageHeight),
          m_deviceScale(deviceScale) {}

    BodyPages run() {
        QTextFrame* root = m_body.rootFrame();
        const QTextFrame* previous = nullptr;
        for (auto it = root->begin(); !it.atEnd(); ++it) {
            if (QTextFrame* frame = it.currentFrame()) {
                if (QTextTable* table = qobject_cast<QTextTable*>(frame))
                    addTable(*table);
                else
                    addFrame(*frame);
                passOver(*frame);
            } else {
                addParagraph(it.currentBlock(), firstLineHiddenBesideATable(it, previous));
            }
            previous = it.currentFrame();
        }
        std::stable_sort(m_cuts.begin(), m_cuts.end(),
                         [](const Cut& a, const Cut& b) { return a.y < b.y; });
        markCutsThatLeaveAHeading();
        return paginate();
    }

private:
    QRectF rectOf(const QTextBlock& block) const { return m_layout.blockBoundingRect(block); }

    // Qt keeps an empty paragraph right before and right after a table, gives them no room and
    // lays them out over the table's edge, across its first or last line: they are no place to
    // cut. (One before a table is kept in the flow when it has a rule or a background.) The
    // paragraph right after a table that opens with a line break (a <br>) it lays out a line
    // higher, that empty first line over the table's last row.
    static bool firstLineHiddenBesideATable(const QTextFrame::iterator& it,
                                            const QTextFrame* previous) {
        const QTextBlock block = it.currentBlock();
        if (qobject_cast<const QTextTable*>(previous) &&
            previous->lastPosition() == block.position() - 1)
            return block.length() == 1 || block.text().startsWith(QChar::LineSeparator);
        if (block.length() != 1) return false;
        auto next = it;
        ++next;
        const auto* table = next.atEnd() ? nullptr : qobject_cast<QTextTable*>(next.currentFrame());
        const QTextBlockFormat format = block.blockFormat();
        return table && table->firstPosition() == block.position() + 1 &&
               !format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth) &&
               !format.hasProperty(QTextFormat::BackgroundBrush);
    }

    // The top and the foot of each line of the block; none when it is hidden.
    std::vector<Line> linesOf(const QTextBlock& block) const {
        std::vector<Line> lines;
        const QTextLayout* text = block.layout();
        if (!block.isVisible() || !text) return lines;
        const qreal top = rectOf(block).top();
        for (int i = 0; i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            lines.emplace_back(top + line.y(), top + line.y() + line.height());
        }
        return lines;
    }

    // The lines of the blocks from one position of the body to another.
    std::vector<Line> linesBetween(int from, int to) const {
        std::vector<Line> lines;
        for (QTextBlock block = m_body.findBlock(from); block.isValid() && block.position() <= to;
             block = block.next()) {
            const std::vector<Line> more = linesOf(block);
            lines.insert(lines.end(), more.begin(), more.end());
        }
        return lines;
    }

    // What comes after the frame is cut only below its lowest line.
    void passOver(const QTextFrame& frame) {
        for (const auto& [top, foot] : linesBetween(frame.firstPosition(), frame.lastPosition()))
            m_reached = qMax(m_reached, foot);
    }

    // A cut before every line of the paragraph that no line laid out above it reaches across (a
    // cut through the table's last row would part it), none before a first line Qt hides
    // beside a table.
    void addParagraph(const QTextBlock& block, bool firstLineHidden) {
        const std::size_t first = m_cuts.size();
        const std::vector<Line> lines = linesOf(block);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto& [top, foot] = lines[i];
            if ((i > 0 || !firstLineHidden) && m_reached <= top + kTouch)
                m_cuts.push_back({top, 0, -1, Preference::Good, false, -1, block.blockNumber(),
                                  block.blockNumber()});
            m_reached = qMax(m_reached, foot);
        }
        if (m_cuts.size() > first) m_cuts[first].forced = breaksBefore(block.blockFormat());
        if (breaksAfter(block.blockFormat()))
            m_cuts.push_back({rectOf(block).bottom(), 0, -1, Preference::Good, true});
        if (isHeadingParagraph(block)) {
            const QTextBlock next = nextNonEmpty(block);
            if (next.isValid()) m_keeps.emplace_back(rectOf(block).top(), rectOf(next).top());
        }
    }

    void addFrame(QTextFrame& frame) {
        const QRectF box = m_layout.frameBoundingRect(&frame);
        m_cuts.push_back({box.top(), 0, -1, Preference::Good, breaksBefore(frame.frameFormat())});
        if (breaksAfter(frame.frameFormat()))
            m_cuts.push_back({box.bottom(), 0, -1, Preference::Good, true});
    }

    // Cuts at the table's top and between its rows; a row taller than the room a page has below
    // the repeated heading (it could go whole on no page) is also cut between its lines, on the
    // page where it begins. A row's edges are measured on its text: the
    // border between two rows runs halfway between the last text of the one and the first text of
    // the other.
    void addTable(QTextTable& table) {
        const QRectF box = m_layout.frameBoundingRect(&table);
        const int rows = table.rows();
        const int columns = table.columns();
        constexpr qreal kNone = std::numeric_limits<qreal>::max();
        std::vector<qreal> textTop(rows, kNone), textBottom(rows, -kNone);
        std::vector<bool> insideASpan(rows + 1, false);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const QTextTableCell cell = table.cellAt(r, c);
                if (cell.row() != r) insideASpan[r] = true;
                if (cell.row() != r || cell.column() != c) continue;
                textTop[r] = qMin(textTop[r], rectOf(cell.firstCursorPosition().block()).top());
                const int last = r + cell.rowSpan() - 1;
                textBottom[last] =
                    qMax(textBottom[last], rectOf(cell.lastCursorPosition().block()).bottom());
            }

        const qreal border = table.format().border() * m_deviceScale;
        std::vector<qreal> edge(rows + 1), bleed(rows + 1, 0);
        edge[0] = box.top();
        edge[rows] = box.bottom();
        for (int r = 1; r < rows; ++r) {
            if (insideASpan[r] || textTop[r] == kNone || textBottom[r - 1] == -kNone) {
                edge[r] = edge[r - 1];
                insideASpan[r] = true;
                continue;
            }
            const qreal gap = textTop[r] - textBottom[r - 1];
            edge[r] = textBottom[r - 1] + gap / 2;
            bleed[r] = qMax<qreal>(0, qMin(border, gap / 2 - 1));
        }

        const int headerRows = qMin(table.format().headerRowCount(), rows - 1);
        int heading = -1;
        if (headerRows > 0) {
            heading = static_cast<int>(m_headings.size());
            m_headings << BodySlice{edge[0], edge[headerRows], 0, bleed[headerRows], -1};
            m_keeps.emplace_back(edge[0], edge[headerRows]);
        }
        m_cuts.push_back({box.top(), 0, -1, Preference::Good, breaksBefore(table.format())});
        for (int r = 0; r < rows; ++r) {
            if (r > 0 && !insideASpan[r])
                m_cuts.push_back({edge[r], bleed[r], r >= headerRows ? heading : -1,
                                  Preference::Good, false, textBottom[r - 1]});
            if (edge[r + 1] - edge[r] > roomBelow(heading)) addLinesOfRow(table, r, heading);
            if (r >= headerRows && r + 1 < rows && spansWholeRow(table, r) &&
                !spansWholeRow(table, r + 1))
                m_keeps.emplace_back(edge[r], edge[r + 1]);
        }
        if (breaksAfter(table.format()))
            m_cuts.push_back({box.bottom(), 0, -1, Preference::Good, true});
    }

    // Cuts at the top of each line of the row's cells that no line of another cell reaches
    // across: the lines of two cells are not always level (a line holding a character of
    // another font is taller).
    void addLinesOfRow(QTextTable& table, int row, int heading) {
        const int from = table.cellAt(row, 0).firstPosition();
        const int to = table.cellAt(row, table.columns() - 1).lastPosition();
        const int firstBlock = m_body.findBlock(from).blockNumber();
        const int lastBlock = m_body.findBlock(to).blockNumber();
        std::vector<Line> lines = linesBetween(from, to);
        std::sort(lines.begin(), lines.end());
        qreal reached = -std::numeric_limits<qreal>::max();
        for (const auto& [top, foot] : lines) {
            if (reached <= top + kTouch)
                m_cuts.push_back(
                    {top, 0, heading, Preference::Good, false, -1, firstBlock, lastBlock});
            reached = qMax(reached, foot);
        }
    }

    void markCutsThatLeaveAHeading() {
        for (const auto& [headingTop, followerTop] : m_keeps) {
            auto it = std::upper_bound(m_cuts.begin(), m_cuts.end(), headingTop,
                                       [](qreal y, const Cut& cut) { return y < cut.y; });
            for (; it != m_cuts.end() && it->y <= followerTop; ++it)
                if (it->preference == Preference::Good) it->preference = Preference::LeavesAHeading;
        }
    }

    // A page repeats a table's heading when the heading takes half of it at most.
    bool repeats(int heading) const {
        if (heading < 0) return false;
        const BodySlice& slice = m_headings.at(heading);
        return slice.bottom - slice.top <= m_pageHeight / 2;
    }

    // The room a page has for the rows of a table below its repeated heading.
    qreal roomBelow(int heading) const {
        if (!repeats(heading)) return m_pageHeight;
        const BodySlice& slice = m_headings.at(heading);
        return m_pageHeight - (slice.bottom - slice.top);
    }

    // Fills each page as far as it goes, ending it at the lowest cut of the best kind.
    BodyPages paginate() const {
        BodyPages result;
        result.headings = m_headings;
        const qreal end = m_layout.documentSize().height();
        constexpr qreal kLeast = 1;  // a page holds more than a pixel
        BodySlice page;
        std::size_t next = 0;
        for (;;) {
            if (!repeats(page.heading)) page.heading = -1;
            const qreal limit = page.top + roomBelow(page.heading);
            while (next < m_cuts.size() && m_cuts[next].y <= page.top + kLeast) ++next;
            const Cut* chosen = nullptr;
            for (std::size_t i = next; i < m_cuts.size() && m_cuts[i].y <= limit; ++i) {
                const Cut& cut = m_cuts[i];
                if (cut.forced) {
                    chosen = &cut;
                    break;
                }
                if (!chosen || cut.preference <= chosen->preference) chosen = &cut;
            }
            if (end <= limit && !(chosen && chosen->forced)) break;
            Cut atTheFoot{limit};
            if (!chosen) chosen = &atTheFoot;
            page.bottom = chosen->y;
            page.bottomBleed = chosen->bleed;
            page.lastRowText = chosen->rowAbove;
            result.pages << page;
            page = BodySlice{chosen->y,       0,  chosen->bleed,       0,
                             chosen->heading, -1, chosen->partedFirst, chosen->partedLast};
        }
        page.bottom = qMax(end, page.top);
        result.pages << page;
        return result;
    }

    QTextDocument& m_body;
    QAbstractTextDocumentLayout& m_layout;
    const qreal m_pageHeight;
    const qreal m_deviceScale;
    std::vector<Cut> m_cuts;
    // The foot of the lowest line laid out before the paragraph being cut.
    qreal m_reached = -std::numeric_limits<qreal>::max();
    // (heading top, top of what it heads): a cut in between leaves the heading behind.
    std::vector<std::pair<qreal, qreal>> m_keeps;
    QList<BodySlice> m_headings;
};

}  // namespace

int BodyPages::pageAt(qreal y) const {
    const auto after = std::upper_bound(pages.begin(), pages.end(), y,
                                        [](qreal at, const BodySlice& p) { return at < p.top; });
    return qMax(0, static_cast<int>(after - pages.begin()) - 1);
}

BodyPages cutIntoPages(QTextDocument& body, qreal pageHeight, qreal deviceScale) {
    return PageCutter(body, pageHeight, deviceScale).run();
}

}  // namespace reports
