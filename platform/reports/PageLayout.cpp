#include "platform/reports/PageLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

namespace reports {

namespace {

QFont reportFont() {
    QFont font = QGuiApplication::font();
    font.setPointSizeF(9);
    return font;
}

std::unique_ptr<QPrinter> layoutDevice(const QPageLayout& paper) {
    auto device = std::make_unique<QPrinter>(QPrinter::HighResolution);
    device->setOutputFormat(QPrinter::PdfFormat);
    device->setPageLayout(paper);
    return device;
}

}  // namespace

PageLayout::PageLayout(const RenderedReport& report, const QPageLayout& paper)
    : PageLayout(report, layoutDevice(paper)) {}

PageLayout::PageLayout(const RenderedReport& report, std::unique_ptr<QPrinter> device)
    : PageLayout(report, *device) {
    m_ownDevice = std::move(device);
}

PageLayout::PageLayout(const RenderedReport& report, QPrinter& printer)
    : m_report(report), m_printer(printer) {
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    qreal needed = layOut(area.width(), area.height());
    if (needed <= m_width + 1) return;
    // Words and figures are not broken: when the columns cannot hold them on the sheet, the
    // page is laid out as wide as they need and shrunk onto the sheet, down to the smallest
    // readable type. Past that, long text words break at their columns' edges instead, those of
    // the tables' headings next, then words of more than three letters (see LongWords); only
    // figures, dates, times and slip numbers that still need more room shrink the page further.
    const qreal readable = readableScale();
    for (int tries = 0; tries < 6 && needed > m_width + 1; ++tries) {
        m_scale = area.width() / needed;
        if (m_scale < readable && m_longWords != LongWords::BreakShortWordsToo) {
            m_scale = readable;
            m_longWords = static_cast<LongWords>(static_cast<int>(m_longWords) + 1);
        }
        needed = layOut(area.width() / m_scale, area.height() / m_scale);
    }
}

qreal PageLayout::smallestTypeOfPage() const {
    qreal smallest = smallestType(*m_body);
    for (const auto& part : {m_report.pageHeader, m_report.pageFooter})
        if (part)
            if (const auto text = document(part(1, 1)))
                smallest = qMin(smallest, smallestType(*text));
    return smallest;
}

qreal PageLayout::readableScale() const {
    return qMin<qreal>(1, kSmallestReadableType / smallestTypeOfPage());
}

QRectF PageLayout::bodyArea() const {
    return QRectF(0, m_headerHeight * m_scale, m_width * m_scale, m_bodyHeight * m_scale);
}

qreal PageLayout::smallestTypeOnSheet() const { return smallestTypeOfPage() * m_scale; }

qreal PageLayout::layOut(qreal width, qreal height) {
    m_width = width;
    m_height = height;
    const qreal gap =
        m_printer.resolution() / 12.0 / m_scale;  // about 2 mm between header, body and footer

    qreal needed = 0;
    m_headerHeight = m_footerHeight = 0;
    if (const auto header = document(m_report.pageHeader ? m_report.pageHeader(1, 1) : QString())) {
        m_headerHeight = header->size().height() + gap;
        needed = header->size().width();
    }
    if (const auto footer = document(m_report.pageFooter ? m_report.pageFooter(1, 1) : QString())) {
        m_footerHeight = footer->size().height() + gap;
        needed = qMax(needed, footer->size().width());
    }
    // However tall a header is, the body keeps at least a quarter of the page.
    m_bodyHeight = qMax(m_height - m_headerHeight - m_footerHeight, m_height / 4);
    m_body = document(m_report.bodyHtml);
    if (!m_body) m_body = document(QStringLiteral("<p></p>"));
    // Paddings and borders of the rich text are given at 96 dots per inch.
    m_pages = cutIntoPages(*m_body, m_bodyHeight, m_printer.logicalDpiY() / 96.0);
    return qMax(needed, m_body->size().width());
}

PageLayout::~PageLayout() = default;

// A document as wide as the page and as long as its text: it is not cut into pages. It is laid
// out once, when its width is set: the layout is made while the document is empty and has no
// size (a layout made for a filled document lays it all out at once, for the screen, and
// setting the width would lay it out again), and the text and its formats come in before the
// width.
std::unique_ptr<QTextDocument> PageLayout::document(const QString& html) const {
    if (html.trimmed().isEmpty()) return nullptr;
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(reportFont());
    doc->setDocumentMargin(0);
    doc->setUndoRedoEnabled(false);
    doc->setPageSize(QSizeF(0, 0));  // no size: nothing is laid out
    // A line breaks between words only: a date, a slip number or a heading's word is never cut
    // inside itself, its column takes the room it needs.
    QTextOption wrapping = doc->defaultTextOption();
    wrapping.setWrapMode(QTextOption::WordWrap);
    doc->setDefaultTextOption(wrapping);
    doc->documentLayout()->setPaintDevice(&m_printer);
    doc->setHtml(html);
    keepFiguresWhole(*doc);
    letLongWordsBreak(*doc, m_longWords, m_width, m_printer.logicalDpiY() / 96.0);
    doc->setTextWidth(m_width);
    return doc;
}

QPageLayout PageLayout::paper() const { return m_printer.pageLayout(); }

int PageLayout::resolution() const { return m_printer.resolution(); }

int PageLayout::pageCount() const { return static_cast<int>(m_pages.pages.size()); }

void PageLayout::paintPage(QPainter& painter, int index) const {
    const int pages = pageCount();
    painter.save();
    painter.scale(m_scale, m_scale);
    if (m_report.pageHeader)
        if (const auto header = document(m_report.pageHeader(index + 1, pages)))
            header->drawContents(&painter);

    const BodySlice& page = m_pages.pages.at(index);
    qreal y = m_headerHeight;
    if (page.heading >= 0) {
        const BodySlice& heading = m_pages.headings.at(page.heading);
        paintSlice(painter, heading, y);
        y += heading.bottom - heading.top;
    }
    const qreal room =
        m_headerHeight + m_bodyHeight - y - (page.bottom - page.top) - page.bottomBleed;
    if (page.lastRowText >= 0 && room > 1)
        paintStretched(painter, page, y, room);
    else
        paintSlice(painter, page, y);

    if (m_report.pageFooter)
        if (const auto footer = document(m_report.pageFooter(index + 1, pages))) {
            painter.translate(0, m_height - footer->size().height());
            footer->drawContents(&painter);
        }
    painter.restore();
}

void PageLayout::paintSlice(QPainter& painter, const BodySlice& slice, qreal y) const {
    painter.save();
    painter.translate(0, y - slice.top);
    const QRectF shown(0, slice.top - slice.topBleed, m_width,
                       slice.bottom - slice.top + slice.topBleed + slice.bottomBleed);
    painter.setClipRect(shown);
    QAbstractTextDocumentLayout::PaintContext context;
    // A line that only touches a cut is on the other page: it is not painted here at all,
    // so that the text of a PDF holds every line once.
    context.clip = shown.adjusted(0, 1, 0, -1);
    context.palette.setColor(QPalette::Text, Qt::black);
    // Qt draws a block from the last of its lines above the clip: a block parted at the slice's
    // top would print that line here too, clipped away but in the PDF's text. Those blocks are
    // drawn line by line instead.
    QList<QTextBlock> parted;
    QAbstractTextDocumentLayout& layout = *m_body->documentLayout();
    for (int number = slice.partedFirst; number >= 0 && number <= slice.partedLast; ++number) {
        QTextBlock block = m_body->findBlockByNumber(number);
        const QRectF rect = layout.blockBoundingRect(block);
        if (!block.isVisible() || !block.layout() || rect.top() >= context.clip.top() ||
            rect.bottom() <= context.clip.top())
            continue;
        block.setVisible(false);  // a mark for the drawing only: the layout stays as it is
        parted << block;
    }
    layout.draw(&painter, context);
    painter.setPen(Qt::black);
    for (QTextBlock& block : parted) {
        block.setVisible(true);
        const QTextLayout& text = *block.layout();
        const QPointF origin =
            layout.blockBoundingRect(block).topLeft() - text.boundingRect().topLeft();
        for (int i = 0; i < text.lineCount(); ++i) {
            const QTextLine line = text.lineAt(i);
            const qreal top = origin.y() + line.y();
            if (top + line.height() > context.clip.top() && top < context.clip.bottom())
                line.draw(&painter, origin);
        }
    }
    painter.restore();
}

// The row's borders below its text are painted in three parts: what is above a thin strip
// under the text, the strip drawn `room` taller (it holds only the upright borders of the
// cells), and the rest moved down by `room`.
void PageLayout::paintStretched(QPainter& painter, const BodySlice& slice, qreal y,
                                qreal room) const {
    const qreal under = (slice.bottom - slice.bottomBleed - slice.lastRowText) / 2;
    const qreal stripTop = slice.lastRowText + under / 2;
    const qreal stripBottom = slice.lastRowText + under;
    if (under <= 0 || stripTop <= slice.top) {
        paintSlice(painter, slice, y);
        return;
    }
    BodySlice above = slice;
    above.bottom = stripTop;
    above.bottomBleed = 0;
    paintSlice(painter, above, y);

    BodySlice below = slice;
    below.top = stripBottom;
    below.topBleed = 0;
    paintSlice(painter, below, y + (stripBottom - slice.top) + room);

    const qreal strip = stripBottom - stripTop;
    painter.save();
    painter.translate(0, y + (stripTop - slice.top));
    painter.scale(1, (strip + room) / strip);
    painter.translate(0, -stripTop);
    const QRectF shown(0, stripTop, m_width, strip);
    painter.setClipRect(shown);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = shown;
    m_body->documentLayout()->draw(&painter, context);
    painter.restore();
}

int PageLayout::pageOf(const QString& text) const {
    if (text.isEmpty()) return -1;
    const QTextCursor found = m_body->find(textAcrossBreaks(text));
    if (found.isNull()) return -1;
    return m_pages.pageAt(m_body->documentLayout()->blockBoundingRect(found.block()).top());
}

PageLayout::Blocks PageLayout::blocksOn(int page) const {
    Blocks blocks;
    if (page < 0 || page >= pageCount()) return blocks;
    const BodySlice& slice = m_pages.pages.at(page);
    const QAbstractTextDocumentLayout& layout = *m_body->documentLayout();
    // A block on the page reaches below its top and starts above its foot: the rows of the
    // pages around end and start in the gaps halfway between two rows' text.
    for (QTextBlock block = m_body->begin(); block.isValid(); block = block.next()) {
        const QRectF rect = layout.blockBoundingRect(block);
        if (rect.bottom() <= slice.top + 1 || rect.top() >= slice.bottom - 1) continue;
        if (blocks.first < 0) blocks.first = block.blockNumber();
        blocks.last = block.blockNumber();
    }
    return blocks;
}

QList<int> PageLayout::pagesHolding(const Blocks& blocks) const {
    const QTextBlock first = m_body->findBlockByNumber(blocks.first);
    const QTextBlock last = m_body->findBlockByNumber(blocks.last);
    if (!first.isValid() || !last.isValid()) return {};
    const QAbstractTextDocumentLayout& layout = *m_body->documentLayout();
    const QRectF lastRect = layout.blockBoundingRect(last);
    QList<int> pages;
    for (int page = m_pages.pageAt(layout.blockBoundingRect(first).top());
         page <= m_pages.pageAt(qMax(lastRect.top(), lastRect.bottom() - 1)); ++page)
        pages << page;
    return pages;
}

}  // namespace reports
