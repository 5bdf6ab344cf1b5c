// O'BRIEN's ward requests (admission 260002) with their rows in the ward's two request files
// written as the ward's programs, the pharmacy's and this program's earlier versions leave them.
// Each shape is listed by the inbox, charged on the first save for what the window showed, with
// that asking's row of each file stamped with the slip and no other row of any department
// touched; each request line's result then marks its own rows and no others, an exam's
// cancellation revokes its own rows and no others, the inbox's Revoke revokes the request's pending
// lines of both files, and the pharmacy status window's Revoke a pharmacy line and its own twin.
#include <QMap>
#include <QTest>

#include "assessment/AssessmentWindows.h"
#include "assessment/frmCancel.h"
#include "charges/ChargePosting.h"
#include "charges/ChargePreFill.h"
#include "platform/Clock.h"
#include "platform/components/clsDrug.h"
#include "platform/database/Connection.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/HandOver.h"
#include "results/ResultHandOver.h"
#include "results/ResultRecord.h"
#include "services/ProgramContext.h"
#include "tests/results/ResultTestSupport.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/TestMain.h"
#include "tests/ward/ListedRequestLine.h"
#include "ward/CommunicationQueries.h"

namespace {

// One ward row: "N3|status|number|quantity|date|slip|code|department|item|revenue", N for the
// communication file and L for the log book, the digit its NurseLineID less kFirstRow (past the
// demo's rows); "~" stores NULL. Unless given, the request code is "01" and the line the
// department's ABG (department and revenue "PA", item P003). A line to another department is
// the department's own line to it (requested by "PA"); a department is stored as given ("pa ").
constexpr int kFirstRow = 100;

// The serving department of a row's fields as every reader of the ward's files reads it.
QString servingDepartment(const QStringList& fields) {
    return fields.value(7, QStringLiteral("PA")).trimmed().toUpper();
}

void writeWardRow(db::Connection& c, const QString& row) {
    const QStringList f = row.split(u'|');
    const auto stored = [](const QString& value) {
        return value == QLatin1String("~") ? QVariant(QMetaType::fromType<QString>())
                                           : QVariant(value);
    };
    const QString table = f[0].startsWith(u'N') ? QStringLiteral("tbNurseCommunicationFile")
                                                : QStringLiteral("tbNurseLogBook");
    const QString department = f.value(7, QStringLiteral("PA"));
    c.execute(
        QStringLiteral("INSERT INTO STATION.%1 (NurseLineID, HospNum, IdNum, PatientType, "
                       "ItemID, Amount, DepartmentID, RevenueID, RequestingDeptID, "
                       "DoctorID, Description, Type, RecordStatus, RequestNum, Quantity, "
                       "RequestDate, referencenum, RequestCode) VALUES (?, '100002', "
                       "'260002', 'I', ?, 1980.00, ?, ?, ?, 'D003', 'ARTERIAL BLOOD GAS', "
                       "'ROUTINE', ?, ?, ?, ?, ?, ?)")
            .arg(table),
        {kFirstRow + f[0].mid(1).toInt(), f.value(8, QStringLiteral("P003")), department,
         f.value(9, QStringLiteral("PA")),
         servingDepartment(f) == QLatin1String("PA") ? QStringLiteral("NS") : QStringLiteral("PA"),
         stored(f[1]), stored(f[2]), stored(f[3]), stored(f[4]), stored(f[5]),
         f.value(6, QStringLiteral("01"))});
}

// Every row of admission 260002 in both files ("N1", "L2", ...): its status and slip.
QMap<QString, QString> wardRows(db::Connection& c) {
    QMap<QString, QString> rows;
    for (db::RecordSet rs = c.open(
             QStringLiteral("SELECT 'N' || (NurseLineID - :First), COALESCE(RecordStatus, '~') || "
                            "'|' || COALESCE(referencenum, '~') FROM "
                            "STATION.tbNurseCommunicationFile WHERE TRIM(IdNum) = '260002' UNION "
                            "ALL SELECT 'L' || (NurseLineID - :First), COALESCE(RecordStatus, "
                            "'~') || '|' || COALESCE(referencenum, '~') FROM "
                            "STATION.tbNurseLogBook WHERE TRIM(IdNum) = '260002'"),
             QVariantMap{{QStringLiteral("First"), kFirstRow}});
         !rs.eof(); rs.moveNext())
        rows.insert(rs.text(0), rs.text(1));
    return rows;
}

// The rows as "N1 X|C5003PA, L1 ...", for a message.
QString shownRows(const QMap<QString, QString>& rows) {
    QStringList shown;
    for (auto row = rows.cbegin(); row != rows.cend(); ++row)
        shown << row.key() + u' ' + row.value();
    return shown.join(QStringLiteral(", "));
}

// `before` with the rows `ids` now `status`, carrying `slip` when one is given.
QMap<QString, QString> withRows(QMap<QString, QString> before, const QStringList& ids,
                                const QString& status, const QString& slip = QString()) {
    for (const QString& id : ids)
        before[id] = status + u'|' + (slip.isEmpty() ? before[id].section(u'|', 1) : slip);
    return before;
}

// The department's lines as the window's pre-fill shows them, those of the communication file's
// rows `keep` alone when given (the user deleted the others with F3), the first line's quantity
// typed over with `typedQuantity` when one is given.
ChargePosting chargeAsShown(db::Connection& c, const QStringList& keep,
                            QStringList* shown = nullptr, const QString& typedQuantity = {}) {
    ChargePosting charge;
    charge.mode = ChargeEntryMode::InPatient;
    charge.PatientType = QStringLiteral("I");
    charge.WardRequest = true;
    charge.PatientNumber = charge.IdNum = QStringLiteral("260002");
    charge.HospNum = QStringLiteral("100002");
    charge.Room = QStringLiteral("ICU1");
    charge.EmployeeCode = QStringLiteral("PA001");
    charge.DeptCode = QStringLiteral("PA");
    charge.SuppliesRevenueID = QStringLiteral("CS");
    charge.MedsRevenueID = QStringLiteral("PH");
    for (const WardRequestLine& line : readWardRequest(c, charge.PatientNumber, {}).lines) {
        const QString id = QStringLiteral("N%1").arg(line.wardRows.communicationLineID - kFirstRow);
        if (shown) *shown << id;
        if (!keep.isEmpty() && !keep.contains(id)) continue;
        charge.lines << line.row;
        charge.NurseRequestNums << line.requestNum;
        charge.WardRows << line.wardRows;
    }
    if (!typedQuantity.isEmpty() && !charge.lines.isEmpty())
        charge.lines[0][ChargeColumn::Quantity] = typedQuantity;
    return charge;
}

QStringList requestLinesOf(db::Connection& c, const QString& slip) {
    QStringList lines;
    for (db::RecordSet rs = c.open(QStringLiteral("SELECT requestnum FROM CLINICAL_AREA."
                                                  "tbPulmoMaster WHERE RefNum = ? ORDER BY 1"),
                                   {slip});
         !rs.eof(); rs.moveNext())
        lines << rs.text(0);
    return lines;
}

const QString kSameDay = QStringLiteral("2026-12-13 22:15:00");

// The department's communication-file rows of `rows` that are pending, in the order the window
// lists them (by request date as stored, then row).
QStringList pendingCommunicationRows(const QStringList& rows) {
    QList<std::pair<QString, int>> pending;
    for (const QString& row : rows) {
        const QStringList f = row.split(u'|');
        if (f[0].startsWith(u'N') && servingDepartment(f) == QLatin1String("PA") &&
            !QStringList{"X", "W", "R", "1", "C"}.contains(f[1].trimmed()))
            pending.append({f[4], f[0].mid(1).toInt()});
    }
    std::sort(pending.begin(), pending.end());
    QStringList ids;
    for (const auto& [date, line] : pending) ids << QStringLiteral("N%1").arg(line);
    return ids;
}

// Whether the pharmacy status list shows the communication file's row `line`.
bool statusListShows(db::Connection& c, qint64 line) {
    for (db::RecordSet rs = c.call(QStringLiteral("CLINICAL_AREA.spPulmo_PHStatus"), {QString()});
         !rs.eof(); rs.moveNext())
        if (rs.value(QStringLiteral("NurseLineID")).toLongLong() == line) return true;
    return false;
}

bool inboxLists(db::Connection& c, const QString& idNum) {
    for (db::RecordSet rs = c.call(QStringLiteral("CLINICAL_AREA.sp_pulmoCommunication"));
         !rs.eof(); rs.moveNext())
        if (rs.text(0) == idNum) return true;
    return false;
}

}  // namespace

