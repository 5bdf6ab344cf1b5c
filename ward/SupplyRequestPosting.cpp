/*
 * Turns an accepted supply request into calls to the nursing station writer: requestedLineValues
 * builds the argument list for one line, and saveSupplyRequest sends one call per line, plus a
 * pharmacy audit line, inside a single transaction. Pharmacy and central supply differ only in a
 * few fixed values and in the pharmacy's three trailing ones.
 */
#include "ward/SupplyRequestPosting.h"

#include <QDateTime>
#include <QVariantList>

#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "services/AuditLine.h"

using namespace SupplyColumn;

namespace {

// A value the request files take as text: an empty one is sent as empty text, not NULL.
QVariant sent(const QString& text) { return text.isNull() ? QString::fromLatin1("") : text; }

}  // namespace

QVariantList requestedLineValues(const SupplyRequest& request, const SupplyLine& line,
                                 const QDateTime& requestedAt) {
    const bool pharmacy = request.mode == SupplyRequestMode::Pharmacy;
    // Patient numbers and the generic flag are trimmed; the other line cells go as typed.
    QVariantList values{sent(request.HospNum.trimmed()),
                        sent(request.IdNum.trimmed()),
                        sent(request.PatientType),
                        sent(line[Code]),
                        sent(line[Amount]),
                        sent(line[Quantity]),
                        sent(line[Frequency]),
                        pharmacy ? QStringLiteral(" ") : QStringLiteral("CS"),
                        requestedAt,
                        servingDepartment(request.mode),
                        sent(request.DoctorCode),
                        pharmacy ? QStringLiteral(" ") : sent(QString()),
                        sent(request.EmployeeCode),
                        sent(line[Remarks]),
                        sent(line[Description]),
                        sent(request.DeptCode),
                        pharmacy ? QStringLiteral("Y") : QStringLiteral("N"),
                        sent(line[GenericFlag].trimmed()),
                        QStringLiteral("0"),
                        QStringLiteral("0"),
                        QStringLiteral("0"),
                        0};
    // Here the list grows from 22 values to the pharmacy's 25: two empty texts and the location
    // code.
    if (pharmacy) values << sent(QString()) << sent(QString()) << sent(request.LocationCode);
    return values;
}

void saveSupplyRequest(db::Connection& connection, const SupplyRequest& request) {
    db::Transaction transaction(connection);
    // Read once, so every line of one save carries the same request time.
    const QDateTime requestedAt = connection.serverNow();
    for (const SupplyLine& line : request.lines)
        connection.call(QStringLiteral("STATION.Nurse_AppendNurseLogBook"),
                        requestedLineValues(request, line, requestedAt));
    if (request.mode == SupplyRequestMode::Pharmacy)
        writeAuditLine(connection, request.EmployeeCode, request.DeptCode,
                       QStringLiteral("SAVE PHARMACY REQUEST "), request.IdNum.trimmed());
    // Commit comes last; with no lines only the pharmacy audit line is written.
    transaction.commit();
}
