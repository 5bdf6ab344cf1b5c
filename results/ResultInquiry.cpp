/*
 * Reads behind the result inquiry: turns a search choice and text into stored-procedure arguments,
 * calls the cash or regular patient search, lists a patient's resulted exams and fetches a
 * request's log-book line. Each function is one query or call on the given connection.
 */
#include "results/ResultInquiry.h"

#include "platform/database/Connection.h"

namespace results {

QString cashFlag(InquiryPatients kind) {
    return kind == InquiryPatients::Cash ? QStringLiteral("Y") : QStringLiteral("N");
}

std::optional<QVariantList> inquirySearchArguments(const QString& searchBy, const QString& text) {
    if (searchBy == QLatin1String("Hosp. No."))
        return QVariantList{QStringLiteral("H"), QString(), QString(), text};
    // Choices are compared exactly, including case and spacing; any other text gives nullopt.
    if (searchBy != QLatin1String("Last Name")) return std::nullopt;
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0) return QVariantList{QStringLiteral("L"), text, QString(), QString()};
    // Example: "SMITH,JOHN" gives "SMITH" and "JOHN". Nothing is trimmed, so spaces around the
    // comma stay, and any later commas remain in the first name.
    return QVariantList{QStringLiteral("L"), text.left(comma), text.mid(comma + 1), QString()};
}

db::RecordSet findInquiryPatients(db::Connection& c, InquiryPatients kind,
                                  const QVariantList& arguments) {
    return c.call(kind == InquiryPatients::Cash
                      ? QStringLiteral("Clinical_Area.sp_pulmocashgetpatient")
                      : QStringLiteral("Clinical_Area.sp_pulmogetpatient"),
                  arguments);
}

db::RecordSet resultedExams(db::Connection& c, const QString& cashFlag, const QString& hospNum) {
    return c.call(QStringLiteral("Clinical_Area.sp_pulmogetpatresult"), {cashFlag, hospNum});
}

std::optional<LogBookEntry> findLogBookEntry(db::Connection& c, const QString& requestNum) {
    const db::RecordSet rs =
        c.open(QStringLiteral(
                   R"(SELECT * FROM CLINICAL_AREA.tbPulmoLogBook WHERE requestnum = :RequestNum)"),
               QVariantMap{{QStringLiteral("RequestNum"), requestNum}});
    // No log-book row gives nullopt; otherwise only one row's values are read.
    if (rs.isEmpty()) return std::nullopt;
    return LogBookEntry{rs.text("HospNum"), rs.text("IDNum"), rs.text("Requestnum")};
}

}  // namespace results
