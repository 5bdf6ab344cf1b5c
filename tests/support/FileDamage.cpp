/*
 * Overwrites part of a file in place with a fixed byte pattern.
 */
#include "tests/support/FileDamage.h"

#include <QFile>

bool overwriteWithGarbage(const QString& path, qint64 from, qint64 length) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.seek(from)) return false;
    QByteArray garbage(length, '\0');
    // The pattern depends only on the offset i, so every run writes the same bytes.
    for (qint64 i = 0; i < length; ++i) garbage[i] = static_cast<char>((i * 131 + 7) % 251);
    return file.write(garbage) == length;
}
