#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "patients/frmListCashInPatient.h"
#include "patients/frmListPatient.h"
#include "platform/database/Connection.h"
#include "platform/ui/FormRegistry.h"
#include "services/ProgramContext.h"
#include "tests/patients/PatientTestSupport.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ProcedureOverride.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

namespace {

// The procedure the list window calls to fill its grid; ListedRows overrides calls to this name.
const QString kList = QStringLiteral("CLINICAL_AREA.sp_pulmoget_cashinpatient");

// Serves a fixed list in place of the catalogue's while it lives.
class ListedRows {
public:
    // The rows must follow the column order HospNum, IdNum, PatientName, RoomID, AdmDate, since
    // that is how the record set names them; the lambda captures the rows by value, so the
    // caller's initializer list need not outlive the constructor.
    explicit ListedRows(const QVector<QVector<QVariant>>& rows)
        : m_override(kList, [rows](db::Connection&, const QVariantList&) {
              return db::RecordSet({"HospNum", "IdNum", "PatientName", "RoomID", "AdmDate"}, rows);
          }) {}

private:
    ProcedureOverride m_override;
};

frmListCashInPatient& list() { return FormRegistry::instance().get<frmListCashInPatient>(); }

}  // namespace

class TestCashBasisList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Registered once for the whole run, because the registry keeps its factories across tests.
    void initTestCase() { patienttest::registerStandIns(); }
    // The flag is a static shared by every test, and unknownAdmissionIsRefused turns it off, so
    // each test turns it back on first.
    void init() { patienttest::standInsEnabled() = true; }
    void choosingHandsOverInCashBasis_data();
    void choosingHandsOverInCashBasis();
    void admissionNumberIsTrimmed();
    void unknownAdmissionIsRefused();
    void emptyListGivesWayToTheInPatientList();
};

// Only the route through the in-patient list sets an OR number and amount; a direct opening
// expects an empty OR number and a zero amount in the hand-over.
void TestCashBasisList::choosingHandsOverInCashBasis_data() {
    QTest::addColumn<bool>("fromTheInPatientList");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("orNumber");
    QTest::addColumn<double>("amount");
    QTest::newRow("receipt handed over by the in-patient list, Enter") << true << "enter"
                                                                       << "OR0050007" << 1250.5;
    QTest::newRow("nothing set by the opener, double click") << false << "double click"
                                                             << "" << 0.0;
    QTest::newRow("choose button") << false << "button"
                                   << "" << 0.0;
}

void TestCashBasisList::choosingHandsOverInCashBasis() {
    QFETCH(bool, fromTheInPatientList);
    QFETCH(QString, how);
    QFETCH(QString, orNumber);
    QFETCH(double, amount);
    TestDatabase t;
    patienttest::logIn(t);
    ScriptedMessages messages;
    ModalScript modal;
    frmListCashInPatient& w = list();
    // The in-patient list is given the cash values and then unloads itself when its hidden button
    // opens the cash list.
    if (fromTheInPatientList) {
        frmListPatient& inPatients = FormRegistry::instance().get<frmListPatient>();
        inPatients.setCashOrNum(orNumber);
        inPatients.setCashPrice(Money::fromDouble(amount));
        inPatients.showModeless();
        inPatients.ui().cmdInPatientCash->click();  // the hidden button
        QVERIFY(!inPatients.isLoaded());
    } else {
        w.showModeless();
    }
    QVERIFY(w.isVisible());
    QCOMPARE(w.windowTitle(), QStringLiteral("List of Patients"));
    QTableView* grid = w.ui().mfgrdPatient;
    // The fixture data yields one cash-basis row: column 1 holds the admission number and column 4
    // the admission date in the grid's display format.
    QCOMPARE(grid->model()->rowCount(), 1);
    QCOMPARE(grid->model()->index(0, 1).data().toString(), QStringLiteral("260009"));
    QCOMPARE(grid->model()->index(0, 4).data().toString(), QStringLiteral("12/10/2026"));

    if (how == QLatin1String("enter")) {
        QTest::keyClick(grid, Qt::Key_Return);
    } else if (how == QLatin1String("double click")) {
        // A single click first makes the cell current, so the double click lands on a selected
        // row.
        const QRect cell = grid->visualRect(grid->model()->index(0, 2));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    } else {
        w.ui().cmdChoose->click();
    }
    // No message box means the choice was accepted rather than refused.
    QVERIFY(messages.calls().isEmpty());
    patienttest::StandInWindow* entry = patienttest::standIn(QStringLiteral("frmRequest"));
    QVERIFY(entry);
    QCOMPARE(entry->shown, 1);
    QCOMPARE(entry->inPatient.PatientType, QStringLiteral("I"));
    QCOMPARE(entry->inPatient.PatIdNum, QStringLiteral("260009"));
    // The list marks every hand-over as cash basis and never as a nurse communication, whichever
    // way it was opened.
    QCOMPARE(entry->inPatient.CashBasis, true);
    QCOMPARE(entry->inPatient.CashOrNum, orNumber);
    QCOMPARE(entry->inPatient.CashPrice.cents(), Money::fromDouble(amount).cents());
    QCOMPARE(entry->inPatient.NurseCommnunication, false);
    // A successful hand-over unloads the list.
    QVERIFY(!w.isLoaded());
    if (!fromTheInPatientList)
        QCOMPARE(patienttest::remarks(t), QString());  // the window writes none
}

