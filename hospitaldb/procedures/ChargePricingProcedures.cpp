// What charge entry asks while it prices lines: the already-charged check, the HMO class of
// an admission and the company price of a stock item.
#include <QLocale>

#include "hospitaldb/procedures/Registration.h"

namespace hospitaldb {
namespace {

// One row per request line of the patient and item posted today and not cancelled, the
// earliest first; Remarks is the warning shown as it stands.
RecordSet searchDailyCharges(Connection& c, const ProcedureArguments& args) {
    const QDate today = c.serverNow().date();
    const QString itemCode = args.text("ItemID");
    const RecordSet lines =
        c.open(QStringLiteral(R"(
        SELECT transdate, RefNum FROM CLINICAL_AREA.tbPulmoMaster
         WHERE HospNum = :HospNum AND ItemID = :ItemID
           AND transdate >= :DayStart AND transdate < :NextDay
           AND COALESCE(requeststatus, '') <> 'R'
         ORDER BY transdate, requestnum)"),
               QVariantMap{
                   {QStringLiteral("HospNum"), args.trimmed("HospNum")},
                   {QStringLiteral("ItemID"), itemCode},
                   {QStringLiteral("DayStart"), today.toString(Qt::ISODate)},
                   {QStringLiteral("NextDay"), today.addDays(1).toString(Qt::ISODate)},
               });
    QVector<QVector<QVariant>> rows;
    const QLocale cLocale = QLocale::c();
    for (int r = 0; r < lines.recordCount(); ++r) {
        const QDateTime at =
            db::fromIsoDateTime(lines.at(r, QStringLiteral("transdate")).toString());
        const QString remark =
            QStringLiteral("Item %1 was already charged to this patient today at %2 (slip %3).")
                .arg(itemCode, cLocale.toString(at.time(), QStringLiteral("hh:mm AP")),
                     db::textOf(lines.at(r, QStringLiteral("RefNum"))));
        rows.append({remark});
    }
    return RecordSet({QStringLiteral("Remarks")}, rows);
}

// The admission's account class; "P" is an HMO account.
RecordSet checkIfHmo(Connection& c, const ProcedureArguments& args) {
    return c.open(QStringLiteral(R"(
        SELECT AccountClass AS Class FROM PATIENT_DATA.tbPatient WHERE IdNum = :IdNum)"),
                  QVariantMap{{QStringLiteral("IdNum"), args.trimmed("IdNum")}});
}

// The item's price for company accounts at the location; no row when it has none.
RecordSet companyPrice(Connection& c, const ProcedureArguments& args) {
    return c.open(QStringLiteral(R"(
        SELECT CompanyPrice FROM INVENTORY.tbInvCompanyPrice
         WHERE ItemID = :ItemID AND LocationID = :LocationID)"),
                  QVariantMap{{QStringLiteral("ItemID"), args.trimmed("ItemID")},
                              {QStringLiteral("LocationID"), args.trimmed("LocationID")}});
}

const ProcedureRegistration chargePricingProceduresRegistration([](db::ProcedureCatalog& catalog) {
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_Pulmo_SearchDailyCharges"), {"HospNum", "ItemID"},
                searchDailyCharges);
    catalog.add(QStringLiteral("RADIOLOGY.Radiology_CheckIfHMO"), {"IdNum"}, checkIfHmo);
    catalog.add(QStringLiteral("INVENTORY.sp_Get_CompanyPrice"), {"ItemID", "LocationID"},
                companyPrice);
});

}  // namespace
}  // namespace hospitaldb
