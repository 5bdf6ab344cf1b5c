/*
 * Tests how the database layer reports and contains faults: locks held by other connections or
 * processes; damaged, emptied, cut-short, deleted or misplaced files; file modes; and the page
 * check that inspects each file before it is written. Other workstations and programs are played
 * by helpers in the anonymous namespace. LockHolder is a thread with its own Connection.
 * SingleFileLock is a raw SQLite handle on one file. ShellExclusiveLock is the sqlite3 shell in a
 * separate process. Each test builds a TestDatabase, sets up one fault, registers the warnings it
 * expects with QTest::ignoreMessage, and then checks the DbError kind, file and exact sentence.
 * init and cleanup put back the lock retry policy and the page-check retry pause, so tests may
 * change both freely.
 */
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <thread>

#include "hospitaldb/HospitalDatabase.h"
#include "platform/database/Connection.h"
#include "platform/database/DatabaseErrors.h"
#include "platform/database/DbError.h"
#include "platform/database/FileGuard.h"
#include "platform/database/PageCheck.h"
#include "tests/support/FileDamage.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

using namespace std::chrono_literals;

namespace {

// Joins the test's data folder with the file name that Connection::fileNameOf gives for the named
// database, so a fault is applied to the file the connection actually opens.
QString filePath(const TestDatabase& t, const QString& database) {
    return QDir(t.dir()).filePath(db::Connection::fileNameOf(database));
}

// Another workstation: holds the write lock of every file until `release` is set or
// `holdFor` has passed.
class LockHolder {
public:
    // Blocks until the worker thread has begun its transaction, so the lock is already held when
    // the constructor returns and the caller can time from that point.
    LockHolder(const QString& dataDir, std::chrono::milliseconds holdFor) {
        std::promise<void> locked;
        std::future<void> ready = locked.get_future();
        // The promise is captured by reference; this holds only because ready.wait() keeps the
        // constructor's frame alive until set_value has run, and the thread never touches the
        // promise again.
        m_thread = std::thread([this, dataDir, holdFor, &locked] {
            db::Connection other(dataDir);
            other.beginTrans();
            locked.set_value();
            // Polls every 5 ms until the destructor asks for release or holdFor runs out, then
            // commits to drop the lock. With holdFor = 300ms and no destructor call, the lock goes
            // about 300 ms after beginTrans.
            const auto until = std::chrono::steady_clock::now() + holdFor;
            while (!m_release && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(5ms);
            other.commitTrans();
        });
        ready.wait();
    }
    // Setting m_release first means a long holdFor such as 10s only bounds the hold: the test
    // never waits it out. join then waits for the commit.
    ~LockHolder() {
        m_release = true;
        m_thread.join();
    }

private:
    // Atomic because the test thread writes it while the worker thread reads it in its polling
    // loop.
    std::atomic<bool> m_release{false};
    std::thread m_thread;
};

// Another program holding one file's write lock (a tool on that file alone).
class SingleFileLock {
public:
    // Goes straight to SQLite, outside the program's Connection, and opens only this one file.
    // BEGIN IMMEDIATE takes that file's write lock without touching the other files. The tests
    // check locked() before relying on the lock.
    explicit SingleFileLock(const QString& path) {
        sqlite3_open_v2(path.toUtf8().constData(), &m_handle, SQLITE_OPEN_READWRITE, nullptr);
        m_locked =
            sqlite3_exec(m_handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // Rolling back ends the transaction and closing the handle drops the lock, so the file is free
    // again once the object leaves scope.
    ~SingleFileLock() {
        sqlite3_exec(m_handle, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_handle);
    }
    bool locked() const { return m_locked; }

private:
    sqlite3* m_handle = nullptr;
    bool m_locked = false;
};

// Another program holding one file with BEGIN EXCLUSIVE: the sqlite3 shell, in a process of
// its own, so that the lock is another process's as another workstation's is.
class ShellExclusiveLock {
public:
    // If the shell cannot be started, the constructor returns with no lock taken, and locked()
    // then reports false because the process is not running.
    explicit ShellExclusiveLock(const QString& path) : m_path(path) {
        m_shell.start(QStringLiteral("sqlite3"), {path});
        if (!m_shell.waitForStarted()) return;
        // The shell waits for the lock as a workstation would: the program's own page check
        // may be reading the file at that moment.
        m_shell.write(".timeout 10000\nBEGIN EXCLUSIVE;\n");
        m_shell.waitForBytesWritten();
        // Polls every 10 ms for up to 15 s until a separate read-only connection sees the file as
        // busy, so the constructor only returns once the shell's EXCLUSIVE lock is really in force
        // or the wait has given up.
        QElapsedTimer waited;
        waited.start();
        while (!heldByAnother() && waited.elapsed() < 15000) QThread::msleep(10);
    }
    ~ShellExclusiveLock() { release(); }
    // Both conditions are needed: a shell that has exited holds nothing, and a running shell may
    // still be waiting on its 10-second timeout without the lock.
    bool locked() { return m_shell.state() == QProcess::Running && heldByAnother(); }
    // Ends the shell's transaction and then the shell. Closing the write channel ends its input.
    // The early return makes a second call, for example from the destructor after an explicit
    // release, do nothing.
    void release() {
        if (m_shell.state() != QProcess::Running) return;
        m_shell.write("ROLLBACK;\n.quit\n");
        m_shell.closeWriteChannel();
        m_shell.waitForFinished();
    }

private:
    // Probes with a fresh read-only handle: reading sqlite_schema returns SQLITE_BUSY only while
    // another connection holds an exclusive lock. Success, or any other error code, counts as not
    // held.
    bool heldByAnother() const {
        sqlite3* handle = nullptr;
        sqlite3_open_v2(m_path.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
        const int rc =
            sqlite3_exec(handle, "SELECT COUNT(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
        sqlite3_close(handle);
        return rc == SQLITE_BUSY;
    }
    QString m_path;
    QProcess m_shell;
};

// A hospital one of whose files the sqlite3 shell holds, with the page check's retry pause
// set; null when the shell is not installed.
struct HeldFile {
    // One hospital database per instance; the file that gets locked is INVENTORY.
    TestDatabase t;
    const QString name = QStringLiteral("INVENTORY");
    // Resetting this pointer runs ShellExclusiveLock's destructor, which releases the shell's
    // lock; hold() can then take the lock again with a new shell.
    std::unique_ptr<ShellExclusiveLock> other;
    void hold() { other = std::make_unique<ShellExclusiveLock>(filePath(t, name)); }
};

// The retry pause is set before the test's connection is opened and before the shell locks
// INVENTORY. Returns nullptr when no sqlite3 executable is on the PATH, and the callers skip in
// that case. cleanup sets the pause back to 2s.
std::unique_ptr<HeldFile> holdAFile(std::chrono::milliseconds retryPause) {
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty()) return nullptr;
    db::BackgroundPageCheck::setRetryPause(retryPause);
    auto held = std::make_unique<HeldFile>();
    held->t.connection();
    held->hold();
    return held;
}

// Notes the mode of each super-journal SQLite deletes: the file that ties the journals of a
// transaction over several databases together lives only while that transaction commits.
class SuperJournalModes {
public:
    // Copies the current default VFS, gives the copy its own name and a replacement xDelete, and
    // registers it as the new default with makeDflt = 1. Only connections opened afterwards can go
    // through it. xDelete must be a capture-free lambda to convert to a function pointer, which is
    // why the delegate and the recorded modes are static. As a result, only one instance should
    // exist at a time.
    SuperJournalModes() {
        s_below = sqlite3_vfs_find(nullptr);
        m_vfs = *s_below;
        m_vfs.zName = "test-super-journal-modes";
        m_vfs.pNext = nullptr;
        // For a name containing "-mj", calls stat before deleting and records the permission bits
        // masked with 07777, keeping the set-id and sticky bits. For example, a file created 0660
        // is recorded as 0660. The delete is always passed on to the VFS that was below.
        m_vfs.xDelete = [](sqlite3_vfs*, const char* name, int syncDir) {
            struct stat status {};
            if (QByteArray(name).contains("-mj") && stat(name, &status) == 0)
                s_modes << int(status.st_mode & 07777);
            return s_below->xDelete(s_below, name, syncDir);
        };
        // Cleared on construction, so modes() reports only super-journals deleted while this
        // instance has existed.
        s_modes.clear();
        sqlite3_vfs_register(&m_vfs, 1);
    }
    ~SuperJournalModes() { sqlite3_vfs_unregister(&m_vfs); }
    static QList<int> modes() { return s_modes; }

private:
    sqlite3_vfs m_vfs{};
    static inline sqlite3_vfs* s_below = nullptr;
    static inline QList<int> s_modes;
};

// A short driver wait, so that the retries are what the test measures.
void shortBusyWait(db::Connection& c) { c.execute(QStringLiteral("PRAGMA busy_timeout = 50")); }

// Gives the name used in user messages: the main file's name for the main database, otherwise the
// database name, followed by its native path in parentheses. Every expected sentence is built with
// this so the tests stay independent of the folder.
QString describe(const TestDatabase& t, const QString& database) {
    const QString shown =
        database == db::Connection::mainDatabase() ? db::Connection::mainFileName() : database;
    return QStringLiteral("%1 (%2)").arg(shown, QDir::toNativeSeparators(filePath(t, database)));
}

// A table of its own at the end of a file, in pages the opening checks do not read.
void addArchiveTable(db::Connection& c, const QString& database) {
    // 200 rows of 900-byte blobs, about 180 000 bytes, spread over many pages appended after the
    // existing tables. This is why overwriting only the last page damages this table and nothing
    // the opening checks read.
    c.execute(QStringLiteral("CREATE TABLE %1.tbArchive (Note BLOB)").arg(database));
    for (int i = 0; i < 200; ++i)
        c.execute(
            QStringLiteral("INSERT INTO %1.tbArchive (Note) VALUES (zeroblob(900))").arg(database));
}

void damageLastPage(const QString& path) {
    // Assumes 4096-byte pages, as the other offsets in this file do: the last 4096 bytes are
    // exactly the file's final page.
    QVERIFY(overwriteWithGarbage(path, QFileInfo(path).size() - 4096, 4096));
}

// A write into one file through the connection, committed.
void writeInto(db::Connection& c, const QString& database) {
    // Creates tbWritten, so a second successful call on the same database would fail because the
    // table exists. The tests only repeat it where the file is expected to be refused before the
    // statement runs.
    db::Transaction transaction(c);
    c.execute(QStringLiteral("CREATE TABLE %1.tbWritten (n)").arg(database));
    transaction.commit();
}

// Returns an empty array when the file cannot be opened, so for a deleted file the before and
// after snapshots are both empty and compare equal.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The leaf pages of a table, in the order of the file.
QList<qint64> leafPagesOf(const QString& path, const QString& table) {
    // Reads the dbstat virtual table through a separate read-only handle. Page numbers start at 1,
    // so page p begins at byte (p - 1) * 4096 when pages are 4096 bytes.
    sqlite3* handle = nullptr;
    QList<qint64> pages;
    sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(handle,
                       "SELECT pageno FROM dbstat WHERE name = ? AND pagetype = 'leaf' "
                       "ORDER BY pageno",
                       -1, &statement, nullptr);
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(statement, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(statement) == SQLITE_ROW) pages << sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(handle);
    return pages;
}

// Increments the shared counter row in CLINICAL_AREA. Taking the next value needs that file's
// write lock, which is what the counter test makes two connections compete for.
void takeCounter(db::Connection& c) {
    c.execute(QStringLiteral("UPDATE CLINICAL_AREA.tbPulmoSlip SET chargeslip = chargeslip + 1"));
}

qint64 counterOf(db::Connection& c) {
    return c.open(QStringLiteral("SELECT chargeslip FROM CLINICAL_AREA.tbPulmoSlip"))
        .value(0)
        .toLongLong();
}

}  // namespace

// QtTest runs each private slot as a test, and calls init before and cleanup after every one of
// them, data-driven rows included.
class TestDatabaseFaults : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Keeps whatever setLockRetryPolicy returns and hands it back in cleanup, so a test that sets
    // a policy of its own, such as {0, 0ms}, leaves nothing behind for the next test.
    void init() { m_policy = db::setLockRetryPolicy({3, 100ms}); }
    void cleanup() {
        db::setLockRetryPolicy(m_policy);
        // Undoes the pause that holdAFile sets, such as 1h or 50ms, for the tests that follow.
        db::BackgroundPageCheck::setRetryPause(2s);
    }
    void lockReleasedDuringTheRetriesIsWaitedFor();
    void lockHeldBeyondTheRetriesGivesAPlainMessage();
    void errorsNameTheFile_data();
    void errorsNameTheFile();
    void lockOfOneFileNamesThatFile();
    void damagedPagesRefuseTheConnection();
    void brokenFilesRefuseTheConnection_data();
    void brokenFilesRefuseTheConnection();
    void emptyFileIsANewDatabaseForTheSetUp();
    void filesAreTheOwnersOnly();
    void superJournalTakesTheFolderModes_data();
    void superJournalTakesTheFolderModes();
    void fileFoundBrokenIsNotWrittenAgain_data();
    void fileFoundBrokenIsNotWrittenAgain();
    void settingAFileApartKeepsTheCountersDistinct();
    void pageCheckMeetingALockIsTriedAgain();
    void pageCheckRetryAloneClearsAFileOnceTheLockIsGone();
    void damageMetByAStatementOfSeveralFilesNamesTheFile();

private:
    // The policy saved by init and restored by cleanup.
    db::LockRetryPolicy m_policy;
};

// The holder keeps every file locked for 300 ms, which is less than what the retry policy set in
// init allows. The insert therefore succeeds after at least one retry, with one retry warning and
// one locked-error warning expected along the way.
void TestDatabaseFaults::lockReleasedDuringTheRetriesIsWaitedFor() {
    TestDatabase t(false);
    db::Connection& c = t.connection();
    shortBusyWait(c);
    QElapsedTimer timer;
    {
        LockHolder holder(t.dir(), 300ms);
        // Started only after the holder's constructor returns, that is once the lock is held. The
        // lower bound of 250 rather than 300 leaves room for the holder's own deadline, which
        // begins a little earlier.
        timer.start();
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral("locked by another workstation; trying again")));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("Database error:.*locked")));
        db::Transaction transaction(c);
        c.execute(QStringLiteral("INSERT INTO BILLING.tbAssessmentNum (AssessmentNum) VALUES (?)"),
                  {7});
        transaction.commit();
    }
    QVERIFY(timer.elapsed() >= 250);
    // Exactly one row with the value 7 shows that the retried statement was applied once, not
    // dropped or repeated.
    QCOMPARE(c.open(QStringLiteral(
                        "SELECT COUNT(*) FROM BILLING.tbAssessmentNum WHERE AssessmentNum = 7"))
                 .value(0)
                 .toInt(),
             1);
}

