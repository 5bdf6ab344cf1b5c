/*
 * Returns the environment-given folder made absolute when it is set and non-empty, else a named
 * subfolder of the user's generic data location.
 */
#include "platform/components/DataFolder.h"

#include <QDir>
#include <QStandardPaths>

QString hospitalDataFolder() {
    const QString fromEnvironment = qEnvironmentVariable("PULMODESK_DATA");
    if (!fromEnvironment.isEmpty()) return QDir(fromEnvironment).absolutePath();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("PulmoDesk"));
}
