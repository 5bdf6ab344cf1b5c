/*
 * Drives the in-patient and out-patient charge-entry forms, and the pricing helpers they call,
 * against a demo database, and checks the price, flags, lock state and messages that each kind of
 * patient and item gets. PricingFixture sets the site and the foundation switch on Program(). It
 * binds the drug list and the drug component to the fixture's connection and pins the server clock
 * to kNow; the workstation clock is pinned once for the whole class. Each test opens a form with
 * openEntry, starts a grid line with startLine, then keys or enters a code. Any pick list it
 * triggers must first be scripted on the fixture's modal script. The fixture's message log is
 * read, and cleared, between steps.
 */
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "charges/PatientFlags.h"
#include "charges/frmOutRequest.h"
#include "charges/frmRequest.h"
#include "platform/Clock.h"
#include "platform/components/clsDrug.h"
#include "platform/components/clsListdrugs.h"
#include "platform/components/frmCodeSearchList.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/ItemGrid.h"
#include "platform/ui/MsgBox.h"
#include "services/ProgramContext.h"
#include "tests/charges/ChargeTestSupport.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/TestMain.h"

namespace {

using namespace ChargeColumn;

// Both clocks read this moment. Against it, the 07:45 and 15:20 rows in alreadyChargedCheck count
// as today, and the 2026-12-13 23:59:59 row counts as yesterday.
const QDateTime kNow(QDate(2026, 12, 14), QTime(10, 0));

// A demo hospital at the site, the supplies components bound as the main window binds them.
struct PricingFixture : MainWindowFixture {
    // Defaults to site DEMO with the foundation rules off. Pricing reads these fields from
    // Program(), so they are set before any form opens. Each fixture makes a new clsListdrugs, so
    // no drug list object is shared between tests.
    explicit PricingFixture(const QString& site = QStringLiteral("DEMO"), bool kestova = false) {
        ProgramContext& p = Program();
        p.HospClientName = site;
        p.HospIsKestova = kestova;
        p.DrugList = std::make_shared<clsListdrugs>();
        p.DrugList->InitConnection(&db.connection());
        p.DrugComponent->InitConnect(&db.connection());
        // The server clock is pinned per fixture and the workstation clock per class, so both
        // sides agree on the same day and time.
        db.connection().setServerClock([] { return kNow; });
    }
    // Clearing the registry drops the forms that openEntry opened, so the next fixture starts with
    // none. A test that opens several forms under one fixture unloads each one itself.
    ~PricingFixture() { FormRegistry::instance().clear(); }
    // Runs a statement straight on the fixture's connection to shape the demo data before the code
    // under test reads it.
    void sql(const QString& statement) { db.connection().execute(statement); }
};

// Hands the patient over to the request form registered under the given name and shows it
// modeless, so the test keeps control while the form stays open. For in-patients, kind and number
// go into the hand-over as given. For out-patients only the number is passed, and kind becomes a
// flag that is true only for "W". The other hand-over fields are empty strings, default Money and
// false.
ChargeEntryForm& openEntry(ChargeEntryMode mode, const QString& kind, const QString& number) {
    Form* window = nullptr;
    if (mode == ChargeEntryMode::InPatient)
        window =
            handOverTo(QStringLiteral("frmRequest"),
                       InPatientRequestHandOver{kind, number, false, QString(), Money(), false});
    else
        window = handOverTo(QStringLiteral("frmOutRequest"),
                            OutPatientRequestHandOver{number, kind == QLatin1String("W"), QString(),
                                                      Money(), false});
    // Both registered forms must be ChargeEntryForms. A form of another type, or a null window,
    // yields null here and trips the assertion in debug builds.
    auto* entry = dynamic_cast<ChargeEntryForm*>(window);
    Q_ASSERT(entry);
    entry->showModeless();
    return *entry;
}

// What a record set raises when it is read where it has no row.
const QString kNoCurrentRecord =
    QStringLiteral("Either BOF or EOF is True, or the current record has been deleted.");
// Throws the no-current-record kind of DbError with the record-set text.
// readersSectionRepeatIsBounded uses it to check both the repeat on that kind and the text shown
// once the repeats run out.
[[noreturn]] void noCurrentRecord() {
    throw db::DbError(kNoCurrentRecord, db::DbError::Kind::NoCurrentRecord);
}

using chargetest::enter;
using chargetest::press;
using chargetest::type;

// A new line of the department on the grid's last line; the cursor ends on its code.
int startLine(ItemGrid& grid, const QString& department) {
    // Reuses the last line while its department cell is empty and adds a line otherwise, so
    // repeated calls never write over a line that is already started.
    if (!grid.GetCellText(grid.RowCount() - 1, Department).isEmpty()) grid.AddLine();
    const int line = grid.RowCount() - 1;
    grid.SetCurrentCell(line, Department);
    enter(grid, department);
    return line;
}

// The code placed in the line's code cell and Enter pressed over it (the key event).
void keyCode(ItemGrid& grid, int line, const QString& code) {
    // The code is written into the cell directly and only Return is pressed, so the code cell's
    // key handler runs without an edit commit. enter goes through the commit instead, which
    // inPatientCommitPicksFromTheList shows searching with an empty key.
    grid.SetCellText(line, Code, code);
    grid.SetCurrentCell(line, Code);
    press(grid, Qt::Key_Return);
}

// Reads the listed columns of one line in the order given, so a single QCOMPARE can check a whole
// line.
QStringList gridCells(const ItemGrid& grid, int line, std::initializer_list<int> columns) {
    QStringList texts;
    for (int c : columns) texts << grid.GetCellText(line, c);
    return texts;
}

// The pick list picks the row whose code is `code`; an empty code closes it unpicked.
void pickInList(ModalScript& modal, const QString& code, QString* searchText = nullptr) {
    // Registers a handler for the next frmCodeSearchList the form opens, so it must be called
    // before the key that opens the list. It first records the text the list opened with, which
    // shows the key the form searched with. It then types the code, searches, and picks the first
    // row whose first column matches.
    modal.on<frmCodeSearchList>([code, searchText](frmCodeSearchList& list) {
        // Captured before setText below overwrites the search box.
        if (searchText) *searchText = list.ui().txtSearch->text();
        // An empty code closes the list unpicked, which the form treats as nothing found.
        if (code.isEmpty()) return;
        list.ui().txtSearch->setText(code);
        list.search();
        const QAbstractItemModel* rows = list.ui().grdList->model();
        // Matches the whole first-column text only, so a row whose code merely starts with `code`
        // is not picked. When no row matches, the handler returns without picking, the same as the
        // empty-code case.
        for (int r = 0; r < rows->rowCount(); ++r)
            if (rows->index(r, 0).data().toString() == code) {
                list.ui().grdList->setCurrentIndex(rows->index(r, 0));
                list.pick();
                return;
            }
    });
}

}  // namespace

