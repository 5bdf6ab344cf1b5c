/*
 * Tests the request-transaction window: searching by a typed reference, printing the request form
 * and refusing to print. searchFor reuses the one registered window, replaces its search text and
 * calls ShowList. selectReference picks a listed row, and printRequestForm then opens the report
 * viewer, which ModalScript records. printedCount reads the database afterwards to check which
 * table got the printed mark. cleanup empties the registry, the reports folder and the program
 * context, so each test opens a fresh window.
 */
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "assessment/AssessmentWindows.h"
#include "assessment/RequestTransactions.h"
#include "assessment/frmTransaction.h"
#include "platform/database/Connection.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/RecordSetModel.h"
#include "services/ProgramContext.h"
#include "services/reports/ReportService.h"
#include "tests/reports/ReportTestSupport.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

using namespace RequestTransactionColumn;

namespace {

// Only the first column of the first row is read, so the query must put its COUNT(*) there; the
// result is the number of matching rows.
int printedCount(db::Connection& c, const QString& sql) { return c.open(sql).value(0).toInt(); }

// Finds the row whose Reference column equals `reference` and selects it in the grid; if no row
// matches, QFAIL ends the current test.
void selectReference(frmTransaction& w, const QString& reference) {
    const db::RecordSet& rows = w.ui().model->recordSet();
    for (int r = 0; r < rows.recordCount(); ++r)
        if (rows.at(r, Reference).toString() == reference) {
            w.ui().grdList->selectRow(r);
            return;
        }
    // Reached only when the loop found no match, because a match returns before this line.
    QFAIL(qPrintable(QStringLiteral("no row for ") + reference));
}

frmTransaction& searchFor(const QString& typed) {
    frmTransaction& w = FormRegistry::instance().get<frmTransaction>();
    w.showModeless();
    // keyClicks appends to the box, so it is cleared first; otherwise a second search would read,
    // for example, "C5001PANOBODY".
    w.ui().txtTextSearch->clear();
    QTest::keyClicks(w.ui().txtTextSearch, typed);
    // Called directly rather than through a key press, so the list is refreshed before the checks
    // read the model.
    w.ShowList();
    return w;
}

}  // namespace

class TestRequestTransactions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerAssessmentWindows(); }
    void cleanup() {
        FormRegistry::instance().clear();
        // An empty folder is put back so a later test does not print with this test's report
        // files.
        setReportsFolder(QString());
        resetProgramContext();
    }

    // The printed mark goes to the table the reference names, to every line of it, once.
    void printingMarksTheLinesOfItsReference() {
        TestDatabase db;
        db.logIn();
        // The report viewer needs the program's report files, so printing finds its layouts here.
        setReportsFolder(reporttest::programReportsFolder());
        db::Connection& c = db.connection();
        ScriptedMessages messages;
        ModalScript modal;
        // Opening lists the current day, which has no lines in the demo; typed in lower
        // case, the slip number reaches the list in upper case.
        frmTransaction& w = searchFor(QStringLiteral("c5001pa"));
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("No Patient Found.")});
        messages.clear();
        QCOMPARE(w.ui().txtTextSearch->text(), QStringLiteral("C5001PA"));
        QCOMPARE(w.ui().model->rowCount(), 2);
        w.printRequestForm();
        QCOMPARE(modal.opened(), QStringList{QStringLiteral("frmReportViewer")});
        QCOMPARE(printedCount(c, QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbPulmoMaster "
                                                "WHERE RefNum = 'C5001PA' AND Printed = 'Y'")),
                 2);

        // An "OR" reference names the cash-assessment table in billing, so its two lines are
        // counted there and not in the pulmo master table.
        searchFor(QStringLiteral("OR0045871"));
        selectReference(w, QStringLiteral("OR0045871"));
        w.printRequestForm();
        QCOMPARE(printedCount(c, QStringLiteral("SELECT COUNT(*) FROM BILLING.tbCashAssessment "
                                                "WHERE Ornumber = 'OR0045871' AND Printed = 'Y'")),
                 2);
        QVERIFY(messages.calls().isEmpty());
    }

    // A search that finds nothing keeps the rows on show but refuses to print from them;
    // a list that never had rows reads no patient.
    void printingIsRefusedAfterAnEmptySearch() {
        TestDatabase db;
        db.logIn();
        setReportsFolder(reporttest::programReportsFolder());
        ScriptedMessages messages;
        ModalScript modal;
        frmTransaction& w = searchFor(QStringLiteral("NOBODY"));
        w.printRequestForm();
        QCOMPARE(messages.last().prompt, QStringLiteral("No Patient Found."));
        QCOMPARE(messages.last().title, QStringLiteral("Message Alert"));
        searchFor(QStringLiteral("C5001PA"));
        // This search follows one that found two rows, so the model keeps those rows while
        // lastSearchFoundNothing reports the empty result, and printing is refused with the
        // select-patient message.
        searchFor(QStringLiteral("NOBODY"));
        QVERIFY(w.lastSearchFoundNothing());
        QCOMPARE(w.ui().model->rowCount(), 2);
        w.printRequestForm();
        QCOMPARE(messages.last().prompt,
                 QStringLiteral("Can't Print Request Form. Please Select Patient."));
        QVERIFY(modal.opened().isEmpty());
        // Zero confirms that the refused print marked none of the still-visible rows.
        QCOMPARE(printedCount(db.connection(),
                              QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbPulmoMaster "
                                             "WHERE RefNum = 'C5001PA' AND Printed = 'Y'")),
                 0);
    }

    // A lower-case "or" is a charge slip, not a payment.
    void cashReferences() {
        QVERIFY(isCashReference(QStringLiteral("OR0045871")));
        QVERIFY(!isCashReference(QStringLiteral("or0045871")));
        QVERIFY(!isCashReference(QStringLiteral("C5001PA")));
    }
};

PULMODESK_TEST_MAIN(TestRequestTransactions)
#include "tst_requesttransactions.moc"
