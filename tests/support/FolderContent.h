#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// Every file of a folder by name, with its bytes.
using FolderContent = QMap<QString, QByteArray>;
FolderContent folderContent(const QString& folder);
// The files of `folder` written, made or removed since `before` was read, by name.
QStringList filesChangedSince(const FolderContent& before, const QString& folder);
