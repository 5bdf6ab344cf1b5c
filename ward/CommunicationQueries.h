#pragma once

#include <QString>
#include <QVariantList>

#include "platform/database/RecordSet.h"

namespace db {
class Connection;
}

// The ward request inbox without its window: the list, how a row looks, what a row hands
// on, and the print flag and revocation with their audit lines.

// Columns of the inbox list, read by position.
namespace WardRequestColumn {
enum : int {
    IdNum = 0,  // admission or registration number: the key of every action
    PatientName = 1,
    RoomID = 3,
    RequestDate = 5,
    NursingRemarks = 6,
    RequestingNurse = 7,
    PatientKind = 8,  // "I" in-patient, "O" out-patient
    RequestCode = 9,  // "00": ordered by another doctor (QLB)
    StationID = 11,
    Printed = 12,      // "P": the request form was printed
    Highlighted = 13,  // "Y": drawn in red bold on light green
    Count = 14         // the list has at least this many columns
};
}

// The grid widths of the columns, in twips (0 hides; the last keeps the grid's default).
extern const QList<int> kWardRequestColumnWidths;

// How a row is drawn. A highlighted row shows the highlight even when it was printed.
enum class WardRequestLook { Plain, Printed, Highlighted };
WardRequestLook wardRequestLook(const QString& printedCell, const QString& highlightCell);

// The pending ward requests; a list with fewer columns than the inbox reads raises.
db::RecordSet loadWardRequests(db::Connection& connection);

// The key values of one row, trimmed.
struct WardRequestKey {
    QString IdNum;
    QString PatientKind;
    QString RequestCode;
};

// The row that lists the admission's request of that code (compared trimmed), or -1 when
// the list no longer holds it.
int wardRequestRow(const db::RecordSet& requests, const WardRequestKey& key);

// The nine values of the nurse request form: the admission number as listed, the hospital's
// name and address, columns 1, 11, 3, 5 and 7 as listed, the user's name.
QVariantList nurseRequestFormParameters(const QStringList& rowTexts, const QString& company,
                                        const QString& address, const QString& userName);

// Marks the admission's request forms printed (only the recognized "00" requests with
// `recognized`) and writes the audit line, in one transaction.
void markRequestFormPrinted(db::Connection& connection, const QString& idNum, bool recognized);

// Revokes the admission's request of that code and writes the audit line, in one
// transaction. Raises when the request is no longer pending.
void revokeWardRequest(db::Connection& connection, const QString& requestCode,
                       const QString& idNum);

// Whether an out-patient registration exists for charge entry.
bool outPatientExists(db::Connection& connection, const QString& registrationNumber);
