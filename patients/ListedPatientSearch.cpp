/*
 * Turns a typed number or name into one patient. ValidatePatient calls the look-up procedure and
 * accepts a single match directly. Otherwise, if allowed, it opens the modal frmPatientList picker
 * and looks up the picked code again. Only a successful read replaces m_patient.
 */
#include "patients/ListedPatientSearch.h"

#include "patients/frmPatientList.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/ui/FormRegistry.h"
#include "services/ProgramContext.h"

ListedPatientSearch::ListedPatientSearch(Kind kind) : m_kind(std::move(kind)) {
    // The connection is taken only if a user is logged in when the search is created. Without one,
    // every ValidatePatient call raises.
    if (Program().CurrentUser) m_connection = &MainConnection();
}

bool ListedPatientSearch::ValidatePatient(const QString& AdmNum, bool ViewList) {
    if (!m_connection)
        throw db::DbError(QStringLiteral("The patient search has no database connection."));
    // The direct look-up by number passes an empty first value, the look-up after a pick "0".
    db::RecordSet rs =
        m_connection->call(m_kind.procedure, {QString(), QStringLiteral("1"), AdmNum});
    // No match and several matches both lead to the picker, when ViewList allows it.
    if (rs.recordCount() != 1) {
        if (!ViewList) return false;
        frmPatientList& picker = FormRegistry::instance().get<frmPatientList>();
        picker.setListCaption(m_kind.listCaption);
        picker.setCurrentCaption(QString());
        picker.setPatientRecord(AdmNum);
        picker.setPatientQuery(m_kind.patientQuery);
        picker.setEnableAddPatient(m_kind.enableAddPatient);
        picker.showModal();
        if (!picker.Valid()) return false;
        rs = m_connection->call(m_kind.procedure,
                                {QStringLiteral("0"), QStringLiteral("1"), picker.ResultCode()});
        // The picked patient may have gone meanwhile: nothing to read then.
        if (rs.isEmpty()) return false;
    }
    rs.moveFirst();
    // The registration fields are not read, because these look-ups do not return them.
    m_patient = PatientIdentity::fromRow(rs, false);
    return true;
}
