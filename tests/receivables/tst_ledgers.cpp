/*
 * Drives the patient statement-of-account window and the department ledger window from keyed input
 * to a printed PDF, using the demo database, with modal dialogs and message boxes scripted through
 * the fixture. Each test checks two things: the report parameters the window sets and the text of
 * the PDF rendered from that report. The statement report is examined inside the frmReportViewer
 * handler, because that viewer is modal and the report must be read while it is shown. The
 * department ledger instead leaves a modeless frmViewReport open, which the test finds and reads
 * afterwards.
 */
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "patients/frmDisplayOutPatient.h"
#include "platform/components/frmCodeSearchList.h"
#include "platform/database/Connection.h"
#include "platform/database/Money.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportPages.h"
#include "platform/reports/ReportViewer.h"
#include "platform/ui/FormRegistry.h"
#include "receivables/LateChargePosting.h"
#include "receivables/LedgerWindows.h"
#include "receivables/frmLedger.h"
#include "receivables/frmPatientLedger.h"
#include "services/ProgramContext.h"
#include "services/reports/ReportService.h"
#include "services/reports/frmReportViewer.h"
#include "services/reports/frmViewReport.h"
#include "tests/reports/ReportTestSupport.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/TestMain.h"

namespace {

const QString kAddress = QStringLiteral("1 LEDGER AVENUE, QUEZON CITY");
const QString kHospital = QStringLiteral("DEMO GENERAL HOSPITAL");

// Built with user code PA001; the tests later expect that code as the USERID parameter and as the
// UserID of the prepared ledger rows.
struct LedgerFixture : MainWindowFixture {
    LedgerFixture() : MainWindowFixture(QStringLiteral("PA001")) {
        registerLedgerWindows();
        setReportsFolder(reporttest::programReportsFolder());
        // These two values come back as the ADDRESS and HOSPITAL parameters and as the address
        // printed on both reports.
        Program().HospAddress1 = kAddress;
        Program().HospCompany = kHospital;
    }
    ~LedgerFixture() {
        // Clearing the registry drops every window this test created, so the next test's get<>
        // builds fresh forms. Resetting the folder keeps later tests from reading these templates.
        FormRegistry::instance().clear();
        setReportsFolder(QString());
    }
    // Removed with the fixture; pdf() gives the single file each test writes and then reads back.
    QTemporaryDir folder;
    QString pdf() const { return folder.filePath(QStringLiteral("ledger.pdf")); }
};

// The open report's parameter values in template order.
QStringList parameterValues(const reports::Report& report) {
    QStringList values;
    // Keeps template order, so comparing the result with a QStringList checks positions as well as
    // values.
    for (const reports::ParameterField& field : report.parameterFields())
        values << field.value.toString();
    return values;
}

// The text lines of a PDF with their runs of blanks made one blank.
QString simplifiedPdf(const QString& path) {
    QStringList lines;
    // The text is split before simplifying so that line breaks survive. An expected row must
    // therefore lie within one printed line.
    for (const QString& line : reporttest::pdfText(path).split(QLatin1Char('\n')))
        lines << line.simplified();
    return lines.join(QLatin1Char('\n'));
}

// The department ledger's report window that "&View" left open.
frmViewReport* shownLedger() {
    frmViewReport* shown = nullptr;
    // If several visible report windows exist, the last one in the list wins; the result is
    // nullptr when none is visible.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* view = qobject_cast<frmViewReport*>(top); view && view->isVisible()) shown = view;
    return shown;
}

}  // namespace

class TestLedgers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void statementOfAccountPrintsThePickedPatient_data();
    void statementOfAccountPrintsThePickedPatient();
    void outPatientWithoutChoiceOrUnknownPrintsNothing();
    void departmentLedgerPrintsByName_data();
    void departmentLedgerPrintsByName();
    void departmentLedgerKeepsTheKindOfItsPick();
    void departmentLedgerTakesTheAdmissionsLateCharges();
};

// kind is the cboPatientType index: 0 for the in-patient row, 1 for the out-patient row. typed is
// what is keyed, number is the uppercased number the report receives, and total is what follows
// "TOTAL PA CHARGES".
void TestLedgers::statementOfAccountPrintsThePickedPatient_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("total");
    // A line and its reversal both print; the room's and other departments' lines do not.
    QTest::newRow("in-patient") << 0 << "260007"
                                << "260007"
                                << "In Patient Ledger"
                                << QStringList{"C4999PA PA P004 NEBULIZATION",
                                               "C4999PA PA P005 PULSE OXIMETRY", "195.00"}
                                << "975.00";
    // Typed in lower case but expected in upper case: the display window's search box must already
    // read "OP260102", so the entry is uppercased before that window opens.
    QTest::newRow("out-patient") << 1 << "op260102"
                                 << "OP260102"
                                 << "Out Patient Ledger" << QStringList{"C5002PA PA P006"}
                                 << "300.00";
}