void TestDatabaseFaults::lockHeldBeyondTheRetriesGivesAPlainMessage() {
    // Two tries 50 ms apart, against a holder that keeps the lock for 10 s, so the retries are
    // sure to run out while the lock is still held.
    db::setLockRetryPolicy({2, 50ms});
    TestDatabase t(false);
    db::Connection& c = t.connection();
    shortBusyWait(c);
    LockHolder holder(t.dir(), 10s);
    QElapsedTimer timer;
    timer.start();
    try {
        c.beginTrans();
        QFAIL("the lock was taken while another workstation held it");
    } catch (const db::DbError& e) {
        QCOMPARE(e.kind(), db::DbError::Kind::Locked);
        // The other workstation holds every file: the first is named.
        QCOMPARE(e.message(),
                 QStringLiteral("The hospital database %1 stayed locked by another workstation, "
                                "so nothing was saved. Please try again in a moment.")
                     .arg(describe(t, QStringLiteral("CLINICAL_AREA"))));
    }
    // A failed beginTrans must leave no transaction open, or later statements on this connection
    // would run inside a half-begun one.
    QCOMPARE(c.transactionDepth(), 0);
    // Well under the holder's 10 s, which shows the call gave up after its retries instead of
    // waiting for the lock; the holder's destructor then releases it at once.
    QVERIFY(timer.elapsed() < 5000);
}

