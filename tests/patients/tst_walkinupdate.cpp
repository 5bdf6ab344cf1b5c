/*
 * Drives the walk-in patient update window through its widgets against a fresh test database, then
 * checks what reached the patient table, the update audit log and the login remarks trail. Each
 * test logs in, takes the window from the form registry and shows it modeless, then uses the
 * helpers to search by last name, load the first hit with Edit and send a focus-out to the
 * birth-date box. ScriptedMessages captures the message boxes the window raises, so a test can
 * read their texts and styles. ModalScript plays the user's part in the zip-code pick list.
 * cleanup clears the workstation clock that birthDateAndAge fixes, so the next test reads the real
 * time.
 */
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "patients/frmWalkInUpdate.h"
#include "platform/Clock.h"
#include "platform/components/frmCodeSearchList.h"
#include "platform/database/Connection.h"
#include "platform/ui/FormRegistry.h"
#include "services/ProgramContext.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

namespace {

// Reads the saved row through a second connection from openAnother, as another workstation would,
// so the check does not rest on the window's own connection.
db::RecordSet walkIn(TestDatabase& t, const QString& hospNum) {
    return t.openAnother()->open(
        QStringLiteral("SELECT * FROM PATIENT_DATA.tbCashPatient WHERE HospNum = ?"), {hospNum});
}

// Joins employee, module and action with '|' for each walk-in update entry, in LogID order, so a
// whole save can be compared as one string such as "PA001|PA|UPDATE WALK-IN FILE W101".
QStringList auditLines(TestDatabase& t) {
    const db::RecordSet rs = t.openAnother()->open(QStringLiteral(
        "SELECT EmployeeID || '|' || ModuleID || '|' || Action FROM BUILD_FILE.tbUserUpdateLog "
        "WHERE Action LIKE 'UPDATE WALK-IN%' ORDER BY LogID"));
    // An empty list means no walk-in update was logged; saveNeedsALoadedRecord relies on this.
    QStringList lines;
    for (int r = 0; r < rs.recordCount(); ++r) lines << rs.at(r, 0).toString();
    return lines;
}

// Takes the Remarks of the newest login row, the one with the highest logsequence; the window
// appends each action it takes there, and the tests read that trail.
QString remarks(TestDatabase& t) {
    return t.openAnother()
        ->open(QStringLiteral(
            "SELECT Remarks FROM CLINICAL_AREA.tbZOR_UserLogin ORDER BY logsequence DESC LIMIT 1"))
        .text(0);
}

frmWalkInUpdate& openWindow() {
    // The registry hands out the form instance; closing the window unloads it, which
    // searchEditAndSave checks with isLoaded.
    frmWalkInUpdate& w = FormRegistry::instance().get<frmWalkInUpdate>();
    // Shown modeless so the test goes on driving the window while it stays open.
    w.showModeless();
    return w;
}

void search(frmWalkInUpdate& w, const QString& text) {
    // Cleared first so text left from an earlier search does not prefix the new key.
    w.ui().txtSearch->clear();
    QTest::keyClicks(w.ui().txtSearch, text);
    // Return is what starts the search; the box upper-cases what is typed, so "pas" is searched
    // and shown as "PAS".
    QTest::keyClick(w.ui().txtSearch, Qt::Key_Return);
}

// Lists by `lastName` and loads the first patient found.
void edit(frmWalkInUpdate& w, const QString& lastName) {
    search(w, lastName);
    w.ui().cmdEdit->click();
}

void leaveBirthDate(frmWalkInUpdate& w) {
    // A Tab-reason focus-out delivered straight to the date box runs the window's age check, as
    // leaving the box would, without moving real keyboard focus.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w.ui().dtpBirthDate, &out);
}

}  // namespace

class TestWalkInUpdate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after every test slot; an empty function restores the workstation clock, so a fixed
    // clock never leaks into the next test.
    void cleanup() { Clock::setWorkstationClock({}); }
    void searchEditAndSave();
    void sexIsReadCaseInsensitively_data();
    void sexIsReadCaseInsensitively();
    void emptyCivilStatusLoadsAsSingle();
    void saveNeedsALoadedRecord();
    void failedAuditLineUndoesTheUpdate();
    void searchWithoutMatchDisablesEdit();
    void birthDateAndAge();
    void zipCodeLookupFillsTheAddress();
};