void TestLedgers::statementOfAccountPrintsThePickedPatient() {
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(QString, number);
    QFETCH(QString, caption);
    QFETCH(QStringList, rows);
    QFETCH(QString, total);
    LedgerFixture f;
    // A freshly loaded window starts on patient kind 0 with the entry box enabled.
    frmPatientLedger& w = FormRegistry::instance().get<frmPatientLedger>();
    w.load();
    QCOMPARE(w.ui().cboPatientType->currentIndex(), 0);
    QVERIFY(w.ui().txtRequestEntry->isEnabled());

    // Runs only for the out-patient row. Pressing Return in the search box takes the listed
    // patient.
    f.modal.on<frmDisplayOutPatient>([](frmDisplayOutPatient& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Registered OPD List"));
        QCOMPARE(d.ui().txtSearchStr->text(), QStringLiteral("OP260102"));
        QTest::keyClick(d.ui().txtSearchStr, Qt::Key_Return);
    });
    QString shownCaption, boxWhileShown;
    QStringList parameters;
    // Everything about the report is captured here while the modal viewer is up. That includes the
    // entry box text at that moment, the BILLING logon of every table, and the PDF itself.
    f.modal.on<frmReportViewer>([&](frmReportViewer& v) {
        shownCaption = v.Caption;
        boxWhileShown = w.ui().txtRequestEntry->text();
        parameters = parameterValues(*Program().CurrentReport);
        for (const reports::ReportTable& table : Program().CurrentReport->tables())
            QCOMPARE(table.logOnDatabase(), QStringLiteral("BILLING"));
        reports::writePdf(*Program().CurrentReport->render(), f.pdf());
    });
    w.ui().cboPatientType->setCurrentIndex(kind);
    QTest::keyClicks(w.ui().txtRequestEntry, typed);
    QTest::keyClick(w.ui().txtRequestEntry, Qt::Key_Return);

    QVERIFY2(f.messages.calls().isEmpty(), qPrintable(f.messages.texts().join('|')));
    QCOMPARE(shownCaption, caption);
    // The in-patient entry is already cleared while the report shows, but the out-patient number
    // is still in the box. Either way the box is empty once the viewer closes.
    QCOMPARE(boxWhileShown, kind == 0 ? QString() : number);
    // Four positional values: the number, the hospital address, the department code PA, and the
    // number again.
    QCOMPARE(parameters, (QStringList{number, kAddress, QStringLiteral("PA"), number}));
    QCOMPARE(w.ui().txtRequestEntry->text(), QString());
    // Labels 0, 2 and 3 are cleared after printing; label 1 is not checked.
    for (int label : {0, 2, 3}) QCOMPARE(w.ui().lblRequestEntry[label]->text(), QString());

    const QString text = simplifiedPdf(f.pdf());
    QVERIFY2(text.contains(QStringLiteral("DEPARTMENTAL STATEMENT OF ACCOUNT")), qPrintable(text));
    QVERIFY(text.contains(kAddress));
    QVERIFY(text.contains(QStringLiteral("Adm. No.: ") + number));
    for (const QString& row : rows) QVERIFY2(text.contains(row), qPrintable(row + "\n" + text));
    QVERIFY2(text.contains(QStringLiteral("TOTAL PA CHARGES ") + total), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("RM310")));
}

// Only a patient chosen in this opening of the display window is printed: closing it
// without a choice prints nothing, even after an earlier pick; an unknown text is told.
void TestLedgers::outPatientWithoutChoiceOrUnknownPrintsNothing() {
    LedgerFixture f;
    frmPatientLedger& w = FormRegistry::instance().get<frmPatientLedger>();
    w.load();
    w.ui().cboPatientType->setCurrentIndex(1);
    // Loading an earlier registration into the display window stands for an earlier pick. The
    // handler then closes the window without choosing anyone.
    FormRegistry::instance().get<frmDisplayOutPatient>().setIDNum(QStringLiteral("OP260095"));
    f.modal.on<frmDisplayOutPatient>([](frmDisplayOutPatient& d) { d.unload(); });

    w.ui().txtRequestEntry->setText(QStringLiteral("OP260102"));
    QTest::keyClick(w.ui().txtRequestEntry, Qt::Key_Return);
    // Only the display window opened; no report viewer followed and no message was shown.
    QCOMPARE(f.modal.opened(), QStringList{QStringLiteral("frmDisplayOutPatient")});
    QVERIFY(f.messages.calls().isEmpty());

    w.ui().txtRequestEntry->setText(QStringLiteral("NOSUCHPATIENT"));
    QTest::keyClick(w.ui().txtRequestEntry, Qt::Key_Return);
    // The unknown text does not reopen the display window; it only produces the not-found message,
    // and no report is left current.
    QCOMPARE(f.modal.opened().size(), 1);
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("OPD Patient Not Found!")});
    QVERIFY(!Program().CurrentReport);
}

