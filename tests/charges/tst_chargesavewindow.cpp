// The charge-entry window's save paths beyond the in-patient one: out-patient, walk-in cash
// and ward requests, a posting that fails, and the requesting doctor's boxes.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <string_view>

#include "charges/frmOutRequest.h"
#include "charges/frmRequest.h"
#include "platform/Clock.h"
#include "platform/components/frmCodeSearchList.h"
#include "platform/database/DbError.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportPages.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/ItemGrid.h"
#include "platform/ui/MsgBox.h"
#include "services/ProgramContext.h"
#include "services/reports/ReportService.h"
#include "shell/frmMainMenu.h"
#include "tests/charges/ChargeTestSupport.h"
#include "tests/reports/ReportTestSupport.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/ProcedureOverride.h"
#include "tests/support/TestMain.h"

using chargetest::chargeLine;
using chargetest::fillGrid;
using chargetest::queryRows;

namespace {

const QString kDoctorName = QStringLiteral("DR. ELENA SORIANO GONZALES");

const QString kRequestLines = QStringLiteral(
    "SELECT HospNum, IDNum, ItemID, DoctorID, DoctorName, PatientType, RefNum, NurseRequestNum "
    "FROM CLINICAL_AREA.tbPulmoMaster WHERE requestnum >= 1011 ORDER BY requestnum");
const QString kBills = QStringLiteral(
    "SELECT IdNum, RefNum, ItemID, RoomID, COALESCE(UnitPrice, '-') FROM "
    "BILLING.tbBillTransaction WHERE RefNum = 'C5003PA' ORDER BY BillLineID");
const QString kStockCards = QStringLiteral(
    "SELECT IdNum, ItemID, RefNum, RoomID FROM INVENTORY.tbStockCard WHERE RefNum = 'C5003PA' "
    "ORDER BY StockLineID");
const QString kNewLogBookLines = QStringLiteral(
    "SELECT IdNum, ItemID, referencenum FROM STATION.tbNurseLogBook "
    "WHERE referencenum = 'C5003PA' ORDER BY NurseLineID");
const QString kPendingWardRows = QStringLiteral(
    "SELECT COUNT(*) FROM STATION.tbNurseCommunicationFile WHERE COALESCE(RecordStatus, '') <> "
    "'X'");
const QString kCounters = QStringLiteral(
    "SELECT (SELECT chargeslip FROM CLINICAL_AREA.tbPulmoSlip), "
    "(SELECT NextValue FROM CLINICAL_AREA.tbPulmoCounters WHERE CounterID = 'REQUEST')");

enum class Opening { OutPatient, WalkInCash, Ward };

ChargeEntryForm& open(Opening opening) {
    Form* window = nullptr;
    switch (opening) {
        case Opening::OutPatient:
            window = handOverTo(QStringLiteral("frmOutRequest"),
                                OutPatientRequestHandOver{QStringLiteral("OP260102"), false,
                                                          QString(), Money(), false});
            break;
        case Opening::WalkInCash:
            window = handOverTo(
                QStringLiteral("frmOutRequest"),
                OutPatientRequestHandOver{QStringLiteral("W101"), true, QStringLiteral("OR0099"),
                                          Money::fromCents(198000), false});
            break;
        case Opening::Ward:
            window =
                handOverTo(QStringLiteral("frmRequest"),
                           InPatientRequestHandOver{QStringLiteral("I"), QStringLiteral("260002"),
                                                    false, QString(), Money(), true});
            break;
    }
    auto* entry = dynamic_cast<ChargeEntryForm*>(window);
    Q_ASSERT(entry);
    entry->showModeless();
    return *entry;
}

// Types a first line as the user does, which opens the save buttons, then puts `lines` in
// the grid.
void enterLines(ChargeEntryForm& w, const ChargeLines& lines) {
    ItemGrid& grid = *w.ui().grdInput;
    grid.SetCurrentCell(1, ChargeColumn::Department);
    for (const char* text : {"PA", "P001"}) {
        for (const char c : std::string_view(text)) QTest::keyClick(grid.keyTarget(), c);
        QTest::keyClick(grid.keyTarget(), Qt::Key_Return);
    }
    fillGrid(w, lines);
}

void enterDoctorCode(ChargeEntryForm& w, const QString& code) {
    w.ui().txtDoctorID->setText(code);
    QTest::keyClick(w.ui().txtDoctorID, Qt::Key_Return);
}

}  // namespace

class TestChargeSaveWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        Clock::setWorkstationClock([] { return QDateTime(QDate(2026, 12, 14), QTime(9, 0)); });
    }
    void cleanupTestCase() { Clock::setWorkstationClock({}); }
    void init() {
        fixture = std::make_unique<MainWindowFixture>(QStringLiteral("PA001"));
        fixture->db.connection().setServerClock(
            [] { return QDateTime(QDate(2026, 12, 14), QTime(14, 7, 45)); });
        main = &fixture->load();
        main->Timer1()->stop();
        fixture->messages.clear();
    }
    void cleanup() {
        setReportsFolder(QString());
        FormRegistry::instance().clear();
        fixture.reset();
    }
    void savePerMode_data();
    void savePerMode();
    void failedPostingKeepsTheWindowAndItsLines();
    void requestingDoctorBoxes();
    void doctorIsCheckedBeforeTheLines();
    void doctorCodeTypedOverIsRefused();

private:
    db::Connection& c() { return fixture->db.connection(); }
    std::unique_ptr<MainWindowFixture> fixture;
    frmMainMenu* main = nullptr;
};

void TestChargeSaveWindow::savePerMode_data() {
    QTest::addColumn<int>("opening");
    QTest::addColumn<bool>("print");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("written");  // request lines, bills, stock cards, log book
    QTest::addColumn<QString>("counters");
    // The main window's next slip after the save; empty: left as it was.
    QTest::addColumn<QString>("slipLabel");
    QTest::addColumn<bool>("pollRunning");

    // Saved and printed: the slip is printed while the window is open, the main window then
    // shows the next slip number; each department bill line has its own unit price.
    QTest::newRow("out-patient, save and print")
        << int(Opening::OutPatient) << true << "Data Successfully Saved! ChargeSlip No. : C5003PA"
        << QStringList{"100008|OP260102|P003|D002|" + kDoctorName + "|O|C5003PA|1011",
                       "100008|OP260102|P006|D002|" + kDoctorName + "|O|C5003PA|1012",
                       "100008|OP260102|200005|D002|" + kDoctorName + "|O|C5003PA|1013",
                       "--",
                       "OP260102|C5003PA|P003|OPD|1980",
                       "OP260102|C5003PA|P006|OPD|300",
                       "--",
                       "OP260102|200005|C5003PA|OPD",
                       "--",
                       "OP260102|P003|C5003PA",
                       "OP260102|P006|C5003PA"}
        << "5004|1014"
        << "5004" << false;
    // A walk-in paying cash: the request lines only, under the receipt, no slip drawn; the
    // picked doctor is stored.
    QTest::newRow("walk-in cash, save")
        << int(Opening::WalkInCash) << false << "Data Successfully Saved! ChargeSlip No. : "
        << QStringList{"W101|W101|P003|D002|" + kDoctorName + "|O|OR0099|",
                       "W101|W101|P006|D002|" + kDoctorName + "|O|OR0099|",
                       "W101|W101|200005|D002|" + kDoctorName + "|O|OR0099|",
                       "--",
                       "--",
                       "--"}
        << "5003|1014"
        << "5003" << false;
    // A ward request: the ward's own lines (pre-filled, STAT) carry their nurse request
    // numbers and stamp the ward's rows; the lines the user typed below them carry none, write
    // no log-book line and stamp nothing. The main window's poll runs again.
    QTest::newRow("ward request, save")
        << int(Opening::Ward) << false << "Data Successfully Saved! ChargesLip No.:  C5003PA"
        << QStringList{"100002|260002|P003|D002|" + kDoctorName + "|I|C5003PA|50001",
                       "100002|260002|200005|D002|" + kDoctorName + "|I|C5003PA|50002",
                       "100002|260002|P003|D002|" + kDoctorName + "|I|C5003PA|",
                       "100002|260002|P006|D002|" + kDoctorName + "|I|C5003PA|",
                       "100002|260002|200005|D002|" + kDoctorName + "|I|C5003PA|",
                       "--",
                       "260002|C5003PA|P003|ICU1|-",
                       "260002|C5003PA|P003|ICU1|-",
                       "260002|C5003PA|P006|ICU1|-",
                       "--",
                       "260002|200005|C5003PA|ICU1",
                       "260002|200005|C5003PA|ICU1",
                       "--",
                       "260002|P003|C5003PA",
                       "260002|200005|C5003PA"}
        << "5004|1016" << QString() << true;
}

