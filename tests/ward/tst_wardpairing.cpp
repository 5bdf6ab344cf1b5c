// O'BRIEN's ABG request (item P003 of admission 260002) with its rows in the ward's two request
// files written as the ward's programs, and this program's earlier versions, leave them. Each
// shape is listed by the inbox, charged on the first save for what the window showed, with that
// asking's row of each file stamped with the slip; its results then mark those rows and no
// others, its cancellation revokes those rows and no others, and the inbox's Revoke revokes the
// request's pending lines of both files.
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
#include "ward/CommunicationQueries.h"

namespace {

// One ward row of the ABG: "N3|status|number|quantity|date|slip|code", N for the communication
// file and L for the log book, the digit its NurseLineID less kFirstRow (past the demo's rows);
// "~" stores NULL; the request code is "01" unless given.
constexpr int kFirstRow = 100;

void writeWardRow(db::Connection& c, const QString& spec) {
    const QStringList f = spec.split(u'|');
    const auto stored = [](const QString& value) {
        return value == QLatin1String("~") ? QVariant(QMetaType::fromType<QString>())
                                           : QVariant(value);
    };
    const QString table = f[0].startsWith(u'N') ? QStringLiteral("tbNurseCommunicationFile")
                                                : QStringLiteral("tbNurseLogBook");
    c.execute(QStringLiteral("INSERT INTO STATION.%1 (NurseLineID, HospNum, IdNum, PatientType, "
                             "ItemID, Amount, DepartmentID, RevenueID, RequestingDeptID, "
                             "DoctorID, Description, Type, RecordStatus, RequestNum, Quantity, "
                             "RequestDate, referencenum, RequestCode) VALUES (?, '100002', "
                             "'260002', 'I', 'P003', 1980.00, 'PA', 'PA', 'NS', 'D003', "
                             "'ARTERIAL BLOOD GAS', 'ROUTINE', ?, ?, ?, ?, ?, ?)")
                  .arg(table),
              {kFirstRow + f[0].mid(1).toInt(), stored(f[1]), stored(f[2]), stored(f[3]),
               stored(f[4]), stored(f[5]), f.value(6, QStringLiteral("01"))});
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

// `before` with the rows `ids` now `status`, carrying `slip` when one is given.
QMap<QString, QString> withRows(QMap<QString, QString> before, const QStringList& ids,
                                const QString& status, const QString& slip = QString()) {
    for (const QString& id : ids)
        before[id] = status + u'|' + (slip.isEmpty() ? before[id].section(u'|', 1) : slip);
    return before;
}

// The department's ABG lines as the window's pre-fill shows them, those of the communication
// file's rows `keep` alone when given (the user deleted the others with F3).
ChargePosting abgChargeAsShown(db::Connection& c, const QStringList& keep,
                               QStringList* shown = nullptr) {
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
        if (line.row[ChargeColumn::Code] != QLatin1String("P003")) continue;
        const QString id = QStringLiteral("N%1").arg(line.wardRows.communicationLineID - kFirstRow);
        if (shown) *shown << id;
        if (!keep.isEmpty() && !keep.contains(id)) continue;
        charge.lines << line.row;
        charge.NurseRequestNums << line.requestNum;
        charge.WardRows << line.wardRows;
    }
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

// The communication file's rows of `rows` that are pending, in the order the window lists them
// (all of one request date or in the order written).
QStringList pendingCommunicationRows(const QStringList& rows) {
    QStringList pending;
    for (const QString& row : rows)
        if (row.startsWith(u'N') &&
            !QStringList{"X", "W", "R", "1", "C"}.contains(row.section(u'|', 1, 1).trimmed()))
            pending << row.section(u'|', 0, 0);
    return pending;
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
    QTest::addColumn<QStringList>("keep");     // the shown lines charged; all when empty
    QTest::addColumn<QStringList>("charged");  // the rows the charge stamps
    QTest::addColumn<QString>("code");         // the request the inbox revokes
    QTest::addColumn<QStringList>("revoked");  // the rows it revokes
    const auto row = [](const char* tag, const QStringList& rows, const QStringList& charged,
                        const QStringList& keep = {}, const QString& code = QStringLiteral("01"),
                        const QStringList& revoked = {}) {
        QTest::newRow(tag) << rows << keep << charged << code
                           << (revoked.isEmpty() ? charged : revoked);
    };
    const QString d = kSameDay;
    // Controls: the log book in the order written, a request asked again on a later day.
    row("natural order", {"N1||50001|1|" + d + "|", "L1||50001|1|" + d + "|"}, {"N1", "L1"});
    row("asked again on a later day",
        {"N1|W|50001|1|" + d + "|C4990PA", "L1|W|50001|1|" + d + "|C4990PA",
         "N2||50001|1|2026-12-14 07:00:00|", "L2||50001|1|2026-12-14 07:00:00|"},
        {"N2", "L2"});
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
            {"N2", "L2"});
    row("first asking revoked in both files, asked again",
        {"N1|R|50001|1|" + d + "|", "N2||50001|1|" + d + "|", "L2||50001|1|" + d + "|",
         "L3|R|50001|1|" + d + "|"},
        {"N2", "L2"});
    row("log-book line revoked at the ward", {"N1||50001|1|" + d + "|", "L1|R|50001|1|" + d + "|"},
        {"N1"});
    row("log-book line already charged",
        {"N1||50001|1|" + d + "|", "L1|X|50001|1|" + d + "|C4990PA"}, {"N1"});
    row("an equal asking charged, its communication-file row gone",
        {"N2||50001|1|" + d + "|", "L1|X|50001|1|" + d + "|C4990PA", "L2||50001|1|" + d + "|"},
        {"N2", "L2"});
    // The earlier version charged the line of quantity 2 and stamped the log book's line of
    // quantity 1.
    row("as the earlier version left them",
        {"N1||50001|1|" + d + "|", "N2|X|50001|2|" + d + "|C4990PA", "L1||50001|2|" + d + "|",
         "L2|X|50001|1|" + d + "|C4990PA"},
        {"N1", "L1"});
    row("log-book quantity NULL", {"N1||50001|1|" + d + "|", "L1||50001|~|" + d + "|"},
        {"N1", "L1"});
    row("log-book quantity empty", {"N1||50001|1|" + d + "|", "L1||50001||" + d + "|"},
        {"N1", "L1"});
    row("log-book quantity corrected", {"N1||50001|1|" + d + "|", "L1||50001|2|" + d + "|"},
        {"N1", "L1"});
    row("asked again, one log-book line of two",
        {"N1||50001|1|" + d + "|", "N2||50001|1|" + d + "|", "L1||50001|1|" + d + "|"},
        {"N1", "N2", "L1"});
    row("two requests without numbers",
        {"N1|||1|" + d + "||01", "N2|||1|" + d + "||02", "L1|||1|" + d + "||02",
         "L2|||1|" + d + "||01"},
        {"N1", "N2", "L1", "L2"}, {}, QStringLiteral("02"), {"N2", "L1"});
    row("number NULL", {"N1||~|1|" + d + "|", "L1||~|1|" + d + "|"}, {"N1", "L1"});
    row("number NULL and empty", {"N1||~|1|" + d + "|", "L1|||1|" + d + "|"}, {"N1", "L1"});
    row("number blanks and NULL", {"N1||  |1|" + d + "|", "L1||~|1|" + d + "|"}, {"N1", "L1"});
    // The user keeps one of two askings: the dates, then the quantities, pick its twin.
    row("the log book in the other order, by date",
        {"N1||50001|1|" + d + "|", "N2||50001|1|2026-12-14 07:00:00|",
         "L1||50001|1|2026-12-14 07:00:00|", "L2||50001|1|" + d + "|"},
        {"N1", "L2"}, {"N1"}, QStringLiteral("01"), {"N1", "N2", "L1", "L2"});
    row("the log book in the other order, by quantity",
        {"N1||50001|1|" + d + "|", "N2||50001|2|" + d + "|", "L1||50001|2|" + d + "|",
         "L2||50001|1|" + d + "|"},
        {"N2", "L1"}, {"N2"}, QStringLiteral("01"), {"N1", "N2", "L1", "L2"});
}

void TestWardPairing::everyRoadTakesTheAskingsOwnRows() {
    QFETCH(QStringList, rows);
    QFETCH(QStringList, keep);
    QFETCH(QStringList, charged);
    QFETCH(QString, code);
    QFETCH(QStringList, revoked);

    for (const char* road : {"result", "cancellation"}) {
        db::Connection& c = hospitalWith(rows);
        // The inbox lists the request, and the window shows each pending line once.
        QVERIFY(inboxLists(c, QStringLiteral("260002")));
        QStringList shown;
        abgChargeAsShown(c, {}, &shown);
        QCOMPARE(shown, pendingCommunicationRows(rows));

        const QMap<QString, QString> before = wardRows(c);
        const ChargePosting charge = abgChargeAsShown(c, keep);
        const QString slip = chargeFirstTime(c, charge);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(wardRows(c), withRows(before, charged, QStringLiteral("X"), slip));
        // Charged once: the same window's second save is refused.
        QVERIFY_THROWS_EXCEPTION(WardRequestNoLongerPending, postCharge(c, charge));

        const QMap<QString, QString> stamped = wardRows(c);
        const QStringList lines = requestLinesOf(c, slip);
        QCOMPARE(lines.size(), charged.filter(QStringLiteral("N")).size());
        if (QLatin1String(road) == QLatin1String("result")) {
            for (const QString& line : lines)
                results::saveResult(
                    c, QStringLiteral("PA001"),
                    resulttest::newResult(QStringLiteral("100002"), QStringLiteral("260002"), line,
                                          QStringLiteral("P003")));
            QCOMPARE(wardRows(c), withRows(stamped, charged, QStringLiteral("W")));
        } else {
            for (const QString& line : lines) {
                auto* w = qobject_cast<frmCancel*>(
                    handOverTo(QStringLiteral("frmCancel"),
                               CancelRequestHandOver{QStringLiteral("100002"),
                                                     QStringLiteral("260002"), line}));
                QVERIFY(w);
                w->load();
                w->ui().txtReason->setText(QStringLiteral("WRONG PATIENT"));
                w->cancelRequest();
                QCOMPARE(fixture->messages.texts().last(),
                         QStringLiteral("Data Successfully Revoked."));
            }
            QCOMPARE(wardRows(c), withRows(stamped, charged, QStringLiteral("R")));
        }
    }

    // The inbox's Revoke, before any charge: the request's pending lines of both files.
    db::Connection& c = hospitalWith(rows);
    const QMap<QString, QString> before = wardRows(c);
    revokeWardRequest(c, code, QStringLiteral("260002"));
    QCOMPARE(wardRows(c), withRows(before, revoked, QStringLiteral("R")));
}

PULMODESK_TEST_MAIN(TestWardPairing)
#include "tst_wardpairing.moc"
