/*
 * Tests the out-patient displayer window. Setting the search text runs a catalogue search
 * procedure that fills a DisplayGrid, and the mode and opener flag set beforehand decide which
 * layout and which opener the pick serves. A pick by Enter or double click unloads the window and
 * hands a PickedOutPatient to the ledger window when proc is true and to the re-printing window
 * when it is false; both openers are probes registered once in initTestCase. RecordedProcedure
 * passes each search through to the real procedure while noting its text, so a test can count
 * searches and still see the filled grid. setUpRegisteredOpdList reshapes the window into the
 * ledger's layout until the window is unloaded.
 */
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <optional>

#include "patients/DisplayGrid.h"
#include "patients/DisplayWindowOpeners.h"
#include "patients/frmDisplayOutPatient.h"
#include "platform/database/Connection.h"
#include "platform/ui/DateDisplay.h"
#include "platform/ui/FormRegistry.h"
#include "services/ProgramContext.h"
#include "tests/patients/PatientTestSupport.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ProcedureOverride.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

namespace {

// The search procedure behind the list; every search the window runs passes through it.
const QString kSubRegistered = QStringLiteral("CLINICAL_AREA.sp_Search_SubRegisteredOPD");

// Records the search texts a catalogue procedure is called with while it lives.
class RecordedProcedure {
public:
    // The lambda forwards each call to the original procedure, so the grid still fills while the
    // search text is noted; it holds this, so the recorder must stay where it was constructed.
    explicit RecordedProcedure(const QString& name)
        : m_override(name, [this](db::Connection& c, const QVariantList& args) {
              // Only the first argument is kept; a call with no arguments records an empty string.
              texts << args.value(0).toString();
              return m_override.callOriginal(c, args);
          }) {}
    QStringList texts;

private:
    ProcedureOverride m_override;
};

// An opener as the display window sees it: it keeps what it was handed.
template <class Target>
class OpenerProbe : public Form, public Target {
public:
    // Stays empty until a hand-over arrives, so a test can tell "no pick" apart from a pick whose
    // fields are blank.
    std::optional<PickedOutPatient> picked;
    void takeHandOver(const PickedOutPatient& values) override { picked = values; }

protected:
    // The probe needs no widgets; it only receives the hand-over.
    void buildUi(QWidget*) override {}
};
using LedgerProbe = OpenerProbe<PatientLedgerPickTarget>;
using RePrintingProbe = OpenerProbe<RePrintingPickTarget>;

frmDisplayOutPatient& display() { return FormRegistry::instance().get<frmDisplayOutPatient>(); }
LedgerProbe& ledger() {
    // Relies on initTestCase having registered the probe factory under this name; the cast
    // recovers the probe type from the registry's window.
    return *dynamic_cast<LedgerProbe*>(FormRegistry::instance().window("frmPatientLedger"));
}
RePrintingProbe& reprinting() {
    return *dynamic_cast<RePrintingProbe*>(FormRegistry::instance().window("frmRePrinting"));
}

// What an opener does: mode, opener, search text (which runs the first search).
frmDisplayOutPatient& openAs(int mode, bool proc, const QString& text) {
    frmDisplayOutPatient& w = display();
    // Mode and opener must be set before the text, because setting the text runs the first search.
    w.setMode(mode);
    w.setProc(proc);
    w.ui().txtSearchStr->setText(text);
    return w;
}

QStringList gridColumn(DisplayGrid* grid, int c) {
    QStringList values;
    // Starts after the fixed rows, so only data rows are returned; for example rows() of 3 with
    // one fixed row gives two values.
    for (int r = grid->fixedRows(); r < grid->rows(); ++r) values << grid->textMatrix(r, c);
    return values;
}

}  // namespace

class TestDisplayWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The probes stand in for the real ledger and re-printing windows for the whole run.
    void initTestCase() {
        FormRegistry::instance().registerWindow(QStringLiteral("frmPatientLedger"),
                                                [] { return new LedgerProbe(); });
        FormRegistry::instance().registerWindow(QStringLiteral("frmRePrinting"),
                                                [] { return new RePrintingProbe(); });
    }
    void listsByNamedColumns();
    void searchAsYouType_data();
    void searchAsYouType();
    void downArrowEntersTheList();
    void pickFillsTheLedger_data();
    void pickFillsTheLedger();
    void pickFillsTheRePrintingWindow_data();
    void pickFillsTheRePrintingWindow();
    void closingWithoutPickFillsNothing();
    void emptyListPicksNothing();
    void walkInModeFillsNoWindow();
    void setupShapesTheWindow();
};

