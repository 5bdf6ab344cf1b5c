#include <QTest>
#include <QVariant>

#include "platform/database/DbError.h"
#include "tests/reports/DemoReports.h"
#include "tests/support/TestMain.h"

// The cashier's program may store a status with blanks around it: a payment or an assessment is
// revoked when its status without them reads "REVOKED", so each report that reads the cashier's
// lines prints a line stored " REVOKED" or "REVOKED " exactly as one stored "REVOKED".

using namespace demoreports;

class TestRevokedPayments : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aRevokedLinePrintsTheSameWhateverItsBlanks_data();
    void aRevokedLinePrintsTheSameWhateverItsBlanks();
    void theListsReadARevokedLineTheSameWay();
};

void TestRevokedPayments::aRevokedLinePrintsTheSameWhateverItsBlanks_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("assessment");      // the demo assessment whose status is stored
    QTest::addColumn<QString>("whenRevoked");     // what the report prints with it revoked
    QTest::addColumn<QString>("whenNotRevoked");  // and with no status

    const QVariant start = kStart, end = kEnd;
    // In-patient 260087's prepaid peak flow rate, the period's one prepaid payment.
    QTest::newRow("prepaid summary, a paid line")
        << "PulmoMonthlyReport_Prepaid.rpt" << QVariantList{start, end, kCompany, kAddress}
        << "PA1999"
        << "No prepaid in-patient payments in this period."
        << "GRAND TOTAL (1 line(s)) 390.00";
    // Walk-in W102's nebulization of 250.00, unpaid beside out-patient 100003's 150.00.
    QTest::newRow("promissory note, an unpaid assessment")
        << "PromissoryNote.RPT" << QVariantList{start, end, kCompany} << "PA2003"
        << "TOTAL UNPAID 150.00"
        << "TOTAL UNPAID 400.00";
    // Walk-in W101's spirometry of 800.00 on receipt OR0045871.
    QTest::newRow("request form, a receipt's line")
        << "RequestForm.rpt"
        << QVariantList{QStringLiteral("PA"), QStringLiteral("W101"), QStringLiteral("OR0045871"),
                        kUser}
        << "PA2001"
        << "TOTAL 0.00"
        << "P002 SPIROMETRY (SIMPLE) 12/12/2026 1 800.00 TOTAL 800.00";
}

void TestRevokedPayments::aRevokedLinePrintsTheSameWhateverItsBlanks() {
    QFETCH(QString, file);
    QFETCH(QVariantList, values);
    QFETCH(QString, assessment);
    QFETCH(QString, whenRevoked);
    QFETCH(QString, whenNotRevoked);

    Fixture f;
    const auto printedWithStatus = [&](const QVariant& status) {
        f.t.connection().execute(
            QStringLiteral("UPDATE BILLING.tbCashAssessment SET Status = ? WHERE refnum = ?"),
            {status, assessment});
        return f.printed(file, values);
    };
    const QString revoked = printedWithStatus(QStringLiteral("REVOKED"));
    QVERIFY2(revoked.contains(whenRevoked), qPrintable(revoked));
    for (const QString stored : {"REVOKED ", " REVOKED", "  REVOKED  "}) {
        const QString printed = printedWithStatus(stored);
        QVERIFY2(printed == revoked,
                 qPrintable(QStringLiteral("stored \"%1\" prints: %2").arg(stored, printed)));
    }
    // The line counts when it is not revoked, so the comparisons above are about it.
    for (const QVariant& notRevoked : {QVariant(), QVariant(QString())}) {
        const QString printed = printedWithStatus(notRevoked);
        QVERIFY2(printed.contains(whenNotRevoked), qPrintable(printed));
    }
    QVERIFY2(f.messages.calls().isEmpty(), qPrintable(f.messages.texts().join(QLatin1Char('\n'))));
}

// The request list, which opens the request form, leaves out a receipt's revoked line, and the
// assessment list shows an assessment revoked (and refuses to revoke it again), whatever blanks
// the status was stored with.
void TestRevokedPayments::theListsReadARevokedLineTheSameWay() {
    Fixture f;
    db::Connection& c = f.t.connection();
    for (const QString stored : {"REVOKED", "REVOKED ", " REVOKED"}) {
        c.execute(QStringLiteral("UPDATE BILLING.tbCashAssessment SET Status = ? "
                                 "WHERE refnum IN ('PA2001', 'PA2003')"),
                  {stored});
        bool listed = false;
        for (db::RecordSet rs = c.call(QStringLiteral("CLINICAL_AREA.spPulmo_RequestTransaction"),
                                       {QStringLiteral("PA"), QStringLiteral("W101")});
             !rs.eof(); rs.moveNext())
            listed = listed || rs.text("Reference") == QLatin1String("OR0045871");
        QVERIFY2(!listed, qPrintable(stored));
        QString shown;
        for (db::RecordSet rs = c.call(QStringLiteral("CLINICAL_AREA.sp_PulmoAssessment"));
             !rs.eof(); rs.moveNext())
            if (rs.text("refnum") == QLatin1String("PA2003")) shown = rs.text("PaymentStatus");
        QCOMPARE(shown, QStringLiteral("REVOKED"));
        try {
            c.call(QStringLiteral("CLINICAL_AREA.sp_PulmoAssessmentByAssessnum"),
                   {QStringLiteral("PA2003")});
            QFAIL("revoked again");
        } catch (const db::DbError& e) {
            QCOMPARE(e.message(), QStringLiteral("Entry is already Revoked."));
        }
    }
}

PULMODESK_TEST_MAIN(TestRevokedPayments)
#include "tst_revoked_payments.moc"
