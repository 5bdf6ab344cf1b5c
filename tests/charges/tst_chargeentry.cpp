#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "charges/frmOutRequest.h"
#include "charges/frmRequest.h"
#include "patients/frmListPatient.h"
#include "platform/Clock.h"
#include "platform/database/Connection.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/ItemGrid.h"
#include "platform/ui/MsgBox.h"
#include "receivables/frmCdfViewing.h"
#include "services/ProgramContext.h"
#include "tests/charges/ChargeTestSupport.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/TestMain.h"

namespace {

using namespace ChargeColumn;

// Opens the window of `mode` for the patient as the openers hand it over; the window is
// loaded (its opening sequence run) and shown.
ChargeEntryForm& open(ChargeEntryMode mode, const QString& kind, const QString& number,
                      bool nurse = false) {
    Form* window = nullptr;
    if (mode == ChargeEntryMode::InPatient)
        window =
            handOverTo(QStringLiteral("frmRequest"),
                       InPatientRequestHandOver{kind, number, false, QString(), Money(), nurse});
    else
        window = handOverTo(QStringLiteral("frmOutRequest"),
                            OutPatientRequestHandOver{number, kind == QLatin1String("W"), QString(),
                                                      Money(), nurse});
    auto* entry = dynamic_cast<ChargeEntryForm*>(window);
    Q_ASSERT(entry);
    entry->showModeless();
    return *entry;
}

using chargetest::enter;
using chargetest::press;
using chargetest::type;

// An out-patient window with the department exam `code` entered on its first line.
ChargeEntryForm& outPatientWithExam(const QString& code) {
    ChargeEntryForm& w = open(ChargeEntryMode::OutPatient, "O", "OP260101");
    ItemGrid& grid = *w.ui().grdInput;
    grid.SetCurrentCell(1, Department);
    enter(grid, QStringLiteral("PA"));
    enter(grid, code);
    return w;
}

// A department exam typed as STAT over its base price of 1500.00, quantity 2.
ChargeGridRow chargeLineForTotal() {
    ChargeGridRow line;
    line[FixedRate] = QStringLiteral("Y");
    line[Department] = QStringLiteral("PA");
    line[Code] = QStringLiteral("P001");
    line[Description] = QStringLiteral("SPIROMETRY");
    line[Type] = QStringLiteral("STAT");
    line[Price] = QStringLiteral("1800.00");
    line[Quantity] = QStringLiteral("2");
    line[Amount] = QStringLiteral("3600.00");
    line[BasePrice] = QStringLiteral("1500.00");
    return line;
}

const QString kPastTheLimit =
    QStringLiteral(" is beyond 999,999,999,999.99, the largest figure the program takes.");

// Every row a charge could write, and the counters it draws.
const QString kWrites = QStringLiteral(
    "SELECT (SELECT COUNT(*) FROM CLINICAL_AREA.tbPulmoMaster), "
    "(SELECT COUNT(*) FROM BILLING.tbBillTransaction), "
    "(SELECT COUNT(*) FROM STATION.tbNurseLogBook), "
    "(SELECT chargeslip FROM CLINICAL_AREA.tbPulmoSlip), "
    "(SELECT NextValue FROM CLINICAL_AREA.tbPulmoCounters WHERE CounterID = 'REQUEST')");

// The admitted patient's charge-entry window with one exam line of ARTERIAL BLOOD GAS at
// 1,200.00, as its look-up leaves it.
ChargeEntryForm& inPatientWithExam() {
    ChargeEntryForm& entry = open(ChargeEntryMode::InPatient, "I", "260001");
    entry.activateWindow();
    chargetest::fillGrid(
        entry, {chargetest::chargeLine("PA", "P003", "ARTERIAL BLOOD GAS (ABG) ANALYSIS", "1200.00",
                                       "1", "1200.00")});
    return entry;
}

}  // namespace

