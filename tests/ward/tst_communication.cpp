#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "charges/ChargeGridRow.h"
#include "charges/ChargePosting.h"
#include "charges/ChargePreFill.h"
#include "charges/ChargeWindows.h"
#include "charges/frmOutRequest.h"
#include "charges/frmRequest.h"
#include "patients/frmListCashInPatient.h"
#include "patients/frmRegisteredOPD.h"
#include "platform/agent/AgentCharacter.h"
#include "platform/components/clsDrug.h"
#include "platform/database/Connection.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/ItemGrid.h"
#include "services/ProgramContext.h"
#include "services/WardRequestsChanged.h"
#include "services/reports/ReportService.h"
#include "shell/frmMainMenu.h"
#include "shell/mainwindow/MainMenuBar.h"
#include "shell/mainwindow/OpenChargeEntry.h"
#include "tests/patients/PatientTestSupport.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/ProbeWindow.h"
#include "tests/support/StatementTrace.h"
#include "tests/support/TestMain.h"
#include "tests/ward/PrintedText.h"
#include "ward/CommunicationQueries.h"
#include "ward/WardWindows.h"
#include "ward/frmCommunication.h"

namespace {

namespace col = WardRequestColumn;

// The demo hospital's user logged in, the ward windows registered and probes standing for
// the two charge-entry windows.
struct InboxFixture : MainWindowFixture {
    InboxFixture() {
        registerWardWindows();
        ProbeWindow::registerAs({QStringLiteral("frmRequest"), QStringLiteral("frmOutRequest")});
        db.connection().setServerClock([] { return QDateTime(QDate(2026, 12, 14), QTime(8, 30)); });
    }
    ~InboxFixture() {
        FormRegistry::instance().clear();
        Program().HospClientName.clear();
    }

    frmCommunication& openInbox() {
        frmCommunication& w = FormRegistry::instance().get<frmCommunication>();
        w.showModeless();
        return w;
    }
    // Makes the row of the admission current; false when the list does not show it.
    bool pick(frmCommunication& w, const QString& idNum) {
        QAbstractItemModel* model = w.ui().mfgrdPatient->model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, col::IdNum).data().toString() == idNum) {
                w.ui().mfgrdPatient->setCurrentIndex(model->index(row, 3));
                return true;
            }
        return false;
    }
    QStringList column(const QString& sql) {
        QStringList values;
        for (db::RecordSet rs = db.connection().open(sql); !rs.eof(); rs.moveNext())
            values << rs.text(0);
        return values;
    }
    QStringList audit() {
        return column(QStringLiteral(
            "SELECT Action FROM BUILD_FILE.tbUserUpdateLog WHERE Action LIKE '%COMM.REQUEST%' "
            "ORDER BY LogID"));
    }
    // Flag of the admission's lines in both request files, "communication|log book".
    QStringList flags(const QString& column, const QString& idNum) {
        QStringList both;
        for (const char* file : {"tbNurseCommunicationFile", "tbNurseLogBook"})
            both << column + QLatin1Char('=') +
                        this->column(QStringLiteral("SELECT COALESCE(%1, '') FROM STATION.%2 "
                                                    "WHERE IdNum = '%3' AND DepartmentID = 'PA' "
                                                    "AND RequestingDeptID <> 'PA' ORDER BY "
                                                    "NurseLineID")
                                         .arg(column, QString::fromLatin1(file), idNum))
                            .join(QLatin1Char(','));
        return both;
    }
    // Another workstation charges the listed requests the condition picks.
    void chargeMeanwhile(const QString& where) {
        db.connection().execute(
            QStringLiteral(
                "UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = 'X' WHERE ") +
            where);
    }
    // Adds a pending ward request to the department under request code "00".
    void addOtherDoctorsRequest() {
        for (const char* file : {"tbNurseCommunicationFile", "tbNurseLogBook"})
            db.connection().execute(
                QStringLiteral("INSERT INTO STATION.%1 (HospNum, IdNum, PatientType, ItemID, "
                               "RequestDate, DepartmentID, RevenueID, RequestingNurse, Remarks, "
                               "Description, Type, RequestingDeptID, StationID, RequestNum, "
                               "RequestCode, RecordStatus) VALUES ('100004', '260004', 'I', "
                               "'P003', '2026-12-13 21:00:00', 'PA', 'PA', 'AGUILAR, ROSE', "
                               "'ORDERED BY DR. CRUZ', 'ABG', 'ROUTINE', 'STN2', 'STN2', '50020', "
                               "'00', '')")
                    .arg(QString::fromLatin1(file)));
    }
};

const QString kExitThenChoose = QStringLiteral("Exit Communication File Form; Click Choose; ");

}  // namespace

class TestCommunication : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        setReportsFolder(qEnvironmentVariable("PULMODESK_SOURCE") + QStringLiteral("/Reports"));
    }
    void cleanupTestCase() { setReportsFolder(QString()); }

    void listGroupsThePendingRequests();
    void rowLook_data();
    void rowLook();
    void rowsAreColouredByTheirFlags();
    void chooseHandsTheRequestToChargeEntry();
    void choosePassesOverWhatCannotBeCharged();
    void chooseLeavesAnOpenChargeEntryAlone();
    void wardRequestRoadEndsInAPosting();
    void chooseRefusesARequestTakenMeanwhile();
    void requestTakenElsewhereIsNotChargedAgain_data();
    void requestTakenElsewhereIsNotChargedAgain();
    void otherRoadsToAnOpenChargeEntrySayForWhom();
    void printMarksOnlyAFormThatWasFilled();
    void qlbRecognizesOtherDoctorsRequests();
    void revokeAsksThenRevokesBothFiles();
    void refusedRevocationReadsTheListAgain();
    void readingAgainKeepsTheRequestNotTheRow();
    void onlyTheRowSeenSelectedIsActedOn();
    void mainWindowOpensTheInboxThreeWays();
    void everyRoadReadsAStoredStatusAsTheViewsDo_data();
    void everyRoadReadsAStoredStatusAsTheViewsDo();
    void inboxDeletedWhileOpenWithdrawsItsHook();
};

void TestCommunication::listGroupsThePendingRequests() {
    InboxFixture f;
    db::Connection& c = f.db.connection();
    const db::RecordSet rs = loadWardRequests(c);
    QVERIFY(rs.columnCount() >= col::Count);
    QStringList rows;
    for (int r = 0; r < rs.recordCount(); ++r) {
        QStringList cells;
        for (int column : std::initializer_list<int>{
                 col::IdNum, col::PatientName, col::RoomID, col::RequestingNurse, col::PatientKind,
                 col::RequestCode, 10, col::Printed, col::Highlighted})
            cells << db::textOf(rs.at(r, column));
        rows << cells.join(QLatin1Char('|'));
    }
    // Oldest first; one row per admission and request code; printed only when every line
    // was; highlighted when a line is flagged or STAT.
    QCOMPARE(rows, (QStringList{
                       "OP260101|CRUZ, MARIA LOURDES DIAZ||RIVERA, ANNA|O|01|1||",
                       "260003|NAVARRO, EDUARDO PASCUAL|401|PASCUA, JOY|I|01|2|P|",
                       "260004|RAMOS, ANGELICA TORRES|201|AGUILAR, ROSE|I|01|1||",
                       "260002|O'BRIEN, PATRICK JAMES|ICU1|MORALES, LIZA|I|01|2||Y",
                   }));
    // The main window's poll counts the same lines.
    QCOMPARE(c.call(QStringLiteral("CLINICAL_AREA.sp_PulmoCheckPending")).text(0),
             QStringLiteral("6"));
    c.execute(
        QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET PrintedFlag = 'P' "
                       "WHERE NurseLineID = 1"));
    QCOMPARE(db::textOf(loadWardRequests(c).at(3, col::Printed)), QString());
}

void TestCommunication::rowLook_data() {
    QTest::addColumn<QString>("printed");
    QTest::addColumn<QString>("highlight");
    QTest::addColumn<int>("look");
    const int plain = int(WardRequestLook::Plain);
    const int printed = int(WardRequestLook::Printed);
    const int highlighted = int(WardRequestLook::Highlighted);
    QTest::newRow("nothing") << ""
                             << "" << plain;
    QTest::newRow("printed") << "P"
                             << "" << printed;
    QTest::newRow("printed with blanks") << " P "
                                         << "" << printed;
    QTest::newRow("lower-case p") << "p"
                                  << "" << plain;
    QTest::newRow("highlighted") << ""
                                 << "Y" << highlighted;
    QTest::newRow("printed and highlighted") << "P"
                                             << "Y" << highlighted;
    QTest::newRow("lower-case y") << "P"
                                  << "y" << printed;
    QTest::newRow("highlight with blanks") << ""
                                           << " Y " << highlighted;
}

void TestCommunication::rowLook() {
    QFETCH(QString, printed);
    QFETCH(QString, highlight);
    QFETCH(int, look);
    QCOMPARE(int(wardRequestLook(printed, highlight)), look);
}

void TestCommunication::rowsAreColouredByTheirFlags() {
    InboxFixture f;
    f.db.connection().execute(QStringLiteral(
        "UPDATE STATION.tbNurseCommunicationFile SET PrintedFlag = 'P' WHERE IdNum = '260002'"));
    frmCommunication& w = f.openInbox();
    QVERIFY(w.isVisible());
    QAbstractItemModel* model = w.ui().mfgrdPatient->model();
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Admission No."));
    QVERIFY(w.ui().mfgrdPatient->isColumnHidden(col::PatientKind));
    QVERIFY(!w.ui().mfgrdPatient->isColumnHidden(col::RequestingNurse));
    QVERIFY(!w.ui().cmdRecognize->isVisible());
    struct Expected {
        int row;
        QColor back;
        QColor text;
        bool bold;
    };
    const Expected expected[] = {
        {0, QColor(), QColor(), false},                       // OP260101
        {1, QColor(255, 192, 255), QColor(), false},          // 260003 printed
        {3, QColor(192, 255, 192), QColor(255, 0, 0), true},  // 260002 both
    };
    for (const Expected& e : expected) {
        const QModelIndex cell = model->index(e.row, 4);
        QCOMPARE(cell.data(Qt::BackgroundRole).value<QColor>(), e.back);
        QCOMPARE(cell.data(Qt::ForegroundRole).value<QColor>(), e.text);
        QCOMPARE(cell.data(Qt::FontRole).value<QFont>().bold(), e.bold);
    }
    w.ui().cmdCancel->click();
    QVERIFY(!w.isLoaded());
    QVERIFY(f.remarks().endsWith(QStringLiteral(
        "Open Communication File Form; Click Close; Exit Communication File Form; ")));
}

void TestCommunication::chooseHandsTheRequestToChargeEntry() {
    InboxFixture f;
    FormRegistry& registry = FormRegistry::instance();
    frmCommunication& w = f.openInbox();
    QVERIFY(f.pick(w, QStringLiteral("260002")));
    QCOMPARE(w.ui().mfgrdPatient->currentIndex().column(), 0);  // the whole row is current
    QVERIFY(w.ui().cmdChoose->isEnabled());
    w.ui().cmdChoose->click();
    auto& inPatient = static_cast<ProbeWindow&>(*registry.window(QStringLiteral("frmRequest")));
    QVERIFY(inPatient.isVisible());
    QVERIFY(f.modal.opened().isEmpty());  // modeless
    QCOMPARE(inPatient.PatIdNum, QStringLiteral("260002"));
    QCOMPARE(inPatient.PatientType, QStringLiteral("I"));
    QVERIFY(inPatient.NurseCommnunication);
    QVERIFY(!inPatient.CashBasis);
    QCOMPARE(inPatient.RequestingNurse, QStringLiteral("MORALES, LIZA"));
    QCOMPARE(inPatient.NursingRemarks,
             QStringLiteral("FOR ABG STAT, PATIENT ON MECHANICAL VENTILATOR"));
    QVERIFY(!w.isLoaded());
    QVERIFY(f.remarks().endsWith(kExitThenChoose));

    // An out-patient's request goes to out-patient charge entry, by Enter in the list.
    f.openInbox();
    QVERIFY(f.pick(w, QStringLiteral("OP260101")));
    QTest::keyClick(w.ui().mfgrdPatient, Qt::Key_Return);
    auto& outPatient = static_cast<ProbeWindow&>(*registry.window(QStringLiteral("frmOutRequest")));
    QVERIFY(outPatient.isVisible());
    QCOMPARE(outPatient.IdNumber, QStringLiteral("OP260101"));
    QVERIFY(outPatient.NurseCommnunication);
    QCOMPARE(outPatient.RequestingNurse, QStringLiteral("RIVERA, ANNA"));
    QVERIFY(!w.isLoaded());
    QCOMPARE(f.messages.texts(), QStringList());
}

