/*
 * Tests the nebulization record window, frmNebulization, and the storage function saveNebulization
 * against a test database. The workstation clock is fixed, so the time given on a new
 * administration is known; one slot moves it to the afternoon and back. Each window slot shows the
 * form modeless, types an admission number and finds it, which fills the patient's boxes and binds
 * that admission's rows to the grid. Later actions (new order, add, choose row, edit, save, print)
 * then work on that loaded state. The slots cover numbering of orders per admission, updates in
 * place, the grid headings before and after binding, refusals without a patient or a chosen row,
 * and the printed record's layout.
 */
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>

#include "platform/Clock.h"
#include "platform/database/Connection.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportPages.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/RecordSetModel.h"
#include "results/NebulizationOrders.h"
#include "results/ResultWindows.h"
#include "results/frmNebulization.h"
#include "services/ProgramContext.h"
#include "services/reports/ReportService.h"
#include "tests/reports/ReportTestSupport.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

namespace {

// This admission starts with three administrations all under order 1, so the next new order takes
// number 2; admission 260001 has no rows at all.
const QString kAdmission = QStringLiteral("260003");  // three administrations of order 1

// Shows the registry's form, types the admission into the request box and looks it up; calling it
// again on the same form replaces the previous patient's rows and boxes.
frmNebulization& openFor(const QString& admission) {
    frmNebulization& w = FormRegistry::instance().get<frmNebulization>();
    w.showModeless();
    w.ui().txtRequestEntry->setText(admission);
    w.findAdmission();
    return w;
}

// Callers pass a complete SQL condition; ordering by DateGiven and then TimeGiven puts the earlier
// administration first, which the reads of row 1 rely on.
db::RecordSet stored(db::Connection& c, const QString& where) {
    return c.open(QStringLiteral("SELECT Counter, DoctorOrder, Medicine, Remarks, DateGiven, "
                                 "TimeGiven FROM CLINICAL_AREA.tbPulmoNebulization WHERE ") +
                  where + QStringLiteral(" ORDER BY DateGiven, TimeGiven"));
}

}  // namespace

class TestNebulization : public QObject {
    Q_OBJECT
private slots:
    // New administrations take their time given from this clock, so they store 09:05 unless a slot
    // moves it; cleanupTestCase clears it again.
    void initTestCase() {
        Clock::setWorkstationClock([] { return QDateTime(QDate(2026, 12, 14), QTime(9, 5)); });
        registerResultWindows();
    }
    void cleanupTestCase() { Clock::setWorkstationClock({}); }
    void cleanup() {
        FormRegistry::instance().clear();
        setReportsFolder(QString());
        resetProgramContext();
    }

