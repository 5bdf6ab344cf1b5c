#pragma once

#include <QString>
#include <functional>

// Message boxes of the program. Every box goes through MsgBox, so tests can answer it
// and read the exact text shown.
enum MsgBoxStyle {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
};

enum MsgBoxResult {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7
};

// The title of a box shown without one of its own.
QString programTitle();

// The title most of the program's own messages carry.
inline const QString kMessageTitle = QStringLiteral("Message");

int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString());

struct MsgBoxCall {
    QString prompt;
    int style = vbOKOnly;
    QString title;  // as shown: the program's title when the caller gave none
};

// Replaces the real box; the hook returns the button pressed. An empty function restores it.
using MsgBoxHook = std::function<int(const MsgBoxCall&)>;
void setMsgBoxHook(MsgBoxHook hook);
