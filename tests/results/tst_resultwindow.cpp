/*
 * Drives the result entry window frmResult_QLB against a test database. Each test opens it for a
 * patient, fills its boxes and calls save, print or cancel. It then checks the messages shown,
 * whether the window stays loaded, and what reached the result, entry, request-line, nurse and
 * login-remark records. The Opened fixture fixes both the server clock and the workstation clock,
 * so shown and stored dates are predictable. Several tests open a second connection through
 * openAnother to act as another workstation between loading and saving, and they check that a save
 * is refused whole when its line or stored result changed in the meantime. init clears the
 * FormRegistry and resets the program context before each test.
 */
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

#include "platform/Clock.h"
#include "platform/database/Connection.h"
#include "platform/reports/Report.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/MsgBox.h"
#include "results/ResultRecord.h"
#include "results/WorklistQueries.h"
#include "results/frmResult_QLB.h"
#include "services/ProgramContext.h"
#include "services/reports/ReportService.h"
#include "services/reports/frmReportViewer.h"
#include "tests/results/ResultTestSupport.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

namespace {

// The server clock that Opened installs. The window takes its result date and time of collection
// from it. It differs from the workstation clock, so a test can tell which clock a value came
// from; for example, the walk-in's admission date shows the workstation's day instead.
const QDateTime kWindowServerNow(QDate(2026, 12, 14), QTime(8, 15, 0));
// The success message text. Tests count successful saves by comparing the captured message texts
// against it.
const QString kWindowSaved = QStringLiteral("Data Successfully Saved!");

// Per-test fixture. It logs in, sets the server clock on its own connection and sets the
// workstation clock. On destruction it clears the workstation clock so the fixed time does not
// carry over into later tests.
struct Opened {
    TestDatabase db;
    ModalScript closesPickLists;  // a code that finds nothing opens the doctor or exam list
    Opened() {
        db.logIn();
        db.connection().setServerClock([] { return kWindowServerNow; });
        Clock::setWorkstationClock([] { return QDateTime(QDate(2026, 12, 15), QTime(9, 0)); });
    }
    ~Opened() { Clock::setWorkstationClock({}); }
    db::Connection& c() { return db.connection(); }
    // Reads the Remarks of this run's login row, found through the connection's runLoginSequence.
    // The window appends action texts such as "Click Save; " there, and tests look for them with
    // contains.
    QString remarks() {
        return c()
            .open(QStringLiteral(
                      "SELECT Remarks FROM CLINICAL_AREA.tbZOR_UserLogin WHERE logsequence = ?"),
                  {c().runLoginSequence})
            .text(0);
    }
    // Runs a query and returns the first column of its first row as text, a shorthand for
    // single-value checks.
    QString one(const QString& sql, const QVariantList& args = {}) {
        return c().open(sql, args).text(0);
    }
};

// Fetches the registry's window, hands it the hospital number, admission, request and showRecord,
// and only then calls load. showRecord true reopens a stored result, whose saved values appear in
// the boxes; false starts a new result.
frmResult_QLB& openResult(const QString& hosp, const QString& id, const QString& request,
                          bool showRecord) {
    frmResult_QLB& w = FormRegistry::instance().get<frmResult_QLB>();
    w.takeHandOver({hosp, id, request, showRecord});
    w.load();
    return w;
}

// What a result window opened through the Result Inquiry saves at another workstation: the
// stored result read back there, its interpretation corrected.
void correctThroughTheInquiry(db::Connection& other, const QString& hosp, const QString& id,
                              const QString& request) {
    // Starts from the stored result so that only the interpretation differs. newResult false marks
    // the save as a correction.
    const results::StoredResult stored = results::loadStoredResult(other, request);
    results::ResultToSave r;
    r.newResult = false;
    r.hospNum = hosp;
    r.idNum = id;
    r.requestNum = request;
    r.itemCode = stored.itemCode;
    r.transDate = stored.transDate;
    r.resultDate = stored.resultDate;
    r.patientType = stored.patientType;
    r.doctorCode = stored.doctorCode;
    r.interpretation = QStringLiteral("Corrected elsewhere.");
    // Copies the stored values box by box; value(i) gives an empty string past the end of the
    // stored list. Three trailing values follow the boxes: the stored pulmonologist, PA002 (the
    // same user who performs the save) and the stored time of collection.
    for (int i = 0; i < kResultEntryBoxes; ++i) r.entryValues << stored.entryValues.value(i);
    r.entryValues << stored.pulmonologist << QStringLiteral("PA002") << stored.timeCollect;
    results::saveResult(other, QStringLiteral("PA002"), r);
}

// Another workstation's act on a stored result: "inquiry" corrects it through the Result
// Inquiry, any other text is a statement run on the request's records; "" does nothing.
void actAtAnotherWorkstation(const TestDatabase& database, const QString& between,
                             const QString& hosp, const QString& id, const QString& request) {
    // The act runs on a separate connection, as another workstation's would. For a statement, a
    // WHERE on the request number is appended, so the data rows can pass whole UPDATE statements
    // without a filter.
    const std::unique_ptr<db::Connection> other = database.openAnother();
    if (between == QLatin1String("inquiry"))
        correctThroughTheInquiry(*other, hosp, id, request);
    else if (!between.isEmpty())
        other->execute(between + QStringLiteral(" WHERE requestnum = ?"), {request.toInt()});
}

// Another program's rewrite of an entry record: every empty value stored NULL.
QString emptyEntryValuesWrittenNull() {
    // Builds one UPDATE that turns each empty Value1 to Value26 into NULL. Data rows that use it
    // expect the window's save to still go through, so the window must treat NULL and empty as the
    // same stored value.
    QStringList sets;
    for (int k = 1; k <= 26; ++k) sets << QStringLiteral("Value%1 = NULLIF(Value%1, '')").arg(k);
    return QStringLiteral("UPDATE CLINICAL_AREA.tbPulmoResultEntry SET ") +
           sets.join(QStringLiteral(", "));
}

// Picks the pulmonologist by typing a doctor's code and pressing its "..." button.
void pickPulmonologist(frmResult_QLB& w, const QString& code) {
    // The look-up replaces a found code with the doctor's name in the box; the new-result test
    // checks exactly that.
    w.ui().txtPulmonologist->setText(code);
    w.lookUpPulmonologist();
}

}  // namespace

