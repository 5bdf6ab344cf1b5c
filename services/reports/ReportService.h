#pragma once

#include <QString>
#include <QVariantList>

namespace reports {
class ReportTable;
}

// The report service: every window prints the same way. It opens a template of the
// program's Reports folder into the one open report (Program().CurrentReport) with the
// caller's values, then shows it in the viewer window or prints it at once.

// The path of a template: the program folder, "Reports", the file name.
QString ReportPath(const QString& fileName);
// Tests (and a workstation that keeps its templates elsewhere) name the folder; an empty
// text restores the folder beside the program.
void setReportsFolder(const QString& folder);
QString reportsFolder();

// Opens the template with the caller's values in template order: a value goes to the
// parameter at its position, values beyond the declared parameters are ignored and
// parameters beyond the values get none. The report prints the hospital's name as its first
// text and reads through the user's own connection. The previous report is released. When
// the template cannot be opened, or a value does not fit its parameter, the user is told and
// no report is open; the result says whether one is.
bool OpenReport(const QString& templatePath, const QString& database,
                const QVariantList& parameters);
// As OpenReport; the report's tables are also moved to `database`, and the report prints
// the hospital's address as its second text.
bool OpenReportAt(const QString& templatePath, const QString& database,
                  const QVariantList& parameters);

// Moves a table to another database (keeping the object name) and logs it on there.
// Raises reports::ReportError when `database` is not one of the hospital databases.
void SetTableLocation(reports::ReportTable& table, const QString& database);

// Shows the open report in a fresh viewer window (modal; returns when it is closed) or,
// with `directPrint`, prints it to the default printer without any prompt and opens no
// window. Either way the report is released afterwards. A report that cannot be filled or
// printed is reported to the user.
void ShowReport(bool showGroupTree, const QString& caption, bool directPrint);
