#include "ward/RequestRevocation.h"

#include "platform/database/Connection.h"

QString requestStatusIcon(const QString& PharmacyStatus) {
    if (PharmacyStatus == QLatin1String("REVOKED")) return QStringLiteral("revoke");
    if (PharmacyStatus == QLatin1String("PROCESSED")) return QStringLiteral("paid");
    return QStringLiteral("pending");
}

QString revocationRefusal(const QString& StatusLetter, const QString& PharmacyStatus) {
    if (StatusLetter == QLatin1String("R")) return QStringLiteral("Request was already revoked.");
    if (PharmacyStatus == QLatin1String("PROCESSED"))
        return QStringLiteral("Cannot revoked processed or paid requests.");
    return QString();
}

namespace {

// The first revocable row of the line in one file set to "R"; the rows changed. A row is
// revocable unless it is processed or paid, or revoked here ("C", revoked by other programs,
// may still be), as its view reads the status; the numbers are compared without their blanks.
int revokeIn(db::Connection& c, const char* file, const char* view, const QString& IdNum,
             const QString& RequestNum) {
    return c.execute(QStringLiteral(R"(
        UPDATE STATION.%1 SET RecordStatus = 'R'
         WHERE NurseLineID = (SELECT NurseLineID FROM STATION.%2
                               WHERE TRIM(IdNum) = :IdNum AND TRIM(RequestNum) = :RequestNum
                                 AND RequestingDeptID = 'PA' AND DepartmentID IN ('PH', 'CS')
                                 AND PharmacyStatus <> 'PROCESSED' AND StatusLetter <> 'R'
                               ORDER BY NurseLineID LIMIT 1))")
                         .arg(QString::fromLatin1(file), QString::fromLatin1(view)),
                     QVariantMap{{QStringLiteral("IdNum"), IdNum.trimmed()},
                                 {QStringLiteral("RequestNum"), RequestNum.trimmed()}});
}

}  // namespace

bool revokeRequestedLine(db::Connection& connection, const QString& IdNum,
                         const QString& RequestNum) {
    db::Transaction transaction(connection);
    const bool communication = revokeIn(connection, "tbNurseCommunicationFile",
                                        "vwPharmacyRequestCommunication", IdNum, RequestNum) > 0;
    const bool logBook =
        revokeIn(connection, "tbNurseLogBook", "vwPharmacyRequestLogBook", IdNum, RequestNum) > 0;
    if (!communication || !logBook) return false;  // rolled back by the guard
    transaction.commit();
    return true;
}
