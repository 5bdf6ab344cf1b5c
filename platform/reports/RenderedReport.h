#pragma once

#include <QList>
#include <QPageSize>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>

#include "platform/database/RecordSet.h"

namespace reports {

struct Template;
struct QueryDecl;

// One entry of the viewer's group tree: a group's heading and its inner groups.
struct GroupOutline {
    QString text;
    QList<GroupOutline> children;
};

// A report with its data filled in: HTML for the body and, per page, for the page header
// and footer. Everything the report puts out (viewer, printer, PDF, spreadsheet) is made
// from this.
struct RenderedReport {
    QString title;
    bool landscape = false;
    QPageSize::PageSizeId paper = QPageSize::Letter;
    QString bodyHtml;
    std::function<QString(int page, int pages)> pageHeader;  // page counts from 1
    std::function<QString(int page, int pages)> pageFooter;
    QList<GroupOutline> outline;
};

struct QueryResult {
    const QueryDecl* query = nullptr;
    db::RecordSet rows;
};

// Fills the template's Mustache parts. `values` are the parameters and built-in values
// by name, as they read on the page; `results` the rows of each query. Names are matched
// case-insensitively, as column names are.
std::shared_ptr<RenderedReport> renderTemplate(const Template& tmpl,
                                               const QList<QPair<QString, QString>>& values,
                                               const QList<QueryResult>& results);

}  // namespace reports
