#pragma once

#include <QString>

#include "platform/database/RecordSet.h"

namespace db {
class Connection;
}

// The assessment list's rows (one per assessment) are read by position.
namespace AssessmentListColumn {
enum : int { PatientName = 0, AssessmentNumber = 3, PaymentStatus = 5 };
}

// Every assessment, newest first.
db::RecordSet listAssessments(db::Connection& connection);
// The assessments of the patients whose names begin with the text.
db::RecordSet searchAssessments(db::Connection& connection, const QString& text);

// The payment status of a listed assessment: paid when its status holds a receipt number
// (upper-case "OR" anywhere), revoked when it is exactly "REVOKED", unpaid otherwise.
enum class AssessmentPayment { Unpaid, Paid, Revoked };
AssessmentPayment paymentStatusOf(const QString& statusText);
