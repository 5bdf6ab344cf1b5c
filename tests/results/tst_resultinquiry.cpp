/*
 * Tests the result inquiry: the query helpers in results (search arguments, patient search,
 * resulted exams, log-book lookup) and two windows. frmResultInquiry lists patients, and
 * frmResultInq is the modal list of one patient's results, which opens the site's result form.
 * Results are first saved through a site form so the inquiry has something to find. The inquiry
 * then searches, process opens frmResultInq for the listed patient, and a chosen exam reopens the
 * result with ShowRecord set. Modal windows are driven by ModalScript handlers registered before
 * process, and init resets the program context and the registry before every slot.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <functional>

#include "platform/database/Connection.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/RecordSetModel.h"
#include "results/ResultInquiry.h"
#include "results/ResultWindows.h"
#include "results/SiteResultForms.h"
#include "results/frmABGResult.h"
#include "results/frmResultInq.h"
#include "results/frmResultInquiry.h"
#include "results/frmResult_QLB.h"
#include "services/ProgramContext.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

using results::InquiryPatients;

namespace {

// Title expected on the inquiry's information messages.
const QString kMessage = QStringLiteral("Message");

// Reads one column of every row as text, so listed hospital numbers or request numbers compare as
// one list.
QStringList column(const db::RecordSet& rs, int c) {
    QStringList values;
    for (int r = 0; r < rs.recordCount(); ++r) values << db::textOf(rs.at(r, c));
    return values;
}

frmResultInquiry& openInquiry() {
    frmResultInquiry& w = FormRegistry::instance().get<frmResultInquiry>();
    w.load();
    return w;
}

// Sets the search kind and text, then runs either the regular search or the walk-in (cash) search
// on the same form.
void searchFor(frmResultInquiry& w, const QString& by, const QString& text, bool cash = false) {
    w.ui().cboSearchBy->setCurrentText(by);
    w.ui().txtTextSearch->setText(text);
    cash ? w.searchCashPatients() : w.searchPatients();
}

// Saves a result of the walk-in patient's request 1009 through the default form.
void saveWalkInResult(db::Connection& c) {
    // lookUpPulmonologist resolves the typed code before save; afterwards the line must have
    // status W, the status that everyListedResultIsInTheLogBook treats as resulted.
    frmResult_QLB& r = FormRegistry::instance().get<frmResult_QLB>();
    r.takeHandOver({QStringLiteral("W103"), QStringLiteral("W103"), QStringLiteral("1009"), false});
    r.ui().txtEntry[0]->setText(QStringLiteral("22"));
    r.ui().txtPulmonologist->setText(QStringLiteral("D001"));
    r.lookUpPulmonologist();
    r.save();
    QCOMPARE(c.open(QStringLiteral("SELECT requeststatus FROM CLINICAL_AREA.tbPulmoMaster "
                                   "WHERE requestnum = 1009"))
                 .text(0),
             QStringLiteral("W"));
}

}  // namespace

class TestResultInquiry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        resetProgramContext();
        FormRegistry::instance().clear();
    }
    void searchTextSplitsAtTheFirstComma_data();
    void searchTextSplitsAtTheFirstComma();
    void everyListedResultIsInTheLogBook();
    void searchAndViewOpenTheSiteForm_data();
    void searchAndViewOpenTheSiteForm();
    void walkInPatientsAreSearchedApart();
    void messagesOfAnInquiryFindingNothing();
    void listOfResultsClosesBackToThePatientList();
};

// Each row gives the search kind, the typed text and the expected arguments: a kind letter, last
// name, first name and hospital number. Only the first comma splits a name, a blank after it is
// kept, a hospital number keeps its commas, and a kind such as Room gives no search.
void TestResultInquiry::searchTextSplitsAtTheFirstComma_data() {
    QTest::addColumn<QString>("by");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariantList>("arguments");  // empty: no search
    const QString e;
    QTest::newRow("last name") << "Last Name"
                               << "SMITH" << QVariantList{"L", "SMITH", e, e};
    QTest::newRow("blank after the comma stays")
        << "Last Name"
        << "SMITH, JOHN" << QVariantList{"L", "SMITH", " JOHN", e};
    QTest::newRow("ending in a comma") << "Last Name"
                                       << "SMITH," << QVariantList{"L", "SMITH", e, e};
    QTest::newRow("beginning with a comma") << "Last Name"
                                            << ",JOHN" << QVariantList{"L", e, "JOHN", e};
    QTest::newRow("two commas") << "Last Name"
                                << "A,B,C" << QVariantList{"L", "A", "B,C", e};
    QTest::newRow("empty") << "Last Name"
                           << "" << QVariantList{"L", e, e, e};
    QTest::newRow("hospital number with commas") << "Hosp. No."
                                                 << "100,001" << QVariantList{"H", e, e, "100,001"};
    QTest::newRow("another choice") << "Room"
                                    << "401" << QVariantList{};
}

void TestResultInquiry::searchTextSplitsAtTheFirstComma() {
    QFETCH(QString, by);
    QFETCH(QString, text);
    QFETCH(QVariantList, arguments);
    // inquirySearchArguments returns an optional; an empty one compares as an empty list, which is
    // how the Room row expects no search.
    const auto found = results::inquirySearchArguments(by, text);
    QCOMPARE(found.value_or(QVariantList{}), arguments);
}

// Every master line with status W must appear among resultedExams for its patient, under the right
// cash flag, and must have a log-book entry naming the same hospital number, admission and
// request.
void TestResultInquiry::everyListedResultIsInTheLogBook() {
    TestDatabase t;
    t.logIn();
    db::Connection& c = t.connection();
    // The fourth column tests whether the hospital number belongs to a cash patient, which gives
    // the Y or N flag that resultedExams takes.
    const db::RecordSet waiting = c.open(QStringLiteral(
        "SELECT requestnum, HospNum, IDNum, HospNum IN (SELECT HospNum FROM "
        "PATIENT_DATA.tbCashPatient) FROM CLINICAL_AREA.tbPulmoMaster WHERE requeststatus = 'W'"));
    // At least three lines are required, so the loop cannot pass without checking anything.
    QVERIFY(waiting.recordCount() >= 3);
    for (int r = 0; r < waiting.recordCount(); ++r) {
        const QString request = db::textOf(waiting.at(r, 0));
        const QString hosp = db::textOf(waiting.at(r, 1));
        const QString flag = waiting.at(r, 3).toInt() ? QStringLiteral("Y") : QStringLiteral("N");
        const db::RecordSet exams = results::resultedExams(c, flag, hosp);
        QVERIFY2(column(exams, 0).contains(request), qPrintable(request));
        const auto entry = results::findLogBookEntry(c, request);
        QVERIFY(entry);
        QCOMPARE((QStringList{entry->HospNum, entry->IDNum, entry->Requestnum}),
                 (QStringList{hosp, db::textOf(waiting.at(r, 2)), request}));
    }
    const db::RecordSet santiago = results::resultedExams(c, QStringLiteral("N"), "100001");
    // resultedExams returns these captions in this order; frmResultInq's grid is read with column
    // 1 as the request and column 2 as the date-time.
    QCOMPARE(santiago.columns(), (QStringList{"Trans. No.", "trans. date", "Exam", "user id",
                                              "last name", "first name", "middle name"}));
    QCOMPARE(santiago.text("last name"), QStringLiteral("SANTIAGO"));
    // A last name alone, without a comma and a first name, finds the patient.
    const auto lastNameOnly = results::inquirySearchArguments("Last Name", "SANTIAGO");
    QCOMPARE(
        column(results::findInquiryPatients(c, results::InquiryPatients::Regular, *lastNameOnly),
               0),
        QStringList{"100001"});
    // A line waiting for its result is no resulted exam.
    QVERIFY(!results::findLogBookEntry(c, QStringLiteral("1007")));
    // An empty request number finds no entry either, which the case of View before choosing an
    // exam relies on.
    QVERIFY(!results::findLogBookEntry(c, QString()));
}

void TestResultInquiry::searchAndViewOpenTheSiteForm_data() {
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("window");
    QTest::newRow("QLB") << "QLB"
                         << "frmResult_QLB";
    QTest::newRow("another site") << "ROSKE"
                                  << "frmResult_QLB";
    QTest::newRow("TRVK") << "TRVK"
                          << "frmResult_TRVK";
    QTest::newRow("PZN") << "PZN"
                         << "frmResult_PZN";
    QTest::newRow("GELTAV") << "GELTAV"
                            << "frmABGResult";
}

// For each site, the same waiting request is saved through that site's form, found by last name
// and a partial first name, and reopened from frmResultInq; the value typed before saving must
// come back in the reopened form.
void TestResultInquiry::searchAndViewOpenTheSiteForm() {
    QFETCH(QString, site);
    QFETCH(QString, window);
    TestDatabase t;
    t.logIn();
    registerResultWindows();
    Program().HospClientName = site;
    ScriptedMessages messages;
    ModalScript modal;

    // The site's form saves a result of NAVARRO's waiting request 1007.
    auto* form = qobject_cast<ResultWindow*>(FormRegistry::instance().window(window));
    form->takeHandOver({"100005", "260003", "1007", false});
    form->load();
    QLineEdit* first = window == QLatin1String("frmABGResult")
                           ? static_cast<frmABGResult*>(form)->abg().txtResult[0]
                           : form->ui().txtEntry[0];
    first->setText(QStringLiteral("7.29"));
    form->ui().txtPulmonologist->setText(QStringLiteral("D001"));
    form->lookUpPulmonologist();
    form->save();
    QCOMPARE(messages.texts(), QStringList{"Data Successfully Saved!"});
    messages.clear();

    frmResultInquiry& w = openInquiry();
    // Process starts disabled while the search box is empty.
    QVERIFY(!w.ui().cmdProcess->isEnabled());
    searchFor(w, "Last Name", "NAVARRO, EDU");
    QCOMPARE(column(w.ui().model->recordSet(), 0), QStringList{"100005"});

    QStringList shown;
    QString reopened;
    // Both handlers are registered before process, which opens frmResultInq; choosing the exam
    // there leads on to the site form.
    modal.on<frmResultInq>([&](frmResultInq& list) {
        shown << list.ui().txtLname->text() << list.ui().txtHospNum->text()
              << list.ui().txtSex->text();
        const db::RecordSet& exams = list.ui().model->recordSet();
        // Request 1007 is found by value rather than by position, since the patient may have other
        // resulted exams.
        const int row = static_cast<int>(column(exams, 1).indexOf("1007"));
        QVERIFY(row >= 0);
        // The exam's date-time in the program's form, two digits each.
        QCOMPARE(list.ui().model->shownText(list.ui().model->index(row, 2)),
                 QStringLiteral("12/10/2026 02:02:10 PM"));
        // Making a cell of the row current is enough for selectExam to take that row's request
        // number.
        list.ui().ssdbgrdExams->setCurrentIndex(list.ui().model->index(row, 1));
        list.selectExam();
        QCOMPARE(list.Requestnum, QStringLiteral("1007"));
    });
    modal.on(window, [&](Form& f) {
        auto& r = static_cast<ResultWindow&>(f);
        // The site form receives ShowRecord and the patient's three numbers, so it shows the saved
        // result.
        QVERIFY(r.ShowRecord);
        QCOMPARE((QStringList{r.PatHospNum, r.PatIdNum, r.PatRequestNum}),
                 (QStringList{"100005", "260003", "1007"}));
        reopened = window == QLatin1String("frmABGResult")
                       ? static_cast<frmABGResult&>(r).abg().txtResult[0]->text()
                       : r.ui().txtEntry[0]->text();
    });
    w.process();
    QVERIFY(messages.calls().isEmpty());
    QCOMPARE(modal.opened(), (QStringList{"frmResultInq", window}));
    QCOMPARE(shown, (QStringList{"NAVARRO", "100005", "M"}));
    QCOMPARE(reopened, QStringLiteral("7.29"));
    // Back in the list of patients, the list is as it was.
    QVERIFY(w.isLoaded());
    QCOMPARE(column(w.ui().model->recordSet(), 0), QStringList{"100005"});
}

// Walk-in patients are found only by the cash search. A regular search for the walk-in's last name
// reports no patient and clears the search box; the cash search by hospital number lists the
// walk-in and sets the listed kind to Cash; frmResultInq then receives CashPatient Y, a blank age
// and sex, and request 1009.
void TestResultInquiry::walkInPatientsAreSearchedApart() {
    TestDatabase t;
    t.logIn();
    registerResultWindows();
    ScriptedMessages messages;
    ModalScript modal;
    saveWalkInResult(t.connection());
    messages.clear();

    frmResultInquiry& w = openInquiry();
    // Among regular patients nobody is called SALAZAR.
    searchFor(w, "Last Name", "SALAZAR");
    QCOMPARE(messages.texts(), QStringList{"No patient data."});
    QCOMPARE(w.ui().txtTextSearch->text(), QString());
    messages.clear();
    searchFor(w, "Hosp. No.", "W103", true);
    QVERIFY(messages.calls().isEmpty());
    QCOMPARE(w.listedPatients(), InquiryPatients::Cash);
    QStringList shown;
    modal.on<frmResultInq>([&](frmResultInq& list) {
        shown << list.CashPatient << list.ui().txtLname->text() << list.ui().txtAge->text()
              << list.ui().txtSex->text() << db::textOf(list.ui().model->recordSet().at(0, 1));
    });
    w.process();
    // A walk-in patient shows no age and sex.
    QCOMPARE(shown, (QStringList{"Y", "SALAZAR", "", "", "1009"}));

    // A search finding nobody keeps the listed walk-in patient and its kind.
    searchFor(w, "Last Name", "NOBODY");
    QCOMPARE(w.listedPatients(), InquiryPatients::Cash);
    QCOMPARE(column(w.ui().model->recordSet(), 0), QStringList{"W103"});
}

void TestResultInquiry::messagesOfAnInquiryFindingNothing() {
    TestDatabase t;
    t.logIn();
    registerResultWindows();
    ScriptedMessages messages;
    ModalScript modal;
    frmResultInquiry& w = openInquiry();
    // Typing enables Process even with nobody listed; the patient has no result.
    w.ui().txtTextSearch->setText(QStringLiteral("X"));
    QVERIFY(w.ui().cmdProcess->isEnabled());
    w.ui().txtTextSearch->clear();
    QVERIFY(!w.ui().cmdProcess->isEnabled());
    searchFor(w, "Hosp. No.", "100005");  // NAVARRO: nothing resulted yet
    w.process();
    QCOMPARE(messages.texts(), QStringList{"No results found."});
    QCOMPARE(messages.last().title, kMessage);
    QVERIFY(modal.opened().isEmpty());

    // View before any exam is chosen looks up an empty request number.
    messages.clear();
    // The handler calls view at once, before any exam row is made current.
    modal.on<frmResultInq>([](frmResultInq& list) { list.view(); });
    searchFor(w, "Hosp. No.", "100001");
    w.process();
    QCOMPARE(messages.texts(), QStringList{"No data found."});
    QCOMPARE(modal.opened(), QStringList{"frmResultInq"});

    // Esc leaves the list of patients open.
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(w.isLoaded());

    // A text typed into Search By and confirmed is not added to its two entries.
    QLineEdit* searchBy = w.ui().cboSearchBy->lineEdit();
    searchBy->clear();
    QTest::keyClicks(searchBy, QStringLiteral("FIRST NAME"));
    QTest::keyClick(searchBy, Qt::Key_Return);
    QCOMPARE(w.ui().cboSearchBy->count(), 2);
    QCOMPARE(w.ui().cboSearchBy->itemText(1), QStringLiteral("Hosp. No."));
}

// Esc (in the exam grid), Exit and Next Patient close "List of Results" and give the
// unchanged list of patients the keyboard in its search box.
void TestResultInquiry::listOfResultsClosesBackToThePatientList() {
    TestDatabase t;
    t.logIn();
    registerResultWindows();
    ScriptedMessages messages;
    ModalScript modal;
    frmResultInquiry& w = openInquiry();
    // Shown, so that where the focus lands after each closing can be checked.
    w.show();
    searchFor(w, "Last Name", "SANTIAGO");
    const QStringList listed = column(w.ui().model->recordSet(), 0);
    QCOMPARE(listed, QStringList{"100001"});
    // Three ways of closing the list, each run through the same checks.
    const std::pair<const char*, std::function<void(frmResultInq&)>> closings[] = {
        {"Esc",
         [](frmResultInq& list) {
             list.ui().ssdbgrdExams->setFocus();
             QTest::keyClick(list.ui().ssdbgrdExams, Qt::Key_Escape);
         }},
        {"Exit", [](frmResultInq& list) { list.ui().cmdExit->click(); }},
        {"Next Patient", [](frmResultInq& list) { list.ui().tlbNextPatient->click(); }},
    };
    for (const auto& [name, close] : closings) {
        bool closed = false;
        // The handler is replaced on each pass; closed records, from inside the modal call, that
        // the action both unloaded and hid the list.
        modal.on<frmResultInq>([&](frmResultInq& list) {
            QVERIFY(list.isVisible());
            close(list);
            closed = !list.isLoaded() && !list.isVisible();
        });
        // The focus is first put on the patient grid, so the final check proves that closing the
        // list hands the focus to the search box.
        w.ui().mfgrdPatient->setFocus();
        w.process();
        QVERIFY2(closed, name);
        QCOMPARE(column(w.ui().model->recordSet(), 0), listed);
        QVERIFY2(w.focusWidget() == w.ui().txtTextSearch, name);
    }
    QVERIFY(messages.calls().isEmpty());
}

PULMODESK_TEST_MAIN(TestResultInquiry)
#include "tst_resultinquiry.moc"