void TestCommunication::choosePassesOverWhatCannotBeCharged() {
    InboxFixture f;
    db::Connection& c = f.db.connection();
    // An admission the patient component cannot open, an out-patient the search does not
    // return and a kind that is neither "I" nor "O".
    c.execute(
        QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET IdNum = '269999' "
                       "WHERE IdNum = '260004'"));
    c.execute(
        QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET IdNum = 'OP269999' "
                       "WHERE IdNum = 'OP260101'"));
    c.execute(
        QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET PatientType = 'X' "
                       "WHERE IdNum = '260003'"));
    frmCommunication& w = f.openInbox();
    for (const char* idNum : {"269999", "OP269999", "260003"}) {
        QVERIFY(f.pick(w, QString::fromLatin1(idNum)));
        w.chooseRequest();
        QVERIFY2(w.isVisible(), idNum);
        QVERIFY(f.remarks().endsWith(QStringLiteral("Click Choose; ")));
    }
    QVERIFY(!FormRegistry::instance().exists(QStringLiteral("frmRequest")) ||
            !FormRegistry::instance().window(QStringLiteral("frmRequest"))->isVisible());
    QCOMPARE(f.messages.texts(), QStringList());
    w.closeWindow();
}

// Charge entry open for one patient keeps that patient: another patient's request is not
// handed to it, the inbox stays open and says why, and the open charge entry comes forward
// (it is usually behind the main window by then). The other mode's window still takes its
// patient's request, and once charge entry is closed the refused request is handed over.
void TestCommunication::chooseLeavesAnOpenChargeEntryAlone() {
    InboxFixture f;
    registerChargeWindows();  // the real charge-entry windows in place of the probes
    FormRegistry& registry = FormRegistry::instance();
    frmRequest& inPatient = registry.get<frmRequest>();
    frmCommunication& w = f.openInbox();
    QVERIFY(f.pick(w, QStringLiteral("260002")));
    w.ui().cmdChoose->click();
    QVERIFY(!w.isLoaded());
    QVERIFY(inPatient.isVisible());
    QCOMPARE(inPatient.ui().txtIdNum->text(), QStringLiteral("260002"));

    f.openInbox();
    QVERIFY(f.pick(w, QStringLiteral("260004")));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    f.messages.clear();
    const QString remarksBefore = f.remarks();
    w.ui().cmdChoose->click();
    QCOMPARE(f.messages.texts(),
             QStringList{"Charge entry is already open for 260002 O'BRIEN, PATRICK JAMES. Save "
                         "or close it first, then choose this request again."});
    QCOMPARE(f.messages.last().style, vbExclamation);
    QVERIFY(QTest::qWaitForWindowActive(&inPatient));
    QVERIFY(w.isVisible());
    QCOMPARE(f.remarks(), remarksBefore + QStringLiteral("Click Choose; "));
    QCOMPARE(inPatient.ui().txtIdNum->text(), QStringLiteral("260002"));
    QCOMPARE(inPatient.handOver().PatientNumber, QStringLiteral("260002"));

    // An out-patient's request goes to out-patient charge entry beside it.
    QVERIFY(f.pick(w, QStringLiteral("OP260101")));
    w.ui().cmdChoose->click();
    QVERIFY(!w.isLoaded());
    frmOutRequest& outPatient = registry.get<frmOutRequest>();
    QVERIFY(outPatient.isVisible());
    QCOMPARE(outPatient.ui().txtIdNum->text(), QStringLiteral("OP260101"));
    QVERIFY(inPatient.isVisible());

    inPatient.close();
    f.openInbox();
    QVERIFY(f.pick(w, QStringLiteral("260004")));
    w.ui().cmdChoose->click();
    QVERIFY(!w.isLoaded());
    QVERIFY(inPatient.isVisible());
    QCOMPARE(inPatient.ui().txtIdNum->text(), QStringLiteral("260004"));
    QCOMPARE(f.messages.texts().size(), 1);
    inPatient.close();
    outPatient.close();
}