class TestChargeEntry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        Clock::setWorkstationClock([] { return QDateTime(QDate(2026, 12, 14), QTime(9, 0)); });
    }
    void cleanupTestCase() { Clock::setWorkstationClock({}); }
    void cleanup() { FormRegistry::instance().clear(); }
    void headerPerPatientKind_data();
    void headerPerPatientKind();
    void gridSetUp();
    void foundationMark();
    void outPatientKeys();
    void inPatientRefusedDepartmentKeepsTheTotalGoing();
    void totalFollowsTheAmountsTheWindowWrites();
    void priceThatIsNoNumberIsRefused();
    void remarksAndClosingSteps();
    void fundButtonOpensTheFigures();
    void keyboardStartsWhereTheEntryBegins();
    void quantityThatIsNoNumberEndsTheSave();
    void quantityTheLineCannotKeepEndsTheSave_data();
    void quantityTheLineCannotKeepEndsTheSave();
    void figuresPastTheLimitAreRefusedWhenLeft();
    void figuresPastTheLimitAreRefusedAtSave();
};

void TestChargeEntry::headerPerPatientKind_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("number");
    // IdNum, HospNum, AdmDate, Room, LastName, BirthDate, Age, Sex, BloodType, Weight, Height,
    // DoctorID, Doctor, Company
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("fundButton");
    QTest::addColumn<bool>("found");
    const int in = int(ChargeEntryMode::InPatient);
    const int out = int(ChargeEntryMode::OutPatient);
    const QString today = QStringLiteral("12/14/2026");  // dates show "MM/dd/yyyy"
    QTest::newRow("in-patient, admission") << in << "I"
                                           << "260001"
                                           << QStringList{"260001",
                                                          "100001",
                                                          "12/08/2026",
                                                          "305",
                                                          "SANTIAGO",
                                                          "03/14/1958",
                                                          "68",
                                                          "M",
                                                          "",
                                                          "68 KG",
                                                          "165 CM",
                                                          "D001",
                                                          "REYES, ANTONIO MANALO",
                                                          "100001 - "}
                                           << false << true;
    QTest::newRow("in-patient window, registration") << in << "O"
                                                     << "OP260102"
                                                     << QStringList{"OP260102",
                                                                    "100008",
                                                                    "12/13/2026",
                                                                    "OPD",
                                                                    "MERCADO",
                                                                    "02/28/2001",
                                                                    "25",
                                                                    "F",
                                                                    "B-",
                                                                    "",
                                                                    "",
                                                                    "D002",
                                                                    "GONZALES, ELENA SORIANO",
                                                                    "ASIA UNITED TELECOMS INC."}
                                                     << false << true;
    QTest::newRow("in-patient window, other kind")
        << in << "X"
        << "260001" << QStringList(14, QString()) << false << false;
    QTest::newRow("out-patient, registration with a fund")
        << out << "O"
        << "OP260102" << QStringList{"OP260102",   "100008",
                                     "12/13/2026", "OPD",
                                     "MERCADO",    "02/28/2001",
                                     "25",         "F",
                                     "B-",         "",
                                     "",           "",
                                     "",           "ASIA UNITED TELECOMS INC."}
        << true << true;
    QTest::newRow("out-patient, walk-in")
        << out << "W"
        << "W101" << QStringList{"W101", "W101", today, "OPD", "PASCUAL", "05/19/1988", "38",
                                 "M",    "",     "",    "",    "",        "",           ""}
        << false << true;
    QTest::newRow("out-patient, not found")
        << out << "O"
        << "OP999999" << QStringList(14, QString()) << false << false;
}

void TestChargeEntry::headerPerPatientKind() {
    QFETCH(int, mode);
    QFETCH(QString, kind);
    QFETCH(QString, number);
    QFETCH(QStringList, boxes);
    QFETCH(bool, fundButton);
    QFETCH(bool, found);
    MainWindowFixture f;
    ChargeEntryForm& w = open(ChargeEntryMode(mode), kind, number);
    const ChargeEntryControls& c = w.ui();
    const QStringList shown{c.txtIdNum->text(),  c.txtHospNum->text(), c.txtAdmDate->text(),
                            c.txtRoom->text(),   c.txtLname->text(),   c.txtBdate->text(),
                            c.txtAge->text(),    c.txtSex->text(),     c.txtBloodType->text(),
                            c.txtWeight->text(), c.txtHeight->text(),  c.txtDoctorID->text(),
                            c.txtDoctor->text(), c.txtCompany->text()};
    QCOMPARE(shown, boxes);
    QCOMPARE(c.cmdCDF->isVisible(), fundButton);
    QVERIFY(f.messages.texts().isEmpty());  // a patient not found shows no message

    // The save buttons open only for a patient that was found.
    ItemGrid& grid = *c.grdInput;
    grid.SetCurrentCell(1, Department);
    enter(grid, QStringLiteral("PA"));
    enter(grid, QStringLiteral("P001"));
    QCOMPARE(c.cmdSave->isEnabled(), found);
    QCOMPARE(c.cmdSavePrint->isEnabled(), found);
}

