#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "charges/ChargeGridRow.h"
#include "charges/PatientFlags.h"
#include "charges/WardRequestRows.h"
#include "platform/database/Money.h"

namespace db {
class Connection;
}

// The lines a charge-entry window opens with: a ward nurse's pending request for the
// patient, or the department's lines a cashier's receipt paid for.

// One requested item as the grid takes it.
struct WardRequestLine {
    ChargeGridRow row;            // fixed-rate flag, department, code, description, type, price,
                                  // quantity, amount and base price
    QString requestNum;           // the ward's number, stamped back when the line is posted
    WardRequestRows wardRows;     // the ward's rows the line stands for
    Money addition;               // the fixed amount a STAT line carries besides its price
    std::optional<bool> statBox;  // what the line does to the STAT box, if anything
    std::optional<bool> holidayBox;
};

struct WardRequest {
    QString DoctorID;  // the first line's doctor
    QString DoctorName;
    QList<WardRequestLine> lines;
};

// Where the window is and what the site does with a STAT line.
struct WardPreFillRules {
    ChargeEntryMode mode = ChargeEntryMode::InPatient;
    QString clientSite;       // HospClientName
    bool surcharges = false;  // HospIsMarkup
};

// The patient's pending ward request. A STAT line ticks the STAT box where surcharges
// are in use, any other line unticks the holiday box; at PZN, in in-patient mode, a STAT
// line also ticks the holiday box and carries 50 more in its amount and base price.
WardRequest readWardRequest(db::Connection& connection, const QString& patientNumber,
                            const WardPreFillRules& rules);

struct CashierReceipt {
    ChargeLines lines;  // code, description, quantity, amount and the department's code
    Money total;
};

// The department's lines paid on an official receipt.
CashierReceipt readCashierReceipt(db::Connection& connection, const QString& orNumber,
                                  const QString& deptCode);

// A receipt total as the window shows it, "##,###.00": 1,350.50, and .00 for nothing.
QString receiptTotalText(Money total);
