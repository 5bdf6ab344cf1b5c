/*
 * Turns a typed access code into its stored form and reads the cipher setting from the database; a
 * cipher has a usable key and start value only after loadAccessCodeCipher has returned without
 * raising.
 */
#include "services/passcode/AccessCodeCipher.h"

#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "services/passcode/CryptText.h"

QString AccessCodeCipher::encipher(const QString& code) const {
    return CryptText(QStringLiteral("E"), Key, code, StartValue).trimmed();
}

AccessCodeCipher loadAccessCodeCipher(db::Connection& connection) {
    const db::RecordSet rs = connection.open(
        QStringLiteral("SELECT CipherKey, StartValue FROM CLINICAL_AREA.tbPulmoAccessCodeCipher"));
    const QString missing = QStringLiteral(
        "The access-code setting is missing or incomplete "
        "(CLINICAL_AREA.tbPulmoAccessCodeCipher).");
    // Exactly one row is required: no row and several rows give the same error, so the setting can
    // never be ambiguous.
    if (rs.recordCount() != 1) throw db::DbError(missing);
    AccessCodeCipher cipher;
    cipher.Key = rs.text(QStringLiteral("CipherKey"));
    bool ok = false;
    cipher.StartValue = rs.value(QStringLiteral("StartValue")).toInt(&ok);
    // The start value must fit two hexadecimal digits, as CryptText needs; a value that does not
    // read as a whole number fails the same way as an empty key.
    if (!ok || cipher.Key.isEmpty() || cipher.StartValue < 16 || cipher.StartValue > 255)
        throw db::DbError(missing);
    return cipher;
}
