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

// A line of the department's to the pharmacy or the central supply as the status list showed
// it: its row of the communication file and the values listed beside it.
struct ListedRequestLine {
    qint64 NurseLineID = 0;
    QString IdNum;
    QString RequestNum;
    QString ItemID;
    QString referencenum;
    QString RequestDate;  // as stored when the list was read
};

// What became of a revocation.
enum class RevocationOutcome {
    Revoked,         // the line is revoked ('R') in each file that holds a row of it
    Processed,       // the line is processed or paid in a file: nothing was changed
    AlreadyRevoked,  // revoked here ('R') since the list was read: nothing was changed
    NotRevoked       // the line is no longer what the list showed: nothing was changed
};

// What the status window says of a revocation that did not revoke: the refusal of a listed line
// of that status for Processed and AlreadyRevoked, else "Record Not Successfully Revoked".
QString revocationOutcomeRefusal(RevocationOutcome outcome);

// Revokes the listed line in each file that holds it, in one transaction: its row of the
// communication file, and its row of the log book, the line of the same asking that the pairing
// of the two files gives it among every asking of that request, whatever their status: a row
// naming the department first, else one naming no department that no other asking pairs with
// (so that another asking's row, or another department's, is never taken for it).
// The row changes only while it still holds what the list showed (admission, request number, item
// and reference, each without its blanks, and the moment its request date names, in whatever form:
// a row deleted and its number taken by another request or asking, or rewritten with another
// moment, is not that line) and is still one of the department's lines to the pharmacy or the
// central supply, not revoked here. When either row of the asking is processed or paid now,
// whatever the list showed, nothing changes and the answer is Processed. A database failure raises
// db::DbError with nothing kept.
RevocationOutcome revokeRequestedLine(db::Connection& connection, const ListedRequestLine& listed);