void TestChargeEntry::gridSetUp() {
    MainWindowFixture f;
    for (ChargeEntryMode mode : {ChargeEntryMode::InPatient, ChargeEntryMode::OutPatient}) {
        ChargeEntryForm& w = open(mode, mode == ChargeEntryMode::InPatient ? "I" : "O",
                                  mode == ChargeEntryMode::InPatient ? "260001" : "OP260101");
        ItemGrid& grid = *w.ui().grdInput;
        QCOMPARE(grid.RowCount(), 2);
        QCOMPARE(grid.ColumnCount(), 15);
        QCOMPARE(grid.GetCellText(0, Description), QStringLiteral("Examimantion Description"));
        QCOMPARE(grid.ColumnWidth(ReaderName), mode == ChargeEntryMode::InPatient ? 10 : 0);
        QVERIFY(grid.IsColumnHidden(ReaderFee));
        for (int locked :
             {Description, Price, Amount, ReaderID, WithItems, Location, BasePrice, InventoryCode})
            QVERIFY(grid.IsColumnLocked(locked));
        QVERIFY(!grid.IsColumnLocked(Quantity));
        QCOMPARE(w.ui().lblCS->text(), QStringLiteral("CS - Pulmo Supplies"));
        QCOMPARE(w.ui().lblPH->text(), QStringLiteral("PH - Pulmo Meds"));
        QVERIFY(!w.ui().chkStat->isHidden());  // the demo hospital uses surcharges
        QVERIFY(w.ui().lblKestova->isHidden());
        QCOMPARE(w.ui().txtGross->text(), QStringLiteral("0.00"));
        QCOMPARE(w.state().NurseRequestNums, QStringList(6, QString()));
        QVERIFY(w.unload());
    }
    // In-patient mode starts the cursor on the first line's department.
    ChargeEntryForm& w = open(ChargeEntryMode::InPatient, "I", "260001");
    QCOMPARE(w.ui().grdInput->CurrentRow(), 1);
    QCOMPARE(w.ui().grdInput->CurrentColumn(), int(Department));
}

void TestChargeEntry::foundationMark() {
    MainWindowFixture f;
    Program().HospIsKestova = true;
    f.db.connection().execute(
        QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET AdmissionTypeID = ? WHERE IdNum = ?"),
        {QStringLiteral("KF"), QStringLiteral("260001")});
    f.db.connection().execute(
        QStringLiteral("UPDATE PATIENT_DATA.tbOutPatient SET Kestova = 1 WHERE IdNum = ?"),
        {QStringLiteral("OP260102")});
    const struct {
        ChargeEntryMode mode;
        const char* kind;
        const char* number;
        bool marked;
    } cases[] = {{ChargeEntryMode::InPatient, "I", "260001", true},
                 {ChargeEntryMode::InPatient, "I", "260002", false},
                 {ChargeEntryMode::OutPatient, "O", "OP260102", true},
                 {ChargeEntryMode::OutPatient, "O", "OP260101", false}};
    for (const auto& c : cases) {
        ChargeEntryForm& w =
            open(c.mode, QString::fromLatin1(c.kind), QString::fromLatin1(c.number));
        QCOMPARE(!w.ui().lblKestova->isHidden(), c.marked);
        QVERIFY(w.unload());
    }
    Program().HospIsKestova = false;
    QVERIFY(open(ChargeEntryMode::InPatient, "I", "260001").ui().lblKestova->isHidden());
}

