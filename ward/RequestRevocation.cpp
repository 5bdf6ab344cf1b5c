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

// Whether the communication file's row still holds the line the list showed; its admission as
// the pairing reads it then.
bool stillListedLine(db::Connection& c, const ListedRequestLine& listed, QString* idNum) {
    const db::RecordSet row = c.open(QStringLiteral(R"(
        SELECT TRIM(COALESCE(IdNum, '')), TRIM(COALESCE(RequestNum, '')),
               TRIM(COALESCE(ItemID, '')), TRIM(COALESCE(referencenum, ''))
          FROM STATION.tbNurseCommunicationFile WHERE NurseLineID = :Line)"),
                                     QVariantMap{{QStringLiteral("Line"), listed.NurseLineID}});
    if (row.isEmpty()) return false;
    const QStringList shown = {listed.IdNum.trimmed(), listed.RequestNum.trimmed(),
                               listed.ItemID.trimmed(), listed.referencenum.trimmed()};
    for (int column = 0; column < shown.size(); ++column)
        if (row.text(column) != shown[column]) return false;
    *idNum = row.text(0);
    return true;
}

// The log-book twin of a communication-file line among the admission's lines open by the
// pharmacy's letters; 0 when the log book holds none.
qint64 revocableTwinOf(db::Connection& c, const QString& idNum, qint64 lineID) {
    for (db::RecordSet lines = c.call(QStringLiteral("CLINICAL_AREA.sp_PulmoOpenWardLines"),
                                      {idNum, QStringLiteral("PH")});
         !lines.eof(); lines.moveNext())
        if (lines.text("Side") == QLatin1String("N") &&
            lines.value("NurseLineID").toLongLong() == lineID)
            return lines.value("TwinLineID").toLongLong();
    return 0;
}

}  // namespace

bool revokeRequestedLine(db::Connection& connection, const ListedRequestLine& listed) {
    db::Transaction transaction(connection);
    QString idNum;
    if (!stillListedLine(connection, listed, &idNum)) return false;
    const qint64 twin = revocableTwinOf(connection, idNum, listed.NurseLineID);
    // Revocable unless processed or paid, or revoked here ("C", revoked by other programs, may
    // still be), as the pharmacy's view reads the status.
    const int revoked =
        connection.execute(QStringLiteral(R"(
        UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = 'R'
         WHERE NurseLineID = :Line
           AND EXISTS (SELECT 1 FROM STATION.vwPharmacyRequestCommunication V
                        WHERE V.NurseLineID = :Line AND V.RequestingDeptID = 'PA'
                          AND V.DepartmentID IN ('PH', 'CS')
                          AND V.PharmacyStatus <> 'PROCESSED' AND V.StatusLetter <> 'R'))"),
                           QVariantMap{{QStringLiteral("Line"), listed.NurseLineID}});
    if (revoked != 1) return false;  // rolled back by the guard
    if (twin != 0 && connection.execute(QStringLiteral(R"(
            UPDATE STATION.tbNurseLogBook SET RecordStatus = 'R'
             WHERE NurseLineID = :Line
               AND EXISTS (SELECT 1 FROM STATION.vwRevocableNurseLogBook P
                            WHERE P.NurseLineID = :Line))"),
                                        QVariantMap{{QStringLiteral("Line"), twin}}) != 1)
        return false;
    transaction.commit();
    return true;
}
