#pragma once

#include <QString>

// True when the path names an existing file (a folder is not a file).
bool IsFilePresent(const QString& path);