void TestChargeEntry::outPatientKeys() {
    MainWindowFixture f;
    ChargeEntryForm& w = open(ChargeEntryMode::OutPatient, "O", "OP260101");
    ItemGrid& grid = *w.ui().grdInput;
    grid.SetCurrentCell(1, Department);

    // A revenue code that needs no item goes straight to its amount, which is typed.
    enter(grid, QStringLiteral("OX"));
    QCOMPARE(grid.GetCellText(1, Description), QStringLiteral("OXYGEN"));
    QCOMPARE(grid.CurrentColumn(), int(Amount));
    enter(grid, QStringLiteral("250"));
    QCOMPARE(grid.GetCellText(1, Amount), QStringLiteral("250.00"));  // as every grid shows money
    QCOMPARE(w.ui().txtGross->text(), QStringLiteral("250.00"));
    QCOMPARE(grid.RowCount(), 3);  // Enter past the line's end opens the next line
    QCOMPARE(grid.CurrentRow(), 2);
    QCOMPARE(grid.CurrentColumn(), int(Department));

    // A department exam: code, type, quantity (a price written over the look-up's), amount.
    enter(grid, QStringLiteral("PA"));
    QCOMPARE(grid.CurrentColumn(), int(Code));
    enter(grid, QStringLiteral("P001"));
    QCOMPARE(grid.CurrentColumn(), int(Type));
    QVERIFY(w.ui().cmdSave->isEnabled());
    grid.SetCellText(2, Price, QStringLiteral("12.50"));
    grid.SetCellText(2, BasePrice, QStringLiteral("12.50"));
    press(grid, Qt::Key_Return);  // the type as it stands
    QCOMPARE(grid.CurrentColumn(), int(Quantity));
    enter(grid, QStringLiteral("3"));
    QCOMPARE(grid.GetCellText(2, Amount), QStringLiteral("37.50"));
    QCOMPARE(grid.CurrentColumn(), int(Amount));
    press(grid, Qt::Key_Return);  // the locked amount: its key event refreshes the total
    QCOMPARE(w.ui().txtGross->text(), QStringLiteral("287.50"));
    QCOMPARE(grid.CurrentRow(), 3);

    // The same exam on the last line is a duplicate, emptied before the exam look-up runs on
    // the empty code (its list closed unpicked); editing the line that holds it is not.
    enter(grid, QStringLiteral("PA"));
    enter(grid, QStringLiteral("P001"));
    QCOMPARE(f.messages.texts(), (QStringList{QStringLiteral("You have already entered that item."),
                                              QStringLiteral("Item Code does not exist.")}));
    QCOMPARE(f.messages.calls().first().title, QStringLiteral("Message"));
    QCOMPARE(grid.GetCellText(3, Code), QString());
    f.messages.clear();
    grid.SetCurrentCell(2, Code);
    press(grid, Qt::Key_F2);
    press(grid, Qt::Key_Return);
    QVERIFY(f.messages.texts().isEmpty());

    // STAT keeps the unit price apart from the amount.
    grid.SetCurrentCell(2, Type);
    type(grid, QStringLiteral("S"));
    press(grid, Qt::Key_Return);
    QCOMPARE(grid.GetCellText(2, Type), QStringLiteral("STAT"));
    QCOMPARE(grid.GetCellText(2, Price), QStringLiteral("12.50"));
    QCOMPARE(grid.GetCellText(2, Amount), QStringLiteral("37.50"));

    // F3 deletes the oxygen line and the total follows.
    grid.SetCurrentCell(1, Code);
    press(grid, Qt::Key_F3);
    QCOMPARE(grid.GetCellText(1, Code), QStringLiteral("P001"));
    QCOMPARE(w.ui().txtGross->text(), QStringLiteral("37.50"));

    // A refused department keeps its text in out-patient mode; the cursor stays on it.
    grid.SetCurrentCell(grid.RowCount() - 1, Department);
    enter(grid, QStringLiteral("QQ"));
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Item does not exists.")});
    QCOMPARE(grid.GetCellText(grid.CurrentRow(), Department), QStringLiteral("QQ"));
    QCOMPARE(grid.CurrentColumn(), int(Department));
    press(grid, Qt::Key_Up);
    QCOMPARE(grid.CurrentRow(), 1);
}

