#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "hospitaldb/HospitalDatabase.h"
#include "platform/database/Connection.h"
#include "platform/database/DatabaseErrors.h"
#include "platform/database/DbError.h"
#include "platform/database/SchemaUpgradeProgress.h"
#include "tests/support/FolderContent.h"
#include "tests/support/SchemaVersion.h"
#include "tests/support/TestMain.h"

namespace {

struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

QString toolProgram() {
    return qEnvironmentVariable("PULMODESK_BUILD") + QStringLiteral("/hospitaldb/pulmodesk-db");
}

ToolRun runTool(const QStringList& args, const QByteArray& input = {},
                const QString& workingDir = QString()) {
    QProcess p;
    p.setWorkingDirectory(workingDir);
    p.setProgram(toolProgram());
    p.setArguments(args);
    p.start();
    if (!input.isEmpty()) p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// `object` as DATABASE.name.
bool schemaObjectExists(db::Connection& c, const QString& object) {
    return !c.open(QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE name = ?")
                       .arg(object.section(QLatin1Char('.'), 0, 0)),
                   {object.section(QLatin1Char('.'), 1)})
                .isEmpty();
}

int schemaVersionIn(db::Connection& c) {
    return c.open(QStringLiteral("SELECT MAX(Version) FROM main.SchemaVersion")).value(0).toInt();
}

// Makes an up-to-date folder look as an earlier version left it: without the indexes and views
// the schema gained since its first version, with the index the pending views replaced, and
// with `version` as its schema version. Returns the objects taken away, each as DATABASE.name.
QStringList makeItAnEarlierVersion(db::Connection& c, int version) {
    QStringList removed = hospitaldb::indexesSinceFirstSchema();
    for (const QString& index : removed) c.execute(QStringLiteral("DROP INDEX %1").arg(index));
    for (const QString& database : db::Connection::hospitalDatabases()) {
        const db::RecordSet views = c.open(
            QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'view'").arg(database));
        for (int row = 0; row < views.recordCount(); ++row) {
            const QString view = database + QLatin1Char('.') + views.at(row, 0).toString();
            c.execute(QStringLiteral("DROP VIEW %1").arg(view));
            removed << view;
        }
    }
    c.execute(
        QStringLiteral("CREATE INDEX STATION.ix_ncf_pending ON "
                       "tbNurseCommunicationFile (DepartmentID, IdNum)"));
    c.execute(QStringLiteral("UPDATE main.SchemaVersion SET Version = ?"), {version});
    return removed;
}

// Opens a folder a test made look as an earlier version left it; null, with the error's sentence
// in `failure`, when the upgrade fails, so that the test function fails and not the test program.
std::unique_ptr<db::Connection> openUpgrading(const QString& dir, QString* failure) {
    try {
        return std::make_unique<db::Connection>(dir);
    } catch (const db::DbError& e) {
        *failure = e.message();
        return nullptr;
    }
}

// Every row of every table of the hospital databases, as text, but the schema version.
QString everyRowIn(db::Connection& c) {
    QString rows;
    for (const QString& database : db::Connection::hospitalDatabases()) {
        const db::RecordSet tables =
            c.open(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' AND "
                                  "name NOT LIKE 'sqlite%' ORDER BY name")
                       .arg(database));
        for (int t = 0; t < tables.recordCount(); ++t) {
            const QString table = tables.at(t, 0).toString();
            const db::RecordSet content =
                c.open(QStringLiteral("SELECT * FROM %1.\"%2\"").arg(database, table));
            rows += database + QLatin1Char('.') + table + QLatin1Char('\n');
            for (int row = 0; row < content.recordCount(); ++row) {
                for (int column = 0; column < content.columnCount(); ++column) {
                    const QVariant value = content.at(row, column);
                    rows += value.isNull() ? QStringLiteral("NULL") : value.toString();
                    rows += QLatin1Char('\t');
                }
                rows += QLatin1Char('\n');
            }
        }
    }
    return rows;
}

// Another program's transaction holding the write lock of every file of a folder, opened
// beside the program's own connection so that it upgrades nothing.
class WriteLockOfEveryFile {
public:
    explicit WriteLockOfEveryFile(const QString& dataDir) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
        db.setDatabaseName(QDir(dataDir).filePath(db::Connection::mainFileName()));
        QVERIFY(db.open());
        QSqlQuery q(db);
        for (const QString& name : db::Connection::hospitalDatabases())
            QVERIFY(
                q.exec(QStringLiteral("ATTACH DATABASE '%1' AS %2")
                           .arg(QDir(dataDir).filePath(db::Connection::fileNameOf(name)), name)));
        QVERIFY(q.exec(QStringLiteral("BEGIN IMMEDIATE")));
    }
    ~WriteLockOfEveryFile() {
        release();
        QSqlDatabase::removeDatabase(kName);
    }
    WriteLockOfEveryFile(const WriteLockOfEveryFile&) = delete;
    WriteLockOfEveryFile& operator=(const WriteLockOfEveryFile&) = delete;
    void release() {
        QSqlDatabase db = QSqlDatabase::database(kName, false);
        if (!db.isOpen()) return;
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        db.close();
    }

private:
    static inline const QString kName = QStringLiteral("another-program");
};

// Whether the process sleeps in a pause, as a caller does between its tries for a write lock
// that another program holds (Linux names the kernel function a sleeping process waits in).
bool pausing(qint64 pid) {
    QFile waitChannel(QStringLiteral("/proc/%1/wchan").arg(pid));
    return waitChannel.open(QIODevice::ReadOnly) && waitChannel.readAll().contains("nanosleep");
}

// Waits until every one of `callers` has been seen pausing for the lock, at most `mostMs`.
void waitUntilEveryCallerWaits(const std::vector<std::unique_ptr<QProcess>>& callers, int mostMs) {
    std::vector<bool> seen(callers.size(), false);
    QElapsedTimer waited;
    waited.start();
    while (std::find(seen.begin(), seen.end(), false) != seen.end() && waited.elapsed() < mostMs) {
        for (size_t i = 0; i < callers.size(); ++i)
            if (!seen[i]) seen[i] = pausing(callers[i]->processId());
        QThread::msleep(2);
    }
}

}  // namespace

