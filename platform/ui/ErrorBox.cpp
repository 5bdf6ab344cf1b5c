/*
 * Runs an action; only a db::DbError is caught, shown in a critical message box, and reported as
 * false.
 */
#include "platform/ui/ErrorBox.h"

#include "platform/database/DbError.h"
#include "platform/ui/MsgBox.h"

bool runShowingErrors(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const db::DbError& e) {
        MsgBox(e.message(), vbCritical);
        return false;
    }
}
