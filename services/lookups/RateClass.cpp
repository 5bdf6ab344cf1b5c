/*
 * Rate-class and fee look-ups. Each one runs a single query or stored-procedure call on the main
 * connection, reads the first row, and returns a letter, a flag or an amount. GetRateClass settles
 * on the fixed classes "A" or "F" from the ward's patient-type answer, and otherwise hands over to
 * GetRoomClassification. GetLaserProfFee picks one of five fee columns by the class letter.
 * Nothing is cached, so each call sees the data as it stands at that moment.
 */
#include "services/lookups/RateClass.h"

#include "platform/database/Connection.h"
#include "services/ProgramContext.h"

bool IsSpecialAdmission(const QString& IdNum) {
    const db::RecordSet rs =
        MainConnection().open(QStringLiteral("SELECT COALESCE(AdmissionTypeID, '') AS isSpecial "
                                             "FROM PATIENT_DATA.tbPatient2 WHERE Idnum = ?"),
                              {IdNum});
    // COALESCE turns a missing admission type into '', so a missing type and a missing patient
    // both give false.
    return !rs.isEmpty() && rs.text(QStringLiteral("isSpecial")) == QLatin1String("9");
}

QString GetRateClass(const QString& IdNum, const QString& PatientType, const QString& Room) {
    const db::RecordSet rs =
        MainConnection().call(QStringLiteral("STATION.sp_Nurse_Get_PatientType"),
                              {IdNum.trimmed(), PatientType.trimmed()});
    if (rs.isEmpty()) return QStringLiteral("A");
    // The flag is read as an integer, so a value that does not convert reads 0 and takes the
    // room-classification path.
    const int special = rs.value(QStringLiteral("isSpecial")).toInt();
    if (special == 0) {
        // The kind as given: " O " was sent trimmed but is not an out-patient here.
        if (PatientType == QLatin1String("O")) return QStringLiteral("A");
        return GetRoomClassification(Room);
    }
    // Flags 1 and 9 give "F". Any other nonzero flag, for example 2, takes the room's class like
    // flag 0 does, but without the out-patient check.
    if (special == 1 || special == 9) return QStringLiteral("F");
    return GetRoomClassification(Room);
}

QString GetRoomClassification(const QString& Room) {
    const db::RecordSet rs = MainConnection().call(
        QStringLiteral("STATION.sp_Nurse_Get_RoomClassification"), {Room.trimmed()});
    // An unknown room gives "", which callers read as the unknown-room class.
    if (rs.isEmpty()) return QString();
    return rs.text(QStringLiteral("RoomClassID"));
}

bool IsFixedRate(const QString& OtherRevenueID) {
    const db::RecordSet rs = MainConnection().open(
        QStringLiteral("SELECT FixRate FROM BUILD_FILE.tbcoOtherRevenue WHERE OtherRevenueID = ?"),
        {OtherRevenueID});
    return !rs.isEmpty() && rs.text(QStringLiteral("FixRate")) == QLatin1String("Y");
}

QString GetRoomClass(const QVariant& RoomID) {
    const db::RecordSet rs = MainConnection().open(
        QStringLiteral("SELECT RoomID, RoomClassID FROM BUILD_FILE.tbCoRoom WHERE RoomID = ?"),
        {db::textOf(RoomID)});
    if (rs.isEmpty()) return QString();
    return rs.text(QStringLiteral("RoomClassID"));
}

Money GetLaserProfFee(const QString& RevenueID, const QString& LaserExamID,
                      const QString& RateClass) {
    // Any revenue other than exactly "LR" returns a zero amount without a query; case and spaces
    // count.
    if (RevenueID != QLatin1String("LR")) return Money();
    const db::RecordSet rs = MainConnection().open(
        QStringLiteral("SELECT OLExamID, ProfFeeA, ProfFeeB, ProfFeeC, ProfFeeD, ProfFeeE "
                       "FROM BUILD_FILE.tbCoLaserExam WHERE OLExamID = ?"),
        {LaserExamID});
    if (rs.isEmpty()) return Money();
    static const QStringList classes = {QStringLiteral("A"), QStringLiteral("B"),
                                        QStringLiteral("C"), QStringLiteral("D"),
                                        QStringLiteral("E")};
    // Example: class "C" reads column ProfFeeC, while "F", "c" or "" fall back to ProfFeeA. The
    // list check keeps the column name to one of the five fee columns the query selects.
    const QString column = classes.contains(RateClass) ? QStringLiteral("ProfFee") + RateClass
                                                       : QStringLiteral("ProfFeeA");
    return Money::fromVariant(rs.value(column));
}
