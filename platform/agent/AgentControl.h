#pragma once

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QString>

class AgentCharacter;

// Holds the characters a window has loaded and passes on their double clicks.
class AgentControl : public QObject {
    Q_OBJECT
public:
    explicit AgentControl(QObject* parent = nullptr);
    ~AgentControl() override;

    // Loads the character file as character `id`; false (with `error` set) when the file
    // cannot be read. A character loaded again under the same id replaces the first.
    bool Load(const QString& id, const QString& path, QString* error = nullptr);
    // The loaded character, nullptr when none was loaded under that id.
    AgentCharacter* Characters(const QString& id) const;
    // Hides every character and drops its requests.
    void unloadAll();

Q_SIGNALS:
    void DblClick(const QString& characterId, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                  const QPoint& position);

private:
    QHash<QString, AgentCharacter*> m_characters;  // by lower-case id
};

// Where a character file is found: the program's folder first (a site may put its own
// characters there), else the program's built-in copy.
QString agentCharacterPath(const QString& fileName);