    // A new order takes the next number at the save; Add records a further administration
    // under it; the texts, quotes included, are stored as typed and read back.
    void newOrderSavesAndReloads() {
        TestDatabase db;
        db.logIn();
        db::Connection& c = db.connection();
        ScriptedMessages messages;
        frmNebulization& w = openFor(kAdmission);
        QCOMPARE(w.ui().txtFName->text(), QStringLiteral("EDUARDO"));
        QCOMPARE(w.ui().model->rowCount(), 3);
        // newOrder only shows the entry panel; the order number is given at save, here 2 because
        // order 1 already exists.
        w.newOrder();
        QVERIFY(w.ui().pctEntry->isVisibleTo(&w));
        // Blanks at both ends and both kinds of quote must come back unchanged, so the text is
        // neither trimmed nor altered by SQL quoting.
        const QString order = QStringLiteral("  IPRATROPIUM 'STAT' \"Q6\"  ");
        w.ui().txtDocOrder->setPlainText(order);
        w.ui().txtMedicine->setPlainText(QStringLiteral("IPRATROPIUM 500MCG"));
        w.ui().txtRemarks->setPlainText(QStringLiteral("pt's first dose"));
        w.save();
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("New Record was Saved.")});
        // After saving, the form holds order 2, the entry panel is hidden and the grid is reloaded
        // with four rows.
        QCOMPARE(w.orderNumber(), 2);
        QVERIFY(!w.ui().pctEntry->isVisibleTo(&w));
        QCOMPARE(w.ui().model->rowCount(), 4);

        // Moving the clock to 13:05 gives the added administration a different time from the
        // first; it is put back after the save, so later steps see 09:05 again.
        Clock::setWorkstationClock([] { return QDateTime(QDate(2026, 12, 14), QTime(13, 5)); });
        // Add keeps the current order number but clears the medicine box for the new
        // administration.
        w.addAdministration();
        QCOMPARE(w.ui().txtMedicine->toPlainText(), QString());
        w.ui().txtMedicine->setPlainText(QStringLiteral("IPRATROPIUM 250MCG"));
        w.save();
        Clock::setWorkstationClock([] { return QDateTime(QDate(2026, 12, 14), QTime(9, 5)); });

        // Both rows of order 2 share the typed doctor's order and remarks; the first was given at
        // 09:05 and the second at 13:05.
        const db::RecordSet rows = stored(c, QStringLiteral("IdNum = '260003' AND Counter = 2"));
        QCOMPARE(rows.recordCount(), 2);
        QCOMPARE(rows.text(QStringLiteral("DoctorOrder")), order);
        QCOMPARE(rows.text(QStringLiteral("Remarks")), QStringLiteral("pt's first dose"));
        QCOMPARE(rows.text(QStringLiteral("TimeGiven")), QStringLiteral("09:05:00"));
        QCOMPARE(rows.at(1, QStringLiteral("Medicine")).toString(),
                 QStringLiteral("IPRATROPIUM 250MCG"));
        QCOMPARE(rows.at(1, QStringLiteral("TimeGiven")).toString(), QStringLiteral("13:05:00"));

        // Chosen again, the row brings every one of its fields back.
        w.ui().txtDocOrder->setPlainText(QStringLiteral("SOMETHING ELSE"));
        // Grid row 4, the fifth row, is the 13:05 administration; chooseRow must overwrite the
        // doctor's order that was just edited with the stored text.
        w.ui().grdNeb->selectRow(4);
        w.chooseRow();
        QCOMPARE(w.ui().txtDocOrder->toPlainText(), order);
        QCOMPARE(w.ui().txtMedicine->toPlainText(), QStringLiteral("IPRATROPIUM 250MCG"));
        QCOMPARE(w.ui().dtpTimeGiven->time(), QTime(13, 5));
        QCOMPARE(w.orderNumber(), 2);
        // Saving a chosen row again changes it in place.
        w.ui().txtRemarks->setPlainText(QStringLiteral("REPEATED"));
        // Five rows remain after this save, so it updated the chosen row instead of adding a
        // sixth; only that row carries the new remark.
        w.save();
        QCOMPARE(stored(c, QStringLiteral("IdNum = '260003'")).recordCount(), 5);
        QCOMPARE(stored(c, QStringLiteral("Remarks = 'REPEATED'")).recordCount(), 1);
    }

    // Two workstations that both opened a new order for one admission save two orders.
    void newOrdersOfTwoWorkstationsGetTwoNumbers() {
        // Without logging in, saveNebulization is called directly on two connections with entries
        // for the same admission; numbers count per admission, so 2 and 3 follow order 1, while
        // 260001 starts at 1.
        TestDatabase db;
        NebulizationEntry entry;
        entry.IdNum = kAdmission;
        entry.OrderDate = QDateTime(QDate(2026, 12, 14), QTime(9, 0));
        entry.DateGiven = QDate(2026, 12, 14);
        entry.TimeGiven = QTime(9, 0);
        QCOMPARE(saveNebulization(db.connection(), entry), 2);
        auto other = db.openAnother();
        QCOMPARE(saveNebulization(*other, entry), 3);
        entry.IdNum = QStringLiteral("260001");
        QCOMPARE(saveNebulization(db.connection(), entry), 1);
    }

    // Before a patient is chosen the grid shows the header format text; bound rows bring
    // the table's own headings.
    void headerFormatOnLoad() {
        TestDatabase db;
        db.logIn();
        frmNebulization& w = FormRegistry::instance().get<frmNebulization>();
        w.showModeless();
        const QStringList expected = {"Date Order", "Doctor's Order", "Date",
                                      "Time",       "Medicine",       "Remarks"};
        QStringList shown;
        // Before binding, the model holds only the header format texts, and some of its columns
        // are hidden; only the visible headings are compared.
        QAbstractItemModel* model = w.ui().grdNeb->model();
        for (int c = 0; c < model->columnCount(); ++c)
            if (!w.ui().grdNeb->isColumnHidden(c))
                shown << model->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(shown, expected);
        QCOMPARE(model->rowCount(), 0);
        // The same model object is checked after openFor reuses the registered form, so its rows
        // and headings now come from the bound table.
        openFor(kAdmission);
        QCOMPARE(model->rowCount(), 3);
        // Bound rows are headed by the table's fields, in words.
        QCOMPARE(model->headerData(NebulizationColumn::OrderDate, Qt::Horizontal).toString(),
                 QStringLiteral("Order Date"));
    }

    // Without a patient, new order, edit and print each refuse with the same message. A patient
    // without rows then clears the previous patient's grid and boxes, and edit asks for a chosen
    // order without opening the panel or any modal window.
    void refusals() {
        TestDatabase db;
        db.logIn();
        ScriptedMessages messages;
        ModalScript modal;
        frmNebulization& w = FormRegistry::instance().get<frmNebulization>();
        w.showModeless();
        // Member-function pointers let the three actions run in one loop, and each must add
        // exactly one message.
        for (auto action : {&frmNebulization::newOrder, &frmNebulization::editOrder,
                            &frmNebulization::printRecord})
            (w.*action)();
        QCOMPARE(messages.texts(),
                 QStringList(3, QStringLiteral("Can't proceed without Patient Name.")));
        // A patient without rows: the grid and boxes of the previous one are gone, and
        // there is no row to edit.
        openFor(kAdmission);
        w.ui().txtDocOrder->setPlainText(QStringLiteral("OLD ORDER"));
        openFor(QStringLiteral("260001"));
        QCOMPARE(w.ui().model->rowCount(), 0);
        QCOMPARE(w.ui().txtDocOrder->toPlainText(), QString());
        messages.clear();
        w.editOrder();
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("Please choose an order in the list first.")});
        QVERIFY(!w.ui().pctEntry->isVisibleTo(&w));
        QVERIFY(modal.opened().isEmpty());
    }

    // Prints the admission's record to a PDF from inside the viewer handler, then checks the
    // extracted text: the heading line appears once and unbroken, dates and user codes appear
    // whole, and a line feed stored in a remark splits it over two lines.
    void printsTheAdmissionsRecord() {
        TestDatabase db;
        db.logIn();
        setReportsFolder(reporttest::programReportsFolder());
        ScriptedMessages messages;
        ModalScript modal;
        // A remark of two lines keeps them on paper.
        db.connection().execute(QStringLiteral(
            "INSERT INTO CLINICAL_AREA.tbPulmoNebulization (IdNum, OrderDate, DoctorOrder, "
            "DateGiven, TimeGiven, Medicine, Remarks, UserID, Counter) VALUES ('260003', "
            "'2026-12-10 13:45:00', 'SALBUTAMOL', '2026-12-11', '02:30:00', 'SALBUTAMOL', "
            "'FIRST' || char(10) || 'NEXT', 'PA002', 1)"));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("record.pdf"));
        // The rendered report is written to the PDF inside the viewer's handler, while the viewer
        // is open.
        modal.on(QStringLiteral("frmReportViewer"),
                 [&](Form&) { reports::writePdf(*Program().CurrentReport->render(), pdf); });
        frmNebulization& w = openFor(kAdmission);
        w.printRecord();
        QCOMPARE(modal.opened(), QStringList{QStringLiteral("frmReportViewer")});
        QVERIFY(messages.calls().isEmpty());
        // No column breaks a date, a code or a heading inside a word.
        QStringList lines;
        // simplified() collapses the runs of spaces that the extracted text has between columns,
        // so a line compares as single-spaced words.
        for (const QString& line : reporttest::pdfText(pdf).split(QLatin1Char('\n')))
            lines << line.simplified();
        const QString text = lines.join(QLatin1Char('\n'));
        // Exactly one line must hold every heading in order, so no heading was wrapped inside a
        // word and none is repeated.
        QVERIFY2(lines.filter(QStringLiteral("Order Date Ordered Doctor's Order Date Time "
                                             "Medicine Remarks By"))
                         .size() == 1,
                 qPrintable(text));
        for (const char* word : {"12/10/2026", "12/11/2026", "PA002", "PA001"})
            QVERIFY2(text.contains(QLatin1String(word)), word);
        const qsizetype first = lines.indexOf(QRegularExpression(QStringLiteral(".*FIRST.*")));
        QVERIFY2(first >= 0, qPrintable(text));
        // Two short words that would share a line of the column: the stored line break parts them.
        QVERIFY(!lines.at(first).contains(QStringLiteral("NEXT")));
        QVERIFY2(lines.value(first + 1).contains(QStringLiteral("NEXT")), qPrintable(text));
    }
};

PULMODESK_TEST_MAIN(TestNebulization)
#include "tst_nebulization.moc"