void TestCommunication::wardRequestRoadEndsInAPosting() {
    InboxFixture f;
    db::Connection& c = f.db.connection();
    frmCommunication& w = f.openInbox();
    QVERIFY(f.pick(w, QStringLiteral("260004")));
    w.chooseRequest();
    auto& entry =
        static_cast<ProbeWindow&>(*FormRegistry::instance().window(QStringLiteral("frmRequest")));
    QCOMPARE(entry.PatIdNum, QStringLiteral("260004"));

    // Charge entry posts the ward's line under its nurse request number.
    ChargePosting charge;
    charge.mode = ChargeEntryMode::InPatient;
    charge.PatientType = entry.PatientType;
    charge.WardRequest = entry.NurseCommnunication;
    charge.PatientNumber = charge.IdNum = entry.PatIdNum;
    charge.HospNum = QStringLiteral("100004");
    charge.Room = QStringLiteral("201");
    charge.EmployeeCode = QStringLiteral("PA001");
    charge.DeptCode = QStringLiteral("PA");
    charge.SuppliesRevenueID = QStringLiteral("CS");
    charge.MedsRevenueID = QStringLiteral("PH");
    const WardRequest request = readWardRequest(c, charge.PatientNumber, {charge.mode, {}, false});
    QCOMPARE(request.lines.size(), 1);
    charge.NurseRequestNums = {request.lines[0].requestNum};
    charge.WardRows = {request.lines[0].wardRows};
    ChargeGridRow line;
    line[ChargeColumn::FixedRate] = QStringLiteral("Y");
    line[ChargeColumn::Department] = QStringLiteral("PA");
    line[ChargeColumn::Code] = QStringLiteral("P006");
    line[ChargeColumn::Description] = QStringLiteral("PEAK EXPIRATORY FLOW RATE");
    line[ChargeColumn::Type] = QStringLiteral("ROUTINE");
    line[ChargeColumn::Price] = line[ChargeColumn::Amount] = QStringLiteral("300.00");
    line[ChargeColumn::Quantity] = QStringLiteral("1");
    charge.lines = {line};
    const PostedCharge posted = postCharge(c, charge);
    QVERIFY(!posted.SlipNumber.isEmpty());
    QCOMPARE(f.flags(QStringLiteral("RecordStatus"), QStringLiteral("260004")).first(),
             QStringLiteral("RecordStatus=X"));
    QCOMPARE(f.column(QStringLiteral("SELECT referencenum FROM STATION.tbNurseCommunicationFile "
                                     "WHERE NurseLineID = 5")),
             QStringList{posted.SlipNumber});

    // The request has left the inbox.
    f.openInbox();
    QVERIFY(w.isVisible());
    QVERIFY(!f.pick(w, QStringLiteral("260004")));
    w.closeWindow();
}

// The inbox stays open while another workstation charges a request it lists: Choose says so,
// opens no charge entry and reads the list again, which no longer lists it.
void TestCommunication::chooseRefusesARequestTakenMeanwhile() {
    InboxFixture f;
    frmCommunication& w = f.openInbox();
    QVERIFY(f.pick(w, QStringLiteral("260002")));
    f.db.openAnother()->execute(QStringLiteral(
        "UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = 'X' WHERE IdNum = '260002'"));
    f.messages.clear();
    w.ui().cmdChoose->click();
    QCOMPARE(f.messages.texts(),
             QStringList{"This patient's ward request is no longer pending: it was charged or "
                         "revoked at another workstation."});
    QVERIFY(!FormRegistry::instance().window(QStringLiteral("frmRequest"))->isVisible());
    QVERIFY(w.isLoaded());
    QVERIFY(!f.pick(w, QStringLiteral("260002")));
    QVERIFY(f.remarks().endsWith(QStringLiteral("Click Choose; ")));
    w.closeWindow();
}

// Another workstation charges or revokes the request while its charge entry is open here:
// the save is refused with nothing stored and no number drawn, the window keeps its lines,
// and the inbox, open beside it, reads its list again.
void TestCommunication::requestTakenElsewhereIsNotChargedAgain_data() {
    QTest::addColumn<bool>("charged");
    QTest::newRow("charged") << true;
    QTest::newRow("revoked") << false;
}

void TestCommunication::requestTakenElsewhereIsNotChargedAgain() {
    QFETCH(bool, charged);
    InboxFixture f;
    registerChargeWindows();
    // The syringe is stocked through the drug component, as in the program.
    Program().DrugComponent->InitConnect(&f.db.connection());
    frmRequest& entry = FormRegistry::instance().get<frmRequest>();
    frmCommunication& w = f.openInbox();
    QVERIFY(f.pick(w, QStringLiteral("260002")));
    w.ui().cmdChoose->click();
    QVERIFY(entry.isVisible());
    f.openInbox();
    QVERIFY(f.pick(w, QStringLiteral("260002")));

    const std::unique_ptr<db::Connection> other = f.db.openAnother();
    if (charged)  // what the other workstation's posting writes there
        for (const char* file : {"tbNurseCommunicationFile", "tbNurseLogBook"})
            other->execute(QStringLiteral("UPDATE STATION.%1 SET RecordStatus = 'X', "
                                          "referencenum = 'C5003PA' WHERE IdNum = '260002'")
                               .arg(QString::fromLatin1(file)));
    else
        revokeWardRequest(*other, QStringLiteral("01"), QStringLiteral("260002"));
    const QString stored = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM CLINICAL_AREA.tbPulmoMaster) || '|' || (SELECT COUNT(*) "
        "FROM BILLING.tbBillTransaction) || '|' || (SELECT COUNT(*) FROM INVENTORY.tbStockCard) "
        "|| '|' || (SELECT chargeslip FROM CLINICAL_AREA.tbPulmoSlip)");
    const QStringList before = f.column(stored);
    f.messages.clear();
    entry.ui().cmdSave->click();
    QCOMPARE(f.messages.texts(),
             QStringList{"This patient's ward requests of lines 1 (request 50001) and 2 (request "
                         "50002) were charged, revoked or deleted at the ward or at another "
                         "workstation since the window read them. Nothing was saved. Close the "
                         "window and choose the request again."});
    QCOMPARE(f.column(stored), before);
    QVERIFY(entry.isLoaded());
    QCOMPARE(entry.ui().grdInput->GetCellText(1, ChargeColumn::Code), QStringLiteral("P003"));
    QVERIFY(w.isLoaded());
    QVERIFY(!f.pick(w, QStringLiteral("260002")));
    QVERIFY(f.pick(w, QStringLiteral("260004")));
    entry.unload();
    w.closeWindow();
}

