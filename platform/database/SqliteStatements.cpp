#include "platform/database/SqliteStatements.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/database/Connection.h"
#include "platform/database/DatabaseErrors.h"
#include "platform/database/DbError.h"

namespace db {

namespace {

int bindText(sqlite3_stmt* statement, int position, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return sqlite3_bind_text(statement, position, utf8.constData(), int(utf8.size()),
                             SQLITE_TRANSIENT);
}

// The stored date-time text, "yyyy-MM-dd HH:mm:ss", and the stored date, "yyyy-MM-dd".
constexpr qsizetype kStoredDateTimeLength = 19;
constexpr qsizetype kStoredDateLength = 10;

// Bytes whose room is fixed when they are made: never grown, moved or copied afterwards, so a
// pointer into them that SQLite was given stays valid as long as they live.
class FixedBytes {
public:
    explicit FixedBytes(qsizetype size)
        : m_heap(size > qsizetype(sizeof m_inline)
                     ? std::make_unique_for_overwrite<char[]>(size_t(size))
                     : nullptr),
          m_start(m_heap ? m_heap.get() : m_inline),
          m_size(size) {}
    FixedBytes(const FixedBytes&) = delete;
    FixedBytes& operator=(const FixedBytes&) = delete;
    char* data() const { return m_start; }
    qsizetype size() const { return m_size; }

private:
    char m_inline[1024];
    const std::unique_ptr<char[]> m_heap;
    char* const m_start;
    const qsizetype m_size;
};

// The room the texts of a run's values take as UTF-8 within ASCII.
qsizetype roomForTexts(const QVariantList& params) {
    qsizetype size = 0;
    for (const QVariant& value : params) {
        switch (value.typeId()) {
            case QMetaType::QString:
                size += static_cast<const QString*>(value.constData())->size();
                break;
            case QMetaType::QDateTime:
                size += kStoredDateTimeLength;
                break;
            case QMetaType::QDate:
                size += kStoredDateLength;
                break;
            default:
                break;
        }
    }
    return size;
}

// The texts of one run's values, written once as UTF-8 into one buffer that SQLite reads in
// place instead of each being copied twice. A text beyond ASCII, or beyond the room left,
// takes the ordinary way.
class TextsOfRun {
public:
    explicit TextsOfRun(const QVariantList& params) : m_bytes(roomForTexts(params)) {}
    int bind(sqlite3_stmt* statement, int position, const QString& text) {
        static const char empty = '\0';
        const qsizetype size = text.size();
        if (size > m_bytes.size() - m_used) return bindText(statement, position, text);
        char* start = m_bytes.data() + m_used;
        const QChar* letters = text.constData();
        for (qsizetype i = 0; i < size; ++i) {
            if (letters[i].unicode() >= 0x80) return bindText(statement, position, text);
            start[i] = char(letters[i].unicode());
        }
        m_used += size;
        return sqlite3_bind_text(statement, position, size ? start : &empty, int(size),
                                 SQLITE_STATIC);
    }

private:
    const FixedBytes m_bytes;
    qsizetype m_used = 0;
};

// A value that binds SQL NULL: an empty variant, or a null text, byte array, date or time.
bool bindsNull(const QVariant& value) {
    if (value.isNull()) return true;
    switch (value.typeId()) {
        case QMetaType::QString:
            return static_cast<const QString*>(value.constData())->isNull();
        case QMetaType::QByteArray:
            return static_cast<const QByteArray*>(value.constData())->isNull();
        case QMetaType::QDate:
            return static_cast<const QDate*>(value.constData())->isNull();
        case QMetaType::QTime:
            return static_cast<const QTime*>(value.constData())->isNull();
        case QMetaType::QDateTime:
            return static_cast<const QDateTime*>(value.constData())->isNull();
        default:
            return false;
    }
}

int bindValue(sqlite3_stmt* statement, int position, const QVariant& value, TextsOfRun& texts) {
    if (bindsNull(value)) return sqlite3_bind_null(statement, position);
    switch (value.typeId()) {
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            return sqlite3_bind_blob(statement, position, bytes.constData(), int(bytes.size()),
                                     SQLITE_TRANSIENT);
        }
        case QMetaType::Int:
        case QMetaType::Bool:
            return sqlite3_bind_int(statement, position, value.toInt());
        case QMetaType::UInt:
        case QMetaType::LongLong:
            return sqlite3_bind_int64(statement, position, value.toLongLong());
        case QMetaType::Double:
            return sqlite3_bind_double(statement, position, value.toDouble());
        case QMetaType::QDateTime:  // to the second, as every date-time is stored
            return texts.bind(statement, position,
                              isoDateTime(*static_cast<const QDateTime*>(value.constData())));
        case QMetaType::QDate:
            return texts.bind(statement, position,
                              static_cast<const QDate*>(value.constData())->toString(Qt::ISODate));
        case QMetaType::QTime:
            return bindText(statement, position,
                            value.toTime().toString(QStringLiteral("hh:mm:ss.zzz")));
        case QMetaType::QString:
            return texts.bind(statement, position, *static_cast<const QString*>(value.constData()));
        default:
            return bindText(statement, position, value.toString());
    }
}

QVariant valueAt(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return QVariant(qlonglong(sqlite3_column_int64(statement, column)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(statement, column));
        case SQLITE_BLOB: {
            const char* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
            return QVariant(QByteArray(bytes, sqlite3_column_bytes(statement, column)));
        }
        case SQLITE_NULL:
            return QVariant(QMetaType(QMetaType::QString));
        default: {
            const char* text =
                reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            const int size = sqlite3_column_bytes(statement, column);
            // An empty text stays apart from NULL: it reads as an empty, not a null, QString.
            static const QString empty = QStringLiteral("");
            return QVariant(size == 0 ? empty : QString::fromUtf8(text, size));
        }
    }
}

// The texts of one column that later rows share instead of allocating their own string: the
// text of the row above (one last name down a sorted list) and, while the column has only a
// few distinct texts (sex, civil status, town), each of them.
class RepeatedTexts {
public:
    const QVariant* find(const char* text, int size) {
        if (m_hasAbove && equal(m_above, text, size)) return &m_aboveValue;
        for (const Entry& entry : m_few)
            if (equal(entry.bytes, text, size)) {
                setAbove(text, size, entry.value);
                return &entry.value;
            }
        return nullptr;
    }
    void remember(const char* text, int size, const QVariant& value) {
        setAbove(text, size, value);
        if (!m_collecting) return;
        if (m_few.size() < kFew) {
            m_few.push_back({QByteArray(text, size), value});
        } else {  // a column of many texts: only the row above is worth comparing
            m_collecting = false;
            m_few.clear();
        }
    }
    void forgetAbove() { m_hasAbove = false; }

private:
    static constexpr size_t kFew = 8;
    struct Entry {
        QByteArray bytes;
        QVariant value;
    };
    static bool equal(const QByteArray& bytes, const char* text, int size) {
        return bytes.size() == size && std::memcmp(bytes.constData(), text, size_t(size)) == 0;
    }
    void setAbove(const char* text, int size, const QVariant& value) {
        m_above.resize(size);  // keeps its buffer from row to row
        if (size > 0) std::memcpy(m_above.data(), text, size_t(size));
        m_aboveValue = value;
        m_hasAbove = true;
    }
    QByteArray m_above;
    QVariant m_aboveValue;
    bool m_hasAbove = false;
    std::vector<Entry> m_few;
    bool m_collecting = true;
};

// One run of a kept statement: its values bound, and the texts SQLite reads of them in place
// owned here. The statement is stepped only through the run, and the run's end resets it and
// lets go of its values, whatever way the run ends, in the destructor's body: before the texts
// go with the members, never after.
class StatementRun {
public:
    StatementRun(sqlite3_stmt* statement, const QVariantList& params)
        : m_texts(params), m_statement(statement) {
        try {
            for (int i = 0; i < params.size() && m_bound == SQLITE_OK; ++i)
                m_bound = bindValue(m_statement, i + 1, params.at(i), m_texts);
        } catch (...) {  // no destructor runs for a run not made
            end();
            throw;
        }
    }
    ~StatementRun() { end(); }
    StatementRun(const StatementRun&) = delete;
    StatementRun& operator=(const StatementRun&) = delete;

