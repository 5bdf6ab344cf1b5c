/*
 * Registers READ_MOMENT on an SQLite handle. For each call, the function converts short ASCII text
 * to UTF-16 on the stack, passes it to momentKey, and hands SQLite the resulting key as text, or
 * NULL.
 */
#include "platform/database/SqlFunctions.h"

#include <sqlite3.h>

#include <QString>

#include "platform/database/DateParsing.h"
#include "platform/database/DbError.h"

namespace db {

namespace {

// READ_MOMENT(text). A date-time text is ASCII and short: it is read from a buffer on the stack,
// and only any other text is converted as a whole.
void readMoment(sqlite3_context* context, int, sqlite3_value** values) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
    // A NULL argument gives NULL.
    if (!text) {
        sqlite3_result_null(context);
        return;
    }
    const int size = sqlite3_value_bytes(values[0]);
    constexpr int kShortText = 64;
    char16_t wide[kShortText];
    // Text over 64 bytes, or any byte of 0x80 or above, ends the stack path and is decoded as
    // UTF-8 instead.
    bool ascii = size <= kShortText;
    for (int i = 0; ascii && i < size; ++i) {
        ascii = static_cast<unsigned char>(text[i]) < 0x80;
        wide[i] = static_cast<unsigned char>(text[i]);
    }
    const QString key =
        ascii ? momentKey(QStringView(wide, size)) : momentKey(QString::fromUtf8(text, size));
    if (key.isEmpty()) {
        sqlite3_result_null(context);
        return;
    }
    char written[kShortText];
    // A key is cut to its first 64 characters, each stored as one byte.
    const int length = static_cast<int>(qMin<qsizetype>(key.size(), kShortText));
    for (int i = 0; i < length; ++i) written[i] = static_cast<char>(key.at(i).unicode());
    // SQLITE_TRANSIENT makes SQLite copy the stack buffer before this function returns.
    sqlite3_result_text(context, written, length, SQLITE_TRANSIENT);
}

}  // namespace

void addSqlFunctions(sqlite3* handle) {
    if (sqlite3_create_function_v2(handle, "READ_MOMENT", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                   nullptr, readMoment, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw DbError(QStringLiteral("The program's SQL function READ_MOMENT could not be made: %1")
                          .arg(QString::fromUtf8(sqlite3_errmsg(handle))));
}

}  // namespace db
