/*
 * Tests that the site result forms (QLB, TRVK, PZN, the generic form and the blood gas form) save
 * typed values as typed, reopen them, print and close, and react correctly to Enter in their
 * request boxes. Each test builds a Site, which logs in to a test database whose server clock is
 * pinned to kServerNow. openForm then hands the request over to a window fetched by name and loads
 * it. profileValueBoxes lists the boxes in saving order, which is the order storedEntry reads back
 * from the entry record's columns. init resets the program context and registers all five windows
 * before every test.
 */
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include "platform/Clock.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/components/frmCodeSearchList.h"
#include "platform/database/Connection.h"
#include "platform/reports/Report.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/MsgBox.h"
#include "results/SiteResultForms.h"
#include "results/frmABGResult.h"
#include "results/frmResult.h"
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

// Every server-time read returns this, so the result date shows as "12/14/2026 08:15:00 AM" and
// the blood gas times are stored as "2026-12-14 08:15:00".
const QDateTime kServerNow(QDate(2026, 12, 14), QTime(8, 15, 0));
const QString kSaved = QStringLiteral("Data Successfully Saved!");
// In-patient NAVARRO's spirometry, waiting for its result.
const QString kProfileHosp = QStringLiteral("100005"), kProfileId = QStringLiteral("260003");
// Kept as an int for query binding and the status helpers; openForm turns it into a string for the
// hand-over.
constexpr int kProfileRequest = 1007;

// Sets up one test's database and modal script. The constructor logs in first, then pins the
// server clock for everything that follows.
struct Site {
    TestDatabase db;
    ModalScript modal;  // closes the report viewer unless a test acts in it
    Site() {
        db.logIn();
        db.connection().setServerClock([] { return kServerNow; });
    }
    db::Connection& c() { return db.connection(); }
    // The Remarks of the current login row, found by the login sequence; the tests look for
    // actions appended to it, such as "Click Save and Print; ".
    QString remarks() {
        return c()
            .open(QStringLiteral(
                      "SELECT Remarks FROM CLINICAL_AREA.tbZOR_UserLogin WHERE logsequence = ?"),
                  {c().runLoginSequence})
            .text(0);
    }
    // Value1..Value26, pulmonologist and TimeCollect of the request's entry record.
    QStringList storedEntry() {
        // 28 columns in all: Value1 to Value26, then pulmonologist and TimeCollect.
        QStringList columns;
        for (int k = 1; k <= 26; ++k) columns << QStringLiteral("Value%1").arg(k);
        columns << QStringLiteral("pulmonologist") << QStringLiteral("TimeCollect");
        // Reads row 0 only, so it relies on one entry record for the request.
        const db::RecordSet rs = c().open(
            QStringLiteral("SELECT %1 FROM CLINICAL_AREA.tbPulmoResultEntry WHERE requestnum = ?")
                .arg(columns.join(u',')),
            {kProfileRequest});
        QStringList values;
        // A NULL column reads "NULL", so it stays distinct from a stored empty string.
        for (int i = 0; i < rs.columnCount(); ++i)
            values << (rs.at(0, i).isNull() ? QStringLiteral("NULL") : rs.text(i));
        return values;
    }
};

// showRecord true reopens the stored result; false opens the request for a new entry.
ResultWindow& openForm(const QString& windowName, bool showRecord) {
    auto* w = qobject_cast<ResultWindow*>(FormRegistry::instance().window(windowName));
    w->takeHandOver({kProfileHosp, kProfileId, QString::number(kProfileRequest), showRecord});
    w->load();
    return *w;
}

