#pragma once

#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <memory>

#include "platform/reports/BodyPages.h"
#include "platform/reports/LineBreaks.h"
#include "platform/reports/RenderedReport.h"

class QPainter;
class QPrinter;
class QTextDocument;

namespace reports {

// The smallest type a page is shrunk to, in points on the sheet: past it long words break
// instead (only figures, dates, times and slip numbers that need more room than the sheet has
// at this size shrink the page further).
constexpr qreal kSmallestReadableType = 6;

// A rendered report laid out on the pages of one printer (the real printer, a PDF file or
// the viewer's preview): the page header on top of every page, the body cut into pages
// between them (see BodyPages for where it is cut), the page footer at the bottom. Sizes are
// the printer's device pixels, so templates give widths in per cent and type sizes in points.
// No word is broken inside itself; a page whose words need more than the sheet's width is laid
// out wider and painted shrunk onto the sheet, down to the smallest readable type (see
// LineBreaks for the words that break past it).
// The body is laid out once, as one long page; each page paints its stretch of it.
class PageLayout {
public:
    // Lays the report out for the printer (kept by the caller as long as the layout).
    PageLayout(const RenderedReport& report, QPrinter& printer);
    // Lays the report out for a sheet of this paper, whatever printer prints it later: the
    // layout has a device of its own, a PDF file's, so that every printer and file gets the
    // same pages.
    PageLayout(const RenderedReport& report, const QPageLayout& paper);
    ~PageLayout();

    // The paper, orientation and margins the pages are laid out for.
    QPageLayout paper() const;
    // Dots per inch of the pixels the pages are laid out in.
    int resolution() const;
    QString title() const { return m_report.title; }

    int pageCount() const;
    // Paints one page (from 0) with the painter's origin at the page's printable corner.
    void paintPage(QPainter& painter, int index) const;
    // The page (from 0) on which the text first appears in the body; -1 when it does not.
    int pageOf(const QString& text) const;

    // Where the body prints on every page, below the header and above the footer: in the
    // coordinates paintPage paints in (the layout's pixels from the printable corner).
    QRectF bodyArea() const;

    // The smallest type the pages print, in points on the layout's sheet.
    qreal smallestTypeOnSheet() const;

    // The body's blocks (its paragraphs and table cells, by number) from the first to the last
    // that a page shows. Every layout of a report has the same blocks, whatever its paper and
    // wherever its long words were let break: the breaks go inside blocks.
    struct Blocks {
        int first = -1;
        int last = -1;  // -1: the page shows none
    };
    Blocks blocksOn(int page) const;
    // The pages (from 0), first to last, that hold these blocks of the body; none for none.
    QList<int> pagesHolding(const Blocks& blocks) const;

private:
    PageLayout(const RenderedReport& report, std::unique_ptr<QPrinter> device);

    // Lays the page out in a printable area of this size (in the layout's own pixels); returns
    // the width its widest block (header, body or footer) needs.
    qreal layOut(qreal width, qreal height);

    // The smallest type of the page header, body and footer, in points.
    qreal smallestTypeOfPage() const;
    // The scale at which the smallest type of the page prints at the smallest readable size.
    qreal readableScale() const;

    std::unique_ptr<QTextDocument> document(const QString& html) const;
    // Paints the stretch of the body with its top at `y` of the page.
    void paintSlice(QPainter& painter, const BodySlice& slice, qreal y) const;
    // Paints the slice with its last row reaching `room` further down.
    void paintStretched(QPainter& painter, const BodySlice& slice, qreal y, qreal room) const;

    const RenderedReport& m_report;
    std::unique_ptr<QPrinter> m_ownDevice;  // set when the layout has a device of its own
    QPrinter& m_printer;
    // The layout's pixels to the sheet's: below 1 when the page is shrunk onto the sheet.
    qreal m_scale = 1;
    // Past the smallest readable type, long text words break rather than shrink the page.
    LongWords m_longWords = LongWords::StayWhole;
    qreal m_width = 0;
    qreal m_height = 0;
    qreal m_headerHeight = 0;
    qreal m_footerHeight = 0;
    qreal m_bodyHeight = 0;
    std::unique_ptr<QTextDocument> m_body;
    BodyPages m_pages;
};

}  // namespace reports
