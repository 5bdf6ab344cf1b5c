#pragma once

#include <QPrinter>
#include <QWidget>
#include <memory>

#include "platform/reports/RenderedReport.h"

class QComboBox;
class QLabel;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace reports {

class Report;
class PageLayout;
class PageView;

// The report viewer of the viewer windows: the report's pages with page navigation, zoom,
// print and export, and a group tree beside it when asked for. It opens at the top of the
// first page; a page is painted when it comes into view. The report is laid out once, and
// the printer and the PDF file get the pages shown; only a print on other paper than the
// one shown lays it out again, for that paper.
//
// Keys: Home and End (in the pages), Ctrl+Home and Ctrl+End the first and last page;
// Ctrl+P prints, Ctrl+E exports. The buttons that print and export stand on the left, the
// page buttons and zoom on the right, and the middle of the bar is left free.
class ReportViewer : public QWidget {
    Q_OBJECT
public:
    explicit ReportViewer(QWidget* parent = nullptr);
    // Lets the report go and gives the memory it took back to the system.
    ~ReportViewer() override;

    // The report shown; the viewer keeps it as long as it shows it.
    void setReportSource(std::shared_ptr<Report> report);
    std::shared_ptr<Report> reportSource() const { return m_report; }

    // 1 fits the page width, 2 the whole page; other values are per cent.
    void setZoom(int zoom);
    void setDisplayGroupTree(bool display);
    void setEnableGroupTree(bool enable);
    bool displaysGroupTree() const;

    // Fills the report and shows its pages. Returns false, after telling the user, when
    // the report cannot be filled.
    bool viewReport();
    // Asks for a printer, paper and pages, and prints what the print dialog was given.
    void printReport();
    // Prints on a printer whose print dialog has been answered: the pages it asks for (all,
    // or a range), from the pages shown when its paper is theirs, else from the pages of its
    // paper. A range with no page on that paper is told to the user. The current page is the
    // page shown, shrunk onto a smaller sheet; on a sheet so small that its type would print
    // under the smallest readable size, it is the pages of that sheet's own layout that hold
    // the rows shown.
    void printTo(QPrinter& printer);
    // Asks for a file and writes the report to it as PDF or as an Excel workbook.
    void exportReport();
    // Writes the report to the file, as PDF for ".pdf" (the pages shown) and as an Excel
    // workbook for ".xlsx". Raises ReportError.
    void exportTo(const QString& path);

    int pageCount() const;
    int currentPage() const;       // from 1
    void showPage(int page);       // from 1
    int paintedPageCount() const;  // the pages painted on the screen so far

    QTreeWidget* groupTree() const { return m_groupTree; }

private:
    // Fills the report and lays out its pages. Raises ReportError.
    void fill();
    // The page shown, or the rows it shows on the pages of the printer's own paper (see
    // printTo). Raises ReportError.
    void printCurrentPage(QPrinter& printer);
    // The pages the printer asks for, of this layout. Raises ReportError when there are none.
    void printAskedPages(const PageLayout& layout, QPrinter& printer);
    void forgetPages();
    void updatePageLabel();
    void fillGroupTree();
    void addOutline(QTreeWidgetItem* parent, const GroupOutline& entry);
    void showGroup(QTreeWidgetItem* item);

    std::shared_ptr<Report> m_report;
    std::shared_ptr<const RenderedReport> m_rendered;
    std::unique_ptr<QPrinter> m_printer;   // the one printing goes to
    std::unique_ptr<PageLayout> m_layout;  // the pages shown
    PageView* m_pages = nullptr;
    QTreeWidget* m_groupTree = nullptr;
    QLabel* m_pageLabel = nullptr;
    QComboBox* m_zoomBox = nullptr;
};

// Fills a viewer window: the viewer (named "CRViewer1") over the whole content, the window
// resizable with maximise and minimise buttons.
ReportViewer* placeViewer(QWidget* window, QWidget* content);

}  // namespace reports