void TestDisplayWindow::listsByNamedColumns() {
    TestDatabase t;
    t.logIn();
    // In mode 1 the search finds two rows, plus the heading row, and lblTotal counts only the data
    // rows.
    frmDisplayOutPatient& w = openAs(1, false, QStringLiteral("CRUZ"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Displayer Window"));
    DisplayGrid* grid = w.ui().grdDispWindow;
    QCOMPARE(grid->rows(), 3);
    // The load layout: a blank fixed column, then name, registration and hospital numbers.
    QCOMPARE(gridColumn(grid, 0), (QStringList{"", ""}));
    QCOMPARE(gridColumn(grid, 1),
             (QStringList{"CRUZ, MARIA LOURDES DIAZ", "CRUZ, MARIA LOURDES DIAZ"}));
    QCOMPARE(gridColumn(grid, 2), (QStringList{"OP260101", "OP260095"}));
    QCOMPARE(gridColumn(grid, 3), (QStringList{"100003", "100003"}));
    QCOMPARE(gridColumn(grid, 4), (QStringList{"", "11/20/2026 03:30:00 PM"}));
    QCOMPARE(w.ui().lblTotal->text(), QStringLiteral("2"));

    // The ledger's layout shows the same result in its own columns.
    w.unload();
    // The ledger layout puts the name in column 0, the admission date in column 2 and the
    // registration number in column 3, so the same search shows in different columns.
    setUpRegisteredOpdList();
    w.setMode(1);
    w.ui().txtSearchStr->setText(QStringLiteral("OP260102"));
    QCOMPARE(gridColumn(grid = w.ui().grdDispWindow, 0), (QStringList{"MERCADO, LUISA GARCIA"}));
    QCOMPARE(gridColumn(grid, 2), (QStringList{"12/13/2026 09:40:00 AM"}));
    QCOMPARE(gridColumn(grid, 3), (QStringList{"OP260102"}));
}

void TestDisplayWindow::searchAsYouType_data() {
    QTest::addColumn<bool>("autoSearch");
    QTest::addColumn<QString>("start");
    // The table shows that emptying the box searches once with the text it had, even when
    // auto-search is off, and that auto-search adds a search with the empty text; shortening to a
    // non-empty text searches only when ticked.
    QTest::addColumn<QString>("keys");  // typed text, or <enter>, <backspace>, <delete all>
    QTest::addColumn<QStringList>("searches");
    QTest::addColumn<QString>("text");  // the search box afterwards
    QTest::newRow("each key searches, upper-cased") << true << ""
                                                    << "cr" << QStringList{"C", "CR"} << "CR";
    QTest::newRow("unticked: typing does not search") << false << ""
                                                      << "cr" << QStringList{} << "CR";
    QTest::newRow("unticked: Enter searches") << false << "CR"
                                              << "<enter>" << QStringList{"CR"} << "CR";
    QTest::newRow("backspace on the last character") << true << "C"
                                                     << "<backspace>" << QStringList{"C", ""} << "";
    QTest::newRow("unticked: backspace on the last character")
        << false << "C"
        << "<backspace>" << QStringList{"C"} << "";
    QTest::newRow("backspace on more characters") << true << "CR"
                                                  << "<backspace>" << QStringList{"C"} << "C";
    QTest::newRow("delete over the whole text") << true << "CR"
                                                << "<delete all>" << QStringList{"CR", ""} << "";
}

void TestDisplayWindow::searchAsYouType() {
    QFETCH(bool, autoSearch);
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(QStringList, searches);
    QFETCH(QString, text);
    TestDatabase t;
    t.logIn();
    frmDisplayOutPatient& w = openAs(1, false, start);
    w.ui().chkAutoSearch->setChecked(autoSearch);
    // Created after openAs, so the opening search with the start text is not recorded.
    RecordedProcedure procedure(kSubRegistered);
    QLineEdit* box = w.ui().txtSearchStr;
    // The cursor goes to the end so that Backspace removes the last character.
    box->end(false);
    if (keys == QLatin1String("<enter>")) {
        QTest::keyClick(box, Qt::Key_Return);
    } else if (keys == QLatin1String("<backspace>")) {
        QTest::keyClick(box, Qt::Key_Backspace);
    } else if (keys == QLatin1String("<delete all>")) {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
    } else {
        QTest::keyClicks(box, keys);
    }
    QCOMPARE(procedure.texts, searches);
    QCOMPARE(box->text(), text);
    QVERIFY(w.isLoaded());
}

void TestDisplayWindow::downArrowEntersTheList() {
    TestDatabase t;
    t.logIn();
    frmDisplayOutPatient& w = openAs(1, false, QStringLiteral("CRUZ"));
    // The window must be shown and active for the Down key to move focus into the list.
    w.show();  // the list takes the focus
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    DisplayGrid* grid = w.ui().grdDispWindow;
    QCOMPARE(grid->rows(), 3);
    RecordedProcedure procedure(kSubRegistered);
    // With two data rows the Down key lands on grid row 2; after the one-row search below it lands
    // on row 1. The row's name is copied into the box without searching.
    QTest::keyClick(w.ui().txtSearchStr, Qt::Key_Down);
    QCOMPARE(grid->row(), 2);
    // The row's name goes into the search box without searching again.
    QCOMPARE(w.ui().txtSearchStr->text(), grid->textMatrix(2, 1));
    QVERIFY(procedure.texts.isEmpty());

    w.ui().txtSearchStr->setFocus();
    w.ui().txtSearchStr->setText(QStringLiteral("OP260103"));
    QCOMPARE(grid->rows(), 2);
    QTest::keyClick(w.ui().txtSearchStr, Qt::Key_Down);
    QCOMPARE(grid->row(), 1);
    QCOMPARE(w.ui().txtSearchStr->text(), QStringLiteral("HERNANDEZ, SOFIA LEE"));
}

void TestDisplayWindow::pickFillsTheLedger_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Enter in the search box") << "box";
    QTest::newRow("Enter in the list") << "list";
    QTest::newRow("double click") << "double click";
}

void TestDisplayWindow::pickFillsTheLedger() {
    QFETCH(QString, how);
    TestDatabase t;
    t.logIn();
    ScriptedMessages messages;
    ModalScript modal;
    // ModalScript runs this lambda while showModal below is blocking, so the pick happens inside
    // the modal run.
    modal.on<frmDisplayOutPatient>([&](frmDisplayOutPatient& w) {
        QCOMPARE(w.ui().grdDispWindow->rows(), 2);
        DisplayGrid* grid = w.ui().grdDispWindow;
        if (how == QLatin1String("box")) {
            QTest::keyClick(w.ui().txtSearchStr, Qt::Key_Return);
        } else if (how == QLatin1String("list")) {
            QTest::keyClick(grid, Qt::Key_Return);
        } else {
            const QRect cell = grid->visualItemRect(grid->item(0, 0));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        }
        // A pick by any of the three ways unloads the window before control returns.
        QVERIFY(!w.isLoaded());
    });
    // The ledger layout must be set before openAs, whose search text then fills the grid in that
    // layout; proc true makes the ledger the target.
    setUpRegisteredOpdList();
    openAs(1, true, QStringLiteral("OP260102")).showModal();

    QVERIFY(messages.calls().isEmpty());
    QVERIFY(Program().IsDisplaySelected);
    QCOMPARE(display().IDNum(), QStringLiteral("OP260102"));
    const std::optional<PickedOutPatient>& l = ledger().picked;
    QVERIFY(l);
    QCOMPARE(l->RegistrationNumber, QStringLiteral("OP260102"));
    QCOMPARE(l->HospitalNumber, QStringLiteral("100008"));
    // An empty discharge moment shows as an empty string.
    QCOMPARE(shownDateTime(l->DischargedAt), QString());  // not discharged
    QCOMPARE(shownDateTime(l->AdmittedAt), QStringLiteral("12/13/2026 09:40:00 AM"));
    QCOMPARE(l->Company, QStringLiteral("ASIA UNITED TELECOMS INC."));
    QCOMPARE(l->AccountNumber, QStringLiteral("C-0210"));
}

void TestDisplayWindow::pickFillsTheRePrintingWindow_data() {
    QTest::addColumn<QString>("registration");
    QTest::addColumn<QString>("hospitalNumber");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("company");
    QTest::newRow("personal account") << "OP260101"
                                      << "100003"
                                      << "CRUZ, MARIA LOURDES DIAZ"
                                      << "100003"
                                      << "";
    // With a personal account the account number repeats the hospital number and the company is
    // empty; a charge-to company gives the company's own account.
    QTest::newRow("charge-to company") << "OP260102"
                                       << "100008"
                                       << "MERCADO, LUISA GARCIA"
                                       << "C-0210"
                                       << "ASIA UNITED TELECOMS INC.";
}

void TestDisplayWindow::pickFillsTheRePrintingWindow() {
    QFETCH(QString, registration);
    QFETCH(QString, hospitalNumber);
    QFETCH(QString, name);
    QFETCH(QString, account);
    QFETCH(QString, company);
    TestDatabase t;
    t.logIn();
    ModalScript modal;
    modal.on<frmDisplayOutPatient>(
        [](frmDisplayOutPatient& w) { QTest::keyClick(w.ui().txtSearchStr, Qt::Key_Return); });
    openAs(1, false, registration).showModal();

    QCOMPARE(display().IDNum(), registration);
    const std::optional<PickedOutPatient>& r = reprinting().picked;
    QVERIFY(r);
    QCOMPARE(r->RegistrationNumber, registration);
    QCOMPARE(r->HospitalNumber, hospitalNumber);
    QCOMPARE(r->FullName, name);
    QCOMPARE(r->AccountNumber, account);
    QCOMPARE(r->Company, company);
    // With proc false only the re-printing window is filled; the ledger is never created.
    QVERIFY(!FormRegistry::instance().exists(QStringLiteral("frmPatientLedger")));
}

void TestDisplayWindow::closingWithoutPickFillsNothing() {
    TestDatabase t;
    t.logIn();
    // A pick from an earlier run must survive a run that ends without one.
    display().setIDNum(QStringLiteral("OP260095"));  // an earlier pick
    ModalScript modal;
    modal.on<frmDisplayOutPatient>([](frmDisplayOutPatient& w) {
        QTest::keyClick(w.ui().txtSearchStr, Qt::Key_Down);
        QTest::keyClick(w.ui().grdDispWindow, Qt::Key_Down);
        // Escape unloads the window without a pick, so IsDisplaySelected stays false and IDNum
        // keeps its earlier value.
        QTest::keyClick(w.ui().grdDispWindow, Qt::Key_Escape);
        QVERIFY(!w.isLoaded());
    });
    openAs(1, true, QStringLiteral("CRUZ")).showModal();
    QVERIFY(!Program().IsDisplaySelected);
    QCOMPARE(display().IDNum(), QStringLiteral("OP260095"));
    QVERIFY(!ledger().picked);

    // Pressing the search button in the modal run leaves no pick either.
    modal.on<frmDisplayOutPatient>([](frmDisplayOutPatient& w) { w.ui().cmdSearch->click(); });
    openAs(1, true, QStringLiteral("OP260101")).showModal();
    QVERIFY(!Program().IsDisplaySelected);
    QVERIFY(!ledger().picked);
}

void TestDisplayWindow::emptyListPicksNothing() {
    TestDatabase t;
    t.logIn();
    // A search with no match leaves only the heading row, so Enter, Down and Enter find nothing to
    // pick and the window stays loaded.
    frmDisplayOutPatient& w = openAs(1, true, QStringLiteral("NOBODY"));
    QCOMPARE(w.ui().grdDispWindow->rows(), 1);
    QTest::keyClick(w.ui().txtSearchStr, Qt::Key_Return);
    QTest::keyClick(w.ui().txtSearchStr, Qt::Key_Down);
    QTest::keyClick(w.ui().grdDispWindow, Qt::Key_Return);
    QVERIFY(w.isLoaded());
    QVERIFY(!Program().IsDisplaySelected);

    // A mode without a list asks nothing and shows nothing.
    RecordedProcedure procedure(kSubRegistered);
    // Mode 2 has no list: setting text runs no search and the grid keeps only its heading row.
    w.setMode(2);
    w.ui().txtSearchStr->setText(QStringLiteral("CRUZ"));
    QCOMPARE(w.ui().grdDispWindow->rows(), 1);
    QVERIFY(procedure.texts.isEmpty());
}

void TestDisplayWindow::walkInModeFillsNoWindow() {
    TestDatabase t;
    t.logIn();
    ModalScript modal;
    modal.on<frmDisplayOutPatient>([](frmDisplayOutPatient& w) {
        QCOMPARE(w.ui().grdDispWindow->textMatrix(1, 1), QStringLiteral("PASCUAL, RODEL ABAD"));
        QCOMPARE(w.ui().grdDispWindow->textMatrix(1, 3), QStringLiteral("W101"));
        QTest::keyClick(w.ui().txtSearchStr, Qt::Key_Return);
    });
    // Mode 3 lists walk-ins with the name in column 1 and the identifier in column 3; the pick
    // sets IDNum from column 3 and fills no opener window even though proc is true.
    openAs(3, true, QStringLiteral("PASC")).showModal();
    QVERIFY(Program().IsDisplaySelected);
    QCOMPARE(display().IDNum(), QStringLiteral("W101"));
    QVERIFY(!FormRegistry::instance().exists(QStringLiteral("frmPatientLedger")));
}

void TestDisplayWindow::setupShapesTheWindow() {
    TestDatabase t;
    t.logIn();
    frmDisplayOutPatient& w = display();
    // Called without a search, so the grid keeps one heading row and one empty row, and the window
    // stays hidden.
    setUpRegisteredOpdList();
    DisplayGrid* grid = w.ui().grdDispWindow;
    QCOMPARE(w.windowTitle(), QStringLiteral("Registered OPD List"));
    QCOMPARE(w.ui().lblTitle->text(), QStringLiteral("Registered OPD List   "));
    QCOMPARE(w.ui().lblSTitle->text(), QStringLiteral("Registered OPD List   "));
    QCOMPARE(w.ui().lblHelpTip->text(), QStringLiteral("Up,Down,PgUp & PgDown Keys to Scroll"));
    QCOMPARE(grid->cols(), 4);
    QCOMPARE(grid->rows(), 2);
    QCOMPARE(grid->fixedCols(), 0);
    QCOMPARE(grid->fixedRows(), 1);
    QCOMPARE(grid->heading(3), QStringLiteral("  Admission#  "));
    const int widths[] = {3500, 2100, 2100, 1300};
    // Widths are given in twips and converted by twips(); the heading row is 600 twips high and
    // data rows keep the header's default size.
    for (int c = 0; c < 4; ++c) QCOMPARE(grid->colWidth(c), twips(widths[c]));
    QCOMPARE(grid->gridRowHeight(0), twips(600));
    QCOMPARE(grid->gridRowHeight(1), grid->verticalHeader()->defaultSectionSize());
    QVERIFY(!w.isVisible());

    // Items without a number give 0; a fraction is rounded; items past the grid are ignored.
    grid->applyWidthList(QStringLiteral(",x, 12.6e,2000,5000"));
    // The empty first item leaves column 0 at its width, while "x" sets column 1 to 0, " 12.6e"
    // rounds to 13, and 5000 falls past the fourth column and is dropped.
    QCOMPARE(grid->colWidth(0), twips(3500));
    QCOMPARE(grid->colWidth(1), 0);
    QCOMPARE(grid->colWidth(2), twips(13));
    QCOMPARE(grid->colWidth(3), twips(2000));

    // Loading again restores the window's own layout.
    w.unload();
    // Unloading drops the registered-OPD layout; loading again restores six columns with one fixed
    // column.
    w.ensureLoaded();
    QCOMPARE(w.windowTitle(), QStringLiteral("Displayer Window"));
    QCOMPARE(w.ui().grdDispWindow->cols(), 6);
    QCOMPARE(w.ui().grdDispWindow->fixedCols(), 1);
    QCOMPARE(w.ui().grdDispWindow->colWidth(1), twips(2500));
}

PULMODESK_TEST_MAIN(TestDisplayWindow)
#include "tst_display.moc"
