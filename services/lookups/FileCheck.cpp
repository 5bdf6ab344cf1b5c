/*
 * True only for an existing file, never for a directory or an empty path.
 */
#include "services/lookups/FileCheck.h"

#include <QFileInfo>

bool IsFilePresent(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }
