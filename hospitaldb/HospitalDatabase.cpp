#include "hospitaldb/HospitalDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <chrono>

#include "platform/database/BlankTrim.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/database/FileChecks.h"
#include "platform/database/FileModes.h"
#include "platform/database/LongWork.h"
#include "platform/database/SchemaUpgradeProgress.h"

namespace hospitaldb {

namespace {

// Version 2 added the indexes of the trimmed request-line numbers and the cash assessments'
// admission numbers and compared names; version 3 those of the bill lines' and stock-card
// lines' slip numbers without blanks and letter case, and the request lines' stock items;
// version 4 empties the planner's statistics an earlier tool gathered; version 5 adds the views
// of the pending ward requests and the index under their rule, which reads a status trimmed, in
// place of the one that did not, and the indexes of the ward's request files on their trimmed
// numbers; version 6 the indexes of the cash file on its trimmed receipt and item numbers and of
// its lines not linked, and the views that read the pharmacy's statuses by one rule; version 7
// the views that pair the ward's two request files by one rule and the indexes of their pending
// lines by admission; version 8 the views of the ward's open lines by request key in place of
// version 7's ranking views, the indexes of the lines the pharmacy may still revoke, and the
// request lines' columns of the ward rows they stamped; version 9 reads the ward's departments
// one way (trimmed, in upper case) in the views and indexes of the request files, in place of
// version 8's open-line views and indexes by admission; version 10 the indexes of the request
// files by requesting department and request key and by charge slip, and the columns of the lines'
// view they are read by; version 11 reads the ward's numbers without every white space the
// program's own reading takes off (a tab, a line break, a no-break space), in the views and
// indexes of the request files, and version 10's indexes by requesting department and request key
// give way to those of a request's settled lines (beside the pending lines' by request key).
constexpr int kSchemaVersion = 11;

// Indexes and views an earlier version made that the schema no longer has: dropped at the
// upgrade, views in the order given (a view before the views it reads).
const QStringList& retiredIndexes() {
    static const QStringList indexes = {QStringLiteral("STATION.ix_ncf_pending"),
                                        QStringLiteral("STATION.ix_ncf_waiting_admission"),
                                        QStringLiteral("STATION.ix_nlb_waiting_admission"),
                                        QStringLiteral("STATION.ix_ncf_revocable_admission"),
                                        QStringLiteral("STATION.ix_nlb_revocable_admission"),
                                        QStringLiteral("STATION.ix_ncf_asked_request"),
                                        QStringLiteral("STATION.ix_nlb_asked_request")};
    return indexes;
}
const QStringList& retiredViews() {
    static const QStringList views = {QStringLiteral("STATION.vwPendingWardTwins"),
                                      QStringLiteral("STATION.vwPendingWardLinesRanked"),
                                      QStringLiteral("STATION.vwPendingWardLinesGrouped"),
                                      QStringLiteral("STATION.vwPendingWardLinesByQuantity"),
                                      QStringLiteral("STATION.vwPendingWardLines"),
                                      QStringLiteral("STATION.vwOpenWardLines"),
                                      QStringLiteral("STATION.vwOpenWardLineRows"),
                                      QStringLiteral("STATION.vwRevocableNurseCommunication"),
                                      QStringLiteral("STATION.vwRevocableNurseLogBook")};
    return views;
}

// Columns a table gained after its first version: added at the upgrade where missing.
struct AddedColumn {
    QString database, table, column, type;
};
const QList<AddedColumn>& addedColumns() {
    static const QList<AddedColumn> columns = {
        {QStringLiteral("CLINICAL_AREA"), QStringLiteral("tbPulmoMaster"),
         QStringLiteral("WardCommunicationLineID"), QStringLiteral("INTEGER")},
        {QStringLiteral("CLINICAL_AREA"), QStringLiteral("tbPulmoMaster"),
         QStringLiteral("WardLogBookLineID"), QStringLiteral("INTEGER")}};
    return columns;
}

// The tables in which SQLite keeps the planner's statistics (`ANALYZE`).
const QStringList& statisticsTables() {
    static const QStringList tables = {QStringLiteral("sqlite_stat1"),
                                       QStringLiteral("sqlite_stat4")};
    return tables;
}

QString resourceText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.readAll());
}

// One database's schema script, the blanks its numbers are read without written out.
QString schemaScript(const QString& database) {
    return db::withBlankCharacters(
        resourceText(QStringLiteral(":/hospitaldb/schema/%1.sql").arg(database)));
}

// Runs a script against one database file opened on its own, so the script names its
// objects without a database prefix.
void runScript(const QString& file, const QString& script) {
    const QString name = QStringLiteral("pulmodesk-setup-%1").arg(QFileInfo(file).baseName());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        if (!db.open()) throw db::DbError(db.lastError().text());
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
        if (!q.exec(QStringLiteral("BEGIN"))) throw db::DbError(q.lastError().text());
        for (const QString& statement : splitStatements(script)) {
            if (!q.exec(statement)) {
                const QString error = q.lastError().text();
                q.exec(QStringLiteral("ROLLBACK"));
                throw db::DbError(
                    QStringLiteral("%1: %2\n%3").arg(QFileInfo(file).fileName(), error, statement));
            }
        }
        if (!q.exec(QStringLiteral("COMMIT"))) throw db::DbError(q.lastError().text());
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// The main file: the schema version of the hospital databases.
QString mainFileScript() {
    return QStringLiteral(
               "CREATE TABLE SchemaVersion (Version INTEGER NOT NULL);\n"
               "INSERT INTO SchemaVersion (Version) VALUES (%1);")
        .arg(kSchemaVersion);
}

// The tables each database's schema script creates: a connection refuses a file without one.
QHash<QString, QStringList> schemaTables() {
    static const QRegularExpression createTable(
        QStringLiteral("CREATE\\s+TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?\"?(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    QHash<QString, QStringList> tables;
    const auto addTablesOf = [&](const QString& name, const QString& script) {
        for (const QString& statement : splitStatements(script))
            if (const QRegularExpressionMatch m = createTable.match(statement); m.hasMatch())
                tables[name] << m.captured(1);
    };
    for (const QString& name : db::Connection::hospitalDatabases())
        addTablesOf(name, schemaScript(name));
    addTablesOf(db::Connection::mainDatabase(), mainFileScript());
    return tables;
}

// The start of a statement that creates an index or a view, up to its ON or AS: its kind, its
// name (after the database's, when named) and its definition after the match.
const QRegularExpression& createObjectStart() {
    static const QRegularExpression start(
        QStringLiteral("^CREATE\\s+(INDEX|VIEW)\\s+(?:\\w+\\.)?(\\w+)\\s+(ON|AS)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return start;
}

// What an index or view is, read from its statement: the text after its ON or AS with every run
// of blanks read as one, so a folder's stored statement and the script's compare alike however
// they were laid out.
QString definitionOf(const QString& statement) {
    const QRegularExpressionMatch m = createObjectStart().match(statement);
    return m.hasMatch() ? statement.mid(m.capturedEnd()).simplified() : QString();
}

struct SchemaObject {
    QString database, kind, name, statement;  // kind: INDEX or VIEW
};

// The indexes and views of one database's schema script in its order: each one's kind, name and
// statement, made to name its database.
QList<SchemaObject> schemaIndexesAndViews(const QString& database) {
    QList<SchemaObject> objects;
    const QString script = schemaScript(database);
    for (QString statement : splitStatements(script)) {
        const QRegularExpressionMatch m = createObjectStart().match(statement);
        if (!m.hasMatch()) continue;
        const QString kind = m.captured(1).toUpper();
        statement.replace(m.capturedStart(), m.capturedLength(),
                          QStringLiteral("CREATE %1 %2.%3 %4")
                              .arg(kind, database, m.captured(2), m.captured(3).toUpper()));
        objects.append({database, kind, m.captured(2), statement});
    }
    return objects;
}

bool hasSchemaObject(db::Connection& c, const QString& database, const QString& name) {
    return !c.open(QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE name = ?").arg(database),
                   {name})
                .isEmpty();
}

// Says how far the upgrade has come; its end is reported however the upgrade ends. While a step
// runs (one index over a large table takes seconds) and while the upgrade waits for another
// program's lock, the same point is reported again every moment, so the window saying so stays
// alive.
class UpgradeProgress {
public:
    explicit UpgradeProgress(int steps) : m_steps(steps) { report(); }
    ~UpgradeProgress() { db::reportSchemaUpgradeProgress(m_steps, m_steps); }
    UpgradeProgress(const UpgradeProgress&) = delete;
    UpgradeProgress& operator=(const UpgradeProgress&) = delete;
    void setSteps(int steps) {
        if (steps == m_steps) return;
        m_steps = steps;
        report();
    }
    void stepDone() {
        if (m_done + 1 >= m_steps) return;
        ++m_done;
        report();
    }
    void report() const { db::reportSchemaUpgradeProgress(m_done, m_steps); }

private:
    int m_steps;
    int m_done = 0;
};

// How long an opening waits for another program that is upgrading the same folder: the upgrade
// of a large hospital takes tens of seconds, and every workstation started meanwhile waits for it.
constexpr std::chrono::minutes kLongestUpgradeWait{10};

int schemaVersionOf(db::Connection& c) {
    QSqlQuery q(c.database());
    if (!q.exec(QStringLiteral("SELECT MAX(Version) FROM main.SchemaVersion")) || !q.next())
        throw db::DbError(
            QStringLiteral("The hospital database in %1 has no schema version.").arg(c.dataDir()));
    return q.value(0).toInt();
}

// Whether the folder is of an earlier version than this program's. A folder a newer version has
// upgraded is refused before anything is written into it: that version may have dropped the views
// and tables this one reads, so that some of its commands would fail long after the log-in.
bool isOfAnEarlierVersion(db::Connection& c) {
    const int version = schemaVersionOf(c);
    if (version > kSchemaVersion)
        throw db::DbError(QStringLiteral("The hospital database in %1 is of version %2, newer than "
                                         "this program's version %3: this workstation's program "
                                         "must be upgraded before it can open it.")
                              .arg(QDir::toNativeSeparators(c.dataDir()))
                              .arg(version)
                              .arg(kSchemaVersion),
                          db::DbError::Kind::CannotOpen);
    return version < kSchemaVersion;
}

// The schema's indexes and views a folder lacks or holds with another definition (an index or
// view whose definition a version changed), in the scripts' order.
QList<SchemaObject> outdatedIndexesAndViews(db::Connection& c) {
    QList<SchemaObject> outdated;
    for (const QString& database : db::Connection::hospitalDatabases())
        for (const SchemaObject& object : schemaIndexesAndViews(database)) {
            const db::RecordSet stored = c.open(
                QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE name = ?").arg(database),
                {object.name});
            if (stored.isEmpty() || definitionOf(stored.text(0)) != definitionOf(object.statement))
                outdated.append(object);
        }
    return outdated;
}

// A database made by an earlier version gets the indexes and views its schema has gained since,
// those whose definition changed are made again, and it loses the indexes and views the schema no
// longer has, in one transaction with the raised version. Making an
// index reads its whole table (seconds for the request lines of a large hospital), so the upgrade
// reports its progress, one step per index. The planner's statistics an earlier demo or generated
// hospital holds are emptied: nothing refreshes them, so they keep counting the rows the folder had
// when they were gathered (a stock card of one line read whole after it has grown to thousands),
// and the program's statements choose their indexes without statistics, as in every folder it makes
// itself.
// Workstations started together on a folder of an earlier version all find it old; one takes the
// write lock and upgrades, the others wait for the lock. What each found before holding the lock
// is read again once it holds it: a folder another program has brought up to date meanwhile is
// left as it is, and the opening goes on; one a newer version has upgraded meanwhile is refused.
void upgradeToCurrentSchema(db::Connection& c) {
    if (!isOfAnEarlierVersion(c)) return;
    UpgradeProgress progress(int(outdatedIndexesAndViews(c).size()) + 1);
    const db::LongWork longWork(
        c, [&progress] { progress.report(); }, kLongestUpgradeWait);
    db::Transaction upgrade(c);
    if (!isOfAnEarlierVersion(c)) return;  // upgraded meanwhile: nothing to write
    const QList<SchemaObject> outdated = outdatedIndexesAndViews(c);
    progress.setSteps(int(outdated.size()) + 1);
    for (const QString& index : retiredIndexes())
        c.execute(QStringLiteral("DROP INDEX IF EXISTS %1").arg(index));
    for (const QString& view : retiredViews())
        c.execute(QStringLiteral("DROP VIEW IF EXISTS %1").arg(view));
    // Those of another definition are made again below, each after what it reads.
    for (const SchemaObject& object : outdated)
        c.execute(QStringLiteral("DROP %1 IF EXISTS %2.%3")
                      .arg(object.kind, object.database, object.name));
    for (const AddedColumn& added : addedColumns())
        if (c.open(QStringLiteral("SELECT 1 FROM pragma_table_info(?, ?) WHERE name = ?"),
                   {added.table, added.database, added.column})
                .isEmpty())
            c.execute(QStringLiteral("ALTER TABLE %1.%2 ADD COLUMN %3 %4")
                          .arg(added.database, added.table, added.column, added.type));
    for (const SchemaObject& object : outdated) {
        c.execute(object.statement);
        progress.stepDone();
    }
    for (const QString& database :
         db::Connection::hospitalDatabases() + QStringList{db::Connection::mainDatabase()}) {
        bool emptied = false;
        for (const QString& table : statisticsTables()) {
            if (!hasSchemaObject(c, database, table)) continue;
            c.execute(QStringLiteral("DELETE FROM %1.%2").arg(database, table));
            emptied = true;
        }
        // The connection read the statistics when it opened the file: it reads them again.
        if (emptied) c.execute(QStringLiteral("ANALYZE %1.sqlite_schema").arg(database));
    }
    c.execute(QStringLiteral("UPDATE main.SchemaVersion SET Version = ?"), {kSchemaVersion});
    upgrade.commit();
}

const bool schemaTablesRequired = [] {
    db::setRequiredTables(schemaTables);
    db::Connection::setSchemaUpgrade(upgradeToCurrentSchema);
    return true;
}();

}  // namespace

int currentSchemaVersion() { return kSchemaVersion; }

QStringList indexesSinceFirstSchema() {
    return {QStringLiteral("CLINICAL_AREA.ix_pulmomaster_hospnum_trimmed"),
            QStringLiteral("CLINICAL_AREA.ix_pulmomaster_idnum_trimmed"),
            QStringLiteral("CLINICAL_AREA.ix_pulmomaster_refnum_trimmed"),
            QStringLiteral("BILLING.ix_cashassess_idnum"),
            QStringLiteral("BILLING.ix_cashassess_name_compared"),
            QStringLiteral("BILLING.ix_billtrans_refnum_folded"),
            QStringLiteral("INVENTORY.ix_stockcard_refnum_folded"),
            QStringLiteral("CLINICAL_AREA.ix_pulmomaster_stockitem"),
            QStringLiteral("STATION.ix_ncf_waiting"),
            QStringLiteral("STATION.ix_ncf_item_trimmed"),
            QStringLiteral("STATION.ix_nlb_item_trimmed"),
            QStringLiteral("STATION.ix_ncf_settled_request"),
            QStringLiteral("STATION.ix_nlb_settled_request"),
            QStringLiteral("STATION.ix_ncf_slip"),
            QStringLiteral("STATION.ix_nlb_slip"),
            QStringLiteral("BILLING.ix_cashassess_receipt_trimmed"),
            QStringLiteral("BILLING.ix_cashassess_unlinked")};
}

void upgradeSchema(db::Connection& connection) { upgradeToCurrentSchema(connection); }

QStringList splitStatements(const QString& script) {
    QStringList statements;
    QString current;
    bool inQuote = false;
    bool inComment = false;
    for (int i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        if (inComment) {
            if (c == QLatin1Char('\n')) inComment = false;
            continue;
        }
        if (!inQuote && c == QLatin1Char('-') && i + 1 < script.size() &&
            script.at(i + 1) == QLatin1Char('-')) {
            inComment = true;
            continue;
        }
        if (c == QLatin1Char('\'')) inQuote = !inQuote;
        if (c == QLatin1Char(';') && !inQuote) {
            if (!current.trimmed().isEmpty()) statements << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty()) statements << current.trimmed();
    return statements;
}

void createDatabases(const QString& dataDir) {
    QDir dir(dataDir);
    if (!db::createPrivateFolder(dataDir))
        throw db::DbError(QStringLiteral("Cannot create the data folder %1").arg(dataDir));
    if (QFileInfo::exists(dir.filePath(db::Connection::mainFileName())))
        throw db::DbError(
            QStringLiteral("%1 already holds a hospital database.").arg(dir.absolutePath()));
    for (const QString& name : db::Connection::hospitalDatabases()) {
        const QString script = schemaScript(name);
        runScript(dir.filePath(db::Connection::fileNameOf(name)), script);
        db::makeFilePrivate(dir.filePath(db::Connection::fileNameOf(name)));
    }
    // The main file is written last: its presence marks a complete database.
    runScript(dir.filePath(db::Connection::mainFileName()), mainFileScript());
    db::makeFilePrivate(dir.filePath(db::Connection::mainFileName()));
}

void loadDemoData(const QString& dataDir) {
    const QDir dir(dataDir);
    for (const QString& name : db::Connection::hospitalDatabases()) {
        const QString script = resourceText(QStringLiteral(":/hospitaldb/demo/%1.sql").arg(name));
        if (!script.trimmed().isEmpty())
            runScript(dir.filePath(db::Connection::fileNameOf(name)), script);
    }
}

QStringList demoUsers() {
    return {QStringLiteral("ADMIN01"), QStringLiteral("PA001"), QStringLiteral("PA002")};
}

}  // namespace hospitaldb
