#pragma once

#include <QString>

// Sets a data folder's schema version as another program does, beside this program's
// connections, whose openings would upgrade or refuse the folder.
void setSchemaVersionBeside(const QString& dir, int version);
// What an opening of `dir`, whose schema version is `version`, says when this program's version
// is older.
QString newerVersionRefusal(const QString& dir, int version);
