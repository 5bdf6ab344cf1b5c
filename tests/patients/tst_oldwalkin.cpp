/*
 * Tests the walk-in patient entry window: its typing and lookups, the save that registers a cash
 * patient under the next walk-in number, and the exit question. The zip-code lookup is answered
 * through frmCodeSearchList by ModalScript. The helpers counter, walkIn and walkIns read the
 * walk-in number table and the cash-patient table, so each test checks what the window wrote.
 * initTestCase registers the patienttest windows once and init enables them before every test, so
 * a successful save reaches the registered frmOutRequest window.
 */
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "patients/frmPatients.h"
#include "platform/components/frmCodeSearchList.h"
#include "platform/database/Connection.h"
#include "platform/ui/FormRegistry.h"
#include "services/ProgramContext.h"
#include "tests/patients/PatientTestSupport.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

namespace {

// Returns {lastopd, transnum}. The fixture starts at W103/103, and a good save moves both to the
// number it used.
QStringList counter(db::Connection& c) {
    const db::RecordSet rs =
        c.open(QStringLiteral("SELECT lastopd, transnum FROM PATIENT_DATA.tbLastWalkInNum"));
    return {rs.text(0), rs.text(1)};
}

// Reads the cash-patient row filed under a walk-in number; recordCount() is 0 when that number is
// unused.
db::RecordSet walkIn(db::Connection& c, const QString& number) {
    return c.open(QStringLiteral("SELECT * FROM PATIENT_DATA.tbCashPatient WHERE HospNum = ?"),
                  {number});
}

int walkIns(db::Connection& c) {
    return c.open(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA.tbCashPatient"))
        .value(0)
        .toInt();
}

frmPatients& entryWindow() {
    frmPatients& w = FormRegistry::instance().get<frmPatients>();
    w.showModeless();
    return w;
}

// The code list picks its first row.
void pickFirstRow(ModalScript& modal) {
    modal.on<frmCodeSearchList>([](frmCodeSearchList& list) {
        list.ui().grdList->setCurrentIndex(list.ui().grdList->model()->index(0, 0));
        list.pick();
    });
}

// Sends FocusOut with the tab reason, so leave-field handlers such as the age calculation and the
// town lookup run without moving real focus.
void leave(QWidget* field) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(field, &out);
}

}  // namespace

class TestOldWalkInEntry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { patienttest::registerStandIns(); }
    void init() { patienttest::standInsEnabled() = true; }
    void saveRegistersAndOpensChargeEntry();
    void takenNumberIsNeverOverwritten();
    void zipCodeComesFromTheLastPick_data();
    void zipCodeComesFromTheLastPick();
    void birthDateOnLeaving();
    void closingAsksOnlyWithUnsavedChanges();
};

