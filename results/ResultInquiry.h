#pragma once

#include <QString>
#include <QVariantList>
#include <optional>

#include "platform/database/RecordSet.h"

namespace db {
class Connection;
}

// What the result inquiry reads: the patients found, a patient's resulted exams and the
// log-book line of a request. Nothing here shows a window.
namespace results {

enum class InquiryPatients { Regular, Cash };

// "Y" for walk-in (cash) patients, "N" for regular ones.
QString cashFlag(InquiryPatients kind);

// The patient search's arguments (mode, last name, first name, hospital number) for the
// "Search By" choice and the text as typed: "Last Name" splits the text at its first
// comma into last and first name, "Hosp. No." takes it whole. A choice that names no
// search gives none.
std::optional<QVariantList> inquirySearchArguments(const QString& searchBy, const QString& text);

// The patients of that kind the arguments find: hospital number and name first.
db::RecordSet findInquiryPatients(db::Connection& connection, InquiryPatients kind,
                                  const QVariantList& arguments);

// The patient's resulted exams, newest first ("Trans. No.", "trans. date", "Exam",
// "user id", and the patient's "last name", "first name", "middle name").
db::RecordSet resultedExams(db::Connection& connection, const QString& cashFlag,
                            const QString& hospNum);

// The department's log-book line of a resulted request.
struct LogBookEntry {
    QString HospNum, IDNum, Requestnum;
};
std::optional<LogBookEntry> findLogBookEntry(db::Connection& connection, const QString& requestNum);

}  // namespace results
