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

// The pending log-book twin of a communication-file line; 0 when it has none (the line is no
// longer pending, or the log book holds no pending line of its request). The pairs are read by
// the line's admission, so that only that admission's lines are ranked.
qint64 pendingTwinOf(db::Connection& c, qint64 lineID) {
    const db::RecordSet line = c.open(
        QStringLiteral("SELECT TRIM(COALESCE(IdNum, '')) FROM STATION.tbNurseCommunicationFile "
                       "WHERE NurseLineID = :Line"),
        QVariantMap{{QStringLiteral("Line"), lineID}});
    if (line.isEmpty()) return 0;
    const db::RecordSet twin = c.open(
        QStringLiteral(R"(
        SELECT LogBookLineID FROM STATION.vwPendingWardTwins
         WHERE KeyIdNum = :IdNum AND CommunicationLineID = :Line)"),
        QVariantMap{{QStringLiteral("IdNum"), line.value(0)}, {QStringLiteral("Line"), lineID}});
    return twin.isEmpty() ? 0 : twin.value(0).toLongLong();
}

}  // namespace

bool revokeRequestedLine(db::Connection& connection, qint64 NurseLineID) {
    db::Transaction transaction(connection);
    const qint64 twin = pendingTwinOf(connection, NurseLineID);
    // Revocable unless processed or paid, or revoked here ("C", revoked by other programs, may
    // still be), as the pharmacy's view reads the status.
    const int revoked = connection.execute(QStringLiteral(R"(
        UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = 'R'
         WHERE NurseLineID = :Line
           AND EXISTS (SELECT 1 FROM STATION.vwPharmacyRequestCommunication V
                        WHERE V.NurseLineID = :Line AND V.RequestingDeptID = 'PA'
                          AND V.DepartmentID IN ('PH', 'CS')
                          AND V.PharmacyStatus <> 'PROCESSED' AND V.StatusLetter <> 'R'))"),
                                           QVariantMap{{QStringLiteral("Line"), NurseLineID}});
    if (revoked != 1) return false;  // rolled back by the guard
    if (twin != 0)
        connection.execute(QStringLiteral(R"(
            UPDATE STATION.tbNurseLogBook SET RecordStatus = 'R'
             WHERE NurseLineID = :Line
               AND EXISTS (SELECT 1 FROM STATION.vwPendingNurseLogBook P
                            WHERE P.NurseLineID = :Line))"),
                           QVariantMap{{QStringLiteral("Line"), twin}});
    transaction.commit();
    return true;
}