    // Every value was bound; when not, the handle's error says why.
    bool bound() const { return m_bound == SQLITE_OK; }
    int step() { return sqlite3_step(m_statement); }
    // The statement, for reading the columns of the row the last step gave.
    sqlite3_stmt* statement() const { return m_statement; }

private:
    void end() {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    TextsOfRun m_texts;
    sqlite3_stmt* const m_statement;
    int m_bound = SQLITE_OK;
};

}  // namespace

sqlite3* sqliteHandleOf(const QSqlDatabase& database) {
    const QVariant handle = database.driver() ? database.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw DbError(QStringLiteral("The program's connection is not an SQLite one."));
    sqlite3* found = *static_cast<sqlite3* const*>(handle.constData());
    if (!found) throw DbError(QStringLiteral("The program's connection is not open."));
    return found;
}

QSqlError sqliteErrorOf(sqlite3* handle, const QString& what) {
    return QSqlError(what, QString::fromUtf8(sqlite3_errmsg(handle)), QSqlError::StatementError,
                     QString::number(sqlite3_extended_errcode(handle)));
}

void SqliteStatements::clear() {
    for (auto& [sql, prepared] : m_byText) sqlite3_finalize(prepared.statement);
    m_byText.clear();
}

const SqliteStatements::Prepared& SqliteStatements::prepared(const QString& dataDir,
                                                             const QString& sql) {
    const auto found = m_byText.find(sql);
    if (found != m_byText.end()) return found->second;
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    const char* rest = nullptr;
    int rc = SQLITE_OK;
    const QStringList writes = m_targets.ofStatementPreparedBy([&] {
        rc = sqlite3_prepare_v2(m_handle, utf8.constData(), int(utf8.size()), &statement, &rest);
    });
    if (rc != SQLITE_OK || !statement) {
        const QSqlError error =
            sqliteErrorOf(m_handle, QStringLiteral("Unable to execute statement"));
        sqlite3_finalize(statement);
        throw statementError(dataDir, error, sql);
    }
    // One statement per run: SQLite would quietly leave out whatever follows the first.
    if (rest && !QByteArray(rest).trimmed().isEmpty()) {
        sqlite3_finalize(statement);
        throw DbError(
            QStringLiteral("Unable to execute multiple statements at a time:\n%1").arg(sql));
    }
    if (m_byText.size() >= kLimit) clear();
    return m_byText.emplace(sql, Prepared{statement, writes}).first->second;
}

sqlite3_stmt* SqliteStatements::ready(const QString& dataDir, const QString& sql,
                                      qsizetype valueCount) {
    const Prepared& kept = prepared(dataDir, sql);
    if (!kept.writes.isEmpty()) m_beforeWriting(kept.writes);
    const int placeholders = sqlite3_bind_parameter_count(kept.statement);
    if (valueCount != placeholders)
        throw DbError(QStringLiteral("The statement takes %1 values, %2 were given:\n%3")
                          .arg(placeholders)
                          .arg(valueCount)
                          .arg(sql));
    return kept.statement;
}

int SqliteStatements::execute(const QString& dataDir, const QString& sql,
                              const QVariantList& params) {
    StatementRun run(ready(dataDir, sql, params.size()), params);
    if (!run.bound())
        throw statementError(
            dataDir, sqliteErrorOf(m_handle, QStringLiteral("Unable to bind a value")), sql);
    int rc = SQLITE_ROW;
    while ((rc = run.step()) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        throw statementError(dataDir,
                             sqliteErrorOf(m_handle, QStringLiteral("Unable to fetch row")), sql);
    return sqlite3_changes(m_handle);
}

RecordSet SqliteStatements::open(const QString& dataDir, const QString& sql,
                                 const QVariantList& params) {
    StatementRun run(ready(dataDir, sql, params.size()), params);
    if (!run.bound())
        throw statementError(
            dataDir, sqliteErrorOf(m_handle, QStringLiteral("Unable to bind a value")), sql);
    sqlite3_stmt* statement = run.statement();

    const int columnCount = sqlite3_column_count(statement);
    QStringList columns;
    columns.reserve(columnCount);
    for (int i = 0; i < columnCount; ++i)
        columns << QString::fromUtf8(sqlite3_column_name(statement, i)).remove(QLatin1Char('"'));
    QVector<QVector<QVariant>> rows;
    std::vector<RepeatedTexts> repeated(static_cast<size_t>(columnCount));
    int rc = SQLITE_ROW;
    while ((rc = run.step()) == SQLITE_ROW) {
        QVector<QVariant> row;
        row.reserve(columnCount);
        for (int i = 0; i < columnCount; ++i) {
            RepeatedTexts& texts = repeated[static_cast<size_t>(i)];
            if (sqlite3_column_type(statement, i) != SQLITE_TEXT) {
                texts.forgetAbove();
                row.append(valueAt(statement, i));
                continue;
            }
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
            const int size = sqlite3_column_bytes(statement, i);
            if (const QVariant* shared = texts.find(text, size)) {
                row.append(*shared);
                continue;
            }
            row.append(valueAt(statement, i));
            texts.remember(text, size, row.constLast());
        }
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        throw statementError(dataDir,
                             sqliteErrorOf(m_handle, QStringLiteral("Unable to fetch row")), sql);
    return RecordSet(std::move(columns), std::move(rows));
}

}  // namespace db
