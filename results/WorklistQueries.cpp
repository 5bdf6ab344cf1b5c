/*
 * Turns worklist actions into stored-procedure calls, and checks a chosen request line against the
 * request master table. worklistLoad and worklistSearch only build ProcedureCall values (a
 * procedure name plus its arguments) for the caller to run. waitingRequest is the one function
 * here that queries the connection. The Search By captions are used both for the choice list and
 * for the search dispatch, so the two stay in step.
 */
#include "results/WorklistQueries.h"

#include "platform/database/Connection.h"
#include "platform/database/RecordSet.h"

namespace results {

namespace {
// These captions double as keys: worklistSearch compares the chosen text with these same strings
// exactly, so renaming one changes both the list and the search.
const QString kLastName = QStringLiteral("Last Name");
const QString kChargeSlip = QStringLiteral("Charge Slip");
const QString kAdmissionNo = QStringLiteral("Admission No.");
const QString kHospitalNo = QStringLiteral("Hospital No.");
}  // namespace

const QStringList& searchByChoices() {
    static const QStringList choices{kLastName, kChargeSlip, kAdmissionNo, kHospitalNo};
    return choices;
}

std::optional<CommaSplit> splitAtFirstComma(const QString& text) {
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0) return std::nullopt;
    // Example: "DELA CRUZ, JUAN" gives left "DELA CRUZ," and right " JUAN", and ",X" gives left
    // "," and right "X".
    return CommaSplit{text.left(comma + 1), text.mid(comma + 1)};
}

ProcedureCall worklistLoad(WorklistMode mode) {
    if (mode == WorklistMode::Cancellation)
        return {QStringLiteral("Clinical_Area.sp_PulmoGetCancelRequest"), {}};
    // Result mode passes one empty string argument; a last-name search without a comma calls this
    // same procedure with the typed text instead.
    return {QStringLiteral("Clinical_Area.sp_PulmoGetResultsEntry"), {QString()}};
}

std::optional<ProcedureCall> worklistSearch(WorklistMode mode, const QString& searchBy,
                                            const QString& text) {
    const bool cancel = mode == WorklistMode::Cancellation;
    if (searchBy == kLastName) {
        // A comma switches to the first-name procedures, which get both halves; without a comma
        // the whole text goes to the last-name lookup.
        if (const auto split = splitAtFirstComma(text))
            return ProcedureCall{
                cancel ? QStringLiteral("Clinical_Area.sp_Pulmogetcancelbyfirstname")
                       : QStringLiteral("Clinical_Area.sp_Pulmogetpatientbyfirstname"),
                {split->left, split->right}};
        return ProcedureCall{cancel ? QStringLiteral("Clinical_Area.sp_Pulmogetcancelbylastname")
                                    : QStringLiteral("Clinical_Area.sp_pulmoGetResultsEntry"),
                             {text}};
    }
    // Charge Slip is searchable only in cancellation mode; in result mode it falls through to no
    // value.
    if (searchBy == kChargeSlip && cancel)
        return ProcedureCall{QStringLiteral("Clinical_Area.sp_PulmogetcancelbyChargeSlip"), {text}};
    if (searchBy == kAdmissionNo)
        return ProcedureCall{cancel ? QStringLiteral("Clinical_Area.sp_Pulmogetcancelbyidnum")
                                    : QStringLiteral("Clinical_Area.sp_Pulmogetpatientbyidnum"),
                             {text}};
    if (searchBy == kHospitalNo)
        return ProcedureCall{cancel ? QStringLiteral("Clinical_Area.sp_Pulmogetcancelbyhospnum")
                                    : QStringLiteral("Clinical_Area.sp_Pulmogetpatientbyhospnum"),
                             {text}};
    return std::nullopt;
}

std::optional<WaitingRequest> waitingRequest(db::Connection& connection,
                                             const QString& requestNumber) {
    bool ok = false;
    // The number is parsed before any query, so text such as "12a" or an empty box returns no
    // value without touching the database; surrounding blanks are allowed.
    const qint64 number = requestNumber.trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    const db::RecordSet rs = connection.open(
        R"(SELECT HospNum, IDNum, requestnum FROM CLINICAL_AREA.tbPulmoMaster
            WHERE requestnum = :RequestNum AND requeststatus = 'X')",
        QVariantMap{{QStringLiteral("RequestNum"), number}});
    // Only rows with status X match, so an empty set covers both a missing request and one whose
    // status has moved on.
    if (rs.isEmpty()) return std::nullopt;
    return WaitingRequest{rs.text("HospNum"), rs.text("IDNum"), rs.text("requestnum")};
}

}  // namespace results
