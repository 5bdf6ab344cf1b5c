#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "platform/components/clsDrug.h"
#include "platform/components/clsListdrugs.h"
#include "platform/database/Connection.h"
#include "platform/database/DatabaseErrors.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/ItemGrid.h"
#include "services/ProgramContext.h"
#include "services/reports/ReportService.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/TestMain.h"
#include "tests/ward/ListedRequestLine.h"
#include "tests/ward/PrintedText.h"
#include "ward/RequestRevocation.h"
#include "ward/RequestStatusForm.h"
#include "ward/SupplyRequestPosting.h"
#include "ward/WardWindows.h"
#include "ward/frmCSEntry.h"
#include "ward/frmPHEntry.h"

namespace {

using namespace SupplyColumn;

const QDateTime kNow(QDate(2026, 12, 14), QTime(15, 30, 5));

// The demo hospital with a user logged in, the item components bound and the ward
// windows registered; the server clock stands still.
struct WardFixture : MainWindowFixture {
    WardFixture() {
        db::Connection& c = db.connection();
        c.setServerClock([] { return kNow; });
        Program().DrugComponent->InitConnect(&c);
        Program().DrugList = std::make_shared<clsListdrugs>();
        Program().DrugList->InitConnection(&c);
        registerWardWindows();
    }
    ~WardFixture() { FormRegistry::instance().clear(); }

    // Looks the confined patient up by last name (one admitted patient of that name).
    template <class W>
    W& openForConfined(const QString& lastName) {
        W& w = FormRegistry::instance().get<W>();
        w.showModeless();
        w.ui().optPatientType_2->setChecked(true);
        w.ui().txtPatientName->setText(lastName);
        w.lookUpPatient();
        return w;
    }

    // The department's new lines in one request file, every saved column in order.
    QList<QStringList> newLines(const char* file) {
        const db::RecordSet rs = db.connection().open(QStringLiteral(R"(
            SELECT HospNum, IdNum, PatientType, ItemID, Amount, Quantity, DosageID, Extra8, RequestDate,
                   DepartmentID, RevenueID, DoctorID, Extra12, UserID, Remarks, Description, RequestingDeptID,
                   ChargeFlag, GenericFlag, Extra19, Extra20, Extra21, Extra22, Extra23, Extra24, LocationID,
                   RequestNum, RecordStatus
              FROM STATION.%1 WHERE CAST(RequestNum AS INTEGER) >= 50009 ORDER BY NurseLineID)")
                                                          .arg(QString::fromLatin1(file)));
        QList<QStringList> lines;
        for (const auto& row : rs.rows()) {
            QStringList cells;
            for (const QVariant& v : row)
                cells << (v.isNull() ? QStringLiteral("NULL") : v.toString());
            lines << cells;
        }
        return lines;
    }
};

void type(ItemGrid& grid, const QString& text) {
    for (const QChar c : text) QTest::keyClick(grid.keyTarget(), c.toLatin1());
}
void enter(ItemGrid& grid, const QString& text = QString()) {
    type(grid, text);
    QTest::keyClick(grid.keyTarget(), Qt::Key_Return);
}

SupplyLine lineOf(const QString& code, const QString& frequency, const QString& quantity,
                  const QString& generic = QStringLiteral("0"),
                  const QString& unitPrice = QStringLiteral("35.00"),
                  const QString& inPatientPrice = QStringLiteral("40.00")) {
    SupplyLine l;
    l[Code] = code;
    l[Frequency] = frequency;
    l[Quantity] = quantity;
    l[Amount] = quantity.isEmpty() ? QString() : QStringLiteral("1");
    l[GenericFlag] = generic;
    l[UnitPrice] = unitPrice;
    l[InPatientPrice] = inPatientPrice;
    return l;
}

}  // namespace

class TestWardRequests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void duplicateCheck_data();
    void duplicateCheck();
    void pricingAndCompleteness();
    void pharmacySaveWritesEveryValue();
    void centralSupplySaveWritesEveryValue();
    void reenteringCodeAndFrequencyReprice();
    void entryBoxKeepsEachColumnsLength();
    void emptyAndIncompleteSavesAreRefused();
    void refusedPatientClearsTheLines();
    void deletingLines();
    void failedSaveKeepsNothing();
    void revocation();
    void revokeTakesTheSelectedLineAndItsPendingTwin_data();
    void revokeTakesTheSelectedLineAndItsPendingTwin();
    void statusListAndPrint();
    void revokeMnemonicActsOnlyWhileEnabled();
    void pharmacyStatusesAreReadWithoutBlanks_data();
    void pharmacyStatusesAreReadWithoutBlanks();

    void initTestCase() {
        setReportsFolder(qEnvironmentVariable("PULMODESK_SOURCE") + QStringLiteral("/Reports"));
    }
    void cleanupTestCase() { setReportsFolder(QString()); }
};

void TestWardRequests::duplicateCheck_data() {
    QTest::addColumn<QStringList>("codes");  // the grid's lines, in order
    QTest::addColumn<int>("own");            // index of the line being entered
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("duplicate");
    QTest::newRow("another line") << QStringList{"100001", "100002", ""} << 2 << "100001" << true;
    QTest::newRow("own line only") << QStringList{"100001", ""} << 0 << "100001" << false;
    QTest::newRow("the last line counts")
        << QStringList{"100001", "100002"} << 0 << "100002" << true;
    QTest::newRow("generic code") << QStringList{"G001", ""} << 1 << "G001" << true;
    QTest::newRow("blanks around") << QStringList{" 100001 ", ""} << 1 << "100001 " << true;
    QTest::newRow("empty code") << QStringList{"", ""} << 1 << "" << false;
    QTest::newRow("not on the grid") << QStringList{"100001", ""} << 1 << "100003" << false;
}

void TestWardRequests::duplicateCheck() {
    QFETCH(QStringList, codes);
    QFETCH(int, own);
    QFETCH(QString, code);
    QFETCH(bool, duplicate);
    QList<SupplyLine> lines;
    for (const QString& c : codes) lines << lineOf(c, QString(), QString());
    QCOMPARE(holdsCodeElsewhere(lines, own, code), duplicate);
}