class TestWardPairing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        Clock::setWorkstationClock([] { return QDateTime(QDate(2026, 12, 14), QTime(9, 0)); });
    }
    void cleanupTestCase() { Clock::setWorkstationClock({}); }
    void cleanup() {
        FormRegistry::instance().clear();
        fixture.reset();
    }
    void everyRoadTakesTheAskingsOwnRows_data();
    void everyRoadTakesTheAskingsOwnRows();
    void aRowWrittenAnewSinceTheChargeIsNotTaken();
    void aChargedRowTheWardWroteAgainIsFound_data();
    void aChargedRowTheWardWroteAgainIsFound();

private:
    // A fresh demo hospital whose ABG rows are `rows` alone.
    db::Connection& hospitalWith(const QStringList& rows) {
        FormRegistry::instance().clear();
        fixture.reset();
        fixture = std::make_unique<MainWindowFixture>(QStringLiteral("PA001"));
        db::Connection& c = fixture->db.connection();
        c.setServerClock([] { return QDateTime(QDate(2026, 12, 14), QTime(14, 7, 45)); });
        Program().DrugComponent->InitConnect(&c);
        registerAssessmentWindows();
        for (const char* table : {"tbNurseCommunicationFile", "tbNurseLogBook"})
            c.execute(QStringLiteral("DELETE FROM STATION.%1 WHERE IdNum = '260002'")
                          .arg(QLatin1String(table)));
        for (const QString& row : rows) writeWardRow(c, row);
        return c;
    }

    // Posts `charge` at its first save; its slip.
    static QString chargeFirstTime(db::Connection& c, const ChargePosting& charge) {
        try {
            return postCharge(c, charge).SlipNumber;
        } catch (const db::DbError& e) {
            [&] { QFAIL(qPrintable(e.message())); }();
        }
        return {};
    }

    std::unique_ptr<MainWindowFixture> fixture;
};

