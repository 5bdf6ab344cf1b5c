/*
 * Snapshots every file in a folder by name with its bytes, then compares a fresh snapshot against
 * an earlier one to list the files that were written, created or removed.
 */
#include "tests/support/FolderContent.h"

#include <QDir>
#include <QFile>

FolderContent folderContent(const QString& folder) {
    FolderContent files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile file(dir.filePath(name));
        // A file that cannot be opened is stored as empty bytes rather than skipped, so it still
        // counts as present.
        files.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return files;
}

QStringList filesChangedSince(const FolderContent& before, const QString& folder) {
    const FolderContent now = folderContent(folder);
    QStringList changed;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!now.contains(it.key()) || now.value(it.key()) != it.value()) changed << it.key();
    // Only names absent from the first snapshot are added here, so no name is listed twice.
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (!before.contains(it.key())) changed << it.key();
    return changed;
}
