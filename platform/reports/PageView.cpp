/*
 * Shows a laid-out report's pages one under another in a scroll area, each sheet scaled from the
 * layout's device pixels to screen pixels by the zoom. scale() gives the screen size of a sheet.
 * arrange() sizes the scroll bars from that size and puts a remembered Place back at the top, so
 * zooming and resizing keep the reader's spot. paintEvent paints only the sheets the exposed
 * rectangle touches and marks each one as painted. scrollContentsBy reports a change of the middle
 * page. setPages has to come first, and the layout it is given must outlive its use here.
 */
#include "platform/reports/PageView.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "platform/reports/PageLayout.h"

namespace reports {

namespace {

constexpr int kGap = 12;  // screen pixels around and between the pages

}  // namespace

PageView::PageView(QWidget* parent) : QAbstractScrollArea(parent) {
    // Always there, so that fitting the page's width does not take the bar's room away again.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
}

void PageView::setPages(const PageLayout* layout, const QRectF& paper, const QRectF& printable,
                        qreal dpi) {
    m_layout = layout;
    m_paper = paper;
    m_printable = printable;
    // A zero or negative dpi becomes 1, so scale() never divides by zero.
    m_dpi = dpi > 0 ? dpi : 1;
    m_painted.assign(static_cast<std::size_t>(pageCount()), false);
    // No page number equals -1, so the first arrange always emits currentPageChanged.
    m_lastCurrentPage = -1;
    arrange({});
}

void PageView::setZoom(int zoom) {
    // Taken before the zoom changes, because placeAtTop measures with the old page size.
    const Place place = placeAtTop();
    m_zoom = zoom;
    arrange(place);
}

int PageView::pageCount() const { return m_layout ? m_layout->pageCount() : 0; }

int PageView::paintedPageCount() const {
    return static_cast<int>(std::count(m_painted.begin(), m_painted.end(), true));
}

qreal PageView::scale() const {
    if (m_paper.isEmpty()) return 1;
    // For example, a 624-pixel viewport leaves 600 pixels, and a sheet 2550 device pixels wide
    // gives a scale of about 0.235.
    const qreal toWidth = qMax(1, viewport()->width() - 2 * kGap) / m_paper.width();
    if (m_zoom == 1) return toWidth;
    if (m_zoom == 2)
        return qMin(toWidth, qMax(1, viewport()->height() - 2 * kGap) / m_paper.height());
    // Per cent of the physical size: zoom 100 on a 96 dpi screen with a 300 dpi layout gives 0.32.
    return m_zoom / 100.0 * logicalDpiX() / m_dpi;
}

QSize PageView::pageSize() const {
    const qreal s = scale();
    // At least one pixel each way, so placeAtTop never divides by a zero height.
    return QSize(qMax(1, qRound(m_paper.width() * s)), qMax(1, qRound(m_paper.height() * s)));
}

// For a page height of 800, index 2 starts at 12 + 2 * 812 = 1636.
int PageView::pageTop(int index) const { return kGap + index * (pageSize().height() + kGap); }

PageView::Place PageView::placeAtTop() const {
    if (pageCount() == 0) return {};
    const int step = pageSize().height() + kGap;
    const int y = verticalScrollBar()->value() - kGap;
    const int page = qBound(0, y / step, pageCount() - 1);
    // For a scroll value of 1000 and a page height of 800: y = 988, step = 812, page 1, down = 176
    // / 800 = 0.22. In the gap above the first sheet y is negative and down is clamped to 0.
    return {page, qBound<qreal>(0, qreal(y - page * step) / pageSize().height(), 1)};
}

void PageView::arrange(const Place& place) {
    const QSize page = pageSize();
    const int height = pageCount() * (page.height() + kGap) + kGap;
    const int width = page.width() + 2 * kGap;
    verticalScrollBar()->setRange(0, qMax(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(qMax(1, page.height() / 20));
    horizontalScrollBar()->setRange(0, qMax(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    // The very top maps to 0, not to pageTop(0), so the gap above the first sheet stays in view.
    const int top = place.page == 0 && place.down == 0
                        ? 0
                        : pageTop(place.page) + qRound(place.down * page.height());
    verticalScrollBar()->setValue(top);
    viewport()->update();
    // setValue may leave the value unchanged and then calls no scroll, so the current page is
    // checked here directly.
    scrollContentsBy(0, 0);
}

int PageView::currentPage() const {
    if (pageCount() == 0) return 0;
    const int step = pageSize().height() + kGap;
    const int middle = verticalScrollBar()->value() + viewport()->height() / 2 - kGap;
    // From the middle of the view: a value of 0 and a viewport 600 high give 288 / step + 1, which
    // is page 1.
    return qBound(1, middle / step + 1, pageCount());
}

void PageView::showPage(int page) {
    if (pageCount() == 0) return;
    const int index = qBound(1, page, pageCount()) - 1;
    verticalScrollBar()->setValue(index == 0 ? 0 : pageTop(index));
}

void PageView::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_Home) {
        showPage(1);
        return;
    }
    if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_End) {
        showPage(pageCount());
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void PageView::resizeEvent(QResizeEvent* event) {
    // Taken before the base class resizes the viewport, while the old size still holds.
    const Place place = placeAtTop();
    QAbstractScrollArea::resizeEvent(event);
    arrange(place);
}

void PageView::scrollContentsBy(int dx, int dy) {
    // Moves the pixels already painted; Qt then repaints only the strip this uncovers.
    if (dx != 0 || dy != 0) viewport()->scroll(dx, dy);
    const int page = currentPage();
    if (page != m_lastCurrentPage) {
        m_lastCurrentPage = page;
        emit currentPageChanged();
    }
}

void PageView::paintEvent(QPaintEvent* event) {
    if (pageCount() == 0) return;
    QPainter painter(viewport());
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    const QSize size = pageSize();
    // Centred while the sheet is narrower than the view; otherwise the sheet starts at the gap and
    // follows the horizontal bar.
    const int left =
        qMax(kGap, (viewport()->width() - size.width()) / 2) - horizontalScrollBar()->value();
    const int scrolled = verticalScrollBar()->value();
    const QRect exposed = event->rect();
    const int step = size.height() + kGap;
    // The first sheet that can reach the exposed area; the loop stops at the first sheet that
    // starts below it.
    const int first = qMax(0, (exposed.top() + scrolled - kGap) / step);
    for (int index = first; index < pageCount(); ++index) {
        const QRect sheet(left, pageTop(index) - scrolled, size.width(), size.height());
        if (sheet.top() > exposed.bottom()) break;
        if (sheet.intersects(exposed)) paintPage(painter, index, sheet);
    }
}

void PageView::paintPage(QPainter& painter, int index, const QRect& sheet) {
    painter.fillRect(sheet, Qt::white);
    painter.save();
    painter.setClipRect(sheet);
    const qreal s = scale();
    painter.translate(sheet.topLeft());
    painter.scale(s, s);
    // In device pixels after the scale: paintPage of the layout paints from the printable corner,
    // so this offset places that corner on the sheet.
    painter.translate(m_printable.topLeft() - m_paper.topLeft());
    m_layout->paintPage(painter, index);
    painter.restore();
    // Counted by paintedPageCount.
    m_painted[static_cast<std::size_t>(index)] = true;
}

}  // namespace reports
