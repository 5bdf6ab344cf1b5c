/*
 * Exercises the cash link, which turns a cashier's paid lines into pulmonary request lines,
 * against a test database. It drives the list, listing and entry windows through scripted modal
 * dialogs and captured message boxes, and it also calls the posting, refusal and fill functions
 * directly. Each test opens its own TestDatabase and logs in, and cleanup clears the form registry
 * and the program context between tests. The helpers in the anonymous namespace build requests and
 * cash charges on the demo receipt and read the request and slip counters. They also snapshot what
 * a save stores, so a refused save can be shown to write nothing. Refusals arrive as db::DbError
 * messages, which the refusal helpers turn into strings that are empty when the save succeeds.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "assessment/AssessmentWindows.h"
#include "assessment/CashLinkPatient.h"
#include "assessment/CashLinkPosting.h"
#include "assessment/frmCashPatient.h"
#include "assessment/frmListCashComm.h"
#include "assessment/frmOutPatient.h"
#include "charges/ChargePosting.h"
#include "charges/ChargePreFill.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/ItemGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/RecordSetModel.h"
#include "services/ProgramContext.h"
#include "tests/charges/ChargeTestSupport.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

using namespace CashLinkColumn;

namespace {

// Several expected refusal texts spell this receipt out literally, so changing it means changing
// those texts as well.
const QString kPaid = QStringLiteral("OR0045871");  // walk-in W101's spirometry, not linked

// Reads the first column of the first row as an int. It is meant for COUNT(*) queries without
// GROUP BY, which return exactly one row.
int count(db::Connection& c, const QString& sql, const QVariantList& args = {}) {
    return c.open(sql, args).value(0).toInt();
}

// The same read as count, but 64-bit, for the counter tables.
qint64 counter(db::Connection& c, const QString& sql) { return c.open(sql).value(0).toLongLong(); }

// The request number the next save will draw. Comparing it before and after a save shows whether a
// request number was taken.
qint64 nextRequestNumber(db::Connection& c) {
    return counter(c, QStringLiteral("SELECT NextValue FROM CLINICAL_AREA.tbPulmoCounters "
                                     "WHERE CounterID = 'REQUEST'"));
}

// The slip counter. A save without a receipt draws from it, while a save on a receipt uses the
// receipt as its slip and leaves it unchanged.
qint64 nextSlip(db::Connection& c) {
    return counter(c, QStringLiteral("SELECT chargeslip FROM CLINICAL_AREA.tbPulmoSlip"));
}

// The quantity is always "1" and the amount appears twice, so tests that need another quantity
// overwrite the quantity field afterwards. The last field is always "A".
CashLinkLine line(const QString& revenue, const QString& code, const QString& amount,
                  const QString& description = QStringLiteral("EXAM")) {
    // The aggregate order must follow CashLinkLine's field order: revenue, code, description,
    // amount, quantity, amount, then "A".
    return {revenue, code, description, amount, QStringLiteral("1"), amount, QStringLiteral("A")};
}

// Doctor, employee, department and patient are fixed to walk-in W101. Only the reference and the
// lines vary, so the reference decides whether the save is on a receipt (kPaid) or without one
// ("PA100", "or123").
CashLinkRequest request(const QString& reference, QList<CashLinkLine> lines) {
    CashLinkRequest r;
    r.HospNum = QStringLiteral("W101");
    r.IdNum = QStringLiteral("W101");
    r.Reference = reference;
    r.DoctorID = QStringLiteral("D001");
    r.EmployeeCode = QStringLiteral("PA001");
    r.DeptCode = QStringLiteral("PA");
    r.lines = std::move(lines);
    return r;
}

// One more department line paid on the demo receipt, as the cashier would add it.
void addPaidLine(db::Connection& c, const QString& item, const QString& amount) {
    // Copies the receipt, patient and date columns of paid line AssessLineID 1 and binds only the
    // item and amount. The new line therefore sits on the same receipt, and a padded item code
    // reaches the table exactly as given.
    c.execute(QStringLiteral(
                  "INSERT INTO BILLING.tbCashAssessment (refnum, PatientName, AssessDate, "
                  "RevenueID, ItemID, Description, Quantity, Amount, IdNum, HospNum, Ornumber, "
                  "ORDate) SELECT refnum, PatientName, AssessDate, 'PA', ?, 'EXAM', 1, ?, IdNum, "
                  "HospNum, Ornumber, ORDate FROM BILLING.tbCashAssessment WHERE AssessLineID = 1"),
              {item, amount});
}

// A save's refusal, empty when it saved: a refusal fails the test with its sentence.
template <typename Save>
QString refusalOf(Save save) {
    // Only db::DbError counts as a refusal. Any other exception propagates out of the test
    // function.
    try {
        save();
        return QString();
    } catch (const db::DbError& e) {
        return e.message();
    }
}

// Posts a cash link and returns its refusal text, or an empty string when the link was saved.
QString linkRefusal(db::Connection& c, const CashLinkRequest& r) {
    return refusalOf([&] { postCashLink(c, r); });
}

// Posts a charge-entry charge and returns its refusal text, or an empty string when the charge was
// saved.
QString chargeRefusal(db::Connection& c, const ChargePosting& charge) {
    return refusalOf([&] { postCharge(c, charge); });
}

// The demo receipt's spirometry as the cash link's entry shows it.
CashLinkLine spirometry() { return line(QStringLiteral("PA"), QStringLiteral("P002"), "800.00"); }

// Charge entry's cash charge of `lines` spirometries on the demo receipt.
ChargePosting receiptCharge(int lines) {
    // Cash-basis outpatient charge with the demo receipt as CashOrNum, so posting it consumes paid
    // lines of that receipt just as a cash link does.
    ChargePosting charge;
    charge.mode = ChargeEntryMode::OutPatient;
    charge.PatientType = QStringLiteral("O");
    charge.PatientNumber = charge.IdNum = charge.HospNum = QStringLiteral("W101");
    charge.CashBasis = true;
    charge.CashOrNum = kPaid;
    charge.DoctorID = QStringLiteral("D001");
    charge.EmployeeCode = QStringLiteral("PA001");
    charge.DeptCode = QStringLiteral("PA");
    charge.SuppliesRevenueID = QStringLiteral("CS");
    charge.MedsRevenueID = QStringLiteral("PH");
    // Each iteration adds one identical 800.00 spirometry. The count of these lines is what the
    // "paid line left" refusal weighs against the P002 lines still free.
    for (int i = 0; i < lines; ++i)
        charge.lines << chargetest::chargeLine(
            QStringLiteral("PA"), QStringLiteral("P002"), QStringLiteral("SPIROMETRY (SIMPLE)"),
            QStringLiteral("800.00"), QStringLiteral("1"), QStringLiteral("800.00"));
    return charge;
}

// What a save leaves behind: the request lines, the linked payment lines, the doctor charges
// and the two counters.
QStringList stored(db::Connection& c) {
    // Five values in a fixed order, as strings, so a failed QCOMPARE of two snapshots shows which
    // one moved. Equal snapshots mean a save wrote no request, link or doctor charge and drew
    // neither number.
    return {QString::number(count(c, QStringLiteral("SELECT COUNT(*) FROM "
                                                    "CLINICAL_AREA.tbPulmoMaster"))),
            QString::number(count(c, QStringLiteral("SELECT COUNT(*) FROM BILLING.tbCashAssessment "
                                                    "WHERE LinkStatus = 'L'"))),
            QString::number(count(c, QStringLiteral("SELECT COUNT(*) FROM "
                                                    "RADIOLOGY.tbRadioDoctorCharge"))),
            QString::number(nextRequestNumber(c)), QString::number(nextSlip(c))};
}

}  // namespace

// QtTest runs the private slots in declaration order. Each `_data` slot supplies the rows for the
// slot of the same name without the suffix.
class TestCashLink : public QObject {
    Q_OBJECT
private slots:
    // Registers the assessment windows once for the whole run, so FormRegistry and ModalScript can
    // create and recognise them by type.
    void initTestCase() { registerAssessmentWindows(); }
    // Runs after every test function and every data row, so no form or context state left by one
    // test reaches the next.
    void cleanup() {
        FormRegistry::instance().clear();
        resetProgramContext();
    }

    // The demo payment goes from the list through the listing into request lines, once.
    void paymentBecomesRequestLinesOnce() {
        TestDatabase db;
        db.logIn();
        db::Connection& c = db.connection();
        // Precondition: the pulmonary cash-link list shows the demo payment before the save, so
        // its emptiness at the end is caused by this save.
        QVERIFY(!c.call(QStringLiteral("Clinical_Area.sp_pulmocashlink")).isEmpty());
        // Both counters are read before any window opens. This lets the stored request be matched
        // to the number drawn and shows the slip counter unchanged.
        const qint64 slipBefore = nextSlip(c);
        const qint64 number = nextRequestNumber(c);
        // ScriptedMessages captures message boxes instead of showing them. ModalScript runs the
        // handler registered for each modal form when it opens and records the open order.
        ScriptedMessages messages;
        ModalScript modal;
        // The listing opens prefilled from the chosen payment: the patient name, the surname as
        // search text and the walk-in search. Selecting row 0 and calling display() opens the
        // entry modally from inside this handler.
        modal.on<frmCashPatient>([](frmCashPatient& listing) {
            QCOMPARE(listing.ui().lblPatientName->text(), QStringLiteral("PASCUAL, RODEL ABAD"));
            QCOMPARE(listing.ui().txtName->text(), QStringLiteral("PASCUAL"));
            QCOMPARE(listing.ui().cboSearchBy->currentText(), QStringLiteral("Walk In"));
            QVERIFY(listing.ui().cmdAddNew->isEnabled());
            QCOMPARE(listing.ui().model->recordSet().at(0, 0).toString(), QStringLiteral("W101"));
            listing.ui().grdOutPatient->selectRow(0);
            listing.display();
        });
        // The entry is filled from the selected patient and the receipt's paid lines for
        // department PA before this handler runs.
        modal.on<frmOutPatient>([&](frmOutPatient& entry) {
            frmOutPatientControls& ui = entry.ui();
            QCOMPARE(ui.txtHospNo->text(), QStringLiteral("W101"));
            QCOMPARE(ui.txtRoomNo->text(), QStringLiteral("OPD"));
            QCOMPARE(ui.txtBirth->text(), QStringLiteral("05/19/1988"));
            QVERIFY(ui.optSex[0]->isChecked());
            QCOMPARE(ui.txtORNo->text(), kPaid);
            QVERIFY(entry.cashRequest());
            // Only the department line of the payment; the doctor's fee stays the cashier's.
            QCOMPARE(ui.grdTable->RowCount(), 2);
            // Row 1 of the grid holds the one department line taken from the receipt.
            const QStringList cells = {
                ui.grdTable->GetCellText(1, Department), ui.grdTable->GetCellText(1, Code),
                ui.grdTable->GetCellText(1, Price), ui.grdTable->GetCellText(1, Amount),
                ui.grdTable->GetCellText(1, Classification)};
            QCOMPARE(cells, (QStringList{"PA", "P002", "800.00", "800.00", "DIAGNOSTIC"}));
            // The save happens inside the entry's handler. Everything after choose() runs only
            // once both modal forms have returned.
            ui.cmdSave->click();
        });
        // choose() blocks while the listing and entry handlers above run in turn.
        frmListCashComm& list = FormRegistry::instance().get<frmListCashComm>();
        QCOMPARE(list.rowCount(), 1);
        list.choose();

        // Shows the entry was reached only through the listing and that each form opened once.
        QCOMPARE(modal.opened(), (QStringList{"frmCashPatient", "frmOutPatient"}));
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Requests has been saved.")});
        const db::RecordSet saved = c.open(
            QStringLiteral("SELECT requestnum, HospNum, IDNum, ItemID, Amount, PatientType, "
                           "RefNum, RevenueID, requeststatus FROM CLINICAL_AREA.tbPulmoMaster "
                           "WHERE RefNum = ?"),
            {kPaid});
        QCOMPARE(saved.recordCount(), 1);
        // Column 0 is requestnum. Equality with the counter read beforehand means this save drew
        // exactly the next request number.
        QCOMPARE(saved.value(0).toLongLong(), number);
        QCOMPARE(saved.text(QStringLiteral("ItemID")), QStringLiteral("P002"));
        QCOMPARE(saved.value(QStringLiteral("Amount")).toDouble(), 800.0);
        QCOMPARE(saved.text(QStringLiteral("PatientType")), QStringLiteral("O"));
        QCOMPARE(saved.text(QStringLiteral("requeststatus")), QStringLiteral("X"));
        QCOMPARE(nextSlip(c), slipBefore);  // the receipt is the slip number
        // Exactly one paid line of the receipt is now marked 'L', the one the request line took.
        QCOMPARE(count(c,
                       QStringLiteral("SELECT COUNT(*) FROM BILLING.tbCashAssessment "
                                      "WHERE Ornumber = ? AND LinkStatus = 'L'"),
                       {kPaid}),
                 1);
        // Linked, the payment leaves the list, read again once the entry closed, and the gate.
        QCOMPARE(list.rowCount(), 0);
        // Both procedures' lists are empty once the demo payment is linked, so no other unlinked
        // payment exists in the demo data.
        QVERIFY(c.call(QStringLiteral("Clinical_Area.sp_pulmocashlink")).isEmpty());
        QVERIFY(c.call(QStringLiteral("Clinical_Area.sp_nucashlink")).isEmpty());
    }

    // The payment is linked at another workstation while the entry is open: its save is
    // refused with the reason, the entry stays open as it was, and when it is closed the
    // list is read again without the payment.
    void paymentLinkedMeanwhileLeavesTheList() {
        TestDatabase db;
        db.logIn();
        db::Connection& c = db.connection();
        // The second connection plays the other workstation. The test relies on its link being
        // seen by the save made on c.
        const std::unique_ptr<db::Connection> other = db.openAnother();
        ScriptedMessages messages;
        ModalScript modal;
        modal.on<frmCashPatient>([](frmCashPatient& listing) {
            listing.ui().grdOutPatient->selectRow(0);
            listing.display();
        });
        QStringList before;
        modal.on<frmOutPatient>([&](frmOutPatient& entry) {
            // The payment is linked elsewhere after the entry has read it. The snapshot is taken
            // afterwards, so only this entry's save is measured against it.
            postCashLink(
                *other,
                request(kPaid, {line(QStringLiteral("PA"), QStringLiteral("P002"), "800.00")}));
            before = stored(c);
            // The refused save must leave the entry loaded with its grid intact. Closing it is
            // what lets the list be read again.
            entry.ui().cmdSave->click();
            QVERIFY(entry.isLoaded());
            QCOMPARE(entry.ui().grdTable->GetCellText(1, Code), QStringLiteral("P002"));
            entry.ui().cmdClose->click();
        });
        frmListCashComm& list = FormRegistry::instance().get<frmListCashComm>();
        QCOMPARE(list.rowCount(), 1);
        list.choose();
        QCOMPARE(messages.texts(),
                 QStringList{"The payment OR0045871 for item P002 was already linked to a request "
                             "at another workstation. Nothing was saved."});
        // The refusal is shown as a critical message, compared as an int because the style is
        // stored as one.
        QCOMPARE(messages.last().style, int(vbCritical));
        // The refused save wrote nothing and drew neither a request number nor a slip number.
        QCOMPARE(stored(c), before);
        QCOMPARE(list.rowCount(), 0);
    }

    // Another workstation took the payment after this one read it: linked it through the cash
    // link, or charged it through charge entry with the receipt as the slip. The save is
    // refused whole, the line of the same save written before the refusal included.
    void paymentTakenMeanwhileIsRefusedWhole_data() {
        // The row decides which road took P002 first on the other connection: a request posted
        // through the add-request procedure with the receipt as reference, or a cash link.
        QTest::addColumn<bool>("charged");  // else linked
        QTest::addColumn<QString>("text");
        QTest::newRow("linked") << false
                                << "The payment OR0045871 for item P002 was already linked to a "
                                   "request at another workstation. Nothing was saved.";
        QTest::newRow("charged") << true
                                 << "The payment OR0045871 for item P002 was already charged at "
                                    "another workstation. Nothing was saved.";
    }
    void paymentTakenMeanwhileIsRefusedWhole() {
        QFETCH(bool, charged);
        QFETCH(QString, text);
        TestDatabase db;
        db.logIn();
        db::Connection& c = db.connection();
        // Gives the receipt a second paid item, P005 for 150. This lets a two-line save be refused
        // as a whole even though its P005 line is still free.
        addPaidLine(c, QStringLiteral("P005"), QStringLiteral("150"));
        const CashLinkRequest paid =
            request(kPaid, {line(QStringLiteral("PA"), QStringLiteral("P005"), "150.00"),
                            line(QStringLiteral("PA"), QStringLiteral("P002"), "800.00")});
        const std::unique_ptr<db::Connection> other = db.openAnother();
        // Adds a P002 request on the other connection with the receipt as its reference, as charge
        // entry does when the receipt is the slip.
        if (charged)
            other->call(QStringLiteral("CLINICAL_AREA.sp_PulmoAddRequest"),
                        {QStringLiteral("W101"), QStringLiteral("W101"), QStringLiteral("9001"),
                         QStringLiteral("P002"), QStringLiteral("800.00"), QStringLiteral("D001"),
                         QStringLiteral("O"), kPaid, QStringLiteral("PA002"), QString(), QString(),
                         QStringLiteral("1"), QString(), QStringLiteral("PA")});
        else
            postCashLink(*other, request(kPaid, {paid.lines.at(1)}));
        // The snapshot is taken after the other workstation's write, so it holds that write but
        // nothing from this save.
        const QStringList before = stored(c);
        try {
            // P005 comes first in the lines, so it is written before P002 is refused. The equal
            // snapshot below shows that this earlier write was undone with the refusal.
            postCashLink(c, paid);
            QFAIL("the payment was linked a second time");
        } catch (const db::DbError& e) {
            QCOMPARE(e.message(), text);
        }
        QCOMPARE(stored(c), before);
        // The payment's other line is still free for the next save.
        postCashLink(c, request(kPaid, {paid.lines.at(0)}));
    }

    // One item paid twice on one receipt becomes two request lines, each linking its own
    // paid line; a third is refused.
    void itemPaidTwiceLinksEachLineOnce() {
        TestDatabase db;
        db.logIn();
        db::Connection& c = db.connection();
        // The receipt now has two paid P002 lines of 800 each.
        addPaidLine(c, QStringLiteral("P002"), QStringLiteral("800"));
        // Each spirometry line takes a different one of the two paid P002 lines, so the save
        // succeeds and two lines end up marked 'L'.
        QCOMPARE(linkRefusal(c, request(kPaid, {spirometry(), spirometry()})), QString());
        QCOMPARE(
            count(c,
                  QStringLiteral("SELECT COUNT(*) FROM BILLING.tbCashAssessment "
                                 "WHERE Ornumber = ? AND ItemID = 'P002' AND LinkStatus = 'L'"),
                  {kPaid}),
            2);
        // With both paid lines taken, a third request line finds none free. The refusal names
        // another workstation even though the same connection linked them.
        QCOMPARE(linkRefusal(c, request(kPaid, {spirometry()})),
                 QStringLiteral("The payment OR0045871 for item P002 was already linked to a "
                                "request at another workstation. Nothing was saved."));
    }

    // One item paid twice: the cash link or a cash charge takes one paid line first, then a
    // cash charge follows. Each paid line becomes one request line, whichever road takes it:
    // a charge of more lines than are left is refused whole. A paid line stored with blanks
    // counts as the item's. Afterwards the list, the entry's fill and the cash link agree on
    // what is left.
    void itemPaidTwiceTakesEachLineOnce_data() {
        QTest::addColumn<bool>("linkFirst");      // else a cash charge of one line first
        QTest::addColumn<QString>("secondItem");  // the second paid line's item as stored
        QTest::addColumn<int>("charged");         // lines of the cash charge that follows
        QTest::addColumn<QString>("refusal");
        // Worked example: the receipt has two paid P002 lines and the first save takes one,
        // leaving one. A charge of 2 then exceeds it and is refused whole, while a charge of 1
        // takes the last one.
        const QString oneLeft = QStringLiteral(
            "The payment OR0045871 for item P002 has 1 paid line left to charge; this charge "
            "has 2 lines of that item. Nothing was saved.");
        QTest::newRow("link, then a charge of both") << true << "P002" << 2 << oneLeft;
        QTest::newRow("a charge of one, then of both") << false << "P002" << 2 << oneLeft;
        QTest::newRow("link, then a charge of one") << true << "P002" << 1 << QString();
        // The second paid line is stored with blanks around its item code and must still count as
        // P002.
        QTest::newRow("padded paid line: link, then a charge of one")
            << true << "P002 " << 1 << QString();
        QTest::newRow("padded paid line: a charge of one, then another")
            << false << " P002 " << 1 << QString();
    }
    void itemPaidTwiceTakesEachLineOnce() {
        QFETCH(bool, linkFirst);
        QFETCH(QString, secondItem);
        QFETCH(int, charged);
        QFETCH(QString, refusal);
        TestDatabase db;
        db.logIn();
        db::Connection& c = db.connection();
        // The receipt ends up with two paid P002 lines: the demo's and this one, stored exactly as
        // the row gives it.
        addPaidLine(c, secondItem, QStringLiteral("800"));
        // The first road must succeed in every row, so the later counts start from one request
        // line.
        QCOMPARE(linkFirst ? linkRefusal(c, request(kPaid, {spirometry()}))
                           : chargeRefusal(c, receiptCharge(1)),
                 QString());
        const QStringList before = stored(c);
        QCOMPARE(chargeRefusal(c, receiptCharge(charged)), refusal);
        // On a refusal the snapshot proves the charge wrote nothing, not even its first line.
        if (!refusal.isEmpty()) QCOMPARE(stored(c), before);
        const int requests =
            count(c,
                  QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbPulmoMaster "
                                 "WHERE RefNum = ? AND ItemID = 'P002'"),
                  {kPaid});
        // Worked example: after a refusal only the first save's 1 request exists. After an
        // accepted charge of 1 there are 1 + 1 = 2.
        QCOMPARE(requests, refusal.isEmpty() ? 1 + charged : 1);
        // The two paid P002 lines bound what can be left. A refused row leaves 2 - 1 = 1, an
        // accepted row leaves 2 - 2 = 0.
        const int left = 2 - requests;
        int listed = 0;
        // Counts the list rows carrying this receipt, which should be one per paid line still
        // free.
        for (db::RecordSet rs = c.call(QStringLiteral("CLINICAL_AREA.spPulmo_CashLink")); !rs.eof();
             rs.moveNext())
            listed += rs.text(QStringLiteral("Reference")) == kPaid;
        QCOMPARE(listed, left);
        // The entry is filled with the lines left, and links them.
        const QList<CashLinkLine> offered = paidItemsOf(c, kPaid, QStringLiteral("PA"));
        QCOMPARE(offered.size(), left);
        // Linking exactly the offered lines must succeed, after which no paid P002 line is free.
        if (left > 0) QCOMPARE(linkRefusal(c, request(kPaid, offered)), QString());
        // In every row, both the cash link and the cash charge must now refuse one more
        // spirometry.
        QVERIFY(!linkRefusal(c, request(kPaid, {spirometry()})).isEmpty());
        QVERIFY(!chargeRefusal(c, receiptCharge(1)).isEmpty());
    }

    // The receipt number and the payment's status as other programs store them, and the
    // receipt number sent with blanks: every road (the list, the entry's fill, charge entry's
    // pre-fill, the free lines, the link) reads them without their blanks. A paid line is
    // linked once under the receipt as its slip; a revoked one is offered nowhere.
    void paymentAsOtherProgramsStoreIt_data() {
        QTest::addColumn<QString>("storedReceipt");
        QTest::addColumn<QVariant>("storedStatus");
        QTest::addColumn<QString>("sentReceipt");
        QTest::addColumn<bool>("paid");
        // A null QVariant, so the first rows store the status as null.
        const QVariant none;
        QTest::newRow("sent with a leading blank") << kPaid << none << " OR0045871" << true;
        QTest::newRow("sent padded") << kPaid << none << " OR0045871  " << true;
        QTest::newRow("stored padded") << " OR0045871 " << none << kPaid << true;
        QTest::newRow("status empty") << kPaid << QVariant("") << kPaid << true;
        QTest::newRow("status blanks") << kPaid << QVariant("  ") << kPaid << true;
        QTest::newRow("revoked") << kPaid << QVariant("REVOKED") << kPaid << false;
        QTest::newRow("revoked, trailing blank") << kPaid << QVariant("REVOKED ") << kPaid << false;
        // Blanks on the stored receipt, the sent receipt and the status all at once. The line must
        // still read as revoked.
        QTest::newRow("revoked, leading blank")
            << " OR0045871" << QVariant(" REVOKED") << " OR0045871" << false;
    }
    void paymentAsOtherProgramsStoreIt() {
        QFETCH(QString, storedReceipt);
        QFETCH(QVariant, storedStatus);
        QFETCH(QString, sentReceipt);
        QFETCH(bool, paid);
        TestDatabase db;
        db.logIn();
        db::Connection& c = db.connection();
        // Rewrites the demo's one unlinked paid line, the spirometry on kPaid, as another program
        // might store it.
        c.execute(QStringLiteral("UPDATE BILLING.tbCashAssessment SET Ornumber = ?, Status = ? "
                                 "WHERE AssessLineID = 1"),
                  {storedReceipt, storedStatus});
        // One free line when the payment stands, none when it is revoked.
        const int lines = paid ? 1 : 0;
        // The whole list's size equals the expected count, so this rewritten line is the only
        // unlinked payment in the demo data.
        QCOMPARE(c.call(QStringLiteral("CLINICAL_AREA.spPulmo_CashLink")).recordCount(), lines);
        QCOMPARE(paidItemsOf(c, sentReceipt, QStringLiteral("PA")).size(), lines);
        // Charge entry's pre-fill must find the same lines as the cash link's fill.
        QCOMPARE(readCashierReceipt(c, sentReceipt, QStringLiteral("PA")).lines.size(), lines);
        // The free-lines procedure must agree with both of the reads above.
        const db::RecordSet free = c.call(QStringLiteral("CLINICAL_AREA.sp_PulmoFreePaidLines"),
                                          {sentReceipt, QStringLiteral("P002")});
        QCOMPARE(free.value(QStringLiteral("FreeLines")).toInt(), lines);
        if (!paid) {
            // A revoked line is not just taken, it is absent. The refusal says the receipt has no
            // paid line of the item and names it without blanks.
            QCOMPARE(linkRefusal(c, request(sentReceipt, {spirometry()})),
                     QStringLiteral("The payment OR0045871 has no paid line of item P002. "
                                    "Nothing was saved."));
            return;
        }
        const qint64 slip = nextSlip(c);
        // The slip is the receipt without its blanks even when it was sent padded, and the slip
        // counter does not move.
        QCOMPARE(postCashLink(c, request(sentReceipt, {spirometry()})).slipNumber, kPaid);
        QCOMPARE(nextSlip(c), slip);
        // The very line that was rewritten is the one now marked linked.
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM BILLING.tbCashAssessment "
                                         "WHERE AssessLineID = 1 AND LinkStatus = 'L'")),
                 1);
        // A second link of the same line is refused once the line has been taken.
        QCOMPARE(linkRefusal(c, request(sentReceipt, {spirometry()})),
                 QStringLiteral("The payment OR0045871 for item P002 was already linked to a "
                                "request at another workstation. Nothing was saved."));
        // The one request line is stored under the receipt without blanks.
        QCOMPARE(count(c,
                       QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbPulmoMaster "
                                      "WHERE RefNum = ?"),
                       {kPaid}),
                 1);
    }

    // Without a receipt one C…R slip is drawn for the save; a doctor's fee becomes a doctor
    // charge, another revenue code nothing, and no payment is marked.
    void referenceWithoutReceipt() {
        TestDatabase db;
        db.logIn();
        db::Connection& c = db.connection();
        const qint64 slip = nextSlip(c);
        // "or123" is lower case and so is not taken as a receipt. The two PA lines become request
        // lines, the MD line becomes a doctor charge and the XX line is dropped.
        const PostedCashLink posted = postCashLink(
            c, request(QStringLiteral("or123"),
                       {line(QStringLiteral("PA"), QStringLiteral("P005"), "150.00"),
                        line(QStringLiteral("MD"), QStringLiteral("D001"), "300.00"),
                        line(QStringLiteral("XX"), QStringLiteral("P002"), "800.00"),
                        line(QStringLiteral("PA"), QStringLiteral("P002"), "800.00")}));
        // Worked example: if the counter read 500, the slip is "C500R" and the counter then reads
        // 501.
        QCOMPARE(posted.slipNumber, QStringLiteral("C%1R").arg(slip));
        QCOMPARE(nextSlip(c), slip + 1);
        QCOMPARE(posted.requestNumbers.size(), 2);
        QCOMPARE(posted.doctorCharges, 1);
        QCOMPARE(count(c,
                       QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbPulmoMaster "
                                      "WHERE RefNum = ?"),
                       {posted.slipNumber}),
                 2);
        // The MD line's code is taken as the doctor, and its amount of 300 becomes the doctor
        // charge.
        QCOMPARE(count(c,
                       QStringLiteral("SELECT COUNT(*) FROM RADIOLOGY.tbRadioDoctorCharge "
                                      "WHERE RefNum = ? AND DoctorID = 'D001' AND Amount = 300"),
                       {posted.slipNumber}),
                 1);
        // No payment line is marked, because the save had no receipt.
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM BILLING.tbCashAssessment "
                                         "WHERE LinkStatus = 'L'")),
                 2);  // the demo's two linked lines only
    }

    // `line` is the 0-based index of the refused line, or -1 when there is none. An empty text
    // means the request is accepted.
    void refusals_data() {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QList<CashLinkLine>>("lines");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        // Lines without an item code do not count as entries, so both no lines and code-less lines
        // give this text.
        const QString empty = QStringLiteral("There are no entries to be saved.");
        QTest::newRow("no lines") << kPaid << QList<CashLinkLine>{} << empty << -1;
        QTest::newRow("descriptions without codes")
            << kPaid << QList<CashLinkLine>{line("PA", "", "150.00")} << empty << -1;
        // On a receipt, a zero amount is accepted and no quantity is asked for.
        QTest::newRow("receipt takes a zero amount")
            << kPaid << QList<CashLinkLine>{line("PA", "P005", "0.00")} << QString() << -1;
        // Without a receipt, the blank note line is skipped, and the line with an empty amount at
        // index 2 is asked for a quantity. The blanks around its description are trimmed in the
        // message.
        QTest::newRow("no receipt asks for the quantity")
            << QStringLiteral("PA100")
            << QList<CashLinkLine>{line("PA", "P005", "150.00"), line("", "", "", "NOTE"),
                                   line("PA", "P002", "", " SPIROMETRY ")}
            << QStringLiteral("Please indicate the quantity for the exam 'SPIROMETRY'.") << 2;
        // A request line of no quantity could never be cancelled, receipt or not.
        CashLinkLine noQuantity = line("PA", "P002", "0.00", "SPIROMETRY");
        // Overrides the quantity "1" that line() sets.
        noQuantity.quantity = QStringLiteral("0");
        CashLinkLine negative = line("PA", "P002", "-800.00", "SPIROMETRY");
        negative.quantity = QStringLiteral("-1");
        const QString mustBeMore =
            QStringLiteral("The Quantity of line 2 must be more than 0. Nothing was saved.");
        QTest::newRow("receipt, quantity 0")
            << kPaid << QList<CashLinkLine>{line("PA", "P005", "150.00"), noQuantity} << mustBeMore
            << 1;
        // Without a receipt the same rule holds, and the MD line ahead of the refused line does
        // not change the index.
        QTest::newRow("no receipt, quantity -1")
            << QStringLiteral("PA100")
            << QList<CashLinkLine>{line("MD", "D001", "300.00"), negative} << mustBeMore << 1;
        CashLinkLine tooFine = line("PA", "P003", "1200.00", "ABG");
        tooFine.quantity = QStringLiteral("0.00001");
        // Five decimals are refused, since at most 2 are allowed.
        QTest::newRow("quantity 0.00001")
            << kPaid << QList<CashLinkLine>{tooFine}
            << QStringLiteral(
                   "The Quantity of line 1 may have at most 2 decimals. Nothing was "
                   "saved.")
            << 0;
        // A receipt sent with a leading blank is still a receipt, so the zero amount is accepted
        // as in the unpadded row.
        QTest::newRow("receipt sent with a blank takes a zero amount")
            << QStringLiteral(" OR0045871") << QList<CashLinkLine>{line("PA", "P005", "0.00")}
            << QString() << -1;
        // A lower-case "or" reference is not a receipt. Its line, whose amount "abc" is not a
        // number, is therefore asked for a quantity.
        QTest::newRow("lower-case or is no receipt")
            << QStringLiteral("or123") << QList<CashLinkLine>{line("PA", "P005", "abc")}
            << QStringLiteral("Please indicate the quantity for the exam 'EXAM'.") << 0;
    }
    void refusals() {
        QFETCH(QString, reference);
        QFETCH(QList<CashLinkLine>, lines);
        QFETCH(QString, text);
        QFETCH(int, line);
        // cashLinkRefusal judges the request alone, without a connection, so these rows need no
        // database.
        const CashLinkRefusal refusal = cashLinkRefusal(request(reference, lines));
        QCOMPARE(refusal.text, text);
        QCOMPARE(refusal.line, line);
    }

    // A refused save draws no slip number and writes nothing.
    void emptySaveTakesNoNumber() {
        TestDatabase db;
        db.logIn();
        db::Connection& c = db.connection();
        const qint64 slip = nextSlip(c);
        ScriptedMessages messages;
        // The entry comes straight from the registry, unfilled, so its grid has no entries.
        frmOutPatient& entry = FormRegistry::instance().get<frmOutPatient>();
        // A reference that is not a receipt, which is the case that would draw a slip number if
        // the save went through.
        entry.ui().txtORNo->setText(QStringLiteral("PA100"));
        // SaveRequests returns false when it refuses.
        QVERIFY(!entry.SaveRequests());
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("There are no entries to be saved.")});
        // The empty save was refused before any slip number was drawn.
        QCOMPARE(nextSlip(c), slip);
    }

    // The quantity typed into the grid is written back, and the amount follows it.
    void quantityEditorWritesBack() {
        TestDatabase db;
        db.logIn();
        ScriptedMessages messages;
        frmOutPatient& entry = FormRegistry::instance().get<frmOutPatient>();
        // Shown modeless, so the test can drive it directly without a modal script.
        entry.showModeless();
        CashLinkPatient patient;
        patient.HospNum = QStringLiteral("W101");
        // Fills the entry with a zero-amount P005 line and a spirometry under a reference that is
        // not a receipt.
        entry.fill(patient, QStringLiteral("PA100"),
                   {line("PA", "P005", "0.00"), line("PA", "P002", "800.00")});
        ItemGrid& grid = *entry.ui().grdTable;
        // Giving row 1 a price of 150.00 makes the save refuse it for a missing quantity and open
        // the quantity editor there.
        grid.SetCellText(1, Price, QStringLiteral("150.00"));
        QVERIFY(!entry.SaveRequests());
        QCOMPARE(messages.last().title, QStringLiteral("Outpatient Charges"));
        QCOMPARE(grid.CurrentRow(), 1);
        QCOMPARE(grid.CurrentColumn(), int(Quantity));
        QVERIFY(grid.IsEditing());
        // Ctrl+A selects the editor's current text, so the typed "2" replaces it rather than being
        // appended.
        QTest::keyClick(grid.keyTarget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(grid.keyTarget(), QStringLiteral("2"));
        QTest::keyClick(grid.keyTarget(), Qt::Key_Return);
        QCOMPARE(grid.GetCellText(1, Quantity), QStringLiteral("2"));
        // Worked example: the amount follows the quantity, 2 × 150.00 = 300.00.
        QCOMPARE(grid.GetCellText(1, Amount), QStringLiteral("300.00"));
        // Closes the modeless entry before the test ends.
        entry.unload();
    }

    void patientFills() {
        // Worked cases: text before a comma is kept ("DELA CRUZ"), otherwise the first word
        // ("JUAN"). An empty name, or one starting with a blank, gives an empty search text.
        for (const auto& [name, text] :
             {std::pair{"DELA CRUZ, JUAN P.", "DELA CRUZ"}, std::pair{"JUAN", "JUAN"},
              std::pair{"JUAN DELA", "JUAN"}, std::pair{"", ""}, std::pair{" JUAN", ""}})
            QCOMPARE(cashLinkSearchText(QString::fromLatin1(name)), QString::fromLatin1(text));
        // A walk-in row of twelve columns. Its birth date "2/9/1980" must come back zero-padded as
        // "02/09/1980".
        const QVector<QVariant> row = {"W9", "W9", "L",        "F",  "M", "H",
                                       "B",  "T",  "2/9/1980", "46", "7", "m"};
        const CashLinkPatient walkIn = walkInCashLinkPatient(row);
        QCOMPARE(walkIn.BirthDate, QStringLiteral("02/09/1980"));
        QCOMPARE(walkIn.civilStatus, 1);
        QVERIFY(!walkIn.male);
        // The string "3" maps to civil-status option 3.
        QCOMPARE(civilStatusOption(QStringLiteral("3")), 3);
    }

    void displayWithoutRowIsRefused() {
        TestDatabase db;
        db.logIn();
        ScriptedMessages messages;
        ModalScript modal;
        frmCashPatient& listing = FormRegistry::instance().get<frmCashPatient>();
        // A name that matches no patient, so the listing loads with no rows.
        listing.setPatientName(QStringLiteral("NOBODY, AT ALL"));
        listing.ensureLoaded();
        QCOMPARE(listing.ui().model->rowCount(), 0);
        // With no row selected, display() must refuse with a message and leave the listing loaded
        // instead of opening the entry.
        listing.display();
        QCOMPARE(messages.last().prompt, QStringLiteral("Select a name first!"));
        QCOMPARE(messages.last().title, QStringLiteral("Outpatient Listing"));
        QVERIFY(listing.isLoaded());
        // Switching the search to in-patients disables Add New.
        listing.ui().cboSearchBy->setCurrentIndex(frmCashPatient::InPatient);
        QVERIFY(!listing.ui().cmdAddNew->isEnabled());
        QVERIFY(modal.opened().isEmpty());
    }
};

// Runs TestCashLink as this executable's tests. The moc include after it is needed because the
// Q_OBJECT class is declared in this .cpp file.
PULMODESK_TEST_MAIN(TestCashLink)
#include "tst_cashlink.moc"
