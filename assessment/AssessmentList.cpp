/*
 * Reads the assessment list through two stored procedures and classifies a listed row's payment
 * status text.
 */
#include "assessment/AssessmentList.h"

#include "platform/database/Connection.h"

db::RecordSet listAssessments(db::Connection& connection) {
    return connection.call(QStringLiteral("CLINICAL_AREA.sp_PulmoAssessment"));
}

db::RecordSet searchAssessments(db::Connection& connection, const QString& text) {
    return connection.call(QStringLiteral("CLINICAL_AREA.sp_PulmoAssessmentByName"), {text});
}

AssessmentPayment paymentStatusOf(const QString& statusText) {
    // The receipt test runs first, so any text holding "OR" counts as paid before the exact
    // "REVOKED" match is tried.
    if (statusText.contains(QLatin1String("OR"), Qt::CaseSensitive)) return AssessmentPayment::Paid;
    if (statusText == QLatin1String("REVOKED")) return AssessmentPayment::Revoked;
    return AssessmentPayment::Unpaid;
}