class TestDbTool : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void demoThenCallPrintsTheRecordSet();
    void errorsExitNonZeroWithAMessage();
    void addUserReadsThePasswordFromStdin();
    void optionsTheCommandDoesNotKnowAreRefused_data();
    void optionsTheCommandDoesNotKnowAreRefused();
    void argumentsAfterTheEndMarkerAndTheProcedureAreNoOptions();
    void anEarlierDatabaseGainsTheNewIndexesWhenOpened();
    void aFolderOfTheRankingViewsGainsTheKeptWardRows();
    void aFolderOfVersion10ReadsTheWardsNumbersWithoutTheirWhiteSpace();
    void aFolderOfANewerVersionIsRefusedAndLeftAsItIs();
    void aFolderANewerVersionUpgradesMeanwhileIsRefused();
    void workstationsOpeningAnEarlierFolderTogetherBothOpen();
    void toolCallsOnAnEarlierFolderTogetherBothAnswer();
    void nineCallsAtOnceMarkThePaidLineOnce();
};

void TestDbTool::demoThenCallPrintsTheRecordSet() {
    QTemporaryDir dir;
    const ToolRun demo = runTool({QStringLiteral("demo"), dir.path()});
    QCOMPARE(demo.exitCode, 0);
    QVERIFY(demo.out.contains(QStringLiteral("Demo log-in: user ADMIN01")));
    // A log-in record to list.
    {
        db::Connection c(dir.path());
        c.call(QStringLiteral("CLINICAL_AREA.SP_ZOR_UserLogin"),
               {QVariant(), QStringLiteral("QA9"), QStringLiteral("LogIn:"),
                QDateTime(QDate(2026, 12, 1), QTime(8, 0)), QString()});
    }
    const ToolRun call = runTool({QStringLiteral("call"), dir.path(),
                                  QStringLiteral("clinical_area..sp_zor_search_user"),
                                  QStringLiteral("1"), QStringLiteral("qa9"), QString()});
    QCOMPARE(call.exitCode, 0);
    const QStringList lines = call.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(lines.size() >= 2);
    QCOMPARE(lines.at(0),
             QStringLiteral("logsequence\tEmployeeID\tName\tLoginDate\tLogoutDate\tRemarks"));
    QVERIFY(lines.at(1).contains(QStringLiteral("\tQA9\t")));
    QVERIFY(lines.at(1).contains(QStringLiteral("2026-12-01 08:00:00")));
    QVERIFY(lines.at(1).endsWith(QStringLiteral("LogIn:")));
}

