/*
 * Runs the assessment save, number drawing, listing, revoking and slip filling against the test
 * database, then checks the rows each one leaves. A save draws a number from the counter row in
 * BILLING.tbAssessmentNum. It then stores one tbCashAssessment row per non-empty line under that
 * number and writes an audit line to tbUserUpdateLog, and the helpers here count all three. The
 * counter starts at 2005, so the first save gets PA2005. cleanup resets the failure switch, the
 * report folder and the program context after every test so none carries into the next.
 */
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "assessment/AssessmentList.h"
#include "assessment/AssessmentPosting.h"
#include "assessment/AssessmentSlip.h"
#include "platform/database/Connection.h"
#include "platform/database/DatabaseErrors.h"
#include "platform/database/DbError.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportPages.h"
#include "services/ProgramContext.h"
#include "services/reports/ReportService.h"
#include "tests/reports/ReportTestSupport.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

using namespace AssessColumn;

namespace {

// Price is set equal to the routine price, and the amount is passed in already worked out.
AssessmentLine savedLine(const QString& dept, const QString& code, const QString& particular,
                         const QString& type, const QString& quantity, const QString& routine,
                         const QString& amount) {
    AssessmentLine l;
    l[Department] = dept;
    l[Code] = code;
    l[Particular] = particular;
    l[Type] = type;
    l[Quantity] = quantity;
    l[RoutinePrice] = routine;
    l[Price] = routine;
    l[Amount] = amount;
    return l;
}

// Walk-in W101 with a STAT exam (twice), a doctor's fee and an empty last line.
CashAssessment walkInAssessment() {
    CashAssessment a;
    // The trailing blank in the last name is not stored: the saved PatientName reads PASCUAL,
    // RODEL ABAD.
    a.LastName = QStringLiteral("PASCUAL ");
    a.FirstName = QStringLiteral("RODEL");
    a.MiddleName = QStringLiteral("ABAD");
    a.HospNum = QStringLiteral("W101");
    a.IdNum = QStringLiteral("CASH");
    a.DoctorID = QStringLiteral("D001");
    a.DoctorName = QStringLiteral("DR. ANTONIO REYES");
    a.AssessDate = QDate(2026, 12, 14);
    // The STAT line's 2000.00 is 800.00 times 1.25 times 2. The empty third line is not stored.
    a.lines = {savedLine("PA", "P002", "SPIROMETRY (SIMPLE)", "STAT", "2", "800.00", "2000.00"),
               savedLine("MD", "D001", "(PF) DR. REYES, ANTONIO", "", "", "", "300.00"),
               savedLine("", "", "", "", "", "", "")};
    return a;
}

// Returns the first column of the first row as an int.
int scalar(db::Connection& c, const QString& sql, const QVariantList& args = {}) {
    return c.open(sql, args).value(0).toInt();
}

int counter(db::Connection& c) {
    return scalar(c, QStringLiteral("SELECT AssessmentNum FROM BILLING.tbAssessmentNum"));
}

int linesOf(db::Connection& c, const QString& number) {
    return scalar(c,
                  QStringLiteral("SELECT COUNT(*) FROM BILLING.tbCashAssessment WHERE refnum = ?"),
                  {number});
}

int auditLines(db::Connection& c, const QString& action) {
    return scalar(
        c, QStringLiteral("SELECT COUNT(*) FROM BUILD_FILE.tbUserUpdateLog WHERE Action = ?"),
        {action});
}

QString save(db::Connection& c, const CashAssessment& a) {
    return saveCashAssessment(c, QStringLiteral("PA001"), QStringLiteral("PA"), a);
}

}  // namespace

class TestAssessmentSave : public QObject {
    Q_OBJECT
private slots:
    // failStatementAfter(0) turns the injected failure off, in the same way failedSaveKeepsNothing
    // uses it.
    void cleanup() {
        db::failStatementAfter(0);
        setReportsFolder(QString());
        resetProgramContext();
    }

    // The counter advances before the in-use test: a counter of 100 with PA100 taken gives
    // PA101 and leaves 102.
    void numberSkipsTakenNumbers() {
        TestDatabase db;
        db::Connection& c = db.connection();
        c.execute(QStringLiteral("UPDATE BILLING.tbAssessmentNum SET AssessmentNum = 100"));
        c.execute(QStringLiteral("INSERT INTO BILLING.tbCashAssessment (refnum) VALUES ('PA100')"));
        // NextAssessmentNumber runs inside an open transaction, and the counter is read only after
        // the commit.
        db::Transaction t(c);
        QCOMPARE(NextAssessmentNumber(c), QStringLiteral("PA101"));
        t.commit();
        QCOMPARE(counter(c), 102);
    }

