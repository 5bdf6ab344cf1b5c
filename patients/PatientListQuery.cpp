/*
 * Maps a patient type, a search kind and the typed text to one stored-procedure call. familyOf
 * picks the set of procedures and the one-letter kind for the type; patientListQuery then picks
 * within that set by whether text was typed and by the search kind. Every call sends the kind
 * letter as its first argument.
 */
#include "patients/PatientListQuery.h"

namespace {

struct Family {
    QString kind;
    QString all, byLastName, byFirstName, byIdNum, byHospNum;
};

// Only these two exact, case-sensitive spellings are known; any other type gives no family, which
// patientListQuery passes on as no query.
std::optional<Family> familyOf(const QString& patientType) {
    if (patientType == QLatin1String("In-Patient"))
        return Family{QStringLiteral("I"),
                      QStringLiteral("Clinical_Area.sp_pulmoGet_patient"),
                      QStringLiteral("Clinical_Area.sp_pulmoget_patientbylastname"),
                      QStringLiteral("Clinical_Area.sp_pulmoget_patientbyfirstname"),
                      QStringLiteral("Clinical_Area.sp_pulmoget_patientbyidnum"),
                      QStringLiteral("Clinical_Area.sp_pulmoget_patientbyhospnum")};
    if (patientType == QLatin1String("Walk-In"))
        return Family{QStringLiteral("W"),
                      QStringLiteral("Clinical_Area.sp_PulmoGet_Patient"),
                      QStringLiteral("Clinical_Area.sp_PulmoGet_Patientbylastname"),
                      QStringLiteral("Clinical_Area.get_Pulmopatientbyfirstname"),
                      QStringLiteral("Clinical_Area.sp_PulmoGet_patientbyidnum"),
                      QStringLiteral("Clinical_Area.sp_PulmoGet_Patientbyhospnum")};
    return std::nullopt;
}

}  // namespace

std::optional<ProcedureCall> patientListQuery(const QString& patientType, const QString& searchBy,
                                              const QString& text) {
    const std::optional<Family> f = familyOf(patientType);
    if (!f) return std::nullopt;
    // The empty text is tested before the search kind, so even an unknown kind lists every patient
    // of the type when nothing is typed.
    if (text.isEmpty()) return ProcedureCall{f->all, {f->kind}};
    if (searchBy == QLatin1String("Last Name")) {
        // Only the first comma splits, and both parts go as typed: "DOE, JOHN, X" sends "DOE" and
        // " JOHN, X" to the first-name procedure.
        const int comma = text.indexOf(QLatin1Char(','));
        if (comma < 0) return ProcedureCall{f->byLastName, {f->kind, text}};
        return ProcedureCall{f->byFirstName, {f->kind, text.left(comma), text.mid(comma + 1)}};
    }
    if (searchBy == QLatin1String("Admission No."))
        return ProcedureCall{f->byIdNum, {f->kind, text}};
    if (searchBy == QLatin1String("Hospital No."))
        return ProcedureCall{f->byHospNum, {f->kind, text}};
    return std::nullopt;
}
