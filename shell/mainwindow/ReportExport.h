#pragma once

#include <QDateTime>
#include <QString>

// The spreadsheet export some reports offer before they are shown.

// The file a report is exported to: in the user's documents folder, the template's name
// without folder and extension, ".", the time "yyyy.MM.dd.hh.mm.ss" (24-hour clock), ".xlsx".
QString reportExportPath(const QString& templatePath, const QDateTime& now);

// Asks "Do you wish to export the report?" and on Yes writes the open report
// (Program().CurrentReport) to reportExportPath at the workstation's time, then says where.
// The documents folder is not created. False when the export failed: the user has been
// told why and the report is released.
bool ExportReportToDisk(const QString& templatePath);
