#include "platform/database/FileModes.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <mutex>
#include <string>

namespace db {

namespace {

// SQLite's own files go through this layer over its default one; only the opening of a
// super-journal differs. SQLite gives a journal its database file's mode, but a super-journal
// its built-in 0644 less the process's umask.
sqlite3_vfs* baseVfs = nullptr;
sqlite3_vfs folderModesVfs;
std::mutex umaskMutex;

int openWithFolderModes(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags,
                        int* outFlags) {
    if (!name || !(flags & SQLITE_OPEN_SUPER_JOURNAL))
        return baseVfs->xOpen(baseVfs, name, file, flags, outFlags);
    const std::string path(name);
    const std::string::size_type slash = path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    struct stat folderStatus {};
    if (stat(folder.c_str(), &folderStatus) != 0)
        return baseVfs->xOpen(baseVfs, name, file, flags, outFlags);
    const mode_t fileMode = folderStatus.st_mode & 0666;
    int rc = SQLITE_OK;
    {
        // The umask is the process's: the few files other threads make meanwhile come out no
        // more open than this one.
        const std::lock_guard<std::mutex> lock(umaskMutex);
        const mode_t previous = umask(~fileMode & 0777);
        rc = baseVfs->xOpen(baseVfs, name, file, flags, outFlags);
        umask(previous);
    }
    if (rc == SQLITE_OK) chmod(name, fileMode);
    return rc;
}

}  // namespace

void createSqliteFilesWithFolderModes() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        baseVfs = sqlite3_vfs_find(nullptr);
        if (!baseVfs) return;
        folderModesVfs = *baseVfs;
        folderModesVfs.zName = "pulmodesk-folder-modes";
        folderModesVfs.pNext = nullptr;
        folderModesVfs.xOpen = openWithFolderModes;
        sqlite3_vfs_register(&folderModesVfs, 1);
    });
}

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
