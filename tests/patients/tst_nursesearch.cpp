/*
 * Tests the nurse's patient search window, which lists patients in a QTableWidget and re-filters
 * on each key typed into one of three search boxes. expectedNumbers works out the reference list
 * straight from the database with SQL, and the grid's admission column is compared with it after
 * sorting, so neither row order nor fixture counts are fixed. Column 0 holds the "&gt;" marker of
 * the clicked row, column 1 the hospital number and column 2 the admission number. Clicking a row
 * marks it and enables the procedure menu, and a double-click on an out-patient row whose bill is
 * closed is refused. Each test ends with unload().
 */
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "patients/frmSearchPatient.h"
#include "platform/database/Connection.h"
#include "platform/ui/FormRegistry.h"
#include "services/ProgramContext.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

namespace {

frmSearchPatient& openWindow() {
    frmSearchPatient& w = FormRegistry::instance().get<frmSearchPatient>();
    w.showModeless();
    return w;
}

// Missing items read as an empty string, so the single empty row left by a failed search compares
// as QStringList{QString()}.
QString cell(frmSearchPatient& w, int row, int column) {
    const QTableWidgetItem* item = w.ui().MSHFlexList->item(row, column);
    return item ? item->text() : QString();
}

QStringList listColumn(frmSearchPatient& w, int c) {
    QStringList values;
    for (int r = 0; r < w.ui().MSHFlexList->rowCount(); ++r) values << cell(w, r, c);
    return values;
}

// What the list must show: the admitted in-patients ('A') or the registrations ('O')
// whose patient's last name begins with `prefix`.
QStringList expectedNumbers(TestDatabase& t, const QString& kind,
                            const QString& prefix = QString()) {
    // Admitted in-patients are tbPatient rows with no DcrDate; registrations are tbOutPatient rows
    // whose OPDStatus is not 'R'. The LEFT JOIN with COALESCE keeps rows without a master record.
    // With no prefix the pattern is "%", which matches the '' that COALESCE gives for a missing
    // last name, so such rows count as listed.
    const QString sql =
        kind == QLatin1String("A")
            ? QStringLiteral(
                  "SELECT P.IdNum FROM PATIENT_DATA.tbPatient P LEFT JOIN PATIENT_DATA.tbMaster M "
                  "ON M.HospNum = P.HospNum WHERE P.DcrDate IS NULL AND COALESCE(M.LastName, '') "
                  "LIKE ?")
            : QStringLiteral(
                  "SELECT P.IdNum FROM PATIENT_DATA.tbOutPatient P LEFT JOIN PATIENT_DATA.tbMaster "
                  "M "
                  "ON M.HospNum = P.HospNum WHERE COALESCE(P.OPDStatus, '') <> 'R' "
                  "AND COALESCE(M.LastName, '') LIKE ?");
    // The reference query goes through the connection returned by openAnother(), not through
    // t.connection().
    const db::RecordSet rs = t.openAnother()->open(sql, {prefix + QStringLiteral("%")});
    QStringList numbers;
    for (int r = 0; r < rs.recordCount(); ++r) numbers << rs.at(r, 0).toString();
    // Sorted so it can be compared with sorted(listColumn(...)) whatever order the window lists
    // rows in.
    numbers.sort();
    return numbers;
}

QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

// Returns -1 when the admission is not listed, which the tests check with &gt;= 0.
int rowOf(frmSearchPatient& w, const QString& admissionNumber) {
    return listColumn(w, 2).indexOf(admissionNumber);
}

// Clicks the centre of the row's column-1 cell. With twice set, a double-click follows the single
// click, so the row is marked first, as the closed-bill test relies on.
void clickRow(frmSearchPatient& w, int row, bool twice = false) {
    QTableWidget* list = w.ui().MSHFlexList;
    const QPoint at = list->visualRect(list->model()->index(row, 1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    if (twice) QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Sends the FocusIn event directly, so the box's focus handling runs without needing an active
// window.
void enterBox(frmSearchPatient& w, int index) {
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(w.ui().txtSearch[index], &in);
}

const QString kClosedBill = QStringLiteral(
    "Cannot post charges because the patient's account has already been closed. \r\n"
    "Please contact BILLING DEPARTMENT for further instructions.");

}  // namespace

class TestNurseSearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void openingListsAdmittedPatients();
    void typingSearchesWithTheTextAfterTheKey();
    void emptyResultLeavesOneDisabledRow();
    void rowWithoutHospitalNumberIsKept();
    void enteringABoxEmptiesTheOthers();
    void clickMovesTheMarkerAndChecksThePatient();
    void doubleClickRefusesAClosedOutPatientBill();
};

// On opening, the first patient-type option is selected and the admitted list is shown, which
// leaves discharged admissions out. No row is marked yet, so the procedure menu and labels stay
// disabled.
void TestNurseSearch::openingListsAdmittedPatients() {
    TestDatabase t;
    t.logIn();
    frmSearchPatient& w = openWindow();
    QVERIFY(w.ui().optPatientType[0]->isChecked());
    QVERIFY(w.ui().MSHFlexList->isEnabled());
    QVERIFY(expectedNumbers(t, "A").contains(QStringLiteral("260001")));
    QVERIFY(!expectedNumbers(t, "A").contains(QStringLiteral("260007")));  // discharged
    QCOMPARE(sorted(listColumn(w, 2)), expectedNumbers(t, "A"));
    QCOMPARE(w.ui().MSHFlexList->horizontalHeaderItem(1)->text(), QStringLiteral("Hospital #"));
    const int row = rowOf(w, QStringLiteral("260001"));
    QCOMPARE(cell(w, row, 1), QStringLiteral("100001"));
    QCOMPARE(cell(w, row, 3), QStringLiteral("SANTIAGO, JOSE RIVERA"));
    QCOMPARE(cell(w, row, 4), QStringLiteral("12/08/2026 02:20:00 PM"));
    QCOMPARE(cell(w, row, 5), QString());
    QCOMPARE(w.markedRow(), -1);
    QVERIFY(!w.ui().menuFrame->isEnabled());
    QVERIFY(!w.ui().lblProcedures[0]->isEnabled());
    w.unload();
}

// The list is filtered after each key, so after "S" it already equals the S-prefix set, and the
// full list is shown again once both keys are erased. The third box filters by admission number
// and narrows to a single row.
void TestNurseSearch::typingSearchesWithTheTextAfterTheKey() {
    TestDatabase t;
    t.logIn();
    frmSearchPatient& w = openWindow();
    QTest::keyClick(w.ui().txtSearch[0], Qt::Key_S);
    QCOMPARE(sorted(listColumn(w, 2)), expectedNumbers(t, "A", "S"));
    QTest::keyClick(w.ui().txtSearch[0], Qt::Key_A);
    QCOMPARE(sorted(listColumn(w, 2)), expectedNumbers(t, "A", "SA"));
    QVERIFY(listColumn(w, 2).contains(QStringLiteral("260001")));  // SANTIAGO
    // Makes sure the fixture has patients outside "S", so the comparison after the first key
    // actually shows filtering.
    QVERIFY(expectedNumbers(t, "A", "S") !=
            expectedNumbers(t, "A"));  // the first key already counts
    QTest::keyClick(w.ui().txtSearch[0], Qt::Key_Backspace);
    QTest::keyClick(w.ui().txtSearch[0], Qt::Key_Backspace);
    QCOMPARE(sorted(listColumn(w, 2)), expectedNumbers(t, "A"));

    w.ui().txtSearch[2]->setText(QString());
    QTest::keyClicks(w.ui().txtSearch[2], QStringLiteral("260004"));
    QCOMPARE(listColumn(w, 2), QStringList{QStringLiteral("260004")});
    w.unload();
}

// A search with no match leaves one empty row in a disabled grid. Clicking it marks nothing and
// raises no message.
void TestNurseSearch::emptyResultLeavesOneDisabledRow() {
    TestDatabase t;
    t.logIn();
    ScriptedMessages messages;
    frmSearchPatient& w = openWindow();
    QTest::keyClicks(w.ui().txtSearch[1], QStringLiteral("999"));
    QCOMPARE(w.ui().MSHFlexList->rowCount(), 1);
    QCOMPARE(listColumn(w, 1), QStringList{QString()});
    QVERIFY(!w.ui().MSHFlexList->isEnabled());
    clickRow(w, 0);
    QCOMPARE(w.markedRow(), -1);
    QVERIFY(messages.calls().isEmpty());
    w.unload();
}

// An admission with an empty HospNum still appears; expectedNumbers counts it too through its LEFT
// JOIN.
void TestNurseSearch::rowWithoutHospitalNumberIsKept() {
    TestDatabase t;
    t.logIn();
    t.connection().execute(
        QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, AdmDate) VALUES "
                       "('260099', '', '2026-12-13 08:00:00')"));
    frmSearchPatient& w = openWindow();
    QCOMPARE(sorted(listColumn(w, 2)), expectedNumbers(t, "A"));
    QVERIFY(rowOf(w, QStringLiteral("260099")) >= 0);
    QVERIFY(rowOf(w, QStringLiteral("260001")) >= 0);
    w.unload();
}