void TestChargeSaveWindow::savePerMode() {
    QFETCH(int, opening);
    QFETCH(bool, print);
    QFETCH(QString, message);
    QFETCH(QStringList, written);
    QFETCH(QString, counters);
    QFETCH(QString, slipLabel);
    QFETCH(bool, pollRunning);

    QTemporaryDir pdfDir;
    const QString pdf = pdfDir.filePath(QStringLiteral("slip.pdf"));
    setReportsFolder(reporttest::programReportsFolder());
    ChargeEntryForm& w = open(Opening(opening));
    bool openWhilePrinting = false;
    QString labelWhilePrinting;
    fixture->modal.on(QStringLiteral("frmReportViewer"), [&](Form&) {
        openWhilePrinting = w.isLoaded();
        labelWhilePrinting = main->ui().lblChargeslip->text();
        reports::writePdf(*Program().CurrentReport->render(), pdf);
    });
    const int pendingWardRows = queryRows(c(), kPendingWardRows).first().toInt();
    enterDoctorCode(w, QStringLiteral("D002"));
    const ChargeLines lines = {
        chargeLine("PA", "P003", "ARTERIAL BLOOD GAS", "1980.00", "1", "1980.00"),
        chargeLine("", "", "", "", "", ""),
        chargeLine("PA", "P006", "PEAK FLOW", "300.00", "1", "300.00"),
        chargeLine("CS", "200005", "ABG SYRINGE", "90.00", "1", "90.00")};
    const QString labelBefore = main->ui().lblChargeslip->text();
    int wardLines = 0;
    if (Opening(opening) == Opening::Ward) {
        // The ward's own lines come first; the user's lines go below them. In ward mode the
        // user's keys only edit the ward's lines (a revenue code goes to its price), so the
        // lines are put in the grid and the save is asked for directly.
        ChargeLines all;
        for (const ChargeGridRow& line : w.gridLines())
            if (!line[ChargeColumn::Code].trimmed().isEmpty()) all << line;
        wardLines = int(all.size());
        all += lines;
        fillGrid(w, all);
        w.saveClicked(print);
    } else {
        enterLines(w, lines);
        (print ? w.ui().cmdSavePrint : w.ui().cmdSave)->click();
    }

    QCOMPARE(fixture->messages.texts(), QStringList{message});
    QVERIFY(!w.isLoaded());
    QVERIFY(fixture->remarks().endsWith(print ? QStringLiteral("Click Save and Print; ")
                                              : QStringLiteral("Click Save; ")));
    QStringList rows;
    for (const QString& sql : {kRequestLines, kBills, kStockCards, kNewLogBookLines})
        rows << queryRows(c(), sql) << QStringLiteral("--");
    rows.removeLast();
    QCOMPARE(rows, written);
    QCOMPARE(queryRows(c(), kCounters).first(), counters);
    QCOMPARE(queryRows(c(), kPendingWardRows).first().toInt(), pendingWardRows - wardLines);
    QCOMPARE(main->ui().lblChargeslip->text(), slipLabel.isEmpty() ? labelBefore : slipLabel);
    QCOMPARE(main->Timer1()->isActive(), pollRunning);
    if (print) {
        QVERIFY(openWhilePrinting);
        QCOMPARE(labelWhilePrinting, labelBefore);
        const QString text = reporttest::pdfText(pdf);
        for (const char* expected : {"C5003PA", "OP260102", "PEAK FLOW", "2,370.00"})
            QVERIFY2(text.contains(QLatin1String(expected)), expected);
    }
}

