#include "platform/database/WriteTargets.h"

#include <sqlite3.h>

#include <QString>

namespace db {

namespace {

// The actions that change the database named beside them; an ALTER TABLE names it first.
bool changesTheDatabase(int action) {
    // Reads, transactions and every action not listed here record nothing.
    switch (action) {
        case SQLITE_INSERT:
        case SQLITE_UPDATE:
        case SQLITE_DELETE:
        case SQLITE_CREATE_INDEX:
        case SQLITE_CREATE_TABLE:
        case SQLITE_CREATE_TRIGGER:
        case SQLITE_CREATE_VIEW:
        case SQLITE_DROP_INDEX:
        case SQLITE_DROP_TABLE:
        case SQLITE_DROP_TRIGGER:
        case SQLITE_DROP_VIEW:
        case SQLITE_ANALYZE:
        case SQLITE_REINDEX:
            return true;
        default:
            return false;
    }
}

enum class PragmaWrites { Nothing, NamedFile, EveryFile };

// What a pragma writes: the file it names (the main one when it names none), or every file
// when it names none and acts on all. The settings of the file's header change it when given a
// value; a checkpoint, a vacuum step or an optimisation write whatever value they are given.
PragmaWrites pragmaWrites(const QString& pragma, bool withValue, bool namesAFile) {
    static const QStringList settingsInTheFile = {
        QStringLiteral("user_version"), QStringLiteral("application_id"),
        QStringLiteral("schema_version"), QStringLiteral("auto_vacuum"),
        QStringLiteral("journal_mode")};
    static const QStringList alwaysWriting = {QStringLiteral("incremental_vacuum"),
                                              QStringLiteral("wal_checkpoint"),
                                              QStringLiteral("optimize")};
    static const QStringList actOnEveryFile = {QStringLiteral("journal_mode"),
                                               QStringLiteral("wal_checkpoint"),
                                               QStringLiteral("optimize")};
    const QString name = pragma.toLower();
    // Example: journal_mode=WAL naming no schema is a header setting given a value and acts on
    // every file, so EveryFile; aux.user_version=3 gives NamedFile; user_version alone gives
    // Nothing.
    if (!alwaysWriting.contains(name) && !(withValue && settingsInTheFile.contains(name)))
        return PragmaWrites::Nothing;
    return !namesAFile && actOnEveryFile.contains(name) ? PragmaWrites::EveryFile
                                                        : PragmaWrites::NamedFile;
}

}  // namespace

WriteTargets::WriteTargets(sqlite3* handle) : m_handle(handle) {
    sqlite3_set_authorizer(m_handle, &WriteTargets::authorize, this);
}

WriteTargets::~WriteTargets() { sqlite3_set_authorizer(m_handle, nullptr, nullptr); }

int WriteTargets::authorize(void* self, int action, const char* first, const char* second,
                            const char* database, const char*) {
    auto* targets = static_cast<WriteTargets*>(self);
    // Every path returns SQLITE_OK: the callback only records and never refuses a statement.
    if (!targets->m_collecting) return SQLITE_OK;
    if (action == SQLITE_PRAGMA) {
        switch (pragmaWrites(QString::fromUtf8(first), second != nullptr, database != nullptr)) {
            case PragmaWrites::Nothing:
                break;
            case PragmaWrites::NamedFile:
                targets->add(database ? database : "main");
                break;
            case PragmaWrites::EveryFile:
                // Counts up from 0 until sqlite3_db_name gives null, so main, temp and each
                // attached file are added.
                for (int i = 0; const char* name = sqlite3_db_name(targets->m_handle, i); ++i)
                    targets->add(name);
                break;
        }
        return SQLITE_OK;
    }
    // For ALTER TABLE, SQLite passes the database name as the first argument rather than the
    // database one.
    const char* written = action == SQLITE_ALTER_TABLE ? first
                          : changesTheDatabase(action) ? database
                                                       : nullptr;
    if (written) targets->add(written);
    return SQLITE_OK;
}

void WriteTargets::add(const char* database) {
    // Upper-cased so that names differing only in case count once; the order first met is kept.
    const QString name = QString::fromUtf8(database).toUpper();
    if (!m_found.contains(name)) m_found << name;
}

QStringList WriteTargets::ofStatementPreparedBy(const std::function<void()>& prepare) {
    m_found.clear();
    m_collecting = true;
    try {
        prepare();
    } catch (...) {
        m_collecting = false;
        throw;
    }
    m_collecting = false;
    return m_found;
}

}  // namespace db
