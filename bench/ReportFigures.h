#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "bench/Figure.h"

namespace db {
class Connection;
}
namespace reports {
class Report;
}

// The in-patient summary report of March of the generated year, opened and not yet filled.
std::shared_ptr<reports::Report> inPatientReportOfAMonth(db::Connection& c,
                                                         const QString& reportsFolder);

// The department's reports at a hospital's size, from the templates in `reportsFolder`:
// the income report and the in-patient summary report filled for a month and for a
// quarter (the report engine's render beside the template's statements run bare), the
// in-patient summary report of a month written to PDF and shown in the viewer.
std::vector<Figure> reportFigures(db::Connection& c, const QString& reportsFolder);

// The in-patient summary report of a month written to PDF, beside its floor: the same body
// laid out once at the page's width, without pages cut, headings kept or page header and
// footer, and painted page by page into a PDF file the same way.
Figure reportPdfFigure(db::Connection& c, const QString& reportsFolder);

// The report viewer showing the first page of the in-patient summary report of a month,
// filled beforehand, in a full-HD window; its "floor" is the same report's whole PDF, which
// the viewer's first page must take at most half the time of.
Figure viewerFirstPageFigure(db::Connection& c, const QString& reportsFolder);