// A posting refused by the database half-way: the error is shown, nothing is kept, no
// number is used, nothing is logged, and the window stays open with the user's lines.
void TestChargeSaveWindow::failedPostingKeepsTheWindowAndItsLines() {
    int bills = 0;
    ProcedureOverride failingBill(QStringLiteral("CLINICAL_AREA.sp_pulmoaddbill"),
                                  [&](db::Connection& connection, const QVariantList& values) {
                                      (void)connection;
                                      (void)values;
                                      if (++bills == 2)
                                          throw db::DbError(QStringLiteral("disk I/O error"));
                                      return db::RecordSet();
                                  });
    ChargeEntryForm& w = open(Opening::OutPatient);
    enterDoctorCode(w, QStringLiteral("D002"));
    const ChargeLines lines = {
        chargeLine("PA", "P003", "ARTERIAL BLOOD GAS", "1980.00", "1", "1980.00"),
        chargeLine("PA", "P006", "PEAK FLOW", "300.00", "1", "300.00")};
    enterLines(w, lines);
    const QString counters = queryRows(c(), kCounters).first();
    const QString remarks = fixture->remarks();
    w.ui().cmdSave->click();

    QCOMPARE(bills, 2);
    QCOMPARE(fixture->messages.calls().size(), 1);
    QVERIFY(!fixture->messages.last().prompt.startsWith(QLatin1String("Data Successfully")));
    QVERIFY(w.isLoaded());
    QStringList kept;
    for (const ChargeGridRow& line : w.gridLines())
        kept << line[ChargeColumn::Code] + QLatin1Char('|') + line[ChargeColumn::Amount];
    QCOMPARE(kept.mid(0, 2), (QStringList{"P003|1980.00", "P006|300.00"}));
    QCOMPARE(queryRows(c(), kRequestLines), QStringList());
    QCOMPARE(queryRows(c(), kCounters).first(), counters);
    QCOMPARE(fixture->remarks(), remarks);
}

// The code box looks the doctor up by code, "0" opens the name box for a name typed
// freely, an unknown code opens the pick list, and "..." opens it on the name box's text.
void TestChargeSaveWindow::requestingDoctorBoxes() {
    ChargeEntryForm& w = open(Opening::OutPatient);
    const ChargeEntryControls& ui = w.ui();

    const QStringList openedBefore = fixture->modal.opened();  // the main window's splash
    enterDoctorCode(w, QStringLiteral("d002"));
    QCOMPARE(ui.txtDoctorID->text(), QStringLiteral("D002"));
    QCOMPARE(ui.txtDoctor->text(), kDoctorName);
    QCOMPARE(fixture->modal.opened(), openedBefore);  // Enter opened no list, no button
    QVERIFY(fixture->messages.calls().isEmpty());

    ui.txtDoctor->setEnabled(false);
    enterDoctorCode(w, QStringLiteral("0"));
    QVERIFY(ui.txtDoctor->isEnabled());
    QCOMPARE(ui.txtDoctor->text(), kDoctorName);  // kept until typed over

    // An unknown code: the list opens on it; closed without a pick, the user is told.
    QString keyShown;
    fixture->modal.on<frmCodeSearchList>([&](frmCodeSearchList& list) {
        keyShown = list.ui().txtSearch->text();
        list.close();
    });
    enterDoctorCode(w, QStringLiteral("ZZ9"));
    QCOMPARE(keyShown, QStringLiteral("ZZ9"));
    QCOMPARE(fixture->messages.calls().size(), 1);
    const MsgBoxCall refused = fixture->messages.last();
    QCOMPARE(refused.prompt, QStringLiteral("You must fill in the Requesting Doctor First!"));
    QCOMPARE(refused.title, QStringLiteral("DoctorId"));
    QCOMPARE(refused.style, int(vbCritical));
    QCOMPARE(ui.txtDoctorID->text(), QStringLiteral("ZZ9"));

    // "..." searches by the name box's text; the picked doctor fills both boxes.
    fixture->modal.on<frmCodeSearchList>([&](frmCodeSearchList& list) {
        keyShown = list.ui().txtSearch->text();
        list.ui().grdList->setCurrentIndex(list.ui().grdList->model()->index(0, 0));
        list.pick();
    });
    ui.txtDoctor->setText(QStringLiteral("REYES"));
    ui.cmdDoctor->click();
    QCOMPARE(keyShown, QStringLiteral("REYES"));
    QCOMPARE(ui.txtDoctorID->text(), QStringLiteral("D001"));
    QCOMPARE(ui.txtDoctor->text(), QStringLiteral("DR. ANTONIO MANALO REYES"));
    QCOMPARE(fixture->messages.calls().size(), 1);
}

