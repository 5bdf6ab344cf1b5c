#include "patients/clsOutpatientSearch.h"

#include "patients/frmRegisteredOPD.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/MsgBox.h"
#include "services/ProgramContext.h"

namespace {

const QString kRegisteredOPD = QStringLiteral("CLINICAL_AREA.spGlobal_RegisteredOPD");

}  // namespace

bool clsOutpatientSearch::ValidatePatient(const QString& AdmNum) {
    // Current registrations only, by admission number.
    db::RecordSet rs =
        MainConnection().call(kRegisteredOPD, {QStringLiteral("0"), QStringLiteral("1"), AdmNum});
    if (rs.recordCount() != 1) {
        // Registrations the number does not find directly are picked from the list, and
        // only a picked patient goes through the refusals.
        frmRegisteredOPD& picker = FormRegistry::instance().get<frmRegisteredOPD>();
        picker.setPatientRecord(AdmNum);
        picker.showModal();
        if (!picker.Valid()) return false;
        const QString picked = picker.ResultCode();
        // The list shows every registration once "Current Registration Only" is cleared,
        // so the picked one is read back among all registrations (a closed bill is then
        // refused below instead of reading as not found).
        rs = MainConnection().call(kRegisteredOPD,
                                   {QStringLiteral("1"), QStringLiteral("1"), picked});
        if (rs.isEmpty()) return false;
        if (!acceptsPicked(rs, picked)) return false;
    }
    rs.moveFirst();
    m_patient = PatientIdentity::fromRow(rs, true);
    return true;
}

bool clsOutpatientSearch::acceptsPicked(const db::RecordSet& rs,
                                        const QString& admissionNumber) const {
    if (Program().HospIsKestova && isKestovaPatient(admissionNumber.trimmed())) return true;
    if (!rs.text("BillingDate").isEmpty()) {
        MsgBox(QStringLiteral(
                   "Cannot post charges because the patient's account has already been closed.\r\n"
                   "Please contact BILLING DEPARTMENT for further instructions."),
               vbExclamation | vbOKOnly, QStringLiteral("Message"));
        return false;
    }
    const QVariant account = rs.value("AccountNum");
    const QVariant hospital = rs.value("HospNum");
    if (!account.isNull() && !hospital.isNull() && account.toString() == hospital.toString()) {
        MsgBox(QStringLiteral("Patient`s with Personal Account is Not Allowed.\r\n"
                              "Please Use Cash Assessment Entry Option for this Patient."),
               vbInformation | vbOKOnly, QStringLiteral("Message"));
        return false;
    }
    return true;
}

bool clsOutpatientSearch::isKestovaPatient(const QString& strAdmNum) const {
    const db::RecordSet rs = MainConnection().open(
        QStringLiteral(
            "SELECT COALESCE(Kestova,0) AS Kestova FROM PATIENT_DATA.tbOutPatient WHERE IdNum = ?"),
        {strAdmNum});
    return !rs.isEmpty() && rs.value("Kestova").toInt() != 0;
}