// Each slot builds its own PricingFixture. The _data slots feed the table-driven slots of the same
// name, and each data row gets a fresh fixture.
class TestChargePricing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        // Pins the workstation clock to kNow for every slot, matching the server clock that each
        // fixture pins.
        Clock::setWorkstationClock([] { return kNow; });
    }
    // An empty function is handed back once all slots have run.
    void cleanupTestCase() { Clock::setWorkstationClock({}); }
    void pricingFlags();
    void alreadyChargedCheck();
    void examPriceForThePatient_data();
    void examPriceForThePatient();
    void fixedRateLocksTheLinesPrice();
    void examLookUpMessages();
    void inPatientCommitPicksFromTheList();
    void doctorTypedAsExamCode();
    void readersFee();
    void readersSectionExam();
    void readersSectionRepeatIsBounded();
    void stockItems_data();
    void stockItems();
    void stockItemRefusals();
};

// Calls the flag helpers directly, without opening any form.
void TestChargePricing::pricingFlags() {
    PricingFixture f;
    // Marks P002 with a lowercase 'y' and clears P003's flag, so the assertions below show which
    // values count as a fixed rate.
    f.sql(
        QStringLiteral("UPDATE BUILD_FILE.tbcoZorExam SET FixRate = 'y' WHERE ZorExamID = 'P002'"));
    f.sql(QStringLiteral(
        "UPDATE BUILD_FILE.tbcoZorExam SET FixRate = NULL WHERE ZorExamID = 'P003'"));
    f.sql(QStringLiteral(
        "UPDATE PATIENT_DATA.tbPatient SET AccountClass = 'p' WHERE IdNum = '260003'"));
    f.sql(QStringLiteral(
        "UPDATE PATIENT_DATA.tbPatient SET AccountClass = 'H' WHERE IdNum = '260004'"));
    f.sql(QStringLiteral(
        "UPDATE PATIENT_DATA.tbPatient SET AccountNum = NULL WHERE IdNum = '260005'"));

    // Only P001 counts as fixed-rate here. P002's lowercase 'y', P003's NULL, the free-rate P004
    // and an unknown code all return false.
    QVERIFY(IsFixrateComm(QStringLiteral("P001")));
    for (const char* code : {"P004", "P002", "P003", "NOSUCH"})
        QVERIFY2(!IsFixrateComm(QLatin1String(code)), code);

    // Spaces around the id are ignored. 260003 with class 'p', 260004 with class 'H' and an
    // unknown id are not HMO.
    QVERIFY(Check_IfHMO(QStringLiteral(" 260002 ")));
    for (const char* id : {"260001", "260003", "260004", "999999"})
        QVERIFY2(!Check_IfHMO(QLatin1String(id)), id);

    const ChargeEntryMode in = ChargeEntryMode::InPatient;
    const ChargeEntryMode out = ChargeEntryMode::OutPatient;
    QVERIFY(GetCompanyPrice(in, QStringLiteral("260006")));     // charged to a company
    QVERIFY(GetCompanyPrice(in, QStringLiteral("260005")));     // no account number at all
    QVERIFY(!GetCompanyPrice(in, QStringLiteral("260001")));    // personal account
    QVERIFY(!GetCompanyPrice(in, QStringLiteral("OP260102")));  // a registration in in-patient mode
    // In out-patient mode the same registration, OP260102, takes the company price, while OP260101
    // and the walk-in W101 do not.
    QVERIFY(GetCompanyPrice(out, QStringLiteral("OP260102")));
    QVERIFY(!GetCompanyPrice(out, QStringLiteral("OP260101")));
    QVERIFY(!GetCompanyPrice(out, QStringLiteral("W101")));

    // Foundation patients count only where the hospital marks them, and never a walk-in.
    f.sql(QStringLiteral(
        "UPDATE PATIENT_DATA.tbPatient2 SET AdmissionTypeID = 'kf' WHERE IdNum = '260001'"));
    // HospIsKestova is read on each call, so flipping it on the context changes the next answers
    // without a new fixture.
    Program().HospIsKestova = true;
    QVERIFY(isFoundationPatient(in, QStringLiteral("I"), QStringLiteral("260004")));
    // The lowercase 'kf' just written for 260001 does not make it a foundation patient.
    QVERIFY(!isFoundationPatient(in, QStringLiteral("I"), QStringLiteral("260001")));
    QVERIFY(isFoundationPatient(out, QStringLiteral("O"), QStringLiteral("OP260102")));
    QVERIFY(!isFoundationPatient(out, QStringLiteral("O"), QStringLiteral("OP260101")));
    QVERIFY(!isFoundationPatient(out, QStringLiteral("W"), QStringLiteral("OP260102")));
    Program().HospIsKestova = false;
    // With the hospital switch off, even 260004, counted a few lines up, is no longer a foundation
    // patient.
    QVERIFY(!isFoundationPatient(in, QStringLiteral("I"), QStringLiteral("260004")));
}