// Only BILLING is locked, by a plain SQLite handle, so the sentence must name BILLING, not the
// first file as with a workstation that holds every file. The three ignoreMessage calls expect one
// retry warning and two database-error warnings.
void TestDatabaseFaults::lockOfOneFileNamesThatFile() {
    db::setLockRetryPolicy({1, 10ms});
    TestDatabase t(false);
    db::Connection& c = t.connection();
    shortBusyWait(c);
    const SingleFileLock lock(filePath(t, QStringLiteral("BILLING")));
    QVERIFY(lock.locked());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("trying again")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Database error:")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Database error:")));
    try {
        c.beginTrans();
        QFAIL("the lock was taken while another program held it");
    } catch (const db::DbError& e) {
        QCOMPARE(e.message(),
                 QStringLiteral("The hospital database %1 stayed locked by another workstation, "
                                "so nothing was saved. Please try again in a moment.")
                     .arg(describe(t, QStringLiteral("BILLING"))));
    }
}

// Each row gives a way to break one file, the database it breaks, the error kind expected and the
// sentence, whose %1 is filled by describe().
void TestDatabaseFaults::errorsNameTheFile_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("database");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("read-only file")
        << "read-only"
        << "CLINICAL_AREA" << int(db::DbError::Kind::ReadOnly)
        << "The hospital database %1 is read-only: this account may not write to it.";
    QTest::newRow("file of garbage") << "garbage"
                                     << "PATIENT_DATA" << int(db::DbError::Kind::Damaged)
                                     << "The hospital database %1 is damaged.";
    QTest::newRow("cannot open") << "folder"
                                 << "STATION" << int(db::DbError::Kind::CannotOpen)
                                 << "The hospital database %1 cannot be opened.";
    QTest::newRow("deleted while open") << "deleted"
                                        << "CLINICAL_AREA" << int(db::DbError::Kind::Missing)
                                        << "The hospital database %1 is missing.";
    QTest::newRow("locked") << "locked"
                            << "BILLING" << int(db::DbError::Kind::Locked)
                            << "The hospital database %1 is locked by another workstation. Please "
                               "try again in a moment.";
}

