/*
 * Gives each test a fresh copy of a template data folder, points PULMODESK_DATA at it, and opens
 * connections on it lazily. logIn then fills the program context as start-up does, handing the
 * shared connection to the search components. The destructor empties the form registry and program
 * context before dropping the connection and restoring the environment variable.
 */
#include "tests/support/TestDatabase.h"

#include <sodium.h>

#include <QTest>
#include <filesystem>

#include "hospitaldb/HospitalDatabase.h"
#include "platform/Clock.h"
#include "platform/components/KeyPress.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/components/clsDeptSearch.h"
#include "platform/components/clsPatient.h"
#include "platform/components/clsPatientSearch.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/ui/FormRegistry.h"
#include "services/HospitalSettings.h"
#include "services/LoginRecord.h"
#include "services/PatientComponents.h"
#include "services/ProgramContext.h"

namespace {

// A data folder built from the schema (and the demo data) once per test program; every
// case starts from a copy. The folder is created by the program's own code, so a copy
// carries the modes the program gives its folder and files.
class DatabaseTemplate {
public:
    // m_parent is declared first, so the temporary folder exists before m_folder names a path
    // inside it.
    explicit DatabaseTemplate(bool withDemoData)
        : m_folder(m_parent.filePath(QStringLiteral("data"))) {
        hospitaldb::createDatabases(m_folder);
        if (withDemoData) hospitaldb::loadDemoData(m_folder);
    }

    void copyInto(const QString& target) const {
        namespace fs = std::filesystem;
        const fs::path source(m_folder.toStdString());
        const fs::path destination(target.toStdString());
        for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
            // Only regular files are copied; subfolders are not.
            if (!entry.is_regular_file()) continue;
            const fs::path copied = destination / entry.path().filename();
            fs::copy_file(entry.path(), copied);
            // Each file, and then the folder, gets the template's permission bits.
            fs::permissions(copied, entry.status().permissions());
        }
        fs::permissions(destination, fs::status(source).permissions());
    }

private:
    QTemporaryDir m_parent;
    QString m_folder;
};

// Function-local statics build each template on its first request and keep it for the process, one
// with demo data and one without.
const DatabaseTemplate& databaseTemplate(bool withDemoData) {
    if (withDemoData) {
        static const DatabaseTemplate demo(true);
        return demo;
    }
    static const DatabaseTemplate empty(false);
    return empty;
}

}  // namespace

TestDatabase::TestDatabase(bool withDemoData) {
    // The old value is kept so it can be restored on destruction.
    m_previousDataFolder = qgetenv("PULMODESK_DATA");
    databaseTemplate(withDemoData).copyInto(m_dir.path());
    qputenv("PULMODESK_DATA", m_dir.path().toUtf8());
    // Clearing the registry and the context keeps earlier cases' windows and state out of this
    // one.
    FormRegistry::instance().clear();
    resetProgramContext();
}

TestDatabase::~TestDatabase() {
    // The context and the registry go first, since they may hold the shared connection that is
    // reset next.
    FormRegistry::instance().clear();
    resetProgramContext();
    m_connection.reset();
    if (m_previousDataFolder.isEmpty())
        qunsetenv("PULMODESK_DATA");
    else
        qputenv("PULMODESK_DATA", m_previousDataFolder);
}

// Created on first use and then reused; connection() and logIn share it.
std::shared_ptr<db::Connection> TestDatabase::sharedConnection() {
    if (!m_connection) m_connection = std::make_shared<db::Connection>(m_dir.path());
    return m_connection;
}

db::Connection& TestDatabase::connection() { return *sharedConnection(); }

std::unique_ptr<db::Connection> TestDatabase::openAnother() const {
    return std::make_unique<db::Connection>(m_dir.path());
}

void TestDatabase::setTestPassword(const QString& employeeId) {
    // Hashed once per process with libsodium's minimum Argon2id limits, so setting passwords stays
    // fast; qFatal stops the run if libsodium fails.
    static const QString cheapHash = [] {
        if (sodium_init() < 0) qFatal("libsodium");
        char out[crypto_pwhash_STRBYTES];
        const char password[] = "test";
        // The length 4 passed here is that of the password text.
        if (crypto_pwhash_str_alg(out, password, 4, crypto_pwhash_OPSLIMIT_MIN,
                                  crypto_pwhash_MEMLIMIT_MIN, crypto_pwhash_ALG_ARGON2ID13) != 0)
            qFatal("hash");
        return QString::fromLatin1(out);
    }();
    connection().execute(
        QStringLiteral("UPDATE BUILD_FILE.tbcoEmployee SET PasswordHash = ? WHERE EmployeeID = ?"),
        {cheapHash, employeeId});
}

// Order matters: the user logs in first, then the settings are read, which give HospCompany to the
// search components, then come the patient components and the log-in record.
void TestDatabase::logIn(const QString& employeeId) {
    setTestPassword(employeeId);
    ProgramContext& p = Program();
    p.DeptCode = QStringLiteral("PA");
    p.DeptRevenueID = QStringLiteral("PA");
    p.CurrentUser = std::make_shared<clsCurrentUser>(sharedConnection());
    p.CurrentUser->PasswordDeptcode = QStringLiteral("PA");
    QString message;
    if (!p.CurrentUser->tryLogin(employeeId, QStringLiteral("test"), &message))
        qFatal("test log-in refused: %s", qPrintable(message));
    p.SharedConnection = sharedConnection();
    p.CurrentEmployeeCode = p.CurrentUser->EmployeeCode();
    QString error;
    // m_connection is already set here because sharedConnection() ran above.
    if (!loadHospitalSettings(*m_connection, p, &error)) qFatal("settings: %s", qPrintable(error));
    p.KeyPressComponent = std::make_shared<KeyPress>();
    p.CodeSearch = std::make_shared<clsCodeSearch>();
    p.CodeSearch->Initialize_Classes();
    p.CodeSearch->CompanyName = p.HospCompany;
    p.CodeSearch->SearchMode = true;
    // These components get raw pointers; the connection outlives them because the destructor
    // resets the context before releasing it.
    p.CodeSearch->Connection = m_connection.get();
    p.DeptSearch = std::make_shared<clsDeptSearch>();
    p.DeptSearch->Initialize_Classes();
    p.DeptSearch->InitConnection = m_connection.get();
    p.DeptSearch->Hospital = p.HospCompany;
    p.DeptSearch->RevenueID = p.DeptCode;
    p.PatientSearch = std::make_shared<clsPatientSearch>();
    p.PatientSearch->InitConnection(QString(), m_connection->connectionString(),
                                    m_connection.get());
    openPatientComponents(p);
    writeLoginRecord(*m_connection, p.CurrentEmployeeCode, Clock::workstationNow());
}
