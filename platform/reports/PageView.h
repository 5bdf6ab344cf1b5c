#pragma once

#include <QAbstractScrollArea>
#include <QRectF>
#include <vector>

namespace reports {

class PageLayout;

// The pages of a laid-out report one under the other, as the printer prints them. A page is
// painted only when it comes into view, so that a report of hundreds of pages shows its first
// page as soon as it is laid out.
class PageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PageView(QWidget* parent = nullptr);

    // Shows the pages of `layout` (kept by the caller while they are shown), starting at the
    // top of the first. `paper` is the sheet and `printable` the part of it the layout paints
    // on, in the pixels of a device of `dpi` dots per inch. A null layout shows nothing.
    void setPages(const PageLayout* layout, const QRectF& paper, const QRectF& printable,
                  qreal dpi);

    // 1 fits the page width, 2 the whole page; other values are per cent of the paper's size.
    void setZoom(int zoom);

    int pageCount() const;
    int currentPage() const;  // from 1: the page in the middle of the view; 0 for none
    void showPage(int page);  // from 1: its top at the top of the view
    // How many pages have been painted since the pages were set.
    int paintedPageCount() const;

signals:
    void currentPageChanged();

protected:
    // Home and End go to the first and the last page.
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // Where the view's top is: a page (from 0) and how far down it, in parts of its height.
    struct Place {
        int page = 0;
        qreal down = 0;
    };
    qreal scale() const;  // screen pixels per device pixel
    QSize pageSize() const;
    int pageTop(int index) const;  // in the scrolled area
    Place placeAtTop() const;
    // Sizes the scrolled area for the scale and puts `place` at the top of the view.
    void arrange(const Place& place);
    void paintPage(QPainter& painter, int index, const QRect& sheet);

    const PageLayout* m_layout = nullptr;
    QRectF m_paper;
    QRectF m_printable;
    qreal m_dpi = 1;
    int m_zoom = 1;
    std::vector<bool> m_painted;
    int m_lastCurrentPage = 0;
};

}  // namespace reports