void TestChargePricing::alreadyChargedCheck() {
    PricingFixture f;
    // A pulse oximetry charged to 100007 (admission 260005) this morning.
    f.sql(QStringLiteral(
        "INSERT INTO CLINICAL_AREA.tbPulmoMaster (requestnum, HospNum, IDNum, ItemID, PatientType, "
        "RefNum, transdate, requeststatus) VALUES (2000, '100007', '260005', 'P005', 'I', "
        "'C4997PA', '2026-12-14 07:45:10', 'X')"));
    // The warning carries the item, the charge time in 12-hour form and the slip number of the row
    // inserted above.
    const QString first = QStringLiteral(
        "Item P005 was already charged to this patient today at 07:45 AM (slip C4997PA).");
    // The hospital number is trimmed before the search. Another item or another patient gives an
    // empty string, meaning no warning.
    QCOMPARE(dailyChargeWarning(QStringLiteral(" 100007 "), QStringLiteral("P005")), first);
    QCOMPARE(dailyChargeWarning(QStringLiteral("100007"), QStringLiteral("P004")), QString());
    QCOMPARE(dailyChargeWarning(QStringLiteral("100001"), QStringLiteral("P005")), QString());

    // Charged twice today: the earlier line's remark; a cancelled line and yesterday's do not
    // count.
    f.sql(QStringLiteral(
        "INSERT INTO CLINICAL_AREA.tbPulmoMaster (requestnum, HospNum, ItemID, RefNum, transdate, "
        "requeststatus) VALUES (2001, '100007', 'P005', 'C5010PA', '2026-12-14 15:20:00', 'X'), "
        "(2002, '100007', 'P004', 'C5011PA', '2026-12-14 08:00:00', 'R'), "
        "(2003, '100007', 'P004', 'C5012PA', '2026-12-13 23:59:59', 'X')"));
    // Calls the stored procedure directly. Both of today's P005 rows come back, and the current
    // row's Remarks is the 07:45 charge's text, so the warning names the first charge of the day.
    const db::RecordSet twice = MainConnection().call(
        QStringLiteral("CLINICAL_AREA.sp_Pulmo_SearchDailyCharges"), {"100007", "P005"});
    QCOMPARE(twice.recordCount(), 2);
    QCOMPARE(twice.text(QStringLiteral("Remarks")), first);
    // P004 stays clear: its 08:00 row has status 'R', and its other row is dated the day before.
    QCOMPARE(dailyChargeWarning(QStringLiteral("100007"), QStringLiteral("P004")), QString());

    // In the window the warning is shown once, and the exam is priced all the same.
    ChargeEntryForm& w =
        openEntry(ChargeEntryMode::InPatient, QStringLiteral("I"), QStringLiteral("260005"));
    ItemGrid& grid = *w.ui().grdInput;
    // Keying P005 for admission 260005, hospital number 100007, triggers the daily check inside
    // the form.
    keyCode(grid, startLine(grid, QStringLiteral("PA")), QStringLiteral("P005"));
    QCOMPARE(f.messages.texts(), QStringList{first});
    QCOMPARE(f.messages.last().title, QStringLiteral("Message"));
    QCOMPARE(f.messages.last().style, int(vbInformation));
    // The price is still filled after the warning, so a repeat charge is warned about, not
    // refused.
    QCOMPARE(grid.GetCellText(1, Price), QStringLiteral("165.00"));
}