// Charge entry opened from the inbox keeps its patient on the other roads to it as well: the
// registered out-patients' picker and the cash-basis in-patient list say for whom it is open,
// hand nothing over and bring it forward.
void TestCommunication::otherRoadsToAnOpenChargeEntrySayForWhom() {
    InboxFixture f;
    registerChargeWindows();
    FormRegistry& registry = FormRegistry::instance();
    frmOutRequest& outPatient = registry.get<frmOutRequest>();
    frmRequest& inPatient = registry.get<frmRequest>();
    frmCommunication& w = f.openInbox();
    for (const char* idNum : {"OP260101", "260002"}) {
        QVERIFY(f.pick(w, QString::fromLatin1(idNum)));
        w.ui().cmdChoose->click();
        if (!w.isLoaded()) f.openInbox();
    }
    QVERIFY(outPatient.isVisible());
    QVERIFY(inPatient.isVisible());
    const auto sentence = [](const char* patient) {
        return QStringLiteral(
                   "Charge entry is already open for %1. Save or close it first, "
                   "then choose this patient again.")
            .arg(QLatin1String(patient));
    };

    f.messages.clear();
    f.modal.on<frmRegisteredOPD>(
        [](frmRegisteredOPD& picker) { QVERIFY(patienttest::pick(picker, "OP260102")); });
    OpenChargeEntry();
    QCOMPARE(f.messages.texts(), QStringList{sentence("OP260101 CRUZ, MARIA LOURDES DIAZ")});
    QCOMPARE(outPatient.handOver().PatientNumber, QStringLiteral("OP260101"));
    QVERIFY(QTest::qWaitForWindowActive(&outPatient));

    f.messages.clear();
    f.db.connection().execute(QStringLiteral(
        "UPDATE PATIENT_DATA.tbPatient2 SET Askcashbasis = 1 WHERE IdNum = '260001'"));
    frmListCashInPatient& cashList = registry.get<frmListCashInPatient>();
    cashList.showModeless();
    cashList.ui().cmdChoose->click();
    QCOMPARE(f.messages.texts(), QStringList{sentence("260002 O'BRIEN, PATRICK JAMES")});
    QVERIFY(!cashList.isLoaded());
    QCOMPARE(inPatient.handOver().PatientNumber, QStringLiteral("260002"));
    QVERIFY(QTest::qWaitForWindowActive(&inPatient));
    inPatient.unload();
    outPatient.unload();
}

void TestCommunication::printMarksOnlyAFormThatWasFilled() {
    InboxFixture f;
    frmCommunication& w = f.openInbox();

    // A form that cannot be opened marks nothing and writes no audit line.
    QTemporaryDir empty;
    setReportsFolder(empty.path());
    QVERIFY(f.pick(w, QStringLiteral("260004")));
    w.ui().cmdPrint->click();
    QCOMPARE(f.messages.calls().size(), 1);
    QCOMPARE(f.flags(QStringLiteral("PrintedFlag"), QStringLiteral("260004")),
             (QStringList{"PrintedFlag=", "PrintedFlag="}));
    QCOMPARE(f.audit(), QStringList());
    QVERIFY(!f.remarks().contains(QStringLiteral("Click Print Request")));
    setReportsFolder(qEnvironmentVariable("PULMODESK_SOURCE") + QStringLiteral("/Reports"));

    QString caption;
    f.modal.on(QStringLiteral("frmReportViewer"),
               [&](Form& viewer) { caption = viewer.windowTitle(); });
    f.messages.clear();
    QVERIFY(f.pick(w, QStringLiteral("260004")));
    w.ui().cmdPrint->click();
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(caption, QStringLiteral("Nurse Request Form"));
    QCOMPARE(f.flags(QStringLiteral("PrintedFlag"), QStringLiteral("260004")),
             (QStringList{"PrintedFlag=P", "PrintedFlag=P"}));
    QCOMPARE(f.audit(), QStringList{"PRINT COMM.REQUEST FORM 260004"});
    QVERIFY(f.remarks().endsWith(QStringLiteral("Click Print Request; ")));
    // Back from the viewer the list is read again: the row now shows printed.
    QVERIFY(f.pick(w, QStringLiteral("260004")));
    QCOMPARE(w.rowLook(w.ui().mfgrdPatient->currentIndex().row()), WardRequestLook::Printed);
    w.closeWindow();
}

void TestCommunication::qlbRecognizesOtherDoctorsRequests() {
    InboxFixture f;
    f.addOtherDoctorsRequest();
    Program().HospClientName = QStringLiteral("QLB");
    frmCommunication& w = f.openInbox();
    QVERIFY(w.ui().cmdRecognize->isVisible());
    f.modal.on(QStringLiteral("frmReportViewer"), [](Form&) {});

    // Another doctor's request is not charged here ...
    QVERIFY(f.pick(w, QStringLiteral("260004")));
    w.ui().mfgrdPatient->setCurrentIndex(w.ui().mfgrdPatient->model()->index(
        w.ui().mfgrdPatient->currentIndex().row() + 1, 0));  // the "00" request follows
    QCOMPARE(w.ui().mfgrdPatient->currentIndex().siblingAtColumn(col::RequestCode).data(),
             QVariant(QStringLiteral("00")));
    const QString remarksBefore = f.remarks();
    w.ui().cmdChoose->click();
    QCOMPARE(f.messages.texts(),
             QStringList{"ATTENTION: OTHER DOCTOR'S REQUEST/ORDER. Please Use Recognize Button."});
    QCOMPARE(f.messages.last().style, vbExclamation);
    QCOMPARE(f.remarks(), remarksBefore);
    QVERIFY(w.isVisible());

    // ... it is recognized: only its own lines are marked.
    f.messages.clear();
    w.ui().cmdRecognize->click();
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(f.flags(QStringLiteral("PrintedFlag"), QStringLiteral("260004")),
             (QStringList{"PrintedFlag=,P", "PrintedFlag=,P"}));
    QCOMPARE(f.audit(), QStringList{"PRINT COMM.REQUEST FORM 260004"});

    // Recognize refuses an ordinary request.
    QVERIFY(f.pick(w, QStringLiteral("260003")));
    w.ui().cmdRecognize->click();
    QCOMPARE(f.messages.texts(), QStringList{"You Are Not Allowed To Use This Option"});
    QCOMPARE(f.audit().size(), 1);
    w.closeWindow();

    // Elsewhere Recognize is hidden and a "00" request is chosen like any other.
    Program().HospClientName = QStringLiteral("TRVK");
    f.openInbox();
    QVERIFY(!w.ui().cmdRecognize->isVisible());
    QVERIFY(f.pick(w, QStringLiteral("260004")));
    w.ui().mfgrdPatient->setCurrentIndex(
        w.ui().mfgrdPatient->model()->index(w.ui().mfgrdPatient->currentIndex().row() + 1, 0));
    w.chooseRequest();
    QVERIFY(!w.isLoaded());
}