void TestWardPairing::everyRoadTakesTheAskingsOwnRows_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("keep");             // the shown lines charged; all when empty
    QTest::addColumn<QStringList>("charged");          // each charged line's rows: "N1+L2", or "N1"
    QTest::addColumn<QString>("code");                 // the request the inbox revokes
    QTest::addColumn<QStringList>("revoked");          // the rows it revokes
    QTest::addColumn<QStringList>("meanwhile");        // rows the ward writes after the window read
    QTest::addColumn<QString>("typed");                // a quantity typed over the first line
    QTest::addColumn<QString>("pharmacyLine");         // a line the pharmacy status window revokes
    QTest::addColumn<QStringList>("pharmacyRevoked");  // the rows it revokes; none: processed
    struct Shape {
        QStringList keep = {};
        QString code = QStringLiteral("01");
        QStringList revoked = {};  // the charged rows when empty
        QStringList meanwhile = {};
        QString typed = {};
        QString pharmacyLine = {};
        QStringList pharmacyRevoked = {};
    };
    const auto row = [](const char* tag, const QStringList& rows, const QStringList& charged,
                        const Shape& shape = {}) {
        QStringList chargedRows;
        for (const QString& line : charged) chargedRows << line.split(u'+');
        QTest::newRow(tag) << rows << shape.keep << charged << shape.code
                           << (shape.revoked.isEmpty() ? chargedRows : shape.revoked)
                           << shape.meanwhile << shape.typed << shape.pharmacyLine
                           << shape.pharmacyRevoked;
    };
    const QString d = kSameDay;
    const QString later = QStringLiteral("2026-12-13 22:30:00");
    // Controls: the log book in the order written, a request asked again on a later day.
    row("natural order", {"N1||50001|1|" + d + "|", "L1||50001|1|" + d + "|"}, {"N1+L1"});
    row("asked again on a later day",
        {"N1|W|50001|1|" + d + "|C4990PA", "L1|W|50001|1|" + d + "|C4990PA",
         "N2||50001|1|2026-12-14 07:00:00|", "L2||50001|1|2026-12-14 07:00:00|"},
        {"N2+L2"});
    // Asked again under one number at the same date, the log book holding the resulted first
    // asking's row after the new one's; its dates stored as a day, or not at all.
    for (const auto& [tag, logDate] :
         {std::pair{"asked again at the same date", kSameDay.toLatin1()},
          std::pair{"...dates a day", QByteArray("2026-12-13")},
          std::pair{"...dates NULL", QByteArray("~")}})
        row(tag,
            {"N1|W|50001|1|" + d + "|C4990PA", "N2||50001|1|" + d + "|",
             "L2||50001|1|" + QString::fromLatin1(logDate) + "|",
             "L3|W|50001|1|" + QString::fromLatin1(logDate) + "|C4990PA"},
            {"N2+L2"});
    row("first asking revoked in both files, asked again",
        {"N1|R|50001|1|" + d + "|", "N2||50001|1|" + d + "|", "L2||50001|1|" + d + "|",
         "L3|R|50001|1|" + d + "|"},
        {"N2+L2"});
    row("log-book line revoked at the ward", {"N1||50001|1|" + d + "|", "L1|R|50001|1|" + d + "|"},
        {"N1"});
    row("log-book line already charged",
        {"N1||50001|1|" + d + "|", "L1|X|50001|1|" + d + "|C4990PA"}, {"N1"});
    row("an equal asking charged, its communication-file row gone",
        {"N2||50001|1|" + d + "|", "L1|X|50001|1|" + d + "|C4990PA", "L2||50001|1|" + d + "|"},
        {"N2+L2"});
    // The earlier version charged the line of quantity 2 and stamped the log book's line of
    // quantity 1.
    row("as the earlier version left them",
        {"N1||50001|1|" + d + "|", "N2|X|50001|2|" + d + "|C4990PA", "L1||50001|2|" + d + "|",
         "L2|X|50001|1|" + d + "|C4990PA"},
        {"N1+L1"});
    row("log-book quantity NULL", {"N1||50001|1|" + d + "|", "L1||50001|~|" + d + "|"}, {"N1+L1"});
    row("log-book quantity empty", {"N1||50001|1|" + d + "|", "L1||50001||" + d + "|"}, {"N1+L1"});
    row("log-book quantity corrected", {"N1||50001|1|" + d + "|", "L1||50001|2|" + d + "|"},
        {"N1+L1"});
    row("asked again, one log-book line of two",
        {"N1||50001|1|" + d + "|", "N2||50001|1|" + d + "|", "L1||50001|1|" + d + "|"},
        {"N1+L1", "N2"});
    row("two requests without numbers",
        {"N1|||1|" + d + "||01", "N2|||1|" + d + "||02", "L1|||1|" + d + "||02",
         "L2|||1|" + d + "||01"},
        {"N1+L2", "N2+L1"}, {.code = QStringLiteral("02"), .revoked = {"N2", "L1"}});
    row("number NULL", {"N1||~|1|" + d + "|", "L1||~|1|" + d + "|"}, {"N1+L1"});
    row("number NULL and empty", {"N1||~|1|" + d + "|", "L1|||1|" + d + "|"}, {"N1+L1"});
    row("number blanks and NULL", {"N1||  |1|" + d + "|", "L1||~|1|" + d + "|"}, {"N1+L1"});
    // The user keeps one of two askings: the dates, then the quantities, pick its twin.
    const QStringList everyRow = {"N1", "N2", "L1", "L2"};
    row("the log book in the other order, by date",
        {"N1||50001|1|" + d + "|", "N2||50001|1|2026-12-14 07:00:00|",
         "L1||50001|1|2026-12-14 07:00:00|", "L2||50001|1|" + d + "|"},
        {"N1+L2"}, {.keep = {"N1"}, .revoked = everyRow});
    row("the log book in the other order, by quantity",
        {"N1||50001|1|" + d + "|", "N2||50001|2|" + d + "|", "L1||50001|2|" + d + "|",
         "L2||50001|1|" + d + "|"},
        {"N2+L1"}, {.keep = {"N2"}, .revoked = everyRow});

    // A line of a revenue code other than the department's, its supplies' or its medicines'.
    row("oxygen",
        {"N1||50009|4|" + d + "||01|PA|OX001|OX", "L1||50009|4|" + d + "||01|PA|OX001|OX"},
        {"N1+L1"});
    // The department's salbutamol line beside the pharmacy's line of the same item, as a ward
    // program with numbers and one without leaves them.
    const QString salbutamol = QStringLiteral("||01|PA|100001|PH");
    const QString pharmacy = QStringLiteral("||01|PH|100001|PH");
    row("another department's line, numbers of their own",
        {"N1||50004|3|" + d + salbutamol, "N2||50010|3|" + d + pharmacy,
         "L2||50010|3|" + d + pharmacy, "L1||50004|3|" + d + salbutamol},
        {"N1+L1"}, {.pharmacyLine = "N2", .pharmacyRevoked = {"N2", "L2"}});
    row("another department's line, both without numbers at one date",
        {"N1|||3|" + d + salbutamol, "N2|||3|" + d + pharmacy, "L1|||3|" + d + pharmacy,
         "L2|||3|" + d + salbutamol},
        {"N1+L2"}, {.pharmacyLine = "N2", .pharmacyRevoked = {"N2", "L1"}});
    row("another department's line, the department's without a log-book line",
        {"N1|||3|" + d + salbutamol, "N2|||3|" + d + pharmacy, "L2|||3|" + d + pharmacy}, {"N1"},
        {.pharmacyLine = "N2", .pharmacyRevoked = {"N2", "L2"}});

    // Two askings on one slip, their rows crossed: the communication file's written out of date
    // order, the log book's quantities NULL, a quantity typed over the first line.
    row("two askings on one slip, written out of date order",
        {"N1||50001|1|" + later + "|", "N2||50001|1|" + d + "|", "L1||50001|1|" + d + "|",
         "L2||50001|1|" + later + "|"},
        {"N2+L1", "N1+L2"});
    row("two askings on one slip, log-book quantities NULL",
        {"N1||50001|1|" + d + "|", "N2||50001|2|" + later + "|", "L1||50001|~|" + d + "|",
         "L2||50001|~|" + later + "|"},
        {"N1+L1", "N2+L2"});
    row("two askings on one slip, a quantity typed",
        {"N1||50001|1|" + d + "|", "N2||50001|1|" + later + "|", "L1||50001|1|" + d + "|",
         "L2||50001|1|" + later + "|"},
        {"N1+L1", "N2+L2"}, {.typed = QStringLiteral("2")});
    // The log book's line of the first asking written after the window read the request.
    row("a log-book line written late",
        {"N1||50001|1|" + d + "|", "N2||50001|1|" + later + "|", "L2||50001|1|" + later + "|"},
        {"N1+L3", "N2+L2"},
        {.revoked = {"N1", "N2", "L2"}, .meanwhile = {"L3||50001|1|" + d + "|"}});
    // A ward program writing 12-hour dates beside one writing the stored form, and a day alone.
    row("12-hour dates in the log book",
        {"N1||50001|1|2026-12-13 09:00:00|", "N2||50001|1|2026-12-13 13:00:00|",
         "L1||50001|1|12/13/2026 01:00 PM|", "L2||50001|1|12/13/2026 09:00 AM|"},
        {"N1+L2"}, {.keep = {"N1"}, .revoked = everyRow});
    row("a day alone before the times of that day",
        {"N1||50001|1|2026-12-13|", "N2||50001|1|2026-12-13 08:00:00|",
         "L1||50001|1|12/13/2026 08:00 AM|", "L2||50001|1|12/13/2026|"},
        {"N1+L2"}, {.keep = {"N1"}, .revoked = everyRow});
    // Two askings on one day, the log book's rows in the other order and its dates in another
    // common form: each asking takes its own row by the time of day.
    for (const auto& [tag, at1530, at1515] :
         {std::tuple{"dates with fractions of a second", "2026-12-13 22:30:00.000",
                     "2026-12-13 22:15:00.000"},
          std::tuple{"dates without seconds", "2026-12-13 22:30", "2026-12-13 22:15"},
          std::tuple{"dates with a T", "2026-12-13T22:30:00", "2026-12-13T22:15:00"},
          std::tuple{"dates with slashes", "2026/12/13 22:30:00", "2026/12/13 22:15:00"}})
        row(tag,
            {"N1||50001|1|" + d + "|", "N2||50001|1|" + later + "|",
             "L1||50001|1|" + QString::fromLatin1(at1530) + "|",
             "L2||50001|1|" + QString::fromLatin1(at1515) + "|"},
            {"N1+L2"}, {.keep = {"N1"}, .revoked = everyRow});

    // The serving department as other programs write it: padded, in lower case, in one file or
    // both. The department's line is still the department's; the pharmacy's and the central
    // supply's lines are still theirs, listed by the status window and revoked in both files.
    for (const char* department : {"pa", " PA"})
        row(qPrintable(
                QStringLiteral("the log book's department '%1'").arg(QLatin1String(department))),
            {"N1||50001|1|" + d + "|", "L1||50001|1|" + d + "||01|" + department}, {"N1+L1"});
    for (const auto& [tag, communication, logBook] :
         {std::tuple{"the log book's pharmacy 'PH '", "PH", "PH "},
          std::tuple{"the log book's pharmacy ' PH'", "PH", " PH"},
          std::tuple{"the log book's pharmacy 'ph'", "PH", "ph"},
          std::tuple{"the log book's central supply 'CS '", "CS", "CS "},
          std::tuple{"both files' pharmacy 'ph '", "ph ", "ph "}})
        row(tag,
            {"N1||50001|1|" + d + "|", "L1||50001|1|" + d + "|",
             "N2||50010|3|" + d + "||01|" + communication + "|100001|PH",
             "L2||50010|3|" + d + "||01|" + logBook + "|100001|PH"},
            {"N1+L1"}, {.pharmacyLine = "N2", .pharmacyRevoked = {"N2", "L2"}});
    // The pharmacy's program marks one file at a time: a line listed pending whose log-book row
    // it has processed or paid is left as it is in both files.
    for (const char* letter : {"1", "X"})
        row(qPrintable(
                QStringLiteral("the pharmacy's log-book row '%1'").arg(QLatin1String(letter))),
            {"N1||50001|1|" + d + "|", "L1||50001|1|" + d + "|", "N2||50010|3|" + d + pharmacy,
             "L2|" + QString::fromLatin1(letter) + "|50010|3|" + d + pharmacy},
            {"N1+L1"}, {.pharmacyLine = "N2"});
    // Asked twice under one number, the first asking processed in the log book only: its Revoke
    // never takes the second asking's pending row for it.
    row("the first of two pharmacy askings processed in the log book only",
        {"N1||50001|1|" + d + "|", "L1||50001|1|" + d + "|", "N2||50010|3|" + d + pharmacy,
         "N3||50010|3|" + later + pharmacy, "L2|X|50010|3|" + d + pharmacy,
         "L3||50010|3|" + later + pharmacy},
        {"N1+L1"}, {.pharmacyLine = "N2"});
}

