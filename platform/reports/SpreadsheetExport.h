#pragma once

#include <QList>
#include <QString>

#include "platform/reports/RenderedReport.h"

namespace reports {

struct SheetCell {
    QString text;
    bool bold = false;
};
using SheetRow = QList<SheetCell>;

// The report as rows of cells, read from the same rendered document the printer gets: the
// first page's header, then the body; each table row is a row of cells, each paragraph
// outside a table a row of one cell.
QList<SheetRow> sheetRows(const RenderedReport& report);

// Writes the report as an .xlsx workbook of one sheet. Plain numbers ("1,234.50", "12")
// are written as numbers; everything else, and every cell that begins with = + - or @, as
// text, so no cell of a report ever becomes a formula. Raises ReportError.
void writeXlsx(const RenderedReport& report, const QString& path);

}  // namespace reports
