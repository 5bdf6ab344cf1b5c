#pragma once

#include <QString>
#include <QVariantList>

struct ReportCommand;
class frmMainMenu;

// Runs the report item of the menu bar as the client site has it: its right, its date
// question (a cancel ends it silently), then launchReport with the row's export offer.
void runReportMenuItem(frmMainMenu& window, const QString& item);

// Opens the row's report and shows it in the viewer (modal): the census preparation first,
// the template check, the report with the row's values, the export offer when asked.
// A database failure ends it with an error box.
void launchReport(const ReportCommand& row, bool offerExport);

// The row's parameter values in order, read now.
QVariantList reportParameterValues(const ReportCommand& row);

// The title of the missing-template message: the program's title and version.
QString templateCheckTitle();