// The doctor is checked first, with the focus sent to the code box; then the lines. Only
// both doctor boxes empty stop the save: a name alone, the code "0" alone and a blank pass.
void TestChargeSaveWindow::doctorIsCheckedBeforeTheLines() {
    ChargeEntryForm& w = open(Opening::WalkInCash);
    w.activateWindow();
    enterLines(w, {chargeLine("PA", "", "ABG", "", "", "")});
    w.ui().txtDoctor->clear();
    w.ui().txtDoctorID->clear();
    w.ui().cmdSave->click();
    w.ui().txtDoctor->setText(kDoctorName);
    w.ui().cmdSave->click();
    w.ui().txtDoctor->clear();
    enterDoctorCode(w, QStringLiteral("0"));
    w.ui().cmdSave->click();
    w.ui().txtDoctorID->setText(QStringLiteral(" "));
    w.ui().cmdSave->click();
    const QString lineMissing = QStringLiteral("Code is Missing. Please check your entry.");
    QCOMPARE(fixture->messages.texts(),
             (QStringList{QStringLiteral("Incomplete Data. Enter requesting doctor."), lineMissing,
                          lineMissing, lineMissing}));
    QCOMPARE(fixture->messages.calls().first().title, QStringLiteral("Message"));
    QVERIFY(w.isLoaded());
    QCOMPARE(queryRows(c(), kRequestLines), QStringList());
}

// A code typed over the one the look-up or the ward request's pre-fill put in the box, and
// never looked up, would be stored beside another doctor's name: the save refuses it with
// the focus in the code box; the code as it was put there saves.
void TestChargeSaveWindow::doctorCodeTypedOverIsRefused() {
    const QString noDoctor = QStringLiteral("Incomplete Data. Enter requesting doctor.");
    ChargeEntryForm& w = open(Opening::OutPatient);
    w.activateWindow();
    enterDoctorCode(w, QStringLiteral("D002"));
    w.ui().txtDoctorID->setText(QStringLiteral("D0022"));  // no Enter
    enterLines(w, {chargeLine("PA", "P006", "PEAK FLOW", "300.00", "1", "300.00")});
    w.ui().cmdSave->click();
    QCOMPARE(fixture->messages.texts(), QStringList{noDoctor});
    QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.ui().txtDoctorID));
    QVERIFY(w.isLoaded());
    QCOMPARE(queryRows(c(), kRequestLines), QStringList());
    QCOMPARE(queryRows(c(), kBills), QStringList());

    w.ui().txtDoctorID->setText(QStringLiteral("D002"));
    w.ui().cmdSave->click();
    QVERIFY(!w.isLoaded());
    QCOMPARE(queryRows(c(), QStringLiteral("SELECT DISTINCT DoctorID, DoctorName FROM "
                                           "CLINICAL_AREA.tbPulmoMaster WHERE RefNum = 'C5003PA'")),
             QStringList{"D002|" + kDoctorName});

    // The ward request's doctor, typed over, is refused the same way.
    fixture->messages.clear();
    ChargeEntryForm& ward = open(Opening::Ward);
    const QString placed = ward.ui().txtDoctorID->text();
    QVERIFY(!placed.isEmpty());
    ward.ui().txtDoctorID->setText(placed + QLatin1Char('9'));
    ward.saveClicked(false);
    QCOMPARE(fixture->messages.texts(), QStringList{noDoctor});
    QVERIFY(ward.isLoaded());
}

PULMODESK_TEST_MAIN(TestChargeSaveWindow)
#include "tst_chargesavewindow.moc"
