#pragma once

#include <QString>
#include <memory>

#include "platform/reports/RenderedReport.h"

class QPainter;
class QPrinter;
class QTextDocument;

namespace reports {

// A rendered report laid out on the pages of one printer (the real printer, a PDF file or
// the viewer's preview): the page header on top of every page, the body cut into pages
// between them, the page footer at the bottom. Sizes are the printer's device pixels, so
// templates give widths in per cent and type sizes in points.
//
// A heading is never the last thing on a page: a group heading row (a table row made of
// one cell across the whole table, followed by an ordinary row) or a heading paragraph
// (an <h1>..<h6>, or a paragraph all in bold that heads a table) that would end a page
// goes to the next page with the first rows it heads.
class PageLayout {
public:
    PageLayout(const RenderedReport& report, QPrinter& printer);
    ~PageLayout();

    int pageCount() const;
    // Paints one page (from 0) with the painter's origin at the page's printable corner.
    void paintPage(QPainter& painter, int index) const;
    // The page (from 0) on which the text first appears in the body; -1 when it does not.
    int pageOf(const QString& text) const;

private:
    std::unique_ptr<QTextDocument> document(const QString& html) const;

    const RenderedReport& m_report;
    QPrinter& m_printer;
    qreal m_width = 0;
    qreal m_height = 0;
    qreal m_headerHeight = 0;
    qreal m_footerHeight = 0;
    qreal m_bodyHeight = 0;
    std::unique_ptr<QTextDocument> m_body;
};

}  // namespace reports