void TestChargeEntry::inPatientRefusedDepartmentKeepsTheTotalGoing() {
    MainWindowFixture f;
    ChargeEntryForm& w = open(ChargeEntryMode::InPatient, "I", "260001");
    ItemGrid& grid = *w.ui().grdInput;
    enter(grid, QStringLiteral("QQ"));
    QCOMPARE(grid.GetCellText(1, Department), QString());  // emptied in in-patient mode
    QCOMPARE(grid.CurrentColumn(), int(Department));
    QVERIFY(!w.state().SaveInProgress);
    press(grid, Qt::Key_Right);  // the refused line sends the cursor back
    QCOMPARE(grid.CurrentColumn(), int(Department));

    enter(grid, QStringLiteral("OX"));
    enter(grid, QStringLiteral("120"));
    QCOMPARE(w.ui().txtGross->text(), QStringLiteral("120.00"));

    // A free-rate line's price and amount can be typed; a fixed-rate line's stay locked.
    grid.AddLine();
    grid.SetCellText(2, FixedRate, QStringLiteral("N"));
    grid.SetCellText(3, FixedRate, QStringLiteral("Y"));
    grid.SetCurrentCell(2, Price);
    QVERIFY(!grid.IsCellLocked(2, Price));
    QVERIFY(!grid.IsCellLocked(2, Amount));
    grid.SetCurrentCell(3, Price);
    QVERIFY(grid.IsCellLocked(3, Price));
    QVERIFY(grid.IsCellLocked(3, Amount));
}

// The total follows an amount the window writes as it follows a typed one: after an exam
// look-up, a quantity and a type change, in both modes.
void TestChargeEntry::totalFollowsTheAmountsTheWindowWrites() {
    MainWindowFixture f;
    ChargeEntryForm& out = outPatientWithExam(QStringLiteral("P004"));
    ItemGrid& grid = *out.ui().grdInput;
    QCOMPARE(grid.GetCellText(1, Amount), QStringLiteral("250.00"));
    QCOMPARE(out.ui().txtGross->text(), QStringLiteral("250.00"));
    grid.SetCurrentCell(1, Quantity);
    enter(grid, QStringLiteral("2"));
    QCOMPARE(out.ui().txtGross->text(), QStringLiteral("500.00"));
    QVERIFY(out.unload());

    // In-patient mode: a type change puts the base price back, and the total with it.
    ChargeEntryForm& in = open(ChargeEntryMode::InPatient, "I", "260001");
    ItemGrid& inGrid = *in.ui().grdInput;
    ChargeGridRow stat = chargeLineForTotal();
    for (int col = 0; col < Count; ++col) inGrid.SetCellText(1, col, stat[col]);
    inGrid.SetCurrentCell(1, Type);
    enter(inGrid, QStringLiteral("R"));
    QCOMPARE(inGrid.GetCellText(1, Type), QStringLiteral("ROUTINE"));
    QCOMPARE(inGrid.GetCellText(1, Amount), QStringLiteral("3000.00"));
    QCOMPARE(in.ui().txtGross->text(), QStringLiteral("3000.00"));
}

// Letters typed into the price of a free-rate exam are refused when the cell is committed:
// the cell goes back to its price and the cursor stays on it.
void TestChargeEntry::priceThatIsNoNumberIsRefused() {
    MainWindowFixture f;
    ChargeEntryForm& w = outPatientWithExam(QStringLiteral("P004"));  // NEBULIZATION, free rate
    ItemGrid& grid = *w.ui().grdInput;
    QCOMPARE(grid.CurrentColumn(), int(Type));
    press(grid, Qt::Key_Return);
    QCOMPARE(grid.CurrentColumn(), int(Price));
    f.messages.clear();
    enter(grid, QStringLiteral("abc"));
    QCOMPARE(f.messages.texts(),
             QStringList{QStringLiteral("The price \"abc\" is not a number. Please check your "
                                        "entry.")});
    QCOMPARE(f.messages.calls().first().title, QStringLiteral("Message"));
    QCOMPARE(grid.GetCellText(1, Price), QStringLiteral("250.00"));
    QCOMPARE(grid.CurrentColumn(), int(Price));
    // A number is taken, and shown with two decimals once the cursor has left it.
    enter(grid, QStringLiteral("300"));
    QCOMPARE(grid.GetCellText(1, Price), QStringLiteral("300.00"));
    QCOMPARE(f.messages.texts().size(), 1);
}