// Clearing the FormRegistry in init means get<frmResult_QLB>() gives each test a fresh window
// rather than the one the previous test left.
class TestResultWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        resetProgramContext();
        FormRegistry::instance().clear();
    }
    void patientFramesOfEachKind_data();
    void patientFramesOfEachKind();
    void newResultOfAWardRequestMarksTheLineAndItsNurseRows();
    void correctionOfASavedResultTouchesNoRequestLine();
    void lineChangedMeanwhileIsRefused_data();
    void lineChangedMeanwhileIsRefused();
    void laterSaveOfTheSameWindow_data();
    void laterSaveOfTheSameWindow();
    void firstSaveOfAReopenedResult_data();
    void firstSaveOfAReopenedResult();
    void reopenWithAVanishedDoctorKeepsTheStoredCode();
    void checksBeforeSaving_data();
    void checksBeforeSaving();
    void typedApostropheBecomesABackQuote();
    void printSavesAndShowsTheResultAndStaysOpen();
    void cancelSavesNothing();
};

// Out-patients and walk-ins show OPD as the room. The walk-in's admission date has no time part
// because it is the workstation's day. An unknown hospital number leaves all four boxes empty.
void TestResultWindow::patientFramesOfEachKind_data() {
    QTest::addColumn<QString>("hosp");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QStringList>("shown");  // family name, admission no., room, admission date
    QTest::newRow("in-patient") << "100005"
                                << "260003"
                                << "1007"
                                << QStringList{"NAVARRO", "260003", "401",
                                               "12/09/2026 10:05:00 AM"};
    QTest::newRow("out-patient") << "100008"
                                 << "OP260102"
                                 << "1010"
                                 << QStringList{"MERCADO", "OP260102", "OPD",
                                                "12/13/2026 09:40:00 AM"};
    // A walk-in patient's admission date is the workstation's day.
    QTest::newRow("walk-in") << "W103"
                             << "W103"
                             << "1009" << QStringList{"SALAZAR", "W103", "OPD", "12/15/2026"};
    QTest::newRow("nobody") << "X1"
                            << "X1"
                            << "1007" << QStringList{"", "", "", ""};
}

void TestResultWindow::patientFramesOfEachKind() {
    QFETCH(QString, hosp);
    QFETCH(QString, id);
    QFETCH(QString, request);
    QFETCH(QStringList, shown);
    Opened o;
    ScriptedMessages messages;
    frmResult_QLB& w = openResult(hosp, id, request, false);
    QCOMPARE((QStringList{w.ui().txtLastName->text(), w.ui().txtIdNum->text(),
                          w.ui().txtRoom->text(), w.ui().txtAdmDate->text()}),
             shown);
    QCOMPARE(w.ui().txtTransNo->text(), request);
    // The result date and the time of collection come from the server's clock.
    QCOMPARE(w.ui().txtResultDate->text(), QStringLiteral("12/14/2026 08:15:00 AM"));
    QCOMPARE(w.ui().txtTimeCollect->dateTime(), kWindowServerNow);
    // Not even the unknown patient raises a message. Opening the window appends "Open Result Entry
    // Form; " to this run's login remarks.
    QVERIFY(messages.calls().isEmpty());
    QVERIFY(o.remarks().contains(QStringLiteral("Open Result Entry Form; ")));
}