void TestWardRequests::pricingAndCompleteness() {
    const auto ph = SupplyRequestMode::Pharmacy;
    const auto cs = SupplyRequestMode::CentralSupply;
    // Amount: the patient's unit price times the quantity, or the unit price alone.
    QCOMPARE(lineAmount(ph, lineOf("1", "TID", "3"), false), QStringLiteral("105.00"));
    QCOMPARE(lineAmount(ph, lineOf("1", "TID", ""), false), QStringLiteral("35.00"));
    QCOMPARE(lineAmount(ph, lineOf("1", "TID", "1.5"), false), QStringLiteral("52.50"));
    QCOMPARE(lineAmount(cs, lineOf("1", "", "3"), false), QStringLiteral("120.00"));  // in-patient
    QCOMPARE(lineAmount(cs, lineOf("1", "", "3"), true), QStringLiteral("105.00"));   // out-patient
    QCOMPARE(lineAmount(ph, lineOf("G1", "", "5", "1"), false), QStringLiteral("0"));
    // Quantities are numbers above zero.
    for (const char* refused : {"0", ".", "", "1/2", "-2", "2X"})
        QVERIFY2(!requestedQuantity(QString::fromLatin1(refused)), refused);
    QCOMPARE(requestedQuantity(QStringLiteral(" 2.5 ")).value_or(0), 2.5);
    // A pharmacy line needs its frequency; a supply line does not.
    QVERIFY(!isCompleteLine(ph, lineOf("1", "", "2")));
    QVERIFY(isCompleteLine(cs, lineOf("1", "", "2")));
    QVERIFY(isCompleteLine(ph, lineOf("1", "BID", "2")));
    QCOMPARE(leadingNumber(QStringLiteral("2ML")), 2.0);
    QCOMPARE(leadingNumber(QStringLiteral("SALB")), 0.0);
}

void TestWardRequests::pharmacySaveWritesEveryValue() {
    WardFixture f;
    Program().HospClientName = QStringLiteral("QLB");
    frmPHEntry& w = f.openForConfined<frmPHEntry>(QStringLiteral("SANTIAGO"));
    QCOMPARE(w.ui().txtAdmNum->text(), QStringLiteral("260001"));
    QVERIFY(w.ui().cmdButton_0->isEnabled());
    ItemGrid& grid = *w.ui().mshflexEntry;
    enter(grid, QStringLiteral("100001"));
    QCOMPARE(grid.CurrentColumn(), int(Frequency));
    enter(grid, QStringLiteral("TID"));
    QCOMPARE(w.line(1)[Quantity], QStringLiteral("3"));
    QCOMPARE(w.line(1)[Amount], QStringLiteral("105.00"));
    enter(grid, QStringLiteral("4"));
    QCOMPARE(w.line(1)[Amount], QStringLiteral("140.00"));
    enter(grid, QStringLiteral("after meals"));
    QCOMPARE(grid.RowCount(), 3);  // the complete line added the next, numbered 2
    QCOMPARE(grid.GetCellText(2, Number), QStringLiteral(" 2"));
    QCOMPARE(grid.CurrentRow(), 2);
    enter(grid, QStringLiteral("100002"));
    enter(grid, QStringLiteral("BID"));
    enter(grid);
    enter(grid);
    QVERIFY(f.messages.texts().isEmpty());

    w.ui().cmdButton_0->click();
    QVERIFY(!w.isLoaded());
    QVERIFY(f.messages.texts().isEmpty());  // the pharmacy saves without a message
    const QString at = QStringLiteral("2026-12-14 15:30:05");
    const QList<QStringList> expected{
        {"100001", "260001",  "I",           "100001",
         "140",    "4",       "TID",         " ",
         at,       "PH",      "PH",          "D001",
         " ",      "ADMIN01", "AFTER MEALS", "SALBUTAMOL 2.5MG/2.5ML NEBULE",
         "PA",     "Y",       "0",           "0",
         "0",      "0",       "0",           "",
         "",       "196",     "50009",       ""},
        {"100001", "260001",  "I",     "100002",
         "110",    "2",       "BID",   " ",
         at,       "PH",      "PH",    "D001",
         " ",      "ADMIN01", "",      "IPRATROPIUM + SALBUTAMOL 0.5MG/2.5MG NEBULE",
         "PA",     "Y",       "0",     "0",
         "0",      "0",       "0",     "",
         "",       "196",     "50010", ""}};
    QCOMPARE(f.newLines("tbNurseCommunicationFile"), expected);
    QCOMPARE(f.newLines("tbNurseLogBook"), expected);
    const db::RecordSet audit = f.db.connection().open(QStringLiteral(
        "SELECT EmployeeID, ModuleID, Action FROM BUILD_FILE.tbUserUpdateLog ORDER BY LogID DESC"));
    QCOMPARE(audit.text("Action"), QStringLiteral("SAVE PHARMACY REQUEST 260001"));
    QCOMPARE(audit.text("ModuleID"), QStringLiteral("PA"));
    QVERIFY(f.remarks().endsWith(QStringLiteral(
        "Open Pharmacy Request Entry Form; Click Save; Exit Pharmacy Request Entry Form; ")));
}

// The entry box takes at most 35, 8, 3 and 30 characters in the description, frequency,
// quantity and remarks, whatever is typed; the item code has no limit.
void TestWardRequests::entryBoxKeepsEachColumnsLength() {
    WardFixture f;
    frmPHEntry& w = f.openForConfined<frmPHEntry>(QStringLiteral("SANTIAGO"));
    ItemGrid& grid = *w.ui().mshflexEntry;
    const auto typedInto = [&](int column, const QString& text) {
        grid.SetCurrentCell(1, column);
        if (!grid.IsEditing()) grid.EditCurrentCell();
        type(grid, text);
        const QString kept = grid.CurrentText();
        grid.CancelEdit();
        return kept.size();
    };
    QCOMPARE(typedInto(Code, QStringLiteral("123456789012")), 12);
    QCOMPARE(typedInto(Description, QString(40, QLatin1Char('D'))), 35);
    QCOMPARE(typedInto(Frequency, QStringLiteral("ABCDEFGHIJ")), 8);
    QCOMPARE(typedInto(Quantity, QStringLiteral("12345")), 3);
    QCOMPARE(typedInto(Remarks, QString(301, QLatin1Char('r'))), 30);
    // What Enter stores is what the box kept.
    grid.SetCurrentCell(1, Remarks);
    enter(grid, QString(301, QLatin1Char('r')));
    QCOMPARE(w.line(1)[Remarks], QString(30, QLatin1Char('R')));
}

