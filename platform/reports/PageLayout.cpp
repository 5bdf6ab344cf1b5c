#include "platform/reports/PageLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace reports {

namespace {

QFont reportFont() {
    QFont font = QGuiApplication::font();
    font.setPointSizeF(9);
    return font;
}

// Moves every heading that the page cut leaves alone at the foot of a page to the next page,
// with the rows or the table it heads. The body is walked once in reading order: moving one
// heading shifts only what comes after it, which is measured afresh.
class HeadingKeeper {
public:
    HeadingKeeper(QTextDocument& body, qreal pageHeight, qreal deviceScale)
        : m_body(body), m_pageHeight(pageHeight), m_deviceScale(deviceScale) {}

    void run() {
        for (QTextBlock block = m_body.begin(); block.isValid(); block = block.next()) {
            QTextCursor at(block);
            if (QTextTable* table = at.currentTable()) {
                const QTextTableCell cell = table->cellAt(block.position());
                if (cell.column() == 0 && cell.firstCursorPosition().block() == block)
                    keepHeadingRowWithItsRow(*table, cell.row(), block);
            } else if (isHeadingParagraph(block)) {
                keepHeadingParagraphWithWhatFollows(block);
            }
        }
    }

private:
    qreal top(const QTextBlock& block) const {
        return m_body.documentLayout()->blockBoundingRect(block).top();
    }
    int pageAt(qreal y) const { return static_cast<int>(y / m_pageHeight); }
    int pageOf(const QTextBlock& block) const { return pageAt(top(block)); }
    qreal pageStart(const QTextBlock& block) const { return pageOf(block) * m_pageHeight; }

    // A block that opens its page (within its own height) gains nothing from a page break.
    bool opensItsPage(const QTextBlock& block) const {
        return top(block) - pageStart(block) < block.layout()->boundingRect().height();
    }

    static bool spansWholeRow(QTextTable& table, int row) {
        const QTextTableCell cell = table.cellAt(row, 0);
        return cell.row() == row && cell.columnSpan() == table.columns();
    }

    static QTextBlock firstBlockOf(QTextTable& table, int row) {
        return table.cellAt(row, 0).firstCursorPosition().block();
    }

    static QTextBlock nextNonEmpty(QTextBlock block) {
        for (block = block.next(); block.isValid(); block = block.next())
            if (!block.text().trimmed().isEmpty()) return block;
        return {};
    }

