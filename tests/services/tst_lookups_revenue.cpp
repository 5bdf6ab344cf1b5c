/*
 * Tests the revenue-code lookup and its frmSearch pick list, with dialogs replaced by ModalScript
 * and message boxes by ScriptedMessages, so a test can script the modal form and see every message
 * shown. ValidateRevenue accepts an exact code, in any case, without opening a window. Other
 * refused text shows the not-found message and keeps the previous record. Text such as "P" opens
 * the pick list, where the chosen code is read into the record and cancelling keeps the old
 * record. The later tests drive the pick list directly through showRevenueList to check when it
 * searches again and what Return, Escape and closing choose.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "platform/ui/FormRegistry.h"
#include "services/lookups/clsRevenueCode.h"
#include "services/lookups/frmSearch.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

namespace {

// The exact message text the lookup is expected to show when it refuses a code.
const QString notFound = QStringLiteral("Item does not exists.");

// Reads one column of every model row as text, top to bottom; column 0 holds names and column 1
// holds codes.
QStringList listColumn(QTableView* grid, int column) {
    QStringList values;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        values << grid->model()->index(r, column).data().toString();
    return values;
}

// Makes the row's first cell current; the tests below show the form treats this as moving in the
// list and rewrites the search box.
void clickRow(QTableView* grid, int row) { grid->setCurrentIndex(grid->model()->index(row, 0)); }

// Shows the revenue pick list for `criteria` and acts inside it.
void showRevenueList(const QString& criteria, std::function<void(frmSearch&)> act) {
    ModalScript modal;
    // The handler is registered before showModal, so it is in place to run when the form opens.
    modal.on<frmSearch>(std::move(act));
    frmSearch& search = FormRegistry::instance().get<frmSearch>();
    search.SearchCaption = QStringLiteral("Revenue Codes");
    search.Criteria = criteria;
    search.Query = SearchQuery{QStringLiteral("CLINICAL_AREA.spPulmo_SearchRevenue"),
                               {QStringLiteral("0"), QStringLiteral("##")}};
    search.showModal();
}

}  // namespace

class TestLookupsRevenue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        m_db = std::make_unique<TestDatabase>();
        m_db->logIn();
    }
    void cleanup() { m_db.reset(); }
    void exactCodeIsAcceptedWithoutAWindow_data();
    void exactCodeIsAcceptedWithoutAWindow();
    void refusedCodeKeepsThePreviousRecord_data();
    void refusedCodeKeepsThePreviousRecord();
    void pickListChoiceIsReadAgain();
    void cancelledPickListKeepsThePreviousRecord();
    void typingSearchesAndMovingDoesNot();
    void aKeyThatChangesNothingMakesTheNextChangeSearch();
    void enterInTheSearchBoxTakesTheTopVisibleRow();
    void emptyListChoosesNothing();

private:
    std::unique_ptr<TestDatabase> m_db;
};

void TestLookupsRevenue::exactCodeIsAcceptedWithoutAWindow_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("revenueID");
    QTest::addColumn<QString>("revenue");
    QTest::addColumn<bool>("searchInventory");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("inventoryCode");
    QTest::newRow("stock code") << "CS"
                                << "CS"
                                << "CENTRAL SUPPLY" << true << "21"
                                << "CS";
    // Lower-case "pa" is accepted as PA, and a null location or inventory code reads back as
    // empty.
    QTest::newRow("lower case, null location and code") << "pa"
                                                        << "PA"
                                                        << "RESPIRATORY THERAPY" << false << ""
                                                        << "";
    // LB is inactive, yet typed exactly it is accepted, while "LAB", which only matches it by
    // name, is refused.
    QTest::newRow("inactive code typed exactly") << "LB"
                                                 << "LB"
                                                 << "LABORATORY" << false << ""
                                                 << "";
}

void TestLookupsRevenue::exactCodeIsAcceptedWithoutAWindow() {
    QFETCH(QString, typed);
    ScriptedMessages messages;
    ModalScript modal;
    clsRevenueCode& lookup = RevenueCodeLookup();
    // Each accepted code must open no window and show no message; WithItems is "Y" for all three
    // rows.
    QVERIFY(lookup.ValidateRevenue(typed));
    QVERIFY(modal.opened().isEmpty());
    QVERIFY(messages.calls().isEmpty());
    QTEST(lookup.RevenueID(), "revenueID");
    QTEST(lookup.Revenue(), "revenue");
    QCOMPARE(lookup.WithItems(), QStringLiteral("Y"));
    QTEST(lookup.SearchInventory(), "searchInventory");
    QTEST(lookup.LocationID(), "location");
    QTEST(lookup.InventoryCode(), "inventoryCode");
}

void TestLookupsRevenue::refusedCodeKeepsThePreviousRecord_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("matches nothing") << "ZZ";
    // A single active match by name is still refused: only an exact code is taken without a list.
    QTest::newRow("one active code by name") << "OXY";
    QTest::newRow("only an inactive code by name") << "LAB";
}

void TestLookupsRevenue::refusedCodeKeepsThePreviousRecord() {
    QFETCH(QString, typed);
    clsRevenueCode& lookup = RevenueCodeLookup();
    // Loads PH first, so the checks below can show the refusal left PH and its location 20
    // untouched.
    QVERIFY(lookup.ValidateRevenue(QStringLiteral("PH")));
    ScriptedMessages messages;
    ModalScript modal;
    QVERIFY(!lookup.ValidateRevenue(typed));
    QVERIFY(modal.opened().isEmpty());
    QCOMPARE(messages.texts(), QStringList{notFound});
    // The refusal uses the exclamation style and the program title.
    QCOMPARE(messages.last().style, int(vbExclamation));
    QCOMPARE(messages.last().title, programTitle());
    QCOMPARE(lookup.RevenueID(), QStringLiteral("PH"));
    QCOMPARE(lookup.LocationID(), QStringLiteral("20"));
}

void TestLookupsRevenue::pickListChoiceIsReadAgain() {
    ScriptedMessages messages;
    ModalScript modal;
    // The typed "P" seeds the search box, and the list holds the two active names starting with P,
    // sorted by name; the script then picks the second row.
    modal.on<frmSearch>([](frmSearch& f) {
        QCOMPARE(f.windowTitle(), QStringLiteral("Revenue Codes"));
        QCOMPARE(f.ui().txtSearchStr->text(), QStringLiteral("P"));
        // Active codes whose code or name starts with "P", by name.
        QCOMPARE(listColumn(f.ui().grdDispWindow, 0),
                 (QStringList{QStringLiteral("PHARMACY"), QStringLiteral("RESPIRATORY THERAPY")}));
        QVERIFY(f.ui().cmdSelect->isEnabled());
        clickRow(f.ui().grdDispWindow, 1);
        f.ui().cmdSelect->click();
    });
    clsRevenueCode& lookup = RevenueCodeLookup();
    QVERIFY(lookup.ValidateRevenue(QStringLiteral("P")));
    QCOMPARE(modal.opened(), QStringList{QStringLiteral("frmSearch")});
    QVERIFY(messages.calls().isEmpty());
    // The chosen RESPIRATORY THERAPY row leaves the record as PA with its name, and no message is
    // shown.
    QCOMPARE(lookup.RevenueID(), QStringLiteral("PA"));
    QCOMPARE(lookup.Revenue(), QStringLiteral("RESPIRATORY THERAPY"));
}

void TestLookupsRevenue::cancelledPickListKeepsThePreviousRecord() {
    clsRevenueCode& lookup = RevenueCodeLookup();
    QVERIFY(lookup.ValidateRevenue(QStringLiteral("CS")));
    ScriptedMessages messages;
    ModalScript modal;
    modal.on<frmSearch>([](frmSearch& f) {
        clickRow(f.ui().grdDispWindow, 0);
        // Escape on the grid cancels even with a row current: the form is not Valid and the record
        // keeps CS.
        QTest::keyClick(f.ui().grdDispWindow, Qt::Key_Escape);
    });
    QVERIFY(!lookup.ValidateRevenue(QStringLiteral("R")));
    QVERIFY(messages.calls().isEmpty());
    QVERIFY(!FormRegistry::instance().get<frmSearch>().Valid());
    QCOMPARE(lookup.RevenueID(), QStringLiteral("CS"));
    QCOMPARE(lookup.InventoryCode(), QStringLiteral("CS"));
}

void TestLookupsRevenue::typingSearchesAndMovingDoesNot() {
    showRevenueList(QStringLiteral("P"), [](frmSearch& f) {
        QTableView* grid = f.ui().grdDispWindow;
        // Moving in the list writes the row's name into the box without a new search.
        clickRow(grid, 1);
        QCOMPARE(f.ui().txtSearchStr->text(), QStringLiteral("RESPIRATORY THERAPY"));
        QCOMPARE(f.Criteria, QStringLiteral("P"));
        QCOMPARE(grid->model()->rowCount(), 2);
        // Typing searches again with the typed text, upper-cased.
        f.ui().txtSearchStr->clear();
        // Typing is upper-cased as it goes, so "ren" gives REN; the list holds codes RN and RU,
        // and picking row 1 returns RU.
        QTest::keyClicks(f.ui().txtSearchStr, QStringLiteral("ren"));
        QCOMPARE(f.ui().txtSearchStr->text(), QStringLiteral("REN"));
        QCOMPARE(f.Criteria, QStringLiteral("REN"));
        QCOMPARE(listColumn(grid, 1), (QStringList{QStringLiteral("RN"), QStringLiteral("RU")}));
        clickRow(grid, 1);
        f.ui().cmdSelect->click();
    });
    frmSearch& search = FormRegistry::instance().get<frmSearch>();
    QVERIFY(search.Valid());
    QCOMPARE(search.ResultCode(), QStringLiteral("RU"));
}

void TestLookupsRevenue::aKeyThatChangesNothingMakesTheNextChangeSearch() {
    showRevenueList(QStringLiteral("R"), [](frmSearch& f) {
        QTableView* grid = f.ui().grdDispWindow;
        QCOMPARE(grid->model()->rowCount(), 4);
        // Left arrow changes no text, so no search runs and the list keeps its 4 rows.
        QTest::keyClick(f.ui().txtSearchStr, Qt::Key_Left);
        QCOMPARE(grid->model()->rowCount(), 4);
        // The next change of the box, made by moving in the list, searches with that name.
        clickRow(grid, 2);
        QCOMPARE(f.Criteria, QStringLiteral("RENTAL - VENTILATOR"));
        QCOMPARE(listColumn(grid, 1), QStringList{QStringLiteral("RU")});
        f.ui().cmdCancel->click();
    });
    QVERIFY(!FormRegistry::instance().get<frmSearch>().Valid());
}

void TestLookupsRevenue::enterInTheSearchBoxTakesTheTopVisibleRow() {
    showRevenueList(QStringLiteral("R"), [](frmSearch& f) {
        clickRow(f.ui().grdDispWindow, 3);
        // Return in the search box closes the form and chooses the top row, MD, even though row 3
        // was current.
        QTest::keyClick(f.ui().txtSearchStr, Qt::Key_Return);
        QVERIFY(!f.isLoaded());
    });
    frmSearch& search = FormRegistry::instance().get<frmSearch>();
    QVERIFY(search.Valid());
    QCOMPARE(search.ResultCode(), QStringLiteral("MD"));  // READER'S FEE, first by name
}

void TestLookupsRevenue::emptyListChoosesNothing() {
    showRevenueList(QStringLiteral("P"), [](frmSearch& f) {
        // Appending Q leaves no matching rows, so Select is disabled, and Return in the box or on
        // the grid leaves the form open.
        QTest::keyClicks(f.ui().txtSearchStr, QStringLiteral("Q"));
        QCOMPARE(f.ui().grdDispWindow->model()->rowCount(), 0);
        QVERIFY(!f.ui().cmdSelect->isEnabled());
        QTest::keyClick(f.ui().txtSearchStr, Qt::Key_Return);
        QTest::keyClick(f.ui().grdDispWindow, Qt::Key_Return);
        QVERIFY(f.isLoaded());
        f.close();  // the close box counts as Cancel
    });
    QVERIFY(!FormRegistry::instance().get<frmSearch>().Valid());
}

PULMODESK_TEST_MAIN(TestLookupsRevenue)
#include "tst_lookups_revenue.moc"