void TestWardPairing::everyRoadTakesTheAskingsOwnRows() {
    QFETCH(QStringList, rows);
    QFETCH(QStringList, keep);
    QFETCH(QStringList, charged);
    QFETCH(QString, code);
    QFETCH(QStringList, revoked);
    QFETCH(QStringList, meanwhile);
    QFETCH(QString, typed);
    QFETCH(QString, pharmacyLine);
    QFETCH(QStringList, pharmacyRevoked);
    QHash<QString, QStringList> rowsOfLine;  // each charged line's rows, by its own
    for (const QString& line : charged)
        rowsOfLine.insert(line.section(u'+', 0, 0), line.split(u'+'));

    for (const char* road : {"result", "cancellation"}) {
        db::Connection& c = hospitalWith(rows);
        // The inbox lists the request, and the window shows each pending line once.
        QVERIFY(inboxLists(c, QStringLiteral("260002")));
        QStringList shown;
        chargeAsShown(c, {}, &shown);
        QCOMPARE(shown, pendingCommunicationRows(rows));

        const ChargePosting charge = chargeAsShown(c, keep, nullptr, typed);
        for (const QString& row : meanwhile) writeWardRow(c, row);
        const QMap<QString, QString> before = wardRows(c);
        const QString slip = chargeFirstTime(c, charge);
        if (QTest::currentTestFailed()) return;
        QMap<QString, QString> expected = before;
        for (const QStringList& own : std::as_const(rowsOfLine))
            expected = withRows(expected, own, QStringLiteral("X"), slip);
        QCOMPARE(wardRows(c), expected);
        // Charged once: the same window's second save is refused, and the inbox lists the
        // request only while a line of it is left.
        QVERIFY_THROWS_EXCEPTION(WardRequestNoLongerPending, postCharge(c, charge));
        QCOMPARE(inboxLists(c, QStringLiteral("260002")), shown.size() > charge.lines.size());

        // Each request line, in the order posted, takes its own rows and no others.
        const QStringList lines = requestLinesOf(c, slip);
        QCOMPARE(lines.size(), charge.lines.size());
        for (int i = 0; i < lines.size(); ++i) {
            const QString id =
                QStringLiteral("N%1").arg(charge.WardRows[i].communicationLineID - kFirstRow);
            const QString item = charge.lines[i][ChargeColumn::Code];
            if (QLatin1String(road) == QLatin1String("result")) {
                results::saveResult(
                    c, QStringLiteral("PA001"),
                    resulttest::newResult(QStringLiteral("100002"), QStringLiteral("260002"),
                                          lines[i], item));
                expected = withRows(expected, rowsOfLine.value(id), QStringLiteral("W"));
            } else {
                auto* w = qobject_cast<frmCancel*>(
                    handOverTo(QStringLiteral("frmCancel"),
                               CancelRequestHandOver{QStringLiteral("100002"),
                                                     QStringLiteral("260002"), lines[i]}));
                QVERIFY(w);
                w->load();
                w->ui().txtReason->setText(QStringLiteral("WRONG PATIENT"));
                w->cancelRequest();
                QCOMPARE(fixture->messages.texts().last(),
                         QStringLiteral("Data Successfully Revoked."));
                w->unload();
                // A stock line's reversal leaves the ward's rows as charged.
                if (charge.lines[i][ChargeColumn::Department] == QLatin1String("PA"))
                    expected = withRows(expected, rowsOfLine.value(id), QStringLiteral("R"));
            }
            const QMap<QString, QString> now = wardRows(c);
            QVERIFY2(now == expected, qPrintable(QStringLiteral("%1 of line %2: %3, not %4")
                                                     .arg(QLatin1String(road), id, shownRows(now),
                                                          shownRows(expected))));
        }
    }

    // The inbox's Revoke, before any charge: the request's pending lines of both files.
    db::Connection& c = hospitalWith(rows);
    const QMap<QString, QString> before = wardRows(c);
    revokeWardRequest(c, code, QStringLiteral("260002"));
    QCOMPARE(wardRows(c), withRows(before, revoked, QStringLiteral("R")));

    // The pharmacy status window's Revoke of the pharmacy's line: it and its own twin, or
    // nothing when its row of either file is processed or paid.
    if (pharmacyLine.isEmpty()) return;
    db::Connection& other = hospitalWith(rows);
    const QMap<QString, QString> unrevoked = wardRows(other);
    const qint64 line = kFirstRow + pharmacyLine.mid(1).toInt();
    QVERIFY(statusListShows(other, line));
    QCOMPARE(revokeRequestedLine(other, listedNow(other, line)),
             pharmacyRevoked.isEmpty() ? RevocationOutcome::Processed : RevocationOutcome::Revoked);
    QCOMPARE(wardRows(other), withRows(unrevoked, pharmacyRevoked, QStringLiteral("R")));
}