void TestCommunication::revokeAsksThenRevokesBothFiles() {
    InboxFixture f;
    db::Connection& c = f.db.connection();
    frmCommunication& w = f.openInbox();
    QVERIFY(f.pick(w, QStringLiteral("260002")));
    f.messages.answer(vbNo);
    w.ui().cmdRevoke->click();
    QCOMPARE(f.messages.last().prompt, QStringLiteral("Are you sure to revoke?"));
    QCOMPARE(f.messages.last().style, vbYesNo + vbQuestion);
    QCOMPARE(f.messages.last().title, QStringLiteral("Message"));
    QCOMPARE(f.flags(QStringLiteral("RecordStatus"), QStringLiteral("260002")),
             (QStringList{"RecordStatus=,", "RecordStatus=,"}));

    f.messages.clear();
    QVERIFY(f.pick(w, QStringLiteral("260002")));
    w.ui().cmdRevoke->click();  // Yes
    QCOMPARE(f.messages.texts(),
             (QStringList{"Are you sure to revoke?", "Nurse Request Successfully Revoked"}));
    QCOMPARE(f.flags(QStringLiteral("RecordStatus"), QStringLiteral("260002")),
             (QStringList{"RecordStatus=R,R", "RecordStatus=R,R"}));
    QCOMPARE(f.audit(), QStringList{"REVOKE COMM.REQUEST FORM 260002"});
    QVERIFY(f.remarks().endsWith(QStringLiteral("Click Revoke; ")));
    QVERIFY(!f.pick(w, QStringLiteral("260002")));

    // A request charged on another workstation meanwhile is not revoked, and no audit
    // line says it was.
    QVERIFY(f.pick(w, QStringLiteral("260003")));
    c.execute(QStringLiteral(
        "UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = 'X' WHERE IdNum = '260003'"));
    f.messages.clear();
    w.ui().cmdRevoke->click();
    QCOMPARE(f.messages.calls().size(), 2);
    QCOMPARE(f.messages.last().style, vbCritical);
    QCOMPARE(f.audit().size(), 1);
    QCOMPARE(f.flags(QStringLiteral("RecordStatus"), QStringLiteral("260003")).last(),
             QStringLiteral("RecordStatus=,"));

    // Revoking the last request closes the inbox after the message.
    c.execute(
        QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = 'X' "
                       "WHERE IdNum <> '260004'"));
    w.Form_Activate();
    QVERIFY(f.pick(w, QStringLiteral("260004")));
    f.messages.clear();
    w.ui().cmdRevoke->click();
    QCOMPARE(f.messages.last().prompt, QStringLiteral("Nurse Request Successfully Revoked"));
    QVERIFY(!w.isLoaded());
}

// A request charged on another workstation while the inbox was open is refused, and the
// list is read again: the request leaves it, and the inbox closes when nothing is left.
void TestCommunication::refusedRevocationReadsTheListAgain() {
    InboxFixture f;
    frmCommunication& w = f.openInbox();
    QVERIFY(f.pick(w, QStringLiteral("260003")));
    f.chargeMeanwhile(QStringLiteral("IdNum = '260003'"));
    w.ui().cmdRevoke->click();
    QCOMPARE(f.messages.texts().size(), 2);
    QVERIFY(f.messages.last().prompt.contains(QStringLiteral("no longer pending")));
    QVERIFY(w.isLoaded());
    QVERIFY(!f.pick(w, QStringLiteral("260003")));
    QVERIFY(f.pick(w, QStringLiteral("260002")));

    f.chargeMeanwhile(QStringLiteral("IdNum <> '260004'"));
    QVERIFY(f.pick(w, QStringLiteral("260004")));
    f.chargeMeanwhile(QStringLiteral("IdNum = '260004'"));
    f.messages.clear();
    w.ui().cmdRevoke->click();
    QCOMPARE(f.messages.texts().size(), 2);
    QVERIFY(!w.isLoaded());
    QCOMPARE(f.audit(), QStringList());
}

// The current request is kept by its request code and admission number while it is listed;
// when it leaves, no row is current, so a hurried second Revoke acts on nobody.
void TestCommunication::readingAgainKeepsTheRequestNotTheRow() {
    InboxFixture f;
    f.addOtherDoctorsRequest();  // a second request of 260004, code "00"
    frmCommunication& w = f.openInbox();
    QTableView* grid = w.ui().mfgrdPatient;
    const auto current = [&] {
        const QModelIndex at = grid->currentIndex();
        if (!at.isValid()) return QString();
        return at.siblingAtColumn(col::IdNum).data().toString() + QLatin1Char('/') +
               at.siblingAtColumn(col::RequestCode).data().toString();
    };
    QCOMPARE(current(), QStringLiteral("OP260101/01"));  // the first reading: the first row

    // Another request leaves from above: the same request stays current on its new row.
    QVERIFY(f.pick(w, QStringLiteral("260004")));
    grid->setCurrentIndex(grid->model()->index(grid->currentIndex().row() + 1, 0));
    QCOMPARE(current(), QStringLiteral("260004/00"));
    const int rowBefore = grid->currentIndex().row();
    f.chargeMeanwhile(QStringLiteral("IdNum = '260003'"));
    w.Form_Activate();
    QCOMPARE(current(), QStringLiteral("260004/00"));
    QCOMPARE(grid->currentIndex().row(), rowBefore - 1);
    // The same admission's other request leaves: its "00" request is still the current one.
    f.chargeMeanwhile(QStringLiteral("IdNum = '260004' AND RequestCode = '01'"));
    w.Form_Activate();
    QCOMPARE(current(), QStringLiteral("260004/00"));

    // The current request leaves while the user revokes it: refused, then no row is current
    // (the next row is another patient's), and a second Revoke does nothing.
    f.chargeMeanwhile(QStringLiteral("IdNum = '260004'"));
    w.ui().cmdRevoke->click();  // Yes, then refused
    QCOMPARE(f.messages.texts().size(), 2);
    QVERIFY(w.isLoaded());
    QCOMPARE(current(), QString());
    QVERIFY(grid->selectionModel()->selectedIndexes().isEmpty());
    QVERIFY(!w.ui().cmdChoose->isEnabled());
    w.ui().cmdRevoke->click();
    w.ui().cmdChoose->click();
    QCOMPARE(f.messages.texts().size(), 2);
    QCOMPARE(f.flags(QStringLiteral("RecordStatus"), QStringLiteral("260002")),
             (QStringList{"RecordStatus=,", "RecordStatus=,"}));
    QCOMPARE(f.audit(), QStringList());
    // Nothing current stays nothing current when the list is read again.
    w.Form_Activate();
    QCOMPARE(current(), QString());
    w.closeWindow();
}

