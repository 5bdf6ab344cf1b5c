/*
 * Exercises the patient list window used for in-patient charge requests. It covers the pure
 * mapping from patient type, search kind and text to a stored-procedure call, and the search path
 * through the window's combo boxes, text box and grid. It also covers the refusals Process raises
 * for closed, cash-basis, unknown or already cleared admissions, and the hand-over to the
 * in-patient or out-patient charge entry. Each database test builds a fresh TestDatabase and logs
 * in; ScriptedMessages records every message box, and ModalScript runs a lambda while a window of
 * the given type is shown modally. The remark trail read back through patienttest::remarks is
 * compared as one concatenated string, so the order of user actions matters.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "charges/ChargeWindows.h"
#include "charges/frmRequest.h"
#include "patients/PatientListQuery.h"
#include "patients/frmListPatient.h"
#include "platform/database/Connection.h"
#include "services/ProgramContext.h"
#include "tests/patients/PatientTestSupport.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

using patienttest::StandInWindow;

namespace {

// Expected when a hand-over is tried while patienttest::standInsEnabled() is false, as in the
// first half of the accepted and walk-in tests.
const QString kNotAvailable = QStringLiteral("This window is not available yet.");
// Shown both when a search returns no rows and when Process finds the selected admission gone from
// tbPatient.
const QString kNotFound = QStringLiteral("No Existing Patient Found.");
// Compared exactly through messages.texts(), so the CR-LF line break and the backquote are part of
// what the window must produce.
const QString kClosed = QStringLiteral(
    "Patient`s account has already been closed.\r\n"
    "If you have charges to make, pls. notify the billing for further instructions.");
const QString kCashBasis = QStringLiteral(
    "Patient`s account has been placed under cash basis.\r\n"
    "Pls. refer to Credit and Collection Dept. for further instructions.");
const QString kCleared = QStringLiteral(
    "Patient is already cleared in your department. \r\n"
    "Please refer to Billing department for further instructions");

// The list as the main window's "In-Patient Request Entry" leaves it, searched for `text`.
void searchInPatients(frmListPatient& list, const QString& searchBy, const QString& text) {
    list.ui().cboPatientType->setCurrentIndex(0);
    list.ui().cboSearchBy->setCurrentText(searchBy);
    list.ui().txtTextSearch->setText(text);
    // The tests read the grid straight after this click, so the search has filled the model by the
    // time click() returns.
    list.ui().tlbbtnSearch->click();
}

// Scans column 1, which holds the admission number, and makes column 2 of the matching row
// current, because Process acts on the grid's current index. The test fails if no row carries that
// number.
void selectAdmission(frmListPatient& list, const QString& admission) {
    QTableView* grid = list.ui().mfgrdPatient;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        if (grid->model()->index(r, 1).data().toString() == admission) {
            grid->setCurrentIndex(grid->model()->index(r, 2));
            return;
        }
    QFAIL(qPrintable(QStringLiteral("admission %1 not listed").arg(admission)));
}

}  // namespace

// QtTest runs init before every test function, so each test starts with the patienttest windows
// registered and switched off unless it turns them on itself.
class TestInPatientList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        patienttest::registerStandIns();
        // With the switch off, a hand-over ends at kNotAvailable instead of showing a registered
        // window.
        patienttest::standInsEnabled() = false;
    }
    void listQueries_data();
    void listQueries();
    void inPatientRequestEntryFindsByLastName();
    void refusals_data();
    void refusals();
    void acceptedPatientGoesToChargeEntry();
    void searchFindingNothingClearsTheList();
    void walkInPathHandsOverToOutPatientEntry();
    void chargeEntryOpenForAnotherPatientComesForward();
};

// An empty procedure column marks combinations for which patientListQuery must return no call at
// all.
void TestInPatientList::listQueries_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("searchBy");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("procedure");  // "" no query
    QTest::addColumn<QVariantList>("args");
    // Empty text ignores the search kind and lists every patient of the type, so only the type
    // code "I" is passed.
    QTest::newRow("empty text lists all, whatever the kind")
        << "In-Patient"
        << "Hospital No."
        << ""
        << "Clinical_Area.sp_pulmoGet_patient" << QVariantList{"I"};
    QTest::newRow("last name") << "In-Patient"
                               << "Last Name"
                               << "SANTOS"
                               << "Clinical_Area.sp_pulmoget_patientbylastname"
                               << QVariantList{"I", "SANTOS"};
    // The text is split at the comma without trimming, so the blank after the comma stays at the
    // front of the second argument.
    QTest::newRow("comma and blank") << "In-Patient"
                                     << "Last Name"
                                     << "RAMOS, ANGELICA"
                                     << "Clinical_Area.sp_pulmoget_patientbyfirstname"
                                     << QVariantList{"I", "RAMOS", " ANGELICA"};
    // Only the first comma splits: "A,B,C" gives last name "A" and first-name argument "B,C".
    QTest::newRow("two commas") << "In-Patient"
                                << "Last Name"
                                << "A,B,C"
                                << "Clinical_Area.sp_pulmoget_patientbyfirstname"
                                << QVariantList{"I", "A", "B,C"};
    // A comma in first place gives an empty last-name argument rather than falling back to a
    // last-name search.
    QTest::newRow("leading comma")
        << "In-Patient"
        << "Last Name"
        << ",JOSE"
        << "Clinical_Area.sp_pulmoget_patientbyfirstname" << QVariantList{"I", "", "JOSE"};
    QTest::newRow("admission number")
        << "In-Patient"
        << "Admission No."
        << "260001"
        << "Clinical_Area.sp_pulmoget_patientbyidnum" << QVariantList{"I", "260001"};
    QTest::newRow("hospital number")
        << "In-Patient"
        << "Hospital No."
        << "100001"
        << "Clinical_Area.sp_pulmoget_patientbyhospnum" << QVariantList{"I", "100001"};
    // Walk-In maps to type code "W" and to a different procedure family than the in-patient
    // searches.
    QTest::newRow("walk-in first name")
        << "Walk-In"
        << "Last Name"
        << "DE GUZMAN,T"
        << "Clinical_Area.get_Pulmopatientbyfirstname" << QVariantList{"W", "DE GUZMAN", "T"};
    // Neither an unknown patient type nor an unknown search kind produces a call.
    QTest::newRow("unknown patient type") << "Out-Patient"
                                          << "Last Name"
                                          << "X"
                                          << "" << QVariantList{};
    QTest::newRow("unknown search kind") << "In-Patient"
                                         << "Room"
                                         << "X"
                                         << "" << QVariantList{};
}

void TestInPatientList::listQueries() {
    QFETCH(QString, type);
    QFETCH(QString, searchBy);
    QFETCH(QString, text);
    QFETCH(QString, procedure);
    QFETCH(QVariantList, args);
    // has_value() must match whether the row names a procedure; procedure and args are compared
    // only when a call exists.
    const std::optional<ProcedureCall> call = patientListQuery(type, searchBy, text);
    QCOMPARE(call.has_value(), !procedure.isEmpty());
    if (call) {
        QCOMPARE(call->procedure, procedure);
        QCOMPARE(call->args, args);
    }
}

// The window is opened as the main window opens it, and the checks run inside the modal lambda
// while it is shown. The type combo is locked to In-Patient, the cash controls are hidden and
// Process stays disabled until a search lists a row. Typed text is upper-cased, and Return in the
// text box runs the search. Only Open, Click Close and Exit reach the remark trail.
void TestInPatientList::inPatientRequestEntryFindsByLastName() {
    TestDatabase t;
    patienttest::logIn(t);
    ScriptedMessages messages;
    ModalScript modal;
    modal.on<frmListPatient>([](frmListPatient& list) {
        QVERIFY(!list.ui().cboPatientType->isEnabled());
        QCOMPARE(list.ui().cboPatientType->currentText(), QStringLiteral("In-Patient"));
        QVERIFY(!list.ui().cmdAddCashPatient->isVisible());
        QVERIFY(!list.ui().cmdCashLink->isVisible());
        QCOMPARE(list.ui().lblCashPatient[0]->text(), QString());
        QVERIFY(!list.ui().cmdProcess->isEnabled());
        QCOMPARE(list.pos(), QPoint(0, 0));
        QTest::keyClicks(list.ui().txtTextSearch, QStringLiteral("santiago"));
        QCOMPARE(list.ui().txtTextSearch->text(), QStringLiteral("SANTIAGO"));
        QTest::keyClick(list.ui().txtTextSearch, Qt::Key_Return);
        QTableView* grid = list.ui().mfgrdPatient;
        QCOMPARE(grid->model()->rowCount(), 1);
        QCOMPARE(grid->model()->index(0, 1).data().toString(), QStringLiteral("260001"));
        QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Hosp. No."));
        QVERIFY(grid->isColumnHidden(4) && grid->isColumnHidden(5) && !grid->isColumnHidden(6));
        QVERIFY(list.ui().cmdProcess->isEnabled());
        // The first cell of a listed row carries this background colour through
        // Qt::BackgroundRole.
        QCOMPARE(grid->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(),
                 QColor(255, 192, 255));
        list.ui().cmdClose->click();
    });
    FormRegistry::instance().get<frmListPatient>().openForInPatientRequests();
    // The whole path, including the search, raises no message box.
    QVERIFY(messages.calls().isEmpty());
    QCOMPARE(patienttest::remarks(t),
             QStringLiteral("Open List of Patient Form; Click Close; Exit List of Patient Form; "));
}

// The fixture SQL runs after the list has been read, so a refusal comes from Process re-reading
// the admission, not from what the grid shows. icon is compared against the style's icon bits.
// remark tells whether the trail must end with "Click Process; "; for the already-cleared case it
// must not.
void TestInPatientList::refusals_data() {
    QTest::addColumn<QString>("admission");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");
    QTest::addColumn<bool>("remark");
    QTest::addColumn<QString>("billedShown");  // the billed date as the list shows it
    QTest::newRow("account closed") << "260008"
                                    << "" << kClosed << 0 << true << "12/13/2026";
    QTest::newRow("cash basis") << "260009"
                                << "" << kCashBasis << 0 << true << "";
    // An admission that is both closed and on cash basis gets only kClosed, so the closed check is
    // made before the cash-basis check.
    QTest::newRow("closed comes before cash basis")
        << "260008"
        << "UPDATE PATIENT_DATA.tbPatient2 SET Askcashbasis = 1 WHERE IdNum = '260008'" << kClosed
        << 0 << true << "12/13/2026";
    // The row is listed, then deleted from tbPatient, so Process answers kNotFound even though the
    // grid still shows it.
    QTest::newRow("admission unknown to the component")
        << "260003"
        << "DELETE FROM PATIENT_DATA.tbPatient WHERE IdNum = '260003'" << kNotFound << 0 << true
        << "";
    QTest::newRow("already cleared by the department")
        << "260010"
        << "" << kCleared << int(vbExclamation) << false << "";
}

// Turning the registered windows on means any accepted hand-over would raise frmRequest's shown
// count. The check after the click therefore proves that each refusal stops the hand-over.
void TestInPatientList::refusals() {
    QFETCH(QString, admission);
    QFETCH(QString, fixture);
    QFETCH(QString, message);
    QFETCH(int, icon);
    QFETCH(bool, remark);
    QFETCH(QString, billedShown);
    TestDatabase t;
    patienttest::logIn(t);
    patienttest::standInsEnabled() = true;
    ScriptedMessages messages;
    ModalScript modal;
    frmListPatient& list = FormRegistry::instance().get<frmListPatient>();
    // Empty text lists every in-patient, as the first listQueries row shows, so any fixture
    // admission can be selected.
    searchInPatients(list, QStringLiteral("Last Name"), QString());
    selectAdmission(list, admission);
    // Column 3 shows the billed date in the grid's own format and is empty when there is none.
    QCOMPARE(list.ui().mfgrdPatient->currentIndex().siblingAtColumn(3).data().toString(),
             billedShown);
    if (!fixture.isEmpty()) t.connection().execute(fixture);  // after the list was read
    list.ui().cmdProcess->click();
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(messages.last().title, QStringLiteral("Message"));
    // Masking with 0x70 keeps only the bits the icon column is compared with; 0 means no icon bits
    // are set.
    QCOMPARE(messages.last().style & 0x70, icon);
    QVERIFY(!patienttest::standIn(QStringLiteral("frmRequest")) ||
            patienttest::standIn(QStringLiteral("frmRequest"))->shown == 0);
    QCOMPARE(patienttest::remarks(t).endsWith(QStringLiteral("Click Process; ")), remark);
    // After a refusal the list stays open for another choice.
    QVERIFY(list.isLoaded());
}

// Two runs happen here. With the registered windows off, a double-click on a row ends at
// kNotAvailable. With them on, Return on the grid hands the row to frmRequest as type "I" with no
// cash basis and no nurse-communication flag. Both attempts go through Process, which is why
// "Click Process; " appears twice in the trail.
void TestInPatientList::acceptedPatientGoesToChargeEntry() {
    TestDatabase t;
    patienttest::logIn(t);
    ScriptedMessages messages;
    ModalScript modal;
    frmListPatient& list = FormRegistry::instance().get<frmListPatient>();
    list.showModeless();
    searchInPatients(list, QStringLiteral("Admission No."), QStringLiteral("260001"));

    // Until the charge entry is part of the program the hand-over ends at the notice.
    const QPoint name =
        list.ui().mfgrdPatient->visualRect(list.ui().mfgrdPatient->model()->index(0, 2)).center();
    // The single click makes the row current before the double-click, in the order a real
    // double-click delivers.
    QTest::mouseClick(list.ui().mfgrdPatient->viewport(), Qt::LeftButton, {}, name);
    QTest::mouseDClick(list.ui().mfgrdPatient->viewport(), Qt::LeftButton, {}, name);
    QCOMPARE(messages.texts(), QStringList{kNotAvailable});

    patienttest::standInsEnabled() = true;
    // Return on the grid takes the same path as the double-click and the Process button.
    QTest::keyClick(list.ui().mfgrdPatient, Qt::Key_Return);
    StandInWindow* entry = patienttest::standIn(QStringLiteral("frmRequest"));
    QVERIFY(entry);
    QCOMPARE(entry->shown, 1);
    QCOMPARE(entry->inPatient.PatientType, QStringLiteral("I"));
    QCOMPARE(entry->inPatient.PatIdNum, QStringLiteral("260001"));
    QCOMPARE(entry->inPatient.CashBasis, false);
    QCOMPARE(entry->inPatient.NurseCommnunication, false);
    // Unlike the walk-in hand-over, the in-patient hand-over leaves the list loaded.
    QVERIFY(list.isLoaded());  // the list stays for the next patient
    QCOMPARE(patienttest::remarks(t),
             QStringLiteral("Open List of Patient Form; Click Process; Click Process; "));
}

// A search with no hits shows kNotFound, then empties the text box and the grid and disables
// Process. Calling Process directly on the empty grid returns without a second message, since the
// call count stays at 1.
void TestInPatientList::searchFindingNothingClearsTheList() {
    TestDatabase t;
    patienttest::logIn(t);
    ScriptedMessages messages;
    frmListPatient& list = FormRegistry::instance().get<frmListPatient>();
    searchInPatients(list, QStringLiteral("Last Name"), QStringLiteral("SANTIAGO"));
    QVERIFY(list.ui().cmdProcess->isEnabled());
    searchInPatients(list, QStringLiteral("Last Name"), QStringLiteral("NOBODY"));
    QCOMPARE(messages.texts(), QStringList{kNotFound});
    QCOMPARE(messages.last().title, QStringLiteral("Message"));
    QCOMPARE(list.ui().txtTextSearch->text(), QString());
    QCOMPARE(list.ui().mfgrdPatient->model()->rowCount(), 0);
    QVERIFY(!list.ui().cmdProcess->isEnabled());
    // Calls the slot directly because the disabled button could not be clicked.
    list.Process();  // nothing to process
    QCOMPARE(messages.calls().size(), 1);

    // A last and first name separated by a comma.
    searchInPatients(list, QStringLiteral("Last Name"), QStringLiteral("RAMOS, ANG"));
    QCOMPARE(list.ui().mfgrdPatient->model()->index(0, 1).data().toString(),
             QStringLiteral("260004"));
}

// The OR number and cash price are set on the list before the search; the walk-in hand-over then
// passes them on to frmOutRequest with CashBasis true. After the hand-over the list unloads,
// unlike the in-patient path.
void TestInPatientList::walkInPathHandsOverToOutPatientEntry() {
    TestDatabase t;
    patienttest::logIn(t);
    ScriptedMessages messages;
    ModalScript modal;
    frmListPatient& list = FormRegistry::instance().get<frmListPatient>();
    list.setCashOrNum(QStringLiteral("OR0045871"));
    // 110000 cents is 1100.00, the amount compared through Money::fromDouble(1100.0) at the end.
    list.setCashPrice(Money::fromCents(110000));
    // The search kind is left as the window set it; only the patient type is switched to Walk-In.
    list.ui().cboPatientType->setCurrentText(QStringLiteral("Walk-In"));
    list.ui().txtTextSearch->setText(QStringLiteral("PASCUAL"));
    list.ui().tlbbtnSearch->click();
    QCOMPARE(list.ui().mfgrdPatient->model()->index(0, 0).data().toString(),
             QStringLiteral("W101"));

    list.ui().cmdProcess->click();
    // With the registered windows still off, Process stops at the notice and the list stays
    // loaded, so the second click can retry.
    QCOMPARE(messages.texts(), QStringList{kNotAvailable});
    QVERIFY(list.isLoaded());

    patienttest::standInsEnabled() = true;
    list.ui().cmdProcess->click();
    StandInWindow* entry = patienttest::standIn(QStringLiteral("frmOutRequest"));
    QVERIFY(entry);
    QCOMPARE(entry->shown, 1);
    QCOMPARE(entry->outPatient.IdNumber, QStringLiteral("W101"));
    QCOMPARE(entry->outPatient.CashBasis, true);
    QCOMPARE(entry->outPatient.CashOrNum, QStringLiteral("OR0045871"));
    QCOMPARE(entry->outPatient.CashPrice.cents(), Money::fromDouble(1100.0).cents());
    QVERIFY(!list.isLoaded());  // the list closes after a walk-in hand-over
}

// Charge entry opened beside the main window (a ward request's) keeps its patient. Process
// on another patient says so; the list closes, so that the open entry can be used, and that
// entry comes forward. Once it is closed, the same road opens charge entry for the patient.
void TestInPatientList::chargeEntryOpenForAnotherPatientComesForward() {
    TestDatabase t;
    patienttest::logIn(t);
    ScriptedMessages messages;
    ModalScript modal;
    // From here frmRequest is the real charge-entry window, so its own refusal and activation
    // behaviour is exercised.
    registerChargeWindows();  // the real charge-entry windows in place of the stand-ins
    frmRequest& entry = FormRegistry::instance().get<frmRequest>();
    // The ward hand-over sets NurseCommnunication, so the later check that it is still true shows
    // the open entry kept its own patient.
    InPatientRequestHandOver ward;
    ward.PatientType = QStringLiteral("I");
    ward.PatIdNum = QStringLiteral("260002");
    ward.NurseCommnunication = true;
    entry.takeHandOver(ward);
    entry.showModeless();
    QCOMPARE(entry.ui().txtIdNum->text(), QStringLiteral("260002"));

    frmListPatient& list = FormRegistry::instance().get<frmListPatient>();
    // The list must be the active window before the search, so the lambda activates it and waits
    // for that. It then searches the other admission and presses Process.
    modal.on<frmListPatient>([&](frmListPatient& shown) {
        shown.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&shown));
        searchInPatients(shown, QStringLiteral("Admission No."), QStringLiteral("260001"));
        shown.ui().cmdProcess->click();
    });
    // Process on the other admission is refused with an exclamation box naming the open entry's
    // patient. The list unloads, and the charge entry becomes the active window with its patient
    // and flag unchanged.
    list.openForInPatientRequests();
    QCOMPARE(messages.texts(),
             QStringList{"Charge entry is already open for 260002 O'BRIEN, PATRICK JAMES. Save "
                         "or close it first, then choose this patient again."});
    QCOMPARE(messages.last().style, vbExclamation);
    QVERIFY(!list.isLoaded());
    QVERIFY(QTest::qWaitForWindowActive(&entry));
    QCOMPARE(entry.ui().txtIdNum->text(), QStringLiteral("260002"));
    QVERIFY(entry.handOver().NurseCommnunication);
    // "Exit List of Patient Form" comes before "Click Process" in the trail, so the list's exit is
    // recorded before the Process remark.
    QVERIFY(patienttest::remarks(t).endsWith(
        QStringLiteral("Open List of Patient Form; Exit List of Patient Form; Click Process; ")));

    // After the entry is closed, the same opening path reaches frmRequest modally for the listed
    // admission, with the nurse flag clear and no message.
    entry.close();
    messages.clear();
    modal.on<frmRequest>([](frmRequest& opened) {
        QCOMPARE(opened.ui().txtIdNum->text(), QStringLiteral("260001"));
        QVERIFY(!opened.handOver().NurseCommnunication);
    });
    list.openForInPatientRequests();
    QCOMPARE(messages.texts(), QStringList());
    // modal.opened() lists every modally shown window in order: the list twice, once per run, then
    // the charge entry.
    QCOMPARE(modal.opened(), (QStringList{"frmListPatient", "frmListPatient", "frmRequest"}));
}

PULMODESK_TEST_MAIN(TestInPatientList)
#include "tst_inpatientlist.moc"