// Each branch prepares the fault and stores in action the step that should meet it. Exactly one
// "Database error:" warning is expected before the DbError with the row's kind and sentence.
void TestDatabaseFaults::errorsNameTheFile() {
    QFETCH(QString, fault);
    QFETCH(QString, database);
    QFETCH(int, kind);
    QFETCH(QString, sentence);
    TestDatabase t(false);
    const QString path = filePath(t, database);
    std::unique_ptr<LockHolder> holder;
    std::function<void()> action;
    if (fault == QLatin1String("read-only")) {
        // Only read bits for owner and group, so a connection opened afterwards cannot write the
        // file.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        action = [&] {
            auto c = t.openAnother();
            // The superuser writes whatever the file's mode says; query_only refuses as a
            // read-only file does.
            if (geteuid() == 0) c->execute(QStringLiteral("PRAGMA query_only = 1"));
            c->execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbZOR_UserLogin (EmployeeID, "
                                      "Remarks) VALUES (?, ?)"),
                       {QStringLiteral("PA001"), QStringLiteral("LogIn:")});
        };
    } else if (fault == QLatin1String("deleted")) {
        // Opening the connection first means the file disappears while it is open; the later write
        // through that same connection must report the file as Missing rather than recreate it.
        t.connection();
        QVERIFY(QFile::remove(path));
        action = [&] {
            t.connection().execute(
                QStringLiteral("INSERT INTO CLINICAL_AREA.tbZOR_UserLogin (EmployeeID, Remarks) "
                               "VALUES (?, ?)"),
                {QStringLiteral("PA001"), QStringLiteral("LogIn:")});
        };
    } else if (fault == QLatin1String("garbage")) {
        // The real file is removed and its place is taken by 8192 bytes of garbage, which a new
        // connection must reject as Damaged.
        QVERIFY(QFile::remove(path));
        QVERIFY(overwriteWithGarbage(path, 0, 8192));
        action = [&] { t.openAnother(); };
    } else if (fault == QLatin1String("folder")) {
        QVERIFY(QFile::remove(path));
        // A folder where the file should be makes opening fail in a way that is neither damage nor
        // absence, hence CannotOpen.
        QVERIFY(QDir().mkdir(path));
        action = [&] { t.openAnother(); };
    } else {
        // With no retries, the first busy result gives the immediate "is locked" sentence rather
        // than the "stayed locked" one. The busy wait is shortened before the holder takes the
        // lock, and the holder is released when the unique_ptr goes out of scope at the end of the
        // test.
        db::setLockRetryPolicy({0, 0ms});
        shortBusyWait(t.connection());
        holder = std::make_unique<LockHolder>(t.dir(), 10s);
        action = [&] {
            t.connection().execute(
                QStringLiteral("INSERT INTO BILLING.tbAssessmentNum (AssessmentNum) VALUES (?)"),
                {1});
        };
    }
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Database error:")));
    try {
        action();
        QFAIL("the fault went unnoticed");
    } catch (const db::DbError& e) {
        QCOMPARE(int(e.kind()), kind);
        QCOMPARE(e.message(), sentence.arg(describe(t, database)));
    }
}