// The request the user chose is revoked on another workstation: the refusal reads the list
// again with nothing selected. When the grid gets the focus back as window activation gives
// it, it makes its first row current without highlighting it; no button, key or click acts
// on that row, and a row the user then selects is acted on as usual.
void TestCommunication::onlyTheRowSeenSelectedIsActedOn() {
    InboxFixture f;
    Program().HospClientName = QStringLiteral("QLB");
    f.modal.on(QStringLiteral("frmReportViewer"), [](Form&) {});
    frmCommunication& w = f.openInbox();
    QTableView* grid = w.ui().mfgrdPatient;
    QWidget elsewhere;
    elsewhere.show();
    const auto activate = [](QWidget* window) {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    };
    activate(&w);
    grid->setFocus();
    // The commands that act on a request are enabled only while a row shows selected.
    const QStringList rowCommands{"cmdRecognize", "cmdPrint", "cmdRevoke", "cmdChoose"};
    // A command counts as enabled when it is, or when it still shows the enabled caption's
    // dark blue.
    const auto enabledCommands = [&] {
        QStringList enabled;
        for (const QString& name : rowCommands) {
            QPushButton* command = w.findChild<QPushButton*>(name);
            const QImage look = command->grab().toImage();
            bool blueCaption = false;
            for (int y = 0; y < look.height() && !blueCaption; ++y)
                for (int x = 0; x < look.width() && !blueCaption; ++x)
                    blueCaption = look.pixelColor(x, y) == QColor(0, 0, 192);
            if (command->isEnabled() || blueCaption) enabled << name;
        }
        return enabled;
    };
    QCOMPARE(enabledCommands(), rowCommands);  // the first reading selects the first row
    QVERIFY(f.pick(w, QStringLiteral("260004")));
    const std::unique_ptr<db::Connection> other = f.db.openAnother();
    revokeWardRequest(*other, QStringLiteral("01"), QStringLiteral("260004"));
    w.ui().cmdRevoke->click();  // Yes, then refused
    QCOMPARE(f.messages.texts().size(), 2);
    QVERIFY(f.messages.last().prompt.contains(QStringLiteral("no longer pending")));

    // A click in another window and back.
    activate(&elsewhere);
    activate(&w);
    QVERIFY(grid->hasFocus());
    QVERIFY2(grid->currentIndex().isValid(), "the grid made no row current");
    QVERIFY(grid->selectionModel()->selectedRows().isEmpty());
    const auto listedFlags = [&] {
        QStringList all;
        for (const char* idNum : {"OP260101", "260003", "260002"})
            for (const char* flag : {"RecordStatus", "PrintedFlag"})
                all << f.flags(QString::fromLatin1(flag), QString::fromLatin1(idNum));
        return all;
    };
    const QStringList flagsBefore = listedFlags();
    const QStringList auditBefore = f.audit();
    const std::pair<const char*, std::function<void()>> actions[] = {
        {"Revoke", [&] { w.ui().cmdRevoke->click(); }},
        {"Choose", [&] { w.ui().cmdChoose->click(); }},
        {"Enter", [&] { QTest::keyClick(grid, Qt::Key_Return); }},
        {"Print Request", [&] { w.ui().cmdPrint->click(); }},
        {"Recognize", [&] { w.ui().cmdRecognize->click(); }},
    };
    for (const auto& [label, act] : actions) {
        act();
        QVERIFY2(w.isVisible(), label);
        QVERIFY2(f.messages.texts().size() == 2, label);
        QVERIFY2(f.modal.opened().isEmpty(), label);
    }
    QCOMPARE(enabledCommands(), QStringList());
    QVERIFY(!FormRegistry::instance().exists(QStringLiteral("frmOutRequest")) ||
            !FormRegistry::instance().window(QStringLiteral("frmOutRequest"))->isVisible());
    QCOMPARE(listedFlags(), flagsBefore);
    QCOMPARE(f.audit(), auditBefore);

    // The user clicks NAVARRO's row: it shows selected and is the one revoked.
    const int navarro = 1;
    QCOMPARE(grid->model()->index(navarro, col::IdNum).data().toString(), QStringLiteral("260003"));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(navarro, 4)).center());
    QCOMPARE(enabledCommands(), rowCommands);
    w.ui().cmdRevoke->click();
    QCOMPARE(f.audit(), auditBefore + QStringList{"REVOKE COMM.REQUEST FORM 260003"});
    w.closeWindow();
}

