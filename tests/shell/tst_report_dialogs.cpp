/*
 * Checks the report option dialogs frmDateEntry, frmDailyReport and frmExport. Each is shown
 * modally through FormRegistry while a ModalScript handler drives it, and the test then reads what
 * it left in Program()'s report fields. Fixture logs in and fixes the workstation clock at kToday
 * 9:30, so the dialogs' default dates are known in advance. A cancelled dialog is expected to
 * leave ReportStartDate as "CANCEL", which is why that field is a QVariant, while ReportEndDate
 * compares as a plain QDate.
 */
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

#include "platform/Clock.h"
#include "platform/database/Connection.h"
#include "platform/ui/FormRegistry.h"
#include "services/ProgramContext.h"
#include "shell/reports/frmDailyReport.h"
#include "shell/reports/frmDateEntry.h"
#include "shell/reports/frmExport.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

namespace {

const QDate kToday(2026, 12, 14);
// The value a cancelled dialog leaves in ReportStartDate.
const QVariant kCancel = QStringLiteral("CANCEL");

struct Fixture {
    TestDatabase t;
    Fixture() {
        t.logIn();
        Clock::setWorkstationClock([] { return QDateTime(kToday, QTime(9, 30)); });
    }
    // The clock is handed an empty function when the fixture goes, so the fixed time does not
    // outlast the test.
    ~Fixture() { Clock::setWorkstationClock({}); }
};

}  // namespace

class TestReportDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dateEntryOkLeavesBothDates();
    void dateBoxTakesTheDateTyped_data();
    void dateBoxTakesTheDateTyped();
    void dateEntryCancelLeavesTheEndDate_data();
    void dateEntryCancelLeavesTheEndDate();
    void dailyReportPatientGroupButtons();
    void dailyReportExitOverwritesEverythingThenCancels();
    void dailyReportPerExamHandsTheWholeCode();
    void exportRefusesAPeriodEndingAfterToday();
};

// OK is cmdDate[0]; both dates are stored as set, even though the start of 12/10 falls after the
// end of 12/1.
void TestReportDialogs::dateEntryOkLeavesBothDates() {
    Fixture f;
    ModalScript modal;
    modal.on<frmDateEntry>([](frmDateEntry& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Date Entry"));
        QCOMPARE(w.ui().dtStart->date(), kToday);
        QCOMPARE(w.ui().dtEnd->date(), kToday);
        // No check of the range: a start after the end is taken as it is.
        w.ui().dtStart->setDate(QDate(2026, 12, 10));
        w.ui().dtEnd->setDate(QDate(2026, 12, 1));
        w.ui().cmdDate[0]->click();
        QVERIFY(!w.isLoaded());
    });
    FormRegistry::instance().get<frmDateEntry>().showModal();
    QCOMPARE(Program().ReportStartDate, QVariant(QDate(2026, 12, 10)));
    QCOMPARE(Program().ReportEndDate, QDate(2026, 12, 1));
}

// Keys go into the start box, which tabbing in leaves with the month selected; from 12/14/2026,
// typing day "01" gives 12/1/2026 and typing year "2025" gives 12/14/2025.
void TestReportDialogs::dateBoxTakesTheDateTyped_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("typed digit by digit") << "type"
                                          << "11/01/2026" << QDate(2026, 11, 1);
    QTest::newRow("typed without separators") << "type"
                                              << "11012026" << QDate(2026, 11, 1);
    QTest::newRow("pasted") << "paste"
                            << "11/01/2026" << QDate(2026, 11, 1);
    QTest::newRow("day edited") << "day"
                                << "01" << QDate(2026, 12, 1);
    QTest::newRow("year edited") << "year"
                                 << "2025" << QDate(2025, 12, 14);
}