// Each row gives the site, the foundation switch, which window opens, the patient kind and number,
// and the expected price of P001. The note on the price column ties each value to its rate class.
void TestChargePricing::examPriceForThePatient_data() {
    QTest::addColumn<QString>("site");
    QTest::addColumn<bool>("kestova");
    QTest::addColumn<bool>("outWindow");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("price");  // of P001: A 1500, B 1650, C 1800, D 1950, E 2100,
                                         // F 1350, G 2250, H 2475, out-patient 1500
    QTest::newRow("room class C") << "DEMO" << false << false << "I"
                                  << "260001"
                                  << "1800.00";
    // Outside PZN a special admission takes its room's class, here G at 2250.00. At PZN the same
    // admission gets 1350.00, the F rate.
    QTest::newRow("special admission, other site: its room's class G")
        << "DEMO" << false << false << "I"
        << "260006"
        << "2250.00";
    QTest::newRow("PZN, room not a number") << "PZN" << false << false << "I"
                                            << "260002"
                                            << "2100.00";
    QTest::newRow("PZN, numbered room by the ward's class") << "PZN" << false << false << "I"
                                                            << "260001"
                                                            << "1800.00";
    QTest::newRow("PZN, special admission") << "PZN" << false << false << "I"
                                            << "260006"
                                            << "1350.00";
    // At KWEN an HMO admission is raised to the H rate, 2475.00, while a class B admission keeps
    // 1650.00.
    QTest::newRow("KWEN, HMO admission") << "KWEN" << false << false << "I"
                                         << "260002"
                                         << "2475.00";
    QTest::newRow("KWEN, class B") << "KWEN" << false << false << "I"
                                   << "260005"
                                   << "1650.00";
    // With the foundation rules on, 260004 gets 1350.00. With them off, the next row gives
    // 1500.00.
    QTest::newRow("foundation in-patient") << "DEMO" << true << false << "I"
                                           << "260004"
                                           << "1350.00";
    QTest::newRow("foundation rules off") << "DEMO" << false << false << "I"
                                          << "260004"
                                          << "1500.00";
    // A registration opened in the in-patient window gets the plain 1500.00 even at PZN, where the
    // out-patient window gives 2100.00.
    QTest::newRow("registration in the in-patient window") << "PZN" << false << false << "O"
                                                           << "OP260101"
                                                           << "1500.00";
    QTest::newRow("out-patient HMO at PZN") << "PZN" << false << true << "O"
                                            << "OP260103"
                                            << "1800.00";
    QTest::newRow("out-patient at PZN") << "PZN" << false << true << "O"
                                        << "OP260101"
                                        << "2100.00";
    QTest::newRow("out-patient HMO at KWEN") << "KWEN" << false << true << "O"
                                             << "OP260103"
                                             << "2475.00";
    // Out-patient HMO rates are raised only at PZN (1800.00) and KWEN (2475.00). At QLB the plain
    // 1500.00 applies.
    QTest::newRow("out-patient HMO elsewhere") << "QLB" << false << true << "O"
                                               << "OP260103"
                                               << "1500.00";
    QTest::newRow("walk-in at PZN") << "PZN" << false << true << "W"
                                    << "W101"
                                    << "2100.00";
    QTest::newRow("foundation registration") << "KWEN" << true << true << "O"
                                             << "OP260102"
                                             << "1350.00";
    // The foundation price never reaches a walk-in: W101 stays at 1500.00 even with the rules on.
    QTest::newRow("walk-in with the foundation rules") << "DEMO" << true << true << "W"
                                                       << "W101"
                                                       << "1500.00";
}

// Keys P001 on a new PA line and checks the whole line: fixed-rate flag Y, the expected price
// repeated as amount and base price at quantity 1, no message shown, and no failed look-up.
void TestChargePricing::examPriceForThePatient() {
    QFETCH(QString, site);
    QFETCH(bool, kestova);
    QFETCH(bool, outWindow);
    QFETCH(QString, kind);
    QFETCH(QString, number);
    QFETCH(QString, price);
    PricingFixture f(site, kestova);
    const ChargeEntryMode mode =
        outWindow ? ChargeEntryMode::OutPatient : ChargeEntryMode::InPatient;
    ChargeEntryForm& w = openEntry(mode, kind, number);
    ItemGrid& grid = *w.ui().grdInput;
    const int line = startLine(grid, QStringLiteral("PA"));
    keyCode(grid, line, QStringLiteral("P001"));
    QCOMPARE(
        gridCells(grid, line, {FixedRate, Code, Description, Price, Quantity, Amount, BasePrice}),
        (QStringList{"Y", "P001", "SPIROMETRY (PRE AND POST BRONCHODILATOR)", price, "1", price,
                     price}));
    QVERIFY(f.messages.texts().isEmpty());
    QVERIFY(!w.state().LookupFailed);
}

void TestChargePricing::fixedRateLocksTheLinesPrice() {
    PricingFixture f;
    // P002 gets RateA 1234.567 and the lowercase flag 'n'. The out-patient line at DEMO reads
    // RateA and shows it rounded to two decimals, 1234.57.
    f.sql(
        QStringLiteral("UPDATE BUILD_FILE.tbcoZorExam SET RateA = 1234.567, FixRate = 'n' "
                       "WHERE ZorExamID = 'P002'"));
    ChargeEntryForm& w =
        openEntry(ChargeEntryMode::OutPatient, QStringLiteral("O"), QStringLiteral("OP260101"));
    ItemGrid& grid = *w.ui().grdInput;
    const int free = startLine(grid, QStringLiteral("PA"));
    enter(grid, QStringLiteral("P004"));  // "N": the price may be typed
    const int fixed = startLine(grid, QStringLiteral("PA"));
    enter(grid, QStringLiteral("P002"));  // "n" locks like "Y"
    QCOMPARE(grid.GetCellText(fixed, Price), QStringLiteral("1234.57"));
    // The free line's price and amount stay editable, while the fixed line's price is locked.
    QVERIFY(!grid.IsCellLocked(free, Price));
    QVERIFY(!grid.IsCellLocked(free, Amount));
    QVERIFY(grid.IsCellLocked(fixed, Price));
    grid.SetCurrentCell(free, Price);  // the later fixed-rate exam does not lock the earlier line
    QVERIFY(!grid.IsCellLocked(free, Price));

    // Re-looking the free line up as a fixed exam locks it again.
    grid.SetCurrentCell(free, Code);
    // Keying P001 over the free line reruns the look-up, and the new fixed rate locks both its
    // price and its amount.
    keyCode(grid, free, QStringLiteral("P001"));
    QVERIFY(grid.IsCellLocked(free, Price));
    QVERIFY(grid.IsCellLocked(free, Amount));
}

