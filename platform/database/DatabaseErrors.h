#pragma once

#include <QString>
#include <chrono>
#include <functional>

#include "platform/database/DbError.h"

class QSqlError;

namespace db {

class Connection;

// The error a failed statement raises. Locked, read-only, damaged and cannot-open errors
// become sentences that name the hospital database file the statement names (or the data
// folder); the statement and the driver's text go to the program's log only.
DbError statementError(const QString& dataDir, const QSqlError& error, const QString& sql);

// The error of a main file that does not open.
DbError openError(const QString& dataDir, const QSqlError& error);

// Checks every file of an open connection with PRAGMA quick_check; raises the damaged
// error naming the first file that fails.
void checkDatabaseFiles(Connection& connection);

// How long a transaction waits for another workstation's write lock: after the driver's
// own busy wait, the attempt is repeated `retries` times, pausing `firstPause` and then
// twice as long each time.
struct LockRetryPolicy {
    int retries = 3;
    std::chrono::milliseconds firstPause{250};
};
// Tests shorten the wait; returns the policy it replaces.
LockRetryPolicy setLockRetryPolicy(const LockRetryPolicy& policy);

// Runs a statement that takes or needs the write lock (BEGIN IMMEDIATE, COMMIT) and
// repeats it under the retry policy while the database is locked. Gives up with a plain
// sentence saying nothing was saved.
void retryWhileLocked(const QString& dataDir, const std::function<void()>& statement);

// Tests: make the n-th statement from now fail (1 = the next one) as if the database had
// refused it; 0 turns it off. statementsRun() counts the statements sent so far.
void failStatementAfter(int n);
long long statementsRun();
// Called by the connection before each statement: counts it, and raises the injected failure.
void countStatementOrFail(const QString& sql);

}  // namespace db
