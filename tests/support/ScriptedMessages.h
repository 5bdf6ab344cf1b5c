#pragma once

#include <QList>
#include <QQueue>
#include <QStringList>

#include "platform/ui/MsgBox.h"

// Answers the program's message boxes while it lives and records every box shown.
// Unscripted boxes get their first button (OK, Yes, Abort, Retry).
class ScriptedMessages {
public:
    ScriptedMessages();
    ~ScriptedMessages();

    // The answer to give to the next box.
    void answer(int button) { m_answers.enqueue(button); }

    const QList<MsgBoxCall>& calls() const { return m_calls; }
    QStringList texts() const;
    MsgBoxCall last() const { return m_calls.isEmpty() ? MsgBoxCall{} : m_calls.last(); }
    void clear() { m_calls.clear(); }

private:
    QList<MsgBoxCall> m_calls;
    QQueue<int> m_answers;
};