void TestChargePricing::examLookUpMessages() {
    PricingFixture f;
    ChargeEntryForm& w =
        openEntry(ChargeEntryMode::OutPatient, QStringLiteral("O"), QStringLiteral("OP260101"));
    ItemGrid& grid = *w.ui().grdInput;
    keyCode(grid, startLine(grid, QStringLiteral("PA")), QStringLiteral("P001"));

    // The same exam picked on another line: the line is left as it was.
    const int second = startLine(grid, QStringLiteral("PA"));
    // Scripted first because the unknown text SPIRO opens the list from inside the key handler.
    pickInList(f.modal, QStringLiteral("P001"));
    keyCode(grid, second, QStringLiteral("SPIRO"));
    QCOMPARE(f.messages.texts(),
             QStringList{QStringLiteral("You have already entered that item code")});
    QCOMPARE(f.messages.last().title, QStringLiteral("Message"));
    QCOMPARE(f.messages.last().style, int(vbOKOnly));
    // The picked P001 is not written back. SPIRO stays in the code cell, no price is set, and the
    // cursor is left on the code for another try.
    QCOMPARE(grid.GetCellText(second, Code), QStringLiteral("SPIRO"));
    QCOMPARE(grid.GetCellText(second, Price), QString());
    QCOMPARE(grid.CurrentColumn(), int(Code));

    // Nothing chosen: cancelled back to the code, else to the department.
    f.messages.clear();
    // With an empty code the list closes unpicked. That counts as not found, shows the message and
    // sets LookupFailed.
    pickInList(f.modal, QString());
    keyCode(grid, second, QStringLiteral("NOSUCH"));
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Item Code does not exist.")});
    QCOMPARE(grid.CurrentColumn(), int(Code));
    QVERIFY(w.state().LookupFailed);

    // "Md" is an exam code in out-patient mode.
    f.messages.clear();
    // In the in-patient window "md" turns the line into a doctor line. Here in out-patient mode
    // "Md" is looked up as an exam, fails, and the department stays PA.
    keyCode(grid, second, QStringLiteral("Md"));
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Item Code does not exist.")});
    QCOMPARE(grid.GetCellText(second, Department), QStringLiteral("PA"));
}

void TestChargePricing::inPatientCommitPicksFromTheList() {
    PricingFixture f;
    ChargeEntryForm& w =
        openEntry(ChargeEntryMode::InPatient, QStringLiteral("I"), QStringLiteral("260005"));
    ItemGrid& grid = *w.ui().grdInput;
    const int line = startLine(grid, QStringLiteral("PA"));
    // Starts as "unset", so the comparison proves that the list opened and that its search box was
    // empty.
    QString searched = QStringLiteral("unset");
    pickInList(f.modal, QStringLiteral("P004"), &searched);
    enter(grid, QStringLiteral("P001"));  // the commit searches with an empty key
    QCOMPARE(searched, QString());
    // The typed P001 is replaced by the list's P004, a free-rate exam at 275.00, and the cursor
    // moves on to the type column.
    QCOMPARE(gridCells(grid, line, {FixedRate, Code, Price, Amount}),
             (QStringList{"N", "P004", "275.00", "275.00"}));
    QCOMPARE(grid.CurrentColumn(), int(Type));
}

void TestChargePricing::doctorTypedAsExamCode() {
    PricingFixture f;
    // Clears D002's middle name, which shows that the description keeps the trailing space after
    // the first name.
    f.sql(
        QStringLiteral("UPDATE BUILD_FILE.tbcodoctor SET MiddleName = '' WHERE DoctorID = 'D002'"));
    ChargeEntryForm& w =
        openEntry(ChargeEntryMode::InPatient, QStringLiteral("I"), QStringLiteral("260001"));
    ItemGrid& grid = *w.ui().grdInput;
    const int line = startLine(grid, QStringLiteral("PA"));
    pickInList(f.modal, QStringLiteral("D001"));
    // Lowercase "md" on a PA line switches the department to MD and fills in the picked doctor
    // with quantity 1 and no price. The cursor is left on the amount, to be typed.
    keyCode(grid, line, QStringLiteral("md"));
    QCOMPARE(gridCells(grid, line, {Department, Code, Description, Quantity, Price}),
             (QStringList{"MD", "D001", "REYES,ANTONIO MANALO", "1", ""}));
    QCOMPARE(grid.CurrentColumn(), int(Amount));

    const int second = startLine(grid, QStringLiteral("PA"));
    pickInList(f.modal, QStringLiteral("D002"));
    keyCode(grid, second, QStringLiteral("MD"));
    QCOMPARE(grid.GetCellText(second, Description), QStringLiteral("GONZALES,ELENA "));

    const int third = startLine(grid, QStringLiteral("PA"));
    // Closing the doctors' list unpicked gives the doctor message and leaves the department at PA.
    pickInList(f.modal, QString());
    keyCode(grid, third, QStringLiteral("Md"));
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Doctor code not exist!")});
    QCOMPARE(f.messages.last().title, QStringLiteral("Message"));
    QCOMPARE(grid.GetCellText(third, Department), QStringLiteral("PA"));
}

