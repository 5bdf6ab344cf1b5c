/*
 * Binds the admission and patient-master objects to a checked connection and resolves a typed
 * admission number, falling back to a pick list. ValidateAdmission first tries the text as an
 * exact admission number. When that fails, it shows the admission list in the shared window and
 * loads the picked row.
 */
#include "platform/components/clsPatientSearch.h"

#include "platform/components/CodeSearchModes.h"
#include "platform/components/frmCodeSearchList.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/database/LikeMatch.h"
#include "platform/ui/FormRegistry.h"

namespace {

// The component's list of admissions: by admission number or last name, newest first.
CodeSearchMode admissionList() {
    // The first column, IdNum, is what a pick hands back to OpenAdmission.
    CodeSearchMode list;
    list.mode = 0;
    list.title = QStringLiteral("Admission Search");
    list.sql = QStringLiteral(
                   "SELECT P.IdNum, M.LastName, M.FirstName, M.MiddleName, P.RoomID, P.AdmDate "
                   "FROM PATIENT_DATA.tbPatient P "
                   "LEFT JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum "
                   "WHERE %1 OR %2 ORDER BY P.AdmDate DESC, P.IdNum")
                   .arg(db::startsWithText(QStringLiteral("P.IdNum"), QStringLiteral(":Text")),
                        db::startsWithText(QStringLiteral("M.LastName"), QStringLiteral(":Text")));
    list.headers = {QStringLiteral("Adm #"),      QStringLiteral("Last Name"),
                    QStringLiteral("First Name"), QStringLiteral("Middle Name"),
                    QStringLiteral("Room"),       QStringLiteral("Adm. Date")};
    return list;
}

}  // namespace

bool clsPatientSearch::InitConnection(const QString&, const QString& connectionString,
                                      db::Connection* connection) {
    // Everything is unbound first, so a refused string or a failed probe leaves no connection set.
    m_connection = nullptr;
    Admission.setConnection(nullptr);
    PatientMaster.setConnection(nullptr);
    if (!connection || connection->connectionString() != connectionString) return false;
    try {
        // Both probes return no rows; if either cannot read its file, binding ends.
        connection->open(QStringLiteral("SELECT HospNum FROM PATIENT_DATA.tbMaster WHERE 1 = 0"));
        connection->open(QStringLiteral("SELECT IdNum FROM PATIENT_DATA.tbPatient WHERE 1 = 0"));
    } catch (const db::DbError&) {
        return false;
    }
    m_connection = connection;
    Admission.setConnection(connection);
    PatientMaster.setConnection(connection);
    return true;
}

bool clsPatientSearch::ValidateAdmission(const QString& text) {
    if (!m_connection) throw db::DbError(QStringLiteral("The patient search has no connection."));
    // OpenAdmission trims the text and empties Admission on a miss, so the list starts from a
    // cleared record.
    if (Admission.OpenAdmission(text)) return true;
    frmCodeSearchList& window = FormRegistry::instance().get<frmCodeSearchList>();
    window.setList(admissionList(), m_connection, text.trimmed());
    window.showModal();
    const QStringList picked = window.pickedValues();
    // Closing the window without a pick returns false and leaves Admission empty.
    return !picked.isEmpty() && Admission.OpenAdmission(picked.value(0));
}