void TestWardRequests::centralSupplySaveWritesEveryValue() {
    WardFixture f;
    frmCSEntry& w = f.openForConfined<frmCSEntry>(QStringLiteral("O'BRIEN"));
    QCOMPARE(w.ui().txtRoomNo->text().isEmpty(), false);
    ItemGrid& grid = *w.ui().mshflexEntry;
    QVERIFY(grid.IsColumnHidden(Frequency));
    enter(grid, QStringLiteral("200001"));
    QCOMPARE(grid.CurrentColumn(), int(Quantity));
    enter(grid, QStringLiteral("2"));
    QCOMPARE(w.line(1)[Amount], QStringLiteral("300.00"));  // the in-patient price
    enter(grid, QStringLiteral("adult"));
    // The patient kind was fixed at the look-up: switching the option changes nothing.
    w.ui().optPatientType_1->setChecked(true);
    w.ui().cmdButton_0->click();
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Data Successfully Saved.")});
    QVERIFY(!w.isLoaded());
    const QList<QStringList> expected{{"100002",
                                       "260002",
                                       "I",
                                       "200001",
                                       "300",
                                       "2",
                                       "",
                                       "CS",
                                       "2026-12-14 15:30:05",
                                       "CS",
                                       "CS",
                                       "D003",
                                       "",
                                       "ADMIN01",
                                       "ADULT",
                                       "NEBULIZER KIT ADULT",
                                       "PA",
                                       "N",
                                       "0",
                                       "0",
                                       "0",
                                       "0",
                                       "0",
                                       "NULL",
                                       "NULL",
                                       "NULL",
                                       "50009",
                                       ""}};
    QCOMPARE(f.newLines("tbNurseCommunicationFile"), expected);
    QCOMPARE(f.newLines("tbNurseLogBook"), expected);
    // No audit line and no remark from the central supply window.
    QVERIFY(!f.remarks().contains(QStringLiteral("Pharmacy Request Entry")));
}

void TestWardRequests::reenteringCodeAndFrequencyReprice() {
    WardFixture f;
    frmPHEntry& w = f.openForConfined<frmPHEntry>(QStringLiteral("SANTIAGO"));
    ItemGrid& grid = *w.ui().mshflexEntry;
    enter(grid, QStringLiteral("100001"));
    enter(grid, QStringLiteral("TID"));
    enter(grid, QStringLiteral("2"));
    QCOMPARE(w.line(1)[Amount], QStringLiteral("70.00"));
    grid.SetCurrentCell(1, Frequency);
    enter(grid, QStringLiteral("QID"));  // four a day: the quantity and the amount follow
    QCOMPARE(w.line(1)[Quantity], QStringLiteral("4"));
    QCOMPARE(w.line(1)[Amount], QStringLiteral("140.00"));
    grid.SetCurrentCell(1, Code);
    enter(grid, QStringLiteral("100004"));  // another item on the line: its own price
    QCOMPARE(w.line(1)[Description], QStringLiteral("SODIUM CHLORIDE 0.9% 3ML NEBULE"));
    QCOMPARE(w.line(1)[Amount], QStringLiteral("72.00"));
    // A second line cannot take the first line's item; a quantity must be a number.
    grid.SetCurrentCell(2, Code);
    enter(grid, QStringLiteral("100004"));
    QCOMPARE(f.messages.last().prompt, QStringLiteral("Can't Request the Same Medicine!"));
    QCOMPARE(w.line(2)[Code], QString());
    grid.SetCurrentCell(1, Quantity);
    enter(grid, QStringLiteral("0"));
    QCOMPARE(f.messages.last().prompt, QStringLiteral("Quantity should be greater than zero!"));
    QCOMPARE(w.line(1)[Quantity], QStringLiteral("4"));
    // The item already pending at the pharmacy for this admission is refused.
    grid.SetCurrentCell(2, Code);
    enter(grid, QStringLiteral("100003"));
    QVERIFY(f.messages.last().prompt.startsWith(QStringLiteral("Item is already requested.")));
    QCOMPARE(w.line(2)[Code], QString());
}

void TestWardRequests::emptyAndIncompleteSavesAreRefused() {
    WardFixture f;
    frmPHEntry& w = f.openForConfined<frmPHEntry>(QStringLiteral("SANTIAGO"));
    w.ui().cmdButton_0->click();
    QCOMPARE(f.messages.last().prompt, QStringLiteral("There is no item to request yet."));
    ItemGrid& grid = *w.ui().mshflexEntry;
    enter(grid, QStringLiteral("100001"));  // no frequency: incomplete for the pharmacy
    w.ui().cmdButton_0->click();
    QCOMPARE(f.messages.last().prompt,
             QStringLiteral("Line 1 is not complete: each line needs its item code, frequency, "
                            "quantity and amount. Complete or delete it before saving."));
    QVERIFY(w.isLoaded());
    QVERIFY(f.newLines("tbNurseCommunicationFile").isEmpty());
}

void TestWardRequests::refusedPatientClearsTheLines() {
    WardFixture f;
    frmPHEntry& w = f.openForConfined<frmPHEntry>(QStringLiteral("SANTIAGO"));
    ItemGrid& grid = *w.ui().mshflexEntry;
    enter(grid, QStringLiteral("100001"));
    QVERIFY(!w.line(1)[Code].isEmpty());
    // 260009 is under cash basis.
    w.ui().txtPatientName->setText(QStringLiteral("260009"));
    w.lookUpPatient();
    QCOMPARE(f.messages.last().prompt,
             QStringLiteral("Patient's account has been placed under cash basis."));
    QVERIFY(!w.ui().cmdButton_0->isEnabled());
    QVERIFY(!w.ui().fraItemList->isEnabled());
    QCOMPARE(grid.RowCount(), 2);
    QCOMPARE(w.line(1)[Code], QString());
    QVERIFY(w.ui().txtAdmNum->text().isEmpty());
    // No kind chosen: only the question.
    f.messages.clear();
    w.ui().optPatientType_2->setAutoExclusive(false);
    w.ui().optPatientType_2->setChecked(false);
    w.lookUpPatient();
    QCOMPARE(f.messages.texts(),
             QStringList{QStringLiteral("Please select Patient Classification.")});
}