// The value boxes of a form in the order they are saved: the fifteen entry boxes, or the
// blood gas form's sample boxes and nineteen values.
QList<QLineEdit*> profileValueBoxes(ResultWindow& w) {
    QList<QLineEdit*> boxes;
    if (auto* abg = qobject_cast<frmABGResult*>(&w)) {
        frmABGResultControls& ui = abg->abg();
        // Four sample boxes come before the nineteen result boxes, 23 boxes in all.
        boxes << ui.txtSampleNum << ui.txtAccessionNum << ui.txtSampleType << ui.txtTemperature;
        for (QLineEdit* box : ui.txtResult) boxes << box;
    } else {
        // Unlike in the printout test, hidden entry boxes are included here.
        for (QLineEdit* box : w.ui().txtEntry) boxes << box;
    }
    return boxes;
}

QTextEdit* profileInterpretationBox(ResultWindow& w) {
    auto* abg = qobject_cast<frmABGResult*>(&w);
    return abg ? abg->abg().txtInterpretation : w.ui().txtResult;
}

QStringList texts(const QList<QLineEdit*>& boxes) {
    QStringList list;
    for (QLineEdit* box : boxes) list << box->text();
    return list;
}

// Any text goes, stored untrimmed: blanks, numbers as typed, words, padded text.
QStringList typedValues(int count) {
    QStringList values;
    for (int i = 0; i < count; ++i) {
        switch (i % 4) {
            case 0:
                values << (i == 0 ? QStringLiteral(" S-1 ") : QString());
                break;
            case 1:
                values << QStringLiteral("7.3%1").arg(i);
                break;
            case 2:
                values << QStringLiteral("n/a");
                break;
            default:
                values << QStringLiteral(" %1 ").arg(i);
        }
    }
    return values;
}

// Only these five windows exist for these tests; the data rows name them.
void registerForms() {
    FormRegistry& r = FormRegistry::instance();
    r.registerWindow<frmResult_TRVK>();
    r.registerWindow<frmResult_PZN>();
    r.registerWindow<frmABGResult>();
    r.registerWindow<frmResult_QLB>();
    r.registerWindow<frmResult>();
}

}  // namespace

class TestResultProfiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        resetProgramContext();
        FormRegistry::instance().clear();
        registerForms();
    }
    void savedAndReopenedAsTyped_data();
    void savedAndReopenedAsTyped();
    void printSavesShowsTheSiteReportAndCloses_data();
    void printSavesShowsTheSiteReportAndCloses();
    void bloodGasTimesStartAtTheServerClockAndClosingLogsNoExit();
    void bloodGasReopenWithoutEntryRecordLeavesTheBoxesEmpty();
    void enterInTheRequestBoxesPressesNoButton_data();
    void enterInTheRequestBoxesPressesNoButton();
};

// Five windows times three boxes, minus the blood gas pulmonologist box, gives 14 rows, each named
// like "frmResult_QLB txtResultDate".
void TestResultProfiles::enterInTheRequestBoxesPressesNoButton_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    for (const char* window :
         {"frmResult_QLB", "frmResult_TRVK", "frmResult_PZN", "frmResult", "frmABGResult"})
        for (const char* box : {"txtResultDate", "txtDoctor", "txtPulmonologist"}) {
            // The blood gas form keeps its pulmonologist box hidden.
            if (QByteArray(window) == "frmABGResult" && QByteArray(box) == "txtPulmonologist")
                continue;
            QTest::addRow("%s %s", window, box) << window << box;
        }
}

