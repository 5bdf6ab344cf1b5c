#pragma once

#include <QString>

// The rights check of the main window's commands.
class clsCheckAccess {
public:
    // True when the employee holds the right (its number as text). A user without saved
    // rights, a right the user does not hold and a number no item carries all refuse.
    // A database failure raises db::DbError.
    bool WithRights(const QString& strUserID, const QString& strFormID);
};
