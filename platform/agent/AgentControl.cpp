#include "platform/agent/AgentControl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "platform/ProgramResources.h"
#include "platform/agent/AgentCharacter.h"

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
    delete m_characters.take(key);
    auto* character = new AgentCharacter(std::move(*file));
    connect(character, &AgentCharacter::doubleClicked, this, &AgentControl::DblClick);
    m_characters.insert(key, character);
    return true;
}

AgentCharacter* AgentControl::Characters(const QString& id) const {
    return m_characters.value(id.toLower());
}

void AgentControl::unloadAll() {
    const auto characters = m_characters;
    m_characters.clear();
    for (AgentCharacter* c : characters) {
        c->StopAll();
        c->hide();
        delete c;
    }
}

QString agentCharacterPath(const QString& fileName) {
    initProgramResources();
    const QString local = QDir(QCoreApplication::applicationDirPath()).filePath(fileName);
    if (QFileInfo::exists(local)) return local;
    return QStringLiteral(":/resources/agent/") + fileName;
}