void TestCommunication::mainWindowOpensTheInboxThreeWays() {
    InboxFixture f;
    frmMainMenu& main = f.load();
    frmCommunication& inbox = FormRegistry::instance().get<frmCommunication>();

    // The flashing button, after the gate found requests.
    main.ui().cmdCommunication->click();
    QVERIFY(inbox.isVisible());
    inbox.closeWindow();
    // The pending-request character, the same way.
    main.ShowCommunications();
    QVERIFY(inbox.isVisible());
    inbox.closeWindow();
    // F1 at once.
    main.ui().menus->item(QStringLiteral("mnuPending"))->trigger();
    QVERIFY(inbox.isVisible());
    inbox.closeWindow();
    QCOMPARE(f.messages.texts(), QStringList());

    // Nothing waits: F1 opens the inbox, which closes itself and stops the character; the
    // button and the character say so and open nothing.
    f.db.connection().execute(
        QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = 'R'"));
    main.Bonzi()->Play(QStringLiteral("Wave"));
    main.ui().menus->item(QStringLiteral("mnuPending"))->trigger();
    QVERIFY(!inbox.isLoaded());
    QCOMPARE(main.Bonzi()->pendingRequests(), 0);
    QVERIFY(f.remarks().endsWith(
        QStringLiteral("Open Communication File Form; Exit Communication File Form; ")));
    QCOMPARE(f.messages.texts(), QStringList());
    main.ui().cmdCommunication->click();
    main.ShowCommunications();
    QCOMPARE(f.messages.texts(), (QStringList{"No data found.", "No data found."}));
    QVERIFY(!inbox.isLoaded());
}

void TestCommunication::everyRoadReadsAStoredStatusAsTheViewsDo_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("pending");
    const auto row = [](const char* tag, const QVariant& stored, bool pending) {
        QTest::newRow(tag) << stored << pending;
    };
    row("NULL", QVariant(), true);
    row("empty", QStringLiteral(""), true);
    row("blanks", QStringLiteral("   "), true);
    row("another letter", QStringLiteral("Q"), true);
    row("lower-case x", QStringLiteral("x"), true);
    row("charged, padded", QStringLiteral("X "), false);
    row("charged, led by a blank", QStringLiteral(" X"), false);
    row("result entered", QStringLiteral("W "), false);
    row("revoked here", QStringLiteral("R "), false);
    row("paid", QStringLiteral(" 1 "), false);
    row("revoked elsewhere", QStringLiteral("C"), false);
}

// O'BRIEN's request (50001 and 50002 under code "00", the admission stored "260002 " as
// another program writes it) with 50002's status stored in both files as the row says: the
// inbox, both printed forms, the print flag and the revocation take 50002 exactly when the
// pending views do, and always find 50001.
void TestCommunication::everyRoadReadsAStoredStatusAsTheViewsDo() {
    QFETCH(QVariant, stored);
    QFETCH(bool, pending);
    InboxFixture f;
    db::Connection& c = f.db.connection();
    for (const char* file : {"tbNurseCommunicationFile", "tbNurseLogBook"}) {
        c.execute(QStringLiteral("UPDATE STATION.%1 SET IdNum = '260002 ', RequestCode = '00' "
                                 "WHERE IdNum = '260002'")
                      .arg(QString::fromLatin1(file)));
        c.execute(QStringLiteral("UPDATE STATION.%1 SET RecordStatus = :Stored "
                                 "WHERE RequestNum = '50002'")
                      .arg(QString::fromLatin1(file)),
                  QVariantMap{{QStringLiteral("Stored"), stored}});
    }
    for (const char* view : {"vwPendingNurseCommunication", "vwPendingNurseLogBook"})
        QCOMPARE(c.open(QStringLiteral("SELECT COUNT(*) FROM STATION.%1 WHERE RequestNum = '50002'")
                            .arg(QString::fromLatin1(view)))
                     .value(0)
                     .toInt(),
                 pending ? 1 : 0);

    frmCommunication& w = f.openInbox();
    QVERIFY(f.pick(w, QStringLiteral("260002")));
    const QModelIndex listed = w.ui().mfgrdPatient->currentIndex();
    QCOMPARE(listed.siblingAtColumn(10).data().toInt(), pending ? 2 : 1);

    QStringList rowTexts;
    for (int column = 0; column < col::Count; ++column)
        rowTexts << listed.siblingAtColumn(column).data().toString();
    const QVariantList values = nurseRequestFormParameters(rowTexts, QStringLiteral("HOSPITAL"),
                                                           QString(), QStringLiteral("ADMIN"));
    for (const char* form : {"PulmoNurseRequestForm.rpt", "PulmoNurseRequestForm_Recognize.rpt"}) {
        const QString text = printedText(QString::fromLatin1(form), values);
        QVERIFY2(text.contains(QStringLiteral("50001")), form);
        QVERIFY2(text.contains(QStringLiteral("50002")) == pending, form);
        QVERIFY2(!text.contains(QStringLiteral("No pending request")), form);
    }

    // The print flag, then the revocation, each through the inbox's own road.
    markRequestFormPrinted(c, QStringLiteral("260002"), true);
    const QString lastFlag = pending ? QStringLiteral("P") : QString();
    QCOMPARE(f.flags(QStringLiteral("PrintedFlag"), QStringLiteral("260002 ")),
             (QStringList{"PrintedFlag=P," + lastFlag, "PrintedFlag=P," + lastFlag}));
    QVERIFY(f.pick(w, QStringLiteral("260002")));
    w.ui().cmdRevoke->click();  // Yes
    QCOMPARE(f.messages.last().prompt, QStringLiteral("Nurse Request Successfully Revoked"));
    const QString lastStatus = pending ? QStringLiteral("R") : stored.toString();
    QCOMPARE(f.flags(QStringLiteral("RecordStatus"), QStringLiteral("260002 ")),
             (QStringList{"RecordStatus=R," + lastStatus, "RecordStatus=R," + lastStatus}));
    QVERIFY(!f.pick(w, QStringLiteral("260002")));
    w.closeWindow();
}

// The inbox registers a hook that reads its list again; a window deleted while open (the end
// of a run) withdraws it, so a later save's call reaches no window.
void TestCommunication::inboxDeletedWhileOpenWithdrawsItsHook() {
    InboxFixture f;
    db::Connection& c = f.db.connection();
    f.openInbox();
    QVERIFY(!statementsRunBy(c, [] { wardRequestsChanged(); }).isEmpty());
    FormRegistry::instance().clear();
    QCOMPARE(statementsRunBy(c, [] { wardRequestsChanged(); }), QStringList());
}

PULMODESK_TEST_MAIN(TestCommunication)
#include "tst_communication.moc"
