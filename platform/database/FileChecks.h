#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

struct sqlite3;

namespace db {

// The tables each hospital database and the main file ("MAIN") must hold (database name →
// table names). The code that
// creates the databases knows them and sets the source once; the layer asks it when the first
// connection opens. Without a source no table is required.
void setRequiredTables(std::function<QHash<QString, QStringList>()> source);

// The checks an opening connection makes before anything reads the files, each a few pages at
// most: every hospital database file and the main file is a whole database (not empty, no shorter
// than its header says), holds the tables the program needs, and the first page of each of its
// tables reads. Runs in one read transaction on the connection's handle, so no other workstation's
// commit changes a file in between. Raises the damaged error naming the first file that fails.
void checkFileStructure(sqlite3* handle, const QString& dataDir);

}  // namespace db
