/*
 * Backs the ward request inbox with database calls and helpers for its rows. loadWardRequests
 * fetches the list and refuses one with fewer than WardRequestColumn::Count columns, so that
 * reading a cell by its column position stays in range. wardRequestRow finds a chosen row again by
 * its trimmed request code and admission number, and nurseRequestFormParameters turns a row's
 * texts into the form's values. markRequestFormPrinted and revokeWardRequest each run their
 * procedure and then the audit line inside one db::Transaction, which is committed only after both
 * calls return.
 */
#include "ward/CommunicationQueries.h"

#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "services/AuditLine.h"
#include "services/ProgramContext.h"

// Thirteen widths for a list of at least fourteen columns, so column 13 keeps the grid's default
// width; columns 2 and 8 to 12 get 0 and are hidden.
const QList<int> kWardRequestColumnWidths = {1000, 3000, 0, 600, 3000, 2000, 3000,
                                             1500, 0,    0, 0,   0,    0};

WardRequestLook wardRequestLook(const QString& printedCell, const QString& highlightCell) {
    // Codes are compared exactly after trimming: "p" and "y" are no codes.
    if (highlightCell.trimmed() == QLatin1String("Y")) return WardRequestLook::Highlighted;
    if (printedCell.trimmed() == QLatin1String("P")) return WardRequestLook::Printed;
    return WardRequestLook::Plain;
}

db::RecordSet loadWardRequests(db::Connection& connection) {
    db::RecordSet requests = connection.call(QStringLiteral("Clinical_Area.sp_pulmoCommunication"));
    // Checking here means every later read by column position, up to column 13, falls inside the
    // record set.
    if (requests.columnCount() < WardRequestColumn::Count)
        throw db::DbError(
            QStringLiteral("The ward request list has %1 columns; the inbox needs %2.")
                .arg(requests.columnCount())
                .arg(int(WardRequestColumn::Count)));
    return requests;
}

QVariantList nurseRequestFormParameters(const QStringList& rowTexts, const QString& company,
                                        const QString& address, const QString& userName) {
    namespace col = WardRequestColumn;
    // QStringList::value gives an empty string for an index past the end, so a short row yields
    // empty values instead of failing.
    return {rowTexts.value(col::IdNum),
            company,
            address,
            rowTexts.value(col::PatientName),
            rowTexts.value(col::StationID),
            rowTexts.value(col::RoomID),
            rowTexts.value(col::RequestDate),
            rowTexts.value(col::RequestingNurse),
            userName};
}

void markRequestFormPrinted(db::Connection& connection, const QString& idNum, bool recognized) {
    db::Transaction transaction(connection);
    // The flag picks the procedure that marks only the recognized requests; both procedures take
    // the admission number alone.
    connection.call(recognized ? QStringLiteral("CLINICAL_AREA.sp_PulmoSavePrinted_Recognize")
                               : QStringLiteral("CLINICAL_AREA.sp_PulmoSavePrinted"),
                    {idNum});
    writeAuditLine(connection, Program().DeptCode, QStringLiteral("PRINT COMM.REQUEST FORM "),
                   idNum);
    // Reached only when the procedure and the audit line have both returned; an exception from
    // either one skips the commit.
    transaction.commit();
}

void revokeWardRequest(db::Connection& connection, const QString& requestCode,
                       const QString& idNum) {
    db::Transaction transaction(connection);
    connection.call(QStringLiteral("CLINICAL_AREA.spPulmo_RevokeNurseRequest"),
                    {requestCode, idNum});
    writeAuditLine(connection, Program().DeptCode, QStringLiteral("REVOKE COMM.REQUEST FORM "),
                   idNum);
    transaction.commit();
}

bool outPatientExists(db::Connection& connection, const QString& registrationNumber) {
    return !connection
                .call(QStringLiteral("Clinical_Area.sp_pulmosearchoutpatient"),
                      {registrationNumber})
                .isEmpty();
}

int wardRequestRow(const db::RecordSet& requests, const WardRequestKey& key) {
    namespace col = WardRequestColumn;
    // A linear scan that returns the first match; the cells are trimmed before comparing, while
    // the key's values are used as given.
    for (int row = 0; row < requests.recordCount(); ++row)
        if (db::textOf(requests.at(row, col::RequestCode)).trimmed() == key.RequestCode &&
            db::textOf(requests.at(row, col::IdNum)).trimmed() == key.IdNum)
            return row;
    return -1;
}
