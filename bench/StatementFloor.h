#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {
class Connection;
}

// What a piece of program work costs at the least: the statements it ran, each prepared
// once on a bare SQLite connection of its own to the same files, then stepped with every
// value of every row read.
class StatementFloor {
public:
    explicit StatementFloor(const QString& dataDir);
    ~StatementFloor();
    StatementFloor(const StatementFloor&) = delete;
    StatementFloor& operator=(const StatementFloor&) = delete;

    // Runs `work` once on `connection` and keeps the statements SQLite saw it run, each with
    // its values in place, prepared here. Replaces what was kept before.
    void record(db::Connection& connection, const std::function<void()>& work);
    // The statements SQLite saw `work` run on `connection`, each with its values in place.
    static QList<QByteArray> trace(db::Connection& connection, const std::function<void()>& work);
    // The statements the last record() kept, with their values written in.
    const QList<QByteArray>& recorded() const { return m_recorded; }
    // Keeps `statements` (SQL with its values written in), prepared here, in place of what
    // was kept before.
    void keep(const QList<QByteArray>& statements);
    // Steps every kept statement through to its end, in order; returns the rows stepped.
    qint64 run();
    // The same, each statement prepared afresh and let go after it: the floor of work that
    // runs once in a program run, which has nothing prepared before it.
    qint64 runPreparingEach();
    // Steps `statements` in order, each prepared just before it runs: the floor of work whose
    // statements make what the next one names (a new index, then its statistics).
    qint64 runPreparingEach(const QList<QByteArray>& statements);
    // SQLite's plan lines of the kept statements that read a whole table or index.
    QStringList fullScans() const;

private:
    void clear();
    void prepareAll(const QList<QByteArray>& statements);
    sqlite3* m_handle = nullptr;
    std::vector<sqlite3_stmt*> m_statements;
    QList<QByteArray> m_recorded;
};
