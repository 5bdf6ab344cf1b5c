#pragma once

#include <QString>

namespace db {
class Connection;
}

// The status icon of a requested line ("revoke", "paid" or "pending"), from its status as
// the pharmacy's letters read ("REVOKED", "PROCESSED" or "PENDING").
QString requestStatusIcon(const QString& PharmacyStatus);

// Why a listed line cannot be revoked ("Request was already revoked." for the letter "R",
// "Cannot revoked processed or paid requests."); empty when it may be. The letter is the one
// read without its blanks.
QString revocationRefusal(const QString& StatusLetter, const QString& PharmacyStatus);

// Revokes one of the department's lines to the pharmacy or the central supply, the row
// `NurseLineID` of the communication file, and its pending twin in the log book (the line of
// the same request that the pairing of the two files gives it), in one transaction. The line
// changes only while it is still revocable (not revoked, processed or paid now, whatever the
// list showed); no other line of its request number is touched, an earlier asking's among
// them. True when the line changed; otherwise nothing is kept and the result is false. A
// database failure raises db::DbError with nothing kept.
bool revokeRequestedLine(db::Connection& connection, qint64 NurseLineID);