void TestChargeEntry::remarksAndClosingSteps() {
    MainWindowFixture f;
    frmListPatient& list = FormRegistry::instance().get<frmListPatient>();
    list.load();
    const QString before = f.remarks();

    // Untouched and closed with Exit: no exit remark; the in-patient list loses its walk-in path.
    ChargeEntryForm& in = open(ChargeEntryMode::InPatient, "I", "260001");
    in.ui().cmdClose->click();
    QVERIFY(!in.isLoaded());
    QVERIFY(!list.ui().cboPatientType->isEnabled());
    QVERIFY(list.ui().cmdAddCashPatient->isHidden());

    // Changed and closed by its close box.
    ChargeEntryForm& out = open(ChargeEntryMode::OutPatient, "W", "W101");
    out.ui().grdInput->SetCurrentCell(1, Department);
    enter(*out.ui().grdInput, QStringLiteral("OX"));
    out.close();

    // A ward request logs its exit remark unchanged and leaves the list as it is.
    list.ui().cboPatientType->setEnabled(true);
    ChargeEntryForm& ward = open(ChargeEntryMode::InPatient, "I", "260001", true);
    ward.ui().cmdClose->click();
    QVERIFY(list.ui().cboPatientType->isEnabled());

    QCOMPARE(
        f.remarks().mid(before.size()),
        QStringLiteral("Open Request Entry Form; Click Exit; "
                       "Open Out-Patient Request Entry Form; Exit Out-Patient Request Entry Form; "
                       "Open Request Entry Form; Click Exit; Exit Request Entry Form; "));
}

void TestChargeEntry::fundButtonOpensTheFigures() {
    MainWindowFixture f;
    ChargeEntryForm& w = open(ChargeEntryMode::OutPatient, "O", "OP260102");
    QString total;
    f.modal.on<frmCdfViewing>([&](frmCdfViewing& cdf) {
        total = cdf.ui().txtTotalCDF->text();
        cdf.ui().cmdClose->click();
    });
    w.ui().cmdCDF->click();
    QCOMPARE(total, QStringLiteral("2,000.00"));

    // An open window keeps its patient when another opening asks for it.
    handOverTo(QStringLiteral("frmOutRequest"),
               OutPatientRequestHandOver{QStringLiteral("W101"), true, QString(), Money(), false});
    QCOMPARE(w.handOver().PatientNumber, QStringLiteral("OP260102"));
}

// A registered out-patient's entry starts in the doctor code box, the company box left as
// it is; a cash-basis opening starts on "Save and Print".
void TestChargeEntry::keyboardStartsWhereTheEntryBegins() {
    MainWindowFixture f;
    struct Opening {
        const char* kind;
        const char* number;
        const char* focus;
    };
    for (const Opening& o :
         {Opening{"O", "OP260102", "txtDoctorID"}, Opening{"W", "W101", "cmdSavePrint"}}) {
        ChargeEntryForm& w = open(ChargeEntryMode::OutPatient, o.kind, o.number);
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QCOMPARE(focus->objectName(), QString::fromLatin1(o.focus));
        QLineEdit* company = w.ui().txtCompany;
        QVERIFY(company->isEnabled() && !company->isReadOnly());
        const QString companyText = company->text();
        if (o.kind == QLatin1String("O")) QCOMPARE(companyText, "ASIA UNITED TELECOMS INC.");
        QTest::keyClick(focus, 'D');
        QCOMPARE(company->text(), companyText);
        if (focus == w.ui().txtDoctorID) QCOMPARE(w.ui().txtDoctorID->text(), QStringLiteral("D"));
        w.close();
        QVERIFY(!w.isLoaded());
    }
}