// After the window saves request 951, the request line and the communication and log-book rows of
// nurse request 50011 all turn W. The log book also gets the server time and the user, and the
// worklist drops the line.
void TestResultWindow::newResultOfAWardRequestMarksTheLineAndItsNurseRows() {
    Opened o;
    resulttest::addChargedWardRequest(o.c());
    ScriptedMessages messages;
    frmResult_QLB& w = openResult(QStringLiteral("100002"), QStringLiteral("260002"),
                                  QStringLiteral("951"), false);
    QCOMPARE(w.ui().txtLastName->text(), QStringLiteral("O'BRIEN"));
    QCOMPARE(w.ui().txtExamName->text(), QStringLiteral("ARTERIAL BLOOD GAS (ABG) ANALYSIS"));
    QCOMPARE(w.ui().txtDoctor->text(), QStringLiteral("TAN, ROBERTO CHUA"));
    // Fills every box with its own index, then gives box 2 a trailing blank. That blank must reach
    // entry column 2 + 2 unchanged, because Layout and requestnum take the first two columns.
    for (int i = 0; i < kResultEntryBoxes; ++i) w.ui().txtEntry[i]->setText(QString::number(i));
    w.ui().txtEntry[2]->setText(QStringLiteral("7.41 "));  // kept as typed
    w.ui().txtEntry[14]->setText(QStringLiteral("AC MODE"));
    w.ui().txtResult->setPlainText(QStringLiteral("Normal acid-base balance."));
    pickPulmonologist(w, QStringLiteral("D001"));
    QCOMPARE(w.ui().txtPulmonologist->text(), QStringLiteral("REYES, ANTONIO MANALO"));
    w.save();

    QCOMPARE(messages.texts(), QStringList{kWindowSaved});
    QCOMPARE(messages.last().title, QStringLiteral("Message"));
    // A plain save closes the window, unlike print, which saves and keeps it open.
    QVERIFY(!w.isLoaded());
    QCOMPARE(resulttest::status(o.c(), 951), QStringLiteral("W"));
    QCOMPARE(resulttest::nurseStatus(o.c(), QStringLiteral("tbNurseCommunicationFile"),
                                     QStringLiteral("260002"), QStringLiteral("50011")),
             QStringLiteral("W"));
    const db::RecordSet book = o.c().open(
        QStringLiteral("SELECT RecordStatus, resultdate, resultby FROM STATION.tbNurseLogBook "
                       "WHERE IdNum = '260002' AND RequestNum = '50011'"));
    // resultdate is the server clock value, not the workstation's.
    QCOMPARE(book.row(0), (QVector<QVariant>{"W", "2026-12-14 08:15:00", "PA001"}));
    // The ward's pending request of the same admission is left alone.
    QCOMPARE(resulttest::nurseStatus(o.c(), QStringLiteral("tbNurseCommunicationFile"),
                                     QStringLiteral("260002"), QStringLiteral("50001")),
             QString());

    const db::RecordSet result =
        o.c().open(QStringLiteral("SELECT HospNum, IDNum, ItemID, transdate, resultdate, "
                                  "PatientType, UserID, DoctorID, result "
                                  "FROM CLINICAL_AREA.tbPulmoResult WHERE requestnum = 951"));
    // The result record's DoctorID stays D003, not the picked pulmonologist D001, which is stored
    // only in the entry record.
    QCOMPARE(result.row(0), (QVector<QVariant>{"100002", "260002", "P003", "2026-12-13 06:30:00",
                                               "2026-12-14 08:15:00", "I", "PA001", "D003",
                                               "Normal acid-base balance."}));
    const db::RecordSet entry = o.c().call(QStringLiteral("CLINICAL_AREA.sp_PulmoRetrieveResults"),
                                           {QStringLiteral("951")});
    QCOMPARE(entry.text(2 + 2), QStringLiteral("7.41 "));
    QCOMPARE(entry.text(2 + 14), QStringLiteral("AC MODE"));
    QCOMPARE(entry.text("pulmonologist"), QStringLiteral("D001"));
    QCOMPARE(entry.text("TimeCollect"), QStringLiteral("2026-12-14 08:15:00"));

    const QString remarks = o.remarks();
    QVERIFY(remarks.contains(QStringLiteral("Click Save; ")));
    QVERIFY(!remarks.contains(QStringLiteral("Exit Result Entry Form; ")));
    // The line has left the worklist.
    const db::RecordSet list = results::worklistLoad(results::WorklistMode::Results).run(o.c());
    for (int r = 0; r < list.recordCount(); ++r) QVERIFY(db::textOf(list.at(r, 5)) != "951");
}

