#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "charges/ChargeGridRow.h"
#include "charges/PatientFlags.h"
#include "charges/WardRequestRows.h"
#include "platform/database/DbError.h"
#include "platform/database/Money.h"
#include "platform/ui/CellRefusal.h"
#include "services/RequestingDoctor.h"

namespace db {
class Connection;
}

// One charge as the charge-entry window hands it to the posting: the patient, the
// requesting doctor, the hand-over values and the grid's lines after their revenue codes
// were validated. Lines without an item code are skipped wherever they stand.
struct ChargePosting {
    ChargeEntryMode mode = ChargeEntryMode::InPatient;
    QString PatientType;  // in-patient mode: only "I" is posted
    bool CashBasis = false;
    QString CashOrNum;  // the official receipt that stands for the slip number
    bool WardRequest = false;
    QStringList NurseRequestNums;     // the ward's number of each pre-filled line, in grid order
    QList<WardRequestRows> WardRows;  // the ward's rows of each pre-filled line, in grid order
    QString PatientNumber;            // the admission or registration number handed over
    QString HospNum;                  // the header's boxes as shown
    QString IdNum;
    QString Room;
    QString DoctorID;  // the requesting doctor picked in the window
    QString DoctorName;
    double MarkupPercent = 0;
    double SurchargePercent = 0;  // the STAT and holiday surcharge the lines' amounts carry
    QString EmployeeCode;
    QString DeptCode;
    QString SuppliesRevenueID;
    QString MedsRevenueID;
    ChargeLines lines;  // lines[0] is grid line 1
};

struct PostedCharge {
    QString SlipNumber;  // empty for a cash charge
    QDateTime PostingTime;
    int linesPosted = 0;
};

// A grid line that is posted: one that carries an item code.
bool isPostedLine(const ChargeGridRow& line);

// Why the charge cannot be posted, the first reason found, with the refused cell when a
// line's figure is refused; empty when it can. Checked before the transaction begins, so a
// refused charge draws no number.
CellRefusal chargePostingRefusal(const ChargePosting& charge);

// The request line's flag and the bill class of a line, by its revenue code.
struct LineClass {
    QString lineFlag;
    QString billClass;
};
LineClass classifyLine(ChargeEntryMode mode, const QString& revenueID, const QString& deptCode);

// The charge-slip number of a counter value: "C", the value, "PA".
QString chargeSlipNumber(qint64 counter);

// Raised by postCharge when a line handed over from the ward's request no longer stands for
// what the window read: its row was charged, revoked or deleted, or changed, or its log-book
// twin taken, at the ward or at another workstation since then.
class WardRequestNoLongerPending : public db::DbError {
public:
    using db::DbError::DbError;
};

// Posts the charge in one transaction: the server time, the slip number (none for a cash
// charge), per line a request number, its request line, the nurse log-book line or the
// ward's stamps, its bill line or stock-card line, then the audit line. Raises
// db::DbError for a refused charge or any failure (WardRequestNoLongerPending for a ward's line
// changed since the window read it); nothing is kept then, numbers included.
PostedCharge postCharge(db::Connection& connection, const ChargePosting& charge);

// The slip print buffer for a posted charge: this run's lines emptied, then one line per
// posted grid line (code, description, quantity, amount, user), in one transaction.
void fillChargeSlip(db::Connection& connection, const QString& employeeCode,
                    const ChargeLines& lines);

// The five values of the charge-slip template: slip number, patient number, user's name,
// hospital name and address.
QVariantList chargeSlipParameters(const QString& slipNumber, const QString& idNum,
                                  const QString& userName, const QString& company,
                                  const QString& address);

// "DR. " followed by first, middle and last name, blanks between them.
QString doctorDisplayName(const QString& first, const QString& middle, const QString& last);
// The name a request line carries beside its doctor code: the doctor file's name of that code
// in the one display format, whatever the window showed (an admission's attending doctor, a
// ward request's doctor); a code the file does not know keeps the name shown.
QString postedDoctorName(db::Connection& connection, const QString& doctorID,
                         const QString& shownName);

// The first reason the save buttons refuse a charge, checked in this order: the requesting
// doctor, then each line top to bottom. `focusDoctorCode` says where the focus goes.
struct SaveCheckFailure {
    QString text;
    int style = 0;
    QString title;
    bool focusDoctorCode = false;
    bool failed() const { return !text.isEmpty(); }
};
// The doctor check (requestingDoctorIncomplete) comes first, with the focus sent to the
// code box; then each line top to bottom.
SaveCheckFailure chargeSaveCheck(const RequestingDoctorBoxes& doctor, const ChargeLines& lines);
