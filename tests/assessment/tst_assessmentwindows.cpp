/*
 * Qt Test slots drive the assessment entry window and the assessment list window against a fresh
 * test database per slot. Helpers in the anonymous namespace stand in for a user: they type keys
 * into the item grid, pick a patient kind and look the patient up, name doctor D001, and leave a
 * line priced. Each slot logs in, scripts message boxes with ScriptedMessages (and modal windows
 * with ModalScript where one opens), then checks grid cells, the recorded messages and the rows
 * stored. initTestCase pins the workstation clock and registers the windows once, and cleanup
 * clears the form registry, the reports folder and the program context between slots.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "assessment/AssessmentLine.h"
#include "assessment/AssessmentWindows.h"
#include "assessment/frmAssessment.h"
#include "assessment/frmListAssessment.h"
#include "platform/Clock.h"
#include "platform/database/Connection.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/ItemGrid.h"
#include "platform/ui/RecordSetModel.h"
#include "services/ProgramContext.h"
#include "services/reports/ReportService.h"
#include "tests/reports/ReportTestSupport.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

using namespace AssessColumn;

namespace {

// Each character is sent as its own key click to the grid's key target, as a user would type it.
// toLatin1 yields 0 for a character outside Latin-1, so only plain codes and digits belong here.
void type(ItemGrid& grid, const QString& text) {
    for (const QChar c : text) QTest::keyClick(grid.keyTarget(), c.toLatin1());
}
// With no text this only presses Return, which the tests use to accept a cell as it stands, such
// as the default type or a quantity of 1.
void enter(ItemGrid& grid, const QString& text = QString()) {
    type(grid, text);
    QTest::keyClick(grid.keyTarget(), Qt::Key_Return);
}

// The window comes from the form registry, so repeated calls within a slot reach the same instance
// until cleanup clears the registry.
frmAssessment& openEntry() {
    auto& w = FormRegistry::instance().get<frmAssessment>();
    w.showModeless();
    return w;
}

// Finds the patient of the kind (0 walk-in, 1 out-patient, 2 in-patient) by the text.
void findPatient(frmAssessment& w, int kind, const QString& text) {
    // The kind is clicked before the name is set because changing the kind empties the name box
    // (patientKinds checks this), which would erase text set first.
    w.ui().optType[kind]->click();
    w.ui().txtSname->setText(text);
    w.findPatient();
}

void enterDoctor(frmAssessment& w) {
    // setText alone is not a look-up: only enterDoctorCode fills the doctor and makes the code
    // count for the save, as doctorCodeTypedOverIsRefused shows.
    w.ui().txtDoctorID->setText(QStringLiteral("D001"));
    w.enterDoctorCode();
}

QString cell(frmAssessment& w, int row, int column) {
    // Rows are counted from 1 for the first item line, as every caller passes row 1 or 2.
    return w.ui().grdTable->GetCellText(row, column);
}

// The lines stored under the next assessment number of the test hospital.
int storedAssessmentLines(TestDatabase& db) {
    // A count of 0 is how the refusal tests prove that nothing reached the table.
    return db.connection()
        .open(
            QStringLiteral("SELECT COUNT(*) FROM BILLING.tbCashAssessment WHERE refnum = 'PA2005'"))
        .value(0)
        .toInt();
}

// Finds the patient, names doctor D001 and puts the cursor on line 1's Department.
ItemGrid& readyForLines(frmAssessment& w, int kind, const QString& patient) {
    findPatient(w, kind, patient);
    enterDoctor(w);
    ItemGrid& grid = *w.ui().grdTable;
    // The grid takes the focus first so that the key clicks sent by type() and enter() land in its
    // cells.
    grid.setFocus();
    grid.SetCurrentCell(1, Department);
    return grid;
}

// An out-patient (class A) with line 1 priced as P003 at 1,200.00, the cursor on line 2.
frmAssessment& openWithPricedAbg() {
    frmAssessment& w = openEntry();
    // Kind 1 is the out-patient option; patient 100003 is looked up as room class A.
    ItemGrid& grid = readyForLines(w, 1, QStringLiteral("100003"));
    enter(grid, QStringLiteral("PA"));
    enter(grid, QStringLiteral("P003"));
    enter(grid);  // type
    enter(grid);  // quantity 1
    return w;
}

}  // namespace

class TestAssessmentWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // A fixed workstation instant keeps any date-dependent behaviour of the windows the same
        // on every run.
        Clock::setWorkstationClock([] { return QDateTime(QDate(2026, 12, 14), QTime(9, 0)); });
        registerAssessmentWindows();
    }
    // An empty function hands the clock back to its default source.
    void cleanupTestCase() { Clock::setWorkstationClock({}); }
    void cleanup() {
        // Clearing the registry after each slot makes the next openEntry build a new window
        // instead of reusing one left in some state.
        FormRegistry::instance().clear();
        setReportsFolder(QString());
        resetProgramContext();
    }

    // Runs once per setting, each time on its own database: the walk-in option shows only when
    // allowed, out-patient is preselected, and saving and exams stay disabled until a patient is
    // found.
    void openingFollowsTheWalkInSetting() {
        for (bool allowed : {false, true}) {
            TestDatabase db;
            db.logIn();
            Program().HospIsAllowWalkInEntry = allowed;
            ScriptedMessages messages;
            frmAssessment& w = openEntry();
            QCOMPARE(w.ui().optType[0]->isVisible(), allowed);
            QVERIFY(w.ui().optType[1]->isChecked());
            QVERIFY(!w.ui().cmdSave->isEnabled());
            QVERIFY(!w.ui().fraExams->isEnabled());
            // Unloading before the next iteration lets that iteration's window open under the
            // other setting.
            w.unload();
        }
    }

    void patientKinds() {
        TestDatabase db;
        db.logIn();
        Program().HospIsAllowWalkInEntry = true;
        ScriptedMessages messages;
        ModalScript modal;
        frmAssessment& w = openEntry();
        findPatient(w, 1, QStringLiteral("100003"));
        // An out-patient's ID box receives the number the look-up stores, a walk-in's the text
        // CASH, and an in-patient's the admission number itself.
        QCOMPARE(w.ui().txtIDNum->text(), QStringLiteral("T100003C"));
        QCOMPARE(w.ui().txtRoomClassID->text(), QStringLiteral("A"));
        QVERIFY(w.ui().cmdSave->isEnabled());
        findPatient(w, 0, QStringLiteral("W101"));
        QCOMPARE(w.ui().txtIDNum->text(), QStringLiteral("CASH"));
        QCOMPARE(w.ui().txtSname->text(), QStringLiteral("PASCUAL"));
        findPatient(w, 2, QStringLiteral("260002"));
        QCOMPARE(w.ui().txtIDNum->text(), QStringLiteral("260002"));
        QCOMPARE(w.ui().txtRoomClassID->text(), QStringLiteral("H"));
        QCOMPARE(w.station(), QStringLiteral("ICU"));
        // Any patient change forgets the intensive-care station.
        w.ui().optType[1]->click();
        QCOMPARE(w.station(), QString());
        QCOMPARE(w.ui().txtSname->text(), QString());
        QVERIFY(w.ui().cmdSave->isEnabled());
    }

    // PZN: an in-patient in intensive care takes RateE; STAT and the quantity recompute
    // the amount, and entering a filled cell keeps its value.
    void examLineFollowsEveryChange() {
        TestDatabase db;
        db.logIn();
        // The client name PZN is what lets room class H be priced here; refusedCodes shows the
        // same class refused without it.
        Program().HospClientName = QStringLiteral("PZN");
        ScriptedMessages messages;
        frmAssessment& w = openEntry();
        ItemGrid& grid = readyForLines(w, 2, QStringLiteral("260002"));
        // Lower-case input is stored upper-case, and Enter moves the cursor on to Code.
        enter(grid, QStringLiteral("pa"));
        QCOMPARE(cell(w, 1, Department), QStringLiteral("PA"));
        QCOMPARE(grid.CurrentColumn(), int(Code));
        enter(grid, QStringLiteral("P001"));
        QCOMPARE(cell(w, 1, Particular),
                 QStringLiteral("SPIROMETRY (PRE AND POST BRONCHODILATOR)"));
        QCOMPARE(cell(w, 1, RoutinePrice), QStringLiteral("2100.00"));
        QCOMPARE(grid.CurrentColumn(), int(Type));
        QCOMPARE(cell(w, 1, Type), QStringLiteral("ROUTINE"));
        enter(grid);
        QCOMPARE(grid.CurrentColumn(), int(Quantity));
        QCOMPARE(cell(w, 1, Amount), QStringLiteral("2100.00"));
        enter(grid, QStringLiteral("2"));
        QCOMPARE(cell(w, 1, Amount), QStringLiteral("4200.00"));
        QCOMPARE(grid.CurrentRow(), 2);
        QCOMPARE(grid.CurrentColumn(), int(Department));
        // Back to the type: STAT reprices price and amount; the quantity stays 2.
        grid.SetCurrentCell(1, Type);
        QCOMPARE(cell(w, 1, Type), QStringLiteral("ROUTINE"));
        // Typing S picks STAT; the expected figures are 2625.00 × 2 = 5250.00, and the gross total
        // follows the line.
        enter(grid, QStringLiteral("S"));
        QCOMPARE(cell(w, 1, Type), QStringLiteral("STAT"));
        QCOMPARE(cell(w, 1, Price), QStringLiteral("2625.00"));
        QCOMPARE(cell(w, 1, Amount), QStringLiteral("5250.00"));
        QCOMPARE(cell(w, 1, Quantity), QStringLiteral("2"));
        QCOMPARE(w.ui().txtGross->text(), QStringLiteral("5250.00"));
        QVERIFY(messages.texts().isEmpty());
        w.ui().txtSname->clear();
        w.unload();
    }

    void refusedCodes() {
        TestDatabase db;
        db.logIn();
        // A same-day request for item P002 under admission 260001, in status X, makes P002 count
        // as already charged for that patient.
        db.connection().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbPulmoMaster (HospNum, "
                                               "IDNum, ItemID, RevenueID, RefNum, "
                                               "transdate, requeststatus) VALUES ('100001', "
                                               "'260001', 'P002', 'PA', 'C77PA', ?, 'X')"),
                                {db::isoDateTime(db.connection().serverNow())});
        ScriptedMessages messages;
        frmAssessment& w = openEntry();
        ItemGrid& grid = *w.ui().grdTable;
        // Class H outside PZN has no rate: refused with its reason, nothing priced.
        findPatient(w, 2, QStringLiteral("260002"));
        grid.setFocus();
        grid.SetCurrentCell(1, Department);
        enter(grid, QStringLiteral("PA"));
        enter(grid, QStringLiteral("P001"));
        // Class H has no rate outside PZN: the prompt gives that reason and the cursor stays on
        // Code, though the item's name is still filled in.
        QVERIFY(messages.last().prompt.contains(QStringLiteral("\"H\" has no exam rate")));
        QCOMPARE(grid.CurrentColumn(), int(Code));
        QCOMPARE(cell(w, 1, Particular), QStringLiteral("RESPIRATORY THERAPY"));
        // A duplicate is refused twice over and its code emptied; the same-day remark
        // comes first and does not stop the look-up.
        findPatient(w, 2, QStringLiteral("260001"));
        grid.SetCurrentCell(1, Department);
        enter(grid, QStringLiteral("PA"));
        enter(grid, QStringLiteral("P002"));
        // The already-charged remark is shown but the line is still priced, at 960.00.
        QVERIFY(
            messages.texts().last().startsWith(QStringLiteral("Item P002 was already charged")));
        QCOMPARE(cell(w, 1, RoutinePrice), QStringLiteral("960.00"));
        messages.clear();
        enter(grid);  // type
        enter(grid);  // quantity: on to a new line
        QCOMPARE(grid.CurrentRow(), 2);
        enter(grid, QStringLiteral("PA"));
        enter(grid, QStringLiteral("P002"));
        // mid(1) skips the first message, the same-day remark again, leaving the two refusals of
        // the second P002 on the same entry.
        QCOMPARE(messages.texts().mid(1), (QStringList{QStringLiteral("Exam already selected."),
                                                       QStringLiteral("Invalid Code.")}));
        QCOMPARE(cell(w, 2, Code), QString());
        w.ui().txtSname->clear();
        w.unload();
    }

    void saveAndPrint() {
        TestDatabase db;
        db.logIn();
        setReportsFolder(reporttest::programReportsFolder());
        ScriptedMessages messages;
        ModalScript modal;
        frmAssessment& w = openEntry();
        findPatient(w, 1, QStringLiteral("100003"));
        // No doctor: refused, nothing stored.
        w.save(false);
        QCOMPARE(messages.last().prompt,
                 QStringLiteral("Incomplete Data. Enter requesting doctor."));
        enterDoctor(w);
        ItemGrid& grid = *w.ui().grdTable;
        grid.setFocus();
        grid.SetCurrentCell(1, Department);
        enter(grid, QStringLiteral("MD"));
        // A doctor's-fee line skips Type and Quantity: the cursor goes straight to Amount for the
        // fee to be typed.
        enter(grid, QStringLiteral("D001"));
        QCOMPARE(grid.CurrentColumn(), int(Amount));
        enter(grid, QStringLiteral("500"));
        QCOMPARE(cell(w, 1, Amount), QStringLiteral("500.00"));
        QCOMPARE(w.ui().txtGross->text(), QStringLiteral("500.00"));
        w.save(true);
        QCOMPARE(messages.texts().last(), QStringLiteral("Data Successfully Saved!"));
        QVERIFY(modal.opened().contains(QStringLiteral("frmReportViewer")));
        // A successful save unloads the window and opens the report viewer; PA2005 is the number
        // the stored line is checked under.
        QVERIFY(!w.isLoaded());
        const db::RecordSet stored = db.connection().open(
            QStringLiteral("SELECT * FROM BILLING.tbCashAssessment WHERE refnum = 'PA2005'"));
        QCOMPARE(stored.recordCount(), 1);
        QCOMPARE(stored.text("IdNum"), QStringLiteral("T100003C"));
        QCOMPARE(stored.text("Description"), QStringLiteral("(PF) DR. REYES, ANTONIO"));
        QCOMPARE(stored.value("Amount").toDouble(), 500.0);
    }

    // Esc leaves a cell with its text as typed; a priced line whose Department or Code was
    // typed over that way (or re-entered to another department) keeps the old item's price,
    // so the save refuses it, naming the line and the cell, with the cursor put there.
    void lineTypedOverAfterPricingIsRefused_data() {
        // Each row names the cell typed over, the text, the key that leaves the cell, and the
        // value the line was priced for.
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("leavingKey");
        QTest::addColumn<QString>("priced");
        QTest::newRow("another exam's code")
            << int(Code) << "P001" << int(Qt::Key_Escape) << "P003";
        QTest::newRow("no exam at all") << int(Code) << "ZZZ9" << int(Qt::Key_Escape) << "P003";
        QTest::newRow("another department")
            << int(Department) << "CS" << int(Qt::Key_Escape) << "PA";
        // Return on Department still leaves the old item's price, so this row is refused like the
        // Escape rows.
        QTest::newRow("another department accepted")
            << int(Department) << "CS" << int(Qt::Key_Return) << "PA";
    }
    void lineTypedOverAfterPricingIsRefused() {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(int, leavingKey);
        QFETCH(QString, priced);
        TestDatabase db;
        db.logIn();
        ScriptedMessages messages;
        frmAssessment& w = openWithPricedAbg();
        ItemGrid& grid = *w.ui().grdTable;
        QCOMPARE(cell(w, 1, Amount), QStringLiteral("1200.00"));
        grid.SetCurrentCell(1, column);
        type(grid, typed);
        QTest::keyClick(grid.keyTarget(), Qt::Key(leavingKey));
        QCOMPARE(cell(w, 1, column), typed);
        // The amount stays at 1200.00 because leaving the cell this way does not reprice the line.
        QCOMPARE(cell(w, 1, Amount), QStringLiteral("1200.00"));
        // The cursor is moved away first so the check below shows the save putting it back on the
        // offending cell.
        grid.SetCurrentCell(2, Department);
        messages.clear();
        w.ui().cmdSave->click();
        const QString caption =
            column == Code ? QStringLiteral("Code") : QStringLiteral("Department");
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("The %1 of line 1 reads \"%2\", but the line was "
                                            "priced for \"%3\". Type \"%3\" back, or press "
                                            "Enter in that cell to look the line up again. "
                                            "Nothing was saved.")
                                 .arg(caption, typed, priced)});
        QCOMPARE(messages.last().title, QStringLiteral("Assessment"));
        QCOMPARE(grid.CurrentRow(), 1);
        QCOMPARE(grid.CurrentColumn(), column);
        QVERIFY(w.isLoaded());
        QCOMPARE(storedAssessmentLines(db), 0);
        w.ui().txtSname->clear();
        w.unload();
    }

    // A code typed over and then looked up prices the new item, and the line saves.
    void lineLookedUpAgainSaves() {
        TestDatabase db;
        db.logIn();
        ScriptedMessages messages;
        frmAssessment& w = openWithPricedAbg();
        ItemGrid& grid = *w.ui().grdTable;
        grid.SetCurrentCell(1, Code);
        type(grid, QStringLiteral("P001"));
        QTest::keyClick(grid.keyTarget(), Qt::Key_Escape);
        // Enter on the Code cell, with P001 already in it, looks the line up again; for this
        // class-A patient P001 prices at 1500.00.
        grid.SetCurrentCell(1, Code);
        enter(grid);
        QCOMPARE(cell(w, 1, Amount), QStringLiteral("1500.00"));
        QCOMPARE(w.ui().txtGross->text(), QStringLiteral("1500.00"));
        w.ui().cmdSave->click();
        QCOMPARE(messages.texts().last(), QStringLiteral("Data Successfully Saved!"));
        QVERIFY(!w.isLoaded());
        const db::RecordSet stored = db.connection().open(QStringLiteral(
            "SELECT ItemID, Amount FROM BILLING.tbCashAssessment WHERE refnum = 'PA2005'"));
        QCOMPARE(stored.recordCount(), 1);
        QCOMPARE(stored.text("ItemID"), QStringLiteral("P001"));
        QCOMPARE(stored.value("Amount").toDouble(), 1500.0);
    }

    // The doctor code is stored only as the look-up put it: D002 typed over as D0022 is
    // refused with the focus in the code box; the looked-up code saves.
    void doctorCodeTypedOverIsRefused() {
        TestDatabase db;
        db.logIn();
        ScriptedMessages messages;
        frmAssessment& w = openWithPricedAbg();
        w.activateWindow();
        w.ui().txtDoctorID->setText(QStringLiteral("D002"));
        w.enterDoctorCode();
        QCOMPARE(w.ui().txtDoctor->text(), QStringLiteral("DR. ELENA GONZALES"));
        // The box now differs from the looked-up code; without Enter the save treats the doctor as
        // missing.
        w.ui().txtDoctorID->setText(QStringLiteral("D0022"));  // no Enter
        messages.clear();
        w.ui().cmdSave->click();
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("Incomplete Data. Enter requesting doctor.")});
        // The refusal returns the focus to the code box so the user can retype it.
        QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.ui().txtDoctorID));
        QVERIFY(w.isLoaded());
        QCOMPARE(storedAssessmentLines(db), 0);
        // Putting back the looked-up text is enough for the save to go through; no second look-up
        // is made.
        w.ui().txtDoctorID->setText(QStringLiteral("D002"));
        w.ui().cmdSave->click();
        QVERIFY(!w.isLoaded());
        const db::RecordSet stored = db.connection().open(QStringLiteral(
            "SELECT DoctorID FROM BILLING.tbCashAssessment WHERE refnum = 'PA2005'"));
        QCOMPARE(stored.text(0), QStringLiteral("D002"));
    }

    void listRevokesAndReprints() {
        TestDatabase db;
        db.logIn();
        setReportsFolder(reporttest::programReportsFolder());
        ScriptedMessages messages;
        ModalScript modal;
        auto& list = FormRegistry::instance().get<frmListAssessment>();
        list.showModeless();
        // The test data holds five assessments for the list to show on opening.
        QCOMPARE(list.rowCount(), 5);
        // Column 3 of the listed record set holds the assessment number; a matching row is
        // selected so revoke and reprint act on it.
        const auto selectNumber = [&](const QString& number) {
            const db::RecordSet& rows = list.ui().model->recordSet();
            for (int r = 0; r < rows.recordCount(); ++r)
                if (rows.rows()[r][3].toString() == number) list.ui().mfgrdPatient->selectRow(r);
        };
        selectNumber(QStringLiteral("PA2001"));
        list.revoke();
        // A paid entry is not revoked, yet it can still be reprinted, and each reprint adds one
        // audit-log action naming the number.
        QCOMPARE(messages.last().prompt, QStringLiteral("Entry is already Paid."));
        list.reprint();
        QVERIFY(modal.opened().contains(QStringLiteral("frmReportViewer")));
        QCOMPARE(db.connection()
                     .open(QStringLiteral("SELECT COUNT(*) FROM BUILD_FILE.tbUserUpdateLog "
                                          "WHERE Action = 'REPRINT ASSESSMENT PA2001'"))
                     .value(0)
                     .toInt(),
                 1);
        selectNumber(QStringLiteral("PA2002"));
        list.revoke();
        QCOMPARE(messages.last().prompt, QStringLiteral("Data is Successfully Revoked."));
        // A successful revoke closes the list, so it is shown again before searching.
        QVERIFY(!list.isLoaded());
        list.showModeless();
        list.ui().txtAssesNo->setText(QStringLiteral("CRUZ"));
        list.search();
        QCOMPARE(list.rowCount(), 1);
        // Column 5 of the row found shows the revoked state.
        QCOMPARE(list.ui().model->recordSet().text(5), QStringLiteral("REVOKED"));
        // No to the double-click question closes the window without revoking.
        messages.answer(vbNo);
        list.confirmRevoke();
        QVERIFY(!list.isLoaded());
    }
};

PULMODESK_TEST_MAIN(TestAssessmentWindows)
#include "tst_assessmentwindows.moc"
