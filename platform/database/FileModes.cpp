#include "platform/database/FileModes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace db {

bool createPrivateFolder(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir()) return true;
    const QString absolute = info.absoluteFilePath();
    const QString parent = QFileInfo(absolute).absolutePath();
    if (!QDir().mkpath(parent)) return false;
    return QDir().mkdir(absolute, kPrivateFolderMode) || QFileInfo(absolute).isDir();
}

bool makeFilePrivate(const QString& path) { return QFile::setPermissions(path, kPrivateFileMode); }

}  // namespace db