// Enter in a box of the request frame of a shown form runs that box's own step only: the
// Doctor box its look-up once, the others nothing; no "..." button of the window takes it.
void TestResultProfiles::enterInTheRequestBoxesPressesNoButton() {
    QFETCH(QString, window);
    QFETCH(QString, box);
    Site s;
    ScriptedMessages messages;
    // Counts the code lists shown; closing each one at once lets the modal call return with
    // nothing chosen.
    int listsShown = 0;
    s.modal.on<frmCodeSearchList>([&](frmCodeSearchList& list) {
        ++listsShown;
        list.close();
    });
    ResultWindow& w = openForm(window, false);
    // Enter is sent only to a shown, exposed window, so the key takes the real focus path.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QString doctor = w.doctorCode(), doctorShown = w.ui().txtDoctor->text();
    // The request's stored doctor, which must still be there after the key press.
    QCOMPARE(doctor, QStringLiteral("D002"));
    auto* edit = w.findChild<QLineEdit*>(box);
    QVERIFY(edit && edit->isVisible());
    // A name, not a code: the doctor look-up shows its list.
    if (box == QLatin1String("txtDoctor")) edit->setText(QStringLiteral("REYES"));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    // Only the doctor box's look-up shows a list, and it shows it once.
    QCOMPARE(listsShown, box == QLatin1String("txtDoctor") ? 1 : 0);
    // Closing the list without choosing keeps the doctor code it had.
    QCOMPARE(w.doctorCode(), doctor);
    // The doctor box still holds the typed "REYES", so its text is compared only when another box
    // got the key.
    if (box != QLatin1String("txtDoctor")) QCOMPARE(w.ui().txtDoctor->text(), doctorShown);
    // An empty pulmonologist code, a still-loaded window and no messages show that no other step
    // or button ran.
    QCOMPARE(w.pulmonologistCode(), QString());
    QVERIFY(w.isLoaded());
    QVERIFY(messages.calls().isEmpty());
    w.unload();
}

// The QLB and generic forms have no row here; the caption is the window title expected on open.
void TestResultProfiles::savedAndReopenedAsTyped_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("caption");
    QTest::newRow("TRVK") << "frmResult_TRVK"
                          << "Result Entry";
    QTest::newRow("PZN") << "frmResult_PZN"
                         << "Result Entry";
    QTest::newRow("blood gas") << "frmABGResult"
                               << "Pulmonary Result";
}

void TestResultProfiles::savedAndReopenedAsTyped() {
    QFETCH(QString, form);
    QFETCH(QString, caption);
    const bool bloodGas = form == QLatin1String("frmABGResult");
    Site s;
    ScriptedMessages messages;
    ResultWindow& w = openForm(form, false);
    QCOMPARE(w.windowTitle(), caption);
    // Time of collection is hidden, which is why the site forms store NULL in TimeCollect.
    QCOMPARE(w.ui().txtTimeCollect->isVisibleTo(&w), false);
    const QList<QLineEdit*> boxes = profileValueBoxes(w);
    // One typed value per box, so the same list can be compared both in storage and on reopening.
    const QStringList typed = typedValues(static_cast<int>(boxes.size()));
    for (int i = 0; i < boxes.size(); ++i) boxes[i]->setText(typed[i]);
    const QString interpretation =
        QStringLiteral("Compensated respiratory acidosis.\nRepeat in 6h.");
    profileInterpretationBox(w)->setPlainText(interpretation);
    // The blood gas form names no pulmonologist; the site forms require one.
    if (!bloodGas) {
        w.ui().txtPulmonologist->setText(QStringLiteral("D002"));
        w.lookUpPulmonologist();
    }
    // A successful save closes the form, and the request status reads "W".
    w.save();
    QCOMPARE(messages.texts(), QStringList{kSaved});
    QVERIFY(!w.isLoaded());
    QCOMPARE(resulttest::status(s.c(), kProfileRequest), QStringLiteral("W"));

    // What the entry record holds: the values untrimmed, in the form's order.
    QStringList expected;
    const QString none = QStringLiteral("NULL");
    if (bloodGas) {
        // Sample # is trimmed; the two times carry the pickers' server time.
        expected << typed[0].trimmed() << typed[1] << "2026-12-14 08:15:00"
                 << "2026-12-14 08:15:00" << typed[2] << typed[3];
        // Value7 to Value24 hold the first eighteen results, Value25 the interpretation and
        // Value26 the nineteenth result: six, then eighteen, then two, for Value1 to Value26,
        // followed by NULL pulmonologist and TimeCollect.
        expected << typed.mid(4, 18) << interpretation << typed[22] << none << none;
        // The blood gas interpretation goes into the entry record, so the result table's result
        // column stays empty.
        QCOMPARE(
            s.c()
                .open(QStringLiteral(
                          "SELECT result FROM CLINICAL_AREA.tbPulmoResult WHERE requestnum = ?"),
                      {kProfileRequest})
                .text(0),
            QString());
    } else {
        // Value1 to Value15 hold the fifteen typed values, then D002 and PA001, then nine NULLs up
        // to Value26, then the pulmonologist.
        expected << typed << "D002"
                 << "PA001";
        for (int k = 18; k <= 26; ++k) expected << none;
        expected << "D002" << none;  // no time of collection
    }
    QCOMPARE(s.storedEntry(), expected);

    // Reopened: every box shows what was typed (the blood gas form's sample number trimmed).
    ResultWindow& again = openForm(form, true);
    QStringList shown = typed;
    if (bloodGas) shown[0] = shown[0].trimmed();
    QCOMPARE(texts(profileValueBoxes(again)), shown);
    QCOMPARE(profileInterpretationBox(again)->toPlainText(), interpretation);
    if (bloodGas) {
        frmABGResult& abg = static_cast<frmABGResult&>(again);
        QCOMPARE(abg.abg().txtTimeAnalysis->dateTime(), kServerNow);
        QCOMPARE(abg.abg().txtTimeDrawn->dateTime(), kServerNow);
    } else {
        // The pulmonologist code reopens as the looked-up name.
        QCOMPARE(again.ui().txtPulmonologist->text(), QStringLiteral("GONZALES, ELENA SORIANO"));
    }
    // Saved again on the update path.
    profileValueBoxes(again).at(5)->setText(QStringLiteral("7.40"));
    again.save();
    QCOMPARE(texts(profileValueBoxes(openForm(form, true))).at(5), QStringLiteral("7.40"));
}

