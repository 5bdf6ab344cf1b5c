/*
 * Keeps the loaded characters in a hash keyed by lower-cased id and forwards each character's
 * double click as DblClick. After that, it hands the keyboard back to the home window. The check
 * runs on the next event-loop turn. If dialogs or main windows are still visible, it watches each
 * one for its Hide event and checks again then. The home window is raised and activated only once
 * none remain.
 */
#include "platform/agent/AgentControl.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMainWindow>
#include <QTimer>

#include "platform/ProgramResources.h"
#include "platform/agent/AgentCharacter.h"

namespace {

// The program's windows on the screen other than `home`: its dialogs (forms, message boxes)
// and main windows; the characters and their balloons are not among them.
QList<QWidget*> openWindowsBesides(const QWidget* home) {
    QList<QWidget*> open;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != home && w->isVisible() &&
            (qobject_cast<QDialog*>(w) || qobject_cast<QMainWindow*>(w)))
            open << w;
    return open;
}

}  // namespace

AgentControl::AgentControl(QObject* parent) : QObject(parent) {}

AgentControl::~AgentControl() { unloadAll(); }

bool AgentControl::Load(const QString& id, const QString& path, QString* error) {
    QString why;
    std::optional<CharacterFile> file = CharacterFile::read(path, &why);
    if (!file) {
        if (error) *error = why;
        return false;
    }
    file->id = id;
    const QString key = id.toLower();
    // take() of a missing key yields nullptr, and deleting that does nothing. A character already
    // loaded under the same id, in any case, is destroyed before its replacement is stored.
    delete m_characters.take(key);
    auto* character = new AgentCharacter(std::move(*file));
    connect(character, &AgentCharacter::doubleClicked, this, &AgentControl::passOnDoubleClick);
    m_characters.insert(key, character);
    return true;
}

AgentCharacter* AgentControl::Characters(const QString& id) const {
    return m_characters.value(id.toLower());
}

void AgentControl::unloadAll() {
    // The loop runs over a copy taken before the member is cleared, so Characters() finds nothing
    // while the characters are being stopped and destroyed.
    const auto characters = m_characters;
    m_characters.clear();
    for (AgentCharacter* c : characters) {
        c->StopAll();
        c->hide();
        delete c;
    }
}

void AgentControl::passOnDoubleClick(const QString& characterId, Qt::MouseButton button,
                                     Qt::KeyboardModifiers shift, const QPoint& position) {
    Q_EMIT DblClick(characterId, button, shift, position);
    // A window the double click opened, closing, may open the next one: look once it has.
    QTimer::singleShot(0, this, &AgentControl::returnHomeWhenAlone);
}

void AgentControl::returnHomeWhenAlone() {
    // m_home is a QPointer, so a destroyed home window reads as null here and nothing is done.
    if (!m_home || !m_home->isVisible()) return;
    const QList<QWidget*> open = openWindowsBesides(m_home);
    if (open.isEmpty()) {
        m_home->raise();
        m_home->activateWindow();
        return;
    }
    for (QWidget* w : open) w->installEventFilter(this);  // installed once however often
}

bool AgentControl::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
        // The filter comes off at the first Hide, so a window is watched only until it closes. The
        // check is deferred, as after the double click, so a window that the closing one opens is
        // seen.
        watched->removeEventFilter(this);
        QTimer::singleShot(0, this, &AgentControl::returnHomeWhenAlone);
    }
    // The event is never swallowed: the base filter returns false, and the window handles its Hide
    // as usual.
    return QObject::eventFilter(watched, event);
}

QString agentCharacterPath(const QString& fileName) {
    initProgramResources();
    const QString local = QDir(QCoreApplication::applicationDirPath()).filePath(fileName);
    // A file beside the executable wins. Otherwise, for "x.json", the path returned is
    // :/resources/agent/x.json.
    if (QFileInfo::exists(local)) return local;
    return QStringLiteral(":/resources/agent/") + fileName;
}
