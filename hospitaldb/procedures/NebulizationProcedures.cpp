// Nebulization orders and their administrations, one row per administration.
#include <QDateTime>

#include "hospitaldb/procedures/Registration.h"

namespace hospitaldb {
namespace {

// A picker's value as stored: date-times "yyyy-MM-dd HH:mm:ss", dates "yyyy-MM-dd", times
// "HH:mm:ss"; a text is kept as the caller wrote it.
QVariant storedValue(const QVariant& v) {
    switch (v.metaType().id()) {
        case QMetaType::QDateTime:
            return db::isoDateTime(v.toDateTime());
        case QMetaType::QDate:
            return v.toDate().toString(Qt::ISODate);
        case QMetaType::QTime:
            return v.toTime().toString(QStringLiteral("HH:mm:ss"));
        default:
            return v;
    }
}

// Records one administration of an order. Saving the same administration again (same
// admission, order, date and time given) changes it in place instead of adding a row.
RecordSet saveNebulization(Connection& c, const ProcedureArguments& a) {
    const QVariantMap key{{"IdNum", a.text("IdNum")},
                          {"Counter", a.value("Counter").toInt()},
                          {"DateGiven", storedValue(a.value("DateGiven"))},
                          {"TimeGiven", storedValue(a.value("TimeGiven"))}};
    QVariantMap values = key;
    values.insert(QStringLiteral("OrderDate"), storedValue(a.value("OrderDate")));
    values.insert(QStringLiteral("Medicine"), a.text("Medicine"));
    values.insert(QStringLiteral("UserID"), a.text("UserID"));
    values.insert(QStringLiteral("Remarks"), a.text("Remarks"));
    values.insert(QStringLiteral("DoctorOrder"), a.text("DoctorOrder"));
    c.execute(QStringLiteral(R"(
        INSERT INTO CLINICAL_AREA.tbPulmoNebulization
            (IdNum, OrderDate, DoctorOrder, DateGiven, TimeGiven, Medicine, Remarks, UserID, Counter)
        VALUES (:IdNum, :OrderDate, :DoctorOrder, :DateGiven, :TimeGiven, :Medicine, :Remarks,
                :UserID, :Counter)
        ON CONFLICT (IdNum, Counter, DateGiven, TimeGiven) DO UPDATE
           SET OrderDate = excluded.OrderDate, DoctorOrder = excluded.DoctorOrder,
               Medicine = excluded.Medicine, Remarks = excluded.Remarks, UserID = excluded.UserID)"),
              values);
    return {};
}

const ProcedureRegistration nebulizationProceduresRegistration([](db::ProcedureCatalog& catalog) {
    catalog.add(QStringLiteral("CLINICAL_AREA.spPulmo_GetNebulization"),
                {"IdNum", "OrderDate", "DateGiven", "TimeGiven", "Medicine", "UserID", "Counter",
                 "Remarks", "DoctorOrder"},
                saveNebulization);
});

}  // namespace
}  // namespace hospitaldb
