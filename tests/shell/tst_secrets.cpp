#include <sodium.h>
#include <sys/resource.h>

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include "platform/components/frmUserLogin.h"
#include "platform/database/Connection.h"
#include "platform/ui/FormRegistry.h"
#include "services/ProgramContext.h"
#include "shell/Startup.h"
#include "shell/frmMainMenu.h"
#include "shell/reports/frmPassEntry.h"
#include "shell/reports/frmUserLogs.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ProcessMemory.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

namespace {

// A cheap hash of the secret; the plain text is built on the stack and wiped.
QString hashOf(const ShiftedSecret& secret) {
    char plain[64] = {};
    for (int i = 0; i < secret.size(); ++i) plain[i] = secret.at(i);
    char out[crypto_pwhash_STRBYTES];
    const int rc = crypto_pwhash_str_alg(out, plain, static_cast<unsigned long long>(secret.size()),
                                         crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN,
                                         crypto_pwhash_ALG_ARGON2ID13);
    sodium_memzero(plain, sizeof plain);
    return rc == 0 ? QString::fromLatin1(out) : QString();
}

// Types the secret key by key, as a user does: no whole copy of it is made on the way.
void typeSecret(QLineEdit* box, const ShiftedSecret& secret) {
    for (int i = 0; i < secret.size(); ++i) QTest::keyClick(box, secret.at(i));
}

}  // namespace

class TestSecrets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(sodium_init() >= 0); }
    void typedPasswordsLeaveNoCopyInMemory();
    void programKeepsItsMemoryOutOfCoreDumps();
};

void TestSecrets::typedPasswordsLeaveNoCopyInMemory() {
    TestDatabase t;
    const ShiftedSecret logInPassword;
    const ShiftedSecret userLogPassword;
    t.connection().execute(
        QStringLiteral("UPDATE BUILD_FILE.tbcoEmployee SET PasswordHash = ? WHERE EmployeeID = ?"),
        {hashOf(logInPassword), QStringLiteral("PA001")});
    t.connection().execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET OPDPassword = ?"),
                           {hashOf(userLogPassword)});
    QCOMPARE(logInPassword.occurrencesInMemory(), 0);

    ScriptedMessages messages;
    ModalScript modal;
    // Each box is looked for at once after its check, while the buffers the check freed are
    // still fresh, and again at the end.
    int afterLogIn = -1;
    int afterGate = -1;
    modal.on<frmUserLogin>([&](frmUserLogin& d) {
        QTest::keyClicks(d.ui().txtUserID, QStringLiteral("PA001"));
        typeSecret(d.ui().txtPassword, logInPassword);
        QVERIFY(logInPassword.occurrencesInMemory() > 0);  // the search finds a typed one
        QTest::keyClick(d.ui().txtPassword, Qt::Key_Return);
        QVERIFY(!d.isLoaded());
        afterLogIn = logInPassword.occurrencesInMemory();
    });
    modal.on<frmPassEntry>([&](frmPassEntry& gate) {
        typeSecret(gate.ui().txtPassword, userLogPassword);
        QTest::keyClick(gate.ui().txtPassword, Qt::Key_Return);
    });
    modal.on<frmUserLogs>([&](frmUserLogs& viewer) {
        afterGate = userLogPassword.occurrencesInMemory();
        viewer.ui().cmdCancel->click();
    });
    QVERIFY(Main());
    FormRegistry::instance().get<frmPassEntry>().showModal();
    QVERIFY(modal.opened().contains(QStringLiteral("frmUserLogs")));
    QVERIFY(messages.calls().isEmpty());

    QCOMPARE(afterLogIn, 0);
    QCOMPARE(afterGate, 0);
    QCOMPARE(logInPassword.occurrencesInMemory(), 0);
    QCOMPARE(userLogPassword.occurrencesInMemory(), 0);
    FormRegistry::instance().get<frmMainMenu>().close();
    End();
}

// The program itself, started as a user starts it, until its log-in window shows.
void TestSecrets::programKeepsItsMemoryOutOfCoreDumps() {
    const QString program =
        QDir(qEnvironmentVariable("PULMODESK_BUILD")).filePath(QStringLiteral("pulmodesk"));
    if (!QFileInfo(program).isExecutable()) QSKIP("the program is not built");
    TestDatabase t;
    QProcess process;
    // Started with core dumps allowed, as a shell with "ulimit -c unlimited" would.
    process.setChildProcessModifier([] {
        rlimit limit{};
        getrlimit(RLIMIT_CORE, &limit);
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_CORE, &limit);
    });
    process.start(program, {});
    QVERIFY(process.waitForStarted());
    const QString limits = QStringLiteral("/proc/%1/limits").arg(process.processId());
    QString coreLimit;
    QElapsedTimer waited;
    waited.start();
    const QString noCore = QStringLiteral("Max core file size 0 0 bytes");
    // The limit is set first thing in main(), once the libraries are loaded.
    while (waited.elapsed() < 20000 && process.state() == QProcess::Running &&
           coreLimit != noCore) {
        QFile file(limits);
        if (file.open(QIODevice::ReadOnly))
            for (const QByteArray& line : file.readAll().split('\n'))
                if (line.startsWith("Max core file size"))
                    coreLimit = QString::fromLatin1(line.simplified());
        QTest::qWait(50);
    }
    process.kill();
    process.waitForFinished();
    QCOMPARE(coreLimit, noCore);
}

PULMODESK_TEST_MAIN(TestSecrets)
#include "tst_secrets.moc"
