#pragma once

#include <QFileDevice>
#include <QString>

namespace db {

// The hospital databases hold password hashes, access codes and the access-code cipher's
// key: the data folder is readable by its owner only (0700) and so is every database file
// (0600). A folder that already exists keeps the mode its administrator gave it.
constexpr QFileDevice::Permissions kPrivateFolderMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions kPrivateFileMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Creates the folder (and missing parents) with the private mode; true when it exists afterwards.
bool createPrivateFolder(const QString& path);

// Gives a database file the private mode; true on success.
bool makeFilePrivate(const QString& path);

// From the first call on, a super-journal SQLite makes (the file that ties the journals of a
// transaction over several databases together) takes its folder's read and write modes, as
// the journals take their database file's: 0600 in a 0700 folder, 0660 in a group's 2770
// one. It is never more open than that, not even for the moment between its creation and
// the change of its mode.
void createSqliteFilesWithFolderModes();

}  // namespace db
