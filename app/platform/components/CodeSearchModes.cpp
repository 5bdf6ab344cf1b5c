/*
 * Maps a code-search mode number to its pick list. Modes 0 (addresses) and 13 (civil statuses)
 * have lists. Any other number returns a default CodeSearchMode with mode -1, which
 * clsCodeSearch::SearchListing rejects.
 */
#include "app/platform/components/CodeSearchModes.h"

#include "app/platform/database/LikeMatch.h"

// Every "?" binds the search text; "%" and "_" typed in it match themselves.
CodeSearchMode codeSearchMode(int mode) {
    const QString text = QStringLiteral("?");
    switch (mode) {
        case 0:
            return {
                0,
                QStringLiteral("Address Search"),
                QStringLiteral("SELECT ZipCode, Town, Province FROM BUILD_FILE.tbcoZipCode "
                               "WHERE %1 OR %2 OR %3 ORDER BY Town, ZipCode")
                    .arg(db::startsWithText(QStringLiteral("ZipCode"), text),
                         db::containsText(QStringLiteral("Town"), text),
                         db::startsWithText(QStringLiteral("Province"), text)),
                {QStringLiteral("Zip Code"), QStringLiteral("Town"), QStringLiteral("Province")}};
        case 13:
            return {
                13,
                QStringLiteral("Civil Status"),
                QStringLiteral("SELECT CivilStatusID, CivilStatus FROM BUILD_FILE.tbcoCivilStatus "
                               "WHERE %1 OR %2 OR ? = '' ORDER BY CivilStatusID")
                    .arg(db::startsWithText(QStringLiteral("CivilStatusID"), text),
                         db::containsText(QStringLiteral("CivilStatus"), text)),
                {QStringLiteral("Code"), QStringLiteral("Civil Status")}};
        default:
            return {};
    }
}