void TestDbTool::errorsExitNonZeroWithAMessage() {
    QTemporaryDir dir;
    QCOMPARE(runTool({QStringLiteral("init"), dir.path()}).exitCode, 0);
    const ToolRun unknown = runTool(
        {QStringLiteral("call"), dir.path(), QStringLiteral("CLINICAL_AREA.sp_NoSuchThing")});
    QVERIFY(unknown.exitCode != 0);
    QVERIFY(unknown.err.contains(
        QStringLiteral("Could not find stored procedure 'CLINICAL_AREA.sp_NoSuchThing'.")));
    const ToolRun again = runTool({QStringLiteral("init"), dir.path()});
    QVERIFY(again.exitCode != 0);
    QVERIFY(again.err.contains(QStringLiteral("already holds a hospital database")));
    QTemporaryDir empty;
    const ToolRun missing =
        runTool({QStringLiteral("call"), empty.path(),
                 QStringLiteral("CLINICAL_AREA.sp_ZOR_Search_User"), QStringLiteral("3")});
    QVERIFY(missing.exitCode != 0);
    QVERIFY(missing.err.contains(QStringLiteral("not set up")));
    QVERIFY(runTool({QStringLiteral("frobnicate"), dir.path()}).exitCode != 0);
}

void TestDbTool::addUserReadsThePasswordFromStdin() {
    QTemporaryDir dir;
    QCOMPARE(runTool({QStringLiteral("init"), dir.path()}).exitCode, 0);
    const ToolRun add =
        runTool({QStringLiteral("adduser"), dir.path(), QStringLiteral("RT01"),
                 QStringLiteral("REYES"), QStringLiteral("ANA"), QStringLiteral("--admin")},
                "s3cret\n");
    QCOMPARE(add.exitCode, 0);
    db::Connection c(dir.path());
    const db::RecordSet rs = c.open(
        QStringLiteral("SELECT PasswordHash, CanAdministerRights FROM BUILD_FILE.tbcoEmployee "
                       "WHERE EmployeeID = 'RT01'"));
    QVERIFY(rs.text("PasswordHash").startsWith(QStringLiteral("$argon2id$")));
    QVERIFY(!rs.text("PasswordHash").contains(QStringLiteral("s3cret")));
    QCOMPARE(rs.value("CanAdministerRights").toInt(), 1);
    QVERIFY(
        runTool({QStringLiteral("passwd"), dir.path(), QStringLiteral("NOBODY")}, "x\n").exitCode !=
        0);
}

void TestDbTool::optionsTheCommandDoesNotKnowAreRefused_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("help for a command") << QStringList{"generate", "--help"} << 0;
    QTest::newRow("help alone") << QStringList{"--help"} << 0;
    QTest::newRow("an unknown option as the folder") << QStringList{"generate", "--hepl"} << 2;
    QTest::newRow("an option of another command") << QStringList{"init", "DIR", "--admin"} << 2;
    QTest::newRow("a size misspelt") << QStringList{"generate", "DIR", "--patient", "10"} << 2;
    QTest::newRow("an option where a name goes")
        << QStringList{"adduser", "DIR", "--admin", "REYES", "ANA"} << 2;
    QTest::newRow("an option before a procedure's name")
        << QStringList{"call", "DIR", "--verbose", "CLINICAL_AREA.sp_ZOR_Search_User"} << 2;
    QTest::newRow("a folder named like an option") << QStringList{"init", "-x"} << 2;
    QTest::newRow("a folder named like an option, for a procedure")
        << QStringList{"call", "-x", "CLINICAL_AREA.sp_ZOR_Search_User", "1"} << 2;
}

