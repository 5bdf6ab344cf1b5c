/*
 * Tests the password gate that guards the user-logs viewer, the key-filter helpers its search box
 * uses, and the viewer's list, search, detail and print paths. Each test builds a UserLogFixture,
 * which logs into a test database and points reports at the program's folder. Handlers for modal
 * forms are registered with ModalScript, and message boxes are captured by ScriptedMessages,
 * before showModal is called, because the handlers only run when their form opens. Printing is
 * checked by exporting the viewer's report to PDF and reading its text. Some tests finish by
 * reading the Remarks of the fixture's own login row, which gains an entry for each action taken
 * in the viewer.
 */
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "platform/Clock.h"
#include "platform/components/PasswordHash.h"
#include "platform/database/Connection.h"
#include "platform/reports/ReportViewer.h"
#include "platform/ui/FormRegistry.h"
#include "services/ProgramContext.h"
#include "services/reports/ReportService.h"
#include "services/reports/frmReportViewer.h"
#include "shell/reports/KeyFilterProcedures.h"
#include "shell/reports/frmPassEntry.h"
#include "shell/reports/frmUserLogs.h"
#include "tests/reports/ReportTestSupport.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

namespace {

// The constructor logs in first, so this run's own login row exists before any form records
// remarks. The destructor clears the reports folder so later tests do not inherit it.
struct UserLogFixture {
    TestDatabase t;
    UserLogFixture() {
        t.logIn();
        setReportsFolder(reporttest::programReportsFolder());
    }
    ~UserLogFixture() { setReportsFolder(QString()); }

    // Reads Remarks from the login row whose logsequence equals runLoginSequence, which is the row
    // written by this fixture's logIn. The first column of the result is returned as text.
    QString ownRemarks() {
        return db::textOf(
            t.connection()
                .open(QStringLiteral("SELECT Remarks FROM CLINICAL_AREA.tbZOR_UserLogin "
                                     "WHERE logsequence = ?"),
                      {t.connection().runLoginSequence})
                .value(0));
    }
};

// Column 1 of the grid holds the user id, and rowOf relies on the same column. With no current
// index the result is an empty string, not a user id.
QString userIdOfCurrentRow(frmUserLogs& w) {
    const QModelIndex current = w.ui().grdList->currentIndex();
    return current.isValid() ? w.ui().grdList->model()->index(current.row(), 1).data().toString()
                             : QString();
}

// Scans rows from the top and returns the first row whose column 1 equals userId. Returns -1 when
// no row matches, so callers that index with the result should check it first.
int rowOf(frmUserLogs& w, const QString& userId) {
    for (int r = 0; r < w.ui().grdList->model()->rowCount(); ++r)
        if (w.ui().grdList->model()->index(r, 1).data().toString() == userId) return r;
    return -1;
}

// Prints through the viewer window and keeps what it showed as PDF text.
void keepPrintedText(ModalScript& modal, const QString& pdf, QString* text) {
    // The handler runs once the viewer opens. It exports to PDF and then collapses whitespace with
    // simplified(), so assertions can use single spaces whatever line breaks the layout produced.
    // Closing the viewer hands control back to the form that opened it.
    modal.on<frmReportViewer>([pdf, text](frmReportViewer& viewer) {
        QCOMPARE(viewer.windowTitle(), QStringLiteral("User Logs"));
        viewer.CRViewer1()->exportTo(pdf);
        *text = reporttest::pdfText(pdf).simplified();
        viewer.close();
    });
}

}  // namespace

// QtTest runs these slots in declaration order. Each _data slot supplies the rows for the test of
// the same name.
class TestReportUserLogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keyFilterProcedures();
    void passwordGate_data();
    void passwordGate();
    void gateWithoutSettingsDoesNothing();
    void viewerListsSearchesAndShowsDetails();
    void printSelectedPrintsTheRecordShown();
    void demoUsersLogPrintsUnderTheHospitalsName();
};

// FilterAllowedKey takes key by reference and rewrites it. For example 'a' against digits plus
// letters comes back as 'A', and key becomes 'A' too. A key outside the allowed set yields 0,
// while control code 8 passes even with an empty set. FilterNameSeparator refuses a comma on blank
// text or after an existing trailing comma, and allows it after a name. StartsWithLetter cuts "x9"
// down to "x" and is false for a leading digit or empty text.
void TestReportUserLogs::keyFilterProcedures() {
    int key = 'a';
    QCOMPARE(FilterAllowedKey(DigitChars() + LetterChars(), key), int('A'));
    QCOMPARE(key, int('A'));
    key = '*';
    QCOMPARE(FilterAllowedKey(DigitChars(), key), 0);
    key = 8;
    QCOMPARE(FilterAllowedKey(QString(), key), 8);
    key = ',';
    QCOMPARE(FilterNameSeparator(QStringLiteral("  "), key), 0);
    QCOMPARE(FilterNameSeparator(QStringLiteral("DELA CRUZ,"), key), 0);
    QCOMPARE(FilterNameSeparator(QStringLiteral("DELA CRUZ"), key), int(','));
    QString text = QStringLiteral("x9");
    QVERIFY(StartsWithLetter(text));
    QCOMPARE(text, QStringLiteral("x"));
    text = QStringLiteral("9x");
    QVERIFY(!StartsWithLetter(text));
    text.clear();
    QVERIFY(!StartsWithLetter(text));
    QCOMPARE(TrimUpper(QStringLiteral("  pa001 ")), QStringLiteral("PA001"));
}