void TestLedgers::departmentLedgerPrintsByName_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");  // ADMISSION, HOSPITALNO, Room, PATIENT
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("total");
    // expected[0] is also what txtIDNum shows after Return, and expected[1] is what txtHospNum
    // shows; the PATIENT value is read from the report, not from the row.
    QTest::newRow("in-patient") << 0 << "260001" << QStringList{"260001", "100001", "305"}
                                << QStringList{"C5000PA PA P003 ARTERIAL BLOOD GAS", "1,440.00",
                                               "C5000PA CS 200005", "180.00",
                                               "C5000PA MD D001 REYES, ANTONIO MANALO"}
                                << "1,720.00";
    // An out-patient's Room parameter is "OP" rather than a room number.
    QTest::newRow("out-patient") << 1 << "OP260102" << QStringList{"OP260102", "100008", "OP"}
                                 << QStringList{"C5002PA PA P006", "300.00"} << "300.00";
}

void TestLedgers::departmentLedgerPrintsByName() {
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, rows);
    QFETCH(QString, total);
    LedgerFixture f;
    frmLedger& w = FormRegistry::instance().get<frmLedger>();
    // View stays disabled until Return in txtIDNum picks a patient.
    w.showModeless();
    QVERIFY(!w.ui().cmdView->isEnabled());
    w.ui().cmbPatientCode->setCurrentIndex(kind);
    w.ui().txtIDNum->setText(typed);
    QTest::keyClick(w.ui().txtIDNum, Qt::Key_Return);
    QVERIFY2(f.messages.calls().isEmpty(), qPrintable(f.messages.texts().join('|')));
    QCOMPARE(w.ui().txtIDNum->text(), expected[0]);
    QCOMPARE(w.ui().txtHospNum->text(), expected[1]);
    QVERIFY(w.ui().cmdView->isEnabled());

    QTest::mouseClick(w.ui().cmdView, Qt::LeftButton);
    // Clicking View unloads the ledger window and clears CurrentReport, so the report is reached
    // through the viewer's reportSource instead.
    QVERIFY(!w.isLoaded());
    frmViewReport* shown = shownLedger();
    QVERIFY(shown);
    QCOMPARE(shown->windowTitle(), QStringLiteral("PATIENT'S LEDGER"));
    QVERIFY(!Program().CurrentReport);
    const std::shared_ptr<reports::Report> report = shown->CRViewer1()->reportSource();
    QVERIFY(report);
    for (const reports::ReportTable& table : report->tables())
        QVERIFY(table.location().startsWith(QLatin1String("CLINICAL_AREA.")));

    // Looked up by name because this template's order is not fixed here. QHash::value gives an
    // empty string for a missing name, so the TIN check also passes when no such field exists.
    QHash<QString, QString> byName;
    for (const reports::ParameterField& field : report->parameterFields())
        byName.insert(field.name, field.value.toString());
    QCOMPARE(byName.value("ADMISSION"), expected[0]);
    QCOMPARE(byName.value("HOSPITALNO"), expected[1]);
    QCOMPARE(byName.value("Room"), expected[2]);  // a field named in mixed case
    QCOMPARE(byName.value("HOSPITAL"), kHospital);
    QCOMPARE(byName.value("ADDRESS"), kAddress);
    QCOMPARE(byName.value("TIN"), QString());
    QCOMPARE(byName.value("TITLE"), QStringLiteral("Patient's ZOR Ledger"));
    QCOMPARE(byName.value("USERID"), QStringLiteral("PA001"));

    shown->CRViewer1()->exportTo(f.pdf());
    const QString text = simplifiedPdf(f.pdf());
    QVERIFY2(text.contains(QStringLiteral("Patient's ZOR Ledger")), qPrintable(text));
    QVERIFY(text.contains(byName.value("PATIENT")));
    for (const QString& row : rows) QVERIFY2(text.contains(row), qPrintable(row + "\n" + text));
    QVERIFY2(text.contains(QStringLiteral("TOTAL CHARGES ") + total), qPrintable(text));
    // Closed so that shownLedger in a later test cannot find this window.
    shown->close();
}