// "DIR" stands for a folder of its own: nothing may be made anywhere.
void TestDbTool::optionsTheCommandDoesNotKnowAreRefused() {
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QTemporaryDir parent;
    const QString dir = QDir(parent.path()).filePath(QStringLiteral("hospital"));
    args.replaceInStrings(QRegularExpression(QStringLiteral("^DIR$")), dir);
    const ToolRun run = runTool(args, {}, parent.path());
    QCOMPARE(run.exitCode, exitCode);
    const QString usage = exitCode == 0 ? run.out : run.err;
    QVERIFY(usage.startsWith(QStringLiteral("usage:\n")));
    QVERIFY(usage.contains(QStringLiteral("pulmodesk-db generate DIR [--SIZE N...]")));
    QCOMPARE(QDir(parent.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

// "--" ends the options of every command; after a procedure's name every argument is a value.
void TestDbTool::argumentsAfterTheEndMarkerAndTheProcedureAreNoOptions() {
    QTemporaryDir parent;
    const ToolRun init = runTool({"init", "--", "-x"}, {}, parent.path());
    QCOMPARE(init.exitCode, 0);
    const QString dir = QDir(parent.path()).filePath(QStringLiteral("-x"));
    QVERIFY(QFileInfo::exists(QDir(dir).filePath(QStringLiteral("pulmodesk.db"))));
    {
        db::Connection c(dir);
        c.call(QStringLiteral("CLINICAL_AREA.SP_ZOR_UserLogin"),
               {QVariant(), QStringLiteral("--help"), QStringLiteral("LogIn:"),
                QDateTime(QDate(2026, 12, 1), QTime(8, 0)), QString()});
    }
    const QString search = QStringLiteral("CLINICAL_AREA.sp_ZOR_Search_User");
    const QList<QStringList> calls = {{"call", "--", "-x", search, "1", "--help", ""},
                                      {"call", "--", "-x", search, "1", "--help", "--"}};
    for (const QStringList& args : calls) {
        const ToolRun call = runTool(args, {}, parent.path());
        QVERIFY2(call.exitCode == 0, qPrintable(call.err));
        QVERIFY2(call.out.contains(QStringLiteral("\t--help\t")), qPrintable(call.out));
        QVERIFY(!call.out.contains(QStringLiteral("usage:")));
    }
}

// A hospital made before the trimmed-number, assessment, slip, stock-item and ward-item indexes
// and the views of the pending ward requests (schema version 1), with the planner's statistics
// an earlier tool gathered, gets the indexes and views at its next opening, loses the
// statistics and the index the views replaced, and has its version raised.
void TestDbTool::anEarlierDatabaseGainsTheNewIndexesWhenOpened() {
    QTemporaryDir dir;
    QCOMPARE(runTool({QStringLiteral("demo"), dir.path()}).exitCode, 0);
    // The files holding the planner's statistics, each as DATABASE.
    auto withStatistics = [](db::Connection& c) {
        QStringList found;
        for (const QString& database :
             db::Connection::hospitalDatabases() + QStringList{db::Connection::mainDatabase()}) {
            if (schemaObjectExists(c, database + QStringLiteral(".sqlite_stat1")) &&
                c.open(QStringLiteral("SELECT COUNT(*) FROM %1.sqlite_stat1").arg(database))
                        .value(0)
                        .toInt() > 0)
                found << database;
        }
        return found;
    };
    QStringList added;
    {
        db::Connection c(dir.path());
        QCOMPARE(schemaVersionIn(c), hospitaldb::currentSchemaVersion());
        QCOMPARE(withStatistics(c), QStringList());
        added = makeItAnEarlierVersion(c, 1);
        c.execute(QStringLiteral("ANALYZE"));
        QVERIFY(!withStatistics(c).isEmpty());
    }
    // The upgrade says how far it has come, one step per index and the commit, and always ends;
    // a step that takes a while is reported again meanwhile.
    QList<QPair<int, int>> progress;
    db::setSchemaUpgradeProgress([&progress](int done, int steps) {
        if (progress.isEmpty() || progress.constLast() != qMakePair(done, steps))
            progress.append({done, steps});
    });
    QString failure;
    const std::unique_ptr<db::Connection> upgraded = openUpgrading(dir.path(), &failure);
    db::setSchemaUpgradeProgress(nullptr);
    if (!upgraded) QFAIL(qPrintable(failure));
    db::Connection& c = *upgraded;
    const int steps = int(added.size()) + 1;
    QList<QPair<int, int>> expected;
    for (int done = 0; done <= steps; ++done) expected.append({done, steps});
    QCOMPARE(progress, expected);
    QCOMPARE(schemaVersionIn(c), hospitaldb::currentSchemaVersion());
    for (const QString& object : added) QVERIFY2(schemaObjectExists(c, object), qPrintable(object));
    QVERIFY(!schemaObjectExists(c, QStringLiteral("STATION.ix_ncf_pending")));
    QCOMPARE(withStatistics(c), QStringList());
}

// A folder of the versions that ranked the ward's lines in views (7) and read the departments as
// stored (8) loses those views and indexes, gets the views and indexes whose definition changed
// made again, and gains the request lines' columns of the ward rows they stamped, empty for the
// lines charged before: their rows are still found by their slip. Nothing else is made again.
void TestDbTool::aFolderOfTheRankingViewsGainsTheKeptWardRows() {
    QTemporaryDir dir;
    QCOMPARE(runTool({QStringLiteral("demo"), dir.path()}).exitCode, 0);
    const QStringList retired = {
        "STATION.vwPendingWardLines",        "STATION.vwPendingWardLinesByQuantity",
        "STATION.vwPendingWardLinesGrouped", "STATION.vwPendingWardLinesRanked",
        "STATION.vwPendingWardTwins",        "STATION.vwOpenWardLines",
        "STATION.ix_ncf_revocable_admission"};
    {
        db::Connection c(dir.path());
        // Version 8's definitions under names the schema keeps.
        c.execute(QStringLiteral("DROP INDEX STATION.ix_ncf_waiting"));
        c.execute(QStringLiteral(
            "CREATE INDEX STATION.ix_ncf_waiting ON tbNurseCommunicationFile (DepartmentID, IdNum) "
            "WHERE TRIM(COALESCE(RecordStatus, '')) NOT IN ('X', 'W', 'R', '1', 'C')"));
        c.execute(QStringLiteral("DROP VIEW STATION.vwPendingNurseLogBook"));
        c.execute(QStringLiteral(
            "CREATE VIEW STATION.vwPendingNurseLogBook AS SELECT * FROM tbNurseLogBook "
            "WHERE TRIM(COALESCE(RecordStatus, '')) NOT IN ('X', 'W', 'R', '1', 'C')"));
        for (const QString& object : retired)
            c.execute(object.contains(QLatin1String(".ix_"))
                          ? QStringLiteral("CREATE INDEX %1 ON tbNurseCommunicationFile (IdNum)")
                                .arg(object)
                          : QStringLiteral("CREATE VIEW %1 AS SELECT 1 AS Line").arg(object));
        for (const char* column : {"WardCommunicationLineID", "WardLogBookLineID"})
            c.execute(QStringLiteral("ALTER TABLE CLINICAL_AREA.tbPulmoMaster DROP COLUMN %1")
                          .arg(QLatin1String(column)));
        c.execute(QStringLiteral("UPDATE main.SchemaVersion SET Version = 7"));
    }
    int steps = 0;
    db::setSchemaUpgradeProgress([&steps](int, int all) { steps = all; });
    QString failure;
    const std::unique_ptr<db::Connection> upgraded = openUpgrading(dir.path(), &failure);
    db::setSchemaUpgradeProgress(nullptr);
    if (!upgraded) QFAIL(qPrintable(failure));
    // A step the upgrade left out shows as a statement that fails (a column or a view missing):
    // it fails this test function with the error's sentence, not the whole test program.
    try {
        db::Connection& c = *upgraded;
        QCOMPARE(schemaVersionIn(c), hospitaldb::currentSchemaVersion());
        QCOMPARE(steps, 3);  // the two made again and the commit
        for (const QString& object : retired)
            QVERIFY2(!schemaObjectExists(c, object), qPrintable(object));
        QVERIFY(c.open(QStringLiteral("SELECT sql FROM STATION.sqlite_master WHERE name = "
                                      "'ix_ncf_waiting'"))
                    .text(0)
                    .contains(QLatin1String("UPPER(TRIM(COALESCE(DepartmentID")));
        // A log-book line whose department another program wrote in lower case is the department's.
        c.execute(
            QStringLiteral("UPDATE STATION.tbNurseLogBook SET DepartmentID = 'pa ' WHERE "
                           "NurseLineID = 1"));
        QCOMPARE(
            c.open(QStringLiteral("SELECT ServingDepartment FROM STATION.vwPendingNurseLogBook "
                                  "WHERE NurseLineID = 1"))
                .text(0),
            QStringLiteral("PA"));
        QVERIFY(c.open(QStringLiteral("SELECT WardCommunicationLineID, WardLogBookLineID FROM "
                                      "CLINICAL_AREA.tbPulmoMaster WHERE requestnum = 1007"))
                    .value(0)
                    .isNull());
        const db::RecordSet rows =
            c.call(QStringLiteral("CLINICAL_AREA.sp_PulmoRequestLineWardRows"), {1007});
        QCOMPARE(rows.recordCount(), 1);
        QCOMPARE(rows.text("Side"), QStringLiteral("L"));
    } catch (const db::DbError& e) {
        QFAIL(qPrintable(e.message()));
    }
}

// A folder of version 10, whose line view read the ward's numbers without their blanks alone and
// whose indexes of a request led with the requesting department, gets the view made again and
// the indexes of a request's settled lines in their place: a request number another program
// wrote with a carriage return after it is the number, and the Revoke's read of a request runs.
void TestDbTool::aFolderOfVersion10ReadsTheWardsNumbersWithoutTheirWhiteSpace() {
    QTemporaryDir dir;
    QCOMPARE(runTool({QStringLiteral("demo"), dir.path()}).exitCode, 0);
    {
        db::Connection c(dir.path());
        for (const char* view : {"vwSettledWardLines", "vwWaitingWardLines", "vwWardLines"})
            c.execute(QStringLiteral("DROP VIEW STATION.%1").arg(QLatin1String(view)));
        c.execute(
            QStringLiteral("CREATE VIEW STATION.vwWardLines AS SELECT Side, NurseLineID, "
                           "TRIM(COALESCE(RequestNum, '')) AS KeyRequestNum FROM vwWardLineRows"));
        c.execute(
            QStringLiteral("CREATE VIEW STATION.vwWaitingWardLines AS SELECT * FROM vwWardLines"));
        for (const char* file : {"ncf", "nlb"}) {
            c.execute(QStringLiteral("DROP INDEX STATION.ix_%1_settled_request")
                          .arg(QLatin1String(file)));
            c.execute(QStringLiteral("CREATE INDEX STATION.ix_%1_asked_request ON %2 (IdNum)")
                          .arg(QLatin1String(file),
                               QLatin1String(file[1] == 'c' ? "tbNurseCommunicationFile"
                                                            : "tbNurseLogBook")));
        }
        c.execute(QStringLiteral("UPDATE main.SchemaVersion SET Version = 10"));
    }
    QString failure;
    const std::unique_ptr<db::Connection> upgraded = openUpgrading(dir.path(), &failure);
    if (!upgraded) QFAIL(qPrintable(failure));
    try {
        db::Connection& c = *upgraded;
        QCOMPARE(schemaVersionIn(c), hospitaldb::currentSchemaVersion());
        for (const char* file : {"ncf", "nlb"}) {
            QVERIFY(!schemaObjectExists(
                c, QStringLiteral("STATION.ix_%1_asked_request").arg(QLatin1String(file))));
            QVERIFY(schemaObjectExists(
                c, QStringLiteral("STATION.ix_%1_settled_request").arg(QLatin1String(file))));
        }
        c.execute(
            QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET RequestNum = "
                           "RequestNum || char(13) WHERE NurseLineID = 7"));
        const QString key = c.open(QStringLiteral("SELECT KeyRequestNum, RequestKey FROM "
                                                  "STATION.vwWardLines WHERE Side = 'N' AND "
                                                  "NurseLineID = 7"))
                                .text(1);
        QVERIFY(key.endsWith(QStringLiteral("50007") + QChar(31) + QStringLiteral("100003")));
        const db::RecordSet askings = c.call(
            QStringLiteral("CLINICAL_AREA.sp_PulmoPairedWardLines"), {QString(), "ALL", key});
        QCOMPARE(askings.recordCount(), 2);  // row 7 of each file, one asking
        QCOMPARE(askings.value("TwinLineID").toInt(), 7);
    } catch (const db::DbError& e) {
        QFAIL(qPrintable(e.message()));
    }
}

// A site upgrades its workstations one by one: one still running this version meets a folder a
// newer version has upgraded. Every command of the tool and every opening refuse it in one
// sentence, before the upgrade and the command itself (here one that writes) are run, and leave
// every file of the folder as it was.
void TestDbTool::aFolderOfANewerVersionIsRefusedAndLeftAsItIs() {
    QTemporaryDir dir;
    QCOMPARE(runTool({QStringLiteral("demo"), dir.path()}).exitCode, 0);
    const int newer = hospitaldb::currentSchemaVersion() + 1;
    setSchemaVersionBeside(dir.path(), newer);
    const QString refusal = newerVersionRefusal(dir.path(), newer);
    const FolderContent before = folderContent(dir.path());
    const QList<QStringList> commands = {
        {"call", dir.path(), "CLINICAL_AREA.sp_PulmoUpdateCash", "OR0045871", "P002", "PA"},
        {"passwd", dir.path(), "ADMIN01"},
        {"adduser", dir.path(), "RT01", "REYES", "ANA"}};
    for (const QStringList& command : commands) {
        const ToolRun run = runTool(command, "s3cret\n");
        QCOMPARE(run.err, QStringLiteral("pulmodesk-db: %1\n").arg(refusal));
        QVERIFY2(run.exitCode == 1, qPrintable(command.constFirst()));
        QCOMPARE(run.out, QString());
    }
    for (const auto pageCheck :
         {db::Connection::PageCheck::BeforeOpening, db::Connection::PageCheck::InBackground}) {
        QString refused = QStringLiteral("opened");
        try {
            db::Connection c(dir.path(), pageCheck);
        } catch (const db::DbError& e) {
            refused = e.message();
            QCOMPARE(e.kind(), db::DbError::Kind::CannotOpen);
        }
        QCOMPARE(refused, refusal);
    }
    QCOMPARE(filesChangedSince(before, dir.path()), QStringList());
}

// A workstation that found the folder old waits for the write lock while another upgrades it. When
// that other is of a newer version, the waiting one reads the newer version once it holds the lock
// and refuses the folder as the newer one left it.
void TestDbTool::aFolderANewerVersionUpgradesMeanwhileIsRefused() {
    QTemporaryDir dir;
    QCOMPARE(runTool({QStringLiteral("demo"), dir.path()}).exitCode, 0);
    const int newer = hospitaldb::currentSchemaVersion() + 1;
    setSchemaVersionBeside(dir.path(), hospitaldb::currentSchemaVersion() - 1);
    FolderContent upgradedByTheNewer;
    bool newerUpgraded = false;
    // The first report comes once the opening has found the folder old, before it asks for the
    // lock.
    db::setSchemaUpgradeProgress([&](int, int) {
        if (newerUpgraded) return;
        newerUpgraded = true;
        setSchemaVersionBeside(dir.path(), newer);
        upgradedByTheNewer = folderContent(dir.path());
    });
    QString refused = QStringLiteral("opened");
    try {
        db::Connection c(dir.path());
    } catch (const db::DbError& e) {
        refused = e.message();
    }
    db::setSchemaUpgradeProgress(nullptr);
    QVERIFY(newerUpgraded);
    QCOMPARE(refused, newerVersionRefusal(dir.path(), newer));
    QCOMPARE(filesChangedSince(upgradedByTheNewer, dir.path()), QStringList());
}

// Two workstations started together on a folder of an earlier version: the first upgrades it
// while the second, which found it old too, waits for the write lock. The first holds it past a
// statement's ordinary wait for a lock, as the upgrade of a large hospital does, so the second
// opens only because an upgrade waits longer for another's. The second then finds the folder up
// to date and opens it as it is, without a word.
void TestDbTool::workstationsOpeningAnEarlierFolderTogetherBothOpen() {
    QTemporaryDir dir;
    QCOMPARE(runTool({QStringLiteral("demo"), dir.path()}).exitCode, 0);
    QString rowsBefore;
    {
        db::Connection c(dir.path());
        makeItAnEarlierVersion(c, 4);
        rowsBefore = everyRowIn(c);
    }
    // A refused lock is not asked for again: the second's one wait for it is the upgrade's own.
    const auto retryPolicyBack =
        qScopeGuard([previous = db::setLockRetryPolicy({0, std::chrono::milliseconds(0)})] {
            db::setLockRetryPolicy(previous);
        });
    // How much longer than the ordinary wait the first holds the lock once the second waits.
    constexpr int kBeyondTheOrdinaryWaitMs = 1000;
    QThread* const firstThread = QThread::currentThread();
    std::atomic<bool> secondFoundItOld{false};
    std::unique_ptr<std::thread> second;
    QString secondError = QStringLiteral("not opened");
    db::setSchemaUpgradeProgress([&](int done, int steps) {
        if (QThread::currentThread() != firstThread) {
            secondFoundItOld = true;
            return;
        }
        // The first has made its first index, its transaction open: the second opens now, and
        // the first goes on once the second has found the folder old.
        if (done != 1 || second || done >= steps) return;
        second = std::make_unique<std::thread>([&] {
            try {
                db::Connection other(dir.path());
                secondError = QString();
            } catch (const db::DbError& e) {
                secondError = e.message();
            }
        });
        QTRY_VERIFY_WITH_TIMEOUT(secondFoundItOld, 20000);
        QThread::msleep(db::Connection::busyTimeoutMs + kBeyondTheOrdinaryWaitMs);
    });
    std::unique_ptr<db::Connection> first;
    QString firstError;
    try {
        first = std::make_unique<db::Connection>(dir.path());
    } catch (const db::DbError& e) {
        firstError = e.message();
    }
    if (second) second->join();
    db::setSchemaUpgradeProgress(nullptr);
    QCOMPARE(firstError, QString());
    QVERIFY(second);
    QVERIFY(secondFoundItOld);
    QCOMPARE(secondError, QString());
    QCOMPARE(first->open(QStringLiteral("SELECT Version FROM main.SchemaVersion")).recordCount(),
             1);
    QCOMPARE(schemaVersionIn(*first), hospitaldb::currentSchemaVersion());
    for (const QString& object : hospitaldb::indexesSinceFirstSchema())
        QVERIFY2(schemaObjectExists(*first, object), qPrintable(object));
    QVERIFY(!schemaObjectExists(*first, QStringLiteral("STATION.ix_ncf_pending")));
    QCOMPARE(everyRowIn(*first), rowsBefore);
}

// The same with the tool in two processes: both find the folder old while another program holds
// the write lock, and both answer once it lets go, one of them having upgraded the folder.
void TestDbTool::toolCallsOnAnEarlierFolderTogetherBothAnswer() {
    QTemporaryDir dir;
    QCOMPARE(runTool({QStringLiteral("demo"), dir.path()}).exitCode, 0);
    const QStringList call = {QStringLiteral("call"), dir.path(),
                              QStringLiteral("CLINICAL_AREA.sp_PulmoCheckPending")};
    const ToolRun upToDate = runTool(call);
    QCOMPARE(upToDate.exitCode, 0);
    QString rowsBefore;
    {
        db::Connection c(dir.path());
        makeItAnEarlierVersion(c, 4);
        rowsBefore = everyRowIn(c);
    }
    const QString saysItUpgrades =
        QStringLiteral("pulmodesk-db: updating the hospital database to this version...\n");
    {
        WriteLockOfEveryFile held(dir.path());
        std::vector<std::unique_ptr<QProcess>> callers;
        for (int i = 0; i < 2; ++i) {
            callers.push_back(std::make_unique<QProcess>());
            callers.back()->start(toolProgram(), call);
        }
        QByteArray said[2];
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (int i = 0; i < 2; ++i) said[i] += callers[i]->readAllStandardError();
                return said[0] == saysItUpgrades.toUtf8() && said[1] == saysItUpgrades.toUtf8();
            }(),
            60000);
        held.release();
        for (int i = 0; i < 2; ++i) {
            QVERIFY(callers[i]->waitForFinished(120000));
            said[i] += callers[i]->readAllStandardError();
            QCOMPARE(QString::fromUtf8(said[i]), saysItUpgrades);
            QCOMPARE(callers[i]->exitCode(), 0);
            QCOMPARE(QString::fromUtf8(callers[i]->readAllStandardOutput()), upToDate.out);
        }
    }
    db::Connection c(dir.path());
    QCOMPARE(c.open(QStringLiteral("SELECT Version FROM main.SchemaVersion")).recordCount(), 1);
    QCOMPARE(schemaVersionIn(c), hospitaldb::currentSchemaVersion());
    for (const QString& object : hospitaldb::indexesSinceFirstSchema())
        QVERIFY2(schemaObjectExists(c, object), qPrintable(object));
    QCOMPARE(everyRowIn(c), rowsBefore);
}

