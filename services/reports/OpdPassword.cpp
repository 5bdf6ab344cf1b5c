/*
 * Checks a typed text against the stored hash of the user-log password and stores new hashes.
 * Every check reads the settings table again, so a password stored by setOpdPassword counts from
 * the next attempt on.
 */
#include "services/reports/OpdPassword.h"

#include <QDebug>

#include "platform/components/PasswordHash.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"

OpdPasswordCheck checkOpdPassword(db::Connection& connection, const QString& typed) {
    const db::RecordSet rs =
        connection.open(QStringLiteral("SELECT OPDPassword FROM PATIENT_DATA.tbHospitalInfo"));
    if (rs.isEmpty()) return OpdPasswordCheck::NoSettings;
    // Only the first column of the first row is read, which is OPDPassword in this query.
    const QVariant stored = rs.value(0);
    if (stored.isNull()) return OpdPasswordCheck::Refused;
    const QString hash = stored.toString();
    if (!hash.startsWith(QLatin1String("$argon2id$"))) {
        qWarning(
            "The user-log password (OPDPassword) is not an Argon2id hash; set it with "
            "\"pulmodesk-db opdpassword\".");
        return OpdPasswordCheck::Refused;
    }
    return PasswordHash::verify(hash, typed) ? OpdPasswordCheck::Admitted
                                             : OpdPasswordCheck::Refused;
}

void setOpdPassword(db::Connection& connection, const QString& password) {
    // The UPDATE has no WHERE clause, so every row of the settings table receives the same hash;
    // zero changed rows means the table is empty.
    const int changed =
        connection.execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET OPDPassword = ?"),
                           {PasswordHash::hash(password)});
    if (changed == 0)
        throw db::DbError(
            QStringLiteral("The hospital settings (PATIENT_DATA.tbHospitalInfo) have no row."));
}
