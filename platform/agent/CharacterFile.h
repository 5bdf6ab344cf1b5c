#pragma once

#include <QHash>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

// An agent character file: a small JSON text naming the character, its resting picture
// and its animations (pictures shown in turn). Picture paths are relative to the file.
//
//   { "id": "merlin", "name": "Merlin", "width": 128, "height": 160,
//     "rest": "merlin/rest.svg",
//     "animations": { "announce": { "frames": ["merlin/arms-up.svg", "merlin/rest.svg"],
//                                   "frameMs": 250, "repeat": 2 } } }
struct CharacterAnimation {
    QStringList frames;  // absolute picture paths
    int frameMs = 250;
    int repeat = 1;
    int durationMs() const { return static_cast<int>(frames.size()) * frameMs * repeat; }
};

struct CharacterFile {
    QString id;
    QString name;
    QSize size;
    QString rest;                                   // absolute picture path
    QHash<QString, CharacterAnimation> animations;  // keyed by lower-case name

    const CharacterAnimation* animation(const QString& name) const;

    // Reads a character file; on failure returns nothing and says why in `error`.
    static std::optional<CharacterFile> read(const QString& path, QString* error);
};
