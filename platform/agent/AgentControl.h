#pragma once

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

class AgentCharacter;
class QWidget;

// Holds the characters a window has loaded and passes on their double clicks. The
// characters never take the keyboard; once the windows a double click opened are closed
// and no other window of the program is open, the home window takes it again.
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
    // The window the keyboard goes back to after a double click's windows (the main window).
    void setHomeWindow(QWidget* window) { m_home = window; }

Q_SIGNALS:
    void DblClick(const QString& characterId, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                  const QPoint& position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void passOnDoubleClick(const QString& characterId, Qt::MouseButton button,
                           Qt::KeyboardModifiers shift, const QPoint& position);
    // Activates the home window when no other window of the program is open; otherwise
    // looks again when one of the open windows closes.
    void returnHomeWhenAlone();

    QHash<QString, AgentCharacter*> m_characters;  // by lower-case id
    QPointer<QWidget> m_home;
};

// Where a character file is found: the program's folder first (a site may put its own
// characters there), else the program's built-in copy.
QString agentCharacterPath(const QString& fileName);
