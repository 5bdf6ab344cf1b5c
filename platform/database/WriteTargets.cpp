#include "platform/database/WriteTargets.h"

#include <sqlite3.h>

namespace db {

namespace {

// The actions that change the database named beside them; an ALTER TABLE names it first.
bool changesTheDatabase(int action) {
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

}  // namespace

WriteTargets::WriteTargets(sqlite3* handle) : m_handle(handle) {
    sqlite3_set_authorizer(m_handle, &WriteTargets::authorize, this);
}

WriteTargets::~WriteTargets() { sqlite3_set_authorizer(m_handle, nullptr, nullptr); }

int WriteTargets::authorize(void* self, int action, const char* first, const char*,
                            const char* database, const char*) {
    auto* targets = static_cast<WriteTargets*>(self);
    if (!targets->m_collecting) return SQLITE_OK;
    const char* written = action == SQLITE_ALTER_TABLE ? first
                          : changesTheDatabase(action) ? database
                                                       : nullptr;
    if (written) {
        const QString name = QString::fromUtf8(written).toUpper();
        if (!targets->m_found.contains(name)) targets->m_found << name;
    }
    return SQLITE_OK;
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
