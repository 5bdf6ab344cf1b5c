#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>

#include "platform/database/DbError.h"

class QSqlError;

namespace db {

class Connection;

// The error a failed statement raises. Locked, read-only, damaged and cannot-open errors
// become sentences that name the hospital database file the statement names (or the data
// folder); the statement and the driver's text go to the program's log only. A file that is
// no longer in the data folder (deleted or moved while the program runs) is named missing.
DbError statementError(const QString& dataDir, const QSqlError& error, const QString& sql);

// The hospital databases a statement names, each once, in upper case.
QStringList databasesNamedIn(const QString& sql);

// The damaged error naming one hospital database file; `detail` (what is wrong with it) goes
// to the program's log.
DbError damagedError(const QString& dataDir, const QString& database, const QString& detail);

// The error of a main file that does not open.
DbError openError(const QString& dataDir, const QSqlError& error);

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
// sentence saying nothing was saved, naming the file another connection holds; `release`
// (when given) first lets go of the caller's own locks, so that they are not mistaken for
// the other's.
void retryWhileLocked(const QString& dataDir, const std::function<void()>& statement,
                      const std::function<void()>& release = {});

// Tests: make the n-th statement from now fail (1 = the next one) as if the database had
// refused it; 0 turns it off. statementsRun() counts the statements sent so far.
void failStatementAfter(int n);
long long statementsRun();
// Called by the connection before each statement: counts it, and raises the injected failure.
void countStatementOrFail(const QString& sql);

}  // namespace db
