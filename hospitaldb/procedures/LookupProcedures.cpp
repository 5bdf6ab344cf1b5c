// Shared look-ups: revenue codes, the exam master, rate and room classes, the ward's and
// the billing department's checks, the holiday calendar, ages and the stock card.
#include "hospitaldb/procedures/ProcedureSql.h"
#include "hospitaldb/procedures/Registration.h"
#include "platform/database/BlankTrim.h"
#include "platform/database/DateParsing.h"

namespace hospitaldb {
namespace {

QString today(Connection& c) { return c.serverNow().date().toString(QStringLiteral("yyyy-MM-dd")); }

// Revenue codes: mode '1' the code itself (active or not: a charge line may carry any code
// of the master), '2' how many active codes the text starts, '0' the pick list of those.
RecordSet searchRevenue(Connection& c, const ProcedureArguments& args) {
    const QString mode = args.trimmed("Mode");
    const QVariantMap binds = {{QStringLiteral("Text"), args.trimmed("Text")}};
    if (mode == QLatin1String("1"))
        return c.open(QStringLiteral(R"(
            SELECT RevenueID, Revenue, WithItems, SearchInventory, LocationID, InvCode
              FROM BUILD_FILE.tbcorevenuecode WHERE UPPER(RevenueID) = UPPER(:Text))"),
                      binds);
    const QString matching =
        QStringLiteral(" FROM BUILD_FILE.tbcorevenuecode WHERE PAActive = 'Y' AND (%1 OR %2)")
            .arg(startsWithText(QStringLiteral("RevenueID"), ":Text"),
                 startsWithText(QStringLiteral("Revenue"), ":Text"));
    if (mode == QLatin1String("2"))
        return c.open(QStringLiteral("SELECT COUNT(*) AS recCount") + matching, binds);
    if (mode == QLatin1String("0"))
        return c.open(QStringLiteral("SELECT Revenue, RevenueID") + matching +
                          QStringLiteral(" ORDER BY Revenue"),
                      binds);
    throw db::DbError(QStringLiteral("spPulmo_SearchRevenue: unknown mode '%1'.").arg(mode));
}

// One exam of the master with its rates and fees. A NULL fee reads as 0.
RecordSet loadExamEntry(Connection& c, const ProcedureArguments& args) {
    return c.open(QStringLiteral(R"(
        SELECT ZorExamID AS ExamID, ZorExam AS Exam, RateA, RateB, RateC, RateD, RateE, Status, Classification,
               COALESCE(ProfFeeA, 0) AS ProfFeeA, COALESCE(ProfFeeB, 0) AS ProfFeeB, COALESCE(ProfFeeC, 0) AS ProfFeeC,
               COALESCE(ProfFeeD, 0) AS ProfFeeD, COALESCE(ProfFeeE, 0) AS ProfFeeE, WithPF, RateF, RateG, RateH,
               Outpatient, FixRate, SectionID
          FROM BUILD_FILE.tbcoZorExam WHERE ZorExamID = :ExamID)"),
                  QVariantMap{{QStringLiteral("ExamID"), args.trimmed("ExamID")}});
}

// Completed years of a birth date on a day (the server's today when none is given).
RecordSet computeAge(Connection& c, const ProcedureArguments& args) {
    const QDate birth = parseDateText(args.text("BirthDate"));
    QDate on = parseDateText(args.text("OnDate"));
    if (!on.isValid()) on = c.serverNow().date();
    return RecordSet({QStringLiteral("Age")}, {{QString::number(completedYears(birth, on))}});
}

// Whether the ward knows the admission or registration number and whether it is a special
// admission: isSpecial 9 for admission type '9', else 0; no row when the number is unknown.
// The patient kind plays no part: the number alone names the stay.
RecordSet nurseGetPatientType(Connection& c, const ProcedureArguments& args) {
    return c.open(QStringLiteral(R"(
        SELECT CASE WHEN COALESCE(T.AdmissionTypeID, '') = '9' THEN 9 ELSE 0 END AS isSpecial
          FROM (SELECT IdNum FROM PATIENT_DATA.tbPatient WHERE IdNum = :IdNum
                UNION SELECT IdNum FROM PATIENT_DATA.tbOutPatient WHERE IdNum = :IdNum) K
          LEFT JOIN PATIENT_DATA.tbPatient2 T ON T.IdNum = K.IdNum)"),
                  QVariantMap{{QStringLiteral("IdNum"), args.trimmed("IdNum")}});
}

RecordSet nurseGetRoomClassification(Connection& c, const ProcedureArguments& args) {
    return c.open(
        QStringLiteral(R"(SELECT RoomClassID FROM BUILD_FILE.tbCoRoom WHERE RoomID = :RoomID)"),
        QVariantMap{{QStringLiteral("RoomID"), args.trimmed("RoomID")}});
}

// The ward's checks of an item for an admission and serving department.
const QStringList kWardCheckArguments = {QStringLiteral("IdNum"), QStringLiteral("ItemID"),
                                         QStringLiteral("DepartmentID")};

QVariantMap wardCheckBinds(const ProcedureArguments& args) {
    return {{QStringLiteral("IdNum"), args.trimmed("IdNum")},
            {QStringLiteral("ItemID"), args.trimmed("ItemID")},
            {QStringLiteral("DepartmentID"), args.trimmed("DepartmentID").toUpper()}};
}

// The pending ward requests of the item, the earliest first (by the moment its request date
// names; a date the program cannot read last). The admission is compared as the index of a
// department's pending lines holds it (ix_ncf_waiting: NULL, '' and blanks as one), so the
// admission's lines are searched, not every pending line of the department.
RecordSet nurseCheckExamStatus(Connection& c, const ProcedureArguments& args) {
    return c.open(QStringLiteral(R"(
        SELECT RequestDate FROM STATION.vwPendingNurseCommunication
         WHERE %1 = :IdNum AND %2 = :ItemID AND ServingDepartment = :DepartmentID
         ORDER BY READ_MOMENT(RequestDate) NULLS LAST, NurseLineID)")
                      .arg(db::trimmedSql(QStringLiteral("COALESCE(IdNum, '')")),
                           db::trimmedSql(QStringLiteral("ItemID"))),
                  wardCheckBinds(args));
}

// The log-book lines of the item processed today, as the pharmacy's letters read.
RecordSet nurseCheckExamPosted(Connection& c, const ProcedureArguments& args) {
    QVariantMap binds = wardCheckBinds(args);
    binds.insert(QStringLiteral("Today"), today(c));
    return c.open(
        QStringLiteral(R"(
        SELECT processdate FROM STATION.vwPharmacyRequestLogBook
         WHERE %1 = :IdNum AND %2 = :ItemID AND ServingDepartment = :DepartmentID
           AND PharmacyStatus = 'PROCESSED' AND SUBSTR(processdate, 1, 10) = :Today
         ORDER BY processdate DESC)")
            .arg(db::trimmedSql(QStringLiteral("IdNum")), db::trimmedSql(QStringLiteral("ItemID"))),
        binds);
}

// What the patient's bill already holds of an item: the sum and the latest charge.
RecordSet checkCurrentCharges(Connection& c, const ProcedureArguments& args) {
    return c.open(QStringLiteral(R"(
        SELECT ROUND(SUM(Amount), 2) AS Amount, MAX(TransDate) AS DateCharge
          FROM BILLING.tbBillTransaction WHERE IdNum = :IdNum AND RevenueID = :RevenueID AND ItemID = :ItemID
        HAVING COUNT(*) > 0)"),
                  QVariantMap{{QStringLiteral("IdNum"), args.trimmed("IdNum")},
                              {QStringLiteral("RevenueID"), args.trimmed("RevenueID")},
                              {QStringLiteral("ItemID"), args.trimmed("ItemID")}});
}

RecordSet verifyHoliday(Connection& c, const ProcedureArguments&) {
    return c.open(
        R"(SELECT HolidayGreeting, HolidayName FROM BUILD_FILE.tbcoHoliday WHERE HolidayDate = :Today)",
        QVariantMap{{QStringLiteral("Today"), today(c)}});
}

// The line's date-time: a date-time value or the text "MM/dd/yyyy hh:mm" (or stored text).
QString stockDateTime(const ProcedureArguments& args) {
    const QVariant v = args.value("TransDate");
    QDateTime dt = v.typeId() == QMetaType::QDateTime ? v.toDateTime() : QDateTime();
    if (!dt.isValid())
        dt = QDateTime::fromString(args.trimmed("TransDate"), QStringLiteral("MM/dd/yyyy HH:mm"));
    if (!dt.isValid()) dt = db::fromIsoDateTime(args.trimmed("TransDate"));
    if (!dt.isValid())
        throw db::DbError(
            QStringLiteral(
                "Stock card: the date \"%1\" is not a date and time; the line is refused.")
                .arg(args.text("TransDate")));
    return db::isoDateTime(dt);
}

// The drug component's stock card: one line of 22 values (Extra19 to Extra21 are not
// given). A malformed line is refused with an error, so the caller's posting rolls back.
const QStringList kStockCardColumns = {
    QStringLiteral("HospNum"),   QStringLiteral("IdNum"),   QStringLiteral("ItemID"),
    QStringLiteral("TransDate"), QStringLiteral("RefNum"),  QStringLiteral("Quantity"),
    QStringLiteral("Extra7"),    QStringLiteral("Amount"),  QStringLiteral("UserID"),
    QStringLiteral("Dosage"),    QStringLiteral("Remarks"), QStringLiteral("LocationID"),
    QStringLiteral("Extra13"),   QStringLiteral("RoomID"),  QStringLiteral("Extra15"),
    QStringLiteral("RevenueID"), QStringLiteral("InvCode"), QStringLiteral("Extra18"),
    QStringLiteral("Extra19"),   QStringLiteral("Extra20"), QStringLiteral("Extra21"),
    QStringLiteral("EntryKind")};

// Columns whose value is stored as given (a number or NULL); the others store text.
const QStringList kStockCardRawColumns = {QStringLiteral("Extra7"), QStringLiteral("Extra15"),
                                          QStringLiteral("Extra19"), QStringLiteral("Extra20"),
                                          QStringLiteral("Extra21")};

RecordSet appendStockCard(Connection& c, const ProcedureArguments& args) {
    // A stock-card line needs both numbers: a missing one refuses the line like a wrong one.
    const double quantity = args.requiredNumber("Quantity");
    args.requiredNumber("Amount");
    const QVariant amount = args.money("Amount").toVariant();
    const QString transDate = stockDateTime(args);
    static const QString insert =
        QStringLiteral("INSERT INTO INVENTORY.tbStockCard (%1) VALUES (%2)")
            .arg(kStockCardColumns.join(QStringLiteral(", ")),
                 QStringList(kStockCardColumns.size(), QStringLiteral("?"))
                     .join(QStringLiteral(", ")));
    QVariantList values;
    values.reserve(kStockCardColumns.size());
    for (const QString& column : kStockCardColumns) {
        if (column == QLatin1String("Quantity"))
            values << quantity;
        else if (column == QLatin1String("Amount"))
            values << amount;
        else if (column == QLatin1String("TransDate"))
            values << transDate;
        else
            values << (kStockCardRawColumns.contains(column) ? args.value(column)
                                                             : QVariant(args.text(column)));
    }
    c.execute(insert, values);
    return {};
}

const ProcedureRegistration lookupProceduresRegistration([](db::ProcedureCatalog& catalog) {
    catalog.add(QStringLiteral("CLINICAL_AREA.spPulmo_SearchRevenue"), {"Mode", "Text"},
                searchRevenue);
    catalog.add(QStringLiteral("CLINICAL_AREA.spPulmo_LoadExamEntry"), {"ExamID"}, loadExamEntry);
    catalog.add(QStringLiteral("CLINICAL_AREA.fn_ComputeAge"), {"BirthDate", "OnDate"}, computeAge);
    catalog.add(QStringLiteral("STATION.sp_Nurse_Get_PatientType"), {"IdNum", "PatientKind"},
                nurseGetPatientType);
    catalog.add(QStringLiteral("STATION.sp_Nurse_Get_RoomClassification"), {"RoomID"},
                nurseGetRoomClassification);
    catalog.add(QStringLiteral("STATION.Nurse_CheckExamStatus"), kWardCheckArguments,
                nurseCheckExamStatus);
    catalog.add(QStringLiteral("STATION.Nurse_CheckExam_Posted"), kWardCheckArguments,
                nurseCheckExamPosted);
    catalog.add(QStringLiteral("REPORTS.sp_Check_CurrentCharges"), {"IdNum", "RevenueID", "ItemID"},
                checkCurrentCharges);
    catalog.add(QStringLiteral("BUILD_FILE.global_VerifyHoliday"), {}, verifyHoliday);
    catalog.add(QStringLiteral("INVENTORY.AppendStockCard"), kStockCardColumns, appendStockCard);
});

}  // namespace
}  // namespace hospitaldb
