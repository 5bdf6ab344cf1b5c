/*
 * Checks and sends a pharmacy request. pharmacyRequestRefusal returns the first reason the request
 * cannot go. sendPharmacyRequest repeats that check and then, inside one transaction, draws a
 * reference number for each line and writes the line through both procedures. The quantity is sent
 * in the form that pharmacyQuantityText produces.
 */
#include "ward/PharmacyRequest.h"

#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/database/LineQuantity.h"
#include "platform/database/Money.h"

CellRefusal pharmacyRequestRefusal(const PharmacyRequest& request) {
    // Numbers made only of spaces count as missing.
    if (request.hospNum.trimmed().isEmpty() || request.idNum.trimmed().isEmpty())
        return {QStringLiteral("No patient is loaded: nothing can be sent to the pharmacy.")};
    if (request.lines.isEmpty())
        return {QStringLiteral("There is nothing to send: enter at least one item.")};
    for (const PharmacyRequestLine& line : request.lines) {
        double quantity = 0;
        const FigureReading reading = readFigure(line.quantity, &quantity);
        // For example, "0" and "abc" are refused here, while "2.5" moves on to the next check; a
        // BeyondLimit reading also moves on, so that quantityRefusal words that refusal.
        const bool aboveZero = reading == FigureReading::Number && quantity > 0;
        if (!aboveZero && reading != FigureReading::BeyondLimit)
            return {QStringLiteral("Line %1 (%2): enter the quantity as a number above zero.")
                        .arg(line.row)
                        .arg(line.itemCode),
                    line.row, PharmacyColumn::Quantity};
        // Past the largest figure, or more decimals than a stored quantity keeps.
        const QString refusal =
            quantityRefusal(line.quantity, QStringLiteral("Quantity"), line.row);
        if (!refusal.isEmpty())
            return {refusal + QStringLiteral(" Nothing was saved."), line.row,
                    PharmacyColumn::Quantity};
    }
    // An empty CellRefusal means the request may be sent.
    return {};
}

QString pharmacyQuantityText(const QString& typed) {
    double quantity = 0;
    // The kind of reading is ignored, because in sendPharmacyRequest only quantities that
    // pharmacyRequestRefusal has already accepted reach this call.
    readFigure(typed, &quantity);
    return plainNumber(quantity, 15);
}

QStringList sendPharmacyRequest(db::Connection& connection, const PharmacyRequest& request) {
    const CellRefusal refusal = pharmacyRequestRefusal(request);
    // The check is repeated so that a caller which skipped it still writes nothing.
    if (refusal.refused()) throw db::DbError(refusal.text);
    QStringList references;
    db::Transaction transaction(connection);
    for (const PharmacyRequestLine& line : request.lines) {
        const db::RecordSet drawn =
            connection.call(QStringLiteral("CLINICAL_AREA.sp_pulmogetphrefnum"));
        // The reference is read before the counter is increased; for example a ChargeSlip of "
        // 123" gives "PH123".
        const QString reference = QStringLiteral("PH") + drawn.text("ChargeSlip").trimmed();
        connection.call(QStringLiteral("CLINICAL_AREA.sp_pulmophincrefnum"));
        // Both procedures receive the same normalised quantity and the same generic flag for the
        // line.
        const QString quantity = pharmacyQuantityText(line.quantity);
        const QString genericFlag = line.generic ? QStringLiteral("1") : QStringLiteral("0");
        connection.call(QStringLiteral("CLINICAL_AREA.sp_pulmophaddnursecommunication"),
                        {request.hospNum, request.idNum, request.patientType, line.itemCode,
                         quantity, line.dosage, request.doctorCode, request.employeeCode, reference,
                         line.remark, genericFlag});
        connection.call(QStringLiteral("CLINICAL_AREA.sp_pulmophaddnurselogbook"),
                        {request.hospNum, request.idNum, request.patientType, line.itemCode,
                         quantity, line.dosage, request.employeeCode, reference, line.remark,
                         genericFlag, line.itemName});
        // The references are returned only after the commit, in the order of request.lines.
        references << reference;
    }
    transaction.commit();
    return references;
}