// The whole path: open on the search tab, search, edit, change several fields, save, and come back
// to the same search.
void TestWalkInUpdate::searchEditAndSave() {
    TestDatabase t;
    t.logIn();
    ScriptedMessages messages;
    frmWalkInUpdate& w = openWindow();
    // At open the search-by box is fixed on "Last Name" and the search tab (index 0) is showing.
    QVERIFY(!w.ui().cmbSearchBy->isEnabled());
    QCOMPARE(w.ui().cmbSearchBy->currentText(), QStringLiteral("Last Name"));
    QCOMPARE(w.ui().ssWalkIn->currentIndex(), 0);

    search(w, QStringLiteral("pas"));
    QCOMPARE(w.ui().txtSearch->text(), QStringLiteral("PAS"));
    // The seeded walk-ins hold one last name starting with "PAS": column 0 of the grid is the
    // hospital number and column 1 is headed "Last Name".
    QCOMPARE(w.ui().grdTable->model()->rowCount(), 1);
    QCOMPARE(w.ui().grdTable->model()->index(0, 0).data().toString(), QStringLiteral("W101"));
    QCOMPARE(w.ui().grdTable->model()->headerData(1, Qt::Horizontal).toString(),
             QStringLiteral("Last Name"));

    // Edit loads the selected row into the edit tab, index 1, with the stored sex and civil status
    // shown by name.
    w.ui().cmdEdit->click();
    QCOMPARE(w.ui().ssWalkIn->currentIndex(), 1);
    QCOMPARE(w.ui().txtHospNum->text(), QStringLiteral("W101"));
    QCOMPARE(w.ui().txtLastName->text(), QStringLiteral("PASCUAL"));
    QCOMPARE(w.ui().dtpBirthDate->date(), QDate(1988, 5, 19));
    QCOMPARE(w.ui().cmbSex->currentText(), QStringLiteral("MALE"));
    QCOMPARE(w.ui().cmbCivil->currentText(), QStringLiteral("MARRIED"));
    QCOMPARE(w.ui().txtAddress3->text(), QStringLiteral("PASIG CITY, METRO MANILA"));

    w.ui().txtFirstName->setText(QStringLiteral("RODELIO"));
    w.ui().txtAge->clear();
    QTest::keyClicks(w.ui().txtAge, QStringLiteral("38 YRS"));  // the age box takes digits only
    QCOMPARE(w.ui().txtAge->text(), QStringLiteral("38"));
    // Index 1 of the sex box is saved as "F" and index 1 of the civil-status box as CivilStatusID
    // "1", as the reads further down show.
    w.ui().cmbSex->setCurrentIndex(1);
    w.ui().cmbCivil->setCurrentIndex(1);
    // An invalid QDate empties the birth date, and the save writes NULL for it.
    w.setBirthDate(QDate());
    w.ui().cmdSave->click();

    const db::RecordSet row = walkIn(t, QStringLiteral("W101"));
    QCOMPARE(row.text("FirstName"), QStringLiteral("RODELIO"));
    QCOMPARE(row.text("Age"), QStringLiteral("38"));
    QCOMPARE(row.text("Sex"), QStringLiteral("F"));
    QCOMPARE(row.text("CivilStatusID"), QStringLiteral("1"));
    QVERIFY(row.value("BirthDate").isNull());
    // One save writes exactly one audit line, under the logged-in employee and module, and one
    // information message.
    QCOMPARE(auditLines(t), QStringList{QStringLiteral("PA001|PA|UPDATE WALK-IN FILE W101")});
    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral("Patient's information has been updated.")});
    QCOMPARE(messages.last().style, int(vbInformation));

    // The record is cleared, the search tab shows the same search again.
    QCOMPARE(w.ui().ssWalkIn->currentIndex(), 0);
    QCOMPARE(w.ui().txtHospNum->text(), QString());
    QCOMPARE(w.ui().txtLastName->text(), QString());
    QVERIFY(w.birthDateIsEmpty());
    QVERIFY(!w.ui().cmdSave->isEnabled());
    QCOMPARE(w.ui().txtSearch->text(), QStringLiteral("PAS"));
    QCOMPARE(w.ui().grdTable->model()->rowCount(), 1);

    // Closing unloads the form, and the remarks trail ends with each action in the order it was
    // taken.
    w.ui().cmdClose->click();
    QVERIFY(!w.isLoaded());
    QVERIFY(remarks(t).endsWith(
        QStringLiteral("Open Update WalkIn File Form; Click Edit; Click Save; Click Exit; "
                       "Exit Update WalkIn File Form; ")));
}

