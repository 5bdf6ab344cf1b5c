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
};

// Revokes the listed line in each file that holds it, in one transaction: its row of the
// communication file, and its log-book twin, the line of the same request that the pairing of
// the two files gives it among that department's lines open by the pharmacy's letters (not
// revoked here, processed or paid). The row changes only while it still holds what the list
// showed (admission, request number, item and reference, each without its blanks: a row deleted
// and its number taken by another request is not that line) and is still revocable (not revoked
// here, processed or paid now, whatever the list showed); no other line of its request number is
// touched, an earlier asking's among them. True when the line was revoked in each file that
// holds it; otherwise nothing is kept and the result is false. A database failure raises
// db::DbError with nothing kept.
bool revokeRequestedLine(db::Connection& connection, const ListedRequestLine& listed);
