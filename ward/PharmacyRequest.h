#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/ui/CellRefusal.h"

namespace db {
class Connection;
}

// The columns of the sender's grid. The generic flag of each line is kept in a hidden column,
// so that a line sent later keeps the kind of its own look-up.
namespace PharmacyColumn {
enum { Unused = 0, Code, Description, Dosage, Quantity, Remark, Generic, Count };
}

// A medicine request of the pharmacy request sender: one patient, the requesting doctor and
// the filled grid lines. Each line is sent under its own pharmacy reference number ("PH" +
// the counter) to both request files of the nursing station.

struct PharmacyRequestLine {
    int row = 0;  // the grid line it came from, for messages
    QString itemCode;
    QString itemName;
    QString dosage;
    QString quantity;  // as typed; must be a number above zero
    QString remark;
    bool generic = false;  // the item was taken by its generic name
};

struct PharmacyRequest {
    QString patientType;  // "I" in-patient, "O" registered out-patient, "W" walk-in
    QString hospNum;
    QString idNum;  // admission, registration or walk-in number
    QString doctorCode;
    QString employeeCode;
    QList<PharmacyRequestLine> lines;
};

// Why the request cannot be sent, nothing when it can: a patient without a number, no line, or
// a line whose quantity is not a number above zero, is past the largest figure the program
// takes or has more decimals than a stored quantity keeps; a refused quantity names its cell.
CellRefusal pharmacyRequestRefusal(const PharmacyRequest& request);

// The quantity as the procedures receive it: the number in its shortest form (2, 1.5).
QString pharmacyQuantityText(const QString& typed);

// Sends every line in one transaction: per line a reference drawn from the counter, the
// nurse-communication line, then the log-book line. Returns the references in line order.
// Any failure raises db::DbError and leaves nothing written, counter included.
QStringList sendPharmacyRequest(db::Connection& connection, const PharmacyRequest& request);
