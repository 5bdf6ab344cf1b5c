/*
 * Duplicate checks made before a pharmacy or supply request is saved. Each one calls a ward stored
 * procedure with the trimmed patient, item and department, and treats any returned row as a hit.
 * The two checks differ in what they do with a hit: one only informs the user, the other asks.
 */
#include "services/lookups/WardChecks.h"

#include "platform/database/Connection.h"
#include "platform/ui/DateDisplay.h"
#include "platform/ui/MsgBox.h"
#include "services/ProgramContext.h"

namespace {

db::RecordSet wardCheck(const QString& procedure, const QString& IdNum, const QString& ItemCode,
                        const QString& Department) {
    return MainConnection().call(procedure,
                                 {IdNum.trimmed(), ItemCode.trimmed(), Department.trimmed()});
}

}  // namespace

bool CheckExamRequested(const QString& IdNum, const QString& ItemCode, const QString& Department) {
    const db::RecordSet rs =
        wardCheck(QStringLiteral("STATION.Nurse_CheckExamStatus"), IdNum, ItemCode, Department);
    if (rs.isEmpty()) return false;
    // Shows the first row's request time; the caller gets true once the user dismisses the box.
    MsgBox(QStringLiteral("Item is already requested. Time: ") +
               shownStoredDateTime(rs.value(QStringLiteral("RequestDate"))).trimmed(),
           vbOKOnly, QStringLiteral("Message"));
    return true;
}

bool CheckExamPosted(const QString& IdNum, const QString& ItemCode, const QString& Department) {
    const db::RecordSet rs =
        wardCheck(QStringLiteral("STATION.Nurse_CheckExam_Posted"), IdNum, ItemCode, Department);
    if (rs.isEmpty()) return false;
    const int answer =
        MsgBox(QStringLiteral("This Request has been PROCCESSED TODAY AT ") +
                   shownStoredDateTime(rs.value(QStringLiteral("processdate"))).trimmed() +
                   QStringLiteral("! Do you wish to REPEAT it ?"),
               vbYesNo + vbCritical, QStringLiteral("Message "));
    // The answer is inverted: No means "do not repeat", so it returns true and the caller stops.
    // Yes returns false and lets the repeat go on.
    return answer == vbNo;
}