// Entering box 0 clears all three boxes, itself included. Entering box 1 or 2 clears only the
// other two and keeps its own text.
void TestNurseSearch::enteringABoxEmptiesTheOthers() {
    TestDatabase t;
    t.logIn();
    frmSearchPatient& w = openWindow();
    auto fill = [&] {
        for (int i = 0; i < 3; ++i) w.ui().txtSearch[i]->setText(QStringLiteral("X%1").arg(i));
    };
    fill();
    enterBox(w, 0);
    QCOMPARE((QStringList{w.ui().txtSearch[0]->text(), w.ui().txtSearch[1]->text(),
                          w.ui().txtSearch[2]->text()}),
             (QStringList{"", "", ""}));
    fill();
    enterBox(w, 1);
    QCOMPARE((QStringList{w.ui().txtSearch[0]->text(), w.ui().txtSearch[1]->text(),
                          w.ui().txtSearch[2]->text()}),
             (QStringList{"", "X1", ""}));
    fill();
    enterBox(w, 2);
    QCOMPARE((QStringList{w.ui().txtSearch[0]->text(), w.ui().txtSearch[1]->text(),
                          w.ui().txtSearch[2]->text()}),
             (QStringList{"", "", "X2"}));
    w.unload();
}

// A click writes "&gt;" into column 0 and enables the menu. Clicking another row moves the marker,
// leaving exactly one. The click re-reads the admission, so one deleted after listing gives "No
// Records Found!" with vbOKOnly.
void TestNurseSearch::clickMovesTheMarkerAndChecksThePatient() {
    TestDatabase t;
    t.logIn();
    ScriptedMessages messages;
    frmSearchPatient& w = openWindow();
    const int first = rowOf(w, QStringLiteral("260001"));
    const int second = rowOf(w, QStringLiteral("260002"));
    clickRow(w, first);
    QCOMPARE(w.markedRow(), first);
    QCOMPARE(cell(w, first, 0), QStringLiteral(">"));
    QVERIFY(w.ui().menuFrame->isEnabled());
    QVERIFY(w.ui().lblProcedures[2]->isEnabled());
    QVERIFY(messages.calls().isEmpty());

    clickRow(w, second);
    QCOMPARE(listColumn(w, 0).count(QStringLiteral(">")), 1);
    QCOMPARE(cell(w, second, 0), QStringLiteral(">"));

    // An admission gone since the list was made is not found.
    t.connection().execute(
        QStringLiteral("DELETE FROM PATIENT_DATA.tbPatient WHERE IdNum = '260001'"));
    clickRow(w, first);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("No Records Found!")});
    QCOMPARE(messages.last().style, int(vbOKOnly));

    // Clicking a clinical-procedure entry opens nothing.
    messages.clear();
    // Label7[0] is a clinical-procedure entry; clicking it must not raise any message.
    QTest::mouseClick(w.ui().Label7[0], Qt::LeftButton);
    QVERIFY(messages.calls().isEmpty());
    w.unload();
}