void TestWardRequests::deletingLines() {
    WardFixture f;
    frmCSEntry& w = f.openForConfined<frmCSEntry>(QStringLiteral("O'BRIEN"));
    ItemGrid& grid = *w.ui().mshflexEntry;
    QPushButton& deleteButton = *w.ui().cmdButton_2;
    deleteButton.click();
    QCOMPARE(f.messages.last().prompt,
             QStringLiteral("Row cannot be deleted because there are no entries yet."));
    for (const char* code : {"200001", "200003", "200004"}) {
        enter(grid, QString::fromLatin1(code));
        enter(grid, QStringLiteral("1"));
        enter(grid);
    }
    QCOMPARE(grid.RowCount(), 5);
    QCOMPARE(w.lineCounter(), 4);
    // F3 removes a later line without renumbering; the counter goes down.
    grid.SetCurrentCell(2, Code);
    QTest::keyClick(grid.keyTarget(), Qt::Key_F3);
    QCOMPARE(grid.RowCount(), 4);
    QCOMPARE(w.line(2)[Code], QStringLiteral("200004"));
    QCOMPARE(w.line(2)[Number], QStringLiteral(" 3"));
    QCOMPARE(w.lineCounter(), 3);
    // The button asks first; No only renumbers.
    grid.SetCurrentCell(1, Code);
    f.messages.answer(vbNo);
    deleteButton.click();
    QCOMPARE(f.messages.last().prompt, QStringLiteral("Are you sure to delete the request?"));
    QCOMPARE(grid.RowCount(), 4);
    QCOMPARE(w.line(2)[Number], QStringLiteral("2"));
    f.messages.answer(vbYes);
    deleteButton.click();
    QCOMPARE(grid.RowCount(), 3);
    QCOMPARE(w.line(1)[Code], QStringLiteral("200004"));
    QCOMPARE(w.lineCounter(), 2);
}

void TestWardRequests::failedSaveKeepsNothing() {
    WardFixture f;
    SupplyRequest request;
    request.HospNum = QStringLiteral("100001");
    request.IdNum = QStringLiteral("260001");
    request.PatientType = QStringLiteral("I");
    request.EmployeeCode = QStringLiteral("ADMIN01");
    request.DeptCode = QStringLiteral("PA");
    SupplyLine l = lineOf("100001", "TID", "3");
    request.lines << l << l;
    db::Connection& c = f.db.connection();
    const auto count = [&](const char* table) {
        return c.open(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table)))
            .value(0)
            .toInt();
    };
    const int before = count("STATION.tbNurseLogBook") + count("STATION.tbNurseCommunicationFile") +
                       count("BUILD_FILE.tbUserUpdateLog");
    const int counter = c.open("SELECT NextValue FROM STATION.tbNurseRequestNum").value(0).toInt();
    // Every statement of the save in turn fails: nothing is kept, the counter included.
    for (int n = 1;; ++n) {
        db::failStatementAfter(n);
        bool failed = false;
        try {
            saveSupplyRequest(c, request);
        } catch (const db::DbError&) {
            failed = true;
        }
        db::failStatementAfter(0);
        if (!failed) break;
        QCOMPARE(count("STATION.tbNurseLogBook") + count("STATION.tbNurseCommunicationFile") +
                     count("BUILD_FILE.tbUserUpdateLog"),
                 before);
        QCOMPARE(c.open("SELECT NextValue FROM STATION.tbNurseRequestNum").value(0).toInt(),
                 counter);
        QVERIFY(n < 50);
    }

    // The window shows the failure and stays open with its lines.
    frmPHEntry& w = f.openForConfined<frmPHEntry>(QStringLiteral("SANTIAGO"));
    ItemGrid& grid = *w.ui().mshflexEntry;
    enter(grid, QStringLiteral("100002"));
    enter(grid, QStringLiteral("TID"));
    db::failStatementAfter(3);
    w.ui().cmdButton_0->click();
    db::failStatementAfter(0);
    QVERIFY(f.messages.last().prompt.startsWith(
        QStringLiteral("Error While Saving Pharmacy Requests  ")));
    QVERIFY(w.isLoaded());
    QCOMPARE(w.line(1)[Code], QStringLiteral("100002"));
}

void TestWardRequests::revocation() {
    WardFixture f;
    db::Connection& c = f.db.connection();
    const auto status = [&](const char* file, const char* line) {
        return c
            .open(QStringLiteral("SELECT RecordStatus FROM STATION.%1 WHERE NurseLineID = %2")
                      .arg(QString::fromLatin1(file), QString::fromLatin1(line)))
            .text(0);
    };
    // A pending line (request 50007 of 260001) is revoked in both files.
    QCOMPARE(revokeRequestedLine(c, listedNow(c, 7)), RevocationOutcome::Revoked);
    QCOMPARE(status("tbNurseCommunicationFile", "7"), QStringLiteral("R"));
    QCOMPARE(status("tbNurseLogBook", "7"), QStringLiteral("R"));
    // A processed line (status '1') is not, and neither is one revoked already.
    QCOMPARE(revokeRequestedLine(c, listedNow(c, 8)), RevocationOutcome::Processed);
    QCOMPARE(status("tbNurseCommunicationFile", "8"), QStringLiteral("1"));
    QCOMPARE(revokeRequestedLine(c, listedNow(c, 7)), RevocationOutcome::AlreadyRevoked);
    // A ward request to the department is no line of the department's.
    QCOMPARE(revokeRequestedLine(c, listedNow(c, 1)), RevocationOutcome::NotRevoked);
    QCOMPARE(status("tbNurseCommunicationFile", "1"), QString());

    // In the window: the listed status decides the refusal; a line processed since it was
    // listed is not revoked and neither file changes.
    c.execute(
        "UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = 'C' WHERE NurseLineID = 7");
    c.execute("UPDATE STATION.tbNurseLogBook SET RecordStatus = '' WHERE NurseLineID = 7");
    frmPHStatus& w = FormRegistry::instance().get<frmPHStatus>();
    w.showModeless();
    QTreeWidget& list = *w.ui().lvwListAssessment;
    const auto selectRequest = [&](const QString& requestNum) {
        for (int r = 0; r < list.topLevelItemCount(); ++r)
            if (list.topLevelItem(r)->text(RequestStatusForm::RequestNum) == requestNum) {
                list.setCurrentItem(list.topLevelItem(r));
                return r;
            }
        return -1;
    };
    QCOMPARE(w.iconKeyOf(selectRequest(QStringLiteral("50008"))), QStringLiteral("paid"));
    w.ui().btnCancel->click();
    QCOMPARE(f.messages.last().prompt,
             QStringLiteral("Cannot revoked processed or paid requests."));
    const int line7 = selectRequest(QStringLiteral("50007"));
    QCOMPARE(w.iconKeyOf(line7), QStringLiteral("revoke"));  // "C" may still be revoked
    // Processed at the pharmacy since the list was read: nothing changes, and the window says
    // why as it does for a line listed processed.
    c.execute(
        "UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = '1' WHERE NurseLineID = 7");
    w.ui().btnCancel->click();
    QCOMPARE(f.messages.last().prompt,
             QStringLiteral("Cannot revoked processed or paid requests."));
    QCOMPARE(status("tbNurseLogBook", "7"), QString());
    c.execute(
        "UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = 'C' WHERE NurseLineID = 7");
    // The line the pharmacy cancelled is revoked, in each file that holds it.
    w.ui().btnCancel->click();
    QCOMPARE(f.messages.last().prompt, QStringLiteral("Record Successfully Revoked"));
    QCOMPARE(status("tbNurseCommunicationFile", "7"), QStringLiteral("R"));
    QCOMPARE(status("tbNurseLogBook", "7"), QStringLiteral("R"));
    QVERIFY(f.remarks().contains(QStringLiteral("Click Revoked; ")));
    QVERIFY(!w.ui().btnCancel->isEnabled());  // the reloaded list has no row selected
    w.revokeSelected();                       // and nothing happens without one
    QCOMPARE(f.messages.last().prompt, QStringLiteral("Record Successfully Revoked"));
    // Revoked at another workstation since the list was read: the window says so, and
    // nothing changes.
    c.execute(
        "UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = '' WHERE NurseLineID = 7");
    c.execute("UPDATE STATION.tbNurseLogBook SET RecordStatus = '' WHERE NurseLineID = 7");
    w.ui().txtSearch->setText(QString());
    QTest::keyClick(w.ui().txtSearch, Qt::Key_Return);
    selectRequest(QStringLiteral("50007"));
    c.execute(
        "UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = 'R' WHERE NurseLineID = 7");
    w.ui().btnCancel->click();
    QCOMPARE(f.messages.last().prompt, QStringLiteral("Request was already revoked."));
    QCOMPARE(status("tbNurseLogBook", "7"), QString());
}