void TestResultWindow::correctionOfASavedResultTouchesNoRequestLine() {
    Opened o;
    ScriptedMessages messages;
    // The log book row's resultdate and resultby are joined into one string before the correction,
    // so a single comparison afterwards shows neither changed.
    const QString bookBefore = o.one(QStringLiteral(
        "SELECT resultdate || resultby FROM STATION.tbNurseLogBook WHERE NurseLineID = 12"));
    frmResult_QLB& w = openResult(QStringLiteral("100001"), QStringLiteral("260001"),
                                  QStringLiteral("1004"), true);
    QCOMPARE(w.ui().txtEntry[2]->text(), QStringLiteral("7.41"));
    QCOMPARE(w.ui().txtEntry[14]->text(), QStringLiteral("ROOM AIR"));
    QCOMPARE(w.ui().txtPulmonologist->text(), QStringLiteral("REYES, ANTONIO MANALO"));
    QCOMPARE(w.ui().txtResult->toPlainText(),
             QStringLiteral("Normal acid-base balance. Adequate oxygenation on room air."));
    QCOMPARE(w.ui().txtResultDate->text(), QStringLiteral("12/09/2026 10:30:00 AM"));
    QCOMPARE(w.ui().txtTimeCollect->dateTime(), QDateTime(QDate(2026, 12, 9), QTime(9, 40)));

    // Only entry value 3 changes. The result date must keep its stored value instead of taking the
    // server clock, and the request line must stay W.
    w.ui().txtEntry[2]->setText(QStringLiteral("7.38"));
    w.save();
    QCOMPARE(messages.texts(), QStringList{kWindowSaved});
    QCOMPARE(o.one(QStringLiteral(
                 "SELECT Value3 FROM CLINICAL_AREA.tbPulmoResultEntry WHERE requestnum = 1004")),
             QStringLiteral("7.38"));
    QCOMPARE(o.one(QStringLiteral(
                 "SELECT resultdate FROM CLINICAL_AREA.tbPulmoResult WHERE requestnum = 1004")),
             QStringLiteral("2026-12-09 10:30:00"));
    QCOMPARE(resulttest::status(o.c(), 1004), QStringLiteral("W"));
    QCOMPARE(
        o.one(QStringLiteral(
            "SELECT resultdate || resultby FROM STATION.tbNurseLogBook WHERE NurseLineID = 12")),
        bookBefore);
    // The reopened interpretation was saved: no exit remark.
    QVERIFY(!o.remarks().contains(QStringLiteral("Exit Result Entry Form; ")));
}

void TestResultWindow::lineChangedMeanwhileIsRefused_data() {
    QTest::addColumn<bool>("resulted");  // else cancelled
    QTest::addColumn<QString>("message");
    QTest::newRow("cancelled") << false
                               << "The result was not saved.\nRequest 1008 was cancelled at "
                                  "another workstation.";
    QTest::newRow("resulted") << true
                              << "The result was not saved.\nThe result of request 1008 was "
                                 "entered at another workstation. To change it, open it through "
                                 "the Result Inquiry.";
}

// Another workstation cancels the line, or enters its result, while this one types it: the
// save is refused whole and what the other workstation did stands.
void TestResultWindow::lineChangedMeanwhileIsRefused() {
    QFETCH(bool, resulted);
    QFETCH(QString, message);
    Opened o;
    ScriptedMessages messages;
    frmResult_QLB& w = openResult(QStringLiteral("100005"), QStringLiteral("260003"),
                                  QStringLiteral("1008"), false);
    pickPulmonologist(w, QStringLiteral("D002"));
    w.ui().txtEntry[0]->setText(QStringLiteral("18"));

    // The other workstation acts after the window has loaded and been filled, so the window's save
    // meets a line that changed since it opened.
    const std::unique_ptr<db::Connection> other = o.db.openAnother();
    if (resulted) {
        results::ResultToSave theirs;
        theirs.hospNum = QStringLiteral("100005");
        theirs.idNum = QStringLiteral("260003");
        theirs.requestNum = QStringLiteral("1008");
        theirs.itemCode = QStringLiteral("P004");
        theirs.resultDate = kWindowServerNow;
        theirs.patientType = QStringLiteral("I");
        theirs.interpretation = QStringLiteral("Entered elsewhere.");
        for (int i = 0; i < kResultEntryBoxes; ++i) theirs.entryValues << QString();
        theirs.entryValues << QStringLiteral("D001") << QStringLiteral("PA002");
        // Entering the result elsewhere moves the line to W through the normal save. A
        // cancellation is simulated by setting the line's status to R directly.
        results::saveResult(*other, QStringLiteral("PA002"), theirs);
    } else {
        resulttest::setStatus(*other, 1008, QStringLiteral("R"));
    }
    // The log book turns W only when the other workstation resulted the line. After a cancellation
    // it stays X, and the refused save must change neither case.
    const QString logBook = resulted ? QStringLiteral("W") : QStringLiteral("X");
    // The row count is taken before the save, so the test can show that the refused save added no
    // result rows.
    const int rows = resulttest::resultRows(o.c(), 1008);
    w.save();
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(messages.last().style, int(vbCritical));
    // A refused save keeps the window loaded with the typed value, shows a critical message and
    // records no "Click Save; " remark.
    QVERIFY(w.isLoaded());
    QCOMPARE(w.ui().txtEntry[0]->text(), QStringLiteral("18"));
    QCOMPARE(resulttest::status(o.c(), 1008), resulted ? QStringLiteral("W") : QStringLiteral("R"));
    QCOMPARE(resulttest::resultRows(o.c(), 1008), rows);
    QCOMPARE(o.one(QStringLiteral("SELECT COALESCE(MAX(result), '') FROM "
                                  "CLINICAL_AREA.tbPulmoResult WHERE requestnum = 1008")),
             resulted ? QStringLiteral("Entered elsewhere.") : QString());
    QCOMPARE(resulttest::nurseStatus(o.c(), QStringLiteral("tbNurseLogBook"),
                                     QStringLiteral("260003"), QStringLiteral("1008")),
             logBook);
    QVERIFY(!o.remarks().contains(QStringLiteral("Click Save; ")));
}

