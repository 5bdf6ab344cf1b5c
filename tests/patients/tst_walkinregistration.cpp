/*
 * Tests walk-in patient registration at two levels: the database calls (registerWalkInPatient,
 * registerWalkInPatientWithOneDraw, updateWalkInPatient) on a TestDatabase connection, and the
 * frmAddWalkIn form driven through ModalScript handlers that run while showModal blocks. Each test
 * opens its own TestDatabase, so counts and numbers start from the same seed: three patients and a
 * counter at W103/103, as saveNeedsNamesAndBirthDate asserts. ScriptedMessages records every
 * message box and supplies queued answers, so the tests compare texts and titles instead of
 * clicking dialogs. Form tests must call patienttest::logIn first, because saved rows carry the
 * logged-in user in CreatedBy.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <thread>

#include "patients/WalkInRegistration.h"
#include "patients/clsCashPatientSearch.h"
#include "patients/frmAddWalkIn.h"
#include "patients/frmPatientList.h"
#include "platform/components/frmCodeSearchList.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "services/ProgramContext.h"
#include "tests/patients/PatientTestSupport.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ProcedureOverride.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

namespace {

// Warning text the form shows when a save throws; failedSaveRollsBackAndKeepsTheEntries expects it
// as the only message.
const QString kSaveFailed = QStringLiteral("Data Not Successfully Saved!");

// Returns the counter row as {lastopd, transnum}, or an empty list when the table has no row, so a
// comparison can tell a deleted counter apart from a changed one.
QStringList walkInCounter(db::Connection& c) {
    const db::RecordSet rs =
        c.open(QStringLiteral("SELECT lastopd, transnum FROM PATIENT_DATA.tbLastWalkInNum"));
    return rs.isEmpty() ? QStringList{} : QStringList{rs.text(0), rs.text(1)};
}

// Counts every row in tbCashPatient, seeded rows included, so tests compare against a value read
// before the action or against the seed count of 3.
int registeredWalkIns(db::Connection& c) {
    return c.open(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA.tbCashPatient"))
        .value(0)
        .toInt();
}

// Builds a patient with every field the registration call stores besides the names; callers vary
// only the last name, which keeps rows from one test distinguishable.
WalkInPatient samplePatient(const QString& lastName) {
    WalkInPatient p;
    p.LastName = lastName;
    p.FirstName = QStringLiteral("ANA");
    p.Sex = QStringLiteral("F");
    p.BirthDate = QDate(1990, 1, 2);
    p.CivilStatus = QStringLiteral("1");
    p.Age = QStringLiteral("36");
    return p;
}

// Sets the name boxes with setText, so no key events reach them; saveRegistersThePatient uses
// keyClicks where typed input matters.
void typeName(frmAddWalkIn& w, const QString& last, const QString& first) {
    w.ui().txtLastName->setText(last);
    w.ui().txtFirstName->setText(first);
}

// Enters a birth date and presses Enter, which computes the age.
void typeBirthDate(frmAddWalkIn& w, const QString& date) {
    w.ui().mskBdate->setText(date);
    QTest::keyClick(w.ui().mskBdate, Qt::Key_Return);
}

}  // namespace

// Each slot is one QtTest case; initTestCase runs once before all, init before every case.
class TestWalkInRegistration : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { patienttest::registerStandIns(); }
    // Resets patienttest::standInsEnabled() to true before each case so a case that changes it
    // cannot affect the next.
    void init() { patienttest::standInsEnabled() = true; }
    void walkInInput_data();
    void walkInInput();
    void namesAreStoredTrimmedOnEveryPath();
    void numbering_data();
    void numbering();
    void takenNumbersAreSkipped();
    void twoWorkstationsRegisterAtOnce();
    void saveRegistersThePatient();
    void saveNeedsNamesAndBirthDate();
    void leavingTheBirthDateNeedsADate();
    void failedSaveRollsBackAndKeepsTheEntries();
    void newEntryStartsFalseAtEveryOpening();
    void pickerAddsAndFindsTheNewPatient();
};

void TestWalkInRegistration::numbering_data() {
    QTest::addColumn<QString>("lastopd");  // "<none>": the walkInCounter has no row
    QTest::addColumn<QString>("number");   // "" the draw fails
    QTest::addColumn<QString>("transnum");
    // Worked example: the counter holds W103, the draw strips the W, adds one to 103 and stores
    // W104 as lastopd and 104 as transnum, replacing the 'OLD' set in numbering.
    QTest::newRow("first number after the demo's") << "W103"
                                                   << "W104"
                                                   << "104";
    // The digits after the prefix are read as a number, so W000123 gives 124 and the zeros are not
    // kept in the new number.
    QTest::newRow("leading zeros dropped") << "W000123"
                                           << "W124"
                                           << "124";
    QTest::newRow("one more digit") << "W9"
                                    << "W10"
                                    << "10";
    // With no digits, or with digits that do not parse, the numeric part counts as 0 and the draw
    // gives W1.
    QTest::newRow("prefix only") << "W"
                                 << "W1"
                                 << "1";
    QTest::newRow("rest not numeric") << "WABC"
                                      << "W1"
                                      << "1";
    // An empty lastopd and a missing counter row both make the draw throw instead of producing a
    // number.
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    QTest::newRow("no walkInCounter row") << "<none>"
                                          << ""
                                          << "";
}

void TestWalkInRegistration::numbering() {
    QFETCH(QString, lastopd);
    QFETCH(QString, number);
    QFETCH(QString, transnum);
    TestDatabase t;
    db::Connection& c = t.connection();
    // Either deletes the counter row or overwrites it; transnum is set to 'OLD' so the test shows
    // the new transnum comes from the drawn number, not from the old transnum.
    if (lastopd == QLatin1String("<none>"))
        c.execute(QStringLiteral("DELETE FROM PATIENT_DATA.tbLastWalkInNum"));
    else
        c.execute(
            QStringLiteral("UPDATE PATIENT_DATA.tbLastWalkInNum SET lastopd = ?, transnum = 'OLD'"),
            {lastopd});
    const QStringList before = walkInCounter(c);
    const int patients = registeredWalkIns(c);
    // An empty expected number means the call must throw db::DbError and leave both the counter
    // and the patient table as they were, so no half-done draw stays behind.
    if (number.isEmpty()) {
        QVERIFY_THROWS_EXCEPTION(db::DbError,
                                 registerWalkInPatient(c, samplePatient(QStringLiteral("X"))));
        QCOMPARE(walkInCounter(c), before);
        QCOMPARE(registeredWalkIns(c), patients);
        return;
    }
    // On success exactly one patient row is added and the counter holds the returned number plus
    // its digits.
    QCOMPARE(registerWalkInPatient(c, samplePatient(QStringLiteral("X"))), number);
    QCOMPARE(walkInCounter(c), (QStringList{number, transnum}));
    QCOMPARE(registeredWalkIns(c), patients + 1);
}

// Rows W104 and W105 already exist while the counter still says W103, so the draw must skip
// numbers in use: W104 and W105 are passed over, W106 is issued and stored in the counter, and the
// next call gives W107.
void TestWalkInRegistration::takenNumbersAreSkipped() {
    TestDatabase t;
    db::Connection& c = t.connection();
    c.execute(QStringLiteral(
        "INSERT INTO PATIENT_DATA.tbCashPatient (HospNum, LastName) VALUES ('W104', 'A'), "
        "('W105', 'B')"));
    QCOMPARE(registerWalkInPatient(c, samplePatient(QStringLiteral("C"))), QStringLiteral("W106"));
    QCOMPARE(walkInCounter(c), (QStringList{"W106", "106"}));
    QCOMPARE(registerWalkInPatient(c, samplePatient(QStringLiteral("D"))), QStringLiteral("W107"));
}

// Two threads each open their own db::Connection on the same database directory and register 15
// patients at once; the test checks that no call throws and that the drawn numbers never collide.
void TestWalkInRegistration::twoWorkstationsRegisterAtOnce() {
    TestDatabase t;
    t.connection();  // the files exist before the workstations start
    const QString dir = t.dir();
    constexpr int perWorkstation = 15;
    QStringList numbers[2];
    QString failures[2];
    const auto workstation = [&](int i) {
        try {
            db::Connection c(dir);
            for (int n = 0; n < perWorkstation; ++n)
                numbers[i] << registerWalkInPatient(
                    c, samplePatient(QStringLiteral("WS%1-%2").arg(i).arg(n)));
        } catch (const db::DbError& e) {
            failures[i] = e.message();
        }
    };
    std::thread first(workstation, 0);
    std::thread second(workstation, 1);
    first.join();
    second.join();
    QCOMPARE(failures[0], QString());
    QCOMPARE(failures[1], QString());
    // The 30 numbers are joined and deduplicated; an equal size before and after proves every
    // number is unique.
    QStringList all = numbers[0] + numbers[1];
    QCOMPARE(all.size(), 2 * perWorkstation);
    all.removeDuplicates();
    QCOMPARE(all.size(), 2 * perWorkstation);
    // Three seeded rows plus 30 new ones, and the counter ends at W133, that is 103 + 2 * 15, so
    // no draw was lost between the threads.
    QCOMPARE(registeredWalkIns(t.connection()), 3 + 2 * perWorkstation);
    QCOMPARE(walkInCounter(t.connection()).value(0),
             QStringLiteral("W%1").arg(103 + 2 * perWorkstation));
}

void TestWalkInRegistration::saveRegistersThePatient() {
    TestDatabase t;
    patienttest::logIn(t);
    ScriptedMessages messages;
    ModalScript modal;
    // Runs when the zip code search list opens after Enter in txtZipCode; the list starts with the
    // typed code as its search text, and picking the first row fills txtTown.
    modal.on<frmCodeSearchList>([](frmCodeSearchList& list) {
        QCOMPARE(list.ui().txtSearch->text(), QStringLiteral("1100"));
        list.ui().grdList->setCurrentIndex(list.ui().grdList->model()->index(0, 0));
        list.pick();
    });
    // The form opens with optSex[0] and optCivil[1] checked and Save disabled; typing a last name
    // enables Save and the box turns the typed text to upper case, so "o'neil" reads "O'NEIL".
    modal.on<frmAddWalkIn>([](frmAddWalkIn& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Walk-In Patients"));
        QVERIFY(w.ui().optSex[0]->isChecked());
        QVERIFY(w.ui().optCivil[1]->isChecked());
        QVERIFY(!w.ui().cmdSave->isEnabled());
        QTest::keyClicks(w.ui().txtLastName, QStringLiteral("o'neil"));
        QCOMPARE(w.ui().txtLastName->text(), QStringLiteral("O'NEIL"));
        QVERIFY(w.ui().cmdSave->isEnabled());
        w.ui().txtFirstName->setText(QStringLiteral("MARY ANNE"));
        w.ui().optSex[1]->setChecked(true);
        w.ui().optCivil[2]->setChecked(true);
        typeBirthDate(w, QStringLiteral("03/14/1990"));
        QCOMPARE(w.ui().txtAge->text(), QString::number(QDate::currentDate().year() - 1990));
        w.ui().txtHouse->setText(QStringLiteral("5 ROSAL ST."));
        w.ui().txtBarangay->setText(QStringLiteral("BRGY. TEACHERS"));
        w.ui().txtZipCode->setText(QStringLiteral("1100"));
        QTest::keyClick(w.ui().txtZipCode, Qt::Key_Return);
        QCOMPARE(w.ui().txtTown->text(), QStringLiteral("QUEZON CITY, METRO MANILA"));
        // A successful save unloads the form, which is why isLoaded is false right after the
        // click.
        w.ui().cmdSave->click();
        QVERIFY(!w.isLoaded());
    });
    // FormRegistry hands out one frmAddWalkIn instance; the OR number and amount set before
    // showModal are passed on to the out-patient charge entry after the save.
    frmAddWalkIn& window = FormRegistry::instance().get<frmAddWalkIn>();
    window.setPatOrNum(QStringLiteral("OR0050001"));
    window.setPatAmount(Money::fromCents(80000));
    window.showModal();

    QVERIFY(messages.calls().isEmpty());
    // NewEntry reports that this opening saved a patient.
    QVERIFY(window.NewEntry());
    db::Connection& c = t.connection();
    const db::RecordSet rs =
        c.open(QStringLiteral("SELECT * FROM PATIENT_DATA.tbCashPatient WHERE HospNum = 'W104'"));
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(rs.text("LastName"), QStringLiteral("O'NEIL"));
    QCOMPARE(rs.text("FirstName"), QStringLiteral("MARY ANNE"));
    // optSex[1] was stored as "F" and optCivil[2] as civil status "2", while the address parts go
    // to Address1 and Address3.
    QCOMPARE(rs.text("Sex"), QStringLiteral("F"));
    QCOMPARE(rs.text("CivilStatusID"), QStringLiteral("2"));
    QCOMPARE(rs.text("BirthDate"), QStringLiteral("1990-03-14"));
    QCOMPARE(rs.text("ZipCode"), QStringLiteral("1100"));
    QCOMPARE(rs.text("Address1"), QStringLiteral("5 ROSAL ST."));
    QCOMPARE(rs.text("Address3"), QStringLiteral("QUEZON CITY, METRO MANILA"));
    // CreatedBy holds the user that patienttest::logIn signed in.
    QCOMPARE(rs.text("CreatedBy"), QStringLiteral("PA001"));
    QCOMPARE(walkInCounter(c), (QStringList{"W104", "104"}));

    // Read back by the walk-in search, the apostrophe unchanged.
    clsCashPatientSearch search;
    QVERIFY(search.ValidatePatient(QStringLiteral("W104"), false));
    QCOMPARE(search.LastName(), QStringLiteral("O'NEIL"));

    // Filled for the out-patient charge entry without showing it.
    patienttest::StandInWindow* entry = patienttest::standIn(QStringLiteral("frmOutRequest"));
    QVERIFY(entry);
    QCOMPARE(entry->shown, 0);
    QCOMPARE(entry->outPatient.IdNumber, QStringLiteral("W104"));
    QCOMPARE(entry->outPatient.CashBasis, true);
    QCOMPARE(entry->outPatient.CashOrNum, QStringLiteral("OR0050001"));
    // 80000 cents set on the form equal 800.00, so the amount reaches the charge entry unchanged.
    QCOMPARE(entry->outPatient.CashPrice.cents(), Money::fromDouble(800.0).cents());
    // remarks holds the actions the form logged, in order, each ending with "; ".
    QCOMPARE(patienttest::remarks(t),
             QStringLiteral("Open Walk-In Patient Form; Click Save; Exit Walk-In Patient Form; "));
}

void TestWalkInRegistration::saveNeedsNamesAndBirthDate() {
    TestDatabase t;
    patienttest::logIn(t);
    ScriptedMessages messages;
    ModalScript modal;
    // Each Save click stops at the first missing field: the middle name alone gives "Enter Last
    // Name.", then "Enter First Name.", then "Enter Birth Date.". Pressing Enter on 02/30/1990
    // adds one more "Enter Birth Date.", and the last click adds the fifth.
    modal.on<frmAddWalkIn>([&](frmAddWalkIn& w) {
        w.ui().txtMiddleName->setText(QStringLiteral("X"));
        w.ui().cmdSave->click();
        w.ui().txtLastName->setText(QStringLiteral("REYES"));
        w.ui().cmdSave->click();
        w.ui().txtFirstName->setText(QStringLiteral("ANA"));
        w.ui().cmdSave->click();
        typeBirthDate(w, QStringLiteral("02/30/1990"));  // no such day
        w.ui().cmdSave->click();
        QCOMPARE(messages.texts(),
                 (QStringList{"Enter Last Name.", "Enter First Name.", "Enter Birth Date.",
                              "Enter Birth Date.", "Enter Birth Date."}));
        QCOMPARE(messages.last().title, QStringLiteral("Warning"));
        // After the refusals the form is still open and nothing was written.
        QVERIFY(w.isLoaded());

        // "&Clear Entry" empties the boxes, keeps the zip code and restores the defaults.
        w.ui().txtZipCode->setText(QStringLiteral("1600"));
        w.ui().optSex[1]->setChecked(true);
        w.ui().optCivil[0]->setChecked(true);
        w.ui().cmdIgnore->click();
        QCOMPARE(w.ui().txtLastName->text(), QString());
        QCOMPARE(w.ui().txtMiddleName->text(), QString());
        QCOMPARE(w.ui().txtZipCode->text(), QStringLiteral("1600"));
        QVERIFY(w.ui().optSex[0]->isChecked());
        QVERIFY(w.ui().optCivil[1]->isChecked());
        w.ui().cmdExit->click();
    });
    // Leaving by cmdExit saves nothing, so NewEntry stays false and the seed count and counter are
    // unchanged.
    frmAddWalkIn& window = FormRegistry::instance().get<frmAddWalkIn>();
    window.showModal();
    QVERIFY(!window.NewEntry());
    QCOMPARE(registeredWalkIns(t.connection()), 3);
    QCOMPARE(walkInCounter(t.connection()), (QStringList{"W103", "103"}));
}

void TestWalkInRegistration::leavingTheBirthDateNeedsADate() {
    TestDatabase t;
    patienttest::logIn(t);
    ScriptedMessages messages;
    ModalScript modal;
    // The window must be active for the focus checks to work. Tabbing out of an empty birth date
    // warns and keeps focus in mskBdate; tabbing out of a valid date moves on to txtAge and fills
    // in the age.
    modal.on<frmAddWalkIn>([&](frmAddWalkIn& w) {
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.ui().mskBdate->setFocus();
        QTest::keyClick(w.ui().mskBdate, Qt::Key_Tab);
        QCOMPARE(messages.texts(), QStringList{"Enter Birth Date."});
        QCOMPARE(QApplication::focusWidget(), w.ui().mskBdate);
        w.ui().mskBdate->setText(QStringLiteral("01/15/2000"));
        QTest::keyClick(w.ui().mskBdate, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.ui().txtAge);
        QCOMPARE(w.ui().txtAge->text(), QString::number(QDate::currentDate().year() - 2000));
        // The way out stays open without a date.
        w.ui().mskBdate->clear();
        w.ui().mskBdate->setFocus();
        // Focus moving to cmdExit by mouse raises no warning about the empty date, so the message
        // count stays at one.
        w.ui().cmdExit->setFocus(Qt::MouseFocusReason);
        QCOMPARE(messages.calls().size(), 1);
        w.ui().cmdExit->click();
    });
    FormRegistry::instance().get<frmAddWalkIn>().showModal();
}

void TestWalkInRegistration::failedSaveRollsBackAndKeepsTheEntries() {
    TestDatabase t;
    patienttest::logIn(t);
    // The record is written, then the procedure fails: nothing of the save may stay.
    std::unique_ptr<ProcedureOverride> failing;
    failing =
        std::make_unique<ProcedureOverride>(QStringLiteral("CLINICAL_AREA.sp_Pulmoaddcashpatient"),
                                            [&failing](db::Connection& c, const QVariantList& a) {
                                                failing->callOriginal(c, a);
                                                throw db::DbError(QStringLiteral("disk full"));
                                                return db::RecordSet();
                                            });
    ScriptedMessages messages;
    ModalScript modal;
    // The first click writes the record through the original procedure, then the throw makes the
    // form show kSaveFailed while keeping the form open and the typed entries.
    modal.on<frmAddWalkIn>([&](frmAddWalkIn& w) {
        typeName(w, QStringLiteral("LIM"), QStringLiteral("JOHN"));
        typeBirthDate(w, QStringLiteral("12/01/1980"));
        w.ui().cmdSave->click();
        QCOMPARE(messages.texts(), QStringList{kSaveFailed});
        QCOMPARE(messages.last().title, QStringLiteral("Warning"));
        QVERIFY(w.isLoaded());
        QCOMPARE(w.ui().txtLastName->text(), QStringLiteral("LIM"));
        // A depth of 0 shows the failed save left no open transaction.
        QCOMPARE(t.connection().transactionDepth(), 0);
        // Resetting the pointer removes the override, so the next click runs the procedure
        // normally.
        failing.reset();
        w.ui().cmdSave->click();  // the same entries save once the fault is gone
        QVERIFY(!w.isLoaded());
    });
    frmAddWalkIn& window = FormRegistry::instance().get<frmAddWalkIn>();
    window.showModal();
    // The saved patient still gets W104: the failed attempt's number and row were both rolled
    // back, leaving four patients.
    QVERIFY(window.NewEntry());
    db::Connection& c = t.connection();
    QCOMPARE(c.open(QStringLiteral(
                        "SELECT HospNum FROM PATIENT_DATA.tbCashPatient WHERE LastName = 'LIM'"))
                 .text(0),
             QStringLiteral("W104"));
    QCOMPARE(registeredWalkIns(c), 4);
    QCOMPARE(walkInCounter(c), (QStringList{"W104", "104"}));
}

void TestWalkInRegistration::newEntryStartsFalseAtEveryOpening() {
    TestDatabase t;
    patienttest::logIn(t);
    ScriptedMessages messages;
    ModalScript modal;
    // The same registry instance is shown three times; NewEntry must reflect only the most recent
    // opening.
    frmAddWalkIn& window = FormRegistry::instance().get<frmAddWalkIn>();
    modal.on<frmAddWalkIn>([](frmAddWalkIn& w) {
        typeName(w, QStringLiteral("TAN"), QStringLiteral("LEO"));
        typeBirthDate(w, QStringLiteral("05/05/2005"));
        w.ui().cmdSave->click();
    });
    window.showModal();
    QVERIFY(window.NewEntry());

    // Opened again and closed by the title bar: this opening saved nothing.
    modal.on<frmAddWalkIn>([](frmAddWalkIn& w) { w.close(); });
    window.showModal();
    QVERIFY(!window.NewEntry());
    QVERIFY(messages.calls().isEmpty());

    // Unsaved changes are confirmed before closing.
    modal.on<frmAddWalkIn>([&messages](frmAddWalkIn& w) {
        w.ui().txtLastName->setText(QStringLiteral("UY"));
        messages.answer(vbNo);
        w.close();
        QVERIFY(w.isLoaded());
        messages.answer(vbYes);
        w.close();
        QVERIFY(!w.isLoaded());
    });
    window.showModal();
    QCOMPARE(messages.texts(), QStringList(2, QStringLiteral("Are you sure you want to exit?")));
    QCOMPARE(messages.last().style & 0x7, int(vbYesNo));
    // Only the first opening saved, so the count is the seed's 3 plus 1.
    QCOMPARE(registeredWalkIns(t.connection()), 4);
}

// ValidatePatient with true opens frmPatientList, which finds no NEWMAN; its add button opens
// frmAddWalkIn, and after the save the picker searches the new last name and lists W104.
void TestWalkInRegistration::pickerAddsAndFindsTheNewPatient() {
    TestDatabase t;
    patienttest::logIn(t);
    ScriptedMessages messages;
    ModalScript modal;
    modal.on<frmAddWalkIn>([](frmAddWalkIn& w) {
        typeName(w, QStringLiteral("NEWMAN"), QStringLiteral("PAUL"));
        typeBirthDate(w, QStringLiteral("07/04/1970"));
        w.ui().cmdSave->click();
    });
    modal.on<frmPatientList>([](frmPatientList& picker) {
        QCOMPARE(picker.ui().grdPatient->model()->rowCount(), 0);
        QVERIFY(picker.ui().cmdAddCashPatient->isVisible());
        picker.ui().cmdAddCashPatient->click();
        QCOMPARE(picker.ui().txtSearch->text(), QStringLiteral("NEWMAN"));
        QCOMPARE(patienttest::firstColumn(picker.ui().grdPatient), QStringList{"W104"});
        QVERIFY(patienttest::pick(picker, QStringLiteral("W104")));
    });
    clsCashPatientSearch search;
    QVERIFY(search.ValidatePatient(QStringLiteral("NEWMAN"), true));
    QCOMPARE(search.HospitalNumber(), QStringLiteral("W104"));
    // Sex and civil status were never changed on the form, so the defaults optSex[0] and
    // optCivil[1] are stored as "M" and "1".
    QCOMPARE(search.Sex(), QStringLiteral("M"));
    QCOMPARE(search.CivilStatus(), QStringLiteral("1"));
    // The picker opens first and the add form is opened from inside it.
    QCOMPARE(modal.opened(), (QStringList{"frmPatientList", "frmAddWalkIn"}));
    QVERIFY(messages.calls().isEmpty());
}

// Rows with an empty refusal must save; savedAge is the age the form stores, computed from the
// birth date.
void TestWalkInRegistration::walkInInput_data() {
    QTest::addColumn<QString>("lastName");
    QTest::addColumn<QString>("birthDate");
    QTest::addColumn<QString>("ageTyped");
    QTest::addColumn<QString>("refusal");  // empty: saved
    QTest::addColumn<QString>("savedAge");
    const QString age1988 = QString::number(QDate::currentDate().year() - 1988);
    QTest::newRow("blanks around the name") << "  SMITH "
                                            << "05/19/1988"
                                            << ""
                                            << "" << age1988;
    // The typed text contains letters, and the age box keeps none of them.
    QTest::newRow("age typed as text") << "SMITH"
                                       << "05/19/1988"
                                       << "4O YRS"
                                       << "" << age1988;
    // A typed age that disagrees with the birth date is replaced, so the stored age follows the
    // date.
    QTest::newRow("age typed differs from the birth date") << "SMITH"
                                                           << "05/19/1988"
                                                           << "12"
                                                           << "" << age1988;
    QTest::newRow("born today") << "SMITH" << QDate::currentDate().toString("MM/dd/yyyy") << ""
                                << ""
                                << "0";
    // Birth dates after today or before 01/01/1900 are refused; 01/01/1900 itself is accepted.
    QTest::newRow("born tomorrow")
        << "SMITH" << QDate::currentDate().addDays(1).toString("MM/dd/yyyy") << ""
        << "The birth date cannot be later than today."
        << "";
    QTest::newRow("born before 1900") << "SMITH"
                                      << "12/31/1899"
                                      << ""
                                      << "The birth date cannot be earlier than 01/01/1900."
                                      << "";
    QTest::newRow("born on the first day of 1900")
        << "SMITH"
        << "01/01/1900"
        << ""
        << "" << QString::number(QDate::currentDate().year() - 1900);
}

void TestWalkInRegistration::walkInInput() {
    QFETCH(QString, lastName);
    QFETCH(QString, birthDate);
    QFETCH(QString, ageTyped);
    QFETCH(QString, refusal);
    QFETCH(QString, savedAge);
    TestDatabase t;
    patienttest::logIn(t);
    db::Connection& c = t.connection();
    const int before = registeredWalkIns(c);
    ScriptedMessages messages;
    frmAddWalkIn& w = FormRegistry::instance().get<frmAddWalkIn>();
    // Shown modeless, so the test drives the form directly without a ModalScript handler.
    w.showModeless();
    typeName(w, lastName, QStringLiteral("JOHN"));
    QTest::keyClicks(w.ui().txtAge, ageTyped);
    QVERIFY(!w.ui().txtAge->text().contains(QLatin1Char('Y')));  // digits only
    w.ui().mskBdate->setText(birthDate);
    w.ui().cmdSave->click();
    // A refused date shows its warning, keeps the form open and writes nothing; Enter in the date
    // box shows the same text again.
    if (!refusal.isEmpty()) {
        QCOMPARE(messages.texts(), QStringList{refusal});
        QCOMPARE(messages.last().title, QStringLiteral("Warning"));
        QVERIFY(w.isLoaded());
        QCOMPARE(registeredWalkIns(c), before);
        QTest::keyClick(w.ui().mskBdate, Qt::Key_Return);  // leaving the box refuses it too
        QCOMPARE(messages.texts(), (QStringList{refusal, refusal}));
        // The yes answer is queued before unload so a possible exit question, asked because the
        // boxes hold text, is answered and the form closes.
        messages.answer(vbYes);
        w.unload();
        return;
    }
    QVERIFY(messages.texts().isEmpty());
    QVERIFY(!w.isLoaded());
    // rowid DESC LIMIT 1 reads the row this case just inserted, whose last name must be stored
    // without the surrounding blanks.
    const db::RecordSet saved = c.open(QStringLiteral(
        "SELECT LastName, Age FROM PATIENT_DATA.tbCashPatient ORDER BY rowid DESC LIMIT 1"));
    QCOMPARE(saved.text("LastName"), QStringLiteral("SMITH"));
    QCOMPARE(saved.text("Age"), savedAge);
}

void TestWalkInRegistration::namesAreStoredTrimmedOnEveryPath() {
    TestDatabase t;
    db::Connection& c = t.connection();
    // Reads the three stored name parts of one hospital number, in the order last, first, middle.
    const auto storedName = [&c](const QString& number) {
        const db::RecordSet rs =
            c.open(QStringLiteral("SELECT LastName, FirstName, MiddleName FROM "
                                  "PATIENT_DATA.tbCashPatient WHERE HospNum = ?"),
                   {number});
        return QStringList{rs.text(0), rs.text(1), rs.text(2)};
    };
    WalkInPatient p = samplePatient(QStringLiteral(" SMITH  "));
    p.FirstName = QStringLiteral("  ANA");
    p.MiddleName = QStringLiteral("REYES ");
    const QStringList trimmed{"SMITH", "ANA", "REYES"};
    // Both registration calls must trim each name part before storing it.
    QCOMPARE(storedName(registerWalkInPatient(c, p)), trimmed);
    QCOMPARE(storedName(registerWalkInPatientWithOneDraw(c, p)), trimmed);

    // Correcting the seeded patient W101 must trim the names the same way.
    WalkInCorrection correction;
    correction.HospNum = QStringLiteral("W101");
    correction.LastName = QStringLiteral(" PASCUAL ");
    correction.FirstName = QStringLiteral(" RODEL");
    correction.MiddleName = QStringLiteral("CRUZ  ");
    correction.CivilStatus = QStringLiteral("1");
    updateWalkInPatient(c, QStringLiteral("PA"), correction);
    QCOMPARE(storedName(QStringLiteral("W101")), (QStringList{"PASCUAL", "RODEL", "CRUZ"}));
}

PULMODESK_TEST_MAIN(TestWalkInRegistration)
#include "tst_walkinregistration.moc"