// The pharmacy's line 50007 of SANTIAGO (row 7 of both files) as other programs leave it; Revoke
// in the status window changes the line selected and its twin in the log book (paired among every
// line of its request: one the pharmacy cancelled is still its twin), no other asking's line of its
// number, and says it revoked only when the selected line changed in each file.
void TestWardRequests::revokeTakesTheSelectedLineAndItsPendingTwin_data() {
    QTest::addColumn<QStringList>("rows");       // run before the list is read
    QTest::addColumn<int>("selected");           // NurseLineID of the line selected
    QTest::addColumn<QStringList>("statuses");   // rows 7 and 30 of both files afterwards
    QTest::addColumn<QStringList>("meanwhile");  // run after the list is read
    QTest::addColumn<QString>("message");
    const QString revoked = QStringLiteral("Record Successfully Revoked");
    const QStringList cancelledAndAskedAgain = {
        "UPDATE STATION.%1 SET RecordStatus = 'C' WHERE NurseLineID = 7",
        "INSERT INTO STATION.%1 (NurseLineID, HospNum, IdNum, PatientType, ItemID, Quantity, "
        "RequestDate, DepartmentID, RevenueID, RequestingDeptID, RequestNum, RecordStatus) "
        "SELECT 30, HospNum, IdNum, PatientType, ItemID, Quantity, '2026-12-14 08:00:00', "
        "DepartmentID, RevenueID, RequestingDeptID, RequestNum, NULL FROM STATION.%1 WHERE "
        "NurseLineID = 7"};
    QTest::newRow("asked again after the pharmacy cancelled it")
        << cancelledAndAskedAgain << 30 << QStringList{"C", "R", "C", "R"} << QStringList()
        << revoked;
    QTest::newRow("the cancelled asking itself")
        << cancelledAndAskedAgain << 7 << QStringList{"R", "~", "R", "~"} << QStringList()
        << revoked;
    QTest::newRow("number NULL in one file, empty in the other")
        << QStringList{"UPDATE STATION.%1 SET RequestNum = CASE WHEN '%1' = "
                       "'tbNurseLogBook' THEN '' END WHERE NurseLineID = 7"}
        << 7 << QStringList{"R", "-", "R", "-"} << QStringList() << revoked;
    // The pharmacy's letters: 'W' is pending to it, in either file.
    QTest::newRow("'W' in both files")
        << QStringList{"UPDATE STATION.%1 SET RecordStatus = 'W' WHERE NurseLineID = 7"} << 7
        << QStringList{"R", "-", "R", "-"} << QStringList() << revoked;
    QTest::newRow("pending, its log-book line 'W'")
        << QStringList{"UPDATE STATION.%1 SET RecordStatus = CASE WHEN '%1' = 'tbNurseLogBook' "
                       "THEN 'W' END WHERE NurseLineID = 7"}
        << 7 << QStringList{"R", "-", "R", "-"} << QStringList() << revoked;
    // The listed line, the table's last row, deleted by the pharmacy's program and its number
    // taken by a new request before Revoke: the new request is no line the list showed.
    const QStringList askedAgain = {cancelledAndAskedAgain.last()};
    QTest::newRow("its row number taken by a new request")
        << askedAgain << 30 << QStringList{"", "~", "", "~"}
        << QStringList{"DELETE FROM STATION.%1 WHERE NurseLineID = 30",
                       "INSERT INTO STATION.%1 (NurseLineID, HospNum, IdNum, PatientType, ItemID, "
                       "Quantity, RequestDate, DepartmentID, RevenueID, RequestingDeptID, "
                       "RequestNum) VALUES (30, '100002', '260002', 'I', '100001', 1, "
                       "'2026-12-14 09:00:00', 'PH', 'PH', 'PA', '50011')"}
        << QStringLiteral("Record Not Successfully Revoked");
    // The listed row rewritten by the ward after the list was read: at another moment it is no
    // longer the line the list showed; in another form of its moment it still is.
    // Each statement runs on both files; the condition on the table's name keeps it to one.
    const QString onTheCommunicationFile =
        QStringLiteral(" WHERE NurseLineID = 7 AND '%1' = 'tbNurseCommunicationFile'");
    const QString onTheLogBook =
        QStringLiteral(" WHERE NurseLineID = 7 AND '%1' = 'tbNurseLogBook'");
    QTest::newRow("rewritten with another quantity and moment since the list was read")
        << QStringList() << 7 << QStringList{"", "-", "", "-"}
        << QStringList{"UPDATE STATION.%1 SET Quantity = 5, RequestDate = '2026-12-16 10:00:00'" +
                       onTheCommunicationFile}
        << QStringLiteral("Record Not Successfully Revoked");
    QTest::newRow("moved two minutes since the list was read")
        << QStringList() << 7 << QStringList{"", "-", "", "-"}
        << QStringList{"UPDATE STATION.%1 SET RequestDate = '2026-12-13 16:22:00'" +
                       onTheCommunicationFile}
        << QStringLiteral("Record Not Successfully Revoked");
    QTest::newRow("written in another form of its moment since the list was read")
        << QStringList() << 7 << QStringList{"R", "-", "R", "-"}
        << QStringList{"UPDATE STATION.%1 SET RequestDate = '12/13/2026 4:20 PM'" +
                       onTheCommunicationFile}
        << revoked;
    // A log-book row written by another program or by hand may name no requesting department;
    // another department's row is never the department's twin.
    QTest::newRow("its log-book row's requesting department NULL")
        << QStringList{"UPDATE STATION.%1 SET RequestingDeptID = NULL" + onTheLogBook} << 7
        << QStringList{"R", "-", "R", "-"} << QStringList() << revoked;
    QTest::newRow("...empty") << QStringList{"UPDATE STATION.%1 SET RequestingDeptID = ''" +
                                             onTheLogBook}
                              << 7 << QStringList{"R", "-", "R", "-"} << QStringList() << revoked;
    QTest::newRow("...blank") << QStringList{"UPDATE STATION.%1 SET RequestingDeptID = ' '" +
                                             onTheLogBook}
                              << 7 << QStringList{"R", "-", "R", "-"} << QStringList() << revoked;
    QTest::newRow("its log-book row the emergency room's")
        << QStringList{"UPDATE STATION.%1 SET RequestingDeptID = 'ER'" + onTheLogBook} << 7
        << QStringList{"R", "-", "", "-"} << QStringList() << revoked;
    // The emergency room asked the same item of the same request as rows 30, its communication-
    // file row naming it and its log-book row naming `logBookDepartment` (an SQL value): a row
    // naming no department is the department's only when no asking of another pairs with it.
    const auto emergencyRoomAsking = [](const QString& logBookDepartment, const QString& date) {
        return QStringLiteral(
                   "INSERT INTO STATION.%1 (NurseLineID, HospNum, IdNum, PatientType, "
                   "ItemID, Quantity, RequestDate, DepartmentID, RevenueID, "
                   "RequestingDeptID, RequestNum, RecordStatus) SELECT 30, HospNum, "
                   "IdNum, PatientType, ItemID, Quantity, '") +
               date +
               QStringLiteral(
                   "', DepartmentID, RevenueID, CASE WHEN '%1' = 'tbNurseLogBook' "
                   "THEN ") +
               logBookDepartment +
               QStringLiteral(
                   " ELSE 'ER' END, RequestNum, RecordStatus FROM STATION.%1 WHERE "
                   "NurseLineID = 7");
    };
    const QString sameMoment = QStringLiteral("2026-12-13 16:20:00");
    const QString ownLogBookFiveSecondsLater =
        "UPDATE STATION.%1 SET RequestDate = '2026-12-13 16:20:05'" + onTheLogBook;
    for (const char* none : {"NULL", "''", "'  '"})
        QTest::newRow(qPrintable(
            QStringLiteral("the emergency room's asking beside it, its log-book row naming %1")
                .arg(QLatin1String(none))))
            << QStringList{emergencyRoomAsking(QLatin1String(none), sameMoment),
                           ownLogBookFiveSecondsLater}
            << 7 << QStringList{"R", "", "R", ""} << QStringList() << revoked;
    QTest::newRow("...at one moment, its own log-book row's quantity empty")
        << QStringList{emergencyRoomAsking(QStringLiteral("NULL"), sameMoment),
                       "UPDATE STATION.%1 SET Quantity = NULL" + onTheLogBook}
        << 7 << QStringList{"R", "", "R", ""} << QStringList() << revoked;
    QTest::newRow("...no request numbers at all")
        << QStringList{emergencyRoomAsking(QStringLiteral("NULL"), sameMoment),
                       ownLogBookFiveSecondsLater,
                       "UPDATE STATION.%1 SET RequestNum = NULL WHERE NurseLineID IN (7, 30)"}
        << 7 << QStringList{"R", "", "R", ""} << QStringList() << revoked;
    QTest::newRow("...its log-book row processed")
        << QStringList{emergencyRoomAsking(QStringLiteral("NULL"), sameMoment),
                       ownLogBookFiveSecondsLater,
                       "UPDATE STATION.%1 SET RecordStatus = 'X' WHERE NurseLineID = 30 AND '%1' "
                       "= 'tbNurseLogBook'"}
        << 7 << QStringList{"R", "", "R", "X"} << QStringList() << revoked;
    QTest::newRow("...40 s later, the department's own log-book row missing")
        << QStringList{emergencyRoomAsking(QStringLiteral("NULL"), "2026-12-13 16:20:40"),
                       "DELETE FROM STATION.%1" + onTheLogBook}
        << 7 << QStringList{"R", "", "-", ""} << QStringList() << revoked;
    QTest::newRow("...its log-book row naming the emergency room")
        << QStringList{emergencyRoomAsking(QStringLiteral("'ER'"), sameMoment),
                       ownLogBookFiveSecondsLater}
        << 7 << QStringList{"R", "", "R", ""} << QStringList() << revoked;
    // Another program wrote the number or the item with white space around it: the same value.
    const struct {
        const char *tag, *change;
    } writtenWith[] = {
        {"its number written with a CR in both files", "RequestNum = RequestNum || char(13)"},
        {"...a tab", "RequestNum = char(9) || RequestNum"},
        {"...a line feed", "RequestNum = RequestNum || char(10)"},
        {"...a no-break space", "RequestNum = char(160) || RequestNum || char(160)"},
        {"...blanks", "RequestNum = ' ' || RequestNum || '  '"},
        {"its item written with a CR in both files", "ItemID = ItemID || char(13)"},
    };
    for (const auto& written : writtenWith)
        QTest::newRow(written.tag)
            << QStringList{QStringLiteral("UPDATE STATION.%1 SET ") +
                           QLatin1String(written.change) + QStringLiteral(" WHERE NurseLineID = 7")}
            << 7 << QStringList{"R", "-", "R", "-"} << QStringList() << revoked;
    QTest::newRow("its number written with a CR in the log book alone")
        << QStringList{"UPDATE STATION.%1 SET RequestNum = RequestNum || char(13)" + onTheLogBook}
        << 7 << QStringList{"R", "-", "R", "-"} << QStringList() << revoked;
}