void TestResultProfiles::printSavesShowsTheSiteReportAndCloses_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("viewerCaption");
    QTest::addColumn<QString>("shownCaption");  // a caption of the site's report
    QTest::newRow("TRVK") << "frmResult_TRVK"
                          << "Arterial Blood Gas Official Result"
                          << "HC03";
    QTest::newRow("PZN") << "frmResult_PZN"
                         << "ABG Analysis"
                         << "7.35-7.45";
    QTest::newRow("blood gas") << "frmABGResult"
                               << "ABG Analysis"
                               << "AaDO2";
}

void TestResultProfiles::printSavesShowsTheSiteReportAndCloses() {
    QFETCH(QString, form);
    QFETCH(QString, viewerCaption);
    QFETCH(QString, shownCaption);
    Site s;
    // The site reports are read from the Reports folder under the folder named by
    // PULMODESK_SOURCE.
    setReportsFolder(qEnvironmentVariable("PULMODESK_SOURCE") + QStringLiteral("/Reports"));
    ScriptedMessages messages;
    QString caption, printed;
    bool loadedWhileShown = false;
    ResultWindow& w = openForm(form, false);
    // Records the viewer title, whether the form is still loaded behind the viewer, and the
    // rendered body of the current report.
    s.modal.on<frmReportViewer>([&](frmReportViewer& viewer) {
        caption = viewer.windowTitle();
        loadedWhileShown = w.isLoaded();
        if (Program().CurrentReport) printed = Program().CurrentReport->render()->bodyHtml;
    });
    // Box 4 is the fifth entry box on the site forms and the first result on the blood gas form;
    // either way, "7.31" must reach the report.
    profileValueBoxes(w).at(4)->setText(QStringLiteral("7.31"));
    profileInterpretationBox(w)->setPlainText(QStringLiteral("Acute respiratory acidosis."));
    if (form != QLatin1String("frmABGResult")) {
        w.ui().txtPulmonologist->setText(QStringLiteral("D002"));
        w.lookUpPulmonologist();
    }
    // Print saves first (hence the one saved message), then shows the viewer, then unloads the
    // form.
    w.print();
    // Cleared before the compares, so a failing compare does not leave the folder set for later
    // tests.
    setReportsFolder(QString());
    QCOMPARE(messages.texts(), QStringList{kSaved});
    QCOMPARE(caption, viewerCaption);
    for (const QString& text : {QStringLiteral("NAVARRO, EDUARDO PASCUAL"), QStringLiteral("7.31"),
                                QStringLiteral("Acute respiratory acidosis."), shownCaption})
        QVERIFY2(printed.contains(text), qPrintable(text));
    QVERIFY(loadedWhileShown);
    QVERIFY(!w.isLoaded());
    QCOMPARE(resulttest::status(s.c(), kProfileRequest), QStringLiteral("W"));
    QVERIFY(s.remarks().contains(QStringLiteral("Click Save and Print; ")));
}

