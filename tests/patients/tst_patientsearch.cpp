/*
 * Tests for the walk-in (cash), regular and outpatient searches and their picker windows,
 * frmPatientList and frmRegisteredOPD, plus the procedure-call templates the pickers fill.
 * ValidatePatient either takes a typed number at once or opens a picker. ModalScript runs handlers
 * in that picker, and the handlers act through actIn or pick. ScriptedMessages captures the
 * message boxes that a refusal raises. The picker tests set properties on the FormRegistry
 * instance and call showModal directly, resetting every property before each show.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "patients/ProcedureCall.h"
#include "patients/clsCashPatientSearch.h"
#include "patients/clsOutpatientSearch.h"
#include "patients/clsRegularPatientSearch.h"
#include "patients/frmPatientList.h"
#include "patients/frmRegisteredOPD.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "services/ProgramContext.h"
#include "tests/patients/PatientTestSupport.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

using patienttest::pick;

namespace {

// Expected message texts are compared exactly, including the "\r\n" breaks, so any change in
// wording fails the outpatient rows.
const QString kSearchClosed = QStringLiteral(
    "Cannot post charges because the patient's account has already been closed.\r\n"
    "Please contact BILLING DEPARTMENT for further instructions.");
const QString kPersonal = QStringLiteral(
    "Patient`s with Personal Account is Not Allowed.\r\n"
    "Please Use Cash Assessment Entry Option for this Patient.");

// What the user does in the picker: nothing (no picker expected), pick a row by its
// first column, or close the window. "-" before the id clears "Current Registration Only".
struct PickerAction {
    QString pickId;  // empty: close without a choice
    // Set when the action text begins with "-"; actIn then clicks chkCurrent before it reads or
    // picks a row.
    bool clearCurrent = false;
};

// "-OP260095" gives {"OP260095", true}, "W103" gives {"W103", false}, and "" gives an empty id,
// which means close.
PickerAction parseAction(const QString& action) {
    if (action.startsWith(QLatin1Char('-'))) return {action.mid(1), true};
    return {action, false};
}

// Works on either picker through PatientPicker's shared ui(). The checkbox is toggled first so the
// recorded list reflects the new scope; `listed` may be null when the rows are not needed. A
// failing QVERIFY2 returns only from this helper, and the failure is still recorded for the test.
void actIn(PatientPicker& picker, const QString& action, QStringList* listed) {
    const PickerAction a = parseAction(action);
    if (a.clearCurrent) picker.ui().chkCurrent->click();
    if (listed) *listed = patienttest::firstColumn(picker.ui().grdPatient);
    if (a.pickId.isEmpty())
        picker.ui().cmdClose->click();
    else
        QVERIFY2(pick(picker, a.pickId), qPrintable(QStringLiteral("no row %1").arg(a.pickId)));
}

}  // namespace

class TestPatientSearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listedSearchesValidate_data();
    void listedSearchesValidate();
    void outpatientSearchValidates_data();
    void outpatientSearchValidates();
    void refusedOrClosedKeepsThePreviousPatient();
    void pickedPatientGoneMeanwhileIsNotFound();
    void registrationDatesAndCivilStatus();
    void pickerKeysAndProtocol();
    void emptyListDisablesSelect();
    void registeredPickerDatesWidthsAndDown();
    void hiddenCheckBoxStillSendsTicked();
    void registeredPickerScopeDigits();
    void templatePlaceholders();
};

// ---------------------------------------------------------------------------------------
// clsCashPatientSearch and clsRegularPatientSearch

void TestPatientSearch::listedSearchesValidate_data() {
    QTest::addColumn<bool>("walkIn");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("viewList");
    // "close" is turned into an empty id in the handler, so actIn closes the window.
    QTest::addColumn<QString>("action");  // "" no picker expected, "close", or the id to pick
    // An empty list means the rows shown are not compared.
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("hospitalNumber");

    QTest::newRow("walk-in by number")
        << true << "W102" << true << "" << QStringList{} << true << "W102";
    QTest::newRow("walk-in by name, one match")
        << true << "SALAZAR" << true << "W103" << QStringList{"W103"} << true << "W103";
    // Two PASCUAL rows are expected, with the W901 inserted in this test listed before the
    // fixture's W101.
    QTest::newRow("walk-in by name, several")
        << true << "PASCUAL" << true << "W901" << QStringList{"W901", "W101"} << true << "W901";
    QTest::newRow("walk-in unknown, closed")
        << true << "NOBODY" << true << "close" << QStringList{} << false << "";
    // With viewList false an unknown name is refused at once, and no picker opens.
    QTest::newRow("walk-in not found, no list")
        << true << "NOBODY" << false << "" << QStringList{} << false << "";
    QTest::newRow("regular by number")
        << false << "100004" << true << "" << QStringList{} << true << "100004";
    QTest::newRow("regular by name, one match")
        << false << "NAVARRO" << true << "100005" << QStringList{"100005"} << true << "100005";
    QTest::newRow("regular by name, several")
        << false << "SANTIAGO" << true << "100901" << QStringList{"100901", "100001"} << true
        << "100901";
    // Empty text opens the full list. Its rows are not compared, only the pick of 100002.
    QTest::newRow("regular empty text lists all")
        << false << "" << true << "100002" << QStringList{} << true << "100002";
}

void TestPatientSearch::listedSearchesValidate() {
    QFETCH(bool, walkIn);
    QFETCH(QString, typed);
    QFETCH(bool, viewList);
    QFETCH(QString, action);
    QFETCH(QStringList, listed);
    QFETCH(bool, accepted);
    QFETCH(QString, hospitalNumber);

    TestDatabase t;
    patienttest::logIn(t);
    db::Connection& c = t.connection();
    // W901's civil status is NULL, yet an accepted row must report a non-empty CivilStatus, so
    // NULL has to read as some value.
    c.execute(QStringLiteral(
        "INSERT INTO PATIENT_DATA.tbCashPatient (HospNum, LastName, FirstName, CivilStatusID) "
        "VALUES ('W901', 'PASCUAL', 'ANA', NULL)"));
    // A second SANTIAGO, so the name search returns two regular patients.
    c.execute(
        QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName) "
                       "VALUES ('100901', 'SANTIAGO', 'ANA')"));

    ModalScript modal;
    QStringList shown;
    QString caption;
    bool addButton = false;
    // Records the caption, whether the add button shows, and the rows, then checks that the search
    // box starts with the typed text and that the scope box stays hidden for these searches.
    modal.on<frmPatientList>([&](frmPatientList& picker) {
        caption = picker.windowTitle();
        addButton = picker.ui().cmdAddCashPatient->isVisible();
        QCOMPARE(picker.ui().txtSearch->text(), typed);
        QVERIFY(!picker.ui().chkCurrent->isVisible());
        actIn(picker, action == QLatin1String("close") ? QString() : action, &shown);
    });

    // Both searches derive from ListedPatientSearch, so one body checks both through the same
    // interface.
    std::unique_ptr<ListedPatientSearch> search;
    if (walkIn)
        search = std::make_unique<clsCashPatientSearch>();
    else
        search = std::make_unique<clsRegularPatientSearch>();
    QCOMPARE(search->ValidatePatient(typed, viewList), accepted);

    if (action.isEmpty()) {
        QVERIFY(modal.opened().isEmpty());
    } else {
        QCOMPARE(modal.opened(), QStringList{QStringLiteral("frmPatientList")});
        QCOMPARE(caption,
                 walkIn ? QStringLiteral("Walk In Patients") : QStringLiteral("Regular Patients"));
        // Only the walk-in picker offers the add-cash-patient button.
        QCOMPARE(addButton, walkIn);
        if (!listed.isEmpty()) QCOMPARE(shown, listed);
    }
    // A refused search on a fresh object leaves HospitalNumber empty.
    QCOMPARE(search->HospitalNumber(), hospitalNumber);
    if (accepted) {
        QVERIFY(!search->LastName().isEmpty());
        QVERIFY(!search->CivilStatus().isEmpty());
    } else {
        QVERIFY(search->LastName().isEmpty());
    }
}

// ---------------------------------------------------------------------------------------
// clsOutpatientSearch

void TestPatientSearch::outpatientSearchValidates_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>(
        "action");  // "" no picker, "close", id to pick, "-id" all registrations
    // hospIsKestova sets Program().HospIsKestova. kestovaRegistration names the registration whose
    // Kestova column is set to 1.
    QTest::addColumn<bool>("hospIsKestova");
    QTest::addColumn<QString>("kestovaRegistration");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("idNumber");

    // Found by number, the personal-account OP260101 is accepted without a message, while picking
    // it from the list is refused with kPersonal.
    QTest::newRow("personal account found by number") << "OP260101"
                                                      << "" << false << "" << true << ""
                                                      << "OP260101";
    QTest::newRow("company account picked") << "MERCADO"
                                            << "OP260102" << false << "" << true << ""
                                            << "OP260102";
    QTest::newRow("personal account picked")
        << "CRUZ"
        << "OP260101" << false << "" << false << kPersonal << "";
    // "-" shows all registrations so that the closed OP260095 can be picked. Only the closed-bill
    // message appears, although the account is also personal.
    QTest::newRow("closed bill picked (also personal)")
        << "CRUZ"
        << "-OP260095" << false << "" << false << kSearchClosed << "";
    // The refusals are waived only when the hospital setting and the registration's flag are both
    // set; either one alone still gives kPersonal.
    QTest::newRow("foundation patient, hospital runs the rules")
        << "CRUZ"
        << "OP260101" << true << "OP260101" << true << ""
        << "OP260101";
    QTest::newRow("foundation patient with a closed bill")
        << "CRUZ"
        << "-OP260095" << true << "OP260095" << true << ""
        << "OP260095";
    QTest::newRow("foundation flag without the hospital's rules")
        << "CRUZ"
        << "OP260101" << false << "OP260101" << false << kPersonal << "";
    QTest::newRow("hospital's rules, no foundation flag")
        << "CRUZ"
        << "OP260101" << true << "" << false << kPersonal << "";
    // Closing the picker refuses the search without any message.
    QTest::newRow("unknown, picker closed") << "NOBODY"
                                            << "close" << false << "" << false << ""
                                            << "";
    QTest::newRow("empty number opens the list") << ""
                                                 << "OP260103" << false << "" << true << ""
                                                 << "OP260103";
}

void TestPatientSearch::outpatientSearchValidates() {
    QFETCH(QString, typed);
    QFETCH(QString, action);
    QFETCH(bool, hospIsKestova);
    QFETCH(QString, kestovaRegistration);
    QFETCH(bool, accepted);
    QFETCH(QString, message);
    QFETCH(QString, idNumber);

    TestDatabase t;
    patienttest::logIn(t);
    // Program() is shared, so every row sets the flag explicitly instead of relying on a previous
    // value.
    Program().HospIsKestova = hospIsKestova;
    if (!kestovaRegistration.isEmpty())
        t.connection().execute(
            QStringLiteral("UPDATE PATIENT_DATA.tbOutPatient SET Kestova = 1 WHERE IdNum = ?"),
            {kestovaRegistration});
    ScriptedMessages messages;
    ModalScript modal;
    modal.on<frmRegisteredOPD>([&](frmRegisteredOPD& picker) {
        QCOMPARE(picker.windowTitle(), QStringLiteral("Registered Outpatients"));
        QCOMPARE(picker.ui().txtSearch->text(), typed);
        actIn(picker, action == QLatin1String("close") ? QString() : action, nullptr);
    });

    clsOutpatientSearch search;
    QCOMPARE(search.ValidatePatient(typed), accepted);
    // A picker opens exactly when the row names an action.
    QCOMPARE(modal.opened().isEmpty(), action.isEmpty());
    QCOMPARE(messages.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    if (!message.isEmpty()) {
        QCOMPARE(messages.last().title, QStringLiteral("Message"));
        // Masking with 0x70 keeps the icon bits of the message style: exclamation for a closed
        // bill, information for a personal account.
        QCOMPARE(messages.last().style & 0x70,
                 message == kSearchClosed ? int(vbExclamation) : int(vbInformation));
    }
    QCOMPARE(search.IdNumber(), idNumber);
    // isKestovaPatient reads the flag from the database, so it is true only in rows that marked
    // OP260101.
    QCOMPARE(search.isKestovaPatient(QStringLiteral("OP260101")),
             kestovaRegistration == QLatin1String("OP260101"));
}

void TestPatientSearch::refusedOrClosedKeepsThePreviousPatient() {
    TestDatabase t;
    patienttest::logIn(t);
    ScriptedMessages messages;
    ModalScript modal;
    clsOutpatientSearch search;
    // A first success fills the search with OP260102 (MERCADO).
    QVERIFY(search.ValidatePatient(QStringLiteral("OP260102")));
    modal.on<frmRegisteredOPD>(
        [](frmRegisteredOPD& picker) { QVERIFY(pick(picker, QStringLiteral("OP260101"))); });
    // Picking the personal-account OP260101 is refused, and every field still describes OP260102.
    QVERIFY(!search.ValidatePatient(QStringLiteral("CRUZ")));
    QCOMPARE(search.IdNumber(), QStringLiteral("OP260102"));
    QCOMPARE(search.LastName(), QStringLiteral("MERCADO"));
    QCOMPARE(search.Company(), QStringLiteral("ASIA UNITED TELECOMS INC."));

    clsCashPatientSearch walkIn;
    QVERIFY(walkIn.ValidatePatient(QStringLiteral("W101"), true));
    // Escape in the search box closes the walk-in picker with no choice, and W101 stays selected.
    modal.on<frmPatientList>(
        [](frmPatientList& picker) { QTest::keyClick(picker.ui().txtSearch, Qt::Key_Escape); });
    QVERIFY(!walkIn.ValidatePatient(QStringLiteral("ZZZ"), true));
    QCOMPARE(walkIn.HospitalNumber(), QStringLiteral("W101"));
}

void TestPatientSearch::pickedPatientGoneMeanwhileIsNotFound() {
    TestDatabase t;
    patienttest::logIn(t);
    ModalScript modal;
    // The row is deleted while the picker is open. The grid still shows it and the pick succeeds,
    // but the search re-reads the record, fails, and leaves HospitalNumber empty.
    modal.on<frmPatientList>([&](frmPatientList& picker) {
        t.connection().execute(
            QStringLiteral("DELETE FROM PATIENT_DATA.tbCashPatient WHERE HospNum = 'W103'"));
        QVERIFY(pick(picker, QStringLiteral("W103")));
    });
    clsCashPatientSearch search;
    QVERIFY(!search.ValidatePatient(QStringLiteral("SALAZAR"), true));
    QVERIFY(search.HospitalNumber().isEmpty());

    // The same applies to outpatients: OP260102 is removed after listing, so the validation
    // returns false.
    modal.on<frmRegisteredOPD>([&](frmRegisteredOPD& picker) {
        t.connection().execute(
            QStringLiteral("DELETE FROM PATIENT_DATA.tbOutPatient WHERE IdNum = 'OP260102'"));
        QVERIFY(pick(picker, QStringLiteral("OP260102")));
    });
    clsOutpatientSearch outpatient;
    QVERIFY(!outpatient.ValidatePatient(QStringLiteral("MERCADO")));
}

void TestPatientSearch::registrationDatesAndCivilStatus() {
    TestDatabase t;
    patienttest::logIn(t);
    db::Connection& c = t.connection();
    // The discharge time (09:30) is set earlier in the day than the admission time (14:05), so
    // each time is formatted on its own.
    c.execute(
        QStringLiteral("UPDATE PATIENT_DATA.tbOutPatient SET AdmDate = '2026-12-13 14:05:00', "
                       "DcrDate = '2026-12-13 09:30:00' WHERE IdNum = 'OP260103'"));
    // Blanks patient 100008's civil status; a blank is expected to read back as "1".
    c.execute(QStringLiteral(
        "UPDATE PATIENT_DATA.tbMaster SET CivilStatus = '' WHERE HospNum = '100008'"));
    ModalScript modal;
    modal.on<frmRegisteredOPD>([](frmRegisteredOPD& picker) {
        // Shows every registration before picking OP260103.
        picker.ui().chkCurrent->click();
        QVERIFY(pick(picker, QStringLiteral("OP260103")));
    });
    clsOutpatientSearch search;
    QCOMPARE(search.AdmDate(), QString());  // nothing before the first success
    QVERIFY(search.ValidatePatient(QStringLiteral("HERNANDEZ")));
    // Dates read as MM/dd/yyyy and times as hh:mm with AM/PM: 14:05 becomes "02:05PM" and 09:30
    // becomes "09:30AM".
    QCOMPARE(search.AdmDate(), QStringLiteral("12/13/2026"));
    QCOMPARE(search.AdmTime(), QStringLiteral("02:05PM"));
    QCOMPARE(search.DcrDate(), QStringLiteral("12/13/2026"));
    QCOMPARE(search.DcrTime(), QStringLiteral("09:30AM"));
    QCOMPARE(search.BillingDate(), QString());
    QCOMPARE(search.AccountNum(), QStringLiteral("HMO-0877"));

    QVERIFY(search.ValidatePatient(QStringLiteral("OP260102")));
    // OP260102 has no discharge, so both discharge fields are empty and no values are kept from
    // OP260103.
    QCOMPARE(search.DcrDate(), QString());
    QCOMPARE(search.DcrTime(), QString());
    QCOMPARE(search.CivilStatus(), QStringLiteral("1"));  // an empty status reads as Single
}

// ---------------------------------------------------------------------------------------
// Pickers

void TestPatientSearch::pickerKeysAndProtocol() {
    TestDatabase t;
    patienttest::logIn(t);
    // The same registry instance is shown three times, so setUp resets every property before each
    // show.
    frmPatientList& picker = FormRegistry::instance().get<frmPatientList>();
    const auto setUp = [&picker](const QString& record) {
        picker.setListCaption(QStringLiteral("Walk In Patients"));
        picker.setCurrentCaption(QString());
        picker.setPatientRecord(record);
        // The #1, #2 and #3 placeholders are filled by the picker when it runs the query.
        picker.setPatientQuery(QStringLiteral("RADIOLOGY..spGlobal_CashPatients '#1','#2','#3'"));
        picker.setEnableAddPatient(true);
        QVERIFY(!picker.isLoaded());  // setting properties does not load the window
    };
    ModalScript modal;

    // Typing upper-cases, Enter searches, Down enters the list, Enter on the list selects.
    modal.on<frmPatientList>([](frmPatientList& p) {
        // The title shows the list caption padded with four spaces, and the search kind starts at
        // "Last Name".
        QCOMPARE(p.ui().lblTitle->text(), QStringLiteral("Walk In Patients    "));
        QCOMPARE(p.ui().cboSearch->currentText(), QStringLiteral("Last Name"));
        p.ui().txtSearch->clear();
        // Typing "de g" appears as "DE G"; Enter then searches it as a last name and lists only
        // W102.
        QTest::keyClicks(p.ui().txtSearch, QStringLiteral("de g"));
        QCOMPARE(p.ui().txtSearch->text(), QStringLiteral("DE G"));
        QTest::keyClick(p.ui().txtSearch, Qt::Key_Return);
        QCOMPARE(patienttest::firstColumn(p.ui().grdPatient), QStringList{"W102"});
        // Down in the search box moves into the grid at row 0, and Enter there selects and hides
        // the window.
        QTest::keyClick(p.ui().txtSearch, Qt::Key_Down);
        QCOMPARE(p.ui().grdPatient->currentIndex().row(), 0);
        QTest::keyClick(p.ui().grdPatient, Qt::Key_Return);
        QVERIFY(!p.isVisible());
    });
    setUp(QStringLiteral("ZZZ"));
    picker.showModal();
    QVERIFY(picker.Valid());
    QCOMPARE(picker.ResultCode(), QStringLiteral("W102"));

    // A changed kind is used by the next Enter; Esc leaves without a choice.
    modal.on<frmPatientList>([](frmPatientList& p) {
        // The record "W101" is searched as a last name when the window opens, so the grid starts
        // empty.
        QCOMPARE(p.ui().txtSearch->text(), QStringLiteral("W101"));
        QVERIFY(patienttest::firstColumn(p.ui().grdPatient).isEmpty());  // searched as a last name
        // Changing the kind alone does not search; the next Enter searches by number and finds
        // W101.
        p.ui().cboSearch->setCurrentIndex(1);
        QVERIFY(patienttest::firstColumn(p.ui().grdPatient).isEmpty());  // no search by itself
        QTest::keyClick(p.ui().txtSearch, Qt::Key_Return);
        QCOMPARE(patienttest::firstColumn(p.ui().grdPatient), QStringList{"W101"});
        // Escape in the grid leaves the window; Valid() is then false and ResultCode is empty.
        QTest::keyClick(p.ui().grdPatient, Qt::Key_Escape);
    });
    setUp(QStringLiteral("W101"));
    picker.showModal();
    QVERIFY(!picker.Valid());
    QCOMPARE(picker.ResultCode(), QString());

    // The title bar's close box acts as "&Close", after an earlier choice too.
    modal.on<frmPatientList>([](frmPatientList& p) { p.close(); });
    setUp(QStringLiteral("SALAZAR"));
    picker.showModal();
    QVERIFY(!picker.Valid());
    // Closing through the title bar also unloads the window.
    QVERIFY(!picker.isLoaded());
}

void TestPatientSearch::emptyListDisablesSelect() {
    TestDatabase t;
    patienttest::logIn(t);
    ModalScript modal;
    modal.on<frmRegisteredOPD>([](frmRegisteredOPD& p) {
        // An empty result leaves Select disabled. Calling select() and pressing Enter both do
        // nothing, and the window stays loaded until Close.
        QCOMPARE(p.ui().grdPatient->model()->rowCount(), 0);
        QVERIFY(!p.ui().cmdSelect->isEnabled());
        QCOMPARE(p.ui().grdPatient->model()->headerData(1, Qt::Horizontal).toString(),
                 QStringLiteral("Last Name"));
        p.select();
        QTest::keyClick(p.ui().grdPatient, Qt::Key_Return);
        QVERIFY(p.isLoaded());
        p.ui().cmdClose->click();
    });
    clsOutpatientSearch search;
    QVERIFY(!search.ValidatePatient(QStringLiteral("NOBODY")));
    // Inspects the registry's frmRegisteredOPD, expected to be the picker the search showed; it
    // must hold no choice.
    frmRegisteredOPD& picker = FormRegistry::instance().get<frmRegisteredOPD>();
    QVERIFY(!picker.Valid());
    QCOMPARE(picker.ResultCode(), QString());
}

void TestPatientSearch::registeredPickerDatesWidthsAndDown() {
    TestDatabase t;
    patienttest::logIn(t);
    frmRegisteredOPD& picker = FormRegistry::instance().get<frmRegisteredOPD>();
    // The record is set before the show and becomes the search text for CRUZ.
    picker.setPatientRecord(QStringLiteral("CRUZ"));
    ModalScript modal;
    modal.on<frmRegisteredOPD>([](frmRegisteredOPD& p) {
        QTableView* grid = p.ui().grdPatient;
        p.ui().chkCurrent->click();  // every registration
        QCOMPARE(patienttest::firstColumn(grid), (QStringList{"OP260101", "OP260095"}));
        QCOMPARE(grid->model()->headerData(4, Qt::Horizontal).toString(),
                 QStringLiteral("Adm. Date"));
        // Admission dates show as MM/dd/yyyy.
        QCOMPARE(grid->model()->index(0, 4).data().toString(), QStringLiteral("12/12/2026"));
        QCOMPARE(grid->model()->index(1, 4).data().toString(), QStringLiteral("11/20/2026"));
        // "OP260101" shows whole, with the cell margins
        QVERIFY(grid->columnWidth(0) >
                grid->fontMetrics().horizontalAdvance(QStringLiteral("OP260101")) + 6);

        // Down in the search box goes to the first row, also after another row was chosen.
        QTest::keyClick(p.ui().txtSearch, Qt::Key_Down);
        QCOMPARE(grid->currentIndex().row(), 0);
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(grid->currentIndex().row(), 1);
        // Down in the search box returns to row 0 even after the grid moved to row 1.
        QTest::keyClick(p.ui().txtSearch, Qt::Key_Down);
        QCOMPARE(grid->currentIndex().row(), 0);
        // Enter in the grid picks row 0, which is OP260101.
        QTest::keyClick(grid, Qt::Key_Return);
    });
    picker.showModal();
    QVERIFY(picker.Valid());
    QCOMPARE(picker.ResultCode(), QStringLiteral("OP260101"));
}

void TestPatientSearch::hiddenCheckBoxStillSendsTicked() {
    TestDatabase t;
    patienttest::logIn(t);
    frmPatientList& picker = FormRegistry::instance().get<frmPatientList>();
    // A template whose first argument is the scope: ticked ("1") lists every registration.
    picker.setListCaption(QStringLiteral("Any"));
    // An empty caption hides chkCurrent, yet the box still sends "1" (all), so both CRUZ
    // registrations appear.
    picker.setCurrentCaption(QString());
    picker.setPatientRecord(QStringLiteral("CRUZ"));
    picker.setPatientQuery(QStringLiteral("CLINICAL_AREA..spGlobal_RegisteredOPD '#1','#2','#3'"));
    picker.setEnableAddPatient(false);
    ModalScript modal;
    modal.on<frmPatientList>([](frmPatientList& p) {
        QVERIFY(!p.ui().chkCurrent->isVisible());
        QVERIFY(!p.ui().cmdAddCashPatient->isVisible());
        QCOMPARE(patienttest::firstColumn(p.ui().grdPatient),
                 (QStringList{"OP260101", "OP260095"}));
        QCOMPARE(p.ui().grdPatient->model()->headerData(1, Qt::Horizontal).toString(),
                 QStringLiteral("Last Name"));
        QVERIFY(p.ui().grdPatient->isColumnHidden(5));  // only the first five columns show
        p.ui().cmdClose->click();
    });
    picker.showModal();

    // With a caption the box shows and its state counts.
    picker.setCurrentCaption(QStringLiteral("All Registrations"));
    modal.on<frmPatientList>([](frmPatientList& p) {
        QCOMPARE(p.ui().chkCurrent->text(), QStringLiteral("All Registrations"));
        // Clicking the box sends "0", which leaves only the current OP260101.
        p.ui().chkCurrent->click();
        QCOMPARE(patienttest::firstColumn(p.ui().grdPatient), QStringList{"OP260101"});
        p.ui().cmdClose->click();
    });
    picker.showModal();
}

void TestPatientSearch::registeredPickerScopeDigits() {
    frmRegisteredOPD& picker = FormRegistry::instance().get<frmRegisteredOPD>();
    // Builds the call without showing the window: the schema uses a single dot, and the arguments
    // stay as plain values, with the apostrophe in "X'Y" untouched.
    const ProcedureCall call =
        picker.spOutpatient(QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("X'Y"));
    QCOMPARE(call.procedure, QStringLiteral("CLINICAL_AREA.spGlobal_RegisteredOPD"));
    QCOMPARE(call.args, (QVariantList{"0", "1", "X'Y"}));
    FormRegistry::instance().clear();
}

void TestPatientSearch::templatePlaceholders() {
    // '#1' becomes "1", '#2#1' becomes "0" + "1" = "01", and '#3' takes "O'BRIEN #1" as it stands,
    // because the "#1" inside the inserted value is not replaced again. A blank after a comma is
    // allowed.
    const ProcedureCall twice = fillPlaceholders(
        parseProcedureCall(QStringLiteral("RADIOLOGY..spGlobal_CashPatients '#1','#2#1', '#3'")),
        QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("O'BRIEN #1"));
    QCOMPARE(twice.procedure, QStringLiteral("RADIOLOGY..spGlobal_CashPatients"));
    QCOMPARE(twice.args, (QVariantList{"1", "01", "O'BRIEN #1"}));
    const ProcedureCall plain =
        fillPlaceholders(parseProcedureCall(QStringLiteral("DB..proc 'a''b',''")), "1", "0", "x");
    QCOMPARE(plain.args, (QVariantList{"a'b", ""}));
    QCOMPARE(parseProcedureCall(QStringLiteral("DB..proc")).args, QVariantList{});
    // An unterminated quote, an unquoted argument, two arguments without a comma and a trailing
    // comma each throw DbError.
    for (const QString& bad : {QStringLiteral("DB..proc 'a"), QStringLiteral("DB..proc a"),
                               QStringLiteral("DB..proc 'a' 'b'"), QStringLiteral("DB..proc 'a',")})
        QVERIFY_THROWS_EXCEPTION(db::DbError, parseProcedureCall(bad));
}

PULMODESK_TEST_MAIN(TestPatientSearch)
#include "tst_patientsearch.moc"
