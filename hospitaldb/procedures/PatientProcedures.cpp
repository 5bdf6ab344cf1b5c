// Patient look-ups of the hospital databases and walk-in (cash) patient registration.
//
// Matching rules shared by the searches: arguments are trimmed; a name matches as a
// case-insensitive prefix ("LAST" or "LAST, FIRST"); a number (hospital, admission,
// registration, walk-in) matches exactly; an empty text matches everything.
#include <QDate>

#include "app/lookups/Age.h"
#include "hospitaldb/procedures/Registration.h"

using db::arg;
using db::argText;
using db::argTrimmed;
using db::Connection;
using db::DbError;
using db::RecordSet;

namespace {

// ---------------------------------------------------------------------------------------
// SQL pieces

QString fullName(const QString& alias) {
    return QStringLiteral("COALESCE(%1.LastName,'') || ', ' || TRIM(COALESCE(%1.FirstName,'') || ' ' || "
                          "COALESCE(%1.MiddleName,''))")
        .arg(alias);
}

// The LIKE pattern of a prefix, with the pattern characters of the text taken literally.
QString likePrefix(const QString& text) {
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    escaped.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return escaped + QLatin1Char('%');
}

// A WHERE condition with its bound values.
struct Condition {
    QString sql = QStringLiteral("1 = 1");
    QVariantList params;

