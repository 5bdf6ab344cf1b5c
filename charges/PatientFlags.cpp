#include "charges/PatientFlags.h"

#include "app/ProgramContext.h"
#include "app/platform/Clock.h"
#include "app/platform/database/Connection.h"

QString ComputeAge(const QDate& birthDate) {
    const QDateTime now = Clock::workstationNow();
    const QDate birth = birthDate.isValid() ? birthDate : now.date();
    const db::RecordSet rs =
        MainConnection().call(QStringLiteral("CLINICAL_AREA.fn_ComputeAge"),
                              {birth.toString(Qt::ISODate), db::isoDateTime(now)});
    return rs.isEmpty() ? QStringLiteral("0") : rs.text(QStringLiteral("Age"));
}

bool isKestovaPatient(ChargeEntryMode mode, const QString& strAdmNum) {
    if (mode == ChargeEntryMode::InPatient) {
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
    return !rs.isEmpty() && rs.value(QStringLiteral("Kestova")).toInt() != 0;
}