void TestDatabaseFaults::damagedPagesRefuseTheConnection() {
    TestDatabase t;
    const QString path = filePath(t, QStringLiteral("PATIENT_DATA"));
    const qint64 size = QFileInfo(path).size();
    // More than three pages, so some pages beyond the header are left to overwrite.
    QVERIFY(size > 3 * 4096);
    // The header page stays: the file still opens as a database, its tables do not read.
    QVERIFY(overwriteWithGarbage(path, 4096, size - 4096));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("PATIENT_DATA")));
    try {
        t.openAnother();
        QFAIL("a damaged file was accepted");
    } catch (const db::DbError& e) {
        QCOMPARE(e.kind(), db::DbError::Kind::Damaged);
        QCOMPARE(e.message(), QStringLiteral("The hospital database %1 is damaged.")
                                  .arg(describe(t, QStringLiteral("PATIENT_DATA"))));
    }
}

void TestDatabaseFaults::brokenFilesRefuseTheConnection_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("database");
    QTest::newRow("zero bytes") << "empty"
                                << "PATIENT_DATA";
    QTest::newRow("cut short") << "truncated"
                               << "CLINICAL_AREA";
    QTest::newRow("a table missing") << "no table"
                                     << "STATION";
    QTest::newRow("main file of zero bytes") << "empty"
                                             << "MAIN";
}

// Each row breaks one file of a freshly built database, and a new connection must refuse it as
// Damaged. "no table" keeps the file readable but drops a table the opening checks expect.
void TestDatabaseFaults::brokenFilesRefuseTheConnection() {
    QFETCH(QString, fault);
    QFETCH(QString, database);
    TestDatabase t;
    const QString path = filePath(t, database);
    if (fault == QLatin1String("empty")) {
        QVERIFY(QFile::resize(path, 0));
    } else if (fault == QLatin1String("truncated")) {
        // Checks for more than four pages before cutting to three, so the cut really removes pages
        // that hold data.
        QVERIFY(QFileInfo(path).size() > 4 * 4096);
        QVERIFY(QFile::resize(path, 3 * 4096));
    } else {
        t.connection().execute(QStringLiteral("DROP TABLE STATION.tbNurseLogBook"));
    }
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Database error:")));
    try {
        t.openAnother();
        QFAIL("a broken file was accepted");
    } catch (const db::DbError& e) {
        QCOMPARE(e.kind(), db::DbError::Kind::Damaged);
        QCOMPARE(e.message(),
                 QStringLiteral("The hospital database %1 is damaged.").arg(describe(t, database)));
    }
}