    void add(const QString& clause, const QVariantList& values = {}) {
        sql += QStringLiteral(" AND ") + clause;
        params += values;
    }
};

QString prefixClause(const QString& column) {
    return QStringLiteral("UPPER(COALESCE(%1,'')) LIKE UPPER(?) ESCAPE '\\'").arg(column);
}

// A last-name argument: trimmed, a trailing comma dropped.
QString lastNameArg(const QString& text) {
    QString t = text.trimmed();
    if (t.endsWith(QLatin1Char(','))) t.chop(1);
    return t.trimmed();
}

// "LAST" or "LAST, FIRST": prefixes of the last and the first name.
void addNameCondition(Condition& where, const QString& alias, const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return;
    const int comma = t.indexOf(QLatin1Char(','));
    const QString last = (comma < 0 ? t : t.left(comma)).trimmed();
    const QString first = comma < 0 ? QString() : t.mid(comma + 1).trimmed();
    if (!last.isEmpty()) where.add(prefixClause(alias + QStringLiteral(".LastName")), {likePrefix(last)});
    if (!first.isEmpty()) where.add(prefixClause(alias + QStringLiteral(".FirstName")), {likePrefix(first)});
}

void addExactCondition(Condition& where, const QString& column, const QString& text) {
    const QString t = text.trimmed();
    if (!t.isEmpty()) where.add(column + QStringLiteral(" = ?"), {t});
}

// A number that matches exactly, or a last name that matches as a prefix.
void addNumberOrNameCondition(Condition& where, const QString& numberColumn, const QString& alias,
                              const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return;
    where.add(QStringLiteral("(%1 = ? OR %2)").arg(numberColumn, prefixClause(alias + QStringLiteral(".LastName"))),
              {t, likePrefix(lastNameArg(t))});
}

// ---------------------------------------------------------------------------------------
// Values completed after the query

// Rewrites every row of a result through `change`.
RecordSet mapRows(const RecordSet& rs, const std::function<void(QVector<QVariant>&)>& change) {
    QVector<QVector<QVariant>> rows = rs.rows();
    for (QVector<QVariant>& row : rows) change(row);
    return RecordSet(rs.columns(), rows);
}

// Completed years from the birth date to the catalogue's today, as text; empty when the
// birth date is not a date.
QString ageText(const QVariant& birthDate, const QDate& today) {
    const QDate born = parseDateText(db::textOf(birthDate));
    return born.isValid() ? QString::number(completedYears(born, today)) : QString();
}

RecordSet withAges(Connection& c, const RecordSet& rs) {
    const int birth = rs.columnIndex(QStringLiteral("BirthDate"));
    const int age = rs.columnIndex(QStringLiteral("Age"));
    if (birth < 0 || age < 0 || rs.isEmpty()) return rs;
    const QDate today = c.serverNow().date();
    return mapRows(rs, [&](QVector<QVariant>& row) { row[age] = ageText(row[birth], today); });
}

// Walk-in records keep "Town, Province" in Address3; the zip-code table gives both when
// it knows the zip, otherwise Address3 is split at its first ", ".
RecordSet withWalkInTown(const RecordSet& rs) {
    const int town = rs.columnIndex(QStringLiteral("Town"));
    const int province = rs.columnIndex(QStringLiteral("Province"));
    const int address3 = rs.columnIndex(QStringLiteral("Address3"));
    if (town < 0 || province < 0 || address3 < 0) return rs;
    return mapRows(rs, [&](QVector<QVariant>& row) {
        if (!row[town].isNull()) return;
        const QString text = db::textOf(row[address3]);
        const int seam = text.indexOf(QStringLiteral(", "));
        row[town] = seam < 0 ? text : text.left(seam);
        row[province] = seam < 0 ? QString() : text.mid(seam + 2);
    });
}

// A date argument as stored ("yyyy-MM-dd"): NULL when empty; text that is no date raises.
QVariant dateArg(const QVariantList& args, int index, const QString& what) {
    const QVariant v = arg(args, index);
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
        const QDate d = v.toDate();
        if (!d.isValid()) return QVariant(QMetaType(QMetaType::QString));
        return d.toString(QStringLiteral("yyyy-MM-dd"));
    }
    const QString text = db::textOf(v).trimmed();
    if (text.isEmpty()) return QVariant(QMetaType(QMetaType::QString));
    const QDate d = parseDateText(text);
    if (!d.isValid()) throw DbError(QStringLiteral("The %1 \"%2\" is not a date.").arg(what, text));
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

QVariant zipTownProvince(Connection& c, const QString& zip) {
    if (zip.isEmpty()) return QVariant(QMetaType(QMetaType::QString));
    const RecordSet z = c.open(QStringLiteral("SELECT Town, Province FROM BUILD_FILE.tbcoZipCode WHERE ZipCode = ?"),
                               {zip});
    if (z.isEmpty()) return QVariant(QMetaType(QMetaType::QString));
    return z.text(QStringLiteral("Town")) + QStringLiteral(", ") + z.text(QStringLiteral("Province"));
}

// ---------------------------------------------------------------------------------------
// Registered out-patients

const QString kRegisteredColumns = QStringLiteral(
    "SELECT O.IdNum AS IDNum, M.LastName, M.FirstName, M.MiddleName, O.AdmDate, O.HospNum, O.AccountNum, "
    "O.Company, O.DcrDate, O.BillingDate, M.Sex, M.BirthDate, NULL AS Age, M.HouseStreet, M.Barangay, M.Town, "
    "M.Province, M.CivilStatus "
    "FROM PATIENT_DATA.tbOutPatient O LEFT JOIN PATIENT_DATA.tbMaster M ON M.HospNum = O.HospNum ");

// Args: 1 scope ('0' current registrations only, '1' all), 2 kind ('0' last name,
// '1' admission number), 3 text. Current: not revoked, not discharged, bill open.
RecordSet globalRegisteredOPD(Connection& c, const QVariantList& args) {
    Condition where;
    if (argTrimmed(args, 0) != QLatin1String("1"))
        where.add(QStringLiteral("COALESCE(O.OPDStatus,'') <> 'R' AND O.BillingDate IS NULL AND O.DcrDate IS NULL"));
    if (argTrimmed(args, 1) == QLatin1String("1"))
        addExactCondition(where, QStringLiteral("O.IdNum"), argText(args, 2));
    else
        addNameCondition(where, QStringLiteral("M"), argText(args, 2));
    return withAges(c, c.open(kRegisteredColumns + QStringLiteral("WHERE ") + where.sql +
                                  QStringLiteral(" ORDER BY M.LastName, M.FirstName, O.AdmDate DESC"),
                              where.params));
}

// Args: 1 text: registration number, or last-name prefix.
RecordSet searchSubRegisteredOPD(Connection& c, const QVariantList& args) {
    Condition where;
    where.add(QStringLiteral("COALESCE(O.OPDStatus,'') <> 'R'"));
    addNumberOrNameCondition(where, QStringLiteral("O.IdNum"), QStringLiteral("M"), argText(args, 0));
    return c.open(QStringLiteral("SELECT %1 AS Name, O.IdNum AS IDNum, O.HospNum, O.BillingDate, O.AdmDate "
                                 "FROM PATIENT_DATA.tbOutPatient O "
                                 "LEFT JOIN PATIENT_DATA.tbMaster M ON M.HospNum = O.HospNum WHERE ")
                          .arg(fullName(QStringLiteral("M"))) +
                      where.sql + QStringLiteral(" ORDER BY Name, O.AdmDate DESC"),
                  where.params);
}

RecordSet searchFullRegisteredOPD(Connection& c, const QVariantList& args) {
    return c.open(QStringLiteral("SELECT O.IdNum AS IDNum, O.HospNum, %1 AS fullname, O.AccountNum, O.Company, "
                                 "O.AdmDate, O.DcrDate, O.BillingDate FROM PATIENT_DATA.tbOutPatient O "
                                 "LEFT JOIN PATIENT_DATA.tbMaster M ON M.HospNum = O.HospNum WHERE O.IdNum = ?")
                      .arg(fullName(QStringLiteral("M"))),
                  {argTrimmed(args, 0)});
}

// The registered out-patient to charge: one row, none when the number is no registration.
RecordSet pulmoSearchOutPatient(Connection& c, const QVariantList& args) {
    return c.open(QStringLiteral("SELECT O.HospNum, O.AdmDate, O.DoctorID AS doctorid1, "
                                 "CASE WHEN D.DoctorID IS NULL THEN '' ELSE %1 END AS Doctor, O.AccountNum, "
                                 "O.Company, O.Class, O.Ishmo FROM PATIENT_DATA.tbOutPatient O "
                                 "LEFT JOIN BUILD_FILE.tbcodoctor D ON D.DoctorID = O.DoctorID WHERE O.IdNum = ?")
                      .arg(fullName(QStringLiteral("D"))),
                  {argTrimmed(args, 0)});
}

// ---------------------------------------------------------------------------------------
// Walk-in (cash) and regular patients

const QString kWalkInColumns = QStringLiteral(
    "SELECT C.HospNum, C.LastName, C.FirstName, C.MiddleName, C.BirthDate, C.Sex, C.Age, "
    "C.CivilStatusID AS CivilStatus, C.Address1 AS HouseStreet, C.Address2 AS Barangay, Z.Town, Z.Province, "
    "C.Address3 FROM PATIENT_DATA.tbCashPatient C LEFT JOIN BUILD_FILE.tbcoZipCode Z ON Z.ZipCode = C.ZipCode ");

// Args: 1 scope (ignored), 2 kind ('0' last name, '1' walk-in number), 3 text.
RecordSet globalCashPatients(Connection& c, const QVariantList& args) {
    Condition where;
    if (argTrimmed(args, 1) == QLatin1String("1"))
        addExactCondition(where, QStringLiteral("C.HospNum"), argText(args, 2));
    else
        addNameCondition(where, QStringLiteral("C"), argText(args, 2));
    return withWalkInTown(c.open(kWalkInColumns + QStringLiteral("WHERE ") + where.sql +
                                     QStringLiteral(" ORDER BY C.LastName, C.FirstName, C.HospNum"),
                                 where.params));
}

// As the walk-in search, over the patient master.
RecordSet globalRegularPatients(Connection& c, const QVariantList& args) {
    Condition where;
    if (argTrimmed(args, 1) == QLatin1String("1"))
        addExactCondition(where, QStringLiteral("M.HospNum"), argText(args, 2));
    else
        addNameCondition(where, QStringLiteral("M"), argText(args, 2));
    return withAges(c, c.open(QStringLiteral("SELECT M.HospNum, M.LastName, M.FirstName, M.MiddleName, M.BirthDate, "
                                             "M.Sex, NULL AS Age, M.CivilStatus, M.HouseStreet, M.Barangay, M.Town, "
                                             "M.Province FROM PATIENT_DATA.tbMaster M WHERE ") +
                                  where.sql + QStringLiteral(" ORDER BY M.LastName, M.FirstName, M.HospNum"),
                              where.params));
}

// The walk-in patient of one walk-in number, for the charge-entry windows.
RecordSet pulmoSearchCashPatient(Connection& c, const QVariantList& args) {
    return withWalkInTown(
        c.open(QStringLiteral("SELECT C.HospNum, C.LastName, C.FirstName, C.MiddleName, C.Age, C.Sex, C.BirthDate, "
                              "C.Address1 AS HouseStreet, C.Address2 AS Barangay, Z.Town, Z.Province, "
                              "C.CivilStatusID AS CivilStatus, C.Address3 FROM PATIENT_DATA.tbCashPatient C "
                              "LEFT JOIN BUILD_FILE.tbcoZipCode Z ON Z.ZipCode = C.ZipCode WHERE C.HospNum = ?"),
               {argTrimmed(args, 0)}));
}

// Args: 1 text: walk-in number, or last-name prefix.
RecordSet searchCashPatient(Connection& c, const QVariantList& args) {
    Condition where;
    addNumberOrNameCondition(where, QStringLiteral("C.HospNum"), QStringLiteral("C"), argText(args, 0));
    return c.open(QStringLiteral("SELECT %1 AS Name, C.HospNum, C.BirthDate, C.Sex, C.Age "
                                 "FROM PATIENT_DATA.tbCashPatient C WHERE ")
                          .arg(fullName(QStringLiteral("C"))) +
                      where.sql + QStringLiteral(" ORDER BY Name, C.HospNum"),
                  where.params);
}

RecordSet searchFullCashPatient(Connection& c, const QVariantList& args) {
    return c.open(QStringLiteral("SELECT C.HospNum, %1 AS fullname, C.Sex, C.BirthDate, C.Age "
                                 "FROM PATIENT_DATA.tbCashPatient C WHERE C.HospNum = ?")
                      .arg(fullName(QStringLiteral("C"))),
                  {argTrimmed(args, 0)});
}

// ---------------------------------------------------------------------------------------
// In-patient and walk-in lists of the request entry: by position 0 HospNum, 1 IdNum,
// 2 PatientName, 3 BilledDate (non-empty: account closed), 4 DischargeDate,
// 5 AccountStatus ("Not Okey" under cash basis), 6 RoomID.

enum class ListFilter { All, LastName, FirstName, IdNum, HospNum };

RecordSet patientList(Connection& c, const QVariantList& args, ListFilter filter) {
    const QString kind = argTrimmed(args, 0).toUpper();
    const bool walkIn = kind == QLatin1String("W");
    if (!walkIn && kind != QLatin1String("I")) return {};
    const QString alias = walkIn ? QStringLiteral("C") : QStringLiteral("M");
    Condition where;
    switch (filter) {
        case ListFilter::All: break;
        case ListFilter::LastName:
            addNameCondition(where, alias, lastNameArg(argText(args, 1)));
            break;
        case ListFilter::FirstName: {
            const QString last = lastNameArg(argText(args, 1));
            const QString first = argTrimmed(args, 2);
            if (!last.isEmpty()) where.add(prefixClause(alias + QStringLiteral(".LastName")), {likePrefix(last)});
            if (!first.isEmpty()) where.add(prefixClause(alias + QStringLiteral(".FirstName")), {likePrefix(first)});
            break;
        }
        case ListFilter::IdNum:
            addExactCondition(where, walkIn ? QStringLiteral("C.HospNum") : QStringLiteral("P.IdNum"), argText(args, 1));
            break;
        case ListFilter::HospNum:
            addExactCondition(where, walkIn ? QStringLiteral("C.HospNum") : QStringLiteral("P.HospNum"), argText(args, 1));
            break;
    }
    if (walkIn)
        return c.open(QStringLiteral("SELECT C.HospNum, '' AS IdNum, %1 AS PatientName, '' AS BilledDate, "
                                     "'' AS DischargeDate, '' AS AccountStatus, 'OPD' AS RoomID "
                                     "FROM PATIENT_DATA.tbCashPatient C WHERE ")
                              .arg(fullName(QStringLiteral("C"))) +
                          where.sql + QStringLiteral(" ORDER BY PatientName, C.HospNum"),
                      where.params);
    where.add(QStringLiteral("P.DcrDate IS NULL"));
    return c.open(QStringLiteral("SELECT P.HospNum, P.IdNum, %1 AS PatientName, P.BillingDate AS BilledDate, "
                                 "P.DcrDate AS DischargeDate, "
                                 "CASE WHEN COALESCE(P2.Askcashbasis,0) = 1 THEN 'Not Okey' ELSE 'Okey' END "
                                 "AS AccountStatus, P.RoomID FROM PATIENT_DATA.tbPatient P "
                                 "LEFT JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum "
                                 "LEFT JOIN PATIENT_DATA.tbPatient2 P2 ON P2.IdNum = P.IdNum WHERE ")
                          .arg(fullName(QStringLiteral("M"))) +
                      where.sql + QStringLiteral(" ORDER BY PatientName, P.IdNum"),
                  where.params);
}

// Currently admitted patients whose account is under cash basis.
RecordSet cashInPatients(Connection& c, const QVariantList&) {
    return c.open(QStringLiteral("SELECT P.HospNum, P.IdNum, %1 AS PatientName, P.RoomID, P.AdmDate "
                                 "FROM PATIENT_DATA.tbPatient P "
                                 "JOIN PATIENT_DATA.tbPatient2 P2 ON P2.IdNum = P.IdNum "
                                 "LEFT JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum "
                                 "WHERE P.DcrDate IS NULL AND COALESCE(P2.Askcashbasis,0) = 1 "
                                 "ORDER BY PatientName, P.IdNum")
                      .arg(fullName(QStringLiteral("M"))));
}

// Admissions and registrations whose bill is closed. Arg 1: admission or registration
// number, or last-name prefix; "" lists all.
RecordSet globalBilledPatients(Connection& c, const QVariantList& args) {
    const QString text = argTrimmed(args, 0);
    const QString spare = QStringLiteral(", NULL AS Spare13, NULL AS Spare14, NULL AS Spare15, NULL AS Spare16, "
                                         "NULL AS Spare17, NULL AS Spare18 ");
    Condition admissions;
    Condition registrations;
    admissions.add(QStringLiteral("P.BillingDate IS NOT NULL"));
    registrations.add(QStringLiteral("O.BillingDate IS NOT NULL"));
    addNumberOrNameCondition(admissions, QStringLiteral("P.IdNum"), QStringLiteral("M"), text);
    addNumberOrNameCondition(registrations, QStringLiteral("O.IdNum"), QStringLiteral("M"), text);
    const QString sql =
        QStringLiteral("SELECT P.HospNum, P.IdNum, M.LastName, M.FirstName, M.MiddleName, P.RoomID, P.AdmDate, "
                       "P.DcrDate, P.AttendingDrID AS DoctorID, P.BillingDate, M.Sex, M.BirthDate, NULL AS Age") +
        spare +
        QStringLiteral("FROM PATIENT_DATA.tbPatient P LEFT JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum "
                       "WHERE ") +
        admissions.sql +
        QStringLiteral(" UNION ALL SELECT O.HospNum, O.IdNum, M.LastName, M.FirstName, M.MiddleName, 'OPD', "
                       "O.AdmDate, O.DcrDate, O.DoctorID, O.BillingDate, M.Sex, M.BirthDate, NULL") +
        spare +
        QStringLiteral("FROM PATIENT_DATA.tbOutPatient O LEFT JOIN PATIENT_DATA.tbMaster M ON M.HospNum = O.HospNum "
                       "WHERE ") +
        registrations.sql + QStringLiteral(" ORDER BY 3, 4, 2");
    return withAges(c, c.open(sql, admissions.params + registrations.params));
}

// ---------------------------------------------------------------------------------------
// Walk-in records

// Args (12): 1 flag ('0' new, '1' the number is already a patient), 2 walk-in number,
// 3 last, 4 first, 5 middle name, 6 house/street, 7 barangay, 8 zip code, 9 sex,
// 10 birth date, 11 civil status, 12 age. Flag '1' is refused: it would overwrite
// another person's record.
RecordSet addCashPatient(Connection& c, const QVariantList& args) {
    const QString number = argTrimmed(args, 1);
    if (argTrimmed(args, 0) != QLatin1String("0"))
        throw DbError(QStringLiteral("The walk-in number %1 is already in use.").arg(number));
    if (number.isEmpty()) throw DbError(QStringLiteral("A walk-in patient needs a walk-in number."));
    const QString zip = argTrimmed(args, 7);
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbCashPatient (HospNum, LastName, FirstName, MiddleName, "
                             "Address1, Address2, ZipCode, Address3, Sex, BirthDate, CivilStatusID, Age, CreatedAt, "
                             "CreatedBy) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {number, argText(args, 2), argText(args, 3), argText(args, 4), argText(args, 5), argText(args, 6),
               zip, zipTownProvince(c, zip), argTrimmed(args, 8), dateArg(args, 9, QStringLiteral("birth date")),
               argTrimmed(args, 10), argTrimmed(args, 11), hospitaldb::nowText(c), c.runEmployeeCode});
    return {};
}