// "x" typed into the quantity leaves the cell blank (the cell takes digits only) and the
// amount as it was; the save then ends with the error box and stores nothing, as it does for
// a quantity that is no number.
void TestChargeEntry::quantityThatIsNoNumberEndsTheSave() {
    MainWindowFixture f;
    ChargeEntryForm& w = inPatientWithExam();
    ItemGrid& grid = *w.ui().grdInput;
    grid.SetCurrentCell(1, Quantity);
    enter(grid, QStringLiteral("x"));
    QCOMPARE(grid.GetCellText(1, Quantity), QString());
    QCOMPARE(grid.GetCellText(1, Amount), QStringLiteral("1200.00"));

    const QStringList before = chargetest::queryRows(f.db.connection(), kWrites);
    f.messages.clear();
    w.saveClicked(false);
    // A save that went through has closed the window and its grid.
    QVERIFY2(w.isLoaded(), "the blank quantity was saved");
    QCOMPARE(grid.CurrentColumn(), int(Quantity));
    grid.SetCellText(1, Quantity, QStringLiteral("two"));  // as a ward's pre-fill may hold it
    w.saveClicked(false);
    QVERIFY2(w.isLoaded(), "the quantity \"two\" was saved");
    QCOMPARE(f.messages.texts(),
             (QStringList{QStringLiteral("The quantity of line 1 is empty. Nothing was saved."),
                          QStringLiteral("The quantity of line 1 is not a number. Nothing was "
                                         "saved.")}));
    QCOMPARE(f.messages.last().style, int(vbCritical));
    QVERIFY(w.isLoaded());
    QCOMPARE(chargetest::queryRows(f.db.connection(), kWrites), before);

    // A number saves.
    grid.SetCellText(1, Quantity, QStringLiteral("1"));
    w.saveClicked(false);
    QVERIFY(f.messages.texts().last().startsWith(QLatin1String("Data Successfully Saved!")));
    QVERIFY(!w.isLoaded());
}

// A quantity of 0 or less, or one below a hundredth, is priced as one unit when typed, but a
// line whose stored quantity holds no unit, or is rounded to its two decimals, could never be
// cancelled whole: the save is refused with the line named, nothing is stored and the cursor
// is put on the quantity.
void TestChargeEntry::quantityTheLineCannotKeepEndsTheSave_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("refusal");
    const int in = int(ChargeEntryMode::InPatient);
    const int out = int(ChargeEntryMode::OutPatient);
    const QString mustBeMore = QStringLiteral("The quantity of line 2 must be more than 0.");
    const QString twoDecimals =
        QStringLiteral("The quantity of line 2 may have at most 2 decimals.");
    for (const auto& [quantity, refusal] : {std::pair{"0", mustBeMore},
                                            {"-1", mustBeMore},
                                            {"0.00001", twoDecimals},
                                            {"0.009", twoDecimals}}) {
        QTest::addRow("in-patient, %s", quantity) << in << "I"
                                                  << "260001" << quantity << refusal;
        QTest::addRow("out-patient, %s", quantity) << out << "O"
                                                   << "OP260102" << quantity << refusal;
    }
}