// A listing that finds nobody keeps the earlier pick with its own kind: switching the list
// to "Outpatient" afterwards still prints the in-patient's admission as an in-patient's.
void TestLedgers::departmentLedgerKeepsTheKindOfItsPick() {
    LedgerFixture f;
    frmLedger& w = FormRegistry::instance().get<frmLedger>();
    w.showModeless();
    // The first pick uses the default kind, index 0, and finds in-patient 260003.
    w.ui().txtIDNum->setText(QStringLiteral("260003"));
    QTest::keyClick(w.ui().txtIDNum, Qt::Key_Return);
    // Closing the code search list without a choice makes the second lookup find nobody, which
    // leaves the first pick in place.
    f.modal.on<frmCodeSearchList>([](frmCodeSearchList& list) { list.unload(); });
    w.ui().cmbPatientCode->setCurrentIndex(1);
    w.ui().txtIDNum->setText(QStringLiteral("NOSUCHPATIENT"));
    QTest::keyClick(w.ui().txtIDNum, Qt::Key_Return);
    QVERIFY(w.ui().cmdView->isEnabled());
    QCOMPARE(w.picked().kind, QStringLiteral("I"));
    QCOMPARE(w.picked().IdNumber, QStringLiteral("260003"));
    QCOMPARE(w.ui().txtHospNum->text(), QStringLiteral("100005"));

    QTest::mouseClick(w.ui().cmdView, Qt::LeftButton);
    const db::RecordSet prepared = f.db.connection().open(
        QStringLiteral("SELECT group_concat(PatientType || IdNum || ':' || ItemID, ' ') FROM "
                       "(SELECT * FROM CLINICAL_AREA.tbPulmoLedgerReport WHERE UserID = 'PA001' "
                       "ORDER BY LineNo)"));
    QCOMPARE(prepared.text(0), QStringLiteral("I260003:P001 I260003:P004"));
    // Every report window is closed so none is left for the next test.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<frmViewReport*>(top)) top->close();
}

// A late charge is stored with patient type 'O' under the admission number; the admission's
// ledger lists it, and its total is the sum of the admission's lines not cancelled.
void TestLedgers::departmentLedgerTakesTheAdmissionsLateCharges() {
    LedgerFixture f;
    db::Connection& c = f.db.connection();
    // Admission 260008 (bill closed, late charges accepted), an exam charged by Dr. Gonzales.
    const LateCharge charge{"100011",
                            "260008",
                            "301",
                            "D002",
                            "DR. ELENA SORIANO GONZALES",
                            "PA001",
                            "PA",
                            {{"PA", "P003", "ARTERIAL BLOOD GAS", "2", "2400.00"}}};
    // The slip number returned by the posting is what identifies the late charge's line in the
    // printed ledger.
    const QString slip = postLateCharge(c, charge).SlipNumber;

    frmLedger& w = FormRegistry::instance().get<frmLedger>();
    w.showModeless();
    w.ui().txtIDNum->setText(QStringLiteral("260008"));
    QTest::keyClick(w.ui().txtIDNum, Qt::Key_Return);
    // Although the late charge is stored with type 'O', the admission number still resolves to an
    // in-patient pick.
    QCOMPARE(w.picked().kind, QStringLiteral("I"));
    QTest::mouseClick(w.ui().cmdView, Qt::LeftButton);
    frmViewReport* shown = shownLedger();
    QVERIFY(shown);
    shown->CRViewer1()->exportTo(f.pdf());
    shown->close();

    // The expected total is taken from the database: the sum of the admission's Amount values
    // whose requeststatus is not 'R'. The next line pins that sum at 2,400.00, so a change in the
    // data shows up there first.
    const Money expected = Money::fromVariant(
        c.open(QStringLiteral("SELECT SUM(Amount) FROM CLINICAL_AREA.tbPulmoMaster WHERE IDNum = "
                              "'260008' AND requeststatus <> 'R'"))
            .value(0));
    QCOMPARE(expected.toGroupedString(), QStringLiteral("2,400.00"));
    const QString text = simplifiedPdf(f.pdf());
    QVERIFY2(text.contains(slip + QStringLiteral(" PA P003 ARTERIAL BLOOD GAS")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("TOTAL CHARGES ") + expected.toGroupedString()),
             qPrintable(text));
}

PULMODESK_TEST_MAIN(TestLedgers)
#include "tst_ledgers.moc"