const hospitaldb::ProcedureRegistration registration([](db::ProcedureCatalog& catalog) {
    catalog.add(QStringLiteral("CLINICAL_AREA.spGlobal_RegisteredOPD"), globalRegisteredOPD);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_Search_SubRegisteredOPD"), searchSubRegisteredOPD);
    catalog.add(QStringLiteral("CARDIO.sp_Search_SubRegisteredOPD"), searchSubRegisteredOPD);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_Search_FullRegisteredOPD"), searchFullRegisteredOPD);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmosearchoutpatient"), pulmoSearchOutPatient);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmosearchcashpatient"), pulmoSearchCashPatient);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_SearchCashPatient"), searchCashPatient);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmoSearch_FullCashPatient"), searchFullCashPatient);

    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmoGet_patient"),
                [](Connection& c, const QVariantList& a) { return patientList(c, a, ListFilter::All); });
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmoget_patientbylastname"),
                [](Connection& c, const QVariantList& a) { return patientList(c, a, ListFilter::LastName); });
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmoget_patientbyfirstname"),
                [](Connection& c, const QVariantList& a) { return patientList(c, a, ListFilter::FirstName); });
    catalog.add(QStringLiteral("CLINICAL_AREA.get_Pulmopatientbyfirstname"),
                [](Connection& c, const QVariantList& a) { return patientList(c, a, ListFilter::FirstName); });
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmoget_patientbyidnum"),
                [](Connection& c, const QVariantList& a) { return patientList(c, a, ListFilter::IdNum); });
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmoget_patientbyhospnum"),
                [](Connection& c, const QVariantList& a) { return patientList(c, a, ListFilter::HospNum); });
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmoget_cashinpatient"), cashInPatients);
    catalog.add(QStringLiteral("CLINICAL_AREA.get_cashinpatient"), cashInPatients);

    catalog.add(QStringLiteral("CLINICAL_AREA.sp_Pulmoaddcashpatient"), addCashPatient);
    catalog.add(QStringLiteral("RADIOLOGY.sp_nucaddcashpatient"), addCashPatient);

    catalog.add(QStringLiteral("RADIOLOGY.spGlobal_CashPatients"), globalCashPatients);
    catalog.add(QStringLiteral("RADIOLOGY.spGlobal_RegularPatients"), globalRegularPatients);
    catalog.add(QStringLiteral("RADIOLOGY.spGlobal_BilledPatients"), globalBilledPatients);

});

}  // namespace