void TestWardRequests::revokeTakesTheSelectedLineAndItsPendingTwin() {
    QFETCH(QStringList, rows);
    QFETCH(int, selected);
    QFETCH(QStringList, statuses);
    QFETCH(QStringList, meanwhile);
    QFETCH(QString, message);
    WardFixture f;
    db::Connection& c = f.db.connection();
    for (const QString& sql : rows)
        for (const char* file : {"tbNurseCommunicationFile", "tbNurseLogBook"})
            c.execute(sql.arg(QString::fromLatin1(file)));
    frmPHStatus& w = FormRegistry::instance().get<frmPHStatus>();
    w.showModeless();
    QTreeWidget& list = *w.ui().lvwListAssessment;
    for (int r = 0; r < list.topLevelItemCount(); ++r)
        if (list.topLevelItem(r)->data(RequestStatusForm::RequestNum, Qt::UserRole).toInt() ==
            selected)
            list.setCurrentItem(list.topLevelItem(r));
    QVERIFY(list.currentItem());
    for (const QString& sql : meanwhile)
        for (const char* file : {"tbNurseCommunicationFile", "tbNurseLogBook"})
            c.execute(sql.arg(QString::fromLatin1(file)));
    w.ui().btnCancel->click();
    QCOMPARE(f.messages.last().prompt, message);
    QStringList now;
    for (const char* file : {"tbNurseCommunicationFile", "tbNurseLogBook"})
        for (int line : {7, 30}) {
            const db::RecordSet rs =
                c.open(QStringLiteral("SELECT COALESCE(RecordStatus, '~') FROM STATION.%1 WHERE "
                                      "NurseLineID = ?")
                           .arg(QString::fromLatin1(file)),
                       {line});
            now << (rs.isEmpty() ? QStringLiteral("-") : rs.text(0));
        }
    QCOMPARE(now, statuses);
}

