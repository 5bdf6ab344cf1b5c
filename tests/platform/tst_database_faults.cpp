#include <unistd.h>

#include <QTest>
#include <chrono>
#include <future>
#include <thread>

#include "hospitaldb/HospitalDatabase.h"
#include "platform/database/Connection.h"
#include "platform/database/DatabaseErrors.h"
#include "platform/database/DbError.h"
#include "tests/support/FileDamage.h"
#include "tests/support/TestDatabase.h"

using namespace std::chrono_literals;

namespace {

QString filePath(const TestDatabase& t, const QString& database) {
    return QDir(t.dir()).filePath(db::Connection::fileNameOf(database));
}

// Another workstation: holds the write lock of every file until `release` is set or
// `holdFor` has passed.
class LockHolder {
public:
    LockHolder(const QString& dataDir, std::chrono::milliseconds holdFor) {
        std::promise<void> locked;
        std::future<void> ready = locked.get_future();
        m_thread = std::thread([this, dataDir, holdFor, &locked] {
            db::Connection other(dataDir);
            other.beginTrans();
            locked.set_value();
            const auto until = std::chrono::steady_clock::now() + holdFor;
            while (!m_release && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(5ms);
            other.commitTrans();
        });
        ready.wait();
    }
    ~LockHolder() {
        m_release = true;
        m_thread.join();
    }

private:
    std::atomic<bool> m_release{false};
    std::thread m_thread;
};

// A short driver wait, so that the retries are what the test measures.
void shortBusyWait(db::Connection& c) { c.execute(QStringLiteral("PRAGMA busy_timeout = 50")); }

QString describe(const TestDatabase& t, const QString& database) {
    return QStringLiteral("%1 (%2)").arg(database, QDir::toNativeSeparators(filePath(t, database)));
}

}  // namespace

class TestDatabaseFaults : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_policy = db::setLockRetryPolicy({3, 100ms}); }
    void cleanup() { db::setLockRetryPolicy(m_policy); }
    void lockReleasedDuringTheRetriesIsWaitedFor();
    void lockHeldBeyondTheRetriesGivesAPlainMessage();
    void errorsNameTheFile_data();
    void errorsNameTheFile();
    void damagedPagesRefuseTheConnection();
    void filesAreTheOwnersOnly();

private:
    db::LockRetryPolicy m_policy;
};

void TestDatabaseFaults::lockReleasedDuringTheRetriesIsWaitedFor() {
    TestDatabase t(false);
    db::Connection& c = t.connection();
    shortBusyWait(c);
    QElapsedTimer timer;
    {
        LockHolder holder(t.dir(), 300ms);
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
    QCOMPARE(c.open(QStringLiteral(
                        "SELECT COUNT(*) FROM BILLING.tbAssessmentNum WHERE AssessmentNum = 7"))
                 .value(0)
                 .toInt(),
             1);
}

void TestDatabaseFaults::lockHeldBeyondTheRetriesGivesAPlainMessage() {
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
        QCOMPARE(e.message(),
                 QStringLiteral("The hospital database in %1 stayed locked by another workstation, "
                                "so nothing was saved. Please try again in a moment.")
                     .arg(QDir::toNativeSeparators(t.dir())));
    }
    QCOMPARE(c.transactionDepth(), 0);
    QVERIFY(timer.elapsed() < 5000);
}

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
    QTest::newRow("locked") << "locked"
                            << "BILLING" << int(db::DbError::Kind::Locked)
                            << "The hospital database %1 is locked by another workstation. Please "
                               "try again in a moment.";
}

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
    } else if (fault == QLatin1String("garbage")) {
        QVERIFY(QFile::remove(path));
        QVERIFY(overwriteWithGarbage(path, 0, 8192));
        action = [&] { t.openAnother(); };
    } else if (fault == QLatin1String("folder")) {
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkdir(path));
        action = [&] { t.openAnother(); };
    } else {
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

void TestDatabaseFaults::filesAreTheOwnersOnly() {
    QTemporaryDir parent;
    const QString dataDir = QDir(parent.path()).filePath(QStringLiteral("hospital/data"));
    hospitaldb::createDatabases(dataDir);
    hospitaldb::loadDemoData(dataDir);
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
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
    QStringList files = {db::Connection::mainFileName()};
    for (const QString& name : db::Connection::hospitalDatabases())
        files << db::Connection::fileNameOf(name);
    for (const QString& file : files) QCOMPARE(mode(QDir(dataDir).filePath(file)), ownerOnly);
    QCOMPARE(QDir(dataDir).entryList(QDir::Files).size(), files.size());
}

QTEST_MAIN(TestDatabaseFaults)
#include "tst_database_faults.moc"
