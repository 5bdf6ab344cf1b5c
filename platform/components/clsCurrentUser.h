#pragma once

#include <QString>
#include <memory>

namespace db {
class Connection;
}

// The user component: logs the user in through its own dialog and holds the user's
// identity and the one database connection of the run.
class clsCurrentUser {
public:
    clsCurrentUser() = default;
    // A fresh component sharing an already open connection (the lock screen's unlock).
    explicit clsCurrentUser(std::shared_ptr<db::Connection> connection);

    QString PasswordDeptcode;  // the department the user logs in to

    // Shows the log-in dialog and returns when it closes.
    void showmain();

    bool Connected() const { return m_connected; }
    db::Connection* SQLCONNECTION() const { return m_connection.get(); }
    std::shared_ptr<db::Connection> sharedConnection() const { return m_connection; }
    QString EmployeeCode() const { return m_employeeCode; }
    QString employeename() const { return m_employeeName; }
    QString UserID() const { return m_userId; }
    QString ServerName() const;
    // Reports read through the user's own connection; no password is ever handed out.
    QString serverpassword() const { return QString(); }
    bool CheckUserSettings() const { return m_canAdministerRights; }

    // The dialog's check. On refusal `message` holds the text to show.
    bool tryLogin(const QString& userId, const QString& password, QString* message);

private:
    bool openConnection();
    std::shared_ptr<db::Connection> m_connection;
    bool m_connected = false;
    QString m_employeeCode;
    QString m_employeeName;
    QString m_userId;
    bool m_canAdministerRights = false;
};
