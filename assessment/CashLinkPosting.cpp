/*
 * Checks, posts and reloads the cash-paid request entry, and works out a line's amount.
 * cashLinkRefusal runs every check before anything is written, and postCashLink runs it again, so
 * a refused request never reaches the database. postCashLink then works inside one
 * db::Transaction. It takes a slip number, writes each department line as a request under a
 * freshly drawn request number, and writes doctor's fee lines as doctor charges. paidItemsOf turns
 * a payment reference's paid exams back into entry lines, with amounts in the same Money text form
 * that lineAmount produces.
 */
#include "assessment/CashLinkPosting.h"

#include <QVariantList>

#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/database/LineQuantity.h"
#include "platform/database/Money.h"
#include "platform/ui/MsgBox.h"
#include "services/lookups/ChargeSlipCounter.h"
#include "services/lookups/clsLoadExam.h"

namespace {

// Revenue code that marks a doctor's fee line; lines whose revenue is neither this nor the
// department's code are skipped by both the checks and the posting.
const QString kDoctorFee = QStringLiteral("MD");

// Goes through Money so database amounts show in the same text form as amounts typed in the grid.
QString amountText(const QVariant& value) { return Money::fromVariant(value).toString(); }

// A line whose item code is blank or only spaces counts as empty and is skipped everywhere in this
// file.
bool hasItemCode(const CashLinkLine& line) { return !line.itemCode.trimmed().isEmpty(); }

// Reads the current request number first and only then asks for the increment, so the value
// returned is the one read before the increment.
qint64 drawRequestNumber(db::Connection& c) {
    const db::RecordSet drawn = c.call(QStringLiteral("CLINICAL_AREA.sp_pulmogetrequestnum"));
    c.call(QStringLiteral("CLINICAL_AREA.sp_pulmoincrequestnum"));
    return drawn.value(QStringLiteral("Requestnum")).toLongLong();
}

}  // namespace

// Blanks are trimmed but case is kept: " OR123" is a receipt, "or123" is not.
bool isOfficialReceipt(const QString& reference) {
    return reference.trimmed().startsWith(QLatin1String("OR"));
}

CashLinkRefusal cashLinkRefusal(const CashLinkRequest& request) {
    // A save that would write nothing is refused as empty: lines with a description but no
    // item code post nothing either.
    const bool anyEntry = std::any_of(
        request.lines.cbegin(), request.lines.cend(),
        [](const CashLinkLine& line) { return !line.description.isEmpty() && hasItemCode(line); });
    // All lines empty, or only descriptions without codes, gives this refusal with line left at
    // -1.
    if (!anyEntry) return {QStringLiteral("There are no entries to be saved."), vbExclamation, {}};
    const bool receipt = isOfficialReceipt(request.Reference);
    for (int i = 0; i < request.lines.size(); ++i) {
        const CashLinkLine& line = request.lines[i];
        // Lines without an item code are never checked, so a half-filled line cannot block a save.
        if (!hasItemCode(line)) continue;
        // A department line becomes a request line that a cancellation credits by its quantity.
        if (line.revenueID.trimmed() == request.DeptCode) {
            // quantityRefusal is given the 1-based line number for its message, while the refusal
            // records the 0-based index i.
            const QString quantity =
                quantityRefusal(line.quantity, QStringLiteral("Quantity"), i + 1);
            if (!quantity.isEmpty())
                return {quantity + QStringLiteral(" Nothing was saved."), vbExclamation,
                        QStringLiteral("Outpatient Charges"), i};
        }
        // With an official receipt the amounts are already settled, so a receipt skips the amount
        // checks and only the department quantity check applies.
        if (receipt) continue;
        // An amount too large for the figure limit is refused before it is parsed.
        if (readFigure(line.amount) == FigureReading::BeyondLimit)
            return {figureRefusal(FigureReading::BeyondLimit, QStringLiteral("Amount"), i + 1),
                    vbExclamation, QStringLiteral("Outpatient Charges"), i};
        bool ok = false;
        const Money amount = Money::fromString(line.amount.trimmed(), &ok);
        if (ok && amount != Money()) continue;
        return {QStringLiteral("Please indicate the quantity for the exam '") +
                    line.description.trimmed() + QStringLiteral("'."),
                vbInformation, QStringLiteral("Outpatient Charges"), i};
    }
    // A default CashLinkRefusal has empty text, so refused() is false.
    return {};
}