// The OR number and amount are set before the window shows and are later handed to frmOutRequest.
// Save stays disabled until a key is typed, and typed names are upper-cased. The window unloads
// after a save, and the saved row is filed under W104, the next number after W103.
void TestOldWalkInEntry::saveRegistersAndOpensChargeEntry() {
    TestDatabase t;
    patienttest::logIn(t);
    ScriptedMessages messages;
    ModalScript modal;
    pickFirstRow(modal);
    frmPatients& w = FormRegistry::instance().get<frmPatients>();
    w.setPatOrNum(QStringLiteral("OR0050009"));
    w.setPatAmount(Money::fromCents(45000));
    w.showModeless();
    QCOMPARE(w.windowTitle(), QStringLiteral("Walk-In Patients"));
    QCOMPARE(w.pos(), QPoint(0, 0));
    QCOMPARE(w.ui().cboSex->currentText(), QStringLiteral("MALE"));
    QVERIFY(!w.ui().cmdSave->isEnabled());

    QTest::keyClicks(w.ui().txtLastName, QStringLiteral("dela cruz"));
    QCOMPARE(w.ui().txtLastName->text(), QStringLiteral("DELA CRUZ"));
    QVERIFY(w.ui().cmdSave->isEnabled());
    w.ui().txtFirstName->setText(QStringLiteral("JUANA"));
    w.ui().cboSex->setCurrentText(QStringLiteral("FEMALE"));
    w.ui().mskBdate->setText(QStringLiteral("03/14/1990"));
    leave(w.ui().mskBdate);
    // Age is taken as the current year minus the birth year, as compared here.
    QCOMPARE(w.ui().txtAge->text(), QString::number(QDate::currentDate().year() - 1990));
    w.ui().txtTown->setText(QStringLiteral("1100"));
    // The town button opens the code list, and pickFirstRow answers it; the town box then shows
    // the picked entry while the zip code is kept apart.
    w.ui().cmdTown->click();
    QCOMPARE(w.ui().txtTown->text(), QStringLiteral("QUEZON CITY, METRO MANILA - 1100"));
    w.ui().txtCivilStatus->setText(QStringLiteral("MARRIED"));
    leave(w.ui().txtCivilStatus);
    QCOMPARE(w.ui().txtCivilStatus->text(), QStringLiteral("MARRIED"));
    w.ui().cmdSave->click();

    QCOMPARE(messages.texts(), QStringList{});
    QVERIFY(!w.isLoaded());
    db::Connection& c = t.connection();
    QCOMPARE(counter(c), (QStringList{"W104", "104"}));
    const db::RecordSet rs = walkIn(c, QStringLiteral("W104"));
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(rs.text("LastName"), QStringLiteral("DELA CRUZ"));
    QCOMPARE(rs.text("FirstName"), QStringLiteral("JUANA"));
    QCOMPARE(rs.text("Sex"), QStringLiteral("F"));
    QCOMPARE(rs.text("BirthDate"), QStringLiteral("1990-03-14"));
    QCOMPARE(rs.text("ZipCode"), QStringLiteral("1100"));
    // Civil status is stored as an id, not as the text shown in the box.
    QCOMPARE(rs.text("CivilStatusID"), QStringLiteral("2"));

    // The out-patient charge entry opens for the new patient, without waiting for it.
    patienttest::StandInWindow* entry = patienttest::standIn(QStringLiteral("frmOutRequest"));
    QVERIFY(entry);
    QCOMPARE(entry->shown, 1);
    QVERIFY(entry->isVisible());
    QCOMPARE(entry->outPatient.IdNumber, QStringLiteral("W104"));
    QCOMPARE(entry->outPatient.CashBasis, true);
    QCOMPARE(entry->outPatient.CashOrNum, QStringLiteral("OR0050009"));
    // 45000 cents is 450.00.
    QCOMPARE(entry->outPatient.CashPrice.cents(), Money::fromDouble(450.0).cents());
    QCOMPARE(entry->outPatient.NurseCommnunication, false);
    QCOMPARE(patienttest::remarks(t), QStringLiteral("Open Walk-In Patient Form; Click Save; "));
}

// W104 is taken before the save, so the save fails with a warning and leaves the row, the patient
// count and the counter untouched. The window stays with its entries and frmOutRequest is never
// created. Once the counter says W104, the same entry is saved under W105, the counter plus one.
void TestOldWalkInEntry::takenNumberIsNeverOverwritten() {
    TestDatabase t;
    patienttest::logIn(t);
    db::Connection& c = t.connection();
    c.execute(
        QStringLiteral("INSERT INTO PATIENT_DATA.tbCashPatient (HospNum, LastName, FirstName) "
                       "VALUES ('W104', 'REYES', 'ANTONIO')"));
    const int patients = walkIns(c);
    ScriptedMessages messages;
    ModalScript modal;
    frmPatients& w = entryWindow();
    w.ui().txtLastName->setText(QStringLiteral("LIM"));
    w.ui().txtFirstName->setText(QStringLiteral("GRACE"));
    w.ui().cmdSave->click();

    QCOMPARE(messages.texts(), QStringList{"Data Not Successfully Saved!"});
    QCOMPARE(messages.last().title, QStringLiteral("Warning"));
    QCOMPARE(walkIn(c, QStringLiteral("W104")).text("LastName"), QStringLiteral("REYES"));
    QCOMPARE(walkIns(c), patients);
    QCOMPARE(counter(c), (QStringList{"W103", "103"}));
    QVERIFY(w.isLoaded());
    QCOMPARE(w.ui().txtLastName->text(), QStringLiteral("LIM"));
    QVERIFY(!FormRegistry::instance().exists(QStringLiteral("frmOutRequest")));

    // Once the number is free again the same entry is saved under it.
    c.execute(QStringLiteral(
        "UPDATE PATIENT_DATA.tbLastWalkInNum SET lastopd = 'W104', transnum = '104'"));
    messages.clear();
    w.ui().cmdSave->click();
    QCOMPARE(messages.texts(), QStringList{});
    QCOMPARE(walkIn(c, QStringLiteral("W105")).text("LastName"), QStringLiteral("LIM"));
    QCOMPARE(walkIn(c, QStringLiteral("W105")).value("BirthDate").isNull(), true);  // left empty
}