void TestChargePricing::readersFee() {
    // Runs the same steps in both windows, each with a new fixture, so the messages and forms of
    // one pass do not reach the next.
    for (ChargeEntryMode mode : {ChargeEntryMode::InPatient, ChargeEntryMode::OutPatient}) {
        PricingFixture f;
        const bool in = mode == ChargeEntryMode::InPatient;
        ChargeEntryForm& w = openEntry(mode, in ? QStringLiteral("I") : QStringLiteral("O"),
                                       in ? QStringLiteral("260001") : QStringLiteral("OP260101"));
        ItemGrid& grid = *w.ui().grdInput;
        // On an MD line a doctor code brings the reader's fee, 100.00 at quantity 1, as price,
        // amount and base price, with an empty reader ID.
        const int line = startLine(grid, QStringLiteral("MD"));
        keyCode(grid, line, QStringLiteral("D003"));
        QCOMPARE(gridCells(grid, line,
                           {Code, Description, Price, Quantity, Amount, BasePrice, ReaderID}),
                 (QStringList{"D003", "TAN,ROBERTO", "100.00", "1", "100.00", "100.00", ""}));
        QVERIFY(!grid.IsCellLocked(line, Price));  // another fee may be typed
        // A fee typed over it, and the amount the quantity's key event writes, show with
        // two decimals once the cursor has left them.
        grid.SetCurrentCell(line, Price);
        // 1440 typed into the price shows as 1440.00. Return on the quantity cell then writes 1 ×
        // 1440.00 into the amount.
        enter(grid, QStringLiteral("1440"));
        QCOMPARE(grid.GetCellText(line, Price), QStringLiteral("1440.00"));
        grid.SetCurrentCell(line, Quantity);
        press(grid, Qt::Key_Return);
        QCOMPARE(grid.GetCellText(line, Amount), QStringLiteral("1440.00"));

        // A cancelled search leaves the line, and its price open all the same.
        const int second = startLine(grid, QStringLiteral("MD"));
        pickInList(f.modal, QString());
        keyCode(grid, second, QStringLiteral("NOBODY"));
        // This message has its own title and exclamation style, unlike the in-patient doctor
        // message.
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Invalid Doctor!")});
        QCOMPARE(f.messages.last().title, QStringLiteral("Invalid Code"));
        QCOMPARE(f.messages.last().style, int(vbExclamation));
        QCOMPARE(gridCells(grid, second, {Code, Price}), (QStringList{"NOBODY", ""}));
        QVERIFY(!grid.IsCellLocked(second, Price));
    }
}

void TestChargePricing::readersSectionExam() {
    PricingFixture f;
    // Raising M001's RateF to 450 sets the special admission 260006, priced by RateF, apart from
    // 260001 at 500.00.
    f.sql(QStringLiteral("UPDATE BUILD_FILE.tbcoZorExam SET RateF = 450 WHERE ZorExamID = 'M001'"));
    // Both admissions share one fixture, so each pass unloads its own form at the end.
    for (const char* admission : {"260001", "260006"}) {
        ChargeEntryForm& w =
            openEntry(ChargeEntryMode::InPatient, QStringLiteral("I"), QLatin1String(admission));
        ItemGrid& grid = *w.ui().grdInput;
        const int line = startLine(grid, QStringLiteral("MD"));
        enter(grid, QStringLiteral("M001"));
        const QString price = QLatin1String(admission) == QLatin1String("260006")
                                  ? QStringLiteral("450.00")  // special admission
                                  : QStringLiteral("500.00");
        QCOMPARE(gridCells(grid, line, {Code, Description, Price, Quantity, Amount, BasePrice}),
                 (QStringList{"M001", "SPIROMETRY READING FEE", price, "1", price, price}));
        // A later quantity multiplies the price.
        grid.SetCurrentCell(line, Quantity);
        enter(grid, QStringLiteral("2"));
        // The amount is compared through Money at twice the price, for example 500.00 × 2 for
        // 260001, rather than against a fixed string.
        QCOMPARE(grid.GetCellText(line, Amount), (Money::fromString(price).times(2)).toString());

        // Not of the readers' section, or picked while on another line.
        const int second = startLine(grid, QStringLiteral("MD"));
        pickInList(f.modal, QString());
        // P001 is an exam outside the readers' section, so the MD line refuses it. The list is
        // scripted to close unpicked in case the look-up opens it.
        enter(grid, QStringLiteral("P001"));
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Invalid Code.")});
        f.messages.clear();
        grid.SetCurrentCell(second, Code);
        pickInList(f.modal, QStringLiteral("M001"));
        // SPIRO opens the list, and picking M001, already on the first line, gives the
        // "Assessment" warning, then the same refusal, and the code cell is emptied.
        enter(grid, QStringLiteral("SPIRO"));
        QCOMPARE(f.messages.texts(), (QStringList{QStringLiteral("Exam already selected."),
                                                  QStringLiteral("Invalid Code.")}));
        QCOMPARE(f.messages.calls().first().title, QStringLiteral("Assessment"));
        QCOMPARE(grid.GetCellText(second, Code), QString());
        f.messages.clear();
        // Must succeed before the next pass opens a new form under the same fixture.
        QVERIFY(w.unload());
    }
}