// Nine processes call the cash link's mark at once for the demo receipt's one paid spirometry,
// each outside any transaction of the program's: one is told it linked, the others that the
// payment was already linked, and one line is marked. A workstation holds the write locks
// until all nine wait for them, so that all nine have read what they could before any of them
// may write; it lets go after 4 s at the most, well inside a caller's 5 s wait for a lock.
void TestDbTool::nineCallsAtOnceMarkThePaidLineOnce() {
    QTemporaryDir dir;
    QCOMPARE(runTool({QStringLiteral("demo"), dir.path()}).exitCode, 0);
    db::Connection holder(dir.path());
    holder.beginTrans();
    std::vector<std::unique_ptr<QProcess>> callers;
    for (int i = 0; i < 9; ++i) {
        callers.push_back(std::make_unique<QProcess>());
        callers.back()->start(
            toolProgram(),
            {QStringLiteral("call"), dir.path(), QStringLiteral("CLINICAL_AREA.sp_PulmoUpdateCash"),
             QStringLiteral("OR0045871"), QStringLiteral("P002"), QStringLiteral("PA")});
    }
    for (const std::unique_ptr<QProcess>& caller : callers) QVERIFY(caller->waitForStarted());
    waitUntilEveryCallerWaits(callers, 4000);
    holder.rollbackTrans();
    int linked = 0;
    for (const std::unique_ptr<QProcess>& caller : callers) {
        QVERIFY(caller->waitForFinished(120000));
        const QString refusal = QString::fromUtf8(caller->readAllStandardError());
        if (caller->exitCode() == 0) {
            QCOMPARE(refusal, QString());
            ++linked;
        } else {
            QCOMPARE(refusal, QStringLiteral("pulmodesk-db: The payment OR0045871 for item P002 "
                                             "was already linked to a request at another "
                                             "workstation. Nothing was saved.\n"));
        }
    }
    QCOMPARE(linked, 1);
    QCOMPARE(holder
                 .open(QStringLiteral("SELECT COUNT(*) FROM BILLING.tbCashAssessment "
                                      "WHERE Ornumber = 'OR0045871' AND LinkStatus = 'L'"))
                 .value(0)
                 .toInt(),
             1);
}

PULMODESK_TEST_MAIN(TestDbTool)
#include "tst_dbtool.moc"
