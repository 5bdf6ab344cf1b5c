/*
 * Decides whether a patient may be sent ward supply requests and returns a refusal message, or an
 * empty string when the patient may. Both refusal checks read the admission flags row by trimmed
 * IdNum. The out-patient check also reads the registration status. The mode decides which checks
 * beyond cash basis apply. outPatientDoctor takes the doctor from a stored procedure's first row.
 */
#include "ward/SupplyRequestEligibility.h"

#include "platform/database/Connection.h"
#include "services/ProgramContext.h"

namespace {

// The admission's flags row; empty when the admission has none.
db::RecordSet admissionFlags(const QString& IdNum) {
    return MainConnection().open(
        R"(SELECT Askcashbasis, okeyzor FROM PATIENT_DATA.tbPatient2 WHERE IdNum = :IdNum)",
        QVariantMap{{QStringLiteral("IdNum"), IdNum.trimmed()}});
}

// A null flag equals no value.
bool flagIs(const db::RecordSet& rs, const char* column, int value) {
    const QVariant v = rs.value(QString::fromLatin1(column));
    // A null flag matches no value, neither 0 nor 1.
    return !v.isNull() && v.toInt() == value;
}

}  // namespace

QString confinedPatientRefusal(SupplyRequestMode mode, const QString& IdNum) {
    const db::RecordSet rs = admissionFlags(IdNum);
    // A confined patient with no flags row is accepted.
    if (rs.isEmpty()) return QString();
    if (flagIs(rs, "Askcashbasis", 1))
        return QStringLiteral("Patient's account has been placed under cash basis.");
    // Central supply refuses a confined patient only for cash basis.
    if (mode == SupplyRequestMode::CentralSupply) return QString();
    // okeyzor 0 refuses as closed and 1 as red tag; null or any other value passes.
    if (flagIs(rs, "okeyzor", 0))
        return QStringLiteral("Patient's account has already been closed.");
    if (flagIs(rs, "okeyzor", 1)) return QStringLiteral("This patient is under red tag.");
    return QString();
}

QString outPatientRefusal(SupplyRequestMode mode, const QString& IdNum) {
    const db::RecordSet rs = admissionFlags(IdNum);
    // A null flag is not 0: the account counts as cash basis.
    if (!rs.isEmpty() && !flagIs(rs, "Askcashbasis", 0))
        return QStringLiteral(
            "Cannot post charges because the patient's account has been made under cash basis. ");
    if (mode == SupplyRequestMode::Pharmacy) return QString();
    const db::RecordSet registration = MainConnection().open(
        R"(SELECT OPDStatus FROM PATIENT_DATA.tbOutPatient WHERE IdNum = :IdNum)",
        QVariantMap{{QStringLiteral("IdNum"), IdNum.trimmed()}});
    // A missing registration row gets the same refusal as status "R".
    if (registration.isEmpty() || registration.text("OPDStatus").trimmed() == QLatin1String("R"))
        return QStringLiteral("Patient's Registration is Revoked.");
    return QString();
}

QString outPatientDoctor(const QString& IdNum) {
    const db::RecordSet rs = MainConnection().call(
        QStringLiteral("CLINICAL_AREA.sp_pulmosearchoutpatient"), {IdNum.trimmed()});
    return rs.isEmpty() ? QString() : rs.text("doctorid1").trimmed();
}
