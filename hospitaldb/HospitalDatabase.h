#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// Creating and filling the hospital databases of a data folder.
namespace hospitaldb {

// Creates the main file and the ten database files from the schema. Refuses a folder
// that already holds a database.
void createDatabases(const QString& dataDir);
// Loads the demo hospital's rows into freshly created databases.
void loadDemoData(const QString& dataDir);
// Brings a database made by an earlier version of the program up to the schema this one
// knows (every opening runs it; nothing happens once the version is current).
void upgradeSchema(db::Connection& connection);
// The schema version this program's folders have (main.SchemaVersion).
int currentSchemaVersion();
// The indexes the schema has gained since its first version, each as DATABASE.name: what the
// upgrade of a data folder of the first schema creates.
QStringList indexesSinceFirstSchema();
// The demo users' employee codes.
QStringList demoUsers();

// Splits a script into statements at the semicolons outside quotes and comments.
QStringList splitStatements(const QString& script);

}  // namespace hospitaldb
