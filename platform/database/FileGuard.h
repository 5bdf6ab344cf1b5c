#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "platform/database/DbError.h"

struct sqlite3;

namespace db {

class BackgroundPageCheck;

// What a connection knows of its hospital database files while the program runs. A write into
// a file waits for the reading of that file's every page (when the connection reads them in
// the background) and never for the other files'. Once the program has told the user a file
// is damaged or missing, every later statement that writes it, or fails naming it, is refused
// with the same sentence and a word to restore the file and start again; the other files are
// written as before.
class FileGuard {
public:
    // With `checkPagesInBackground`, every page of every file is read on a worker thread from
    // now on; else the pages were read before (or are not to be).
    FileGuard(const QString& dataDir, bool checkPagesInBackground);
    ~FileGuard();
    FileGuard(const FileGuard&) = delete;
    FileGuard& operator=(const FileGuard&) = delete;

    // Before a statement that writes `databases`: raises the refusal of one the user has been
    // told of, or the failed page check of one (from then on told of); waits for the page
    // checks of these files alone.
    void beforeWriting(const QStringList& databases);

    // The error to raise for a statement `sql` that failed with `error`: the refusal when the
    // statement names a file the user has been told of; else `error`, and a file it reports
    // damaged or missing is told of from now on. A statement naming a file emptied since the
    // connection opened fails with that file's damaged error. A statement that met damage and
    // names several files has each of them checked page by page, and fails naming the one
    // that is damaged.
    DbError afterFailure(const DbError& error, const QString& sql);

    // The files (the main one among them) that a transaction taking every file's write lock
    // would turn into something else: emptied since the connection opened (SQLite makes an
    // empty file a new database) or, when given the connection's handle to read them through,
    // no longer starting with a database's header or shorter than the pages their header
    // counts (SQLite refuses every file's transaction then). Each is damaged from now on.
    QStringList brokenFiles(sqlite3* readHeadersThrough);
    // A file set apart from the connection: statements naming it fail.
    void setDetached(const QString& database) { m_detached.insert(database); }
    bool isDetached(const QString& database) const { return m_detached.contains(database); }

private:
    void note(const DbError& error);
    // The first of `databases` whose pages are found damaged, from now on told of.
    std::optional<DbError> damagedAmong(const QStringList& databases);
    DbError refusal(const QString& database) const;

    QString m_dataDir;
    std::unique_ptr<BackgroundPageCheck> m_pageCheck;
    QSet<QString> m_pagesPassed;
    QHash<QString, DbError> m_told;
    QSet<QString> m_wholeAtOpening;
    QSet<QString> m_detached;
};

}  // namespace db