// The ward deletes the charged request's row of the communication file and writes a new request
// under the same row number, charged in its turn on another slip: the first charge's result marks
// its own log-book row and leaves the new request's row as its own charge left it.
void TestWardPairing::aRowWrittenAnewSinceTheChargeIsNotTaken() {
    db::Connection& c =
        hospitalWith({"N1||50001|1|" + kSameDay + "|", "L1||50001|1|" + kSameDay + "|"});
    const QString slip = chargeFirstTime(c, chargeAsShown(c, {}));
    if (QTest::currentTestFailed()) return;
    c.execute(QStringLiteral("DELETE FROM STATION.tbNurseCommunicationFile WHERE NurseLineID = ?"),
              {kFirstRow + 1});
    writeWardRow(c, QStringLiteral("N1||50002|1|2026-12-14 08:00:00|"));
    const QString newSlip = chargeFirstTime(c, chargeAsShown(c, {}));
    if (QTest::currentTestFailed()) return;
    const QStringList lines = requestLinesOf(c, slip);
    QCOMPARE(lines.size(), 1);
    results::saveResult(c, QStringLiteral("PA001"),
                        resulttest::newResult(QStringLiteral("100002"), QStringLiteral("260002"),
                                              lines.first(), QStringLiteral("P003")));
    QCOMPARE(wardRows(c), (QMap<QString, QString>{{"N1", "X|" + newSlip}, {"L1", "W|" + slip}}));
}

