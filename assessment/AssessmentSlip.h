#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantList>

struct CashAssessment;

// The assessment slip "AssessSlip.rpt": fourteen values by position, read with the lines
// of this run's slip print buffer.

// Who prints and for which hospital.
struct SlipPrinter {
    QString EmployeeName;
    QString EmployeeCode;
    QString Company;
    QString Address;
};

// The values of the first print, right after the save.
QVariantList firstPrintSlipValues(const CashAssessment& assessment, const QString& number,
                                  const SlipPrinter& printer, const QDateTime& printedAt);

// The values of a reprint from the assessment list: the patient's name as listed and the
// server's date.
QVariantList reprintSlipValues(const QString& number, const QString& listedName,
                               const SlipPrinter& printer, const QDate& serverDate);

// The printer of this run: the logged-in user and the hospital settings.
SlipPrinter currentSlipPrinter();

// Opens the slip with the values and shows it in the viewer under the caption.
void showAssessmentSlip(const QVariantList& values, const QString& caption);