void TestReportDialogs::dateBoxTakesTheDateTyped() {
    QFETCH(QString, how);
    QFETCH(QString, keys);
    QFETCH(QDate, expected);
    Fixture f;
    ModalScript modal;
    modal.on<frmDateEntry>([&](frmDateEntry& w) {
        QDateEdit* box = w.ui().dtStart;
        // Key events need an active window, so the test waits for activation before typing.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        box->setFocus(Qt::TabFocusReason);  // tabbing in selects the month
        if (how == QLatin1String("paste")) {
            QApplication::clipboard()->setText(keys);
            // Select-all before pasting, so the clipboard text replaces the whole date.
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else {
            // A click into another part of the box selects that part.
            if (how == QLatin1String("day")) box->setSelectedSection(QDateTimeEdit::DaySection);
            if (how == QLatin1String("year")) box->setSelectedSection(QDateTimeEdit::YearSection);
            QTest::keyClicks(box, keys);
        }
        // Space on the focused OK button presses it, as a user would.
        QTest::keyClick(w.ui().cmdDate[0], Qt::Key_Space);
    });
    FormRegistry::instance().get<frmDateEntry>().showModal();
    QCOMPARE(Program().ReportStartDate, QVariant(expected));
}

void TestReportDialogs::dateEntryCancelLeavesTheEndDate_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("cancel button") << QStringLiteral("button");
    QTest::newRow("escape") << QStringLiteral("escape");
    QTest::newRow("close box") << QStringLiteral("close");
}

// Each of the three ways of cancelling must leave ReportStartDate as "CANCEL" and keep the old end
// date of 11/30, even though the end box was changed to 12/5.
void TestReportDialogs::dateEntryCancelLeavesTheEndDate() {
    QFETCH(QString, how);
    Fixture f;
    Program().ReportStartDate = QDate(2026, 11, 1);
    Program().ReportEndDate = QDate(2026, 11, 30);
    ModalScript modal;
    modal.on<frmDateEntry>([&](frmDateEntry& w) {
        w.ui().dtEnd->setDate(QDate(2026, 12, 5));
        if (how == QLatin1String("button"))
            w.ui().cmdDate[1]->click();
        else if (how == QLatin1String("escape"))
            QTest::keyClick(w.ui().dtStart, Qt::Key_Escape);
        else
            w.close();
        QVERIFY(!w.isLoaded());
    });
    FormRegistry::instance().get<frmDateEntry>().showModal();
    QCOMPARE(Program().ReportStartDate, kCancel);
    QCOMPARE(Program().ReportEndDate, QDate(2026, 11, 30));

    // The next question starts afresh and answers again.
    modal.on<frmDateEntry>([](frmDateEntry& w) { w.ui().cmdDate[0]->click(); });
    // Reopened and accepted, the dialog gives today, not the earlier 11/1, so its defaults are
    // reset on each showing.
    FormRegistry::instance().get<frmDateEntry>().showModal();
    QCOMPARE(Program().ReportStartDate, QVariant(kToday));
}

// ReportPatientGroup is -1 before first use; each of the four option buttons stores its index, the
// start date comes from the report date, and the end date stays today, since only the end box
// could change it.
void TestReportDialogs::dailyReportPatientGroupButtons() {
    Fixture f;
    QCOMPARE(Program().ReportPatientGroup, -1);  // before the first use
    QVERIFY(!Program().ReportPerExam);
    QVERIFY(Program().ReportProcedureCode.isEmpty());
    for (int button = 0; button < 4; ++button) {
        ModalScript modal;
        modal.on<frmDailyReport>([&](frmDailyReport& w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("Daily Transaction Report"));
            QVERIFY(w.ui().fraProcedure->isHidden());
            w.ui().dtpReportDate->setDate(QDate(2026, 12, 1));
            w.ui().cmdOptions[button]->click();
        });
        FormRegistry::instance().get<frmDailyReport>().showModal();
        QCOMPARE(Program().ReportPatientGroup, button);
        QCOMPARE(Program().ReportStartDate, QVariant(QDate(2026, 12, 1)));
        QCOMPARE(Program().ReportEndDate, kToday);
        QVERIFY(!Program().ReportPerExam);
    }
}

