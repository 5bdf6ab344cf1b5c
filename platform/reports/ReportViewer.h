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
// first page; a page is painted when it comes into view, printing and export are whole.
class ReportViewer : public QWidget {
    Q_OBJECT
public:
    explicit ReportViewer(QWidget* parent = nullptr);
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
    // Asks for a printer and prints.
    void printReport();
    // Asks for a file and writes the report to it as PDF or as an Excel workbook.
    void exportReport();
    // Writes the report to the file, as PDF for ".pdf" and as an Excel workbook for ".xlsx".
    // Raises ReportError.
    void exportTo(const QString& path);

    int pageCount() const;
    int currentPage() const;       // from 1
    void showPage(int page);       // from 1
    int paintedPageCount() const;  // the pages painted on the screen so far

    QTreeWidget* groupTree() const { return m_groupTree; }

private:
    void forgetPages();
    void updatePageLabel();
    void fillGroupTree();
    void addOutline(QTreeWidgetItem* parent, const GroupOutline& entry);
    void showGroup(QTreeWidgetItem* item);

    std::shared_ptr<Report> m_report;
    std::shared_ptr<const RenderedReport> m_rendered;
    std::unique_ptr<QPrinter> m_printer;      // the one printing goes to
    std::unique_ptr<QPrinter> m_pagePrinter;  // the pages shown are laid out for it
    std::unique_ptr<PageLayout> m_layout;
    PageView* m_pages = nullptr;
    QTreeWidget* m_groupTree = nullptr;
    QLabel* m_pageLabel = nullptr;
    QComboBox* m_zoomBox = nullptr;
};

// Fills a viewer window: the viewer (named "CRViewer1") over the whole content, the window
// resizable with maximise and minimise buttons.
ReportViewer* placeViewer(QWidget* window, QWidget* content);

}  // namespace reports
