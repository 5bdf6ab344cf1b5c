/*
 * Turns failed statements and openings into DbError sentences for the user, while the driver's
 * text and the statement go to the log. statementError sorts a failure by its SQLite primary code
 * and names the one hospital database the statement mentions. A vanished file is checked first and
 * reported as missing, unless the error is a lock or damage. retryWhileLocked reruns a statement
 * under the shared retry policy with doubling pauses. When it gives up, it probes each file with
 * heldByAnother to name the one still locked. A statement counter shared by failStatementAfter and
 * countStatementOrFail lets tests make a chosen statement fail.
 */
#include "platform/database/DatabaseErrors.h"

#include <sqlite3.h>

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QThread>
#include <atomic>

#include "platform/database/Connection.h"

namespace db {

namespace {

// SQLite's primary result codes.
enum SqliteCode {
    Perm = 3,
    Busy = 5,
    Locked = 6,
    ReadOnly = 8,
    Corrupt = 11,
    CantOpen = 14,
    NotADb = 26
};

DbError::Kind kindOf(const QSqlError& error) {
    bool ok = false;
    // The native code arrives as text, and an extended code keeps its primary code in the low
    // byte: 517 & 0xFF is 5, so it counts as Locked. Text that is not a number gives Other.
    const int code = error.nativeErrorCode().toInt(&ok) & 0xFF;
    if (!ok) return DbError::Kind::Other;
    switch (code) {
        case Busy:
        case Locked:
            return DbError::Kind::Locked;
        case ReadOnly:
            return DbError::Kind::ReadOnly;
        case Corrupt:
        case NotADb:
            return DbError::Kind::Damaged;
        case CantOpen:
        case Perm:
            return DbError::Kind::CannotOpen;
        default:
            return DbError::Kind::Other;
    }
}

// The one hospital database a statement names, or an empty text when it names none or several.
QString databaseNamedIn(const QString& sql) {
    // A statement naming two hospital databases yields an empty text, so its sentence names the
    // data folder instead of guessing one file.
    const QStringList names = databasesNamedIn(sql);
    return names.size() == 1 ? names.constFirst() : QString();
}

// "PATIENT_DATA (/data/PATIENT_DATA.db)", "pulmodesk.db (/data/pulmodesk.db)" for the main
// file, or "in /data" when no one file is concerned.
QString describe(const QString& dataDir, const QString& database) {
    if (database.isEmpty()) return QStringLiteral("in %1").arg(QDir::toNativeSeparators(dataDir));
    return QStringLiteral("%1 (%2)").arg(
        database == Connection::mainDatabase() ? Connection::mainFileName() : database,
        QDir::toNativeSeparators(QDir(dataDir).filePath(Connection::fileNameOf(database))));
}

QString sentence(DbError::Kind kind, const QString& file) {
    switch (kind) {
        case DbError::Kind::Locked:
            return QStringLiteral(
                       "The hospital database %1 is locked by another workstation. "
                       "Please try again in a moment.")
                .arg(file);
        case DbError::Kind::ReadOnly:
            return QStringLiteral(
                       "The hospital database %1 is read-only: this account may not write to it.")
                .arg(file);
        case DbError::Kind::Damaged:
            return QStringLiteral("The hospital database %1 is damaged.").arg(file);
        case DbError::Kind::CannotOpen:
            return QStringLiteral("The hospital database %1 cannot be opened.").arg(file);
        case DbError::Kind::Missing:
            return QStringLiteral("The hospital database %1 is missing.").arg(file);
        case DbError::Kind::NoCurrentRecord:
        case DbError::Kind::Other:
            break;
    }
    // NoCurrentRecord and Other fall through to a sentence that names no file.
    return QStringLiteral("The hospital database could not carry out the request.");
}

bool fileIsGone(const QString& dataDir, const QString& database) {
    return !QFileInfo::exists(QDir(dataDir).filePath(Connection::fileNameOf(database)));
}

// A file deleted or moved while the program runs: SQLite refuses to write it (as if it were
// read-only) or to open its journal. The named database when it is gone, else the first
// database of the folder that is.
QString goneDatabase(const QString& dataDir, const QString& named) {
    // Only a named database is checked; when it still exists the result is empty, even if another
    // file of the folder is gone.
    if (!named.isEmpty()) return fileIsGone(dataDir, named) ? named : QString();
    for (const QString& database : Connection::hospitalDatabases())
        if (fileIsGone(dataDir, database)) return database;
    return QString();
}

// Whether another connection holds a lock on a file: one that keeps this one from writing
// (a writer's) or from committing (a reader's). Tried without waiting, and let go at once.
bool heldByAnother(const QString& path) {
    sqlite3* handle = nullptr;
    bool held = false;
    if (sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr) ==
        SQLITE_OK) {
        // A timeout of zero makes the probe return Busy at once instead of waiting for the other
        // connection.
        sqlite3_busy_timeout(handle, 0);
        // An exclusive transaction can only start when no other connection reads or writes the
        // file, so Busy or Locked here means another holds it.
        const int rc = sqlite3_exec(handle, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        held = (rc & 0xFF) == Busy || (rc & 0xFF) == Locked;
        // The lock is taken only to test for it, so it is rolled back straight away.
        if (rc == SQLITE_OK) sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    // Closed even when opening failed, since SQLite may still allocate a handle then; closing a
    // null handle does nothing.
    sqlite3_close(handle);
    return held;
}

// "PATIENT_DATA (/data/PATIENT_DATA.db)" for the first file another connection holds (the
// hospital databases before the main file), or "in /data" when none is held any more.
QString lockedFileIn(const QString& dataDir) {
    const QDir dir(dataDir);
    for (const QString& database : Connection::hospitalDatabases())
        if (heldByAnother(dir.filePath(Connection::fileNameOf(database))))
            return describe(dataDir, database);
    const QString main = dir.filePath(Connection::mainFileName());
    if (heldByAnother(main))
        return QStringLiteral("%1 (%2)").arg(Connection::mainFileName(),
                                             QDir::toNativeSeparators(main));
    return describe(dataDir, QString());
}

// A function-local static, built on first use, holds the one policy that setLockRetryPolicy
// replaces and retryWhileLocked reads.
LockRetryPolicy& retryPolicy() {
    static LockRetryPolicy policy;
    return policy;
}

// Both are atomic, so the count and the target can be read and written from several threads
// without torn values.
std::atomic<long long> statementCounter{0};
std::atomic<long long> injectedFailureAt{0};

}  // namespace

QStringList databasesNamedIn(const QString& sql) {
    // The pattern is built once from the hospital database list at the first call. The word
    // boundaries keep a name inside a longer identifier from matching: "MY_PATIENT_DATA" does not
    // match PATIENT_DATA.
    static const QRegularExpression names(
        QStringLiteral("\\b(%1)\\b").arg(Connection::hospitalDatabases().join(QLatin1Char('|'))),
        QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (auto it = names.globalMatch(sql); it.hasNext();) {
        // Matching ignores case and the result is upper-cased, so "patient_data" and
        // "PATIENT_DATA" in one statement give a single entry.
        const QString name = it.next().captured(1).toUpper();
        if (!found.contains(name)) found << name;
    }
    return found;
}

DbError statementError(const QString& dataDir, const QSqlError& error, const QString& sql) {
    const DbError::Kind kind = kindOf(error);
    qWarning().noquote() << "Database error:" << error.text() << "| statement:" << sql.simplified();
    const QString named = databaseNamedIn(sql);
    // A deleted file makes SQLite report read-only or cannot-open, so those kinds are first
    // checked against the folder; locked and damaged errors keep their own sentence.
    if (kind != DbError::Kind::Locked && kind != DbError::Kind::Damaged) {
        const QString gone = goneDatabase(dataDir, named);
        if (!gone.isEmpty())
            return DbError(sentence(DbError::Kind::Missing, describe(dataDir, gone)),
                           DbError::Kind::Missing, gone);
    }
    // For Other no file is named, and the database's own text is appended in parentheses when
    // there is one.
    if (kind == DbError::Kind::Other) {
        // The database's own reason (a refused value, a rule of a table) without the statement.
        const QString reason = error.databaseText().trimmed();
        if (!reason.isEmpty())
            return DbError(sentence(kind, QString()) + QStringLiteral(" (") + reason +
                           QStringLiteral(")"));
        return DbError(sentence(kind, QString()));
    }
    // When no single database is named, describe falls back to the data folder.
    return DbError(sentence(kind, describe(dataDir, named)), kind, named);
}

DbError damagedError(const QString& dataDir, const QString& database, const QString& detail) {
    qWarning().noquote() << "Database error:" << detail
                         << "| file:" << QDir(dataDir).filePath(Connection::fileNameOf(database));
    return DbError(sentence(DbError::Kind::Damaged, describe(dataDir, database)),
                   DbError::Kind::Damaged, database);
}

DbError openError(const QString& dataDir, const QSqlError& error) {
    qWarning().noquote() << "Database error:" << error.text() << "| opening" << dataDir;
    // Anything unrecognised while opening counts as CannotOpen, so a failed opening never shows
    // the generic sentence.
    const DbError::Kind kind =
        kindOf(error) == DbError::Kind::Other ? DbError::Kind::CannotOpen : kindOf(error);
    const QString file = QStringLiteral("%1 (%2)").arg(
        Connection::mainFileName(),
        QDir::toNativeSeparators(QDir(dataDir).filePath(Connection::mainFileName())));
    return DbError(sentence(kind, file), kind);
}

LockRetryPolicy setLockRetryPolicy(const LockRetryPolicy& policy) {
    const LockRetryPolicy previous = retryPolicy();
    retryPolicy() = policy;
    return previous;
}

void retryWhileLocked(const QString& dataDir, const std::function<void()>& statement,
                      const std::function<void()>& release) {
    // The policy is copied once, so changing it mid-loop does not affect a retry already running.
    const LockRetryPolicy policy = retryPolicy();
    std::chrono::milliseconds pause = policy.firstPause;
    // With the defaults, 3 retries and 250 ms, the statement runs four times with pauses of 250,
    // 500 and 1000 ms, 1750 ms in all, before giving up.
    for (int attempt = 0;; ++attempt) {
        try {
            statement();
            return;
        } catch (const DbError& e) {
            if (e.kind() != DbError::Kind::Locked) throw;
            if (attempt >= policy.retries) {
                // The caller's own locks are released before lockedFileIn probes, or the probe
                // would report them as another's.
                if (release) release();
                throw DbError(
                    QStringLiteral("The hospital database %1 stayed locked by another workstation, "
                                   "so nothing was saved. Please try again in a moment.")
                        .arg(lockedFileIn(dataDir)),
                    DbError::Kind::Locked);
            }
        }
        qWarning().noquote() << "Database locked by another workstation; trying again in"
                             << pause.count() << "ms";
        QThread::msleep(static_cast<unsigned long>(pause.count()));
        pause *= 2;
    }
}

// With 10 statements counted and n = 1, the target is 11, the next one. Zero or less sets 0, which
// no count reaches, since counting starts at 1.
void failStatementAfter(int n) { injectedFailureAt = n > 0 ? statementCounter + n : 0; }

long long statementsRun() { return statementCounter; }

void countStatementOrFail(const QString& sql) {
    const long long number = ++statementCounter;
    if (injectedFailureAt != number) return;
    // The target is cleared first, so the injected failure happens only once.
    injectedFailureAt = 0;
    throw DbError(
        QStringLiteral(
            "The hospital database could not carry out the request. (injected failure of: %1)")
            .arg(sql.simplified()));
}

}  // namespace db
