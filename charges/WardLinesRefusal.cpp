/*
 * Builds the message that refuses a charge whose ward lines changed since the window read them.
 * wardLinesRefusal groups the taken lines by how they changed, and changeSentence writes one
 * sentence per group, with listedLines naming that group's lines. It then adds what the user must
 * do, which depends on whether the changed lines are every line the charge posts.
 */
#include "charges/WardLinesRefusal.h"

#include <QStringList>

namespace {

// Names lines as in "2, 5 (request R1) and 7": each line has its grid number, its request number
// is added when it has one, and the last two are joined by "and".
QString listedLines(const QList<TakenWardLine>& lines) {
    QStringList listed;
    for (const TakenWardLine& t : lines)
        listed << (t.requestNum.isEmpty()
                       ? QString::number(t.gridLine)
                       : QStringLiteral("%1 (request %2)").arg(t.gridLine).arg(t.requestNum));
    // A single line takes no separator, so it gets neither "," nor "and".
    if (listed.size() == 1) return listed.first();
    return listed.mid(0, listed.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
           listed.last();
}

// One sentence on the lines that changed one way.
QString changeSentence(WardLineChange change, const QList<TakenWardLine>& lines) {
    // The count chooses between the singular and plural wording, and the plural wording suits two
    // or more lines.
    const bool one = lines.size() == 1;
    QString sentence;
    switch (change) {
        case WardLineChange::Taken:
            sentence = one ? QStringLiteral(
                                 "This patient's ward request of line %1 was charged, revoked or "
                                 "deleted at the ward or at another workstation since the window "
                                 "read it.")
                           : QStringLiteral(
                                 "This patient's ward requests of lines %1 were charged, revoked "
                                 "or deleted at the ward or at another workstation since the "
                                 "window read them.");
            break;
        case WardLineChange::Changed:
            sentence = one ? QStringLiteral(
                                 "This patient's ward request of line %1 was changed at the ward "
                                 "since the window read it.")
                           : QStringLiteral(
                                 "This patient's ward requests of lines %1 were changed at the "
                                 "ward since the window read them.");
            break;
        case WardLineChange::LogBookTaken:
            sentence = one ? QStringLiteral(
                                 "The ward's log-book line of line %1 was charged, changed or "
                                 "revoked at the ward or at another workstation since the window "
                                 "read it.")
                           : QStringLiteral(
                                 "The ward's log-book lines of lines %1 were charged, changed or "
                                 "revoked at the ward or at another workstation since the window "
                                 "read them.");
            break;
    }
    // Each template has one %1, which is filled with that group's line list.
    return sentence.arg(listedLines(lines));
}

}  // namespace

// The sentences always come in the order Taken, Changed, LogBookTaken, whatever order `taken`
// holds its lines in.
WardRequestNoLongerPending wardLinesRefusal(const QList<TakenWardLine>& taken, bool everyLine) {
    QStringList sentences;
    for (WardLineChange change :
         {WardLineChange::Taken, WardLineChange::Changed, WardLineChange::LogBookTaken}) {
        QList<TakenWardLine> lines;
        for (const TakenWardLine& t : taken)
            if (t.change == change) lines << t;
        // A way of change with no lines adds no sentence, so the message names only the kinds that
        // occurred.
        if (!lines.isEmpty()) sentences << changeSentence(change, lines);
    }
    // The advice's wording counts all taken lines across every group, not one group's lines.
    const bool one = taken.size() == 1;
    // When every line is taken, deleting them would leave nothing to save, so only closing and
    // choosing the request again is offered.
    const QString toDo = everyLine
                             ? QStringLiteral("Close the window and choose the request again.")
                         : one ? QStringLiteral(
                                     "Delete that line (F3) and save again, or close the window "
                                     "and choose the request again.")
                               : QStringLiteral(
                                     "Delete those lines (F3) and save again, or close the window "
                                     "and choose the request again.");
    // The sentences are joined with single spaces. "Nothing was saved." then sits between the
    // reasons and the advice.
    return WardRequestNoLongerPending(sentences.join(QLatin1Char(' ')) +
                                      QStringLiteral(" Nothing was saved. ") + toDo);
}
