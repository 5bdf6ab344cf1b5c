// Results: the pending-request worklist (result entry and cancellation), the result
// and entry records every result window loads and saves, and the result inquiry.
#include <QDateTime>

#include "hospitaldb/procedures/ProcedureSql.h"
#include "hospitaldb/procedures/Registration.h"
#include "platform/database/DateParsing.h"

namespace hospitaldb {
namespace {

// ---------------------------------------------------------------------------------------
// Worklist

// Which request lines a list shows: lines waiting for a result are the department's own
// exams (supplies, medicines and fees get no result); every waiting line can be cancelled.
enum class Waiting { ForResult, ForCancellation };

enum class Filter { All, LastName, FirstName, IdNum, HospNum, ChargeSlip };

// The worklist row layout (results/WorklistColumns.h), ordered by transdate, of the waiting
// lines that `condition` takes. A search by a number or a name first names the request
// numbers it can find at all (`candidates`: a SELECT of requestnum through that number's or
// that name's index), and the list starts from them instead of walking every waiting line.
// SQLite keeps the left side of a CROSS JOIN outside, so the candidates lead whatever the
// database's statistics say.
QString worklistSql(Waiting waiting, const QString& condition, const QString& candidates = {}) {
    const QString patientName =
        QStringLiteral("CASE WHEN P.HospNum IS NOT NULL THEN %1 ELSE %2 END")
            .arg(fullNameSql(QStringLiteral("P")),
                 fullNameOrSql(QStringLiteral("C"), QStringLiteral("''")));
    return QStringLiteral(R"(
        SELECT M.transdate, M.RefNum, M.PatientType, %1 AS PatientName,
               COALESCE(E.ZorExam, O.OtherRevenue, I.ItemName,
                        CASE WHEN R.DoctorID IS NOT NULL THEN %2 END, M.ItemID) AS Examination,
               M.requestnum,
               COALESCE(NULLIF(M.DoctorName, ''), %3) AS DoctorName,
               M.HospNum, M.IDNum, M.ItemID, M.RevenueID, M.Quantity, M.Amount
          FROM %6CLINICAL_AREA.tbPulmoMaster M
          LEFT JOIN PATIENT_DATA.tbMaster P ON P.HospNum = M.HospNum
          LEFT JOIN PATIENT_DATA.tbCashPatient C ON C.HospNum = M.HospNum
          LEFT JOIN BUILD_FILE.tbcoZorExam E ON M.RevenueID = 'PA' AND E.ZorExamID = M.ItemID
          LEFT JOIN BUILD_FILE.tbcoOtherRevenue O
                 ON O.OtherRevenueID = M.ItemID AND O.RevenueID = M.RevenueID
          LEFT JOIN INVENTORY.tbInvMaster I ON M.RevenueID <> 'PA' AND I.ItemID = M.ItemID
          LEFT JOIN BUILD_FILE.tbcodoctor R ON M.RevenueID = 'MD' AND R.DoctorID = M.ItemID
          LEFT JOIN BUILD_FILE.tbcodoctor D ON D.DoctorID = M.DoctorID
         WHERE %7M.requeststatus = 'X' %4 AND (%5)
         ORDER BY M.transdate, M.requestnum)")
        .arg(
            patientName, fullNameSql(QStringLiteral("R")),
            fullNameOrSql(QStringLiteral("D"), QStringLiteral("''")),
            waiting == Waiting::ForResult ? QStringLiteral("AND M.RevenueID = 'PA'") : QString(),
            condition,
            candidates.isEmpty() ? QString() : QStringLiteral("(%1) K CROSS JOIN ").arg(candidates),
            candidates.isEmpty() ? QString() : QStringLiteral("M.requestnum = K.requestnum AND "));
}

// The request lines of one number (a column of tbPulmoMaster with its own index).
QString linesOfNumber(const QString& column) {
    return QStringLiteral("SELECT requestnum FROM CLINICAL_AREA.tbPulmoMaster WHERE %1 = :Key")
        .arg(column);
}

// A last name as the worklist sends it: "SMITH," (the part before a first name) keeps
// its comma, which is no part of the name.
QString lastNamePart(const QString& text) {
    QString name = text.trimmed();
    if (name.endsWith(QLatin1Char(','))) name.chop(1);
    return name.trimmed();
}

db::ProcedureCatalog::Body worklist(Waiting waiting, Filter filter) {
    return [waiting, filter](Connection& c, const ProcedureArguments& args) {
        const QString lastName = QStringLiteral("COALESCE(P.LastName, C.LastName)");
        const QString firstName = QStringLiteral("COALESCE(P.FirstName, C.FirstName)");
        switch (filter) {
            case Filter::All:
                return c.open(worklistSql(waiting, QStringLiteral("1 = 1")));
            case Filter::LastName: {
                const QString name = lastNamePart(args.text("LastName"));
                if (name.isEmpty()) return c.open(worklistSql(waiting, QStringLiteral("1 = 1")));
                return c.open(
                    worklistSql(waiting, startsWithText(lastName, QStringLiteral(":Last")),
                                hasPrefixRange(name) ? linesOfLastName() : QString()),
                    QVariantMap{{QStringLiteral("Last"), name}});
            }
            case Filter::FirstName: {
                const QString name = lastNamePart(args.text("LastName"));
                return c.open(worklistSql(waiting,
                                          startsWithText(lastName, QStringLiteral(":Last")) +
                                              QStringLiteral(" AND ") +
                                              startsWithText(firstName, QStringLiteral(":First")),
                                          hasPrefixRange(name) ? linesOfLastName() : QString()),
                              QVariantMap{{QStringLiteral("Last"), name},
                                          {QStringLiteral("First"), args.trimmed("FirstName")}});
            }
            case Filter::IdNum:
                return c.open(worklistSql(waiting, QStringLiteral("1 = 1"),
                                          linesOfNumber(QStringLiteral("IDNum"))),
                              QVariantMap{{QStringLiteral("Key"), args.trimmed("IdNum")}});
            case Filter::HospNum:
                return c.open(worklistSql(waiting, QStringLiteral("1 = 1"),
                                          linesOfNumber(QStringLiteral("HospNum"))),
                              QVariantMap{{QStringLiteral("Key"), args.trimmed("HospNum")}});
            case Filter::ChargeSlip:
                return c.open(worklistSql(waiting, QStringLiteral("1 = 1"),
                                          linesOfNumber(QStringLiteral("RefNum"))),
                              QVariantMap{{QStringLiteral("Key"), args.trimmed("ChargeSlip")}});
        }
        return RecordSet();
    };
}

// ---------------------------------------------------------------------------------------
// Result record and entry record

// A request number argument: the stored key is a whole number.
qint64 requestNumber(const ProcedureArguments& args) {
    bool ok = false;
    const qint64 number = args.trimmed("RequestNum").toLongLong(&ok);
    if (!ok)
        throw db::DbError(QStringLiteral("The request number \"%1\" is not a number.")
                              .arg(args.trimmed("RequestNum")));
    return number;
}

// A date-time argument as stored (ISO text); NULL when empty. A QDateTime is taken as it
// is; a text must read as a date (with or without its time).
QVariant storedDateTime(const ProcedureArguments& args, QAnyStringView name, const QString& what) {
    const QVariant value = args.value(name);
    if (value.typeId() == QMetaType::QDateTime) return db::isoDateTime(value.toDateTime());
    if (value.typeId() == QMetaType::QDate) return db::isoDateTime(value.toDate().startOfDay());
    const QString text = args.trimmed(name);
    if (text.isEmpty()) return QVariant(QMetaType(QMetaType::QString));
    QDateTime dt = db::fromIsoDateTime(text);
    for (const char* format : {"M/d/yyyy h:mm:ss AP", "M/d/yyyy h:mm AP", "M/d/yyyy H:mm:ss"}) {
        if (dt.isValid()) break;
        dt = QDateTime::fromString(text, QLatin1String(format));
    }
    if (!dt.isValid()) {
        const QDate date = parseDateText(text);
        if (date.isValid()) dt = date.startOfDay();
    }
    if (!dt.isValid())
        throw db::DbError(QStringLiteral("The %1 \"%2\" is not a date.").arg(what, text));
    return db::isoDateTime(dt);
}

RecordSet searchResult(Connection& c, const ProcedureArguments& args) {
    return c.open(QStringLiteral(R"(
        SELECT requestnum, HospNum, IDNum, ItemID, transdate, resultdate, PatientType, UserID,
               DoctorID, result
          FROM CLINICAL_AREA.tbPulmoResult WHERE requestnum = :RequestNum)"),
                  QVariantMap{{QStringLiteral("RequestNum"), requestNumber(args)}});
}

// One row per request number, whatever the mode ("0" new, "1" again) says. Whether a
// save may write it at all is the result window's to decide: a new result first claims its
// request line in the same transaction, so of two workstations entering one line's result
// the second is refused before it gets here; a reopened result is corrected in place.
RecordSet saveResult(Connection& c, const ProcedureArguments& args) {
    c.execute(QStringLiteral(R"(
        INSERT INTO CLINICAL_AREA.tbPulmoResult
            (requestnum, HospNum, IDNum, ItemID, transdate, resultdate, PatientType, UserID,
             DoctorID, result, SavedAt)
        VALUES (:RequestNum, :HospNum, :IdNum, :ItemID, :TransDate, :ResultDate, :PatientType,
                :UserID, :DoctorID, :Result, :Now)
        ON CONFLICT (requestnum) DO UPDATE SET
            HospNum = excluded.HospNum, IDNum = excluded.IDNum, ItemID = excluded.ItemID,
            transdate = excluded.transdate, resultdate = excluded.resultdate,
            PatientType = excluded.PatientType, UserID = excluded.UserID,
            DoctorID = excluded.DoctorID, result = excluded.result, SavedAt = excluded.SavedAt)"),
              QVariantMap{{QStringLiteral("RequestNum"), requestNumber(args)},
                          {QStringLiteral("HospNum"), args.trimmed("HospNum")},
                          {QStringLiteral("IdNum"), args.trimmed("IdNum")},
                          {QStringLiteral("ItemID"), args.text("ItemID")},
                          {QStringLiteral("TransDate"),
                           storedDateTime(args, "TransDate", QStringLiteral("transaction date"))},
                          {QStringLiteral("ResultDate"),
                           storedDateTime(args, "ResultDate", QStringLiteral("result date"))},
                          {QStringLiteral("PatientType"), args.text("PatientType")},
                          {QStringLiteral("UserID"), args.text("UserID")},
                          {QStringLiteral("DoctorID"), args.text("DoctorID")},
                          {QStringLiteral("Result"), args.text("Result")},
                          {QStringLiteral("Now"), nowText(c)}});
    return {};
}

constexpr int kEntryValues = 26;

QString valueColumn(int k) { return QStringLiteral("Value%1").arg(k); }

QStringList saveEntryArguments() {
    QStringList names{QStringLiteral("Mode"), QStringLiteral("RequestNum")};
    for (int k = 1; k <= kEntryValues; ++k) names << valueColumn(k);
    return names;
}

// Argument k (from 3) is stored in Value(k-2). The standard forms send 19 or 20 values
// (the last three their pulmonologist, employee and time of collection), the blood gas
// form 28.
RecordSet saveEntry(Connection& c, const ProcedureArguments& args) {
    const int count = static_cast<int>(args.values().size());
    if (count != 19 && count != 20 && count != 28)
        throw db::DbError(
            QStringLiteral("CLINICAL_AREA.sp_PulmoSaveEntry takes 19, 20 or 28 values, not %1.")
                .arg(count));
    const bool standard = count != 28;
    QVariantMap binds{
        {QStringLiteral("RequestNum"), requestNumber(args)},
        {QStringLiteral("Layout"), standard ? QStringLiteral("S") : QStringLiteral("G")},
        {QStringLiteral("Now"), nowText(c)}};
    const QVariant null(QMetaType(QMetaType::QString));
    QVariant timeCollect = null;
    if (standard && count == 20)
        timeCollect = storedDateTime(args, "Value18", QStringLiteral("time of collection"));
    for (int k = 1; k <= kEntryValues; ++k) {
        QVariant value = k + 2 <= count ? QVariant(args.text(valueColumn(k))) : null;
        if (standard && k == 18) value = timeCollect;
        binds.insert(valueColumn(k), value);
    }
    binds.insert(QStringLiteral("Pulmonologist"), standard ? QVariant(args.text("Value16")) : null);
    binds.insert(QStringLiteral("EmployeeID"), standard ? QVariant(args.text("Value17")) : null);
    binds.insert(QStringLiteral("TimeCollect"), timeCollect);

    QStringList columns, marks, updates;
    for (int k = 1; k <= kEntryValues; ++k) columns << valueColumn(k);
    columns << QStringLiteral("pulmonologist") << QStringLiteral("EmployeeID")
            << QStringLiteral("TimeCollect");
    for (const QString& column : columns) {
        const QString mark = column == QLatin1String("pulmonologist")
                                 ? QStringLiteral(":Pulmonologist")
                                 : QLatin1Char(':') + column;
        marks << mark;
        updates << column + QStringLiteral(" = excluded.") + column;
    }
    c.execute(QStringLiteral(R"(
        INSERT INTO CLINICAL_AREA.tbPulmoResultEntry (requestnum, Layout, %1, SavedAt)
        VALUES (:RequestNum, :Layout, %2, :Now)
        ON CONFLICT (requestnum) DO UPDATE SET Layout = excluded.Layout, %3,
            SavedAt = excluded.SavedAt)")
                  .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")),
                       updates.join(QStringLiteral(", "))),
              binds);
    return {};
}

// Layout, requestnum, Value1..Value26, then the standard form's named values and the
// blood gas form's named values.
RecordSet retrieveResults(Connection& c, const ProcedureArguments& args) {
    QStringList values;
    for (int k = 1; k <= kEntryValues; ++k) values << valueColumn(k);
    const auto gas = [](int k, const char* name) {
        return QStringLiteral("CASE WHEN Layout = 'G' THEN Value%1 END AS %2")
            .arg(k)
            .arg(QLatin1String(name));
    };
    const QStringList named{gas(1, "SampleNum"),       gas(2, "AccessionNum"),
                            gas(3, "TimeAnalysis"),    gas(4, "TimeDrawn"),
                            gas(5, "SampleType"),      gas(6, "Temperature"),
                            gas(25, "Interpretation"), gas(26, "Result19")};
    return c.open(QStringLiteral(R"(
        SELECT Layout, requestnum, %1, pulmonologist, EmployeeID, TimeCollect, %2
          FROM CLINICAL_AREA.tbPulmoResultEntry WHERE requestnum = :RequestNum)")
                      .arg(values.join(QStringLiteral(", ")), named.join(QStringLiteral(", "))),
                  QVariantMap{{QStringLiteral("RequestNum"), requestNumber(args)}});
}

// ---------------------------------------------------------------------------------------
// Result inquiry

// The patients of one kind found by name ('L': last and first name, each a beginning) or
// by hospital number ('H', whole): hospital number and name first, by name.
db::ProcedureCatalog::Body inquiryPatients(const QString& table) {
    return [table](Connection& c, const ProcedureArguments& args) {
        const bool byNumber =
            args.trimmed("Mode").compare(QLatin1String("H"), Qt::CaseInsensitive) == 0;
        QString condition = QStringLiteral("P.HospNum = :HospNum");
        if (!byNumber) {
            // The last name's stretch of the name index narrows the search; the LIKEs decide.
            condition =
                hasPrefixRange(args.trimmed("LastName"))
                    ? prefixRangeSql(QStringLiteral("P.LastName"), QStringLiteral(":Last")) +
                          QStringLiteral(" AND ")
                    : QString();
            condition += startsWithText(QStringLiteral("P.LastName"), QStringLiteral(":Last")) +
                         QStringLiteral(" AND ") +
                         startsWithText(QStringLiteral("COALESCE(P.FirstName, '')"),
                                        QStringLiteral(":First"));
        }
        const QVariantMap binds =
            byNumber ? QVariantMap{{QStringLiteral("HospNum"), args.trimmed("HospNum")}}
                     : QVariantMap{{QStringLiteral("Last"), args.trimmed("LastName")},
                                   {QStringLiteral("First"), args.trimmed("FirstName")}};
        return c.open(QStringLiteral(R"(
            SELECT P.HospNum, %1 AS PatientName, P.BirthDate, P.Sex
              FROM PATIENT_DATA.%2 P
             WHERE %3
             ORDER BY P.LastName, P.FirstName, P.MiddleName, P.HospNum)")
                          .arg(fullNameSql(QStringLiteral("P")), table, condition),
                      binds);
    };
}

// The resulted request lines of one patient, newest first, with the patient's name.
RecordSet patientResults(Connection& c, const ProcedureArguments& args) {
    const bool cash = args.trimmed("CashPatient") == QLatin1String("Y");
    return c.open(QStringLiteral(R"(
        SELECT M.requestnum AS "Trans. No.", M.transdate AS "trans. date",
               COALESCE(E.ZorExam, M.ItemID) AS "Exam",
               COALESCE(R.UserID, M.UserID) AS "user id",
               P.LastName AS "last name", P.FirstName AS "first name",
               P.MiddleName AS "middle name"
          FROM CLINICAL_AREA.tbPulmoMaster M
          JOIN PATIENT_DATA.%1 P ON P.HospNum = M.HospNum
          LEFT JOIN CLINICAL_AREA.tbPulmoResult R ON R.requestnum = M.requestnum
          LEFT JOIN BUILD_FILE.tbcoZorExam E ON E.ZorExamID = M.ItemID
         WHERE M.HospNum = :HospNum AND M.requeststatus = 'W'
         ORDER BY M.transdate DESC, M.requestnum DESC)")
                      .arg(cash ? QStringLiteral("tbCashPatient") : QStringLiteral("tbMaster")),
                  QVariantMap{{QStringLiteral("HospNum"), args.trimmed("HospNum")}});
}

const ProcedureRegistration resultProceduresRegistration([](db::ProcedureCatalog& catalog) {
    const QStringList lastName{QStringLiteral("LastName")};
    const QStringList fullName{QStringLiteral("LastName"), QStringLiteral("FirstName")};
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_PulmoGetResultsEntry"), lastName,
                worklist(Waiting::ForResult, Filter::LastName));
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_Pulmogetpatientbyfirstname"), fullName,
                worklist(Waiting::ForResult, Filter::FirstName));
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_Pulmogetpatientbyidnum"), {"IdNum"},
                worklist(Waiting::ForResult, Filter::IdNum));
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_Pulmogetpatientbyhospnum"), {"HospNum"},
                worklist(Waiting::ForResult, Filter::HospNum));

    // The cancellation list takes no argument: every waiting line.
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_PulmoGetCancelRequest"), {},
                worklist(Waiting::ForCancellation, Filter::All));
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_Pulmogetcancelbylastname"), lastName,
                worklist(Waiting::ForCancellation, Filter::LastName));
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_Pulmogetcancelbyfirstname"), fullName,
                worklist(Waiting::ForCancellation, Filter::FirstName));
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_PulmogetcancelbyChargeSlip"), {"ChargeSlip"},
                worklist(Waiting::ForCancellation, Filter::ChargeSlip));
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_Pulmogetcancelbyidnum"), {"IdNum"},
                worklist(Waiting::ForCancellation, Filter::IdNum));
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_Pulmogetcancelbyhospnum"), {"HospNum"},
                worklist(Waiting::ForCancellation, Filter::HospNum));

    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmosearchresult"), {"RequestNum"}, searchResult);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmosaveresult"),
                {"Mode", "HospNum", "IdNum", "RequestNum", "ItemID", "TransDate", "ResultDate",
                 "PatientType", "UserID", "DoctorID", "Result"},
                saveResult);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_PulmoSaveEntry"), saveEntryArguments(), saveEntry);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_PulmoRetrieveResults"), {"RequestNum"},
                retrieveResults);

    const QStringList patientSearch{QStringLiteral("Mode"), QStringLiteral("LastName"),
                                    QStringLiteral("FirstName"), QStringLiteral("HospNum")};
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmogetpatient"), patientSearch,
                inquiryPatients(QStringLiteral("tbMaster")));
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmocashgetpatient"), patientSearch,
                inquiryPatients(QStringLiteral("tbCashPatient")));
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmogetpatresult"), {"CashPatient", "HospNum"},
                patientResults);
});

}  // namespace
}  // namespace hospitaldb