// Double-clicking an in-patient row never shows the closed-bill refusal. After switching to
// out-patients, a row with a non-empty column 5 is refused under the title "Closed Bill", while
// another out-patient row passes silently.
void TestNurseSearch::doubleClickRefusesAClosedOutPatientBill() {
    TestDatabase t;
    t.logIn();
    ScriptedMessages messages;
    frmSearchPatient& w = openWindow();
    // An in-patient row never gets the closed-bill message.
    clickRow(w, rowOf(w, QStringLiteral("260003")), true);
    QVERIFY(messages.calls().isEmpty());

    w.ui().optPatientType[1]->click();
    QCOMPARE(sorted(listColumn(w, 2)), expectedNumbers(t, "O"));
    const int closed = rowOf(w, QStringLiteral("OP260095"));
    QVERIFY(!cell(w, closed, 5).isEmpty());
    clickRow(w, closed, true);
    QCOMPARE(messages.texts(), QStringList{kClosedBill});
    QCOMPARE(messages.last().title, QStringLiteral("Closed Bill"));
    QCOMPARE(messages.last().style, int(vbExclamation));
    QCOMPARE(w.markedRow(), closed);  // the click before the double click marked the row

    messages.clear();
    clickRow(w, rowOf(w, QStringLiteral("OP260101")), true);
    QVERIFY(messages.calls().isEmpty());
    w.unload();
}

PULMODESK_TEST_MAIN(TestNurseSearch)
#include "tst_nursesearch.moc"
