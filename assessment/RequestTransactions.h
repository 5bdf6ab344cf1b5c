#pragma once

#include <QString>

namespace db {
class Connection;
class RecordSet;
}  // namespace db

// The request-transaction list's rows by result position.
namespace RequestTransactionColumn {
enum {
    LineKey,
    HospNum,
    IdNum,
    PatientName,
    ItemID,
    Description,
    TransDate,
    Amount,
    Reference,
    Printed
};
}

// The department's request transactions for a search text ("" lists the current day).
db::RecordSet listRequestTransactions(db::Connection& connection, const QString& deptCode,
                                      const QString& text);

// A reference beginning with the capital letters "OR" is a payment at the cashier.
bool isCashReference(const QString& reference);

// Marks the request form of a transaction printed where it is not yet: the paid assessment
// lines of a cashier's reference, else the patient's request lines under the charge slip.
// Returns the number of lines marked.
int markRequestFormPrinted(db::Connection& connection, const QString& hospNum,
                           const QString& reference);