// The set-up makes a database of an empty file (one a first attempt left behind); only the
// program refuses it.
void TestDatabaseFaults::emptyFileIsANewDatabaseForTheSetUp() {
    // A zero-byte PATIENT_DATA file is placed before createDatabases runs. The set-up must turn it
    // into a database with an empty tbHospitalInfo, whereas brokenFilesRefuseTheConnection shows
    // that a connection refuses the same empty file. COUNT(*) comes back as a 64-bit integer,
    // hence 0LL.
    QTemporaryDir parent;
    const QString dataDir = QDir(parent.path()).filePath(QStringLiteral("data"));
    QVERIFY(QDir().mkpath(dataDir));
    QFile empty(QDir(dataDir).filePath(db::Connection::fileNameOf(QStringLiteral("PATIENT_DATA"))));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    hospitaldb::createDatabases(dataDir);
    db::Connection c(dataDir);
    QCOMPARE(c.open(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA.tbHospitalInfo")).value(0),
             QVariant(0LL));
}

void TestDatabaseFaults::filesAreTheOwnersOnly() {
    QTemporaryDir parent;
    const QString dataDir = QDir(parent.path()).filePath(QStringLiteral("hospital/data"));
    hospitaldb::createDatabases(dataDir);
    hospitaldb::loadDemoData(dataDir);
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Qt's ReadUser, WriteUser and ExeUser describe the current user's access and would repeat the
    // owner bits, so they are masked out; what is left are the owner, group and other bits.
    const auto mode = [](const QString& path) {
        return QFileInfo(path).permissions() &
               ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    };
    QCOMPARE(mode(dataDir), ownerOnly | QFileDevice::ExeOwner);
    {
        // Writing through the program (a journal comes and goes) keeps the modes.
        db::Connection c(dataDir);
        db::Transaction transaction(c);
        c.execute(QStringLiteral("UPDATE CLINICAL_AREA.tbHospitalInfo SET IsMarkup = 1"));
        transaction.commit();
    }
    // The main file plus one file per hospital database. The final count shows nothing else, such
    // as a leftover journal, is in the folder after the transaction.
    QStringList files = {db::Connection::mainFileName()};
    for (const QString& name : db::Connection::hospitalDatabases())
        files << db::Connection::fileNameOf(name);
    for (const QString& file : files) QCOMPARE(mode(QDir(dataDir).filePath(file)), ownerOnly);
    QCOMPARE(QDir(dataDir).entryList(QDir::Files).size(), files.size());
}

void TestDatabaseFaults::superJournalTakesTheFolderModes_data() {
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("fileMode");
    QTest::newRow("the owner's folder") << 0700 << 0600;
    QTest::newRow("a group's folder") << 02770 << 0660;
}

// The transaction writes CLINICAL_AREA and PATIENT_DATA, two files, so it needs a super-journal.
// Its mode must be the folder's mode without the execute and set-group-id bits: 02770 gives 0660
// and 0700 gives 0600. Exactly one super-journal is expected.
void TestDatabaseFaults::superJournalTakesTheFolderModes() {
    QFETCH(int, folderMode);
    QFETCH(int, fileMode);
    TestDatabase t;
    QCOMPARE(::chmod(t.dir().toUtf8().constData(), mode_t(folderMode)), 0);
    t.connection();  // the program's own layer under SQLite is in place from the first opening
    // Registered after the first opening and before the writing connection is opened, and
    // destroyed only at the end of the test, after that connection has closed.
    const SuperJournalModes superJournals;
    {
        auto c = t.openAnother();
        db::Transaction transaction(*c);
        c->execute(QStringLiteral("UPDATE CLINICAL_AREA.tbHospitalInfo SET IsMarkup = 1"));
        c->execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ByGeneric = 1"));
        transaction.commit();
    }
    QCOMPARE(SuperJournalModes::modes(), QList<int>{fileMode});
}

// A file emptied, damaged or deleted while the program runs. What first tells the user (or
// nothing, when only the other files are written) is what it is; from then on a write into
// that file is refused with the same sentence and a word to restore it, and leaves it as it
// is, while the other files are written as before.
void TestDatabaseFaults::fileFoundBrokenIsNotWrittenAgain_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("firstTold");
    const QString damaged = QStringLiteral("The hospital database %1 is damaged.");
    QTest::newRow("emptied, then a transaction writing another file") << "emptied"
                                                                      << "INVENTORY"
                                                                      << "PATIENT_DATA" << damaged;
    QTest::newRow("pages damaged, found by a read") << "garbage"
                                                    << "BILLING"
                                                    << "CLINICAL_AREA" << damaged;
    QTest::newRow("pages damaged, found by the page check of a write")
        << "deep"
        << "PATIENT_DATA"
        << "CLINICAL_AREA" << damaged;
    QTest::newRow("header overwritten, then a transaction writing another file")
        << "header"
        << "STATION"
        << "PATIENT_DATA" << damaged;
    QTest::newRow("cut short, then a transaction writing another file")
        << "cut"
        << "BILLING"
        << "PATIENT_DATA" << damaged;
    QTest::newRow("main file emptied, then a transaction writing another file")
        << "emptied"
        << "MAIN"
        << "PATIENT_DATA" << damaged;
    QTest::newRow("deleted, found by a write") << "deleted"
                                               << "CLINICAL_AREA"
                                               << "BILLING"
                                               << "The hospital database %1 is missing.";
}

