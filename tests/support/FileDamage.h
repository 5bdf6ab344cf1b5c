#pragma once

#include <QString>

// Overwrites `length` bytes of a file from `from` on with garbage (a damaged disk, a
// half-written copy); with `from` 4096 the header page of a database file stays whole.
// Returns false when the file cannot be written.
bool overwriteWithGarbage(const QString& path, qint64 from, qint64 length);
