// Shared look-ups: revenue codes, the exam master, rate and room classes, the ward's and
// the billing department's checks, the holiday calendar, ages and the stock card.
#include "app/lookups/Age.h"
#include "app/platform/database/Money.h"
#include "hospitaldb/procedures/Registration.h"

using db::arg;
using db::argText;
using db::argTrimmed;
using db::Connection;
using db::RecordSet;

namespace {

// A LIKE pattern matching texts that start with `prefix` (wildcards in it taken literally).
QString startsWith(const QString& prefix) {
    QString escaped = prefix;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    escaped.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return escaped.toUpper() + QLatin1Char('%');
}

QString today(Connection& c) { return c.serverNow().date().toString(QStringLiteral("yyyy-MM-dd")); }

// Revenue codes: mode '1' the code itself (active or not: a charge line may carry any code
// of the master), '2' how many active codes the text starts, '0' the pick list of those.
RecordSet searchRevenue(Connection& c, const QVariantList& args) {
    const QString mode = argTrimmed(args, 0);
    const QString text = argTrimmed(args, 1);
    if (mode == QLatin1String("1"))
        return c.open(QStringLiteral("SELECT RevenueID, Revenue, WithItems, SearchInventory, LocationID, InvCode "
                                     "FROM BUILD_FILE.tbcorevenuecode WHERE UPPER(RevenueID) = UPPER(?)"),
                      {text});
    const QString matching = QStringLiteral(
        "FROM BUILD_FILE.tbcorevenuecode WHERE PAActive = 'Y' "
        "AND (UPPER(RevenueID) LIKE ? ESCAPE '\\' OR UPPER(Revenue) LIKE ? ESCAPE '\\')");
    const QString pattern = startsWith(text);
    if (mode == QLatin1String("2"))
        return c.open(QStringLiteral("SELECT COUNT(*) AS recCount ") + matching, {pattern, pattern});
    if (mode == QLatin1String("0"))
        return c.open(QStringLiteral("SELECT Revenue, RevenueID ") + matching + QStringLiteral(" ORDER BY Revenue"),
                      {pattern, pattern});
    throw db::DbError(QStringLiteral("spPulmo_SearchRevenue: unknown mode '%1'.").arg(mode));
}

// One exam of the master with its rates and fees. A NULL fee reads as 0.
RecordSet loadExamEntry(Connection& c, const QVariantList& args) {
    return c.open(
        QStringLiteral("SELECT ZorExamID AS ExamID, ZorExam AS Exam, RateA, RateB, RateC, RateD, RateE, Status, "
                       "Classification, COALESCE(ProfFeeA, 0) AS ProfFeeA, COALESCE(ProfFeeB, 0) AS ProfFeeB, "
                       "COALESCE(ProfFeeC, 0) AS ProfFeeC, COALESCE(ProfFeeD, 0) AS ProfFeeD, "
                       "COALESCE(ProfFeeE, 0) AS ProfFeeE, WithPF, RateF, RateG, RateH, Outpatient, FixRate, SectionID "
                       "FROM BUILD_FILE.tbcoZorExam WHERE ZorExamID = ?"),
        {argTrimmed(args, 0)});
}

// Completed years of a birth date on a day (the server's today when none is given).
RecordSet computeAge(Connection& c, const QVariantList& args) {
    const QDate birth = parseDateText(argText(args, 0));
    QDate on = parseDateText(argText(args, 1));
    if (!on.isValid()) on = c.serverNow().date();
    return RecordSet({QStringLiteral("Age")}, {{QString::number(completedYears(birth, on))}});
}

// Whether the ward knows the admission or registration number and whether it is a special
// admission: isSpecial 9 for admission type '9', else 0; no row when the number is unknown.
// The patient kind (argument 2) plays no part: the number alone names the stay.
RecordSet nurseGetPatientType(Connection& c, const QVariantList& args) {
    return c.open(QStringLiteral("SELECT CASE WHEN COALESCE(T.AdmissionTypeID, '') = '9' THEN 9 ELSE 0 END AS isSpecial "
                                 "FROM (SELECT IdNum FROM PATIENT_DATA.tbPatient WHERE IdNum = ? "
                                 "      UNION SELECT IdNum FROM PATIENT_DATA.tbOutPatient WHERE IdNum = ?) K "
                                 "LEFT JOIN PATIENT_DATA.tbPatient2 T ON T.IdNum = K.IdNum"),
                  {argTrimmed(args, 0), argTrimmed(args, 0)});
}

RecordSet nurseGetRoomClassification(Connection& c, const QVariantList& args) {
    return c.open(QStringLiteral("SELECT RoomClassID FROM BUILD_FILE.tbCoRoom WHERE RoomID = ?"), {argTrimmed(args, 0)});
}

// The pending ward requests of an item for an admission and serving department.
RecordSet nurseCheckExamStatus(Connection& c, const QVariantList& args) {
    return c.open(QStringLiteral("SELECT RequestDate FROM STATION.tbNurseCommunicationFile "
                                 "WHERE IdNum = ? AND ItemID = ? AND DepartmentID = ? "
                                 "AND COALESCE(RecordStatus, '') NOT IN ('X', 'W', 'R', '1', 'C') "
                                 "ORDER BY RequestDate"),
                  {argTrimmed(args, 0), argTrimmed(args, 1), argTrimmed(args, 2)});
}

// The log-book lines of an item processed today for an admission and department.
RecordSet nurseCheckExamPosted(Connection& c, const QVariantList& args) {
    return c.open(QStringLiteral("SELECT processdate FROM STATION.tbNurseLogBook "
                                 "WHERE IdNum = ? AND ItemID = ? AND DepartmentID = ? "
                                 "AND RecordStatus IN ('X', '1') AND SUBSTR(processdate, 1, 10) = ? "
                                 "ORDER BY processdate DESC"),
                  {argTrimmed(args, 0), argTrimmed(args, 1), argTrimmed(args, 2), today(c)});
}

// What the patient's bill already holds of an item: the sum and the latest charge.
RecordSet checkCurrentCharges(Connection& c, const QVariantList& args) {
    return c.open(QStringLiteral("SELECT ROUND(SUM(Amount), 2) AS Amount, MAX(TransDate) AS DateCharge "
                                 "FROM BILLING.tbBillTransaction WHERE IdNum = ? AND RevenueID = ? AND ItemID = ? "
                                 "HAVING COUNT(*) > 0"),
                  {argTrimmed(args, 0), argTrimmed(args, 1), argTrimmed(args, 2)});
}

RecordSet verifyHoliday(Connection& c, const QVariantList&) {
    return c.open(
        QStringLiteral("SELECT HolidayGreeting, HolidayName FROM BUILD_FILE.tbcoHoliday WHERE HolidayDate = ?"),
        {today(c)});
}

// A number value of a stock-card line; anything else refuses the line.
QVariant stockNumber(const QVariantList& args, int index, const char* what) {
    const QVariant v = arg(args, index);
    bool ok = false;
    const double number = v.toDouble(&ok);
    if (v.isNull() || !ok)
        throw db::DbError(QStringLiteral("Stock card: the %1 \"%2\" is not a number; the line is refused.")
                              .arg(QLatin1String(what), db::textOf(v)));
    return number;
}

// The line's date-time: a date-time value or the text "MM/dd/yyyy hh:mm".
QString stockDateTime(const QVariantList& args) {
    const QVariant v = arg(args, 3);
    QDateTime dt = v.typeId() == QMetaType::QDateTime ? v.toDateTime() : QDateTime();
    if (!dt.isValid()) dt = QDateTime::fromString(argTrimmed(args, 3), QStringLiteral("MM/dd/yyyy HH:mm"));
    if (!dt.isValid()) dt = db::fromIsoDateTime(argTrimmed(args, 3));
    if (!dt.isValid())
        throw db::DbError(QStringLiteral("Stock card: the date \"%1\" is not a date and time; the line is refused.")
                              .arg(argText(args, 3)));
    return db::isoDateTime(dt);
}

// The drug component's stock card: one line from the 22 positional values (19 to 21 are
// not given). A malformed line is refused with an error, so the caller's posting rolls back.
RecordSet appendStockCard(Connection& c, const QVariantList& args) {
    if (args.size() > 22)
        throw db::DbError(QStringLiteral("Stock card: %1 values given, at most 22 expected.").arg(args.size()));
    const QVariant quantity = stockNumber(args, 5, "quantity");
    const QVariant amount = Money::fromVariant(stockNumber(args, 7, "amount")).toVariant();
    c.execute(QStringLiteral("INSERT INTO INVENTORY.tbStockCard (HospNum, IdNum, ItemID, TransDate, RefNum, Quantity, "
                             "Extra7, Amount, UserID, Dosage, Remarks, LocationID, Extra13, RoomID, Extra15, RevenueID, "
                             "InvCode, Extra18, Extra19, Extra20, Extra21, EntryKind) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {argText(args, 0), argText(args, 1), argText(args, 2), stockDateTime(args), argText(args, 4), quantity,
               arg(args, 6), amount, argText(args, 8), argText(args, 9), argText(args, 10), argText(args, 11),
               argText(args, 12), argText(args, 13), arg(args, 14), argText(args, 15), argText(args, 16),
               argText(args, 17), arg(args, 18), arg(args, 19), arg(args, 20), argText(args, 21)});
    return {};
}

const hospitaldb::ProcedureRegistration registration([](db::ProcedureCatalog& catalog) {
    catalog.add(QStringLiteral("CLINICAL_AREA.spPulmo_SearchRevenue"), searchRevenue);
    catalog.add(QStringLiteral("CLINICAL_AREA.spPulmo_LoadExamEntry"), loadExamEntry);
    catalog.add(QStringLiteral("CLINICAL_AREA.fn_ComputeAge"), computeAge);
    catalog.add(QStringLiteral("STATION.sp_Nurse_Get_PatientType"), nurseGetPatientType);
    catalog.add(QStringLiteral("STATION.sp_Nurse_Get_RoomClassification"), nurseGetRoomClassification);
    catalog.add(QStringLiteral("STATION.Nurse_CheckExamStatus"), nurseCheckExamStatus);
    catalog.add(QStringLiteral("STATION.Nurse_CheckExam_Posted"), nurseCheckExamPosted);
    catalog.add(QStringLiteral("REPORTS.sp_Check_CurrentCharges"), checkCurrentCharges);
    catalog.add(QStringLiteral("BUILD_FILE.global_VerifyHoliday"), verifyHoliday);
    catalog.add(QStringLiteral("INVENTORY.AppendStockCard"), appendStockCard);
});

}  // namespace