void TestResultWindow::laterSaveOfTheSameWindow_data() {
    QTest::addColumn<bool>("reopened");    // opened through the inquiry, else for a new result
    QTest::addColumn<QString>("between");  // another workstation's act: "inquiry" or a statement
    QTest::addColumn<QString>("kept");     // interpretation and first entry value stored after
    QTest::addColumn<QString>("message");  // of the second save; "" when it goes through
    // %1 is the request number: 1008 for the new-result rows and 1004 for the reopened ones.
    const QString refused = QStringLiteral(
        "The result was not saved.\nThe result of request "
        "%1 was changed at another workstation after this "
        "window saved it. To see or change it, close this "
        "window and open the result through the Result "
        "Inquiry.");
    QTest::newRow("new, nobody between") << false << ""
                                         << "Second.|19"
                                         << "";
    QTest::newRow("new, corrected through the inquiry")
        << false << "inquiry"
        << "Corrected elsewhere.|18" << refused.arg(1008);
    // Other programs' writes: a NULL where the window stored text, a padded copy of a value,
    // and a rewrite that changes nothing (the stored result is still the window's).
    QTest::newRow("new, interpretation set to NULL")
        << false << "UPDATE CLINICAL_AREA.tbPulmoResult SET result = NULL"
        << "<NULL>|18" << refused.arg(1008);
    QTest::newRow("new, an entry value padded")
        << false << "UPDATE CLINICAL_AREA.tbPulmoResultEntry SET Value1 = Value1 || ' '"
        << "First.|18 " << refused.arg(1008);
    // Writing NULL for empty values, or rewriting the interpretation with itself, leaves the
    // second save accepted. A NULL interpretation or a padded entry value counts as a change and
    // is refused.
    QTest::newRow("new, empty values written NULL")
        << false << emptyEntryValuesWrittenNull() << "Second.|19"
        << "";
    QTest::newRow("new, rewritten unchanged")
        << false << "UPDATE CLINICAL_AREA.tbPulmoResult SET result = result"
        << "Second.|19"
        << "";
    QTest::newRow("reopened, nobody between") << true << ""
                                              << "Second.|19"
                                              << "";
    QTest::newRow("reopened, corrected through the inquiry")
        << true << "inquiry"
        << "Corrected elsewhere.|18" << refused.arg(1004);
}