void TestChargePricing::readersSectionRepeatIsBounded() {
    PricingFixture f;
    ChargeEntryForm& w =
        openEntry(ChargeEntryMode::InPatient, QStringLiteral("I"), QStringLiteral("260001"));
    ItemGrid& grid = *w.ui().grdInput;
    QStringList keys;
    // One handler for the whole test: it logs the text each list opens with, searches M002 and
    // picks the first row found.
    f.modal.on<frmCodeSearchList>([&](frmCodeSearchList& list) {
        keys << list.ui().txtSearch->text();
        list.ui().txtSearch->setText(QStringLiteral("M002"));
        list.search();
        list.ui().grdList->setCurrentIndex(list.ui().grdList->model()->index(0, 0));
        list.pick();
    });
    {
        // A read that finds no record every time: repeated with an empty key, then given up.
        int calls = 0;
        // The daily-charge search fails on every call. The form calls it three times, and between
        // those calls the list opens twice, both times with an empty key. Then the form shows the
        // record-set text and refuses the code.
        ProcedureOverride missing(QStringLiteral("CLINICAL_AREA.sp_Pulmo_SearchDailyCharges"),
                                  [&](db::Connection&, const QVariantList&) -> db::RecordSet {
                                      ++calls;
                                      noCurrentRecord();
                                  });
        const int line = startLine(grid, QStringLiteral("MD"));
        enter(grid, QStringLiteral("M001"));
        QCOMPARE(calls, 3);
        QCOMPARE(keys, (QStringList{QString(), QString()}));  // M001 was found without the list
        QCOMPARE(f.messages.texts(),
                 (QStringList{kNoCurrentRecord, QStringLiteral("Invalid Code.")}));
        // The database error comes first, in critical style under the program title, and the
        // refusal follows it.
        QCOMPARE(f.messages.calls().first().style, int(vbCritical));
        QCOMPARE(f.messages.calls().first().title, programTitle());
        // After giving up, the line is left with no price.
        QCOMPARE(grid.GetCellText(line, Price), QString());
    }
    {
        // Any other failure is shown at once.
        f.messages.clear();
        keys.clear();
        int calls = 0;
        // A Locked error is not the no-record kind, so the search is called only once and the list
        // never opens.
        ProcedureOverride locked(QStringLiteral("CLINICAL_AREA.sp_Pulmo_SearchDailyCharges"),
                                 [&](db::Connection&, const QVariantList&) -> db::RecordSet {
                                     ++calls;
                                     throw db::DbError(QStringLiteral("Locked."),
                                                       db::DbError::Kind::Locked);
                                 });
        // The cursor goes back to the last line's code, where the refused M001 was entered.
        grid.SetCurrentCell(grid.RowCount() - 1, Code);
        enter(grid, QStringLiteral("M001"));
        QCOMPARE(calls, 1);
        QVERIFY(keys.isEmpty());
        QCOMPARE(f.messages.texts(), (QStringList{"Locked.", "Invalid Code."}));
    }
    {
        // A repeat that succeeds fills the line with the exam picked from the list.
        f.messages.clear();
        int calls = 0;
        ProcedureOverride once(QStringLiteral("CLINICAL_AREA.sp_Pulmo_SearchDailyCharges"),
                               [&](db::Connection&, const QVariantList&) -> db::RecordSet {
                                   // Fails only the first call. The second returns an empty
                                   // Remarks set, so no earlier charge is found and no warning is
                                   // shown.
                                   if (++calls == 1) noCurrentRecord();
                                   return db::RecordSet({QStringLiteral("Remarks")}, {});
                               });
        const int row = grid.RowCount() - 1;
        grid.SetCurrentCell(row, Code);
        enter(grid, QStringLiteral("M001"));
        QCOMPARE(calls, 2);
        QVERIFY(f.messages.texts().isEmpty());
        // The line takes M002 from the list rather than the typed M001, priced at 300.00.
        QCOMPARE(gridCells(grid, row, {Code, Price}), (QStringList{"M002", "300.00"}));
    }
}

