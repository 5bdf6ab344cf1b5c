#pragma once

#include <QTextDocument>
#include <QVariantList>

#include "platform/reports/RenderedReport.h"
#include "platform/reports/Report.h"
#include "services/ProgramContext.h"
#include "services/reports/ReportService.h"

// The text a template of the Reports folder prints when a window opens it with these
// positional values on CLINICAL_AREA; empty when it cannot be opened.
inline QString printedText(const QString& file, const QVariantList& values) {
    if (!OpenReport(ReportPath(file), QStringLiteral("CLINICAL_AREA"), values)) return QString();
    QTextDocument document;
    document.setHtml(Program().CurrentReport->render()->bodyHtml);
    Program().CurrentReport.reset();
    return document.toPlainText();
}
