#include "ward/RequestRevocation.h"

#include "platform/database/Connection.h"
#include "platform/database/DateParsing.h"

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

QString revocationOutcomeRefusal(RevocationOutcome outcome) {
    if (outcome == RevocationOutcome::Processed)
        return revocationRefusal(QString(), QStringLiteral("PROCESSED"));
    if (outcome == RevocationOutcome::AlreadyRevoked)
        return revocationRefusal(QStringLiteral("R"), QString());
    return QStringLiteral("Record Not Successfully Revoked");
}

namespace {

// The communication file's row of a listed line as the pharmacy's letters read it now.
struct ListedLineNow {
    QString idNum;       // the admission as the pairing reads it
    QString requestKey;  // its request as the pairing reads it
    QString statusLetter, pharmacyStatus;
    bool departmentsLine = false;  // asked by the department of the pharmacy or the central supply
};

// The row the list showed as `listed`, read now; false when the row no longer holds the line the
// list showed (its admission, request number, item and reference, each read without the white
// space around it on both sides, and the moment its request date names).
bool stillListedLine(db::Connection& c, const ListedRequestLine& listed, ListedLineNow* now) {
    const QVariantMap line{{QStringLiteral("Line"), listed.NurseLineID}};
    const db::RecordSet row = c.open(QStringLiteral(R"(
        SELECT IdNum, RequestNum, ItemID, referencenum, RequestDate, StatusLetter, PharmacyStatus,
               RequestingDepartment = 'PA' AND ServingDepartment IN ('PH', 'CS') AS DepartmentsLine
          FROM STATION.vwPharmacyRequestCommunication WHERE NurseLineID = :Line)"),
                                     line);
    if (row.isEmpty()) return false;
    const QStringList shown = {listed.IdNum, listed.RequestNum, listed.ItemID, listed.referencenum};
    for (int column = 0; column < shown.size(); ++column)
        if (row.text(column).trimmed() != shown[column].trimmed()) return false;
    if (namedMoment(row.text(QStringLiteral("RequestDate"))) != namedMoment(listed.RequestDate))
        return false;
    now->idNum = row.text(0).trimmed();
    now->statusLetter = row.text(QStringLiteral("StatusLetter"));
    now->pharmacyStatus = row.text(QStringLiteral("PharmacyStatus"));
    now->departmentsLine = row.value(QStringLiteral("DepartmentsLine")).toBool();
    now->requestKey = c.open(QStringLiteral(R"(
        SELECT RequestKey FROM STATION.vwWardLines WHERE Side = 'N' AND NurseLineID = :Line)"),
                             line)
                          .text(0);
    return true;
}

// The log-book twin of a communication-file line among every asking of its request; 0 when the
// log book holds none of its asking.
qint64 logBookTwinOf(db::Connection& c, const ListedLineNow& line, qint64 lineID) {
    for (db::RecordSet lines = c.call(QStringLiteral("CLINICAL_AREA.sp_PulmoPairedWardLines"),
                                      {line.idNum, QStringLiteral("ALL"), line.requestKey});
         !lines.eof(); lines.moveNext())
        if (lines.text("Side") == QLatin1String("N") &&
            lines.value("NurseLineID").toLongLong() == lineID)
            return lines.value("TwinLineID").toLongLong();
    return 0;
}

void setRevoked(db::Connection& c, const QString& table, qint64 lineID) {
    c.execute(QStringLiteral("UPDATE STATION.%1 SET RecordStatus = 'R' WHERE NurseLineID = :Line")
                  .arg(table),
              QVariantMap{{QStringLiteral("Line"), lineID}});
}

}  // namespace

// Inside the transaction's write lock nothing changes between the reads and the writes below.
RevocationOutcome revokeRequestedLine(db::Connection& connection, const ListedRequestLine& listed) {
    db::Transaction transaction(connection);
    ListedLineNow line;
    if (!stillListedLine(connection, listed, &line) || !line.departmentsLine)
        return RevocationOutcome::NotRevoked;
    if (line.pharmacyStatus == QLatin1String("PROCESSED")) return RevocationOutcome::Processed;
    // Revocable unless processed or paid, or revoked here ("C", revoked by other programs, may
    // still be), as the pharmacy's view reads the status.
    if (line.statusLetter == QLatin1String("R")) return RevocationOutcome::AlreadyRevoked;
    if (const qint64 twin = logBookTwinOf(connection, line, listed.NurseLineID)) {
        const db::RecordSet logBook = connection.open(
            QStringLiteral("SELECT StatusLetter, PharmacyStatus FROM "
                           "STATION.vwPharmacyRequestLogBook WHERE NurseLineID = :Line"),
            QVariantMap{{QStringLiteral("Line"), twin}});
        if (logBook.text(1) == QLatin1String("PROCESSED")) return RevocationOutcome::Processed;
        if (logBook.text(0) != QLatin1String("R"))
            setRevoked(connection, QStringLiteral("tbNurseLogBook"), twin);
    }
    setRevoked(connection, QStringLiteral("tbNurseCommunicationFile"), listed.NurseLineID);
    transaction.commit();
    return RevocationOutcome::Revoked;
}
