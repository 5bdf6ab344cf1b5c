#pragma once

#include <QList>
#include <QString>

namespace db {
class Connection;
}

// One line of the cash-paid request entry as the grid shows it: revenue code (the
// department's code, or "MD" for a doctor's fee), item code, description, price, quantity,
// amount and the exam's classification, all as text.
struct CashLinkLine {
    QString revenueID;
    QString itemCode;
    QString description;
    QString price;
    QString quantity;
    QString amount;
    QString classification;
};

// What a save of the cash-paid request entry posts.
struct CashLinkRequest {
    QString HospNum;
    QString IdNum;
    QString Reference;  // the payment reference ("O.R. Number")
    QString DoctorID;
    QString EmployeeCode;
    QString DeptCode;
    bool NursingRequest = false;
    QList<CashLinkLine> lines;
};

// A reference beginning with the capital letters "OR" (after any blanks) is an official receipt.
bool isOfficialReceipt(const QString& reference);

// Why a save is refused, the first reason found; `line` is the index of the line whose
// quantity is asked for, -1 otherwise. Checked before anything is written, so a refused
// save takes no number.
struct CashLinkRefusal {
    QString text;
    int style = 0;
    QString title;
    int line = -1;
    bool refused() const { return !text.isEmpty(); }
};
CashLinkRefusal cashLinkRefusal(const CashLinkRequest& request);

struct PostedCashLink {
    QString slipNumber;
    QList<qint64> requestNumbers;
    int doctorCharges = 0;
};

// Posts the request in one transaction: the slip number (the receipt itself, else a new
// "C…R" number), per department line the link mark of a receipt's line, a request number
// and the request line; per doctor's fee line without a receipt a doctor charge. A receipt
// line already linked is refused and nothing is kept, numbers included. Raises db::DbError.
PostedCashLink postCashLink(db::Connection& connection, const CashLinkRequest& request);

// The paid items of a payment reference as request-entry lines, each with the department
// code and the exam master's classification.
QList<CashLinkLine> paidItemsOf(db::Connection& connection, const QString& reference,
                                const QString& deptCode);

// The line's amount after its quantity changed: price times quantity, "0.00" form; an
// unreadable price or quantity gives 0.00.
QString lineAmount(const QString& price, const QString& quantity);
