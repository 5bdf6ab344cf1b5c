/*
 * Parses a JSON character description into a CharacterFile, resolving each picture path against
 * the file's own folder. Animations are looked up by name regardless of case. read fails with a
 * message when the file cannot be opened, is not a JSON object, names no id, or names a resting
 * picture that does not exist.
 */
#include "platform/agent/CharacterFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

const CharacterAnimation* CharacterFile::animation(const QString& name) const {
    // read stores names lower-cased, so lowering the asked name makes the lookup case-insensitive.
    // The returned pointer points into animations and holds while the hash is unchanged.
    const auto it = animations.constFind(name.toLower());
    return it == animations.constEnd() ? nullptr : &it.value();
}

std::optional<CharacterFile> CharacterFile::read(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("The character file %1 cannot be read.").arg(path);
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!doc.isObject()) {
        *error = QStringLiteral("The character file %1 is damaged: %2")
                     .arg(path, parseError.errorString());
        return std::nullopt;
    }
    const QDir folder = QFileInfo(path).dir();
    // An absolute path in the file is kept as it is, because QDir::filePath returns absolute names
    // unchanged.
    const auto picture = [&folder](const QJsonValue& v) { return folder.filePath(v.toString()); };
    const QJsonObject o = doc.object();
    CharacterFile c;
    c.id = o.value(QStringLiteral("id")).toString();
    // The name falls back to the id. Width and height each default to 128 when missing or not
    // numeric.
    c.name = o.value(QStringLiteral("name")).toString(c.id);
    c.size = QSize(o.value(QStringLiteral("width")).toInt(128),
                   o.value(QStringLiteral("height")).toInt(128));
    c.rest = picture(o.value(QStringLiteral("rest")));
    const QJsonObject animations = o.value(QStringLiteral("animations")).toObject();
    for (auto it = animations.begin(); it != animations.end(); ++it) {
        const QJsonObject a = it.value().toObject();
        CharacterAnimation animation;
        for (const QJsonValue& frame : a.value(QStringLiteral("frames")).toArray())
            animation.frames << picture(frame);
        // Missing or non-positive values become at least 1. For example, 2 frames at 250 ms
        // repeated 2 times give a durationMs of 2000.
        animation.frameMs = qMax(1, a.value(QStringLiteral("frameMs")).toInt(250));
        animation.repeat = qMax(1, a.value(QStringLiteral("repeat")).toInt(1));
        // An animation without frames is dropped. Of two names differing only in case, the one
        // iterated last replaces the other.
        if (!animation.frames.isEmpty()) c.animations.insert(it.key().toLower(), animation);
    }
    // Checked only after everything is parsed. Only the resting picture must exist; frame files
    // are not checked.
    if (c.id.isEmpty() || !QFileInfo::exists(c.rest)) {
        *error = QStringLiteral("The character file %1 names no character or no resting picture.")
                     .arg(path);
        return std::nullopt;
    }
    return c;
}
