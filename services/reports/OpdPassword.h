#pragma once

#include <QString>

namespace db {
class Connection;
}

// The user-log viewer's password (PATIENT_DATA.tbHospitalInfo.OPDPassword), kept as an
// Argon2id hash and read afresh at every attempt.
enum class OpdPasswordCheck { NoSettings, Refused, Admitted };

// NoSettings when the settings table has no row; a NULL or non-hash value refuses every
// text. Raises db::DbError when the table cannot be read.
OpdPasswordCheck checkOpdPassword(db::Connection& connection, const QString& typed);
// Stores the hash of a new password.
void setOpdPassword(db::Connection& connection, const QString& password);