void TestChargeEntry::quantityTheLineCannotKeepEndsTheSave() {
    QFETCH(int, mode);
    QFETCH(QString, kind);
    QFETCH(QString, number);
    QFETCH(QString, quantity);
    QFETCH(QString, refusal);
    MainWindowFixture f;
    ChargeEntryForm& w = open(ChargeEntryMode(mode), kind, number);
    w.ui().txtDoctorID->setText(QStringLiteral("0"));  // a doctor typed by name
    chargetest::fillGrid(
        w, {chargetest::chargeLine("PA", "P006", "PEAK FLOW", "300.00", "1", "300.00"),
            chargetest::chargeLine("PA", "P003", "ARTERIAL BLOOD GAS (ABG) ANALYSIS", "1200.00",
                                   "1", "1200.00")});
    ItemGrid& grid = *w.ui().grdInput;
    grid.SetCurrentCell(2, Quantity);
    enter(grid, quantity);
    QCOMPARE(grid.GetCellText(2, Amount), QStringLiteral("1200.00"));  // priced as one unit
    QCOMPARE(grid.CurrentColumn(), int(Amount));

    const QStringList before = chargetest::queryRows(f.db.connection(), kWrites);
    f.messages.clear();
    w.saveClicked(false);
    QVERIFY2(w.isLoaded(), "the line was saved");
    QCOMPARE(f.messages.texts(), QStringList{refusal + QStringLiteral(" Nothing was saved.")});
    QCOMPARE(chargetest::queryRows(f.db.connection(), kWrites), before);
    QCOMPARE(grid.CurrentRow(), 2);
    QCOMPARE(grid.CurrentColumn(), int(Quantity));
}

// A quantity past the limit, and one whose amount would be, are refused when the cell is left:
// the cell keeps what it held, the amount and the total stay, the cursor stays on the cell.
void TestChargeEntry::figuresPastTheLimitAreRefusedWhenLeft() {
    MainWindowFixture f;
    ChargeEntryForm& w = inPatientWithExam();
    ItemGrid& grid = *w.ui().grdInput;
    const struct {
        const char* typed;
        QString refusal;
    } cases[] = {
        {"153722867281913", QStringLiteral("The Quantity of line 1") + kPastTheLimit},
        {"1000000000", QStringLiteral("The Amount of line 1") + kPastTheLimit},
    };
    for (const auto& k : cases) {
        f.messages.clear();
        grid.SetCurrentCell(1, Quantity);
        enter(grid, QString::fromLatin1(k.typed));
        QCOMPARE(f.messages.texts(), QStringList{k.refusal + " Please check your entry."});
        QCOMPARE(grid.GetCellText(1, Quantity), QStringLiteral("1"));
        QCOMPARE(grid.GetCellText(1, Amount), QStringLiteral("1200.00"));
        QCOMPARE(grid.CurrentColumn(), int(Quantity));
        QVERIFY(!grid.IsEditing());
    }
    // A quantity whose amount fits is taken.
    f.messages.clear();
    enter(grid, QStringLiteral("800000000"));
    QCOMPARE(grid.GetCellText(1, Amount), QStringLiteral("960000000000.00"));
    QCOMPARE(w.ui().txtGross->text(), QStringLiteral("960000000000.00"));
    QVERIFY(f.messages.calls().isEmpty());
}

// Figures the grid holds past the limit (written by a pre-fill, or a total of lines that
// each fit) stop the save with the line and the column named, and nothing is stored.
void TestChargeEntry::figuresPastTheLimitAreRefusedAtSave() {
    MainWindowFixture f;
    ChargeEntryForm& w = inPatientWithExam();
    ItemGrid& grid = *w.ui().grdInput;
    const QStringList before = chargetest::queryRows(f.db.connection(), kWrites);
    f.messages.clear();
    grid.SetCellText(1, Amount, QStringLiteral("1000000000000"));
    w.saveClicked(false);
    QCOMPARE(grid.CurrentRow(), 1);
    QCOMPARE(grid.CurrentColumn(), int(Amount));

    chargetest::fillGrid(
        w, {chargetest::chargeLine("PA", "P003", "ABG", "600000000000.00", "1", "600000000000.00"),
            chargetest::chargeLine("PA", "P006", "PEAK FLOW", "600000000000.00", "1",
                                   "600000000000.00")});
    w.saveClicked(false);
    QCOMPARE(
        f.messages.texts(),
        (QStringList{QStringLiteral("The Amount of line 1") + kPastTheLimit + " Nothing was saved.",
                     QStringLiteral("The total of the Amount column is beyond "
                                    "999,999,999,999.99, the largest figure the program "
                                    "takes. Nothing was saved.")}));
    QVERIFY(w.isLoaded());
    QCOMPARE(chargetest::queryRows(f.db.connection(), kWrites), before);
}

PULMODESK_TEST_MAIN(TestChargeEntry)
#include "tst_chargeentry.moc"