// The rows cover the medicine and supply departments, the in- and out-patient prices of the same
// medicine, and the TRVK company prices with their fallback.
void TestChargePricing::stockItems_data() {
    QTest::addColumn<QString>("site");
    QTest::addColumn<bool>("outWindow");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("department");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("price");
    QTest::newRow("medicine, in-patient price") << "DEMO" << false << "I"
                                                << "260001"
                                                << "PH"
                                                << "100001"
                                                << "35.00";
    QTest::newRow("medicine, out-patient price") << "DEMO" << true << "O"
                                                 << "OP260101"
                                                 << "PH"
                                                 << "100001"
                                                 << "32.00";
    QTest::newRow("supply, walk-in") << "DEMO" << true << "W"
                                     << "W101"
                                     << "CS"
                                     << "200003"
                                     << "80.00";
    // At TRVK a company admission pays the company price, 30.00 against the usual 35.00 for the
    // same medicine.
    QTest::newRow("TRVK, company admission") << "TRVK" << false << "I"
                                             << "260006"
                                             << "PH"
                                             << "100001"
                                             << "30.00";
    QTest::newRow("TRVK, company registration") << "TRVK" << true << "O"
                                                << "OP260102"
                                                << "CS"
                                                << "200001"
                                                << "130.00";
    // 100004 has no company price, so the company patient pays 18.00.
    QTest::newRow("TRVK, company patient, no company price") << "TRVK" << false << "I"
                                                             << "260006"
                                                             << "PH"
                                                             << "100004"
                                                             << "18.00";
    QTest::newRow("TRVK, personal account") << "TRVK" << false << "I"
                                            << "260001"
                                            << "PH"
                                            << "100001"
                                            << "35.00";
    // Company prices apply only at TRVK. At QLB the same admission pays the regular 35.00.
    QTest::newRow("company patient elsewhere") << "QLB" << false << "I"
                                               << "260006"
                                               << "PH"
                                               << "100001"
                                               << "35.00";
}

void TestChargePricing::stockItems() {
    QFETCH(QString, site);
    QFETCH(bool, outWindow);
    QFETCH(QString, kind);
    QFETCH(QString, number);
    QFETCH(QString, department);
    QFETCH(QString, code);
    QFETCH(QString, price);
    PricingFixture f(site);
    ChargeEntryForm& w = openEntry(
        outWindow ? ChargeEntryMode::OutPatient : ChargeEntryMode::InPatient, kind, number);
    ItemGrid& grid = *w.ui().grdInput;
    const int line = startLine(grid, department);
    enter(grid, code);  // a number: no list
    // A numeric code goes straight to the stock look-up, so no modal may open.
    QVERIFY(f.modal.opened().isEmpty());
    QCOMPARE(gridCells(grid, line, {Code, Price, Quantity, BasePrice, Location, Amount}),
             (QStringList{code, price, "1", price, department == "PH" ? "20" : "21", ""}));
    QCOMPARE(grid.CurrentColumn(), int(Type));
    QVERIFY(f.messages.texts().isEmpty());
}

void TestChargePricing::stockItemRefusals() {
    PricingFixture f(QStringLiteral("TRVK"));
    ChargeEntryForm& w =
        openEntry(ChargeEntryMode::InPatient, QStringLiteral("I"), QStringLiteral("260006"));
    ItemGrid& grid = *w.ui().grdInput;

    // Letters open the item list with the text and the line's location; the pick replaces them.
    QString searched;
    // Scripted before the line starts, because the letters typed below open the list from the
    // commit.
    pickInList(f.modal, QStringLiteral("100003"), &searched);
    const int line = startLine(grid, QStringLiteral("PH"));
    enter(grid, QStringLiteral("BUDES"));
    QCOMPARE(searched, QStringLiteral("BUDES"));
    QCOMPARE(gridCells(grid, line, {Code, Description, Price}),
             (QStringList{"100003", "BUDESONIDE 500MCG/2ML NEBULE", "105.00"}));
    // The picked item's company price is also kept in LastCompanyPrice: 10500 cents, the 105.00
    // shown on the line.
    QCOMPARE(w.state().LastCompanyPrice, Money::fromCents(10500));

    // Not on file at the location, and inactive: the line keeps the typed code.
    const int second = startLine(grid, QStringLiteral("CS"));
    enter(grid, QStringLiteral("100001"));  // a medicine, not kept by the central supply
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Item not found on file.")});
    QCOMPARE(f.messages.last().title, programTitle());
    QCOMPARE(f.messages.last().style, int(vbInformation));
    // The line keeps the typed code, with "CENTRAL SUPPLY" as its description and no price.
    QCOMPARE(gridCells(grid, second, {Code, Description, Price}),
             (QStringList{"100001", "CENTRAL SUPPLY", ""}));
    f.messages.clear();
    // 200008 is found but inactive. The price stays empty, and the cursor is sent back to the
    // code.
    keyCode(grid, second, QStringLiteral("200008"));
    QCOMPARE(f.messages.texts(),
             QStringList{QStringLiteral("Record is inactive...please reenter...")});
    QCOMPARE(f.messages.last().title, QStringLiteral("Message"));
    QCOMPARE(f.messages.last().style, int(vbExclamation));
    QCOMPARE(grid.GetCellText(second, Price), QString());
    QCOMPARE(grid.CurrentColumn(), int(Code));  // back from the type column

    // The list closed without a choice finds nothing.
    f.messages.clear();
    pickInList(f.modal, QString());
    // MASK opens the list, and closing it unpicked gives the same not-on-file message as a missing
    // code.
    keyCode(grid, second, QStringLiteral("MASK"));
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Item not found on file.")});
}

// TestChargePricing is declared with Q_OBJECT in this .cpp file, so the moc output included after
// this line is needed to build it.
PULMODESK_TEST_MAIN(TestChargePricing)
#include "tst_chargepricing.moc"
