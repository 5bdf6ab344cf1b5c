#include "ward/RequestRevocation.h"

#include "platform/database/Connection.h"

QString requestStatusIcon(const QString& RecordStatus) {
    if (RecordStatus == QLatin1String("R") || RecordStatus == QLatin1String("C"))
        return QStringLiteral("revoke");
    if (RecordStatus == QLatin1String("1") || RecordStatus == QLatin1String("X"))
        return QStringLiteral("paid");
    return QStringLiteral("pending");
}

QString revocationRefusal(const QString& RecordStatus) {
    if (RecordStatus == QLatin1String("R")) return QStringLiteral("Request was already revoked.");
    if (RecordStatus == QLatin1String("1") || RecordStatus == QLatin1String("X"))
        return QStringLiteral("Cannot revoked processed or paid requests.");
    return QString();
}

namespace {

// The first revocable row of the line in one file set to "R"; the rows changed.
int revokeIn(db::Connection& c, const char* file, const QString& IdNum, const QString& RequestNum) {
    const QString table = QString::fromLatin1(file);
    return c.execute(QStringLiteral(R"(
        UPDATE STATION.%1 SET RecordStatus = 'R'
         WHERE NurseLineID = (SELECT NurseLineID FROM STATION.%1
                               WHERE IdNum = :IdNum AND RequestNum = :RequestNum AND RequestingDeptID = 'PA'
                                 AND DepartmentID IN ('PH', 'CS')
                                 AND COALESCE(RecordStatus, '') NOT IN ('R', '1', 'X')
                               ORDER BY NurseLineID LIMIT 1))")
                         .arg(table),
                     QVariantMap{{QStringLiteral("IdNum"), IdNum},
                                 {QStringLiteral("RequestNum"), RequestNum.trimmed()}});
}

}  // namespace

bool revokeRequestedLine(db::Connection& connection, const QString& IdNum,
                         const QString& RequestNum) {
    db::Transaction transaction(connection);
    const bool communication =
        revokeIn(connection, "tbNurseCommunicationFile", IdNum, RequestNum) > 0;
    const bool logBook = revokeIn(connection, "tbNurseLogBook", IdNum, RequestNum) > 0;
    if (!communication || !logBook) return false;  // rolled back by the guard
    transaction.commit();
    return true;
}
