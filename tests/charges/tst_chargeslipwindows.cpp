/*
 * Tests the charge-slip counter setting, the re-printing window and the slip search window against
 * the fixture's demo data. init() builds a fresh MainWindowFixture logged in as PA001 and pins its
 * server clock to 14:07:45 on the same day as the workstation clock. cleanup() clears the
 * FormRegistry before dropping the fixture. Each test opens its window by class name, drives it
 * through ui() widgets or public methods, and checks the widgets, the messages and modal windows
 * the fixture records, and database rows read back as text.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "charges/ChargeSlips.h"
#include "charges/frmChargeSlipSearch.h"
#include "charges/frmChargeslipsetting.h"
#include "charges/frmRePrinting.h"
#include "patients/frmDisplayOutPatient.h"
#include "platform/Clock.h"
#include "platform/database/Connection.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportPages.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/NamedWindows.h"
#include "services/ProgramContext.h"
#include "services/reports/ReportService.h"
#include "shell/frmMainMenu.h"
#include "tests/reports/ReportTestSupport.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/TestMain.h"

namespace {

// Returns the stored counter as text, which is "5003" in the demo data until a test changes it.
QString counter(db::Connection& c) { return currentSlipCounter(c); }

// The rows a query returns, each as its values joined with "|".
QStringList rows(db::Connection& c, const QString& sql) {
    QStringList out;
    // The record set is walked until eof, so a query with no rows gives an empty list and a
    // COUNT(*) gives one entry such as "0".
    for (db::RecordSet rs = c.open(sql); !rs.eof(); rs.moveNext()) {
        QStringList values;
        // Every column is read as text, so numbers are compared in the form the record set prints
        // them.
        for (int i = 0; i < rs.columnCount(); ++i) values << rs.text(i);
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

template <typename T>
T& openByName() {
    // The window is looked up by T's Qt class name, so T needs Q_OBJECT metadata whose class name
    // is the name the window is registered under.
    Form* window = NamedWindows::window(QString::fromLatin1(T::staticMetaObject.className()));
    // The cast only yields a window when the named window really is a T; the reference returned
    // below depends on that.
    auto* typed = dynamic_cast<T*>(window);
    Q_ASSERT(typed);
    // Opened modeless, so the test keeps control and can go on driving the window after it
    // appears.
    typed->showModeless();
    return *typed;
}

}  // namespace

class TestChargeSlipWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        // The workstation clock is fixed once for the whole class; cleanupTestCase passes an empty
        // function to undo this.
        Clock::setWorkstationClock([] { return QDateTime(QDate(2026, 12, 14), QTime(9, 0)); });
    }
    void cleanupTestCase() { Clock::setWorkstationClock({}); }
    void init() {
        fixture = std::make_unique<MainWindowFixture>(QStringLiteral("PA001"));
        // The server clock belongs to the connection, and each init() makes a new fixture, so it
        // is set again for every test.
        c().setServerClock([] { return QDateTime(QDate(2026, 12, 14), QTime(14, 7, 45)); });
    }
    void cleanup() {
        // Open windows are released from the registry while the fixture and its connection still
        // exist.
        FormRegistry::instance().clear();
        fixture.reset();
    }
    void slipNumberSetting_data();
    void slipNumberSetting();
    void settingWindowStoresAndCloses();
    void reprintOfAnEarlierSlip();
    void noChargesEmptiesPatientAndList();
    void outPatientNotFound();
    void pickedOutPatientIsShown();
    void searchColoursReceiptLines();

private:
    // Dereferences the fixture, so it may only be called between init() and cleanup().
    db::Connection& c() { return fixture->db.connection(); }
    std::unique_ptr<MainWindowFixture> fixture;
};

// The demo counter is 5003; C5004PA and C5005R are slips already made, C5010W is in the
// laboratory's register.
void TestChargeSlipWindows::slipNumberSetting_data() {
    // Each row gives the text typed, the refusal expected (empty when the number is accepted) and
    // the counter read back afterwards.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("stored");
    const QString notNumber = QStringLiteral("The charge slip number must be a whole number.");
    // A number equal to the current counter is accepted and leaves the counter as it was.
    QTest::newRow("the same number") << "5003"
                                     << ""
                                     << "5003";
    // The blanks around the number are dropped before it is checked and stored.
    QTest::newRow("a higher number, blanks around") << " 5020 "
                                                    << ""
                                                    << "5020";
    QTest::newRow("empty") << "" << notNumber << "5003";
    QTest::newRow("letters") << "50A3" << notNumber << "5003";
    QTest::newRow("negative") << "-5" << notNumber << "5003";
    QTest::newRow("fraction") << "5003.5" << notNumber << "5003";
    // 5002 is one below the counter 5003, so it is refused with the next number named in the
    // message.
    QTest::newRow("below the counter")
        << "5002"
        << "The charge slip number may not be lower than the next number, 5003."
        << "5003";
    // 5004 matches the C5004PA row that slipNumberSetting inserts, so the number is found in use
    // even with a department suffix.
    QTest::newRow("a department slip") << "5004"
                                       << "Charge slip C5004PA is already used. Try another one."
                                       << "5003";
    QTest::newRow("a cash-link slip") << "5005"
                                      << "Charge slip C5005R is already used. Try another one."
                                      << "5003";
    // 5010 collides only with the laboratory's register, which has its own wording of the refusal.
    QTest::newRow("in the laboratory's register")
        << "5010"
        << "Charge Slip Number Already Exist, Try Another One."
        << "5003";
}

void TestChargeSlipWindows::slipNumberSetting() {
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    QFETCH(QString, stored);
    // Inserts the two used slips every row relies on; the PA and R suffixes show that both kinds
    // of slip block their number.
    c().execute(QStringLiteral(
        "INSERT INTO CLINICAL_AREA.tbPulmoMaster (requestnum, IDNum, ItemID, RefNum) VALUES "
        "(2001, 'X', 'P001', 'C5004PA'), (2002, 'X', 'P001', 'C5005R')"));
    // setSlipCounter returns the refusal text, or an empty string when it stores the number.
    QCOMPARE(setSlipCounter(c(), typed), refusal);
    // Every refused row leaves the counter at 5003; only the two accepted rows change it.
    QCOMPARE(counter(c()), stored);
}

// The window shows the counter; a refused number keeps it open, an accepted one is
// stored, the window closes and the main window's label shows it. No audit line.
void TestChargeSlipWindows::settingWindowStoresAndCloses() {
    // Loads the main window so that its lblChargeslip label exists for the check further down.
    fixture->load();
    auto& w = openByName<frmChargeslipsetting>();
    QCOMPARE(w.ui().txtChargeslip->text(), QStringLiteral("5003"));
    // Get_Refnum is true for a number found in the laboratory's register and false for the current
    // counter.
    QVERIFY(frmChargeslipsetting::Get_Refnum(QStringLiteral("5010")));
    QVERIFY(!frmChargeslipsetting::Get_Refnum(QStringLiteral("5003")));
    w.ui().txtChargeslip->setText(QStringLiteral("5010"));
    w.proceed();
    // Each attempt that is refused adds its own message, so two calls give two identical texts and
    // the window stays loaded.
    w.proceed();
    QCOMPARE(fixture->messages.texts(),
             QStringList(2, QStringLiteral("Charge Slip Number Already Exist, Try Another One.")));
    QVERIFY(w.isLoaded());
    QCOMPARE(counter(c()), QStringLiteral("5003"));
    w.ui().txtChargeslip->setText(QStringLiteral("5100"));
    // Pressing Return in the number box submits it, just as proceed() does.
    QTest::keyClick(w.ui().txtChargeslip, Qt::Key_Return);
    QVERIFY(!w.isLoaded());
    QCOMPARE(counter(c()), QStringLiteral("5100"));
    QCOMPARE(fixture->window().findChild<QLabel*>(QStringLiteral("lblChargeslip"))->text(),
             QStringLiteral("5100"));
    // Changing the counter writes no row with SLIP in its action to the user update log.
    QCOMPARE(rows(c(), QStringLiteral("SELECT COUNT(*) FROM BUILD_FILE.tbUserUpdateLog "
                                      "WHERE Action LIKE '%SLIP%'")),
             QStringList{QStringLiteral("0")});
}

// An in-patient found by admission number lists its slips; the chosen slip is printed
// again from its stored lines, and the re-print is audited.
void TestChargeSlipWindows::reprintOfAnEarlierSlip() {
    // The temporary folder and the PDF inside it are removed when the test returns.
    QTemporaryDir pdfDir;
    const QString pdf = pdfDir.filePath(QStringLiteral("slip.pdf"));
    setReportsFolder(reporttest::programReportsFolder());
    // When the report viewer opens modally, the handler renders Program().CurrentReport to the PDF
    // so the printed text can be searched.
    fixture->modal.on(QStringLiteral("frmReportViewer"),
                      [&](Form&) { reports::writePdf(*Program().CurrentReport->render(), pdf); });
    auto& w = openByName<frmRePrinting>();
    // The window opens on Inpatient, and the admission-number box is enabled.
    QCOMPARE(w.ui().cboPatientType->currentText(), QStringLiteral("Inpatient"));
    QVERIFY(w.ui().txtRequestEntry_0->isEnabled());
    w.ui().txtRequestEntry_0->setText(QStringLiteral("260001"));
    // Return on the admission number loads the patient's labels and slip list.
    QTest::keyClick(w.ui().txtRequestEntry_0, Qt::Key_Return);
    QCOMPARE(w.ui().lblRequestEntry_0->text(), QStringLiteral("100001"));
    QCOMPARE(w.ui().lblRequestEntry_4->text(), QStringLiteral("305"));
    QVERIFY(w.ui().lblRequestEntry_5->text().startsWith(QLatin1String("SANTIAGO, ")));
    QCOMPARE(w.ui().grdInput->model()->rowCount(), 1);
    // Column 1 of the slip list holds the slip reference.
    QCOMPARE(w.ui().grdInput->model()->index(0, 1).data().toString(), QStringLiteral("C5000PA"));

    // Re-prints the slip in the list, here its only row.
    w.rePrint();
    // The reports folder is emptied again so later tests start without it.
    setReportsFolder(QString());
    QVERIFY(fixture->messages.texts().isEmpty());
    QVERIFY(w.isLoaded());  // further re-prints may follow
    const QString text = reporttest::pdfText(pdf);
    // The slip number, the admission number, an item, a supply and two amounts must all appear in
    // the PDF text.
    for (const char* expected :
         {"C5000PA", "260001", "ARTERIAL BLOOD GAS", "ABG SYRINGE", "1,440.00", "1,720.00"})
        QVERIFY2(text.contains(QLatin1String(expected)), expected);
    // One audit row records the employee, the module and the slip that was re-printed.
    QCOMPARE(rows(c(), QStringLiteral("SELECT EmployeeID, ModuleID, Action FROM "
                                      "BUILD_FILE.tbUserUpdateLog WHERE Action LIKE 'REPRINT%'")),
             QStringList{QStringLiteral("PA001|PA|REPRINT CHARGESLIP C5000PA")});
}

// A patient without slips: "No Charges.", the patient's fields and the previous
// patient's slips are emptied.
void TestChargeSlipWindows::noChargesEmptiesPatientAndList() {
    auto& w = openByName<frmRePrinting>();
    // Loads a patient with one slip first, so there is a list for the next call to clear.
    w.LoadPatientCharges(QStringLiteral("260001"));
    QCOMPARE(w.ui().grdInput->model()->rowCount(), 1);
    // 260002 has no slips, which gives a single "No Charges." message.
    w.LoadPatientCharges(QStringLiteral("260002"));
    QCOMPARE(fixture->messages.texts(), QStringList{QStringLiteral("No Charges.")});
    QCOMPARE(fixture->messages.last().title, QStringLiteral("Message"));
    QCOMPARE(w.ui().grdInput->model()->rowCount(), 0);
    // The admission-number box is emptied as well as the labels and the list.
    QVERIFY(w.ui().txtRequestEntry_0->text().isEmpty());
    for (QLabel* label : {w.ui().lblRequestEntry_0, w.ui().lblRequestEntry_4,
                          w.ui().lblRequestEntry_5, w.ui().lblRequestEntry_6})
        QVERIFY(label->text().isEmpty());
}

// The out-patient picked in the display window: the account carries its charge-to company.
void TestChargeSlipWindows::pickedOutPatientIsShown() {
    auto& w = openByName<frmRePrinting>();
    PickedOutPatient picked;
    picked.RegistrationNumber = QStringLiteral("OP260102");
    picked.HospitalNumber = QStringLiteral("100008");
    picked.FullName = QStringLiteral("MERCADO, LUISA GARCIA");
    picked.AccountNumber = QStringLiteral("C-0210");
    picked.Company = QStringLiteral("ASIA UNITED TELECOMS INC.");
    // takeHandOver fills the window from the picked values.
    w.takeHandOver(picked);
    QCOMPARE(w.ui().txtRequestEntry_0->text(), QStringLiteral("OP260102"));
    QCOMPARE(w.ui().lblRequestEntry_0->text(), QStringLiteral("100008"));
    // An out-patient shows OPD in label 4.
    QCOMPARE(w.ui().lblRequestEntry_4->text(), QStringLiteral("OPD"));
    QCOMPARE(w.ui().lblRequestEntry_5->text(), QStringLiteral("MERCADO, LUISA GARCIA"));
    // The account and the company are joined by a dash.
    QCOMPARE(w.ui().lblRequestEntry_6->text(), QStringLiteral("C-0210-ASIA UNITED TELECOMS INC."));
    picked.Company.clear();
    // With no company the label shows the account alone, with no dash after it.
    w.takeHandOver(picked);
    QCOMPARE(w.ui().lblRequestEntry_6->text(), QStringLiteral("C-0210"));
}

// Out-patients go through the display window; a text that matches nobody is refused.
void TestChargeSlipWindows::outPatientNotFound() {
    auto& w = openByName<frmRePrinting>();
    // Index 1 switches the window to out-patients.
    w.ui().cboPatientType->setCurrentIndex(1);
    w.ui().txtRequestEntry_0->setText(QStringLiteral("ZZZZZZ"));
    // A text that matches nobody gives "No Patient Found." and never opens the display window.
    w.LoadPatientCharges(w.ui().txtRequestEntry_0->text());
    QCOMPARE(fixture->messages.texts(), QStringList{QStringLiteral("No Patient Found.")});
    QVERIFY(!fixture->modal.opened().contains(QStringLiteral("frmDisplayOutPatient")));

    // A pick in the display window fills the window through its pick target.
    fixture->messages.clear();
    // The handler acts as the user's pick: it sets the picked number, raises the program-wide
    // IsDisplaySelected flag and unloads the display window.
    fixture->modal.on<frmDisplayOutPatient>([](frmDisplayOutPatient& display) {
        display.setIDNum(QStringLiteral("OP260102"));
        Program().IsDisplaySelected = true;
        display.unload();
    });
    w.ui().txtRequestEntry_0->setText(QStringLiteral("MERCADO"));
    w.LoadPatientCharges(w.ui().txtRequestEntry_0->text());
    // After the pick the entry box holds the picked registration number, and the list shows that
    // patient's slip C5002PA.
    QCOMPARE(w.ui().txtRequestEntry_0->text(), QStringLiteral("OP260102"));
    QCOMPARE(w.ui().lblRequestEntry_4->text(), QStringLiteral("OPD"));
    QCOMPARE(w.ui().grdInput->model()->index(0, 1).data().toString(), QStringLiteral("C5002PA"));
}

// Lines paid at the cashier ("OR…", upper case only) stand out; no match keeps the list.
void TestChargeSlipWindows::searchColoursReceiptLines() {
    // Stores the reference of request 1010 as "or0045902x", in lower case and with a trailing x.
    c().execute(
        QStringLiteral("UPDATE CLINICAL_AREA.tbPulmoMaster SET RefNum = 'or0045902x' "
                       "WHERE requestnum = 1010"));
    auto& w = openByName<frmChargeSlipSearch>();
    QAbstractItemModel* model = w.ui().grdList->model();
    w.ui().txtTextSearch->setText(QStringLiteral("W103"));
    w.ShowList();
    QCOMPARE(model->rowCount(), 1);
    // Column 7 shows the reference upper-cased and without the trailing x.
    QCOMPARE(model->index(0, 7).data().toString(), QStringLiteral("OR0045902"));
    // Column 3 of this line has the background (255, 192, 192), and column 0 is hidden.
    QCOMPARE(model->index(0, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 192, 192));
    QVERIFY(w.ui().grdList->isColumnHidden(0));

    w.ui().txtTextSearch->setText(QStringLiteral("OP260102"));
    w.ShowList();
    QCOMPARE(model->rowCount(), 1);
    // The OP260102 line has the background (128, 128, 255) in column 3.
    QCOMPARE(model->index(0, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(128, 128, 255));

    w.ui().txtTextSearch->setText(QStringLiteral("ZZZ"));
    w.ShowList();
    // ZZZ matches nobody, which gives the message and leaves the previous single line in the list.
    QCOMPARE(fixture->messages.texts(), QStringList{QStringLiteral("No Patient Found.")});
    QCOMPARE(model->rowCount(), 1);
}

PULMODESK_TEST_MAIN(TestChargeSlipWindows)
#include "tst_chargeslipwindows.moc"
