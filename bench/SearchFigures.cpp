/*
 * Pairs searches the program runs (catalogue procedure calls, worklist searches and the result
 * inquiry) with a bare floor for each, and packs them as Figures. A floor takes the single
 * statement recorded from the program's search and rewrites it as text, so the table it reads (the
 * request lines or the patient master) is reached through a chosen index, while its columns and
 * conditions stay as they were. readThrough does the rewrite. byKey, byLastName and
 * inquiryByLastName build the floors from it, and searchFigure and its two wrappers build each
 * Figure. Both exported lists first take their keys from newestWaitingExam, so an empty table
 * stops them before any figure is made.
 */
#include "bench/SearchFigures.h"

#include <QRegularExpression>

#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "results/ResultInquiry.h"
#include "results/WorklistQueries.h"

namespace {

using results::WorklistMode;

// The newest exam still waiting for its result, and its patient's last name.
struct WaitingKeys {
    // Filled in the order of the SELECT in newestWaitingExam: IDNum, HospNum, RefNum, then the
    // patient's last and first name.
    QString idNum, hospNum, chargeSlip, lastName, firstName;
};

// The highest requestnum among the lines matching the status and revenue filter. Because of the
// inner join, an exam whose HospNum has no patient master row is never chosen.
WaitingKeys newestWaitingExam(db::Connection& c) {
    const db::RecordSet rs = c.open(QStringLiteral(R"(
        SELECT M.IDNum, M.HospNum, M.RefNum, P.LastName, P.FirstName
          FROM CLINICAL_AREA.tbPulmoMaster M
          JOIN PATIENT_DATA.tbMaster P ON P.HospNum = M.HospNum
         WHERE M.requeststatus = 'X' AND M.RevenueID = 'PA'
         ORDER BY M.requestnum DESC LIMIT 1)"));
    // Raising here stops listFigures and searchFigures before they build anything, rather than
    // timing searches for empty keys.
    if (rs.isEmpty())
        throw db::DbError(QStringLiteral("The hospital has no exam waiting for its result."));
    // Taken by column position, so this order must follow the SELECT list above.
    return {rs.text(0), rs.text(1), rs.text(2), rs.text(3), rs.text(4)};
}

// Values are written into the floor's SQL text rather than bound, so embedded quotes are doubled.
// For example, O'NEIL becomes 'O''NEIL'.
QString literal(const QString& text) {
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// Upper-cased names starting with `prefix`: the range an index on the compared name
// answers, with the LIKE as the exact test.
QString nameRange(const QString& compared, const QString& prefix) {
    // The range is [upper, after), where after is upper with its last character's code raised by
    // one. For example, "dela" gives 'DELA' and 'DELB'. The prefix must hold at least one
    // character, since its last one is changed.
    const QString upper = prefix.toUpper();
    QString after = upper;
    after.back() = QChar(after.back().unicode() + 1);
    QString pattern = upper;
    // Backslashes are escaped first, so the backslashes added for % and _ are not doubled
    // afterwards. For example, A_B becomes the pattern A\_B% under ESCAPE '\'.
    pattern.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('%'), QLatin1String("\\%"))
        .replace(QLatin1Char('_'), QLatin1String("\\_"));
    // %1 appears three times, so the compared expression is repeated in each test. It must match
    // the expression the name index was built on for the range to use that index.
    return QStringLiteral("%1 >= %2 AND %1 < %3 AND %1 LIKE %4 ESCAPE '\\'")
        .arg(compared, literal(upper), literal(after), literal(pattern + QLatin1Char('%')));
}

// The program's own statement with its table `table` (under `alias`) read as `source` gives
// it instead: the same columns and conditions, the rows reached through other indexes. A
// statement that first names its candidate lines ("FROM (SELECT requestnum ...) K CROSS JOIN
// table alias ... alias.requestnum = K.requestnum AND") has them replaced too. Raises DbError
// unless the statement reads the table once.
QByteArray readThrough(const QList<QByteArray>& recorded, const QString& table,
                       const QString& alias, const QString& source) {
    // A search that ran no statement, or several, has no single statement to rewrite, so the
    // figure cannot have a floor.
    if (recorded.size() != 1)
        throw db::DbError(QStringLiteral("The search ran %1 statements.").arg(recorded.size()));
    QString sql = QString::fromUtf8(recorded.constFirst());
    // The regex matches FROM, an optional candidate subquery ending in ") K CROSS JOIN", then the
    // table under its alias, then any INDEXED BY or NOT INDEXED hint. The hint is swallowed so the
    // source's own index choice replaces it. Inverted greediness makes .* stop at the first ") K
    // CROSS JOIN", and dot-matches-everything lets the subquery span lines.
    const QRegularExpression from(
        QStringLiteral("\\bFROM\\s+(\\(\\s*SELECT\\s+requestnum\\b.*\\)\\s+K\\s+CROSS\\s+JOIN\\s+)?"
                       "%1\\s+%2\\b"
                       "(\\s+(INDEXED\\s+BY\\s+\\w+|NOT\\s+INDEXED)\\b)?")
            .arg(QRegularExpression::escape(table), alias),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption |
            QRegularExpression::InvertedGreedinessOption);
    // Only the first match is used. A statement that read the table twice would have only its
    // first read rewritten.
    const QRegularExpressionMatch match = from.match(sql);
    if (!match.hasMatch())
        throw db::DbError(QStringLiteral("The search does not read %1: %2").arg(table, sql));
    // The candidate group is captured only when the statement named its candidate lines first. The
    // join condition on K then has to go as well.
    const bool candidates = !match.captured(1).isEmpty();
    // The whole matched span is replaced. For example, FROM CLINICAL_AREA.tbPulmoMaster M INDEXED
    // BY x WHERE ... becomes FROM (SELECT * FROM ... WHERE IDNum = '...') M WHERE ...
    sql.replace(match.capturedStart(), match.capturedLength(), QStringLiteral("FROM ") + source);
    // The old K subquery is gone, so its join condition would name a column the new source lacks.
    // Every occurrence is removed, and the program's other conditions stay as the exact test.
    if (candidates)
        sql.remove(QRegularExpression(
            QStringLiteral("\\b%1\\.requestnum\\s*=\\s*K\\.requestnum\\s+AND\\b").arg(alias),
            QRegularExpression::CaseInsensitiveOption));
    return sql.toUtf8();
}

// Escaped before it goes into the regex in readThrough, so its dot is matched literally.
const QString kRequestLines = QStringLiteral("CLINICAL_AREA.tbPulmoMaster");

// The lines of one key, read through that key's own index; the statement names the request
// lines `alias`.
BareFloor byKey(const QString& index, const QString& column, const QString& key,
                const QString& alias = QStringLiteral("M")) {
    // Values are captured by copy because the floor runs after this call has returned. SELECT *
    // keeps every column under the old alias, so the program's references such as M.IDNum still
    // resolve. The request-transaction figures pass alias P.
    return [index, column, key, alias](const QList<QByteArray>& recorded) {
        return QList<QByteArray>{
            readThrough(recorded, kRequestLines, alias,
                        QStringLiteral("(SELECT * FROM %1 INDEXED BY %2 WHERE %3 = %4) %5")
                            .arg(kRequestLines, index, column, literal(key), alias))};
    };
}

// The hospital numbers of the patients whose last name starts with `prefix`, from the name
// indexes of the patient master and of the walk-in patients.
QString patientsNamed(const QString& prefix) {
    // The UNION ALL takes the master's patients first, then walk-in patients with no master row,
    // so a patient found in both is listed once. The whole set is named K with the single column
    // HospNum.
    return QStringLiteral(R"(
        (SELECT HospNum FROM PATIENT_DATA.tbMaster INDEXED BY ix_master_lastname_compared
          WHERE %1
         UNION ALL
         SELECT W.HospNum FROM PATIENT_DATA.tbCashPatient W
                INDEXED BY ix_cashpatient_lastname_compared
          WHERE %2
            AND NOT EXISTS (SELECT 1 FROM PATIENT_DATA.tbMaster Q WHERE Q.HospNum = W.HospNum)) K)")
        .arg(nameRange(QStringLiteral("UPPER(COALESCE(LastName,''))"), prefix),
             nameRange(QStringLiteral("UPPER(COALESCE(W.LastName,''))"), prefix));
}

// The lines of the patients of that name: the patients from the name indexes, their lines
// by hospital number; the program's own conditions stay the exact test.
BareFloor byLastName(const QString& prefix, const QString& alias = QStringLiteral("M")) {
    // The new FROM joins the name set K to the request lines through their hospital-number index.
    // A recorded K CROSS JOIN is replaced by this K, which has no requestnum, which is why
    // readThrough drops that condition.
    return [prefix, alias](const QList<QByteArray>& recorded) {
        return QList<QByteArray>{
            readThrough(recorded, kRequestLines, alias,
                        QStringLiteral("%1 JOIN %2 %3 INDEXED BY ix_pulmomaster_hospnum "
                                       "ON %3.HospNum = K.HospNum")
                            .arg(patientsNamed(prefix), kRequestLines, alias))};
    };
}

// The result inquiry's regular patients of that name, from the name index.
BareFloor inquiryByLastName(const QString& prefix) {
    // Only the master is read through its name index and joined back as P, so any other table the
    // inquiry joins is read as the program reads it.
    return [prefix](const QList<QByteArray>& recorded) {
        return QList<QByteArray>{readThrough(
            recorded, QStringLiteral("PATIENT_DATA.tbMaster"), QStringLiteral("P"),
            QStringLiteral("(SELECT HospNum FROM PATIENT_DATA.tbMaster INDEXED BY "
                           "ix_master_lastname_compared WHERE %1) K "
                           "JOIN PATIENT_DATA.tbMaster P ON P.HospNum = K.HospNum")
                .arg(nameRange(QStringLiteral("UPPER(COALESCE(LastName,''))"), prefix)))};
    };
}

// The search is copied into two callables. One runs it and discards the rows, the other runs it
// again and returns its record count as the figure's row answer.
Figure searchFigure(const QString& name, const std::function<db::RecordSet()>& search,
                    const BareFloor& bareFloor = nullptr) {
    return {name,    [search] { search(); },
            [] {},   bareFloor,
            nullptr, [search] { return qint64(search().recordCount()); }};
}

Figure worklistSearchFigure(db::Connection& c, WorklistMode mode, const QString& searchBy,
                            const QString& text, const BareFloor& bareFloor) {
    // An empty result means the worklist offers no search of that label, which is reported as a
    // DbError naming it.
    const auto call = results::worklistSearch(mode, searchBy, text);
    if (!call) throw db::DbError(QStringLiteral("The worklist has no search by %1.").arg(searchBy));
    const QString list = mode == WorklistMode::Results ? QStringLiteral("worklist search")
                                                       : QStringLiteral("cancellation search");
    // The connection is captured by reference, so it must outlive every figure built here. The
    // search call is copied in.
    return searchFigure(
        QStringLiteral("%1, %2 \"%3\"").arg(list, searchBy, text),
        [&c, call = *call] { return call.run(c); }, bareFloor);
}

// Each run calls the procedure with the same arguments on the connection, which is captured by
// reference.
Figure callFigure(db::Connection& c, const QString& name, const QString& procedure,
                  const QVariantList& args, const BareFloor& bareFloor = nullptr) {
    return searchFigure(
        name, [&c, procedure, args] { return c.call(procedure, args); }, bareFloor);
}

}  // namespace

std::vector<Figure> listFigures(db::Connection& c) {
    const WaitingKeys key = newestWaitingExam(c);
    const QString requestTransactions = QStringLiteral("CLINICAL_AREA.spPulmo_RequestTransaction");
    // Gives the "LAST, FIRST" form the request-transaction procedure is given. For example, CRUZ
    // and ANA give "CRUZ, ANA".
    const QString fullName = QStringLiteral("%1, %2").arg(key.lastName, key.firstName);
    // The floor for the full-name transaction list filters only by last name under alias P,
    // leaving the program's conditions to match the first name. The loads and the user log get no
    // floor.
    std::vector<Figure> figures = {
        callFigure(
            c, QStringLiteral("re-print chargeslip, slips of admission \"%1\"").arg(key.idNum),
            QStringLiteral("CLINICAL_AREA.sp_pulmo_getchargeslip"), {key.idNum},
            byKey(QStringLiteral("ix_pulmomaster_idnum"), QStringLiteral("IDNum"), key.idNum)),
        callFigure(c,
                   QStringLiteral("re-print chargeslip, lines of slip \"%1\"").arg(key.chargeSlip),
                   QStringLiteral("CLINICAL_AREA.sp_pulmo_getchargeslipbyrefnum"), {key.chargeSlip},
                   byKey(QStringLiteral("ix_pulmomaster_refnum"), QStringLiteral("RefNum"),
                         key.chargeSlip)),
        callFigure(c, QStringLiteral("request transactions, \"%1\"").arg(fullName),
                   requestTransactions, {QStringLiteral("PA"), fullName},
                   byLastName(key.lastName, QStringLiteral("P"))),
        callFigure(c,
                   QStringLiteral("request transactions, hospital number \"%1\"").arg(key.hospNum),
                   requestTransactions, {QStringLiteral("PA"), key.hospNum},
                   byKey(QStringLiteral("ix_pulmomaster_hospnum"), QStringLiteral("HospNum"),
                         key.hospNum, QStringLiteral("P"))),
        callFigure(c, QStringLiteral("worklist load"),
                   QStringLiteral("Clinical_Area.sp_PulmoGetResultsEntry"), {QString()}),
        callFigure(c, QStringLiteral("cancellation list load"),
                   QStringLiteral("Clinical_Area.sp_PulmoGetCancelRequest"), {}),
        callFigure(c, QStringLiteral("user log, all records"),
                   QStringLiteral("Clinical_Area.sp_ZOR_Search_User"),
                   {QStringLiteral("3"), QString(), QString()}),
    };
    // The registered out-patients of a name (the out-patient display window, the patient
    // checks, the Registered OPD List both ways) and the exam list of the report options:
    // their floor is their own statement, which reads through the name and number indexes.
    const QString name = QStringLiteral("SANTOS1");
    // Uses a fixed name rather than the waiting exam's, and these figures carry no floor.
    figures.push_back(
        callFigure(c, QStringLiteral("registered out-patients, number or name \"%1\"").arg(name),
                   QStringLiteral("CLINICAL_AREA.sp_Search_SubRegisteredOPD"), {name}));
    // Scope "0" is labelled "current" and "1" is labelled "all". Both pass "0" as the second
    // argument and the same name.
    for (const QString& scope : {QStringLiteral("0"), QStringLiteral("1")})
        figures.push_back(
            callFigure(c,
                       QStringLiteral("Registered OPD List, %1 by name \"%2\"")
                           .arg(scope == QLatin1String("0") ? QStringLiteral("current")
                                                            : QStringLiteral("all"),
                                name),
                       QStringLiteral("CLINICAL_AREA.spGlobal_RegisteredOPD"),
                       {scope, QStringLiteral("0"), name}));
    figures.push_back(callFigure(c, QStringLiteral("list of exams and supplies"),
                                 QStringLiteral("Clinical_Area.spPulmo_ListofExamsSupply"), {}));
    // Only the first letter of the waiting patient's last name, so this figure reads a large share
    // of the patients.
    const QString letter = key.lastName.left(1);
    // The arguments come from the inquiry's own builder for "Last Name", just as its window would
    // pass them.
    const QVariantList inquiry =
        *results::inquirySearchArguments(QStringLiteral("Last Name"), letter);
    // A letter takes a large share of the patients: the floor is the search's own statement.
    figures.push_back(searchFigure(
        QStringLiteral("result inquiry, patients by last name \"%1\"").arg(letter), [&c, inquiry] {
            return results::findInquiryPatients(c, results::InquiryPatients::Regular, inquiry);
        }));
    return figures;
}

// Each mode gets the admission, hospital number and last-name searches, and the cancellation list
// also gets the charge-slip search. That makes three figures for results, four for cancellation
// and one for the inquiry, eight in all.
std::vector<Figure> searchFigures(db::Connection& c) {
    const WaitingKeys key = newestWaitingExam(c);
    std::vector<Figure> figures;
    for (const WorklistMode mode : {WorklistMode::Results, WorklistMode::Cancellation}) {
        figures.push_back(worklistSearchFigure(
            c, mode, QStringLiteral("Admission No."), key.idNum,
            byKey(QStringLiteral("ix_pulmomaster_idnum"), QStringLiteral("IDNum"), key.idNum)));
        figures.push_back(worklistSearchFigure(c, mode, QStringLiteral("Hospital No."), key.hospNum,
                                               byKey(QStringLiteral("ix_pulmomaster_hospnum"),
                                                     QStringLiteral("HospNum"), key.hospNum)));
        if (mode == WorklistMode::Cancellation)
            figures.push_back(
                worklistSearchFigure(c, mode, QStringLiteral("Charge Slip"), key.chargeSlip,
                                     byKey(QStringLiteral("ix_pulmomaster_refnum"),
                                           QStringLiteral("RefNum"), key.chargeSlip)));
        figures.push_back(worklistSearchFigure(c, mode, QStringLiteral("Last Name"), key.lastName,
                                               byLastName(key.lastName)));
    }
    // The full last name, unlike the one letter of listFigures, so this inquiry has an indexed
    // floor through inquiryByLastName.
    const QVariantList inquiry =
        *results::inquirySearchArguments(QStringLiteral("Last Name"), key.lastName);
    figures.push_back(searchFigure(
        QStringLiteral("result inquiry, patients by last name \"%1\"").arg(key.lastName),
        [&c, inquiry] {
            return results::findInquiryPatients(c, results::InquiryPatients::Regular, inquiry);
        },
        inquiryByLastName(key.lastName)));
    return figures;
}
