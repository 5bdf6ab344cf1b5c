// Patient look-ups of the hospital databases and walk-in (cash) patient registration.
//
// Matching rules shared by the searches: arguments are trimmed; a name matches as a
// case-insensitive prefix ("LAST" or "LAST, FIRST") with "%" and "_" taken literally; a
// number (hospital, admission, registration, walk-in) matches exactly; an empty text
// matches everything.
#include <QHash>

#include "hospitaldb/procedures/ProcedureSql.h"
#include "hospitaldb/procedures/Registration.h"
#include "platform/database/DateParsing.h"
#include "platform/database/SqlScan.h"

namespace hospitaldb {
namespace {

// ---------------------------------------------------------------------------------------
// Search conditions

// A WHERE condition with its named values.
struct Condition {
    QString sql = QStringLiteral("1 = 1");
    QVariantMap binds;

    void add(const QString& clause, const QVariantMap& values = {}) {
        sql += QStringLiteral(" AND ") + clause;
        binds.insert(values);
    }
};

// A last-name argument: trimmed, a trailing comma dropped.
QString lastNameArg(const QString& text) {
    QString t = text.trimmed();
    if (t.endsWith(QLatin1Char(','))) t.chop(1);
    return t.trimmed();
}

// `column` starts with `text` (bound as :bind). Beside the LIKE, which decides, stands the
// prefix's range on the compared form, which the name index answers; a prefix without a
// range is left to the LIKE alone.
QString startsWithCondition(const QString& column, const QString& bind, const QString& text) {
    const QString like = startsWithText(QStringLiteral("COALESCE(%1,'')").arg(column), bind);
    if (!hasPrefixRange(text)) return like;
    return prefixRangeSql(column, bind) + QStringLiteral(" AND ") + like;
}

void addPrefixCondition(Condition& where, const QString& column, const QString& bind,
                        const QString& text) {
    if (text.isEmpty()) return;
    where.add(startsWithCondition(column, QLatin1Char(':') + bind, text), {{bind, text}});
}

// "LAST" or "LAST, FIRST": the prefixes of the last and the first name, trimmed.
struct NamePrefixes {
    QString last;
    QString first;
};

NamePrefixes namePrefixes(const QString& text) {
    const QString t = text.trimmed();
    const int comma = t.indexOf(QLatin1Char(','));
    if (comma < 0) return {t, QString()};
    return {t.left(comma).trimmed(), t.mid(comma + 1).trimmed()};
}

void addNameCondition(Condition& where, const QString& alias, const QString& text) {
    const NamePrefixes name = namePrefixes(text);
    addPrefixCondition(where, alias + QStringLiteral(".LastName"), QStringLiteral("LastName"),
                       name.last);
    addPrefixCondition(where, alias + QStringLiteral(".FirstName"), QStringLiteral("FirstName"),
                       name.first);
}

void addExactCondition(Condition& where, const QString& column, const QString& text) {
    const QString t = text.trimmed();
    if (!t.isEmpty())
        where.add(column + QStringLiteral(" = :Number"), {{QStringLiteral("Number"), t}});
}

// A number that matches exactly, or a last name that matches as a prefix.
void addNumberOrNameCondition(Condition& where, const QString& numberColumn, const QString& alias,
                              const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return;
    const QString lastName = lastNameArg(t);
    where.add(QStringLiteral("(%1 = :Number OR (%2))")
                  .arg(numberColumn, startsWithCondition(alias + QStringLiteral(".LastName"),
                                                         QStringLiteral(":LastName"), lastName)),
              {{QStringLiteral("Number"), t}, {QStringLiteral("LastName"), lastName}});
}

// What of a prefix shapes the statement's text: absent, the LIKE alone, or the LIKE with
// its range.
int prefixShape(const QString& text) {
    if (text.isEmpty()) return 0;
    return hasPrefixRange(text) ? 2 : 1;
}

// A statement whose text depends only on the shape of the search, not on its values: the
// names are turned into positions once per text, and a run only puts its values in order
// for the statement the connection keeps prepared.
struct FixedStatement {
    QString sql;        // "?" in place of each name
    QStringList names;  // the name each "?" takes its value from
};

FixedStatement fixedStatement(const QString& sql, const QVariantMap& binds) {
    QVariantMap names;
    for (auto it = binds.keyBegin(); it != binds.keyEnd(); ++it) names.insert(*it, *it);
    const db::PositionalStatement positional = db::bindByName(sql, names);
    FixedStatement statement{positional.sql, {}};
    for (const QVariant& name : positional.values) statement.names << name.toString();
    return statement;
}

RecordSet openFixed(Connection& c, const FixedStatement& statement, const QVariantMap& binds) {
    QVariantList values;
    values.reserve(statement.names.size());
    for (const QString& name : statement.names) {
        const auto value = binds.constFind(name);
        if (value == binds.constEnd())
            throw db::DbError(QStringLiteral("No value is given for :%1 of the statement:\n%2")
                                  .arg(name, statement.sql));
        values << value.value();
    }
    return c.open(statement.sql, values);
}

// ---------------------------------------------------------------------------------------
// Values completed after the query

// Rewrites every row of a result through `change`.
RecordSet mapRows(RecordSet rs, const std::function<void(QVector<QVariant>&)>& change) {
    rs.changeRows(change);
    return rs;
}

// The stored form "yyyy-MM-dd" read in place; an invalid date for any other text.
QDate storedFormDate(const QVariant& value) {
    if (value.typeId() != QMetaType::QString) return QDate();
    const QString& text = *static_cast<const QString*>(value.constData());
    if (text.size() != 10 || text.at(4) != QLatin1Char('-') || text.at(7) != QLatin1Char('-'))
        return QDate();
    int parts[3] = {0, 0, 0};
    int part = 0;
    for (int i = 0; i < 10; ++i) {
        if (i == 4 || i == 7) {
            ++part;
            continue;
        }
        const char16_t ch = text.at(i).unicode();
        if (ch < u'0' || ch > u'9') return QDate();
        parts[part] = parts[part] * 10 + (ch - u'0');
    }
    return QDate(parts[0], parts[1], parts[2]);
}

// Completed years from the birth date to the catalogue's today, as text; empty when the
// birth date is not a date. Ages are small numbers: their texts are made once and shared.
QString ageText(const QVariant& birthDate, const QDate& today) {
    QDate born = storedFormDate(birthDate);
    if (!born.isValid()) born = parseDateText(db::textOf(birthDate));
    if (!born.isValid()) return QString();
    static const QStringList ages = [] {
        QStringList texts;
        for (int years = 0; years < 150; ++years) texts << QString::number(years);
        return texts;
    }();
    const int years = completedYears(born, today);
    return years >= 0 && years < ages.size() ? ages.at(years) : QString::number(years);
}

RecordSet withAges(Connection& c, RecordSet rs) {
    const int birth = rs.columnIndex(QStringLiteral("BirthDate"));
    const int age = rs.columnIndex(QStringLiteral("Age"));
    if (birth < 0 || age < 0 || rs.isEmpty()) return rs;
    const QDate today = c.serverNow().date();
    return mapRows(std::move(rs),
                   [&](QVector<QVariant>& row) { row[age] = ageText(row[birth], today); });
}

// Walk-in records keep "Town, Province" in Address3; the zip-code table gives both when
// it knows the zip, otherwise Address3 is split at its first ", ".
RecordSet withWalkInTown(RecordSet rs) {
    const int town = rs.columnIndex(QStringLiteral("Town"));
    const int province = rs.columnIndex(QStringLiteral("Province"));
    const int address3 = rs.columnIndex(QStringLiteral("Address3"));
    if (town < 0 || province < 0 || address3 < 0) return rs;
    return mapRows(std::move(rs), [&](QVector<QVariant>& row) {
        if (!row[town].isNull()) return;
        const QString text = db::textOf(row[address3]);
        const int seam = text.indexOf(QStringLiteral(", "));
        row[town] = seam < 0 ? text : text.left(seam);
        row[province] = seam < 0 ? QString() : text.mid(seam + 2);
    });
}

QVariant zipTownProvince(Connection& c, const QString& zip) {
    if (zip.isEmpty()) return QVariant(QMetaType(QMetaType::QString));
    const RecordSet z =
        c.open(QStringLiteral(
                   R"(SELECT Town, Province FROM BUILD_FILE.tbcoZipCode WHERE ZipCode = :ZipCode)"),
               QVariantMap{{QStringLiteral("ZipCode"), zip}});
    if (z.isEmpty()) return QVariant(QMetaType(QMetaType::QString));
    return z.text(QStringLiteral("Town")) + QStringLiteral(", ") +
           z.text(QStringLiteral("Province"));
}

// The three arguments of the global patient searches: scope, kind ('0' last name, '1'
// number) and the search text.
const QStringList kGlobalSearchArguments = {QStringLiteral("Scope"), QStringLiteral("Kind"),
                                            QStringLiteral("Text")};

bool searchesByNumber(const ProcedureArguments& args) {
    return args.trimmed("Kind") == QLatin1String("1");
}

// ---------------------------------------------------------------------------------------
// Registered out-patients

// The registered out-patients of the patients whose last name starts with :LastName, from
// the compared-name index and then by hospital number; empty when the prefix has no range
// (the statement's own condition then reads every registration).
QString registrationsOfLastName(const QString& lastName) {
    if (!hasPrefixRange(lastName)) return QString();
    return QStringLiteral(R"(
        SELECT R.IdNum FROM PATIENT_DATA.tbMaster N
         CROSS JOIN PATIENT_DATA.tbOutPatient R ON R.HospNum = N.HospNum
         WHERE %1)")
        .arg(prefixRangeSql(QStringLiteral("N.LastName"), QStringLiteral(":LastName")));
}

// The registrations a statement reads: all of them, or first the candidates (a SELECT of
// IdNum through an index) and each one's row by its number. The statement's own conditions
// stay the exact test. SQLite keeps the left side of a CROSS JOIN outside, so the candidates
// lead whatever the statistics say.
QString registrationsFrom(const QString& candidates) {
    if (candidates.isEmpty()) return QStringLiteral("PATIENT_DATA.tbOutPatient O");
    return QStringLiteral("(%1) K CROSS JOIN PATIENT_DATA.tbOutPatient O ON O.IdNum = K.IdNum")
        .arg(candidates);
}

QString registeredColumnsFrom(const QString& candidates) {
    return QStringLiteral(R"(
    SELECT O.IdNum AS IDNum, M.LastName, M.FirstName, M.MiddleName, O.AdmDate, O.HospNum, O.AccountNum,
           O.Company, O.DcrDate, O.BillingDate, M.Sex, M.BirthDate, NULL AS Age, M.HouseStreet, M.Barangay, M.Town,
           M.Province, M.CivilStatus
      FROM %1 LEFT JOIN PATIENT_DATA.tbMaster M ON M.HospNum = O.HospNum )")
        .arg(registrationsFrom(candidates));
}

// Scope '0' current registrations only (not revoked, not discharged, bill open), '1' all.
RecordSet globalRegisteredOPD(Connection& c, const ProcedureArguments& args) {
    Condition where;
    if (args.trimmed("Scope") != QLatin1String("1"))
        where.add(QStringLiteral(
            "COALESCE(O.OPDStatus,'') <> 'R' AND O.BillingDate IS NULL AND O.DcrDate IS NULL"));
    QString candidates;
    if (searchesByNumber(args)) {
        addExactCondition(where, QStringLiteral("O.IdNum"), args.text("Text"));
    } else {
        addNameCondition(where, QStringLiteral("M"), args.text("Text"));
        candidates = registrationsOfLastName(namePrefixes(args.text("Text")).last);
    }
    return withAges(
        c, c.open(registeredColumnsFrom(candidates) + QStringLiteral(" WHERE ") + where.sql +
                      QStringLiteral(" ORDER BY M.LastName, M.FirstName, O.AdmDate DESC"),
                  where.binds));
}

// The text: registration number, or last-name prefix.
RecordSet searchSubRegisteredOPD(Connection& c, const ProcedureArguments& args) {
    Condition where;
    where.add(QStringLiteral("COALESCE(O.OPDStatus,'') <> 'R'"));
    addNumberOrNameCondition(where, QStringLiteral("O.IdNum"), QStringLiteral("M"),
                             args.text("Text"));
    QString candidates;
    if (const QString lastName = lastNameArg(args.text("Text")); hasPrefixRange(lastName))
        candidates = QStringLiteral(
                         "SELECT IdNum FROM PATIENT_DATA.tbOutPatient "
                         "WHERE IdNum = :Number UNION ") +
                     registrationsOfLastName(lastName);
    return c.open(
        QStringLiteral(R"(
        SELECT %1 AS Name, O.IdNum AS IDNum, O.HospNum, O.BillingDate, O.AdmDate
          FROM %2 LEFT JOIN PATIENT_DATA.tbMaster M ON M.HospNum = O.HospNum
         WHERE %3 ORDER BY Name, O.AdmDate DESC)")
            .arg(fullNameSql(QStringLiteral("M")), registrationsFrom(candidates), where.sql),
        where.binds);
}

RecordSet searchFullRegisteredOPD(Connection& c, const ProcedureArguments& args) {
    return c.open(QStringLiteral(R"(
        SELECT O.IdNum AS IDNum, O.HospNum, %1 AS fullname, O.AccountNum, O.Company, O.AdmDate, O.DcrDate,
               O.BillingDate
          FROM PATIENT_DATA.tbOutPatient O LEFT JOIN PATIENT_DATA.tbMaster M ON M.HospNum = O.HospNum
         WHERE O.IdNum = :IdNum)")
                      .arg(fullNameSql(QStringLiteral("M"))),
                  QVariantMap{{QStringLiteral("IdNum"), args.trimmed("IdNum")}});
}

// The registered out-patient to charge: one row, none when the number is no registration.
RecordSet pulmoSearchOutPatient(Connection& c, const ProcedureArguments& args) {
    return c.open(QStringLiteral(R"(
        SELECT O.HospNum, O.AdmDate, O.DoctorID AS doctorid1, %1 AS Doctor, O.AccountNum, O.Company, O.Class, O.Ishmo
          FROM PATIENT_DATA.tbOutPatient O LEFT JOIN BUILD_FILE.tbcodoctor D ON D.DoctorID = O.DoctorID
         WHERE O.IdNum = :IdNum)")
                      .arg(QStringLiteral("CASE WHEN D.DoctorID IS NULL THEN '' ELSE %1 END")
                               .arg(fullNameSql(QStringLiteral("D")))),
                  QVariantMap{{QStringLiteral("IdNum"), args.trimmed("IdNum")}});
}

// ---------------------------------------------------------------------------------------
// Walk-in (cash) and regular patients

const QString kWalkInColumns = QStringLiteral(R"(
    SELECT C.HospNum, C.LastName, C.FirstName, C.MiddleName, C.BirthDate, C.Sex, C.Age,
           C.CivilStatusID AS CivilStatus, C.Address1 AS HouseStreet, C.Address2 AS Barangay, Z.Town, Z.Province,
           C.Address3
      FROM PATIENT_DATA.tbCashPatient C LEFT JOIN BUILD_FILE.tbcoZipCode Z ON Z.ZipCode = C.ZipCode )");

// The scope plays no part.
RecordSet globalCashPatients(Connection& c, const ProcedureArguments& args) {
    Condition where;
    if (searchesByNumber(args))
        addExactCondition(where, QStringLiteral("C.HospNum"), args.text("Text"));
    else
        addNameCondition(where, QStringLiteral("C"), args.text("Text"));
    return withWalkInTown(c.open(kWalkInColumns + QStringLiteral(" WHERE ") + where.sql +
                                     QStringLiteral(" ORDER BY C.LastName, C.FirstName, C.HospNum"),
                                 where.binds));
}

// As the walk-in search, over the patient master. The statement is built once per shape of
// the search (by number or by name, each prefix absent, LIKE alone or ranged).
RecordSet globalRegularPatients(Connection& c, const ProcedureArguments& args) {
    const bool byNumber = searchesByNumber(args);
    QVariantMap binds;
    int shape = 0;
    if (byNumber) {
        const QString number = args.trimmed("Text");
        if (!number.isEmpty()) binds.insert(QStringLiteral("Number"), number);
        shape = number.isEmpty() ? 9 : 10;
    } else {
        const NamePrefixes name = namePrefixes(args.text("Text"));
        if (!name.last.isEmpty()) binds.insert(QStringLiteral("LastName"), name.last);
        if (!name.first.isEmpty()) binds.insert(QStringLiteral("FirstName"), name.first);
        shape = prefixShape(name.last) * 3 + prefixShape(name.first);
    }
    thread_local QHash<int, FixedStatement> statements;
    auto statement = statements.constFind(shape);
    if (statement == statements.constEnd()) {
        Condition where;
        if (byNumber)
            addExactCondition(where, QStringLiteral("M.HospNum"), args.text("Text"));
        else
            addNameCondition(where, QStringLiteral("M"), args.text("Text"));
        const QString sql = QStringLiteral(R"(
        SELECT M.HospNum, M.LastName, M.FirstName, M.MiddleName, M.BirthDate, M.Sex, NULL AS Age, M.CivilStatus,
               M.HouseStreet, M.Barangay, M.Town, M.Province
          FROM PATIENT_DATA.tbMaster M WHERE %1 ORDER BY M.LastName, M.FirstName, M.HospNum)")
                                .arg(where.sql);
        statement = statements.insert(shape, fixedStatement(sql, where.binds));
    }
    return withAges(c, openFixed(c, *statement, binds));
}

// The walk-in patient of one walk-in number, for the charge-entry windows.
RecordSet pulmoSearchCashPatient(Connection& c, const ProcedureArguments& args) {
    return withWalkInTown(
        c.open(QStringLiteral(R"(
        SELECT C.HospNum, C.LastName, C.FirstName, C.MiddleName, C.Age, C.Sex, C.BirthDate,
               C.Address1 AS HouseStreet, C.Address2 AS Barangay, Z.Town, Z.Province,
               C.CivilStatusID AS CivilStatus, C.Address3
          FROM PATIENT_DATA.tbCashPatient C LEFT JOIN BUILD_FILE.tbcoZipCode Z ON Z.ZipCode = C.ZipCode
         WHERE C.HospNum = :HospNum)"),
               QVariantMap{{QStringLiteral("HospNum"), args.trimmed("HospNum")}}));
}

// The text: walk-in number, or last-name prefix.
RecordSet searchCashPatient(Connection& c, const ProcedureArguments& args) {
    Condition where;
    addNumberOrNameCondition(where, QStringLiteral("C.HospNum"), QStringLiteral("C"),
                             args.text("Text"));
    return c.open(QStringLiteral(R"(
        SELECT %1 AS Name, C.HospNum, C.BirthDate, C.Sex, C.Age
          FROM PATIENT_DATA.tbCashPatient C WHERE %2 ORDER BY Name, C.HospNum)")
                      .arg(fullNameSql(QStringLiteral("C")), where.sql),
                  where.binds);
}

RecordSet searchFullCashPatient(Connection& c, const ProcedureArguments& args) {
    return c.open(QStringLiteral(R"(
        SELECT C.HospNum, %1 AS fullname, C.Sex, C.BirthDate, C.Age
          FROM PATIENT_DATA.tbCashPatient C WHERE C.HospNum = :HospNum)")
                      .arg(fullNameSql(QStringLiteral("C"))),
                  QVariantMap{{QStringLiteral("HospNum"), args.trimmed("HospNum")}});
}

// ---------------------------------------------------------------------------------------
// In-patient and walk-in lists of the request entry: by position 0 HospNum, 1 IdNum,
// 2 PatientName, 3 BilledDate (non-empty: account closed), 4 DischargeDate,
// 5 AccountStatus ("Not Okey" under cash basis), 6 RoomID.

enum class ListFilter { All, LastName, FirstName, IdNum, HospNum };

// The patient kind ('I' in-patients, 'W' walk-ins), then the filter's texts.
const QStringList kPatientListArguments = {QStringLiteral("Kind"), QStringLiteral("Text"),
                                           QStringLiteral("FirstName")};

RecordSet patientList(Connection& c, const ProcedureArguments& args, ListFilter filter) {
    const QString kind = args.trimmed("Kind").toUpper();
    const bool walkIn = kind == QLatin1String("W");
    if (!walkIn && kind != QLatin1String("I")) return {};
    const QString alias = walkIn ? QStringLiteral("C") : QStringLiteral("M");
    Condition where;
    switch (filter) {
        case ListFilter::All:
            break;
        case ListFilter::LastName:
            addNameCondition(where, alias, lastNameArg(args.text("Text")));
            break;
        case ListFilter::FirstName:
            addPrefixCondition(where, alias + QStringLiteral(".LastName"),
                               QStringLiteral("LastName"), lastNameArg(args.text("Text")));
            addPrefixCondition(where, alias + QStringLiteral(".FirstName"),
                               QStringLiteral("FirstName"), args.trimmed("FirstName"));
            break;
        case ListFilter::IdNum:
            addExactCondition(where,
                              walkIn ? QStringLiteral("C.HospNum") : QStringLiteral("P.IdNum"),
                              args.text("Text"));
            break;
        case ListFilter::HospNum:
            addExactCondition(where,
                              walkIn ? QStringLiteral("C.HospNum") : QStringLiteral("P.HospNum"),
                              args.text("Text"));
            break;
    }
    if (walkIn)
        return c.open(QStringLiteral(R"(
            SELECT C.HospNum, '' AS IdNum, %1 AS PatientName, '' AS BilledDate, '' AS DischargeDate,
                   '' AS AccountStatus, 'OPD' AS RoomID
              FROM PATIENT_DATA.tbCashPatient C WHERE %2 ORDER BY PatientName, C.HospNum)")
                          .arg(fullNameSql(QStringLiteral("C")), where.sql),
                      where.binds);
    where.add(QStringLiteral("P.DcrDate IS NULL"));
    return c.open(QStringLiteral(R"(
        SELECT P.HospNum, P.IdNum, %1 AS PatientName, P.BillingDate AS BilledDate, P.DcrDate AS DischargeDate,
               CASE WHEN COALESCE(P2.Askcashbasis,0) = 1 THEN 'Not Okey' ELSE 'Okey' END AS AccountStatus, P.RoomID
          FROM PATIENT_DATA.tbPatient P
          LEFT JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum
          LEFT JOIN PATIENT_DATA.tbPatient2 P2 ON P2.IdNum = P.IdNum
         WHERE %2 ORDER BY PatientName, P.IdNum)")
                      .arg(fullNameSql(QStringLiteral("M")), where.sql),
                  where.binds);
}

db::ProcedureCatalog::Body listing(ListFilter filter) {
    return
        [filter](Connection& c, const ProcedureArguments& a) { return patientList(c, a, filter); };
}

// Currently admitted patients whose account is under cash basis.
RecordSet cashInPatients(Connection& c, const ProcedureArguments&) {
    return c.open(QStringLiteral(R"(
        SELECT P.HospNum, P.IdNum, %1 AS PatientName, P.RoomID, P.AdmDate
          FROM PATIENT_DATA.tbPatient P
          JOIN PATIENT_DATA.tbPatient2 P2 ON P2.IdNum = P.IdNum
          LEFT JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum
         WHERE P.DcrDate IS NULL AND COALESCE(P2.Askcashbasis,0) = 1
         ORDER BY PatientName, P.IdNum)")
                      .arg(fullNameSql(QStringLiteral("M"))));
}

// Admissions and registrations whose bill is closed. The text: admission or registration
// number, or last-name prefix; "" lists all.
RecordSet globalBilledPatients(Connection& c, const ProcedureArguments& args) {
    const QString text = args.trimmed("Text");
    Condition admissions;
    Condition registrations;
    admissions.add(QStringLiteral("P.BillingDate IS NOT NULL"));
    registrations.add(QStringLiteral("O.BillingDate IS NOT NULL"));
    addNumberOrNameCondition(admissions, QStringLiteral("P.IdNum"), QStringLiteral("M"), text);
    addNumberOrNameCondition(registrations, QStringLiteral("O.IdNum"), QStringLiteral("M"), text);
    const QString spare = QStringLiteral(
        "NULL AS Spare13, NULL AS Spare14, NULL AS Spare15, NULL AS Spare16, NULL AS Spare17, NULL "
        "AS Spare18");
    const QString sql = QStringLiteral(R"(
        SELECT P.HospNum, P.IdNum, M.LastName, M.FirstName, M.MiddleName, P.RoomID, P.AdmDate, P.DcrDate,
               P.AttendingDrID AS DoctorID, P.BillingDate, M.Sex, M.BirthDate, NULL AS Age, %1
          FROM PATIENT_DATA.tbPatient P LEFT JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum
         WHERE %2
        UNION ALL
        SELECT O.HospNum, O.IdNum, M.LastName, M.FirstName, M.MiddleName, 'OPD', O.AdmDate, O.DcrDate,
               O.DoctorID, O.BillingDate, M.Sex, M.BirthDate, NULL, %1
          FROM PATIENT_DATA.tbOutPatient O LEFT JOIN PATIENT_DATA.tbMaster M ON M.HospNum = O.HospNum
         WHERE %3
         ORDER BY 3, 4, 2)")
                            .arg(spare, admissions.sql, registrations.sql);
    QVariantMap binds = admissions.binds;
    binds.insert(registrations.binds);
    return withAges(c, c.open(sql, binds));
}

// ---------------------------------------------------------------------------------------
// Walk-in records

// Flag '0' new; '1' (the number is already a patient) is refused: it would overwrite
// another person's record.
RecordSet addCashPatient(Connection& c, const ProcedureArguments& args) {
    const QString number = args.trimmed("HospNum");
    if (args.trimmed("Flag") != QLatin1String("0"))
        throw db::DbError(QStringLiteral("The walk-in number %1 is already in use.").arg(number));
    if (number.isEmpty())
        throw db::DbError(QStringLiteral("A walk-in patient needs a walk-in number."));
    const QString zip = args.trimmed("ZipCode");
    c.execute(QStringLiteral(R"(
        INSERT INTO PATIENT_DATA.tbCashPatient (HospNum, LastName, FirstName, MiddleName, Address1, Address2,
                                                ZipCode, Address3, Sex, BirthDate, CivilStatusID, Age, CreatedAt,
                                                CreatedBy)
        VALUES (:HospNum, :LastName, :FirstName, :MiddleName, :HouseStreet, :Barangay, :ZipCode, :TownProvince,
                :Sex, :BirthDate, :CivilStatus, :Age, :Now, :CreatedBy))"),
              QVariantMap{{QStringLiteral("HospNum"), number},
                          {QStringLiteral("LastName"), args.text("LastName")},
                          {QStringLiteral("FirstName"), args.text("FirstName")},
                          {QStringLiteral("MiddleName"), args.text("MiddleName")},
                          {QStringLiteral("HouseStreet"), args.text("HouseStreet")},
                          {QStringLiteral("Barangay"), args.text("Barangay")},
                          {QStringLiteral("ZipCode"), zip},
                          {QStringLiteral("TownProvince"), zipTownProvince(c, zip)},
                          {QStringLiteral("Sex"), args.trimmed("Sex")},
                          {QStringLiteral("BirthDate"),
                           storedDate(args, "BirthDate", QStringLiteral("birth date"))},
                          {QStringLiteral("CivilStatus"), args.trimmed("CivilStatus")},
                          {QStringLiteral("Age"), args.trimmed("Age")},
                          {QStringLiteral("Now"), nowText(c)},
                          {QStringLiteral("CreatedBy"), c.runEmployeeCode}});
    return {};
}

const QStringList kCashPatientArguments = {
    QStringLiteral("Flag"),      QStringLiteral("HospNum"),     QStringLiteral("LastName"),
    QStringLiteral("FirstName"), QStringLiteral("MiddleName"),  QStringLiteral("HouseStreet"),
    QStringLiteral("Barangay"),  QStringLiteral("ZipCode"),     QStringLiteral("Sex"),
    QStringLiteral("BirthDate"), QStringLiteral("CivilStatus"), QStringLiteral("Age")};

const ProcedureRegistration patientProceduresRegistration([](db::ProcedureCatalog& catalog) {
    catalog.add(QStringLiteral("CLINICAL_AREA.spGlobal_RegisteredOPD"), kGlobalSearchArguments,
                globalRegisteredOPD);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_Search_SubRegisteredOPD"), {"Text"},
                searchSubRegisteredOPD);
    catalog.add(QStringLiteral("CARDIO.sp_Search_SubRegisteredOPD"), {"Text"},
                searchSubRegisteredOPD);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_Search_FullRegisteredOPD"), {"IdNum"},
                searchFullRegisteredOPD);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmosearchoutpatient"), {"IdNum"},
                pulmoSearchOutPatient);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmosearchcashpatient"), {"HospNum"},
                pulmoSearchCashPatient);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_SearchCashPatient"), {"Text"}, searchCashPatient);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmoSearch_FullCashPatient"), {"HospNum"},
                searchFullCashPatient);

    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmoGet_patient"), kPatientListArguments,
                listing(ListFilter::All));
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmoget_patientbylastname"),
                kPatientListArguments, listing(ListFilter::LastName));
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmoget_patientbyfirstname"),
                kPatientListArguments, listing(ListFilter::FirstName));
    catalog.add(QStringLiteral("CLINICAL_AREA.get_Pulmopatientbyfirstname"), kPatientListArguments,
                listing(ListFilter::FirstName));
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmoget_patientbyidnum"), kPatientListArguments,
                listing(ListFilter::IdNum));
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmoget_patientbyhospnum"), kPatientListArguments,
                listing(ListFilter::HospNum));
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmoget_cashinpatient"), {}, cashInPatients);
    catalog.add(QStringLiteral("CLINICAL_AREA.get_cashinpatient"), {}, cashInPatients);

    catalog.add(QStringLiteral("CLINICAL_AREA.sp_Pulmoaddcashpatient"), kCashPatientArguments,
                addCashPatient);
    catalog.add(QStringLiteral("RADIOLOGY.sp_nucaddcashpatient"), kCashPatientArguments,
                addCashPatient);

    catalog.add(QStringLiteral("RADIOLOGY.spGlobal_CashPatients"), kGlobalSearchArguments,
                globalCashPatients);
    catalog.add(QStringLiteral("RADIOLOGY.spGlobal_RegularPatients"), kGlobalSearchArguments,
                globalRegularPatients);
    catalog.add(QStringLiteral("RADIOLOGY.spGlobal_BilledPatients"), {"Text"},
                globalBilledPatients);
});

}  // namespace
}  // namespace hospitaldb