// The listed admission number carries spaces on both sides, and the hand-over must strip them
// before they reach the charge entry.
void TestCashBasisList::admissionNumberIsTrimmed() {
    TestDatabase t;
    patienttest::logIn(t);
    ModalScript modal;
    ListedRows rows(
        {{"100012", "  260009 ", "ESPIRITU, CARMEN VALDEZ", "202", "2026-12-10 19:25:00"}});
    list().showModeless();
    list().ui().cmdChoose->click();
    QCOMPARE(patienttest::standIn(QStringLiteral("frmRequest"))->inPatient.PatIdNum,
             QStringLiteral("260009"));
}

// The first row names an admission the patient data does not know, so choosing it, the default
// current row, is refused and nothing is opened.
void TestCashBasisList::unknownAdmissionIsRefused() {
    TestDatabase t;
    patienttest::logIn(t);
    ScriptedMessages messages;
    ModalScript modal;
    ListedRows rows(
        {{"100099", "999999", "NOBODY, KNOWN", "101", "2026-12-10 19:25:00"},
         {"100012", "260009", "ESPIRITU, CARMEN VALDEZ", "202", "2026-12-10 19:25:00"}});
    frmListCashInPatient& w = list();
    w.showModeless();
    w.ui().cmdChoose->click();
    QCOMPARE(messages.texts(), QStringList{"No Patient Found."});
    QCOMPARE(messages.last().title, QStringLiteral("Message"));
    QVERIFY(w.isLoaded());
    QVERIFY(!FormRegistry::instance().exists(QStringLiteral("frmRequest")));

    // Without the charge entry in the program the user is told so and the list stays.
    patienttest::standInsEnabled() = false;
    messages.clear();
    w.ui().mfgrdPatient->setCurrentIndex(w.ui().mfgrdPatient->model()->index(1, 0));
    w.ui().cmdChoose->click();
    QCOMPARE(messages.texts(), QStringList{"This window is not available yet."});
    QVERIFY(w.isLoaded());
}

// Clearing the cash-basis flag on every patient empties the list, so showing it reports that and
// opens the in-patient list in its place.
void TestCashBasisList::emptyListGivesWayToTheInPatientList() {
    TestDatabase t;
    patienttest::logIn(t);
    t.connection().execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET Askcashbasis = 0"));
    ScriptedMessages messages;
    frmListCashInPatient& w = list();
    w.showModeless();
    QCOMPARE(messages.texts(), QStringList{"No data to process."});
    QCOMPARE(messages.last().title, QStringLiteral("Message"));
    QVERIFY(!w.isLoaded());
    QVERIFY(!w.isVisible());
    frmListPatient& inPatients = FormRegistry::instance().get<frmListPatient>();
    QVERIFY(inPatients.isLoaded());
    QVERIFY(inPatients.isVisible());
}

PULMODESK_TEST_MAIN(TestCashBasisList)
#include "tst_cashbasislist.moc"