// Each row gives the Sex stored for W102, the text the sex box must show once the record is
// loaded, and what Sex reads after a save with no change.
void TestWalkInUpdate::sexIsReadCaseInsensitively_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("saved");
    // Upper- and lower-case letters load as the same choice and are saved upper-case.
    QTest::newRow("M") << QVariant(QStringLiteral("M")) << "MALE"
                       << "M";
    QTest::newRow("m") << QVariant(QStringLiteral("m")) << "MALE"
                       << "M";
    QTest::newRow("F") << QVariant(QStringLiteral("F")) << "FEMALE"
                       << "F";
    QTest::newRow("f") << QVariant(QStringLiteral("f")) << "FEMALE"
                       << "F";
    // Unknown values stay unset and the stored value stays as it was.
    QTest::newRow("empty") << QVariant(QString()) << ""
                           << "";
    QTest::newRow("null") << QVariant() << ""
                          << "";
    // An unknown letter shows nothing, yet the save keeps "X", so an unset box does not overwrite
    // the stored value.
    QTest::newRow("X") << QVariant(QStringLiteral("X")) << ""
                       << "X";
}

void TestWalkInUpdate::sexIsReadCaseInsensitively() {
    QFETCH(QVariant, stored);
    QFETCH(QString, shown);
    QFETCH(QString, saved);
    TestDatabase t;
    t.logIn();
    // The stored value is written through the test's own connection before the window opens, so
    // the window loads it as it stands.
    t.connection().execute(
        QStringLiteral("UPDATE PATIENT_DATA.tbCashPatient SET Sex = ? WHERE HospNum = 'W102'"),
        {stored});
    ScriptedMessages messages;
    frmWalkInUpdate& w = openWindow();
    edit(w, QStringLiteral("DE GUZMAN"));
    QCOMPARE(w.ui().cmbSex->currentText(), shown);
    w.ui().cmdSave->click();
    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral("Patient's information has been updated.")});
    // Save is clicked without touching the form, so the value read back shows only what the
    // load-and-save round trip did to it.
    QCOMPARE(walkIn(t, QStringLiteral("W102")).text("Sex"), saved);
}

void TestWalkInUpdate::emptyCivilStatusLoadsAsSingle() {
    TestDatabase t;
    t.logIn();
    // Every walk-in gets a NULL civil status, so whichever row is loaded has none.
    t.connection().execute(
        QStringLiteral("UPDATE PATIENT_DATA.tbCashPatient SET CivilStatusID = NULL"));
    ScriptedMessages messages;
    frmWalkInUpdate& w = openWindow();
    edit(w, QStringLiteral("SALAZAR"));
    // A missing civil status loads as SINGLE, and saving it writes ID "1"; the NULL does not
    // survive an untouched save.
    QCOMPARE(w.ui().cmbCivil->currentText(), QStringLiteral("SINGLE"));
    w.ui().cmdSave->click();
    QCOMPARE(walkIn(t, QStringLiteral("W103")).text("CivilStatusID"), QStringLiteral("1"));
}

void TestWalkInUpdate::saveNeedsALoadedRecord() {
    TestDatabase t;
    t.logIn();
    ScriptedMessages messages;
    frmWalkInUpdate& w = openWindow();
    QVERIFY(!w.ui().cmdSave->isEnabled());
    // "&Edit" before any search: the empty number loads nothing, the edit tab shows.
    QVERIFY(w.ui().cmdEdit->isEnabled());
    // Edit with no row loaded still moves to the edit tab, yet Save stays disabled there.
    w.ui().cmdEdit->click();
    QCOMPARE(w.ui().ssWalkIn->currentIndex(), 1);
    QVERIFY(!w.ui().cmdSave->isEnabled());
    w.ui().txtLastName->setText(QStringLiteral("NOBODY"));
    // A disabled button ignores click(), so the typed name goes nowhere: no message box and no
    // audit line.
    w.ui().cmdSave->click();
    QVERIFY(messages.calls().isEmpty());
    QVERIFY(auditLines(t).isEmpty());
}

void TestWalkInUpdate::failedAuditLineUndoesTheUpdate() {
    TestDatabase t;
    t.logIn();
    ScriptedMessages messages;
    frmWalkInUpdate& w = openWindow();
    edit(w, QStringLiteral("PASCUAL"));
    // Renaming the Action column makes the audit insert fail during the save; the patient row
    // still reading the old last name shows the update undone together with it.
    t.connection().execute(
        QStringLiteral("ALTER TABLE BUILD_FILE.tbUserUpdateLog RENAME COLUMN Action TO Gone"));
    w.ui().txtLastName->setText(QStringLiteral("CHANGED"));
    w.ui().cmdSave->click();
    // The failure is reported in one critical message box, not the information message of a good
    // save.
    QCOMPARE(messages.calls().size(), 1);
    QCOMPARE(messages.last().style, int(vbCritical));
    QCOMPARE(walkIn(t, QStringLiteral("W101")).text("LastName"), QStringLiteral("PASCUAL"));
    // Nothing is lost: the edit stays on screen for another try.
    QCOMPARE(w.ui().txtLastName->text(), QStringLiteral("CHANGED"));
    QVERIFY(w.ui().cmdSave->isEnabled());
    // A failed save adds no "Click Save" to the remarks trail.
    QVERIFY(!remarks(t).contains(QStringLiteral("Click Save; ")));
}