// The window saves and stays open (Save and Print), another workstation may act, and the
// window saves again: it corrects its own result, never one changed since it saved.
void TestResultWindow::laterSaveOfTheSameWindow() {
    QFETCH(bool, reopened);
    QFETCH(QString, between);
    QFETCH(QString, kept);
    QFETCH(QString, message);
    Opened o;
    // print renders a report, so the reports folder is set to the source tree's Reports directory
    // for that call and cleared right after it.
    setReportsFolder(qEnvironmentVariable("PULMODESK_SOURCE") + QStringLiteral("/Reports"));
    ScriptedMessages messages;
    const QString hosp = reopened ? QStringLiteral("100001") : QStringLiteral("100005");
    const QString id = reopened ? QStringLiteral("260001") : QStringLiteral("260003");
    const QString request = reopened ? QStringLiteral("1004") : QStringLiteral("1008");
    frmResult_QLB& w = openResult(hosp, id, request, reopened);
    pickPulmonologist(w, QStringLiteral("D002"));
    w.ui().txtEntry[0]->setText(QStringLiteral("18"));
    w.ui().txtResult->setPlainText(QStringLiteral("First."));
    // print saves and leaves the window open, which gives the first save that the later save must
    // follow.
    w.print();
    setReportsFolder(QString());
    QCOMPARE(messages.texts(), QStringList{kWindowSaved});
    QVERIFY(w.isLoaded());

    actAtAnotherWorkstation(o.db, between, hosp, id, request);
    // The log book's resultdate and resultby after the other workstation acts, kept to show that a
    // refused second save leaves them as they were.
    const QString logBook = o.one(
        QStringLiteral("SELECT resultdate || resultby FROM STATION.tbNurseLogBook WHERE IdNum = "
                       "? AND RequestNum = ? AND DepartmentID = 'PA'"),
        {id, request});

    w.ui().txtEntry[0]->setText(QStringLiteral("19"));
    w.ui().txtResult->setPlainText(QStringLiteral("Second."));
    // A typed result date that an accepted save would store. On refusal, the stored date must
    // still be the first save's: the server clock for new results and the original stored date for
    // reopened ones.
    w.ui().txtResultDate->setText(QStringLiteral("12/14/2026 09:00:00 AM"));
    w.save();
    // COALESCE turns a NULL interpretation into the text <NULL>, so the NULL-writing row still
    // yields a string to compare against kept.
    const QString stored =
        o.one(QStringLiteral("SELECT COALESCE(r.result, '<NULL>') || '|' || e.Value1 FROM "
                             "CLINICAL_AREA.tbPulmoResult r JOIN CLINICAL_AREA.tbPulmoResultEntry "
                             "e ON e.requestnum = r.requestnum WHERE r.requestnum = ?"),
              {request.toInt()});
    QCOMPARE(stored, kept);
    QCOMPARE(resulttest::status(o.c(), request.toInt()), QStringLiteral("W"));
    // An accepted second save shows a second success message and closes the window.
    if (message.isEmpty()) {
        QCOMPARE(messages.texts(), (QStringList{kWindowSaved, kWindowSaved}));
        QVERIFY(!w.isLoaded());
        return;
    }
    QCOMPARE(messages.texts(), (QStringList{kWindowSaved, message}));
    QCOMPARE(messages.last().style, int(vbCritical));
    QVERIFY(w.isLoaded());
    QCOMPARE(w.ui().txtResult->toPlainText(), QStringLiteral("Second."));
    // Nothing of the refused save was kept: not the log book's result date either.
    QCOMPARE(o.one(QStringLiteral("SELECT resultdate || resultby FROM STATION.tbNurseLogBook "
                                  "WHERE IdNum = ? AND RequestNum = ? AND DepartmentID = 'PA'"),
                   {id, request}),
             logBook);
    QCOMPARE(
        o.one(QStringLiteral(
                  "SELECT resultdate FROM CLINICAL_AREA.tbPulmoResult WHERE requestnum = ?"),
              {request.toInt()}),
        reopened ? QStringLiteral("2026-12-09 10:30:00") : QStringLiteral("2026-12-14 08:15:00"));
    QVERIFY(!o.remarks().contains(QStringLiteral("Click Save; ")));
}

void TestResultWindow::firstSaveOfAReopenedResult_data() {
    QTest::addColumn<QString>("between");  // another workstation's act: "inquiry" or a statement
    QTest::addColumn<QString>("kept");     // interpretation and first entry value stored after
    QTest::addColumn<QString>("message");  // "" when the save goes through
    QTest::newRow("nobody between") << ""
                                    << "Checked.|17"
                                    << "";
    QTest::newRow("corrected through the inquiry")
        << "inquiry"
        << "Corrected elsewhere.|16"
        << "The result was not saved.\nThe result of request 1001 was changed at another "
           "workstation after this window opened it. To see or change it, close this window and "
           "open the result through the Result Inquiry.";
    QTest::newRow("empty values written NULL") << emptyEntryValuesWrittenNull() << "Checked.|17"
                                               << "";
}

