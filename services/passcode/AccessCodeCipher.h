#pragma once

#include <QString>

namespace db {
class Connection;
}

// The key and start value the department access codes are enciphered with. They are
// a setting of the department's database (CLINICAL_AREA.tbPulmoAccessCodeCipher), the
// same values the hospital's stored codes were made with.
struct AccessCodeCipher {
    QString Key;         // 13 upper-case letters
    int StartValue = 0;  // 16..255: two hexadecimal digits

    // The access code as the station database stores it.
    QString encipher(const QString& code) const;
};

// Reads the setting; raises db::DbError with a clear message when the row is missing
// or its values cannot serve (an empty key, a start value outside 16..255).
AccessCodeCipher loadAccessCodeCipher(db::Connection& connection);
