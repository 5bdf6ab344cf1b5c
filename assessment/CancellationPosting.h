#pragma once

#include <QString>
#include <optional>

#include "platform/database/Money.h"

namespace db {
class Connection;
}

// One cancellation as the request cancellation window hands it over: the boxes as shown,
// the request line as it was loaded and the acting user. Nothing here is read from a
// widget: the window gathers it, the posting owns the statements.
struct RequestCancellation {
    QString Reason;        // stored exactly as typed
    QString Room;          // "OPD" for out-patients and walk-in patients
    QString SlipNumber;    // charge slip, or the cashier's receipt "OR..."
    QString IdNum;         // the ID number box
    QString HospNum;       // the hospital number box
    double Quantity = 0;   // the quantity to cancel, already accepted by cancelQuantityRefusal
    Money ReversalAmount;  // the amount of that quantity, positive

    QString PatIdNum;
    QString PatRequestNum;
    QString ItemCode;
    QString RevenueID;
    QString Location;
    QString StockRevenueID;
    QString NurseRequestNum;
    QString BillRevenueID;
    QString BillClass;

    QString EmployeeCode;
    QString DeptCode;       // "PA"
    QString DeptRevenueID;  // "PA"
};

// How a cancellation is posted, decided in this order: a line paid at the cashier (slip
// beginning with "OR"), an admitted patient whose account is open, an admitted patient
// whose account is closed (nothing can be cancelled here), a patient not admitted.
enum class CancellationCase { PaidAtCashier, AdmittedOpen, AdmittedClosed, NotAdmitted };

// Cancels the request line in one transaction: the line to "R" with the reason, the
// ward's nurse records of an admitted patient's exam, the negative bill line or stock-card
// line, the cashier's record, the audit line "CANCEL REQUEST " + slip. A reversal is posted
// only where the charge wrote the bill line (slip and item) or stock card (slip, item and ID
// number) it reverses, slips compared without blanks and letter case. A line that is no
// longer waiting ("X") is refused; so is an exam or doctor's fee of a department charge slip
// whose bill line cannot be found, and a reversal beyond what the bill or stock card still
// holds of the slip and item after earlier credits. A closed account changes nothing and
// writes nothing.
// Raises db::DbError for a refusal or any failure; nothing is kept then.
CancellationCase cancelRequest(db::Connection& connection, const RequestCancellation& request);

// True for a slip of the department's charge entry or late charges ("C" + counter + "PA"),
// whose exams and doctor's fees were billed, so that a missing bill line is a fault; false
// for the cash link's slips ("C" + counter + "R") and the cashier's receipts, which stand
// for charges that never reached a bill. Blanks around it and letter case do not count.
bool isDepartmentChargeSlip(const QString& slipNumber);

// The number formed by the leading digits of a text (an optional sign and decimal point,
// blanks ignored); 0 when it begins with anything else.
double numericValueOf(const QString& text);

// A stored quantity as a whole number: the nearest one, an exact half to the even one.
int chargedQuantity(double storedQuantity);

// Why the typed quantity cannot be cancelled; empty when it can. Accepted: a whole number
// from 1 up to the stored quantity, or the line's whole stored quantity (which may carry a
// fraction). A quantity above the stored one is refused even where the quantity box let it
// pass as the charged quantity (1.5 charged, 2 typed): it would credit more than was billed.
QString cancelQuantityRefusal(const QString& quantityText, double storedQuantity);

// The amount credited for `quantity` of a line charged `lineAmount` for `storedQuantity`:
// the whole amount for the whole quantity, else the quantity times the unit price. A line
// without a quantity has no unit price: nullopt.
std::optional<Money> cancelledAmount(Money lineAmount, double storedQuantity, double quantity);
