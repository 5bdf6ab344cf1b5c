/*
 * Tests sending a ward patient's medicine lines to the pharmacy, and the patient list that leads
 * to that form. SenderFixture builds a main window for user PA001 with a fixed server clock, the
 * drug component and a drug list on the same connection, and the ward windows registered. Each
 * test opens frmPharmacyRequest through the registry, fills its ItemGrid with fillLine, then saves
 * or looks up items. It checks the messages, the PHREF counter and the rows read back from the two
 * station files. Every test, and every data row, builds its own fixture, so each starts from fresh
 * forms and data.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "platform/components/clsDrug.h"
#include "platform/components/clsListGeneric.h"
#include "platform/components/clsListdrugs.h"
#include "platform/components/frmCodeSearchList.h"
#include "platform/database/Connection.h"
#include "platform/database/DatabaseErrors.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/ItemGrid.h"
#include "services/ProgramContext.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/TestMain.h"
#include "ward/PharmacySenderForm.h"
#include "ward/PharmacySenderList.h"
#include "ward/WardWindows.h"

namespace {

using namespace PharmacyColumn;

// The server's fixed moment: every saved RequestDate is this value, which is why the stamp
// expected in saveSendsEveryFilledLine can be written out in full.
const QDateTime kNow(QDate(2026, 12, 14), QTime(10, 20, 30));

struct SenderFixture : MainWindowFixture {
    SenderFixture() : MainWindowFixture(QStringLiteral("PA001")) {
        db::Connection& c = db.connection();
        // The server clock is replaced before any form opens, so each saved line gets the same
        // request date.
        c.setServerClock([] { return kNow; });
        Program().DrugComponent->InitConnect(&c);
        // The flat drug list is the default; itemLookUpKeepsItsKindPerLine later replaces it with
        // a generic listing mid-test.
        Program().DrugList = std::make_shared<clsListdrugs>();
        Program().DrugList->InitConnection(&c);
        // Without this registration FormRegistry could not hand out frmPharmacyRequest or
        // frmListPharmacy.
        registerWardWindows();
    }
    // Clearing the registry keeps a form, and its loaded state, from passing from one fixture to
    // the next.
    ~SenderFixture() { FormRegistry::instance().clear(); }

    // Sets the number before the kind and only then shows the form; the tests expect the patient
    // boxes filled as soon as this returns.
    frmPharmacyRequest& open(const QString& kind, const QString& number) {
        frmPharmacyRequest& w = FormRegistry::instance().get<frmPharmacyRequest>();
        w.setPatIdNum(number);
        w.setPatientType(kind);
        w.showModeless();
        return w;
    }

    // Each sent line of one request file, its saved columns joined by "|".
    QStringList sent(const char* file) {
        QStringList out;
        // Reads only references starting with PH, leaving PH3001 out, in NurseLineID order, so
        // index 0 is the first line written. COALESCE turns a NULL Description into '-', which is
        // how a communication-file line reads in the expected strings.
        for (db::RecordSet rs = db.connection().open(QStringLiteral(R"(
                 SELECT HospNum, IdNum, PatientType, ItemID, Quantity, DosageID, DoctorID, UserID,
                        referencenum, Remarks, GenericFlag, COALESCE(Description, '-'), DepartmentID,
                        RequestingDeptID, RequestDate, RecordStatus, RequestNum
                   FROM STATION.%1 WHERE referencenum LIKE 'PH%' AND referencenum <> 'PH3001'
                  ORDER BY NurseLineID)")
                                                         .arg(QString::fromLatin1(file)));
             !rs.eof(); rs.moveNext()) {
            QStringList values;
            // Every selected column is joined, so the last field is RequestNum and section('|',
            // -1) reads it.
            for (int i = 0; i < rs.columnCount(); ++i) values << rs.text(i);
            out << values.join(QLatin1Char('|'));
        }
        return out;
    }
    int counter() {
        // The next free reference number: a saved line takes "PH" plus this value. Two saved lines
        // raise it by 2; a refused or failed send leaves it as it was.
        return db.connection()
            .open(QStringLiteral(
                "SELECT NextValue FROM CLINICAL_AREA.tbPulmoCounters WHERE CounterID = 'PHREF'"))
            .value(0)
            .toInt();
    }
};

// Writes one grid line as a look-up and typing would leave it.
void fillLine(ItemGrid& grid, int row, const QStringList& cells) {
    // Grows the grid only when the row lies past its end; rows already there keep their cells.
    if (grid.RowCount() <= row) grid.SetRowCount(row + 1);
    // Cells map by offset from Code, and value() yields an empty string past the list's end. So {}
    // blanks a whole line, and {"G003", "BUDESONIDE", "BID", "1.5", "", "1"} fills Code,
    // Description, Dosage, Quantity, the remark and the generic flag in turn.
    for (int column = Code; column < Count; ++column)
        grid.SetCellText(row, column, cells.value(column - Code));
}

}  // namespace

class TestPharmacySender : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void formShowsThePatientOfEachKind_data();
    void formShowsThePatientOfEachKind();
    void saveSendsEveryFilledLine();
    void refusedSendKeepsTheLines_data();
    void refusedSendKeepsTheLines();
    void anyFailedStatementLeavesNothing();
    void itemLookUpKeepsItsKindPerLine();
    void listRefusesClosedAndCashBasisAccounts();
    void listHandsAnEligibleAdmissionToTheForm();
};

void TestPharmacySender::formShowsThePatientOfEachKind_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QStringList>("boxes");  // last name, hospital no., room, doctor box
    QTest::addColumn<QString>("doctorCode");
    QTest::newRow("in-patient") << "I"
                                << "260001"
                                << QStringList{"SANTIAGO", "100001", "305", "REYES, ANTONIO MANALO"}
                                << "D001";
    QTest::newRow("out-patient") << "O"
                                 << "OP260102" << QStringList{"", "100008", "OPD", ""} << "D002";
    QTest::newRow("walk-in") << "W"
                             << "W103" << QStringList{"SALAZAR", "W103", "OPD", ""} << "";
    // An admission number with no patient: every box and the doctor code are expected empty.
    QTest::newRow("unknown admission") << "I"
                                       << "999999" << QStringList{"", "", "", ""} << "";
}

void TestPharmacySender::formShowsThePatientOfEachKind() {
    QFETCH(QString, kind);
    QFETCH(QString, number);
    QFETCH(QStringList, boxes);
    QFETCH(QString, doctorCode);
    SenderFixture f;
    frmPharmacyRequest& w = f.open(kind, number);
    // The last name is checked only where a name is expected; the out-patient and unknown rows
    // skip it.
    if (!boxes[0].isEmpty()) QCOMPARE(w.ui().txtLastName->text(), boxes[0]);
    QCOMPARE(w.ui().txtHospNum->text(), boxes[1]);
    QCOMPARE(w.ui().txtRoom->text(), boxes[2]);
    QCOMPARE(w.ui().txtDoctor->text(), boxes[3]);
    QCOMPARE(w.doctorCode(), doctorCode);
    QCOMPARE(w.pos(), QPoint(0, 0));
    // Save starts disabled; in itemLookUpKeepsItsKindPerLine a successful look-up is what enables
    // it.
    QVERIFY(!w.ui().cmdSave->isEnabled());
    // Row 0 of a fresh grid holds this placeholder text, compared exactly as the form writes it.
    QCOMPARE(w.ui().grdInput->GetCellText(0, Description),
             QStringLiteral("Examimantion Description"));
    // The fixture's remarks collect the form's actions as a trail of "...; " entries; only this
    // entry's presence is checked.
    QVERIFY(f.remarks().contains(QStringLiteral("Open Send Request to Pharmacy Form; ")));
}

// Every line with an item code is sent, also after an empty line, each under its own
// reference, the communication line before its log-book line; the counter advances once per
// line.
void TestPharmacySender::saveSendsEveryFilledLine() {
    SenderFixture f;
    const int first = f.counter();
    frmPharmacyRequest& w = f.open(QStringLiteral("I"), QStringLiteral("260001"));
    ItemGrid& grid = *w.ui().grdInput;
    fillLine(grid, 1, {"100001", "SALBUTAMOL 2.5MG/2.5ML NEBULE", "Q6H", "2", "STAT", "0"});
    fillLine(grid, 2, {});
    fillLine(grid, 3, {"G003", "BUDESONIDE", "BID", "1.5", "", "1"});
    // No look-up ran, so Save is enabled by hand before the click.
    w.ui().cmdSave->setEnabled(true);
    QTest::mouseClick(w.ui().cmdSave, Qt::LeftButton);

    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Data Successfully Saved!")});
    QCOMPARE(f.messages.last().title, QStringLiteral("Message"));
    // A successful save unloads the window.
    QVERIFY(!w.isLoaded());
    QCOMPARE(f.counter(), first + 2);
    const QString ref1 = QStringLiteral("PH%1").arg(first),
                  ref2 = QStringLiteral("PH%1").arg(first + 1);
    const QStringList communication = f.sent("tbNurseCommunicationFile");
    const QStringList logBook = f.sent("tbNurseLogBook");
    QCOMPARE(communication.size(), 2);
    QCOMPARE(logBook.size(), 2);
    // The tail every sent line shares: department PH, requesting department PA, the server moment,
    // then an empty RecordStatus before RequestNum.
    const QString stamp = QStringLiteral("|PH|PA|2026-12-14 10:20:30||");
    QVERIFY2(communication[0].startsWith("100001|260001|I|100001|2|Q6H|D001|PA001|" + ref1 +
                                         "|STAT|0|-" + stamp),
             qPrintable(communication[0]));
    QVERIFY2(communication[1].startsWith("100001|260001|I|G003|1.5|BID|D001|PA001|" + ref2 +
                                         "||1|-" + stamp),
             qPrintable(communication[1]));
    QVERIFY2(logBook[0].startsWith("100001|260001|I|100001|2|Q6H|D001|PA001|" + ref1 +
                                   "|STAT|0|SALBUTAMOL 2.5MG/2.5ML NEBULE" + stamp),
             qPrintable(logBook[0]));
    QVERIFY2(logBook[1].startsWith("100001|260001|I|G003|1.5|BID|D001|PA001|" + ref2 +
                                   "||1|BUDESONIDE" + stamp),
             qPrintable(logBook[1]));
    // The two files share each line's request number; the lines have two different ones.
    QCOMPARE(communication[0].section('|', -1), logBook[0].section('|', -1));
    QCOMPARE(communication[1].section('|', -1), logBook[1].section('|', -1));
    QVERIFY(communication[0].section('|', -1) != communication[1].section('|', -1));
    QVERIFY(
        f.remarks().contains(QStringLiteral("Click Save; Exit Send Request to Pharmacy Form; ")));
}

// A refused quantity puts the cursor on its cell; a refusal of the whole request leaves the
// cursor where it was.
void TestPharmacySender::refusedSendKeepsTheLines_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QStringList>("line");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("cursorColumn");
    QTest::newRow("empty grid") << "260001" << QStringList{}
                                << "There is nothing to send: enter at least one item."
                                << int(Remark);
    QTest::newRow("no quantity") << "260001" << QStringList{"100001", "SALBUTAMOL", "", ""}
                                 << "Line 1 (100001): enter the quantity as a number above zero."
                                 << int(Quantity);
    QTest::newRow("zero quantity")
        << "260001" << QStringList{"100001", "SALBUTAMOL", "", "0"}
        << "Line 1 (100001): enter the quantity as a number above zero." << int(Quantity);
    // A quantity far above the largest figure the program takes must be refused with its own
    // message, before any statement runs.
    QTest::newRow("quantity past the limit")
        << "260001" << QStringList{"100001", "SALBUTAMOL", "", "92,233,720,368,547,758.07"}
        << "The Quantity of line 1 is beyond 999,999,999,999.99, the largest figure the program "
           "takes. Nothing was saved."
        << int(Quantity);
    QTest::newRow("quantity below a hundredth")
        << "260001" << QStringList{"100001", "SALBUTAMOL", "", "0.00001"}
        << "The Quantity of line 1 may have at most 2 decimals. Nothing was saved."
        << int(Quantity);
    // An unknown admission loads no patient, so even a complete line is refused.
    QTest::newRow("no patient") << "999999" << QStringList{"100001", "SALBUTAMOL", "", "1"}
                                << "No patient is loaded: nothing can be sent to the pharmacy."
                                << int(Remark);
}

void TestPharmacySender::refusedSendKeepsTheLines() {
    QFETCH(QString, number);
    QFETCH(QStringList, line);
    QFETCH(QString, message);
    QFETCH(int, cursorColumn);
    SenderFixture f;
    const int first = f.counter();
    frmPharmacyRequest& w = f.open(QStringLiteral("I"), number);
    ItemGrid& grid = *w.ui().grdInput;
    fillLine(grid, 1, line);
    grid.SetCurrentCell(1, Remark);
    // Called directly rather than through the Save button, which is still disabled here.
    w.SendPharmacyRequests();
    QCOMPARE(f.messages.texts(), QStringList{message});
    QVERIFY(w.isLoaded());
    QCOMPARE(grid.GetCellText(1, Code), line.value(0));
    QCOMPARE(grid.CurrentRow(), 1);
    QCOMPARE(grid.CurrentColumn(), cursorColumn);
    QCOMPARE(f.counter(), first);
    // No line reached the communication file; the counter check just above shows no reference was
    // drawn either.
    QVERIFY(f.sent("tbNurseCommunicationFile").isEmpty());
}

// Whichever statement of the send fails, nothing is written, the counter keeps its value and
// the window stays open with its lines, ready to send again.
void TestPharmacySender::anyFailedStatementLeavesNothing() {
    SenderFixture f;
    const int first = f.counter();
    frmPharmacyRequest& w = f.open(QStringLiteral("I"), QStringLiteral("260003"));
    fillLine(*w.ui().grdInput, 1, {"100001", "SALBUTAMOL", "Q6H", "2", "", "0"});
    fillLine(*w.ui().grdInput, 2, {"100002", "IPRATROPIUM", "Q8H", "1", "", "0"});
    int failures = 0;
    // failStatementAfter(n) makes the nth statement of the send fail. n grows until a send runs
    // with no failure, which unloads the window and ends the loop.
    for (int n = 1; n < 40 && w.isLoaded(); ++n) {
        f.messages.clear();
        db::failStatementAfter(n);
        w.SendPharmacyRequests();
        // Failure injection is turned off before the checks, so their own queries are not made to
        // fail.
        db::failStatementAfter(0);
        if (!w.isLoaded()) break;
        ++failures;
        QVERIFY(
            f.messages.texts().value(0).startsWith(QStringLiteral("Data Not Successfully Saved.")));
        QCOMPARE(f.messages.last().title, QStringLiteral("Warning"));
        QCOMPARE(f.counter(), first);
        QVERIFY(f.sent("tbNurseCommunicationFile").isEmpty());
        QVERIFY(f.sent("tbNurseLogBook").isEmpty());
        QCOMPARE(w.ui().grdInput->GetCellText(2, Code), QStringLiteral("100002"));
    }
    // Each of the two lines needs a reference draw and a write to each file, so at least eight
    // statements can fail one by one.
    QVERIFY(failures >= 8);  // at least the draw and the two writers of each line
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Data Successfully Saved!")});
    QCOMPARE(f.sent("tbNurseLogBook").size(), 2);
    QCOMPARE(f.counter(), first + 2);
}

// A look-up writes the chosen item into the current line; each line keeps its own generic
// flag whatever the later look-ups take.
void TestPharmacySender::itemLookUpKeepsItsKindPerLine() {
    SenderFixture f;
    frmPharmacyRequest& w = f.open(QStringLiteral("I"), QStringLiteral("260001"));
    ItemGrid& grid = *w.ui().grdInput;
    // Each time a code search list opens modally, its first row is chosen.
    f.modal.on<frmCodeSearchList>([](frmCodeSearchList& list) {
        list.ui().grdList->setCurrentIndex(list.ui().grdList->model()->index(0, 0));
        list.pick();
    });
    grid.SetCurrentCell(1, Code);
    // A look-up that ends in a choice returns true, writes code and description into the current
    // line, moves the cursor to Dosage and enables Save.
    QVERIFY(w.LookupPharmacyItem(QStringLiteral("100003")));
    QCOMPARE(grid.GetCellText(1, Code), QStringLiteral("100003"));
    QCOMPARE(grid.GetCellText(1, Description), QStringLiteral("BUDESONIDE 500MCG/2ML NEBULE"));
    QCOMPARE(grid.CurrentColumn(), int(Dosage));
    QVERIFY(w.ui().cmdSave->isEnabled());

    // A hospital listing by generic name: the list answers the item's own code.
    Program().DrugList = std::make_shared<clsListGeneric>();
    Program().DrugList->InitConnection(&f.db.connection());
    fillLine(grid, 2, {"G005", "ACETYLCYSTEINE", "", "1", "", "1"});
    grid.SetRowCount(4);
    grid.SetCurrentCell(3, Code);
    // Searching by name through the generic listing still writes the item's own code into the
    // line.
    QVERIFY(w.LookupPharmacyItem(QStringLiteral("IPRATROPIUM")));
    QCOMPARE(grid.GetCellText(3, Code), QStringLiteral("100002"));

    const PharmacyRequest request = w.request();
    QCOMPARE(request.lines.size(), 3);
    QCOMPARE(request.lines[0].generic, false);
    QCOMPARE(request.lines[1].generic, true);
    QCOMPARE(request.lines[2].generic, false);

    // A look-up closed without a choice changes nothing; the next move returns to the code.
    f.modal.on<frmCodeSearchList>([](frmCodeSearchList& list) { list.unload(); });
    grid.SetCurrentCell(3, Quantity);
    QVERIFY(!w.LookupPharmacyItem(QStringLiteral("ZZZ")));
    QCOMPARE(grid.GetCellText(3, Code), QStringLiteral("100002"));
    // Up from the Quantity cell puts the cursor back on Code, as the look-up's closing left it.
    QTest::keyClick(grid.keyTarget(), Qt::Key_Up);
    QCOMPARE(grid.CurrentColumn(), int(Code));
}

void TestPharmacySender::listRefusesClosedAndCashBasisAccounts() {
    SenderFixture f;
    frmListPharmacy& list = FormRegistry::instance().get<frmListPharmacy>();
    list.showModeless();
    // Process stays disabled until a search has listed a patient.
    QVERIFY(!list.ui().cmdProcess->isEnabled());
    list.ui().cboSearchBy->setCurrentText(QStringLiteral("Admission No."));
    const QStringList expected = {
        QStringLiteral("Patient`s account has already been closed.\r\nIf you have charges to "
                       "make, pls. notify the billing for further instructions."),
        QStringLiteral("Patient`s account has been placed under cash basis.\r\nPls. refer to "
                       "Credit and Collection Dept. for further instructions."),
        QStringLiteral("No Existing Patient Found.")};
    int index = 0;
    // Two admissions that are found but refused, then one that matches nothing; index walks the
    // expected messages alongside them.
    for (const char* admission : {"260008", "260009", "NOSUCH"}) {
        f.messages.clear();
        list.ui().txtTextSearch->setText(QString::fromLatin1(admission));
        QTest::keyClick(list.ui().txtTextSearch, Qt::Key_Return);
        if (index < 2) {
            QVERIFY(list.ui().cmdProcess->isEnabled());
            // The refusal comes when Process is clicked, not at the search.
            list.ui().mfgrdPatient->setCurrentIndex(list.ui().mfgrdPatient->model()->index(0, 2));
            QTest::mouseClick(list.ui().cmdProcess, Qt::LeftButton);
            QCOMPARE(f.messages.last().title, QStringLiteral("Message"));
        } else {
            // A search without rows keeps the list and Process as they were.
            QCOMPARE(list.ui().mfgrdPatient->model()->rowCount(), 1);
            QCOMPARE(list.ui().txtTextSearch->text(), QString());
        }
        QCOMPARE(f.messages.texts(), QStringList{expected[index]});
        QVERIFY(list.isLoaded());
        ++index;
    }
    // No refused account ever opened the request form.
    QVERIFY(f.modal.opened().isEmpty());
    QVERIFY(f.sent("tbNurseCommunicationFile").isEmpty());
}

void TestPharmacySender::listHandsAnEligibleAdmissionToTheForm() {
    SenderFixture f;
    frmListPharmacy& list = FormRegistry::instance().get<frmListPharmacy>();
    list.showModeless();
    QString handedNumber, handedKind;
    // Stands in for the request form: records what the list handed it, then unloads it so the list
    // can carry on.
    f.modal.on<frmPharmacyRequest>([&](frmPharmacyRequest& form) {
        handedNumber = form.PatIdNum();
        handedKind = form.PatientType();
        form.unload();
    });
    list.ui().txtTextSearch->setText(QStringLiteral("SANTIAGO"));
    QTest::keyClick(list.ui().txtTextSearch, Qt::Key_Return);
    QTableView* grid = list.ui().mfgrdPatient;
    QCOMPARE(grid->model()->data(grid->model()->index(0, 1)).toString().trimmed(),
             QStringLiteral("260001"));
    grid->setCurrentIndex(grid->model()->index(0, 0));
    // Return on a chosen row does what Process does: it hands the row's admission and kind to the
    // request form.
    QTest::keyClick(grid, Qt::Key_Return);

    QCOMPARE(handedNumber, QStringLiteral("260001"));
    QCOMPARE(handedKind, QStringLiteral("I"));
    QVERIFY(!list.isLoaded());
    // The trail lists both opens and exits before "Click Process", the order in which the actions
    // are logged.
    QVERIFY2(f.remarks().contains(QStringLiteral(
                 "Open List of Patient(in Pharmacy) Form; Open Send Request to Pharmacy Form; "
                 "Exit Send Request to Pharmacy Form; Exit List of Patient(in Pharmacy) Form; "
                 "Click Process; ")),
             qPrintable(f.remarks()));
}

// The test main builds the Qt application and runs every slot of TestPharmacySender.
PULMODESK_TEST_MAIN(TestPharmacySender)
#include "tst_pharmacysender.moc"
