/*
 * Tests the late-charge workflow for billed patients. It covers the amount arithmetic and
 * revenue-code checks, and the posting of a charge into the department, billing, heart-station and
 * receivable tables. It also covers the refusals raised before anything is written, and the search
 * and entry windows that drive the posting. Each test starts from a new MainWindowFixture with the
 * receivable windows registered and a fixed server clock. Database effects are judged by
 * snapshotting the affected tables with everything() before and after a change and diffing the two
 * with written(). Window tests go through openEntry, which drives the search window to open the
 * entry window modally and runs a callback while it is open.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "platform/database/Connection.h"
#include "platform/database/DatabaseErrors.h"
#include "platform/database/DbError.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportPages.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/ItemGrid.h"
#include "receivables/BilledPatients.h"
#include "receivables/LateChargeLines.h"
#include "receivables/LateChargePosting.h"
#include "receivables/ReceivableWindows.h"
#include "receivables/frmReceivableEntry.h"
#include "receivables/frmReceivableSearch.h"
#include "services/ProgramContext.h"
#include "services/reports/ReportService.h"
#include "tests/reports/ReportTestSupport.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/TestMain.h"

namespace {

using namespace LateChargeColumn;

// The doctor name of the billed admission, expected word for word in the rows a posting writes.
const QString kDoctorName = QStringLiteral("SORIANO,ELENA GONZALES");

// The rows a query returns, each as its values joined with "|".
QStringList rows(db::Connection& c, const QString& sql) {
    QStringList out;
    // Every column is read as text, so expected rows show the database's text form, for example
    // 2400 for an amount given as 2400.00.
    for (db::RecordSet rs = c.open(sql); !rs.eof(); rs.moveNext()) {
        QStringList values;
        for (int i = 0; i < rs.columnCount(); ++i) values << rs.text(i);
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

// Everything a late charge may write, each table's rows after a "--".
QStringList everything(db::Connection& c) {
    // Each query's rows follow a "--" marker, so two snapshots line up table by table even when a
    // table is empty. The pulmo and bill queries keep only request numbers from 1011 and
    // slip-shaped reference numbers, which leaves out demo rows those tables already hold. The
    // fifth query puts the slip counter and the request counter in one row. The last query counts
    // log rows, so any logging shows up as a changed count.
    QStringList all;
    for (const char* sql :
         {"SELECT requestnum, HospNum, IDNum, ItemID, Amount, DoctorID, PatientType, RefNum, "
          "NurseRequestNum, Quantity, LineFlag, RevenueID, COALESCE(StatFlag, '-'), Extra17, "
          "DoctorName FROM CLINICAL_AREA.tbPulmoMaster WHERE requestnum >= 1011 "
          "ORDER BY requestnum",
          "SELECT SourceDB, PatientType, IdNum, TransDate, RefNum, ItemID, Amount, RevenueID, "
          "Quantity, FeeDeptID, BillClass, COALESCE(RoomID, '-'), COALESCE(DoctorID, '-'), "
          "COALESCE(DoctorName, '-') FROM BILLING.tbBillTransaction "
          "WHERE RefNum LIKE 'C50%PA' ORDER BY BillLineID",
          "SELECT requestnum, HospNum, IdNum, ItemID, Amount, DoctorID, PatientType, RefNum, "
          "NurseRequestNum, Quantity, LineFlag, Extra15, DoctorName, RevenueID, StatFlag "
          "FROM CARDIO.tbHeartMaster ORDER BY rowid",
          "SELECT IdNum, Flag FROM BILLING.tbReceivableOtherInfo",
          "SELECT (SELECT chargeslip FROM CLINICAL_AREA.tbPulmoSlip), (SELECT NextValue FROM "
          "CLINICAL_AREA.tbPulmoCounters WHERE CounterID = 'REQUEST')",
          "SELECT COUNT(*) FROM BUILD_FILE.tbUserUpdateLog"})
        all << QStringLiteral("--") << rows(c, QString::fromLatin1(sql));
    return all;
}

// The rows a change added or altered.
QStringList written(const QStringList& before, const QStringList& after) {
    // A row counts as written when no identical row exists anywhere in the before snapshot. Only
    // after is walked, so deleted rows never appear, and the order follows the snapshot queries.
    QStringList out;
    for (const QString& row : after)
        if (!before.contains(row) && row != QLatin1String("--")) out << row;
    return out;
}

// The third field is the code followed by " ITEM"; quantity defaults to 1 and amount to 100.00.
LateChargeLine line(const QString& dept, const QString& code, const QString& quantity = "1",
                    const QString& amount = "100.00") {
    return {dept, code, code + QStringLiteral(" ITEM"), quantity, amount};
}

// The billed admission of the demo hospital (bill closed, late charges accepted).
LateCharge billedAdmission() {
    // Room, doctor, employee and department are fixed so that posted rows can be predicted; tests
    // override IdNum, DoctorID, DoctorName or lines as they need.
    LateCharge c;
    c.HospNum = QStringLiteral("100011");
    c.IdNum = QStringLiteral("260008");
    c.Room = QStringLiteral("301");
    c.DoctorID = QStringLiteral("D002");
    c.DoctorName = kDoctorName;
    c.EmployeeCode = QStringLiteral("PA001");
    c.DeptCode = QStringLiteral("PA");
    return c;
}

}  // namespace

class TestLateCharges : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        // A new fixture per test, logged in as PA001, keeps one test's writes from reaching the
        // next.
        fixture = std::make_unique<MainWindowFixture>(QStringLiteral("PA001"));
        registerReceivableWindows();
        // A fixed server clock makes the transaction time in posted bill lines predictable and
        // keeps the computed patient age stable.
        c().setServerClock([] { return QDateTime(QDate(2026, 12, 14), QTime(15, 7, 45)); });
    }
    void cleanup() {
        // Failure injection is turned off first, so a test that stopped midway does not make later
        // statements fail.
        db::failStatementAfter(0);
        setReportsFolder(QString());
        // Forms opened during the test are dropped before the fixture is destroyed.
        FormRegistry::instance().clear();
        fixture.reset();
    }
    void lineArithmetic();
    void postingPerRevenueCode_data();
    void postingPerRevenueCode();
    void refusalsDrawNoNumber();
    void anyFailedStatementLeavesNothing();
    void lateChargeAccounts();
    void searchOpensEntryForTheChosenRow();
    void entryLooksUpPricesAndTotals();
    void everyPostedRevenueCodeIsOffered();
    void savesAndPrintsTheSlip();
    void closingQuestion();
    void figuresPastTheLimitAreRefused();

private:
    db::Connection& c() { return fixture->db.connection(); }
    // Opens the entry window for an account through the search window and runs the callback while
    // it is shown.
    frmReceivableEntry& openEntry(const QString& text, std::function<void(frmReceivableEntry&)>);
    std::unique_ptr<MainWindowFixture> fixture;
};

void TestLateCharges::lineArithmetic() {
    struct Case {
        QString quantity, price, type, amount;
    };
    // STAT/BEDSIDE adds a quarter. At a station 3 × 650.00 = 1950.00, and stat it is 1950.00 ×
    // 1.25 = 2437.50; likewise 2.5 × 100 × 1.25 = 312.50. A blank price or a blank or non-numeric
    // quantity gives zero, shown as ".00". Both 153722867281913 × 1200 and 800000000000 × 1.25 =
    // 1,000,000,000,000 pass the limit.
    const Case cases[] = {{"3", "650.00", "STATION", "1950.00"},
                          {"3", "650.00", "STAT/BEDSIDE", "2437.50"},
                          {"1", "", "STATION", ".00"},
                          {"1", "  ", "STATION", ".00"},
                          {"1", ".5", "STATION", ".50"},
                          {"", "650", "STATION", ".00"},
                          {"x", "650", "STATION", ".00"},
                          {"2.5", "100", "STAT/BEDSIDE", "312.50"},
                          {"153722867281913", "1200", "STATION", "over 999,999,999,999.99"},
                          {"800000000000", "1", "STAT/BEDSIDE", "over 999,999,999,999.99"},
                          {"1", "99999999999999999999", "STATION", "over 999,999,999,999.99"}};
    for (const Case& k : cases)
        QCOMPARE(lateChargeCellText(lateChargeAmount(k.quantity, k.price, k.type)), k.amount);
    // The second argument adds 500.00 to the rate, so 150.00 becomes 650.00.
    QCOMPARE(lookupPrice(Money::fromCents(15000), true).toString(), QStringLiteral("650.00"));
    QCOMPARE(lookupPrice(Money::fromCents(15000), false).toString(), QStringLiteral("150.00"));
    // The gross total uses two decimals and no thousands separators: 1,250,000 cents reads
    // 12500.00.
    QCOMPARE(grossTotalText(Money::fromCents(1250000)), QStringLiteral("12500.00"));
    // Exactly these six codes are posted. The match is exact, so lower case, a trailing blank or
    // an empty code is refused.
    for (const char* posted : {"PA", "MD", "HK", "HM", "HP", "HN"})
        QVERIFY(isPostedLateChargeCode(QString::fromLatin1(posted)));
    for (const char* refused : {"pa", "PA ", "RN", "RU", "OX", "CS", ""})
        QVERIFY(!isPostedLateChargeCode(QString::fromLatin1(refused)));
}

void TestLateCharges::postingPerRevenueCode_data() {
    QTest::addColumn<QString>("idNum");
    QTest::addColumn<QString>("doctorID");
    QTest::addColumn<QList<LateChargeLine>>("lines");
    QTest::addColumn<QStringList>("expected");
    // The same moment the fixed server clock returns in init.
    const QString when = QStringLiteral("2026-12-14 15:07:45");
    // In the first row the fee line draws request 1012 but writes no row, so the heart rows run
    // 1013 to 1016 and the counter ends at 1017. Only the PA, MD and HK lines write bill lines;
    // HM, HP and HN write heart rows alone. In the second row only HK002 posts, so the counter
    // ends at 1012. Both rows leave the slip counter at 5004.
    const QString dr = kDoctorName;
    // An admission: the department's lines carry 'O', the heart station's the kind "I";
    // every line takes a request number, the doctor's fee writes no request line.
    QTest::newRow("admission, each code")
        << "260008"
        << "D002"
        << QList<LateChargeLine>{line("PA", "P003", "2", "2400.00"),
                                 line("MD", "D001"),
                                 line("HK", "HK001", "1", "450.00"),
                                 line("HM", "HM01"),
                                 line("HP", "HP01"),
                                 line("HN", "FREE1", "1", "75.5")}
        << QStringList{
               "1011|100011|260008|P003|2400|D002|O|C5003PA|1011|2|0|PA|-|0|" + dr,
               "CLINICAL_AREA|O|260008|" + when + "|C5003PA|P003|2400|PA|2||D|301|D002|" + dr,
               "CLINICAL_AREA|O|260008|" + when + "|C5003PA|D001|100|MD|1|PA|P|301|-|-",
               "CARDIO|I|260008|" + when + "|C5003PA|HK001|450|HK|1|HS|D|-|D002|-",
               "1013|100011|260008|HK001|450|D002|I|C5003PA|1013|1|0|0||HK|N",
               "1014|100011|260008|HM01|100|D002|I|C5003PA|1014|1|0|0||HM|N",
               "1015|100011|260008|HP01|100|D002|I|C5003PA|1015|1|0|0||HP|N",
               "1016|100011|260008|FREE1|75.5|D002|I|C5003PA|1016|1|0|0||HN|N",
               "260008|0",
               "5004|1017"};
    // A registration with a doctor typed by name: the heart station gets kind "O" and the
    // typed name; a line after the first line without a code is neither posted nor counted.
    QTest::newRow("registration, typed doctor")
        << "OP260095"
        << "0"
        << QList<LateChargeLine>{line("HK", "HK002", "1", "250"), line("PA", ""),
                                 line("PA", "P001")}
        << QStringList{"CARDIO|O|OP260095|" + when + "|C5003PA|HK002|250|HK|1|HS|D|-|0|" + dr,
                       "1011|100011|OP260095|HK002|250|0|O|C5003PA|1011|1|0|0|" + dr + "|HK|N",
                       "OP260095|0", "5004|1012"};
}

void TestLateCharges::postingPerRevenueCode() {
    QFETCH(QString, idNum);
    QFETCH(QString, doctorID);
    QFETCH(QList<LateChargeLine>, lines);
    QFETCH(QStringList, expected);
    // The row swaps in its account, doctor and lines; the hospital number, room and employee of
    // the billed admission show up in the expected rows.
    LateCharge charge = billedAdmission();
    charge.IdNum = idNum;
    charge.DoctorID = doctorID;
    charge.lines = lines;
    const QStringList before = everything(c());
    const PostedLateCharge posted = postLateCharge(c(), charge);
    // C5003PA carries 5003, the value the slip counter held before posting; afterwards the counter
    // reads 5004, as the expected rows show.
    QCOMPARE(posted.SlipNumber, QStringLiteral("C5003PA"));
    // Only rows new or altered by the posting are compared, so the demo data already in the tables
    // does not matter.
    QCOMPARE(written(before, everything(c())), expected);
}

void TestLateCharges::refusalsDrawNoNumber() {
    struct Case {
        QString doctorID, doctorName;
        QList<LateChargeLine> lines;
        QString message;
    };
    // Line numbers in messages count from 1 over the lines list. A blank first code makes the
    // whole charge empty even though P003 follows. "1,OO" holds letters rather than zeros, so it
    // is no number. A quantity of one blank counts as empty, 0.00001 has too many decimals, and
    // 1000000000000 passes the limit. A lower-case code is refused like an unknown one.
    const QList<Case> cases = {
        {"D002", "", {line("PA", "P003")}, "Pls. supply requesting doctor."},
        {"", kDoctorName, {line("PA", "P003")}, "Pls. supply requesting doctor."},
        {"D002", kDoctorName, {}, "There is nothing to save: no line has a code."},
        {"D002",
         kDoctorName,
         {line("PA", " "), line("PA", "P003")},
         "There is nothing to save: no line has a code."},
        {"D002",
         kDoctorName,
         {line("PA", "P003"), line("RN", "RN001")},
         "Line 2: late charges of revenue code \"RN\" are not posted here. Nothing was saved."},
        {"D002",
         kDoctorName,
         {line("pa", "P003")},
         "Line 1: late charges of revenue code \"pa\" are not posted here. Nothing was saved."},
        {"D002",
         kDoctorName,
         {line("PA", "P003", "two")},
         "The quantity of line 1 is not a number. Nothing was saved."},
        {"D002",
         kDoctorName,
         {line("MD", "D001", "1", "1,OO")},
         "The amount of line 1 is not a number. Nothing was saved."},
        {"D002",
         kDoctorName,
         {line("PA", "P003", " ")},
         "The quantity of line 1 is empty. Nothing was saved."},
        {"D002",
         kDoctorName,
         {line("PA", "P003"), line("PA", "P006", "0", "500.00")},
         "The quantity of line 2 must be more than 0. Nothing was saved."},
        {"D002",
         kDoctorName,
         {line("MD", "D001", "-1", "-800.00")},
         "The quantity of line 1 must be more than 0. Nothing was saved."},
        {"D002",
         kDoctorName,
         {line("PA", "P003"), line("PA", "P006", "0.00001", "500.00")},
         "The quantity of line 2 may have at most 2 decimals. Nothing was saved."},
        {"D002",
         kDoctorName,
         {line("PA", "P003"), line("MD", "D001", "1", "")},
         "The amount of line 2 is empty. Nothing was saved."},
        {"D002",
         kDoctorName,
         {line("PA", "P003", "1", "1000000000000")},
         "The amount of line 1 is beyond 999,999,999,999.99, the largest figure the program "
         "takes. Nothing was saved."},
    };
    // A single snapshot serves for all cases: since no case may write, the tables must still match
    // it after every attempt, counters included.
    const QStringList before = everything(c());
    for (const Case& k : cases) {
        LateCharge charge = billedAdmission();
        charge.DoctorID = k.doctorID;
        charge.DoctorName = k.doctorName;
        charge.lines = k.lines;
        QCOMPARE(lateChargeRefusal(charge).text, k.message);
        // postLateCharge turns down the same charge by throwing db::DbError, and the final
        // comparison shows it drew no slip or request number.
        QVERIFY_THROWS_EXCEPTION(db::DbError, postLateCharge(c(), charge));
    }
    QCOMPARE(everything(c()), before);
}

// Whichever statement fails (a counter, a request or bill line, the heart station's lines
// or the receivable mark), nothing of the late charge remains and no number is used.
void TestLateCharges::anyFailedStatementLeavesNothing() {
    LateCharge charge = billedAdmission();
    charge.lines = {line("PA", "P003"), line("MD", "D001"), line("HK", "HK001"),
                    line("HN", "FREE1")};
    // A first, successful run counts the statements one posting of these four lines issues; the
    // loop then arms a failure at each count from 1 to that total.
    const long long start = db::statementsRun();
    postLateCharge(c(), charge);
    const int statements = int(db::statementsRun() - start);
    QVERIFY(statements >= 10);
    for (int n = 1; n <= statements; ++n) {
        // A new database per attempt keeps the earlier successful post and the previous failed
        // attempt out of the comparison; it logs in as the same user as the fixture.
        TestDatabase fresh;
        fresh.logIn(QStringLiteral("PA001"));
        const QStringList clean = everything(fresh.connection());
        db::failStatementAfter(n);
        QVERIFY_THROWS_EXCEPTION(db::DbError, postLateCharge(fresh.connection(), charge));
        // Disarming before the snapshot lets everything() run its own queries normally.
        db::failStatementAfter(0);
        QCOMPARE(everything(fresh.connection()), clean);
    }
}

// The LateCharges column decides: NULL or 1 is open and 0 is closed. Numbers starting with OP are
// read from the outpatient table and others from the patient table; a number in neither is
// NotFound, and surrounding blanks are trimmed.
void TestLateCharges::lateChargeAccounts() {
    c().execute(
        QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET LateCharges = 0 WHERE IdNum = '251187'"));
    c().execute(
        QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET LateCharges = 1 WHERE IdNum = '260087'"));
    // The same number in the other table shows which table is read.
    c().execute(QStringLiteral(
        "UPDATE PATIENT_DATA.tbOutPatient SET LateCharges = 0 WHERE IdNum = 'OP260095'"));
    const std::pair<const char*, LateChargeAccount> cases[] = {
        {"260008", LateChargeAccount::Open},      // NULL accepts
        {"260087", LateChargeAccount::Open},      // 1 accepts
        {"251187", LateChargeAccount::Closed},    // 0 refuses
        {" 251187 ", LateChargeAccount::Closed},  // trimmed
        {"OP260095", LateChargeAccount::Closed}, {"OP260101", LateChargeAccount::Open},
        {"999999", LateChargeAccount::NotFound}, {"OP999", LateChargeAccount::NotFound},
    };
    for (const auto& [number, expected] : cases)
        QVERIFY2(lateChargeAccount(c(), QString::fromLatin1(number)) == expected, number);

    // The age shown: a listed age other than 0, else the laboratory's, else "0".
    BilledPatient p;
    // Against the fixed server clock this birth date gives 68, which is shown whenever the listed
    // age is 0, empty or not a number.
    p.BirthDate = QStringLiteral("03/14/1958");
    for (const char* listed : {"0", "", "n/a"}) {
        p.Age = QString::fromLatin1(listed);
        QCOMPARE(billedPatientAge(c(), p), QStringLiteral("68"));
    }
    p.Age = QStringLiteral("41");
    QCOMPARE(billedPatientAge(c(), p), QStringLiteral("41"));
    p.Age = QStringLiteral("0");
    // With a listed 0 and an unreadable birth date, the age stays "0".
    p.BirthDate = QStringLiteral("not a date");
    QCOMPARE(billedPatientAge(c(), p), QStringLiteral("0"));

    // The sex column: only an upper-case "M" is male.
    QVector<QVariant> row(BilledPatientColumn::Count);
    for (const auto& [listed, sex] : {std::pair{"M", "M"}, {"m", "F"}, {"F", "F"}, {"", "F"}}) {
        row[BilledPatientColumn::Sex] = QString::fromLatin1(listed);
        QCOMPARE(billedPatientFromRow(row).Sex, QString::fromLatin1(sex));
    }
}

frmReceivableEntry& TestLateCharges::openEntry(const QString& text,
                                               std::function<void(frmReceivableEntry&)> act) {
    // The callback is registered before anything opens, so it runs while the entry window is shown
    // modally. The returned form comes from the registry and is still readable after the window
    // closes.
    fixture->modal.on<frmReceivableEntry>(std::move(act));
    auto& search = FormRegistry::instance().get<frmReceivableSearch>();
    // This caption is the one the search window shows as its title for the billed-patients list.
    search.ListCaption = QStringLiteral("Billed Patients");
    search.load();
    search.ui().txtSearch->setText(text);
    QTest::keyClick(search.ui().txtSearch, Qt::Key_Return);
    search.chooseCurrentPatient();
    return FormRegistry::instance().get<frmReceivableEntry>();
}

void TestLateCharges::searchOpensEntryForTheChosenRow() {
    auto& search = FormRegistry::instance().get<frmReceivableSearch>();
    search.ListCaption = QStringLiteral("Billed Patients");
    search.showModeless();
    QCOMPARE(search.windowTitle(), QStringLiteral("Billed Patients"));
    // chkCurrent is hidden for this list.
    QVERIFY(search.ui().chkCurrent->isHidden());
    // Before any search, choosing does nothing.
    search.chooseCurrentPatient();
    QVERIFY(fixture->modal.opened().isEmpty());
    QTest::keyClicks(search.ui().txtSearch, QStringLiteral("zzz"));
    // The search box upper-cases its keys.
    QCOMPARE(search.ui().txtSearch->text(), QStringLiteral("ZZZ"));
    QTest::keyClick(search.ui().txtSearch, Qt::Key_Return);
    // A search with no match leaves Select disabled, and choosing still opens nothing.
    QVERIFY(!search.ui().cmdSelect->isEnabled());
    search.chooseCurrentPatient();
    QVERIFY(fixture->modal.opened().isEmpty());

    // A closed account is refused with the two-line message.
    c().execute(
        QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET LateCharges = 0 WHERE IdNum = '251187'"));
    search.ui().txtSearch->setText(QStringLiteral("251187"));
    QTest::keyClick(search.ui().txtSearch, Qt::Key_Return);
    QVERIFY(search.ui().cmdSelect->isEnabled());
    search.ui().cmdSelect->click();
    QCOMPARE(fixture->messages.last().prompt,
             QStringLiteral("Patient`s account has already been closed.\nIf you have charges to "
                            "make, pls. notify the Credit/Collections for further instructions."));
    QVERIFY(fixture->modal.opened().isEmpty());

    // The entry window takes the chosen row, whatever cell of the list is current.
    c().execute(QStringLiteral(
        "UPDATE PATIENT_DATA.tbMaster SET SeniorCitizen = 1 WHERE HospNum = '100011'"));
    QStringList seen;
    // The fields are copied inside the callback, while the modal window is open.
    frmReceivableEntry& entry = openEntry(QStringLiteral("260008"), [&](frmReceivableEntry& w) {
        const frmReceivableEntryControls& u = w.ui();
        for (QLineEdit* box : {u.txtHospNum, u.txtIdNum, u.txtLname, u.txtRoom, u.txtAdmDate,
                               u.txtSex, u.txtAge, u.txtDoctorID, u.txtDoctor, u.txtGross})
            seen << box->text();
        seen << (u.fmSenior->isHidden() ? "not senior" : "senior");
        seen << (u.cmdSave->isEnabled() ? "save enabled" : "save disabled");
    });
    QCOMPARE(fixture->modal.opened(), QStringList{QStringLiteral("frmReceivableEntry")});
    // Checks the hospital number, account, last name as stored, room and admission date. Sex and
    // age, at indexes 5 and 6, are not compared. After them come an empty doctor ID and name, a
    // 0.00 gross, the senior frame and a Save button that starts disabled with no lines.
    QCOMPARE(seen.mid(0, 5), (QStringList{"100011", "260008",
                                          rows(c(),
                                               "SELECT LastName FROM "
                                               "PATIENT_DATA.tbMaster "
                                               "WHERE HospNum = '100011'")
                                              .value(0),
                                          "301", "12/06/2026"}));
    QCOMPARE(seen.mid(7), (QStringList{"", "", "0.00", "senior", "save disabled"}));
    QVERIFY(!entry.HasChanges);
    QVERIFY(fixture->remarks().contains(QStringLiteral("Open Recievable Entry Form; ")));
}

// Department exams and heart-station items are looked up and priced by their first rate
// (500 more when portable); Enter in the quantity recomputes the amount; the gross total
// follows. A revenue code that is not posted is refused at entry.
void TestLateCharges::entryLooksUpPricesAndTotals() {
    QStringList seen;
    openEntry(QStringLiteral("260008"), [&](frmReceivableEntry& w) {
        ItemGrid* grid = w.ui().grdInput;
        // enterCode grows the grid so the row exists, then presses Enter in the code cell to start
        // the lookup.
        const auto enterCode = [&](int row, const QString& dept, const QString& code) {
            if (grid->RowCount() <= row) grid->SetRowCount(row + 1);
            grid->SetCellText(row, DeptID, dept);
            grid->SetCellText(row, Code, code);
            grid->SetCurrentCell(row, Code);
            QTest::keyClick(grid->keyTarget(), Qt::Key_Return);
        };
        const auto lineText = [&](int row) {
            QStringList cells;
            for (int col : {DeptID, Code, Description, Type, Quantity, UnitPrice, Amount, Revenue})
                cells << grid->GetCellText(row, col);
            return cells.join(QLatin1Char('|'));
        };
        // Row 1 is looked up at 150.00, and row 2 at 650.00 once portable is checked; the portable
        // flag does not reprice row 1. HK001 at 950.00 × 3 is 2850.00, so the gross is 150 + 650 +
        // 2850 = 3650.00.
        enterCode(1, "PA", "P005");
        w.ui().chkPortable->setChecked(true);
        enterCode(2, "PA", "P005");
        enterCode(3, "HK", "HK001");
        grid->SetCellText(3, Quantity, "3");
        grid->SetCurrentCell(3, Quantity);
        QTest::keyClick(grid->keyTarget(), Qt::Key_Return);
        seen << lineText(1) << lineText(2) << lineText(3) << w.ui().txtGross->text();
        seen << (w.ui().cmdSave->isEnabled() ? "save enabled" : "save disabled");
        // An RN line is refused with the list of posted codes and keeps only its dept and code.
        enterCode(4, "RN", "RN001");
        seen << fixture->messages.last().prompt << lineText(4);
        // An unknown exam code opens the exam list; closing it leaves the line silently.
        enterCode(4, "PA", "NOSUCH");
        // A message count still at one shows the unknown code added no message of its own.
        seen << QString::number(fixture->messages.calls().size()) << lineText(4);
        w.ui().grdInput->SetCurrentCell(3, UnitPrice);  // HK001 is fixed-rate
        seen << (grid->IsColumnLocked(UnitPrice) ? "locked" : "unlocked");
        w.ui().grdInput->SetCurrentCell(1, UnitPrice);  // an exam's price may be typed over
        seen << (grid->IsColumnLocked(UnitPrice) ? "locked" : "unlocked");
        // No is queued as the answer to the next question.
        fixture->messages.answer(vbNo);
    });
    QCOMPARE(seen, (QStringList{"PA|P005|PULSE OXIMETRY|STATION|1|150.00|150.00|LR",
                                "PA|P005|PULSE OXIMETRY|STATION|1|650.00|650.00|LR",
                                "HK|HK001|ECG 12 LEADS|STATION|3|950.00|2850.00|HK", "3650.00",
                                "save enabled",
                                "Late charges are posted for the revenue codes PA, MD, HK, HM, HP "
                                "and HN only. Choose one of them for this line.",
                                "RN|RN001||||||", "1", "PA|NOSUCH||||||", "locked", "unlocked"}));
}

// The Dept.ID list of the demo hospital offers every revenue code a late charge posts, and
// the heart station's codes take their items.
void TestLateCharges::everyPostedRevenueCodeIsOffered() {
    QStringList offered;
    QStringList seen;
    openEntry(QStringLiteral("260008"), [&](frmReceivableEntry& w) {
        ItemGrid* grid = w.ui().grdInput;
        grid->SetCurrentCell(1, DeptID);
        // Editing the Dept.ID cell makes a combo box the key target, and its items are the offered
        // codes.
        grid->EditCurrentCell();
        const auto* list = qobject_cast<QComboBox*>(grid->keyTarget());
        QVERIFY(list);
        for (int i = 0; i < list->count(); ++i) offered << list->itemText(i);
        // The edit is cancelled so the cell stays unchanged before lines are entered.
        grid->CancelEdit();
        const std::pair<const char*, const char*> lines[] = {
            {"HM", "HM001"}, {"HP", "HP001"}, {"HN", "FREE1"}};
        int row = 1;
        for (const auto& [dept, code] : lines) {
            if (grid->RowCount() <= row) grid->SetRowCount(row + 1);
            grid->SetCellText(row, DeptID, QString::fromLatin1(dept));
            grid->SetCellText(row, Code, QString::fromLatin1(code));
            grid->SetCurrentCell(row, Code);
            QTest::keyClick(grid->keyTarget(), Qt::Key_Return);
            seen << grid->GetCellText(row, Description) + QLatin1Char('|') +
                        grid->GetCellText(row, Amount);
            ++row;
        }
    });
    QCOMPARE(offered, (QStringList{"PA", "MD", "HK", "HM", "HP", "HN"}));
    // FREE1 under HN finds no item, so description and amount stay empty, yet no message is
    // raised.
    QCOMPARE(seen, (QStringList{"HOLTER MONITORING 24 HOURS|3500.00",
                                "TREADMILL STRESS TEST|2800.00", "|"}));
    QVERIFY(fixture->messages.calls().isEmpty());
}

// The demo's billed admission takes an exam, a heart-station line and a doctor's fee,
// saved under a new slip number with every row in its database, and the slip prints.
void TestLateCharges::savesAndPrintsTheSlip() {
    QTemporaryDir pdfDir;
    const QString pdf = pdfDir.filePath(QStringLiteral("slip.pdf"));
    // Reports are read from the program's report folder, and the viewer is replaced by a handler
    // that renders the current report to the PDF.
    setReportsFolder(reporttest::programReportsFolder());
    fixture->modal.on(QStringLiteral("frmReportViewer"),
                      [&](Form&) { reports::writePdf(*Program().CurrentReport->render(), pdf); });
    const QStringList before = everything(c());
    QString refusal;
    frmReceivableEntry& entry = openEntry(QStringLiteral("260008"), [&](frmReceivableEntry& w) {
        ItemGrid* grid = w.ui().grdInput;
        grid->SetRowCount(4);
        const QStringList lines[] = {{"PA", "P003", "ARTERIAL BLOOD GAS", "1", "1200.00"},
                                     {"HK", "HK001", "ECG 12 LEADS", "1", "450.00"},
                                     {"MD", "D001", "REYES,ANTONIO", "1", "800.00"}};
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 5; ++k)
                grid->SetCellText(r + 1, QList<int>{DeptID, Code, Description, Quantity, Amount}[k],
                                  lines[r][k]);
        // Without a requesting doctor nothing is posted and the window stays open.
        w.ui().cmdSave->setEnabled(true);
        w.ui().cmdSavePrint->setEnabled(true);
        w.ui().cmdSavePrint->click();
        refusal = fixture->messages.last().prompt;
        QVERIFY(w.isLoaded());
        w.ui().txtDoctorID->setText(QStringLiteral("D002"));
        // Enter in the doctor ID box fills the doctor name, which the retry needs, since a charge
        // is refused without both ID and name.
        QTest::keyClick(w.ui().txtDoctorID, Qt::Key_Return);
        w.ui().cmdSavePrint->click();
    });
    QCOMPARE(refusal, QStringLiteral("Pls. supply requesting doctor."));
    QCOMPARE(fixture->messages.texts().last(), QStringLiteral("Data Successfully Saved!"));
    // Again C5003PA, because the fixture is new.
    QCOMPARE(entry.ChargeSlipNumber, QStringLiteral("C5003PA"));
    QCOMPARE(entry.DoctorCode, QStringLiteral("D002"));
    // A successful Save and Print clears the saving flag and closes the window.
    QVERIFY(!entry.IsSaving);
    QVERIFY(!entry.isLoaded());
    QVERIFY(fixture->remarks().contains(QStringLiteral("Click Save and Print; ")));
    const QStringList added = written(before, everything(c()));
    // The exam's request line, three bill lines and the heart station's request line.
    QCOMPARE(added.filter(QStringLiteral("C5003PA")).size(), 5);
    QVERIFY(added.contains(QStringLiteral("260008|0")));
    // Three lines move the request counter from 1011 to 1014, the fee line still drawing a number.
    QVERIFY(added.contains(QStringLiteral("5004|1014")));
    const QString text = reporttest::pdfText(pdf);
    // 2,450.00 is 1200 + 450 + 800 with separators, D001 is the fee's code and PA001 is the
    // fixture's user.
    for (const char* expected : {"LATE CHARGE SLIP", "C5003PA", "260008", "ARTERIAL BLOOD GAS",
                                 "ECG 12 LEADS", "D001", "2,450.00", "PA001"})
        QVERIFY2(text.contains(QLatin1String(expected)), expected);
}

void TestLateCharges::closingQuestion() {
    // "&Exit" on an empty window asks; No closes.
    fixture->messages.answer(vbNo);
    openEntry(QStringLiteral("260008"), [](frmReceivableEntry& w) { w.ui().cmdClose->click(); });
    QCOMPARE(fixture->messages.texts(), QStringList{QStringLiteral("Save changes?")});
    QVERIFY(
        fixture->remarks().contains(QStringLiteral("Click Exit; Exit Recievable Entry Form; ")));

    // A changed line makes the close box ask too; Yes saves, and a refused save keeps the
    // window open with its line.
    fixture->messages.clear();
    QStringList kept;
    openEntry(QStringLiteral("260008"), [&](frmReceivableEntry& w) {
        ItemGrid* grid = w.ui().grdInput;
        grid->SetCellText(1, DeptID, "PA");
        grid->SetCurrentCell(1, Code);
        // The code is typed key by key, so it goes through the grid's editor as user input.
        for (const QChar key : QStringLiteral("P005"))
            QTest::keyClick(grid->keyTarget(), key.toLatin1());
        QTest::keyClick(grid->keyTarget(), Qt::Key_Return);
        // Yes tries to save, but with no requesting doctor the save is refused; the window stays
        // open and keeps P005.
        fixture->messages.answer(vbYes);
        w.close();
        kept << (w.isLoaded() ? "open" : "closed") << grid->GetCellText(1, Code);
        // Doctor ID 0 with Enter lets a doctor name be typed, and the stored name comes back
        // upper-cased.
        w.ui().txtDoctorID->setText(QStringLiteral("0"));
        QTest::keyClick(w.ui().txtDoctorID, Qt::Key_Return);
        QTest::keyClicks(w.ui().txtDoctor, QStringLiteral("dr. walk in"));
        fixture->messages.answer(vbYes);
        w.close();
        kept << (w.isLoaded() ? "open" : "closed");
    });
    QCOMPARE(kept, (QStringList{"open", "P005", "closed"}));
    QCOMPARE(fixture->messages.texts(),
             (QStringList{"Save changes?", "Pls. supply requesting doctor.", "Save changes?",
                          "Data Successfully Saved!"}));
    QCOMPARE(
        rows(c(), QStringLiteral("SELECT DoctorID, DoctorName FROM CLINICAL_AREA.tbPulmoMaster "
                                 "WHERE RefNum = 'C5003PA'")),
        QStringList{QStringLiteral("0|DR. WALK IN")});
}

// A quantity past the limit, or one whose amount would be, is refused when the cell is left;
// the save refuses a blank quantity and an amount past the limit, naming the line.
void TestLateCharges::figuresPastTheLimitAreRefused() {
    const QString pastTheLimit =
        QStringLiteral(" is beyond 999,999,999,999.99, the largest figure the program takes.");
    const QStringList before = everything(c());
    QStringList seen;
    openEntry(QStringLiteral("260008"), [&](frmReceivableEntry& w) {
        ItemGrid* grid = w.ui().grdInput;
        // typeInto types into row 1 through the grid's editor and presses Enter to leave the cell.
        const auto typeInto = [&](int column, const QString& text) {
            grid->SetCurrentCell(1, column);
            for (const QChar key : text) QTest::keyClick(grid->keyTarget(), key.toLatin1());
            QTest::keyClick(grid->keyTarget(), Qt::Key_Return);
        };
        // The quantity, amount, gross and current column of row 1, joined with "|".
        const auto lineText = [&] {
            return grid->GetCellText(1, Quantity) + "|" + grid->GetCellText(1, Amount) + "|" +
                   w.ui().txtGross->text() + "|" + QString::number(grid->CurrentColumn());
        };
        grid->SetCellText(1, DeptID, "HK");
        typeInto(Code, QStringLiteral("HK001"));
        fixture->messages.clear();
        // 153722867281913 is itself past the limit, and 3000000000 × 450.00 = 1,350,000,000,000.00
        // would push the amount past it. Both are refused, the quantity goes back to 1 and the
        // cursor stays in column 5, the quantity column.
        typeInto(Quantity, QStringLiteral("153722867281913"));
        seen << lineText();
        typeInto(Quantity, QStringLiteral("3000000000"));
        seen << lineText();
        w.ui().txtDoctorID->setText(QStringLiteral("D002"));
        QTest::keyClick(w.ui().txtDoctorID, Qt::Key_Return);
        grid->SetCellText(1, Amount, QStringLiteral("1000000000000.00"));
        w.ui().cmdSave->click();
        grid->SetCellText(1, Amount, QStringLiteral("450.00"));
        // With the amount fixed, a blank quantity is refused next.
        grid->SetCellText(1, Quantity, QString());
        w.ui().cmdSave->click();
        seen << QString::number(grid->CurrentRow()) + "|" + QString::number(grid->CurrentColumn());
        fixture->messages.answer(vbNo);
    });
    // The last refusal puts the cursor on the quantity it names.
    QCOMPARE(seen, (QStringList{"1|450.00|450.00|5", "1|450.00|450.00|5", "1|5"}));
    // Only the first four messages are compared, as the closing answer may add more.
    QCOMPARE(fixture->messages.texts().mid(0, 4),
             (QStringList{"The Quantity of line 1" + pastTheLimit + " Please check your entry.",
                          "The Amount of line 1" + pastTheLimit + " Please check your entry.",
                          "The Amount of line 1" + pastTheLimit + " Nothing was saved.",
                          "The quantity of line 1 is empty. Nothing was saved."}));
    // None of the refused saves wrote a row or moved a counter.
    QCOMPARE(everything(c()), before);
}

PULMODESK_TEST_MAIN(TestLateCharges)
#include "tst_latecharges.moc"
