#pragma once

#include <QByteArray>
#include <QString>

class QLineEdit;

// Overwrites a text's buffer, its whole allocation, with zeros and empties it. A buffer
// shared with another copy (a caller's text, a literal of the program) is only let go: its
// other owner keeps it.
void wipeSecret(QString& text);
void wipeSecret(QByteArray& bytes);

// A password taken out of its box: the box is emptied at once (its undo history with it), and
// the text, the very buffer the box typed into, is wiped when this goes.
class TypedSecret {
public:
    explicit TypedSecret(QLineEdit* box);
    ~TypedSecret() { wipeSecret(m_text); }
    TypedSecret(const TypedSecret&) = delete;
    TypedSecret& operator=(const TypedSecret&) = delete;

    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// Keeps the process's memory out of core dumps and away from other processes of the same
// user (no dump on a crash, no debugger attach): the program's memory holds typed passwords
// for a moment.
void keepProcessMemoryPrivate();