// The stored value is written into OPDPassword as it is, so the rows cover both a hash and raw
// text. The rows show three rules. Letter case matters. A null stored value admits nothing, not
// even empty input. A hash of the empty string admits an empty entry. A plain-text value equal to
// the typed text is refused, so typed text is compared through the hash.
void TestReportUserLogs::passwordGate_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("admitted");
    const QVariant secret = PasswordHash::hash(QStringLiteral("s3cret Word"));
    QTest::newRow("right") << secret << QStringLiteral("s3cret Word") << true;
    QTest::newRow("other case") << secret << QStringLiteral("S3cret Word") << false;
    QTest::newRow("null, empty typed") << QVariant() << QString() << false;
    QTest::newRow("null, text typed") << QVariant() << QStringLiteral("s3cret Word") << false;
    QTest::newRow("empty password") << QVariant(PasswordHash::hash(QString())) << QString() << true;
    QTest::newRow("stored in the clear")
        << QVariant(QStringLiteral("s3cret Word")) << QStringLiteral("s3cret Word") << false;
}

// The UPDATE has no WHERE clause, so it sets the password on every tbHospitalInfo row.
void TestReportUserLogs::passwordGate() {
    QFETCH(QVariant, stored);
    QFETCH(QString, typed);
    QFETCH(bool, admitted);
    UserLogFixture f;
    f.t.connection().execute(
        QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET OPDPassword = ?"), {stored});
    ModalScript modal;
    ScriptedMessages messages;
    modal.on<frmPassEntry>([&](frmPassEntry& gate) {
        QCOMPARE(gate.windowTitle(), QStringLiteral("Password Entry"));
        QCOMPARE(gate.ui().txtPassword->echoMode(), QLineEdit::Password);
        gate.ui().txtPassword->setText(typed);
        // Return acts like OK here. When the password is right the gate unloads itself and the
        // frmUserLogs handler below cancels the viewer at once. When it is wrong the box is
        // cleared and the gate stays open until Cancel is clicked.
        QTest::keyClick(gate.ui().txtPassword, Qt::Key_Return);
        QCOMPARE(gate.isLoaded(), !admitted);
        if (!admitted) {
            QVERIFY(gate.ui().txtPassword->text().isEmpty());
            gate.ui().cmdCancel->click();
            QVERIFY(!gate.isLoaded());
        }
    });
    modal.on<frmUserLogs>([](frmUserLogs& viewer) { viewer.ui().cmdCancel->click(); });
    FormRegistry::instance().get<frmPassEntry>().showModal();
    // opened() lists the names of the forms opened during the script, so the viewer shows up there
    // only when the password was accepted.
    QCOMPARE(modal.opened().contains(QLatin1String("frmUserLogs")), admitted);
    if (admitted) {
        QVERIFY(messages.calls().isEmpty());
    } else {
        QCOMPARE(messages.calls().size(), 1);
        QCOMPARE(messages.last().prompt, QStringLiteral("Invalid Password!"));
        QCOMPARE(messages.last().title, QStringLiteral("Critical Error"));
        QCOMPARE(messages.last().style, 96);
    }
}

// With no settings row the gate's ok() returns without a message, without closing the form and
// without clearing the box. ok() is called directly on the registry's instance, with no modal
// script.
void TestReportUserLogs::gateWithoutSettingsDoesNothing() {
    UserLogFixture f;
    f.t.connection().execute(QStringLiteral("DELETE FROM PATIENT_DATA.tbHospitalInfo"));
    ScriptedMessages messages;
    frmPassEntry& gate = FormRegistry::instance().get<frmPassEntry>();
    gate.ui().txtPassword->setText(QStringLiteral("anything"));
    gate.ok();
    QVERIFY(messages.calls().isEmpty());
    QVERIFY(gate.isLoaded());
    QCOMPARE(gate.ui().txtPassword->text(), QStringLiteral("anything"));
}

// The workstation clock is fixed so the From and To date pickers default to a known day. Four rows
// are listed: three earlier logins plus this run's own.
void TestReportUserLogs::viewerListsSearchesAndShowsDetails() {
    UserLogFixture f;
    Clock::setWorkstationClock([] { return QDateTime(QDate(2026, 12, 14), QTime(10, 0)); });
    ModalScript modal;
    modal.on<frmUserLogs>([&](frmUserLogs& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("User Logs Viewer"));
        QTableView* list = w.ui().grdList;
        QCOMPARE(list->model()->rowCount(), 4);  // three earlier runs and this one
        for (int c : {0, 4, 5}) QVERIFY(list->isColumnHidden(c));
        QCOMPARE(list->columnWidth(1), twips(1500));
        QCOMPARE(w.ui().dtFrom->date(), QDate(2026, 12, 14));
        QCOMPARE(w.ui().dtTo->date(), QDate(2026, 12, 14));

        // Typed keys are upper-cased; other characters and a leading separator are dropped.
        QLineEdit* box = w.ui().txtSearch;
        // The leading comma, the asterisk and the space are all dropped, and the letters are
        // upper-cased, leaving "PA00".
        QTest::keyClicks(box, QStringLiteral(",* pa00"));
        QCOMPARE(box->text(), QStringLiteral("PA00"));
        QTest::keyClick(box, Qt::Key_2);
        QCOMPARE(box->text(), QStringLiteral("PA002"));
        // The list holds the search for the text before the key; the selection follows the key.
        QCOMPARE(list->model()->rowCount(), 3);
        QCOMPARE(userIdOfCurrentRow(w), QStringLiteral("PA002"));
        QTest::keyClick(box, Qt::Key_9);  // no user id goes on with "PA0029": the selection stays
        QCOMPARE(userIdOfCurrentRow(w), QStringLiteral("PA002"));
        QTest::keyClick(box, Qt::Key_Backspace);
        // Backspace restores "PA002", and Return searches for the whole text, leaving the one
        // matching row.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(list->model()->rowCount(), 1);
        box->setText(QStringLiteral("P"));
        list->clearSelection();
        list->setCurrentIndex(QModelIndex());
        // Backspace on "P" searches for the text before the key, which lists three rows. The now
        // empty box moves the current row to the top. A later search with no results ("NOBODY")
        // leaves those three rows in place.
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(list->currentIndex().row(), 0);
        // A search without rows keeps the list as it was ("P" lists PA001 twice and PA002).
        QCOMPARE(list->model()->rowCount(), 3);
        box->setText(QStringLiteral("NOBODY"));
        w.ui().cmdSearchID->click();
        QCOMPARE(list->model()->rowCount(), 3);

        // The strip's CANCEL empties the box.
        w.ui().cmdCancelSearch->click();
        QVERIFY(box->text().isEmpty());

        // refreshAll reloads every record so rowOf can find PA002 again. showRecordOfRow then
        // fills the detail fields, with dates formatted as MM/dd/yyyy hh:mm:ss AP.
        w.refreshAll();
        const int row = rowOf(w, QStringLiteral("PA002"));
        QVERIFY(row >= 0);
        w.showRecordOfRow(row);
        QCOMPARE(w.ui().txtUserID->text(), QStringLiteral("PA002"));
        QCOMPARE(w.ui().txtUserName->text(), QStringLiteral("ESGUERRA, KAREN MAGSINO"));
        QCOMPARE(w.ui().txtLoginDate->text(), QStringLiteral("12/10/2026 07:58:30 AM"));
        QCOMPARE(w.ui().txtLogoutDate->text(), QStringLiteral("12/10/2026 04:45:02 PM"));
        QCOMPARE(w.ui().txtActivities->toPlainText(), QStringLiteral("LogIn:"));
        w.ui().cmdClear->click();
        QVERIFY(w.ui().txtUserID->text().isEmpty());
        QVERIFY(w.ui().txtActivities->toPlainText().isEmpty());
        w.ui().cmdCancel->click();
        QVERIFY(!w.isLoaded());
    });
    FormRegistry::instance().get<frmUserLogs>().showModal();
    // The real clock is restored only after showModal returns. The remarks check then shows that
    // opening and cancelling the viewer were both logged.
    Clock::setWorkstationClock({});
    QVERIFY(f.ownRemarks().endsWith(QLatin1String("Open User Logs; Cancel;")));
}

