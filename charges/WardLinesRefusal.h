#pragma once

#include <QList>
#include <QString>

#include "charges/ChargePosting.h"

// Why a ward line of the grid can no longer be charged as the window read it.
enum class WardLineChange {
    Taken,        // its row is no longer pending: charged, resulted, revoked or deleted
    Changed,      // its row is pending but holds another request, item, quantity or moment
    LogBookTaken  // the log-book line it was paired with is no longer pending, or changed
};

// A ward line of the grid whose row is no longer what the window read.
struct TakenWardLine {
    int gridLine = 0;
    QString requestNum;
    WardLineChange change = WardLineChange::Taken;
};

// The refusal of a charge whose ward lines `taken` are no longer as the window read them, one
// sentence for each way they changed. When they are every line the charge posts, deleting them
// leaves nothing to save: the window is closed and the request chosen again instead, which reads
// the ward's rows anew.
WardRequestNoLongerPending wardLinesRefusal(const QList<TakenWardLine>& taken, bool everyLine);
