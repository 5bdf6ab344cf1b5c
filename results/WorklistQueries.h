#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "patients/ProcedureCall.h"

namespace db {
class Connection;
}

// What the pending-request worklist runs, decided without the window: the list of each
// mode, the search of each "Search By" choice, and the check of a chosen line.
namespace results {

enum class WorklistMode { Results, Cancellation };

// The "Search By" choices, in their order.
const QStringList& searchByChoices();

// "LAST, FIRST" split at its first comma: the left part keeps the comma, the right part
// keeps everything after it (leading blanks and further commas included). No value when
// the text has no comma.
struct CommaSplit {
    QString left;
    QString right;
};
std::optional<CommaSplit> splitAtFirstComma(const QString& text);

// The list of a mode (the window's load and Refresh; the main window's gate).
ProcedureCall worklistLoad(WorklistMode mode);
// The search of a "Search By" text (compared exactly) for `text` as typed; no value when
// the choice names no search of the mode ("Charge Slip" in result mode, anything typed).
std::optional<ProcedureCall> worklistSearch(WorklistMode mode, const QString& searchBy,
                                            const QString& text);

// A request line that still waits (status "X"), with its own numbers.
struct WaitingRequest {
    QString HospNum;
    QString IdNum;
    QString RequestNum;
};
// The line of `requestNumber` while it still waits; no value when it was resulted,
// cancelled or is gone (or the text is no request number).
std::optional<WaitingRequest> waitingRequest(db::Connection& connection,
                                             const QString& requestNumber);

}  // namespace results