PostedCashLink postCashLink(db::Connection& c, const CashLinkRequest& request) {
    const CashLinkRefusal refusal = cashLinkRefusal(request);
    // The checks run again here, so a caller that skipped cashLinkRefusal still gets the refusal,
    // as a db::DbError, before the transaction opens.
    if (refusal.refused()) throw db::DbError(refusal.text);
    const bool receipt = isOfficialReceipt(request.Reference);
    PostedCashLink posted;
    db::Transaction transaction(c);
    // A receipt keeps its own trimmed reference as the slip number; otherwise the charge-slip
    // counter is drawn, so a counter value of 57 gives "C57R".
    posted.slipNumber = receipt ? request.Reference.trimmed()
                                : QStringLiteral("C%1R").arg(drawChargeSlipCounter(c));
    for (const CashLinkLine& line : request.lines) {
        if (!hasItemCode(line)) continue;
        const QString revenue = line.revenueID.trimmed();
        if (revenue == request.DeptCode) {
            // For a receipt, the line's link mark is written before its request number is drawn
            // and its request line is added.
            if (receipt)
                c.call(QStringLiteral("CLINICAL_AREA.sp_PulmoUpdateCash"),
                       {request.Reference, line.itemCode, request.DeptCode});
            // Each department line draws its own request number, and the numbers are collected in
            // line order in requestNumbers.
            const qint64 number = drawRequestNumber(c);
            c.call(QStringLiteral("CLINICAL_AREA.sp_PulmoAddRequest"),
                   {request.HospNum, request.IdNum, QString::number(number), line.itemCode,
                    line.amount, request.DoctorID, QStringLiteral("O"), posted.slipNumber,
                    request.EmployeeCode, QString(), QString(), line.quantity, QString(),
                    request.DeptCode});
            posted.requestNumbers.append(number);
            // The nursing update runs once per department line, keyed by patient, item and
            // department.
            if (request.NursingRequest)
                c.call(QStringLiteral("RADIOLOGY.spRadio_InNurseUpdate"),
                       {request.HospNum, request.IdNum, line.itemCode, request.DeptCode});
        } else if (revenue == kDoctorFee && !receipt) {
            c.call(QStringLiteral("RADIOLOGY.spRadio_DoctorCharge"),
                   {QStringLiteral("O"), posted.slipNumber, request.IdNum, line.itemCode,
                    line.amount, request.EmployeeCode});
            ++posted.doctorCharges;
        }
    }
    // commit is reached only if every call above returned; any exception leaves the loop before
    // this line.
    transaction.commit();
    return posted;
}

QList<CashLinkLine> paidItemsOf(db::Connection& c, const QString& reference,
                                const QString& deptCode) {
    db::RecordSet items =
        c.call(QStringLiteral("CLINICAL_AREA.spPulmo_ListOutExams"), {reference.trimmed()});
    QList<CashLinkLine> lines;
    // Each row of the result becomes one line tagged with the given department code, so
    // postCashLink treats it as a department line.
    for (items.moveFirst(); !items.eof(); items.moveNext()) {
        CashLinkLine line;
        line.revenueID = deptCode;
        line.itemCode = items.text(QStringLiteral("Code"));
        line.description = items.text(QStringLiteral("Description"));
        line.price = amountText(items.value(QStringLiteral("Price")));
        line.quantity = items.text(QStringLiteral("Quantity"));
        line.amount = amountText(items.value(QStringLiteral("Amount")));
        // The exam master is loaded by item code so the line can carry the exam's classification.
        ExamLoader().LoadExam(line.itemCode);
        line.classification = ExamLoader().Classification();
        lines.append(line);
    }
    return lines;
}

QString lineAmount(const QString& price, const QString& quantity) {
    bool priceOk = false;
    bool quantityOk = false;
    const Money unit = Money::fromString(price.trimmed(), &priceOk);
    const double count = quantity.trimmed().toDouble(&quantityOk);
    // If either text fails to parse, the result is a default Money in text form, not a partial
    // product.
    if (!priceOk || !quantityOk) return Money().toString();
    // For example, price "12.50" and quantity "3" give 12.50 times 3, shown as "37.50".
    return unit.times(count).toString();
}