    static bool allBold(const QTextBlock& block) {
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
    static bool isHeadingParagraph(const QTextBlock& block) {
        if (block.text().trimmed().isEmpty()) return false;
        if (block.blockFormat().headingLevel() > 0) return true;
        const QTextBlock next = nextNonEmpty(block);
        return allBold(block) && next.isValid() && QTextCursor(next).currentTable() != nullptr;
    }

    // A group heading: one cell across the table, not a repeated header row, followed by an
    // ordinary row. A run of such rows ends in the heading; the ones before it are the totals
    // of the group above.
    void keepHeadingRowWithItsRow(QTextTable& table, int row, const QTextBlock& heading) {
        const int headerRows = table.format().headerRowCount();
        if (row < headerRows || row + 1 >= table.rows()) return;
        if (!spansWholeRow(table, row) || spansWholeRow(table, row + 1)) return;
        const QTextBlock firstRow = firstBlockOf(table, row + 1);
        if (pageOf(heading) == pageOf(firstRow)) return;

        if (row == headerRows) {
            keepTableTogether(table, heading);
            return;
        }
        // The row above grows to the foot of the page, which sends the heading over.
        QTextTableCell above = table.cellAt(row - 1, 0);
        if (above.row() != row - 1 || above.rowSpan() > 1) return;
        for (int attempt = 0; attempt < 3 && pageOf(heading) != pageOf(firstRow); ++attempt) {
            const qreal gap = pageStart(heading) + m_pageHeight - top(heading);
            QTextTableCellFormat format = above.format().toTableCellFormat();
            const qreal padding = format.hasProperty(QTextFormat::TableCellBottomPadding)
                                      ? format.bottomPadding()
                                      : table.format().cellPadding();
            format.setBottomPadding(padding + gap / m_deviceScale);
            above.setFormat(format);
        }
    }

    // The heading is the table's first row under its header: the whole table starts on the
    // next page, unless it already opens its page.
    void keepTableTogether(QTextTable& table, const QTextBlock& heading) {
        const QTextBlock first = firstBlockOf(table, 0);
        if (pageOf(first) != pageOf(heading) || opensItsPage(first)) return;
        QTextFrameFormat format = table.frameFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        table.setFrameFormat(format);
    }

    void keepHeadingParagraphWithWhatFollows(const QTextBlock& heading) {
        const QTextBlock next = nextNonEmpty(heading);
        if (!next.isValid() || pageOf(heading) == pageOf(next) || opensItsPage(heading)) return;
        QTextBlockFormat format;
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(heading).mergeBlockFormat(format);
    }

    QTextDocument& m_body;
    const qreal m_pageHeight;
    const qreal m_deviceScale;
};

}  // namespace

PageLayout::PageLayout(const RenderedReport& report, QPrinter& printer)
    : m_report(report), m_printer(printer) {
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    m_width = area.width();
    m_height = area.height();
    const qreal gap = printer.resolution() / 12.0;  // about 2 mm between the parts of a page

    if (const auto header = document(report.pageHeader ? report.pageHeader(1, 1) : QString()))
        m_headerHeight = header->size().height() + gap;
    if (const auto footer = document(report.pageFooter ? report.pageFooter(1, 1) : QString()))
        m_footerHeight = footer->size().height() + gap;
    // However tall a header is, the body keeps at least a quarter of the page.
    m_bodyHeight = qMax(m_height - m_headerHeight - m_footerHeight, m_height / 4);
    m_body = document(report.bodyHtml);
    if (!m_body) m_body = document(QStringLiteral("<p></p>"));
    m_body->setPageSize(QSizeF(m_width, m_bodyHeight));
    // Paddings and margins of the rich text are given at 96 dots per inch.
    HeadingKeeper(*m_body, m_bodyHeight, printer.logicalDpiY() / 96.0).run();
}

PageLayout::~PageLayout() = default;

std::unique_ptr<QTextDocument> PageLayout::document(const QString& html) const {
    if (html.trimmed().isEmpty()) return nullptr;
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(reportFont());
    doc->setDocumentMargin(0);
    doc->setHtml(html);
    doc->documentLayout()->setPaintDevice(&m_printer);
    doc->setTextWidth(m_width);
    return doc;
}

int PageLayout::pageCount() const { return qMax(1, m_body->pageCount()); }

void PageLayout::paintPage(QPainter& painter, int index) const {
    const int pages = pageCount();
    painter.save();
    if (m_report.pageHeader)
        if (const auto header = document(m_report.pageHeader(index + 1, pages)))
            header->drawContents(&painter);

    painter.save();
    painter.translate(0, m_headerHeight - index * m_bodyHeight);
    const QRectF view(0, index * m_bodyHeight, m_width, m_bodyHeight);
    painter.setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = view;
    context.palette.setColor(QPalette::Text, Qt::black);
    m_body->documentLayout()->draw(&painter, context);
    painter.restore();

    if (m_report.pageFooter)
        if (const auto footer = document(m_report.pageFooter(index + 1, pages))) {
            painter.translate(0, m_height - footer->size().height());
            footer->drawContents(&painter);
        }
    painter.restore();
}

int PageLayout::pageOf(const QString& text) const {
    if (text.isEmpty()) return -1;
    const QTextCursor found = m_body->find(text);
    if (found.isNull()) return -1;
    const QRectF rect = m_body->documentLayout()->blockBoundingRect(found.block());
    return qBound(0, static_cast<int>(rect.top() / m_bodyHeight), pageCount() - 1);
}

}  // namespace reports