// Two workstations reopen one result through the Result Inquiry; the other one may save
// first. This window's first save corrects the result only while it is still as loaded.
void TestResultWindow::firstSaveOfAReopenedResult() {
    QFETCH(QString, between);
    QFETCH(QString, kept);
    QFETCH(QString, message);
    Opened o;
    ScriptedMessages messages;
    const QString hosp = QStringLiteral("100003");
    const QString id = QStringLiteral("OP260095");
    const QString request = QStringLiteral("1001");
    // Request 1001 reopens with its stored first entry value 16. The other workstation may act
    // between this load and the first save, and that save must go through only if the result is
    // still as loaded.
    frmResult_QLB& w = openResult(hosp, id, request, true);
    QCOMPARE(w.ui().txtEntry[0]->text(), QStringLiteral("16"));

    actAtAnotherWorkstation(o.db, between, hosp, id, request);
    w.ui().txtEntry[0]->setText(QStringLiteral("17"));
    w.ui().txtResult->setPlainText(QStringLiteral("Checked."));
    w.save();

    QCOMPARE(o.one(QStringLiteral("SELECT r.result || '|' || e.Value1 FROM "
                                  "CLINICAL_AREA.tbPulmoResult r JOIN "
                                  "CLINICAL_AREA.tbPulmoResultEntry e ON e.requestnum = "
                                  "r.requestnum WHERE r.requestnum = 1001")),
             kept);
    // The window stays loaded exactly when the save was refused, so isLoaded must match whether an
    // error message was expected.
    QCOMPARE(messages.texts(), QStringList{message.isEmpty() ? kWindowSaved : message});
    QCOMPARE(w.isLoaded(), !message.isEmpty());
}

// With D001 marked inactive in the doctor file, reopening 1004 cannot find it: the doctor list
// opens and the doctor box stays empty. doctorCode() still holds D001, so the save writes D001
// back to DoctorID while the entry's pulmonologist becomes the newly picked D002.
void TestResultWindow::reopenWithAVanishedDoctorKeepsTheStoredCode() {
    Opened o;
    ScriptedMessages messages;
    ModalScript& modal = o.closesPickLists;
    o.c().execute(
        QStringLiteral("UPDATE BUILD_FILE.tbcodoctor SET Status = 'I' WHERE DoctorID = 'D001'"));
    frmResult_QLB& w = openResult(QStringLiteral("100001"), QStringLiteral("260001"),
                                  QStringLiteral("1004"), true);
    QVERIFY(modal.opened().contains(QStringLiteral("frmCodeSearchList")));
    QCOMPARE(w.ui().txtDoctor->text(), QString());
    QCOMPARE(w.doctorCode(), QStringLiteral("D001"));
    pickPulmonologist(w, QStringLiteral("D002"));
    w.save();
    QCOMPARE(messages.texts(), QStringList{kWindowSaved});
    QCOMPARE(o.one(QStringLiteral(
                 "SELECT DoctorID FROM CLINICAL_AREA.tbPulmoResult WHERE requestnum = 1004")),
             QStringLiteral("D001"));
    QCOMPARE(
        o.one(QStringLiteral(
            "SELECT pulmonologist FROM CLINICAL_AREA.tbPulmoResultEntry WHERE requestnum = 1004")),
        QStringLiteral("D002"));
}

// A blanks-only pulmonologist gets a critical message titled with the program title. A name typed
// without the look-up, or an impossible date, gets an exclamation titled "Message".
void TestResultWindow::checksBeforeSaving_data() {
    QTest::addColumn<QString>("pulmonologist");  // typed after picking D001
    QTest::addColumn<QString>("resultDate");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("untitled");
    QTest::newRow("blanks only") << "   "
                                 << "12/14/2026"
                                 << "Please enter requesting doctor" << int(vbCritical) << true;
    QTest::newRow("a name typed without the look-up")
        << "DELA CRUZ, JUAN"
        << "12/14/2026"
        << "Choose the pulmonologist from the doctor list with the \"...\" button. Please check "
           "your entry."
        << int(vbExclamation) << false;
    QTest::newRow("a result date that is no date")
        << ""
        << "14/14/2026"
        << "The Result Date is not a date. Please check your entry." << int(vbExclamation) << false;
}

void TestResultWindow::checksBeforeSaving() {
    QFETCH(QString, pulmonologist);
    QFETCH(QString, resultDate);
    QFETCH(QString, message);
    QFETCH(int, style);
    QFETCH(bool, untitled);
    Opened o;
    ScriptedMessages messages;
    frmResult_QLB& w = openResult(QStringLiteral("100005"), QStringLiteral("260003"),
                                  QStringLiteral("1007"), false);
    pickPulmonologist(w, QStringLiteral("D001"));
    // An empty data value keeps the name that the D001 look-up filled in, so in that row only the
    // result date check can fail.
    if (!pulmonologist.isEmpty()) w.ui().txtPulmonologist->setText(pulmonologist);
    w.ui().txtResultDate->setText(resultDate);
    w.save();
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(messages.last().style, style);
    QCOMPARE(messages.last().title, untitled ? programTitle() : QStringLiteral("Message"));
    QVERIFY(w.isLoaded());
    // Every refused check leaves the window open, request 1007 with no result rows and its line
    // still X.
    QCOMPARE(resulttest::resultRows(o.c(), 1007), 0);
    QCOMPARE(resulttest::status(o.c(), 1007), QStringLiteral("X"));
}