void TestWardPairing::aChargedRowTheWardWroteAgainIsFound_data() {
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("status");  // both rows' status afterwards
    QTest::newRow("result") << "result"
                            << "W";
    QTest::newRow("cancellation") << "cancellation"
                                  << "R";
}

// After the charge, the ward's program writes the charged log-book row again under a new number
// (every column the same, the slip included) and deletes the first: the request line's result and
// its cancellation find the row where it is now.
void TestWardPairing::aChargedRowTheWardWroteAgainIsFound() {
    QFETCH(QString, road);
    QFETCH(QString, status);
    db::Connection& c =
        hospitalWith({"N1||50001|1|" + kSameDay + "|", "L1||50001|1|" + kSameDay + "|"});
    const QString slip = chargeFirstTime(c, chargeAsShown(c, {}));
    if (QTest::currentTestFailed()) return;
    // Written again as row 16 with every column the same, and row 1 deleted.
    c.execute(
        QStringLiteral("UPDATE STATION.tbNurseLogBook SET NurseLineID = ? WHERE NurseLineID = ?"),
        {kFirstRow + 16, kFirstRow + 1});
    const QStringList lines = requestLinesOf(c, slip);
    QCOMPARE(lines.size(), 1);
    if (road == QLatin1String("result")) {
        results::saveResult(
            c, QStringLiteral("PA001"),
            resulttest::newResult(QStringLiteral("100002"), QStringLiteral("260002"), lines.first(),
                                  QStringLiteral("P003")));
    } else {
        auto* w = qobject_cast<frmCancel*>(
            handOverTo(QStringLiteral("frmCancel"),
                       CancelRequestHandOver{QStringLiteral("100002"), QStringLiteral("260002"),
                                             lines.first()}));
        QVERIFY(w);
        w->load();
        w->ui().txtReason->setText(QStringLiteral("WRONG PATIENT"));
        w->cancelRequest();
        QCOMPARE(fixture->messages.texts().last(), QStringLiteral("Data Successfully Revoked."));
        w->unload();
    }
    QCOMPARE(wardRows(c),
             (QMap<QString, QString>{{"N1", status + u'|' + slip}, {"L16", status + u'|' + slip}}));
}

PULMODESK_TEST_MAIN(TestWardPairing)
#include "tst_wardpairing.moc"
