#include "platform/components/clsCurrentUser.h"

#include "platform/components/DataFolder.h"
#include "platform/components/PasswordHash.h"
#include "platform/components/frmUserLogin.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/MsgBox.h"

clsCurrentUser::clsCurrentUser(std::shared_ptr<db::Connection> connection)
    : m_connection(std::move(connection)) {}

QString clsCurrentUser::ServerName() const {
    return m_connection ? m_connection->dataDir() : QString();
}

// The quick checks of the files run before the dialog shows; every page of every file is read
// on a worker thread while the user types and works, and a statement that writes a file waits
// for that file's verdict alone (db::FileGuard): a damaged file is named before anything is
// written into it.
bool clsCurrentUser::openConnection() {
    if (m_connection) return true;
    try {
        m_connection = std::make_shared<db::Connection>(hospitalDataFolder(),
                                                        db::Connection::PageCheck::InBackground);
        return true;
    } catch (const db::DbError& e) {
        MsgBox(e.message(), vbCritical, QStringLiteral("Critical Error"));
        return false;
    }
}

void clsCurrentUser::showmain() {
    m_connected = false;
    if (!openConnection()) return;
    frmUserLogin& dialog = FormRegistry::instance().get<frmUserLogin>();
    dialog.User = this;
    dialog.showModal();
    dialog.User = nullptr;
}

bool clsCurrentUser::tryLogin(const QString& userId, const QString& password, QString* message) {
    const QString refused = QStringLiteral("Invalid user ID or password. Please try again.");
    const QString id = userId.trimmed();
    if (id.isEmpty() || !m_connection) {
        *message = refused;
        return false;
    }
    db::RecordSet rs;
    try {
        rs = m_connection->open(
            QStringLiteral(
                "SELECT EmployeeID, LastName, FirstName, MiddleName, DepartmentID, PasswordHash, "
                "CanAdministerRights, Status FROM BUILD_FILE.tbcoEmployee "
                "WHERE UPPER(EmployeeID) = UPPER(?)"),
            {id});
    } catch (const db::DbError& e) {
        *message = e.message();
        return false;
    }
    // Unknown user and wrong password get the same answer.
    if (rs.isEmpty() || !PasswordHash::verify(rs.text("PasswordHash"), password)) {
        *message = refused;
        return false;
    }
    if (rs.text("Status").trimmed().toUpper() != QLatin1String("A")) {
        *message = QStringLiteral("This user account is not active.");
        return false;
    }
    if (!PasswordDeptcode.isEmpty() &&
        rs.text("DepartmentID").trimmed().compare(PasswordDeptcode, Qt::CaseInsensitive) != 0) {
        *message = QStringLiteral("This user has no access to this department.");
        return false;
    }
    m_userId = id;
    m_employeeCode = rs.text("EmployeeID");
    QString name = rs.text("LastName").trimmed();
    const QString first =
        (rs.text("FirstName").trimmed() + QLatin1Char(' ') + rs.text("MiddleName").trimmed())
            .trimmed();
    if (!first.isEmpty()) name += QStringLiteral(", ") + first;
    m_employeeName = name;
    m_canAdministerRights = rs.value("CanAdministerRights").toInt() != 0;
    m_connected = true;
    return true;
}