// Escape still writes the end date typed (12/13), group 4 and an empty procedure code, and only
// then marks the start date "CANCEL".
void TestReportDialogs::dailyReportExitOverwritesEverythingThenCancels() {
    Fixture f;
    Program().ReportEndDate = QDate(2026, 1, 1);
    Program().ReportProcedureCode = QStringLiteral("P001");
    ModalScript modal;
    modal.on<frmDailyReport>([](frmDailyReport& w) {
        w.ui().dtpEndDate->setDate(QDate(2026, 12, 13));
        QTest::keyClick(w.ui().cmdOptions[0], Qt::Key_Escape);
    });
    FormRegistry::instance().get<frmDailyReport>().showModal();
    QCOMPARE(Program().ReportStartDate, kCancel);
    QCOMPARE(Program().ReportEndDate, QDate(2026, 12, 13));
    QCOMPARE(Program().ReportPatientGroup, 4);
    QVERIFY(Program().ReportProcedureCode.isEmpty());
}

// Item data holds the code, and text is the code, two spaces, a dash and the name; the
// six-character code 200005 from the inserted master row must come back whole.
void TestReportDialogs::dailyReportPerExamHandsTheWholeCode() {
    Fixture f;
    // A stock item the department charged: its six-character code comes through whole.
    f.t.connection().execute(
        QStringLiteral("INSERT INTO CLINICAL_AREA.tbPulmoMaster (requestnum, ItemID, RevenueID) "
                       "VALUES (9001, '200005', 'CS')"));
    ModalScript modal;
    modal.on<frmDailyReport>([](frmDailyReport& w) {
        QComboBox* list = w.ui().cboProcedure;
        QVERIFY(list->count() >= 2);
        QCOMPARE(list->itemText(0), QStringLiteral("P003  - ARTERIAL BLOOD GAS (ABG) ANALYSIS"));
        const int item = list->findData(QStringLiteral("200005"));
        QVERIFY(item > 0);
        QVERIFY(list->itemText(item).startsWith(QLatin1String("200005  - ")));
        w.ui().chkOption->setChecked(true);
        // Ticking the box shows the procedure frame and sets ReportPerExam at once, before any
        // button is pressed.
        QVERIFY(!w.ui().fraProcedure->isHidden());
        QVERIFY(Program().ReportPerExam);
        list->setCurrentIndex(item);
        w.ui().cmdOptions[1]->click();
    });
    FormRegistry::instance().get<frmDailyReport>().showModal();
    QCOMPARE(Program().ReportPatientGroup, 1);
    QVERIFY(Program().ReportPerExam);
    QCOMPARE(Program().ReportProcedureCode, QStringLiteral("200005"));

    // A code typed into the box is taken whole as well; unticking says "not per exam".
    modal.on<frmDailyReport>([](frmDailyReport& w) {
        w.ui().chkOption->setChecked(true);
        // The code typed is stored trimmed, keeping its case: " p014 " becomes "p014", even after
        // unticking clears ReportPerExam.
        w.ui().cboProcedure->setEditText(QStringLiteral(" p014 "));
        w.ui().chkOption->setChecked(false);
        QVERIFY(!Program().ReportPerExam);
        w.ui().cmdOptions[3]->click();
    });
    FormRegistry::instance().get<frmDailyReport>().showModal();
    QCOMPARE(Program().ReportProcedureCode, QStringLiteral("p014"));
    QVERIFY(!Program().ReportPerExam);
}

// With today at 12/14, an end of 12/15 is refused, and so is a start of 12/13 with an end of
// 12/12; each refusal shows the same message and leaves the dialog loaded.
void TestReportDialogs::exportRefusesAPeriodEndingAfterToday() {
    Fixture f;
    ModalScript modal;
    ScriptedMessages messages;
    modal.on<frmExport>([](frmExport& w) {
        w.ui().dtEnd->setDate(kToday.addDays(1));
        w.ui().cmdOK->click();
        QVERIFY(w.isLoaded());
        w.ui().dtStart->setDate(kToday.addDays(-1));
        w.ui().dtEnd->setDate(kToday.addDays(-2));
        w.ui().cmdOK->click();
        QVERIFY(w.isLoaded());
        w.close();
    });
    FormRegistry::instance().get<frmExport>().showModal();
    QCOMPARE(messages.texts(), QStringList({QStringLiteral("Invalid Report Period..."),
                                            QStringLiteral("Invalid Report Period...")}));
}

PULMODESK_TEST_MAIN(TestReportDialogs)
#include "tst_report_dialogs.moc"