// A data-driven test: each row breaks one file, writes the other file, and then checks that the
// broken file is refused.
void TestDatabaseFaults::fileFoundBrokenIsNotWrittenAgain() {
    QFETCH(QString, fault);
    QFETCH(QString, database);
    QFETCH(QString, other);
    QFETCH(QString, firstTold);
    TestDatabase t;
    const QString path = filePath(t, database);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Database error:")));
    std::unique_ptr<db::Connection> background;
    db::Connection* c = &t.connection();
    // What an action tells of the file; the error's file joins its message.
    const auto toldOf = [&](const std::function<void()>& action) {
        try {
            action();
        } catch (const db::DbError& e) {
            return e.database() == database ? e.message() : e.database() + e.message();
        }
        return QString();
    };
    QString told;
    if (fault == QLatin1String("emptied") || fault == QLatin1String("header") ||
        fault == QLatin1String("cut")) {
        if (fault == QLatin1String("emptied"))
            QVERIFY(QFile::resize(path, 0));
        else if (fault == QLatin1String("cut"))
            QVERIFY(QFile::resize(path, QFileInfo(path).size() * 3 / 10));
        else
            QVERIFY(overwriteWithGarbage(path, 0, 100));
        // Every transaction takes every file's write lock: the broken file is set apart.
        QVERIFY_THROWS_NO_EXCEPTION(writeInto(*c, other));
        if (fault == QLatin1String("emptied")) QCOMPARE(QFileInfo(path).size(), 0);
        // Nothing was told to the user in these cases, so the expected first sentence is built
        // directly, and the refusal below is expected to start with it.
        told = firstTold.arg(describe(t, database));
    } else if (fault == QLatin1String("garbage")) {
        // The archive table is written through a separate connection, so the test's connection
        // learns of the damage only when its own read reaches the overwritten last page.
        addArchiveTable(*t.openAnother(), database);
        damageLastPage(path);
        told = toldOf(
            [&] { c->open(QStringLiteral("SELECT COUNT(*) FROM %1.tbArchive").arg(database)); });
        QCOMPARE(told, firstTold.arg(describe(t, database)));
    } else if (fault == QLatin1String("deep")) {
        addArchiveTable(*c, database);
        damageLastPage(path);
        // The archive table and the damage are put in place before this connection is made, so its
        // background check finds the damage when the write into the broken file waits for that
        // file's check.
        background =
            std::make_unique<db::Connection>(t.dir(), db::Connection::PageCheck::InBackground);
        c = background.get();
        writeInto(*c, other);  // waits for the check of that file alone
        told = toldOf([&] { writeInto(*c, database); });
        QCOMPARE(told, firstTold.arg(describe(t, database)));
    } else {
        // Uses the connection once before the file is removed, so the removal happens under an
        // open connection.
        c->execute(QStringLiteral("SELECT 1"));
        QVERIFY(QFile::remove(path));
        told = toldOf([&] { writeInto(*c, database); });
        QCOMPARE(told, firstTold.arg(describe(t, database)));
    }
    const QByteArray before = contentsOf(path);
    const QString refusal =
        told +
        QStringLiteral(" Restore the file from the last backup and start the program again.");
    for (int attempt = 0; attempt < 2; ++attempt)
        QCOMPARE(toldOf([&] { writeInto(*c, database); }), refusal);
    // A pragma that sets a value in the file's header writes it as well.
    QCOMPARE(
        toldOf([&] { c->execute(QStringLiteral("PRAGMA %1.user_version = 7").arg(database)); }),
        refusal);
    QCOMPARE(contentsOf(path), before);
    writeInto(*c, QStringLiteral("LABORATORY"));
}

// Setting a file apart leaves every other file's write lock with the transaction: while one
// workstation takes a counter, the other waits and then takes the next one.
void TestDatabaseFaults::settingAFileApartKeepsTheCountersDistinct() {
    // No retries, so the waiting connection fails after its 50 ms busy wait instead of being
    // retried by the policy.
    db::setLockRetryPolicy({0, 0ms});
    TestDatabase t;
    db::Connection& c = t.connection();
    auto other = t.openAnother();
    shortBusyWait(*other);
    const qint64 first = counterOf(c);
    // INVENTORY is emptied, so every transaction sets it apart; the counter in CLINICAL_AREA must
    // still be locked by whichever connection holds the transaction.
    QVERIFY(QFile::resize(filePath(t, QStringLiteral("INVENTORY")), 0));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Database error:")));
    // Each connection takes the counter once inside a transaction while the other is refused. Two
    // commits give first + 2, a value each connection could only reach if neither overwrote the
    // other's increment.
    for (db::Connection* taking : {&c, other.get()}) {
        db::Transaction posting(*taking);
        takeCounter(*taking);
        db::Connection& waiting = taking == &c ? *other : c;
        shortBusyWait(waiting);
        QVERIFY_THROWS_EXCEPTION(db::DbError, takeCounter(waiting));
        posting.commit();
    }
    QCOMPARE(counterOf(c), first + 2);
    // Still zero bytes: setting the file apart never wrote into it.
    QCOMPARE(QFileInfo(filePath(t, QStringLiteral("INVENTORY"))).size(), 0);
}

// Another program holds a file while the background check comes to it: the check waits out
// its busy time and gives no verdict, so the file is checked again when a statement is to
// write it, and passes once the lock is gone.
void TestDatabaseFaults::pageCheckMeetingALockIsTriedAgain() {
    // A one-hour retry pause keeps the background worker from coming back to the file during the
    // test, so only beforeWriting can re-check it.
    const std::unique_ptr<HeldFile> held = holdAFile(1h);
    if (!held) QSKIP("the sqlite3 shell is not installed");
    QVERIFY(held->other->locked());
    const QString& locked = held->name;
    db::FileGuard guard(held->t.dir(), true);
    try {
        guard.beforeWriting({locked});
        QFAIL("the check passed a file it could not read");
    } catch (const db::DbError& e) {
        QCOMPARE(e.kind(), db::DbError::Kind::Locked);
        QCOMPARE(e.database(), locked);
    }
    // The lock on INVENTORY must not hold up writes to other files.
    QVERIFY_THROWS_NO_EXCEPTION(
        guard.beforeWriting({QStringLiteral("BILLING"), QStringLiteral("REPORTS")}));
    held->other.reset();
    // Once the shell is gone, the file that had no verdict is checked again and passes, on the
    // first and on a repeated call.
    for (int attempt = 0; attempt < 2; ++attempt)
        QVERIFY_THROWS_NO_EXCEPTION(guard.beforeWriting({locked}));
}