// Checks that "print selected" uses the record shown in the detail fields, not the grid's current
// row, and that CurrentReport is cleared once the viewer closes.
void TestReportUserLogs::printSelectedPrintsTheRecordShown() {
    UserLogFixture f;
    QTemporaryDir dir;
    ModalScript modal;
    ScriptedMessages messages;
    QString printed;
    keepPrintedText(modal, dir.filePath(QStringLiteral("selected.pdf")), &printed);
    modal.on<frmUserLogs>([&](frmUserLogs& w) {
        // Nothing shown yet: refused.
        w.ui().cmdPrint->click();
        // cmdPrint only reveals the options frame. cmdPrintOption then acts on the checked option
        // and hides the frame again, even when the request is refused.
        QVERIFY(!w.ui().fraPrintOptions->isHidden());
        w.ui().optPrintSelected->setChecked(true);
        w.ui().cmdPrintOption->click();
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral(
                     "Cannot Print Your Request because you did not choose any user.")});
        QCOMPARE(messages.last().title, QStringLiteral("Message"));
        QVERIFY(w.ui().fraPrintOptions->isHidden());

        // The record shown is printed, even after the list's current row moved elsewhere.
        w.showRecordOfRow(rowOf(w, QStringLiteral("PA002")));
        // The current index moves to ADMIN01's row after PA002's record is shown, so the printout
        // proves that the shown record is the one printed.
        w.ui().grdList->setCurrentIndex(
            w.ui().grdList->model()->index(rowOf(w, QStringLiteral("ADMIN01")), 1));
        w.ui().cmdPrint->click();
        w.ui().cmdPrintOption->click();
        w.ui().cmdCancel->click();
    });
    FormRegistry::instance().get<frmUserLogs>().showModal();
    QVERIFY(printed.contains(QLatin1String("PA002 ESGUERRA, KAREN MAGSINO")));
    QVERIFY(printed.contains(QLatin1String("Total log-ins: 1")));
    QVERIFY(!printed.contains(QLatin1String("ADMIN01")));
    QVERIFY(!Program().CurrentReport);
}