// picked true: the code list picks a row, then Ignore empties the town box, yet the saved zip code
// is still "1100". picked false: the list closes without a pick, "1100" stays in the box and the
// saved zip code is empty.
void TestOldWalkInEntry::zipCodeComesFromTheLastPick_data() {
    QTest::addColumn<bool>("picked");
    QTest::addColumn<QString>("zipCode");
    QTest::newRow("town typed without a pick") << false << "";
    QTest::newRow("ignore after a pick keeps its code") << true << "1100";
}

void TestOldWalkInEntry::zipCodeComesFromTheLastPick() {
    QFETCH(bool, picked);
    QFETCH(QString, zipCode);
    TestDatabase t;
    patienttest::logIn(t);
    ScriptedMessages messages;
    ModalScript modal;
    if (picked)
        pickFirstRow(modal);
    else
        modal.on<frmCodeSearchList>([](frmCodeSearchList&) {});  // closed without a pick
    frmPatients& w = entryWindow();
    w.ui().txtTown->setText(QStringLiteral("1100"));
    leave(w.ui().txtTown);
    if (picked) {
        QCOMPARE(w.ui().txtTown->text(), QStringLiteral("QUEZON CITY, METRO MANILA - 1100"));
        w.ui().cmdIgnore->click();
        QCOMPARE(w.ui().txtTown->text(), QString());
    } else {
        QCOMPARE(w.ui().txtTown->text(), QStringLiteral("1100"));
    }
    // Untouched defaults save as sex "M" and an empty civil-status id.
    QCOMPARE(w.ui().cboSex->currentText(), QStringLiteral("MALE"));
    w.ui().txtLastName->setText(QStringLiteral("TAN"));
    w.ui().cmdSave->click();
    QCOMPARE(messages.texts(), QStringList{});
    const db::RecordSet rs = walkIn(t.connection(), QStringLiteral("W104"));
    QCOMPARE(rs.text("ZipCode"), zipCode);
    QCOMPARE(rs.text("Sex"), QStringLiteral("M"));
    QCOMPARE(rs.text("CivilStatusID"), QString());
}

// Leaving an empty birth-date box warns at once. A date that does not exist makes the save fail,
// and the counter stays at W103, so no number is used up.
void TestOldWalkInEntry::birthDateOnLeaving() {
    TestDatabase t;
    patienttest::logIn(t);
    ScriptedMessages messages;
    frmPatients& w = entryWindow();
    leave(w.ui().mskBdate);
    QCOMPARE(messages.texts(), QStringList{"Enter Birth Date."});
    QCOMPARE(messages.last().title, QStringLiteral("Warning"));

    // A birth date that is no date cannot be saved; nothing is kept.
    messages.clear();
    w.ui().txtLastName->setText(QStringLiteral("TAN"));
    w.ui().mskBdate->setText(QStringLiteral("02/30/1990"));
    w.ui().cmdSave->click();
    QCOMPARE(messages.texts(), QStringList{"Data Not Successfully Saved!"});
    QCOMPARE(counter(t.connection()), (QStringList{"W103", "103"}));
}

// Exit asks only when something changed. The "No" answer keeps the window, while "Yes" on close
// unloads it. The trail holds "Exit Walk-In Patient Form" twice after the single Click Exit.
void TestOldWalkInEntry::closingAsksOnlyWithUnsavedChanges() {
    TestDatabase t;
    patienttest::logIn(t);
    ScriptedMessages messages;
    frmPatients& w = entryWindow();
    w.ui().txtLastName->setText(QStringLiteral("TAN"));
    messages.answer(vbNo);
    w.ui().cmdExit->click();
    QCOMPARE(messages.texts(), QStringList{"Are you sure you want to exit?"});
    QCOMPARE(messages.last().style, vbQuestion | vbYesNo);
    QCOMPARE(messages.last().title, QStringLiteral("Message"));
    QVERIFY(w.isLoaded());
    messages.answer(vbYes);
    w.close();
    QVERIFY(!w.isLoaded());
    QCOMPARE(patienttest::remarks(t),
             QStringLiteral("Open Walk-In Patient Form; Click Exit; Exit Walk-In Patient "
                            "Form; Exit Walk-In Patient Form; "));

    // Emptying the box it changed last clears the question.
    messages.clear();
    w.showModeless();
    w.ui().txtLastName->setText(QStringLiteral("TAN"));
    // Clearing the only changed box leaves no unsaved change, so Exit closes without asking.
    w.ui().txtLastName->clear();
    w.ui().cmdExit->click();
    QCOMPARE(messages.texts(), QStringList{});
    QVERIFY(!w.isLoaded());
}

PULMODESK_TEST_MAIN(TestOldWalkInEntry)
#include "tst_oldwalkin.moc"
