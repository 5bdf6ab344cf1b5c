#include "app/platform/components/CodeSearchModes.h"

CodeSearchMode codeSearchMode(int mode) {
    switch (mode) {
        case 0:
            return {0, QStringLiteral("Address Search"),
                    QStringLiteral("SELECT ZipCode, Town, Province FROM BUILD_FILE.tbcoZipCode "
                                   "WHERE ZipCode LIKE ? || '%' OR UPPER(Town) LIKE '%' || UPPER(?) || '%' "
                                   "OR UPPER(Province) LIKE UPPER(?) || '%' ORDER BY Town, ZipCode"),
                    {QStringLiteral("Zip Code"), QStringLiteral("Town"), QStringLiteral("Province")}};
        case 13:
            return {13, QStringLiteral("Civil Status"),
                    QStringLiteral("SELECT CivilStatusID, CivilStatus FROM BUILD_FILE.tbcoCivilStatus "
                                   "WHERE CivilStatusID LIKE ? || '%' OR UPPER(CivilStatus) LIKE '%' || UPPER(?) || '%' "
                                   "OR ? = '' ORDER BY CivilStatusID"),
                    {QStringLiteral("Code"), QStringLiteral("Civil Status")}};
        default:
            return {};
    }
}