// The worker comes back by itself to a file whose check met another program's lock: once the
// lock is gone the file passes with no statement written meanwhile, and a write into it later
// waits for no check, even with the file locked again.
void TestDatabaseFaults::pageCheckRetryAloneClearsAFileOnceTheLockIsGone() {
    // A 50 ms retry pause lets the worker come back to the locked file soon after the shell lets
    // go, with no statement asking for it.
    const std::unique_ptr<HeldFile> held = holdAFile(50ms);
    if (!held) QSKIP("the sqlite3 shell is not installed");
    QVERIFY(held->other->locked());
    const QString& locked = held->name;
    db::BackgroundPageCheck check(held->t.dir());
    // The worker has gone past the locked file: the last file has passed, the locked one not.
    QTRY_VERIFY_WITH_TIMEOUT(check.hasPassed(QStringLiteral("REPORTS")), 30000);
    QVERIFY(!check.hasPassed(locked));
    held->other.reset();
    QTRY_VERIFY_WITH_TIMEOUT(check.hasPassed(locked), 30000);
    // Locking the file again after it has passed checks that the stored pass is kept: verdictOn
    // must return no error without reading the file anew.
    held->hold();
    QVERIFY(held->other->locked());
    const std::optional<db::DbError> verdict = check.verdictOn(locked);
    QVERIFY2(!verdict, qPrintable(verdict ? verdict->message() : QString()));
}

// Damage met by a statement that reads two files is put down to the file that holds it, which
// is not written again; the other file is.
void TestDatabaseFaults::damageMetByAStatementOfSeveralFilesNamesTheFile() {
    // The test damages BILLING after its page check has passed, then runs a statement that reads
    // two files.
    TestDatabase t;
    {
        db::Connection& setUp = t.connection();
        db::Transaction lines(setUp);
        // 400 rows, each carrying a 200-character description, in one transaction, so
        // tbCashAssessment spans more than three leaf pages to damage.
        for (int i = 0; i < 400; ++i)
            setUp.execute(
                QStringLiteral(
                    "INSERT INTO BILLING.tbCashAssessment (refnum, PatientName, RevenueID, "
                    "ItemID, Amount, Ornumber, Description) VALUES (?, ?, 'PA', 'P001', 100, ?, "
                    "?)"),
                {QStringLiteral("R%1").arg(i), QStringLiteral("PASCUAL, ANA %1").arg(i),
                 QStringLiteral("OR%1").arg(i), QString(200, QLatin1Char('x'))});
        lines.commit();
    }
    db::Connection c(t.dir(), db::Connection::PageCheck::InBackground);
    // Writing into BILLING waits for its background check, so the damage done afterwards is met by
    // a statement, not by the check.
    writeInto(c, QStringLiteral("BILLING"));  // the page check of BILLING has passed
    const QString billing = filePath(t, QStringLiteral("BILLING"));
    const QList<qint64> leaves = leafPagesOf(billing, QStringLiteral("tbCashAssessment"));
    QVERIFY(leaves.size() > 3);
    // Every leaf page except the first is overwritten, and the offset is (page - 1) * 4096 because
    // pages are numbered from 1.
    for (qint64 page : leaves.mid(1))
        QVERIFY(overwriteWithGarbage(billing, (page - 1) * 4096, 4096));
    // Two "Database error:" warnings are expected: one for the failing procedure call and one for
    // the refused insert.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Database error:")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Database error:")));
    const QString damaged = QStringLiteral("The hospital database %1 is damaged.")
                                .arg(describe(t, QStringLiteral("BILLING")));
    try {
        // The procedure lives in CLINICAL_AREA, yet the error must name BILLING, the file whose
        // pages are damaged.
        c.call(QStringLiteral("CLINICAL_AREA.spPulmo_RequestTransaction"),
               {QStringLiteral("PA"), QStringLiteral("PASCUAL")});
        QFAIL("the damage went unnoticed");
    } catch (const db::DbError& e) {
        QCOMPARE(e.message(), damaged);
        QCOMPARE(e.database(), QStringLiteral("BILLING"));
    }
    // Snapshot taken after the first report: the refused insert must leave BILLING byte for byte
    // as it was, while the write into CLINICAL_AREA at the end still succeeds.
    const QByteArray before = contentsOf(billing);
    try {
        db::Transaction posting(c);
        c.execute(
            QStringLiteral("INSERT INTO BILLING.tbBillTransaction (IdNum, ItemID, Amount) "
                           "VALUES ('260001', 'P001', 100)"));
        posting.commit();
        QFAIL("a bill line was written into a damaged file");
    } catch (const db::DbError& e) {
        QCOMPARE(
            e.message(),
            damaged + QStringLiteral(
                          " Restore the file from the last backup and start the program again."));
    }
    QCOMPARE(contentsOf(billing), before);
    writeInto(c, QStringLiteral("CLINICAL_AREA"));
}

PULMODESK_TEST_MAIN(TestDatabaseFaults)
#include "tst_database_faults.moc"
