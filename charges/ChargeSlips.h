#pragma once

#include <QString>

namespace db {
class Connection;
class RecordSet;
}  // namespace db

// Charge slips after their posting: a patient's slips, the re-print of one, the hand
// setting of the next slip number and the search of request transactions.

// The patient's slips, newest first; the slip number stands in the second column.
db::RecordSet patientChargeSlips(db::Connection& connection, const QString& patientNumber);

// Fills this run's print buffer with the lines of `slipNumber` and writes the re-print's
// audit line, in one transaction. Answers the slip number as stored (blanks kept), or an
// empty text when the slip has no lines (nothing is changed then).
QString refillSlipForReprint(db::Connection& connection, const QString& slipNumber,
                             const QString& deptCode);

// True when the laboratory's slip register knows "C" + number + "W".
bool isInLaboratoryRegister(db::Connection& connection, const QString& number);

// The department's next charge-slip counter.
QString currentSlipCounter(db::Connection& connection);

// Sets the next charge-slip counter to the typed number. Answers why the number is
// refused (nothing changed), or an empty text once it is stored. A number is accepted
// when it is a whole number not below the current counter, no slip of the department
// ("C" n "PA") or of the cash link ("C" n "R") carries it yet, and the laboratory's
// register does not know "C" n "W".
QString setSlipCounter(db::Connection& connection, const QString& typed);

// The request transactions of the department matching a search text.
db::RecordSet searchRequestTransactions(db::Connection& connection, const QString& deptCode,
                                        const QString& text);

// A reference that marks a line paid at the cashier: an official receipt, "OR…".
bool isReceiptReference(const QString& reference);
