/*
 * Answers the charge-entry window's patient and item questions, each with one query on
 * MainConnection(). Each reads a named column of the first row and turns a missing row into false,
 * "0", empty text or no value. isFoundationPatient gates isKestovaPatient on the hospital setting
 * and the patient kind before any query runs.
 */
#include "charges/PatientFlags.h"

#include "platform/Clock.h"
#include "platform/database/Connection.h"
#include "services/ProgramContext.h"

QString ComputeAge(const QDate& birthDate) {
    const QDateTime now = Clock::workstationNow();
    // "Now" comes from the workstation's clock. Both dates reach the age function as ISO text.
    const QDate birth = birthDate.isValid() ? birthDate : now.date();
    const db::RecordSet rs =
        MainConnection().call(QStringLiteral("CLINICAL_AREA.fn_ComputeAge"),
                              {birth.toString(Qt::ISODate), db::isoDateTime(now)});
    return rs.isEmpty() ? QStringLiteral("0") : rs.text(QStringLiteral("Age"));
}

bool isKestovaPatient(ChargeEntryMode mode, const QString& strAdmNum) {
    if (mode == ChargeEntryMode::InPatient) {
        // A null admission type reads as '', which never equals "KF".
        const db::RecordSet rs = MainConnection().open(QStringLiteral(R"(
            SELECT COALESCE(AdmissionTypeID, '') AS Kestova
              FROM PATIENT_DATA.tbPatient2 WHERE IdNum = ?)"),
                                                       {strAdmNum});
        return !rs.isEmpty() && rs.text(QStringLiteral("Kestova")) == QLatin1String("KF");
    }
    const db::RecordSet rs = MainConnection().open(QStringLiteral(R"(
        SELECT COALESCE(Kestova, 0) AS Kestova
          FROM PATIENT_DATA.tbOutPatient WHERE IdNum = ?)"),
                                                   {strAdmNum});
    // A null flag reads as 0. Any nonzero value, such as 1 or 2, counts.
    return !rs.isEmpty() && rs.value(QStringLiteral("Kestova")).toInt() != 0;
}

bool isFoundationPatient(ChargeEntryMode mode, const QString& patientKind,
                         const QString& strAdmNum) {
    // Both gates come before the query, so no query runs for a walk-in or when HospIsKestova is
    // off.
    if (!Program().HospIsKestova || patientKind == QLatin1String("W")) return false;
    return isKestovaPatient(mode, strAdmNum);
}

bool IsFixrateComm(const QString& strExamID) {
    const db::RecordSet rs = MainConnection().open(
        QStringLiteral("SELECT FixRate FROM BUILD_FILE.tbcoZorExam WHERE ZorExamID = :ExamID"),
        QVariantMap{{QStringLiteral("ExamID"), strExamID}});
    // Exact match: "y" or "Y " do not count.
    return !rs.isEmpty() && rs.text(QStringLiteral("FixRate")) == QLatin1String("Y");
}

bool Check_IfHMO(const QString& strIdNum) {
    const db::RecordSet rs = MainConnection().call(QStringLiteral("RADIOLOGY.Radiology_CheckIfHMO"),
                                                   {strIdNum.trimmed()});
    return !rs.isEmpty() && rs.text(QStringLiteral("Class")) == QLatin1String("P");
}

bool GetCompanyPrice(ChargeEntryMode mode, const QString& strAdmNum) {
    const QString sql = mode == ChargeEntryMode::InPatient ? QStringLiteral(R"(
        SELECT COALESCE(HospNum, '') AS HospNum, COALESCE(AccountNum, '') AS AccountNum
          FROM PATIENT_DATA.tbPatient WHERE IdNum = :IdNum)")
                                                           : QStringLiteral(R"(
        SELECT COALESCE(HospNum, '') AS HospNum, COALESCE(AccountNum, '') AS AccountNum
          FROM PATIENT_DATA.tbOutPatient WHERE IdNum = :IdNum)");
    const db::RecordSet rs =
        MainConnection().open(sql, QVariantMap{{QStringLiteral("IdNum"), strAdmNum}});
    // COALESCE turns nulls into '', so a row with neither number gives '' == '' and answers false.
    // HospNum "H100" with AccountNum "C200" answers true.
    return !rs.isEmpty() &&
           rs.text(QStringLiteral("AccountNum")) != rs.text(QStringLiteral("HospNum"));
}

QString dailyChargeWarning(const QString& hospNum, const QString& itemCode) {
    const db::RecordSet rs = MainConnection().call(
        QStringLiteral("CLINICAL_AREA.sp_Pulmo_SearchDailyCharges"), {hospNum.trimmed(), itemCode});
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("Remarks"));
}

std::optional<Money> companyItemPrice(const QString& itemCode, const QString& location) {
    const db::RecordSet rs = MainConnection().call(QStringLiteral("INVENTORY.sp_Get_CompanyPrice"),
                                                   {itemCode, location});
    // No row means the item has no company price at that location.
    if (rs.isEmpty()) return std::nullopt;
    return Money::fromVariant(rs.value(QStringLiteral("CompanyPrice")));
}