    void twoWorkstationsNeverDrawTheSameNumber() {
        TestDatabase db;
        std::unique_ptr<db::Connection> other = db.openAnother();
        QSet<QString> drawn;
        // Twenty draws alternate between two connections, each in its own committed transaction.
        // All twenty numbers differ, and the counter moves from 2005 to 2025, one step per draw.
        for (int i = 0; i < 20; ++i) {
            db::Connection& c = i % 2 ? *other : db.connection();
            db::Transaction t(c);
            drawn.insert(NextAssessmentNumber(c));
            t.commit();
        }
        QCOMPARE(drawn.size(), 20);
        QCOMPARE(counter(db.connection()), 2025);
    }

    void noCounterRowIsAnError() {
        TestDatabase db;
        db::Connection& c = db.connection();
        c.execute(QStringLiteral("DELETE FROM BILLING.tbAssessmentNum"));
        db::Transaction t(c);
        // With the counter row gone, drawing throws db::DbError instead of giving a number.
        QVERIFY_THROWS_EXCEPTION(db::DbError, NextAssessmentNumber(c));
    }

    void saveStoresEveryLineAndTheAuditLine() {
        TestDatabase db;
        db.logIn();
        db::Connection& c = db.connection();
        // PA2005 is the counter's value before the save, and the counter is left one higher, at
        // 2006.
        QCOMPARE(save(c, walkInAssessment()), QStringLiteral("PA2005"));
        QCOMPARE(counter(c), 2006);
        db::RecordSet rows =
            c.open(QStringLiteral("SELECT * FROM BILLING.tbCashAssessment WHERE refnum = 'PA2005' "
                                  "ORDER BY AssessLineID"));
        // The empty third line stores no row, so two rows remain, in line order by AssessLineID.
        QCOMPARE(rows.recordCount(), 2);
        QCOMPARE(rows.text("PatientName"), QStringLiteral("PASCUAL, RODEL ABAD"));
        QCOMPARE(rows.text("AssessDate"), QStringLiteral("2026-12-14"));
        QCOMPARE(rows.text("Description"), QStringLiteral("SPIROMETRY (SIMPLE)"));
        QCOMPARE(rows.value("Quantity").toDouble(), 2.0);
        QCOMPARE(rows.value("Amount").toDouble(), 2000.0);
        // A STAT line stores StatFlag Y, and the doctor's line with no type stores N.
        QCOMPARE(rows.text("StatFlag"), QStringLiteral("Y"));
        QCOMPARE(rows.text("IdNum"), QStringLiteral("CASH"));
        QCOMPARE(rows.text("HospNum"), QStringLiteral("W101"));
        QCOMPARE(rows.text("DoctorName"), QStringLiteral("DR. ANTONIO REYES"));
        // UserID is the user passed to saveCashAssessment.
        QCOMPARE(rows.text("UserID"), QStringLiteral("PA001"));
        rows.moveNext();
        QCOMPARE(rows.text("Description"), QStringLiteral("(PF) DR. REYES, ANTONIO"));
        // The doctor's empty quantity is stored as NULL, not as zero.
        QVERIFY(rows.value("Quantity").isNull());
        QCOMPARE(rows.text("StatFlag"), QStringLiteral("N"));
        QCOMPARE(auditLines(c, QStringLiteral("SAVE ASSESSMENT PA2005")), 1);
    }

    void refusedSaveDrawsNoNumber() {
        TestDatabase db;
        db.logIn();
        db::Connection& c = db.connection();
        CashAssessment empty = walkInAssessment();
        empty.lines = {savedLine("", "", "", "", "", "", "")};
        // With only an empty line the save throws and the counter stays at 2005, so the refusal
        // comes before any number is drawn.
        QVERIFY_THROWS_EXCEPTION(db::DbError, save(c, empty));
        QCOMPARE(counter(c), 2005);
    }

