#include "ward/SupplyRequestPosting.h"

#include <QDateTime>
#include <QVariantList>

#include "app/AuditLine.h"
#include "app/platform/database/Connection.h"
#include "app/platform/database/DbError.h"

using namespace SupplyColumn;

QVariantList requestedLineValues(const SupplyRequest& request, const SupplyLine& line,
                                 const QDateTime& requestedAt) {
    const bool pharmacy = request.mode == SupplyRequestMode::Pharmacy;
    QVariantList values{request.HospNum.trimmed(),
                        request.IdNum.trimmed(),
                        request.PatientType,
                        line[Code],
                        line[Amount],
                        line[Quantity],
                        line[Frequency],
                        pharmacy ? QStringLiteral(" ") : QStringLiteral("CS"),
                        requestedAt,
                        servingDepartment(request.mode),
                        request.DoctorCode,
                        pharmacy ? QStringLiteral(" ") : QString(),
                        request.EmployeeCode,
                        line[Remarks],
                        line[Description],
                        request.DeptCode,
                        pharmacy ? QStringLiteral("Y") : QStringLiteral("N"),
                        line[GenericFlag].trimmed(),
                        QStringLiteral("0"),
                        QStringLiteral("0"),
                        QStringLiteral("0"),
                        0};
    if (pharmacy) values << QString() << QString() << request.LocationCode;
    return values;
}

void saveSupplyRequest(db::Connection& connection, const SupplyRequest& request) {
    db::Transaction transaction(connection);
    const QDateTime requestedAt = connection.serverNow();
    for (const SupplyLine& line : request.lines)
        connection.call(QStringLiteral("STATION.Nurse_AppendNurseLogBook"),
                        requestedLineValues(request, line, requestedAt));
    if (request.mode == SupplyRequestMode::Pharmacy)
        writeAuditLine(connection, request.EmployeeCode, request.DeptCode,
                       QStringLiteral("SAVE PHARMACY REQUEST "), request.IdNum.trimmed());
    transaction.commit();
}