void TestWardRequests::statusListAndPrint() {
    WardFixture f;
    frmCSRStatus& w = FormRegistry::instance().get<frmCSRStatus>();
    w.showModeless();
    QTreeWidget& list = *w.ui().lvwListAssessment;
    QCOMPARE(list.topLevelItemCount(), 2);  // the department's two demo lines, newest first
    QTreeWidgetItem* first = list.topLevelItem(0);
    QCOMPARE(first->text(RequestStatusForm::Code), QStringLiteral("100003"));
    QCOMPARE(first->text(RequestStatusForm::ItemName),
             QStringLiteral("BUDESONIDE 500MCG/2ML NEBULE"));
    QCOMPARE(first->text(RequestStatusForm::Quantity), QStringLiteral("2"));
    QCOMPARE(first->text(RequestStatusForm::Amount), QString());  // no price yet
    QCOMPARE(list.topLevelItem(1)->text(RequestStatusForm::Amount), QStringLiteral("150.00"));
    QCOMPARE(w.iconKeyOf(0), QStringLiteral("pending"));
    QCOMPARE(first->data(0, Qt::UserRole).toString(), QStringLiteral("K1"));
    // Revoke is enabled only while a row shows selected: not after a load, not on a row the
    // list made current without selecting it.
    QVERIFY(!w.ui().btnCancel->isEnabled());
    list.setCurrentItem(first, 0, QItemSelectionModel::NoUpdate);
    QVERIFY(!w.ui().btnCancel->isEnabled());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualItemRect(list.topLevelItem(1)).center());
    QVERIFY(w.ui().btnCancel->isEnabled());
    list.clearSelection();
    QVERIFY(!w.ui().btnCancel->isEnabled());
    list.setCurrentItem(first);
    QVERIFY(w.ui().btnCancel->isEnabled());
    w.ui().txtSearch->setText(QStringLiteral("  NOBODY "));
    QTest::keyClick(w.ui().txtSearch, Qt::Key_Return);
    QCOMPARE(list.topLevelItemCount(), 0);
    QVERIFY(!w.ui().btnCancel->isEnabled());
    w.ui().txtSearch->setText(QStringLiteral("navarro"));
    QTest::keyClick(w.ui().txtSearch, Qt::Key_Return);
    QCOMPARE(list.topLevelItemCount(), 1);
    QVERIFY(!w.ui().btnCancel->isEnabled());

    // Print by patient: the audit line, the remark and the viewer with the caption.
    list.setCurrentItem(list.topLevelItem(0));
    QString caption;
    f.modal.on(QStringLiteral("frmReportViewer"),
               [&](Form& viewer) { caption = viewer.windowTitle(); });
    w.ui().btnPrint->click();
    QCOMPARE(f.messages.texts().join(""), QString());
    QCOMPARE(caption, QStringLiteral("Pharmacy Request"));
    const db::RecordSet audit = f.db.connection().open(
        QStringLiteral("SELECT Action FROM BUILD_FILE.tbUserUpdateLog ORDER BY LogID DESC"));
    QCOMPARE(audit.text("Action"), QStringLiteral("PRINT PHARMACY REQUEST 260003"));
    w.ui().btnClose->click();
    QVERIFY(f.remarks().endsWith(
        QStringLiteral("Open Pharmacy Request Status Form; Click Print by Patient; Click Close; "
                       "Exit Pharmacy Request Status Form; ")));
}

// Alt+R is Revoke's mnemonic: while Revoke is grey it does nothing, and the search box that
// has the focus does not take the letter; once a row is selected it presses Revoke.
void TestWardRequests::revokeMnemonicActsOnlyWhileEnabled() {
    WardFixture f;
    frmPHStatus& w = FormRegistry::instance().get<frmPHStatus>();
    w.showModeless();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QLineEdit& search = *w.ui().txtSearch;
    search.setFocus();
    QTest::keyClicks(&search, QStringLiteral("santiago"));
    QVERIFY(!w.ui().btnCancel->isEnabled());
    QTest::keyClick(&search, Qt::Key_R, Qt::AltModifier);
    QTest::keyClick(&search, Qt::Key_R, Qt::AltModifier | Qt::ShiftModifier);
    QCOMPARE(search.text(), QStringLiteral("santiago"));
    QCOMPARE(f.messages.texts(), QStringList());

    QTreeWidget& list = *w.ui().lvwListAssessment;
    for (int r = 0; r < list.topLevelItemCount(); ++r)
        if (list.topLevelItem(r)->text(RequestStatusForm::RequestNum) == QLatin1String("50008"))
            list.setCurrentItem(list.topLevelItem(r));
    QVERIFY(w.ui().btnCancel->isEnabled());
    search.setFocus();
    QTest::keyClick(&search, Qt::Key_R, Qt::AltModifier);
    QTRY_COMPARE(f.messages.texts(),
                 QStringList{QStringLiteral("Cannot revoked processed or paid requests.")});
    QCOMPARE(search.text(), QStringLiteral("santiago"));
}