    // A failure at any statement of the save keeps nothing: no line, no audit line, and the
    // counter gives its number back.
    void failedSaveKeepsNothing() {
        TestDatabase db;
        db.logIn();
        db::Connection& c = db.connection();
        int failures = 0;
        // Each pass sets the injected failure one statement later than the pass before. The loop
        // ends at the first pass whose save completes without a throw.
        for (int n = 1;; ++n) {
            db::failStatementAfter(n);
            try {
                save(c, walkInAssessment());
            } catch (const db::DbError& e) {
                QVERIFY2(e.message().contains(QStringLiteral("injected failure")),
                         qPrintable(e.message()));
                // The failure is switched off before the checks so that the counting queries are
                // not failed themselves.
                db::failStatementAfter(0);
                ++failures;
                QCOMPARE(linesOf(c, QStringLiteral("PA2005")), 0);
                QCOMPARE(counter(c), 2005);
                QCOMPARE(auditLines(c, QStringLiteral("SAVE ASSESSMENT PA2005")), 0);
                continue;
            }
            break;
        }
        db::failStatementAfter(0);
        QVERIFY(failures >= 4);  // draw, in-use test, two lines, audit line
        // The save that finally succeeds still gets PA2005, so no failed pass used up a number.
        QCOMPARE(linesOf(c, QStringLiteral("PA2005")), 2);
    }

    void listShowsPaymentStatus() {
        TestDatabase db;
        const db::RecordSet rows = listAssessments(db.connection());
        QHash<QString, QString> status;
        QHash<QString, QString> name;
        // Keying each row by its assessment number keeps the checks below from depending on row
        // order.
        for (const auto& r : rows.rows()) {
            status.insert(r.value(AssessmentListColumn::AssessmentNumber).toString(),
                          r.value(AssessmentListColumn::PaymentStatus).toString());
            name.insert(r.value(AssessmentListColumn::AssessmentNumber).toString(),
                        r.value(AssessmentListColumn::PatientName).toString());
        }
        QCOMPARE(status.value("PA2001"), QStringLiteral("OR0045871"));
        // The payment status holds the receipt number for a paid assessment, nothing for an unpaid
        // one, and REVOKED for a revoked one.
        QCOMPARE(status.value("PA2002"), QString());
        QCOMPARE(status.value("PA2003"), QStringLiteral("REVOKED"));
        QCOMPARE(name.value("PA2002"), QStringLiteral("CRUZ, MARIA LOURDES DIAZ"));
        QCOMPARE(rows.text(3), QStringLiteral("PA2003"));  // newest date first, then last stored
        // The search text CRU finds exactly one of the stored assessments.
        QCOMPARE(searchAssessments(db.connection(), QStringLiteral("CRU")).recordCount(), 1);
    }