void TestResultProfiles::bloodGasTimesStartAtTheServerClockAndClosingLogsNoExit() {
    Site s;
    frmABGResult& w = static_cast<frmABGResult&>(openForm(QStringLiteral("frmABGResult"), false));
    // The result date is the pinned server time, shown with a 12-hour clock.
    QCOMPARE(w.ui().txtResultDate->text(), QStringLiteral("12/14/2026 08:15:00 AM"));
    QCOMPARE(w.abg().txtTimeAnalysis->dateTime(), kServerNow);
    QCOMPARE(w.abg().txtTimeDrawn->dateTime(), kServerNow);
    QCOMPARE(w.abg().txtUserName->text(), Program().CurrentUser->employeename());
    QVERIFY(!w.abg().txtUserName->text().isEmpty());
    QCOMPARE(w.ui().cmdPrint->text(), QStringLiteral("P&rint / Save"));
    QVERIFY(!w.ui().txtPulmonologist->isVisibleTo(&w));
    // Apostrophes typed into the interpretation and into a result box come out as backticks.
    QTest::keyClicks(w.abg().txtInterpretation, QStringLiteral("PT'S GAS"));
    QTest::keyClicks(w.abg().txtResult[0], QStringLiteral("7'4"));
    QCOMPARE(w.abg().txtInterpretation->toPlainText(), QStringLiteral("PT`S GAS"));
    QCOMPARE(w.abg().txtResult[0]->text(), QStringLiteral("7`4"));
    // Closing the shown form unloads it without saving a result row, and the remarks end with the
    // open entry, so no exit is logged.
    w.show();
    w.close();
    QVERIFY(!w.isLoaded());
    QCOMPARE(resulttest::resultRows(s.c(), kProfileRequest), 0);
    QVERIFY(s.remarks().endsWith(QStringLiteral("Open Result Entry Form; ")));
}

void TestResultProfiles::bloodGasReopenWithoutEntryRecordLeavesTheBoxesEmpty() {
    Site s;
    // Removes request 1004's entry record, so its reopen has nothing to fill the boxes from.
    s.c().execute(
        QStringLiteral("DELETE FROM CLINICAL_AREA.tbPulmoResultEntry WHERE requestnum = 1004"));
    frmABGResult& w = FormRegistry::instance().get<frmABGResult>();
    w.takeHandOver(
        {QStringLiteral("100001"), QStringLiteral("260001"), QStringLiteral("1004"), true});
    w.load();
    // The request number and result date still come from the request itself.
    QCOMPARE(w.ui().txtTransNo->text(), QStringLiteral("1004"));
    QCOMPARE(w.ui().txtResultDate->text(), QStringLiteral("12/09/2026 10:30:00 AM"));
    for (QLineEdit* box : profileValueBoxes(w)) QCOMPARE(box->text(), QString());
    // The result record's interpretation is not this form's.
    QCOMPARE(w.abg().txtInterpretation->toPlainText(), QString());
}

PULMODESK_TEST_MAIN(TestResultProfiles)
#include "tst_resultprofiles.moc"
