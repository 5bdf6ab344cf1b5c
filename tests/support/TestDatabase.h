#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace db {
class Connection;
}

// A hospital database in a temporary folder, built by the project's own schema with
// the demo hospital as its fixture. PULMODESK_DATA points at it while it lives.
class TestDatabase {
public:
    explicit TestDatabase(bool withDemoData = true);
    ~TestDatabase();

    QString dir() const { return m_dir.path(); }
    db::Connection& connection();
    std::shared_ptr<db::Connection> sharedConnection();
    // A second, independent connection on the same files (another workstation).
    std::unique_ptr<db::Connection> openAnother() const;

    // Gives a user the password "test" (a cheap hash, for tests only).
    void setTestPassword(const QString& employeeId);
    // The program context as start-up leaves it for `employeeId`: the user logged in on
    // this connection, settings read, the log-in record written.
    void logIn(const QString& employeeId = QStringLiteral("PA001"));

private:
    QTemporaryDir m_dir;
    std::shared_ptr<db::Connection> m_connection;
    QByteArray m_previousDataFolder;
};