    void revokeOnlyWhatIsUnpaidNow_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("paidMeanwhile");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("unpaid") << "PA2002" << false << "";
        QTest::newRow("paid") << "PA2001" << false << "Entry is already Paid.";
        QTest::newRow("revoked") << "PA2003" << false << "Entry is already Revoked.";
        // The receipt number is written into the table directly, after the case is chosen. The
        // refusal must therefore come from the state stored at the moment of the revoke.
        QTest::newRow("paid after the list was read")
            << "PA2002" << true << "Entry is already Paid.";
    }
    void revokeOnlyWhatIsUnpaidNow() {
        QFETCH(QString, number);
        QFETCH(bool, paidMeanwhile);
        QFETCH(QString, refusal);
        TestDatabase db;
        db::Connection& c = db.connection();
        if (paidMeanwhile)
            c.execute(
                QStringLiteral(
                    "UPDATE BILLING.tbCashAssessment SET Ornumber = 'OR0046000' WHERE refnum = ?"),
                {number});
        // The statuses of all the number's lines, with - standing for NULL, so that a refusal can
        // be shown to leave them unchanged.
        const QString before =
            c.open(QStringLiteral("SELECT group_concat(COALESCE(Status, '-')) "
                                  "FROM BILLING.tbCashAssessment WHERE refnum = ?"),
                   {number})
                .text(0);
        try {
            revokeCashAssessment(c, number);
            QVERIFY(refusal.isEmpty());
        } catch (const db::DbError& e) {
            // A refusal arrives as db::DbError carrying exactly the refusal text.
            QCOMPARE(e.message(), refusal);
        }
        const QString after =
            c.open(QStringLiteral("SELECT group_concat(COALESCE(Status, '-')) "
                                  "FROM BILLING.tbCashAssessment WHERE refnum = ?"),
                   {number})
                .text(0);
        // An accepted revoke leaves REVOKED, and a refused one leaves the statuses as they were.
        QCOMPARE(after, refusal.isEmpty() ? QStringLiteral("REVOKED") : before);
        // No REVOKE ASSESSMENT audit line is expected in either case.
        QCOMPARE(auditLines(c, QStringLiteral("REVOKE ASSESSMENT ") + number), 0);
    }

    // The slip read back from its PDF: this run's lines with the routine unit price and
    // the line amount, the total, the heading values, and no line of another run.
    void firstPrintSlip() {
        TestDatabase db;
        db.logIn();
        db::Connection& c = db.connection();
        setReportsFolder(reporttest::programReportsFolder());
        const CashAssessment a = walkInAssessment();
        const QString number = save(c, a);
        // A line under another login sequence, -5, is put into the charge-slip buffer so the slip
        // can be shown to leave it out.
        c.execute(
            QStringLiteral("INSERT INTO CLINICAL_AREA.tbPulmoChargeSlip (LoginSeq, ItemCode, "
                           "Description, Amount) VALUES (-5, 'PAX', 'OTHER RUN LINE', 1)"));
        fillAssessmentSlip(c, QStringLiteral("PA001"), a);
        const SlipPrinter printer{QStringLiteral("JUANA DELA CRUZ"), QStringLiteral("PA001"),
                                  QStringLiteral("ST. LUCIA DEMO MEDICAL CENTER"),
                                  QStringLiteral("1 DEMO ST.")};
        QVERIFY(OpenReport(
            ReportPath(QStringLiteral("AssessSlip.rpt")), QStringLiteral("CLINICAL_AREA"),
            firstPrintSlipValues(a, number, printer, QDateTime(QDate(2026, 12, 14), QTime(9, 5)))));
        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("slip.pdf"));
        reports::writePdf(*Program().CurrentReport->render(), pdf);
        const QString text = reporttest::pdfText(pdf);
        // The slip shows the routine 800.00 as the unit price and the STAT amount as 2,000.00.
        // 2,300.00 is that amount plus the 300.00 fee. PAP002 and MDD001 are department and code
        // joined, and the date and time come from the QDateTime passed in.
        for (const QString& expected :
             {QStringLiteral("ZOR ASSESSMENT NO. PA2005"), QStringLiteral("RODEL ABAD"),
              QStringLiteral("PAP002"), QStringLiteral("SPIROMETRY (SIMPLE)"),
              QStringLiteral("800.00"), QStringLiteral("2,000.00"), QStringLiteral("MDD001"),
              QStringLiteral("2,300.00"), QStringLiteral("12/14/2026 09:05 AM"),
              QStringLiteral("DR. ANTONIO REYES"), QStringLiteral("OPD-CASH"),
              QStringLiteral("ST. LUCIA DEMO MEDICAL CENTER")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral("\n") + text));
        QVERIFY(!text.contains(QStringLiteral("OTHER RUN LINE")));
    }

    void reprintFillsTheStoredLinesWithItsAuditLine() {
        TestDatabase db;
        db.logIn();
        db::Connection& c = db.connection();
        // The reprint fills the buffer for PA2001 under this connection's runLoginSequence.
        fillReprintSlip(c, QStringLiteral("PA001"), QStringLiteral("PA"), QStringLiteral("PA2001"));
        const db::RecordSet buffer =
            c.open(QStringLiteral("SELECT ItemCode, Amount FROM CLINICAL_AREA.tbPulmoChargeSlip "
                                  "WHERE LoginSeq = ? ORDER BY LineNo"),
                   {c.runLoginSequence});
        // PA2001 gives two buffer lines, the first being P002 at 800.00, plus one REPRINT
        // ASSESSMENT audit line.
        QCOMPARE(buffer.recordCount(), 2);
        QCOMPARE(buffer.text("ItemCode"), QStringLiteral("P002"));
        QCOMPARE(buffer.value("Amount").toDouble(), 800.0);
        QCOMPARE(auditLines(c, QStringLiteral("REPRINT ASSESSMENT PA2001")), 1);
    }
};

PULMODESK_TEST_MAIN(TestAssessmentSave)
#include "tst_assessmentsave.moc"