// The viewer is reached through the gate with a hashed password. Inside it, three print paths are
// tried: no option chosen, a blank user id, and a user typed into the search box.
void TestReportUserLogs::demoUsersLogPrintsUnderTheHospitalsName() {
    UserLogFixture f;
    f.t.connection().execute(
        QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET OPDPassword = ?"),
        {PasswordHash::hash(QStringLiteral("demo"))});
    QTemporaryDir dir;
    ModalScript modal;
    ScriptedMessages messages;
    QString printed;
    keepPrintedText(modal, dir.filePath(QStringLiteral("pa001.pdf")), &printed);
    modal.on<frmPassEntry>([](frmPassEntry& gate) {
        gate.ui().txtPassword->setText(QStringLiteral("demo"));
        gate.ui().cmdOk->click();
    });
    modal.on<frmUserLogs>([&](frmUserLogs& w) {
        // No option chosen: only the first remark.
        w.ui().cmdPrint->click();
        w.ui().cmdPrintOption->click();
        QVERIFY(!w.ui().fraPrintOptions->isHidden());
        // A blank user id is refused.
        w.ui().optPrintUser->setChecked(true);
        w.ui().cmdPrintOption->click();
        QCOMPARE(messages.last().prompt,
                 QStringLiteral("Cannot Print Your Request because the User ID is blank."));

        // The typed "pa001" is upper-cased by the search filter. Printing "by user" takes the user
        // id from the search box, so the report holds only PA001's two log-ins.
        QTest::keyClicks(w.ui().txtSearch, QStringLiteral("pa001"));
        w.ui().cmdPrint->click();
        w.ui().cmdPrintOption->click();
        // Back from the viewer the list holds every record again.
        QCOMPARE(w.ui().grdList->model()->rowCount(), 4);
        w.ui().cmdCancel->click();
    });
    FormRegistry::instance().get<frmPassEntry>().showModal();
    QVERIFY(modal.opened().contains(QLatin1String("frmReportViewer")));
    QVERIFY2(printed.startsWith(QLatin1String(
                 "ST. LUCIA DEMO MEDICAL CENTER 1250 EAST AVENUE, QUEZON CITY USER LOGS")),
             qPrintable(printed.left(200)));
    QVERIFY(printed.contains(QLatin1String("PA001 DIMAANO, JOSEPH RIVERA")));
    QVERIFY(printed.contains(QLatin1String("Log-ins of PA001: 2")));
    QVERIFY(!printed.contains(QLatin1String("PA002")));
    // The remarks list every print attempt in order, followed by the cancel, after the entry for
    // opening the viewer.
    QVERIFY(
        f.ownRemarks().endsWith(QLatin1String("Open User Logs; Print User Logs; Print User Logs; "
                                              "Print User Logs;Click print User Logs; Cancel;")));
}

// The test class is declared in this .cpp file, so its moc output is included after the main
// macro.
PULMODESK_TEST_MAIN(TestReportUserLogs)
#include "tst_report_userlogs.moc"
