/*
 * Hooks the message box so every call is recorded and answered from the queue, or with the style's
 * first button once the queue is empty.
 */
#include "tests/support/ScriptedMessages.h"

namespace {
int firstButton(int style) {
    // Only the low three bits select the button set; vbYesNo, for example, yields vbYes.
    switch (style & 0x7) {
        case vbAbortRetryIgnore:
            return vbAbort;
        case vbYesNoCancel:
        case vbYesNo:
            return vbYes;
        case vbRetryCancel:
            return vbRetry;
        default:
            return vbOK;
    }
}
}  // namespace

ScriptedMessages::ScriptedMessages() {
    setMsgBoxHook([this](const MsgBoxCall& call) {
        m_calls << call;
        return m_answers.isEmpty() ? firstButton(call.style) : m_answers.dequeue();
    });
}

ScriptedMessages::~ScriptedMessages() { setMsgBoxHook({}); }

QStringList ScriptedMessages::texts() const {
    QStringList list;
    for (const MsgBoxCall& c : m_calls) list << c.prompt;
    return list;
}