void TestWalkInUpdate::searchWithoutMatchDisablesEdit() {
    TestDatabase t;
    t.logIn();
    frmWalkInUpdate& w = openWindow();
    // A key matching nothing leaves the grid empty and disables Edit; Return on the empty grid
    // then stays on the search tab.
    search(w, QStringLiteral("ZZZ"));
    QVERIFY(!w.ui().cmdEdit->isEnabled());
    QCOMPARE(w.ui().grdTable->model()->rowCount(), 0);
    QTest::keyClick(w.ui().grdTable, Qt::Key_Return);
    QCOMPARE(w.ui().ssWalkIn->currentIndex(), 0);
    // An empty key lists every seeded walk-in, three rows, and enables Edit again.
    search(w, QString());
    QCOMPARE(w.ui().grdTable->model()->rowCount(), 3);
    QVERIFY(w.ui().cmdEdit->isEnabled());
}

void TestWalkInUpdate::birthDateAndAge() {
    TestDatabase t;
    t.logIn();
    // Today is fixed at 14 December 2026, so the ages below do not depend on the day the test
    // runs.
    Clock::setWorkstationClock([] { return QDateTime(QDate(2026, 12, 14), QTime(9, 0)); });
    ScriptedMessages messages;
    frmWalkInUpdate& w = openWindow();
    edit(w, QStringLiteral("PASCUAL"));

    w.ui().txtAge->setText(QStringLiteral("38 years"));  // 2026 - 1988: already right
    leaveBirthDate(w);
    // The age box reads "38 years" as 38, which matches the loaded birth date, so leaving the date
    // box asks nothing.
    QVERIFY(messages.calls().isEmpty());

    // For a birth date in 1990 the window announces and writes 36, that is 2026 - 1990.
    w.setBirthDate(QDate(1990, 12, 31));
    leaveBirthDate(w);
    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral("The patient's age will be updated to 36.")});
    QCOMPARE(w.ui().txtAge->text(), QStringLiteral("36"));

    messages.clear();
    // With no birth date, leaving the box keeps whatever age was typed and shows no message.
    w.setBirthDate(QDate());
    w.ui().txtAge->setText(QStringLiteral("7"));
    leaveBirthDate(w);
    QVERIFY(messages.calls().isEmpty());
    QCOMPARE(w.ui().txtAge->text(), QStringLiteral("7"));

    w.setBirthDate(QDate(2000, 1, 1));
    // The Delete key on the date box empties it.
    QTest::keyClick(w.ui().dtpBirthDate, Qt::Key_Delete);
    QVERIFY(w.birthDateIsEmpty());
}

void TestWalkInUpdate::zipCodeLookupFillsTheAddress() {
    TestDatabase t;
    t.logIn();
    ScriptedMessages messages;
    ModalScript modal;
    QString keyShown;
    // The script records the key the list opened with, then searches "4200" and picks the first
    // row, standing in for the user.
    modal.on<frmCodeSearchList>([&](frmCodeSearchList& list) {
        keyShown = list.ui().txtSearch->text();
        list.ui().txtSearch->setText(QStringLiteral("4200"));
        list.search();
        list.ui().grdList->setCurrentIndex(list.ui().grdList->model()->index(0, 0));
        list.pick();
    });
    frmWalkInUpdate& w = openWindow();
    edit(w, QStringLiteral("PASCUAL"));
    w.ui().txtZipCode->setText(QStringLiteral("42"));
    // Return in the zip box opens the list with the partial code "42" already typed, and the pick
    // fills both the code and the town line.
    QTest::keyClick(w.ui().txtZipCode, Qt::Key_Return);
    QCOMPARE(keyShown, QStringLiteral("42"));
    QCOMPARE(w.ui().txtZipCode->text(), QStringLiteral("4200"));
    QCOMPARE(w.ui().txtAddress3->text(), QStringLiteral("BATANGAS CITY, BATANGAS"));

    // The lookup button opens the list with an empty key, so the script's search and pick run
    // again.
    w.ui().cmdZipCode->click();
    QCOMPARE(keyShown, QString());
    // The picked zip code and the address built from it are what the save writes.
    w.ui().cmdSave->click();
    const db::RecordSet row = walkIn(t, QStringLiteral("W101"));
    QCOMPARE(row.text("ZipCode"), QStringLiteral("4200"));
    QCOMPARE(row.text("Address3"), QStringLiteral("BATANGAS CITY, BATANGAS"));
}

PULMODESK_TEST_MAIN(TestWalkInUpdate)
#include "tst_walkinupdate.moc"