// Apostrophes typed into the interpretation, an entry box and the doctor box all arrive as back
// quotes. The doctor box also shows upper case, and only its end is checked.
void TestResultWindow::typedApostropheBecomesABackQuote() {
    Opened o;
    frmResult_QLB& w = openResult(QStringLiteral("100005"), QStringLiteral("260003"),
                                  QStringLiteral("1007"), false);
    QTest::keyClicks(w.ui().txtResult, QStringLiteral("PT'S"));
    QTest::keyClicks(w.ui().txtEntry[14], QStringLiteral("O'NEIL"));
    QTest::keyClicks(w.ui().txtDoctor, QStringLiteral("x'"));
    QCOMPARE(w.ui().txtResult->toPlainText(), QStringLiteral("PT`S"));
    QCOMPARE(w.ui().txtEntry[14]->text(), QStringLiteral("O`NEIL"));
    QVERIFY(w.ui().txtDoctor->text().endsWith(QStringLiteral("X`")));
}

void TestResultWindow::printSavesAndShowsTheResultAndStaysOpen() {
    Opened o;
    setReportsFolder(qEnvironmentVariable("PULMODESK_SOURCE") + QStringLiteral("/Reports"));
    ScriptedMessages messages;
    ModalScript& modal = o.closesPickLists;
    QString printed;
    QString caption;
    // The handler runs when the report viewer opens modally. It records the caption and renders
    // Program().CurrentReport while that is set, so the body can be searched for the patient, the
    // typed value, the interpretation, the pulmonologist and the exam.
    modal.on<frmReportViewer>([&](frmReportViewer& viewer) {
        caption = viewer.windowTitle();
        if (Program().CurrentReport) printed = Program().CurrentReport->render()->bodyHtml;
    });
    frmResult_QLB& w = openResult(QStringLiteral("100005"), QStringLiteral("260003"),
                                  QStringLiteral("1007"), false);
    w.ui().txtEntry[2]->setText(QStringLiteral("7.35"));
    w.ui().txtResult->setPlainText(QStringLiteral("Mild respiratory acidosis."));
    pickPulmonologist(w, QStringLiteral("D002"));
    w.print();
    setReportsFolder(QString());
    // Print shows the success message exactly once, because the joined texts equal that single
    // message.
    QCOMPARE(messages.texts().join(u'|'), kWindowSaved);
    QCOMPARE(caption, QStringLiteral("ABG ANALYSIS RESULT"));
    for (const char* text : {"NAVARRO, EDUARDO PASCUAL", "7.35", "Mild respiratory acidosis.",
                             "GONZALES, ELENA SORIANO", "SPIROMETRY"})
        QVERIFY2(printed.contains(QLatin1String(text)), text);
    QVERIFY(w.isLoaded());
    QVERIFY(o.remarks().contains(QStringLiteral("Click Save and Print; ")));

    // Saving again updates the same records and closes the window.
    w.ui().txtEntry[2]->setText(QStringLiteral("7.36"));
    // A later plain save of the printed result updates the same entry record to 7.36 and closes
    // the window.
    w.save();
    QVERIFY(!w.isLoaded());
    QCOMPARE(o.one(QStringLiteral(
                 "SELECT Value3 FROM CLINICAL_AREA.tbPulmoResultEntry WHERE requestnum = 1007")),
             QStringLiteral("7.36"));
    QCOMPARE(resulttest::status(o.c(), 1007), QStringLiteral("W"));
}

void TestResultWindow::cancelSavesNothing() {
    Opened o;
    frmResult_QLB& w = openResult(QStringLiteral("100005"), QStringLiteral("260003"),
                                  QStringLiteral("1007"), false);
    w.ui().txtEntry[0]->setText(QStringLiteral("20"));
    w.ui().txtResult->setPlainText(QStringLiteral("Pending review."));
    // Cancel closes the window without writing: no result rows, the line stays X, and the remarks
    // record "Click Cancel; " followed by the exit text.
    w.cancel();
    QVERIFY(!w.isLoaded());
    QCOMPARE(resulttest::resultRows(o.c(), 1007), 0);
    QCOMPARE(resulttest::status(o.c(), 1007), QStringLiteral("X"));
    QVERIFY(o.remarks().contains(QStringLiteral("Click Cancel; Exit Result Entry Form; ")));
}

// Expands to the test executable's main for this class. The .moc include below provides the
// meta-object code for a Q_OBJECT class defined in a .cpp file.
PULMODESK_TEST_MAIN(TestResultWindow)
#include "tst_resultwindow.moc"