void TestWardRequests::pharmacyStatusesAreReadWithoutBlanks_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("refusal");
    const QString processed = QStringLiteral("Cannot revoked processed or paid requests.");
    const auto row = [](const char* tag, const QVariant& stored, const char* status,
                        const char* icon, const QString& refusal = QString()) {
        QTest::newRow(tag) << stored << QString::fromLatin1(status) << QString::fromLatin1(icon)
                           << refusal;
    };
    row("NULL", QVariant(), "PENDING", "pending");
    row("empty", QStringLiteral(""), "PENDING", "pending");
    row("blanks", QStringLiteral("  "), "PENDING", "pending");
    row("result letter", QStringLiteral("W"), "PENDING", "pending");
    row("lower-case x", QStringLiteral("x"), "PENDING", "pending");
    row("processed, padded", QStringLiteral("X "), "PROCESSED", "paid", processed);
    row("paid, led by a blank", QStringLiteral(" 1"), "PROCESSED", "paid", processed);
    row("revoked here, padded", QStringLiteral("R "), "REVOKED", "revoke",
        QStringLiteral("Request was already revoked."));
    row("revoked elsewhere, led by a blank", QStringLiteral(" C"), "REVOKED", "revoke");
}

// SANTIAGO's pharmacy line 50007, processed today or not, with its status stored in both files
// as the row says and the admission stored "260001 ": the entry's check, the status list, both
// printed reports and the revocation read the status as the pharmacy views do.
void TestWardRequests::pharmacyStatusesAreReadWithoutBlanks() {
    QFETCH(QVariant, stored);
    QFETCH(QString, status);
    QFETCH(QString, icon);
    QFETCH(QString, refusal);
    WardFixture f;
    db::Connection& c = f.db.connection();
    const auto statuses = [&] {
        QStringList both;
        for (const char* file : {"tbNurseCommunicationFile", "tbNurseLogBook"})
            both << c.open(QStringLiteral("SELECT COALESCE(RecordStatus, 'NULL') FROM STATION.%1 "
                                          "WHERE NurseLineID = 7")
                               .arg(QString::fromLatin1(file)))
                        .text(0);
        return both;
    };
    for (const char* file : {"tbNurseCommunicationFile", "tbNurseLogBook"})
        c.execute(QStringLiteral("UPDATE STATION.%1 SET IdNum = '260001 ', RecordStatus = :Stored, "
                                 "processdate = '2026-12-14 09:00:00' WHERE NurseLineID = 7")
                      .arg(QString::fromLatin1(file)),
                  QVariantMap{{QStringLiteral("Stored"), stored}});
    const QStringList storedStatuses = statuses();
    for (const char* view : {"vwPharmacyRequestCommunication", "vwPharmacyRequestLogBook"})
        QCOMPARE(
            c.open(QStringLiteral("SELECT PharmacyStatus FROM STATION.%1 WHERE NurseLineID = 7")
                       .arg(QString::fromLatin1(view)))
                .text(0),
            status);

    // The ward's entry warns of an item processed today only when it was.
    QCOMPARE(c.call(QStringLiteral("STATION.Nurse_CheckExam_Posted"),
                    {QStringLiteral("260001"), QStringLiteral("100003"), QStringLiteral("PH")})
                 .isEmpty(),
             status != QLatin1String("PROCESSED"));

    // The requests of the patient, printed from the listed admission number.
    const QString requests = printedText(QStringLiteral("PharmacyRequestByPatient.RPT"),
                                         {QStringLiteral("260001 "), QStringLiteral("HOSPITAL"),
                                          QString(), QStringLiteral("ADMIN")});
    QVERIFY(requests.contains(QStringLiteral("SANTIAGO")));
    for (const char* other : {"PENDING", "PROCESSED", "REVOKED"})
        QCOMPARE(requests.contains(QString::fromLatin1(other)), status == QLatin1String(other));
    // The status report, with the central supply's processed line 50008 in the same period.
    const QString report =
        printedText(QStringLiteral("rptStatusReport.rpt"),
                    {QDate(2026, 12, 1), QDate(2026, 12, 31), QStringLiteral("HOSPITAL")});
    const int processedCount = status == QLatin1String("PROCESSED") ? 2 : 1;
    QVERIFY(report.contains(QStringLiteral("PROCESSED: %1 request(s)").arg(processedCount)));
    if (status != QLatin1String("PROCESSED"))
        QVERIFY(report.contains(status + QStringLiteral(": 1 request(s)")));

    // The status window: the icon, then Revoke refused with the row's reason or done.
    frmPHStatus& w = FormRegistry::instance().get<frmPHStatus>();
    w.showModeless();
    QTreeWidget& list = *w.ui().lvwListAssessment;
    int line = -1;
    for (int r = 0; r < list.topLevelItemCount(); ++r)
        if (list.topLevelItem(r)->text(RequestStatusForm::RequestNum) == QLatin1String("50007"))
            line = r;
    QVERIFY(line >= 0);
    QCOMPARE(w.iconKeyOf(line), icon);
    list.setCurrentItem(list.topLevelItem(line));
    w.ui().btnCancel->click();
    if (refusal.isEmpty()) {
        QCOMPARE(f.messages.last().prompt, QStringLiteral("Record Successfully Revoked"));
        // Revoked in each file that holds it, whatever letter the pharmacy left on it.
        QCOMPARE(statuses(), (QStringList{"R", "R"}));
        return;
    }
    QCOMPARE(f.messages.last().prompt, refusal);
    // Nor does the revocation itself take such a line, whatever a list showed.
    QVERIFY(revokeRequestedLine(c, listedNow(c, 7)) != RevocationOutcome::Revoked);
    QCOMPARE(statuses(), storedStatuses);
}

PULMODESK_TEST_MAIN(TestWardRequests)
#include "tst_wardrequests.moc"
