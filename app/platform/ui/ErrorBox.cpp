/*
 * Runs an action and shows any database error it throws in a critical message box, returning
 * false; only database errors are caught here.
 */
#include "app/platform/ui/ErrorBox.h"

#include "app/platform/database/DbError.h"
#include "app/platform/ui/MsgBox.h"

bool runShowingErrors(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const db::DbError& e) {
        MsgBox(e.message(), vbCritical);
        return false;
    }
}
