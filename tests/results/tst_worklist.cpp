/*
 * Tests the worklist window frmResultEntry in its two modes: result entry and cancellation. Before
 * every row, init resets the program context and the form registry. Each test then logs in to a
 * TestDatabase, usually adds one charged ward request, and opens the window the way the main
 * window does through openWorklist. It then drives the search-by box, the search text, the grid's
 * current row and the load, refresh, search, process and close calls. Results are read from the
 * grid model's request numbers, from the message boxes ScriptedMessages captures, and from the
 * Remarks activity trail of the current log-in record. ModalScript catches the result windows that
 * Process opens and runs a test handler inside each one.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "platform/database/Connection.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/RecordSetModel.h"
#include "results/ResultWindows.h"
#include "results/WorklistColumns.h"
#include "results/WorklistQueries.h"
#include "results/frmResultEntry.h"
#include "results/frmResult_QLB.h"
#include "services/ProgramContext.h"
#include "tests/results/ResultTestSupport.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

using results::WorklistMode;

namespace {

// The title expected on every message box these tests check.
const QString kMessage = QStringLiteral("Message");

// The request numbers the grid shows, top to bottom.
QStringList shownRequests(frmResultEntry& w) {
    // Reads the record set behind the model rather than the view, so the list is the one loaded or
    // searched, in model row order.
    const db::RecordSet& rs = w.ui().model->recordSet();
    QStringList numbers;
    for (int r = 0; r < rs.recordCount(); ++r) numbers << db::textOf(rs.at(r, results::RequestNum));
    return numbers;
}

// The activity trail of this run's log-in record, found by the connection's runLoginSequence;
// tests look in it for texts the window appends, such as "Click Process; ".
QString remarks(db::Connection& c) {
    return c
        .open(QStringLiteral(
                  "SELECT Remarks FROM CLINICAL_AREA.tbZOR_UserLogin WHERE logsequence = ?"),
              {c.runLoginSequence})
        .text(0);
}

// The window freshly opened in a mode, as the main window opens it.
frmResultEntry& openWorklist(bool cancelMode) {
    // Set before the window is fetched and loaded, because the two modes load different lists (see
    // loadListsTheWaitingLinesOfEachMode).
    Program().IsCancelMode = cancelMode;
    // init clears the registry before every test row, so no earlier window state is carried over.
    frmResultEntry& w = FormRegistry::instance().get<frmResultEntry>();
    w.load();
    return w;
}

}  // namespace

class TestWorklist : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt runs init before each test function and each data row, so every row starts from a reset
    // program context and an empty registry.
    void init() {
        resetProgramContext();
        FormRegistry::instance().clear();
    }
    void commaSplitKeepsTheCommaAndTheBlank_data();
    void commaSplitKeepsTheCommaAndTheBlank();
    void loadListsTheWaitingLinesOfEachMode_data();
    void loadListsTheWaitingLinesOfEachMode();
    void emptyListIsToldAndRefreshKeepsFourChoices();
    void searchByEachEntry_data();
    void searchByEachEntry();
    void processOpensTheResultFormWithTheLinesOwnNumbers();
    void processOfALineNoLongerWaiting_data();
    void processOfALineNoLongerWaiting();
    void processInCancellationModeGoesToTheCancellationWindow();
    void aLineResultedHereLeavesTheList_data();
    void aLineResultedHereLeavesTheList();
};

// Text with a comma is split at the first comma only, and the comma stays on the first part and
// the blank on the second: "SMITH, JOHN" gives "SMITH," and " JOHN", and "A,B, C" gives "A," and
// "B, C". Text without a comma goes whole, leading blank included, to a mode-specific procedure.
void TestWorklist::commaSplitKeepsTheCommaAndTheBlank_data() {
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QVariantList>("args");
    QTest::newRow("result, comma")
        << false << "SMITH, JOHN"
        << "Clinical_Area.sp_Pulmogetpatientbyfirstname" << QVariantList{"SMITH,", " JOHN"};
    QTest::newRow("cancel, comma")
        << true << "SMITH, JOHN"
        << "Clinical_Area.sp_Pulmogetcancelbyfirstname" << QVariantList{"SMITH,", " JOHN"};
    QTest::newRow("two commas") << false << "A,B, C"
                                << "Clinical_Area.sp_Pulmogetpatientbyfirstname"
                                << QVariantList{"A,", "B, C"};
    QTest::newRow("result, no comma")
        << false << " SMI"
        << "Clinical_Area.sp_pulmoGetResultsEntry" << QVariantList{" SMI"};
    QTest::newRow("cancel, no comma")
        << true << "SMI"
        << "Clinical_Area.sp_Pulmogetcancelbylastname" << QVariantList{"SMI"};
}

void TestWorklist::commaSplitKeepsTheCommaAndTheBlank() {
    QFETCH(bool, cancel);
    QFETCH(QString, text);
    QFETCH(QString, procedure);
    QFETCH(QVariantList, args);
    // Only the building of the call is checked here; nothing is run against a database.
    const auto call =
        results::worklistSearch(cancel ? WorklistMode::Cancellation : WorklistMode::Results,
                                QStringLiteral("Last Name"), text);
    // An empty result would mean no search is made for this choice; every row here must produce a
    // call.
    QVERIFY(call);
    QCOMPARE(call->procedure, procedure);
    QCOMPARE(call->args, args);
}

void TestWorklist::loadListsTheWaitingLinesOfEachMode_data() {
    // Each row gives the exact request numbers, in order, that a fresh load shows.
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QStringList>("requests");
    // Result mode: the department's own exams waiting for a result, by transaction date.
    QTest::newRow("results") << false << QStringList{"1007", "1008", "1009", "951", "1010"};
    // Cancellation mode: every waiting line, supplies, medicines and fees included.
    QTest::newRow("cancellation") << true << QStringList{"902",  "903",  "904",  "906",  "907",
                                                         "908",  "1005", "1006", "1007", "1008",
                                                         "1009", "951",  "1010"};
}

void TestWorklist::loadListsTheWaitingLinesOfEachMode() {
    QFETCH(bool, cancel);
    QFETCH(QStringList, requests);
    TestDatabase t;
    t.logIn();
    // Added before the window opens, so the expected lists above include it.
    resulttest::addChargedWardRequest(t.connection());
    ScriptedMessages messages;
    frmResultEntry& w = openWorklist(cancel);
    // Loading a non-empty list raises no message box.
    QVERIFY(messages.calls().isEmpty());
    QCOMPARE(shownRequests(w), requests);
    const db::RecordSet& rs = w.ui().model->recordSet();
    // The column constants used below, such as PatientName and HospNum, index this record set, so
    // its width must match kWorklistColumnCount.
    QCOMPARE(rs.columnCount(), results::kWorklistColumnCount);
    // The walk-in line shows its walk-in patient's name; hospital and admission numbers
    // stand at their positions.
    const int walkIn = static_cast<int>(requests.indexOf(QStringLiteral("1009")));
    QCOMPARE(db::textOf(rs.at(walkIn, results::PatientName)),
             QStringLiteral("SALAZAR, MIGUEL BONDOC"));
    QCOMPARE(db::textOf(rs.at(walkIn, results::HospNum)), QStringLiteral("W103"));
    QCOMPARE(db::textOf(rs.at(walkIn, results::IdNum)), QStringLiteral("W103"));
    // Process stays enabled while the grid holds lines; see the last check of
    // processOfALineNoLongerWaiting.
    QVERIFY(w.ui().cmdProcess->isEnabled());
    QVERIFY(remarks(t.connection())
                .contains(QStringLiteral("Open Process Entry (List of Patient) Form; ")));
}

void TestWorklist::emptyListIsToldAndRefreshKeepsFourChoices() {
    TestDatabase t;
    t.logIn();
    resulttest::addChargedWardRequest(t.connection());
    ScriptedMessages messages;
    frmResultEntry& w = openWorklist(false);
    const QStringList before = shownRequests(w);
    w.ui().cboSearchBy->setCurrentIndex(2);
    // A text typed into the box and confirmed is not added to the list.
    QTest::keyClicks(w.ui().cboSearchBy->lineEdit(), QStringLiteral("X"));
    QTest::keyClick(w.ui().cboSearchBy->lineEdit(), Qt::Key_Return);
    QCOMPARE(w.ui().cboSearchBy->count(), 4);
    // Status X is the waiting status (a saved result turns it to W in
    // aLineResultedHereLeavesTheList), so after this no line waits and the refresh finds nothing.
    t.connection().execute(QStringLiteral(
        "UPDATE CLINICAL_AREA.tbPulmoMaster SET requeststatus = 'W' WHERE requeststatus = 'X'"));
    w.refresh();
    QCOMPARE(messages.texts(), QStringList{"No patient found."});
    QCOMPARE(messages.last().title, kMessage);
    // An empty refresh leaves the grid as it was instead of clearing it.
    QCOMPARE(shownRequests(w), before);  // the grid keeps what it showed
    QCOMPARE(w.ui().cboSearchBy->count(), 4);
    // The refresh also puts the search choice back to Last Name, whatever was typed.
    QCOMPARE(w.ui().cboSearchBy->currentText(), QStringLiteral("Last Name"));
    QVERIFY(remarks(t.connection()).contains(QStringLiteral("Click Refresh; ")));
}

void TestWorklist::searchByEachEntry_data() {
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("searchBy");
    QTest::addColumn<QString>("text");
    // An empty list expects the message, a cleared search box and an unchanged grid. This text and
    // the refresh text differ in case, and both are compared exactly.
    QTest::addColumn<QStringList>("requests");  // empty: "No Patient Found."
    QTest::newRow("last name") << false << "Last Name"
                               << "NAV" << QStringList{"1007", "1008"};
    QTest::newRow("last and first name") << false << "Last Name"
                                         << "NAVARRO, EDU" << QStringList{"1007", "1008"};
    // The first-name part must match too: NAVARRO with X finds nothing.
    QTest::newRow("first name that does not match") << false << "Last Name"
                                                    << "NAVARRO, X" << QStringList{};
    QTest::newRow("walk-in by name") << false << "Last Name"
                                     << "SALAZAR" << QStringList{"1009"};
    QTest::newRow("admission number") << false << "Admission No."
                                      << "260003" << QStringList{"1007", "1008"};
    QTest::newRow("hospital number") << false << "Hospital No."
                                     << "100008" << QStringList{"1010"};
    // Charge Slip finds lines only in cancellation mode; the same kind of search in result mode
    // ends in the message.
    QTest::newRow("no slip search in result mode") << false << "Charge Slip"
                                                   << "C5001PA" << QStringList{};
    // A choice not in the list, typed into the box, makes no search at all.
    QTest::newRow("a typed choice") << false << "Name"
                                    << "NAVARRO" << QStringList{};
    QTest::newRow("cancel, last name") << true << "Last Name"
                                       << "SANTIAGO" << QStringList{"1005", "1006"};
    QTest::newRow("cancel, last and first") << true << "Last Name"
                                            << "NAVARRO, EDUARDO" << QStringList{"1007", "1008"};
    QTest::newRow("cancel, charge slip") << true << "Charge Slip"
                                         << "C5000PA" << QStringList{"1005", "1006"};
    // Admission 260087 holds six cancellable lines, 902 to 908 without 905.
    QTest::newRow("cancel, admission number")
        << true << "Admission No."
        << "260087" << QStringList{"902", "903", "904", "906", "907", "908"};
    QTest::newRow("cancel, hospital number") << true << "Hospital No."
                                             << "100002" << QStringList{"951"};
    QTest::newRow("cancel, nobody") << true << "Hospital No."
                                    << "999999" << QStringList{};
}

void TestWorklist::searchByEachEntry() {
    QFETCH(bool, cancel);
    QFETCH(QString, searchBy);
    QFETCH(QString, text);
    QFETCH(QStringList, requests);
    TestDatabase t;
    t.logIn();
    resulttest::addChargedWardRequest(t.connection());
    ScriptedMessages messages;
    frmResultEntry& w = openWorklist(cancel);
    const QStringList loaded = shownRequests(w);
    // setEditText lets a row name a choice the box does not list, such as "Name".
    w.ui().cboSearchBy->setEditText(searchBy);
    w.ui().txtTextSearch->setText(text);
    w.search();
    if (requests.isEmpty()) {
        QCOMPARE(messages.texts(), QStringList{"No Patient Found."});
        QCOMPARE(messages.last().title, kMessage);
        QCOMPARE(w.ui().txtTextSearch->text(), QString());
        QCOMPARE(shownRequests(w), loaded);
    } else {
        // On failure, prints the unexpected messages joined by "|".
        QVERIFY2(messages.calls().isEmpty(), qPrintable(messages.texts().join(u'|')));
        QCOMPARE(shownRequests(w), requests);
    }
}

void TestWorklist::processOpensTheResultFormWithTheLinesOwnNumbers() {
    TestDatabase t;
    t.logIn();
    resulttest::addChargedWardRequest(t.connection());
    // Lets Process find the result windows; the site-specific one is reached by name, as the TRVK
    // step below shows.
    registerResultWindows();
    ScriptedMessages messages;
    ModalScript modal;
    QStringList opened;
    // Runs when frmResult_QLB is shown modally; it records the numbers the window was given and
    // whether it was told to reopen a saved record.
    modal.on<frmResult_QLB>([&](frmResult_QLB& r) {
        opened << r.PatHospNum << r.PatIdNum << r.PatRequestNum
               << (r.ShowRecord ? QStringLiteral("reopen") : QStringLiteral("new"));
        // The window shows the selected line's request number as its transaction number.
        QCOMPARE(r.ui().txtTransNo->text(), QStringLiteral("951"));
    });
    frmResultEntry& w = openWorklist(false);
    // Row 3 of the loaded result list {1007, 1008, 1009, 951, 1010} is request 951.
    w.ui().mfgrdPatient->setCurrentIndex(w.ui().model->index(3, 0));  // 951
    w.process();
    QCOMPARE(opened, (QStringList{"100002", "260002", "951", "new"}));
    QVERIFY(remarks(t.connection()).contains(QStringLiteral("Click Process; ")));

    // A site with a form of its own gets that form.
    Program().HospClientName = QStringLiteral("TRVK");
    w.process();
    QCOMPARE(modal.opened().last(), QStringLiteral("frmResult_TRVK"));
}

void TestWorklist::processOfALineNoLongerWaiting_data() {
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("newStatus");
    // W marks a line as resulted and R as cancelled; neither is waiting any more.
    QTest::addColumn<QString>("hospitalNo");  // the list searched by it; "" the list loaded
    QTest::newRow("resulted, result mode") << false << "W"
                                           << "";
    QTest::newRow("cancelled, result mode") << false << "R"
                                            << "";
    QTest::newRow("resulted, cancellation mode") << true << "W"
                                                 << "";
    // Hospital number 100008 lists only 1010, so removing it leaves an empty grid.
    QTest::newRow("resulted, result mode, searched") << false << "W"
                                                     << "100008";
    QTest::newRow("resulted, cancellation mode, searched") << true << "W"
                                                           << "100008";
}

// Another workstation results or cancels a listed line: Process says so, and the list the
// grid showed (loaded or searched) is read again without it.
void TestWorklist::processOfALineNoLongerWaiting() {
    QFETCH(bool, cancel);
    QFETCH(QString, newStatus);
    QFETCH(QString, hospitalNo);
    TestDatabase t;
    t.logIn();
    resulttest::addChargedWardRequest(t.connection());
    registerResultWindows();
    ScriptedMessages messages;
    ModalScript modal;
    frmResultEntry& w = openWorklist(cancel);
    // Searching first checks that Process reads the searched list again, not the loaded one.
    if (!hospitalNo.isEmpty()) {
        w.ui().cboSearchBy->setEditText(QStringLiteral("Hospital No."));
        w.ui().txtTextSearch->setText(hospitalNo);
        w.search();
    }
    QStringList listed = shownRequests(w);
    // 1010 is row 4 of the loaded result list, row 12 of the cancellation list and row 0 of a
    // search by 100008.
    const int row = static_cast<int>(listed.indexOf(QStringLiteral("1010")));
    QVERIFY(row >= 0);
    w.ui().mfgrdPatient->setCurrentIndex(w.ui().model->index(row, 0));
    // The status changes on a second connection after the row is chosen but before Process, as a
    // change from another workstation would.
    resulttest::setStatus(*t.openAnother(), 1010, newStatus);
    w.process();
    // Process finds the line gone, says so and opens no window.
    QCOMPARE(messages.texts(), QStringList{"No data found."});
    QCOMPARE(messages.last().title, kMessage);
    QVERIFY(modal.opened().isEmpty());
    // The click is written to the trail in result mode only.
    QCOMPARE(remarks(t.connection()).contains(QStringLiteral("Click Process; ")), !cancel);
    // The expected grid is the same list minus 1010, in the same order.
    listed.removeAt(row);
    QCOMPARE(shownRequests(w), listed);
    // Process is enabled only while lines remain: after the search by 100008 the grid is empty and
    // the button is off.
    QCOMPARE(w.ui().cmdProcess->isEnabled(), !listed.isEmpty());
}

void TestWorklist::processInCancellationModeGoesToTheCancellationWindow() {
    TestDatabase t;
    t.logIn();
    resulttest::addChargedWardRequest(t.connection());
    registerResultWindows();
    ScriptedMessages messages;
    frmResultEntry& w = openWorklist(true);
    // No row is chosen; Process runs on the grid's current row.
    w.process();
    // The cancellation window is reached by name; until it is part of the program the
    // user is told so.
    QCOMPARE(messages.texts(), QStringList{"This window is not available yet."});
    // An unreachable cancellation window leaves no Click Process in the trail.
    QVERIFY(!remarks(t.connection()).contains(QStringLiteral("Click Process; ")));
    // Closing unloads the window and writes the click and the exit as the last two remarks.
    w.closeWindow();
    QVERIFY(!w.isLoaded());
    QVERIFY(
        remarks(t.connection())
            .endsWith(QStringLiteral("Click Close; Exit Process Entry (List of Patient) Form; ")));
}

void TestWorklist::aLineResultedHereLeavesTheList_data() {
    // Each row decides whether the handler below saves the result or cancels the window.
    QTest::addColumn<bool>("saved");  // else the result window is closed without saving
    QTest::newRow("saved") << true;
    QTest::newRow("cancelled") << false;
}

// The result window opened from the list saves and closes: the list is read again without
// the line, so Process never meets it again; closed without saving, the list stays.
void TestWorklist::aLineResultedHereLeavesTheList() {
    QFETCH(bool, saved);
    TestDatabase t;
    t.logIn();
    registerResultWindows();
    ScriptedMessages messages;
    ModalScript modal;
    modal.on<frmResult_QLB>([&](frmResult_QLB& r) {
        // An unsaved row closes the result window without saving, so the line must stay listed and
        // keep status X.
        if (!saved) return r.cancel();
        // A saved result needs a pulmonologist, looked up from code D001 before saving.
        r.ui().txtPulmonologist->setText(QStringLiteral("D001"));
        r.lookUpPulmonologist();
        r.save();
    });
    frmResultEntry& w = openWorklist(false);
    QStringList listed = shownRequests(w);
    // No charged ward request is added here, so the row of 1008 is taken from the list as loaded.
    const int row = static_cast<int>(listed.indexOf(QStringLiteral("1008")));
    w.ui().mfgrdPatient->setCurrentIndex(w.ui().model->index(row, 0));
    w.process();
    // A save shows exactly one message; a cancel shows none.
    QCOMPARE(messages.texts(), saved ? QStringList{"Data Successfully Saved!"} : QStringList{});
    // A saved line leaves the list, which is read again in the same order.
    if (saved) listed.removeAt(row);
    QCOMPARE(shownRequests(w), listed);
    // Saving moves the line from waiting X to W; cancelling leaves it at X.
    QCOMPARE(resulttest::status(t.connection(), 1008), saved ? "W" : "X");
}

PULMODESK_TEST_MAIN(TestWorklist)
#include "tst_worklist.moc"
