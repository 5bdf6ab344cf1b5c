/*
 * Checks the drug component against the demo database that TestDatabase provides. SearchDrug and
 * the generic Search find an item by code, optionally limited to a stock location, and fill the
 * component's fields. The list classes open frmCodeSearchList modally and return the chosen code.
 * Each test makes its own TestDatabase and connects the component with InitConnect or
 * InitConnection before any search. ModalScript acts for the user inside the list window. Most
 * tests are driven by data rows, where an empty expected string means nothing is found.
 */
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "platform/components/clsDrug.h"
#include "platform/components/clsListGeneric.h"
#include "platform/components/clsListdrugs.h"
#include "platform/components/frmCodeSearchList.h"
#include "platform/database/Connection.h"
#include "platform/ui/RecordSetModel.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

// The drug component's item and generic look-ups and the item-list windows, on the demo
// hospital's item files.
class TestItemComponents : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void searchDrug_data();
    void searchDrug();
    void genericSearch_data();
    void genericSearch();
    void itemLists_data();
    void itemLists();
    void closingTheListChoosesNothing();
};

void TestItemComponents::searchDrug_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("found");  // code|name|inactive|in|out, empty: not found
    QTest::newRow("medicine anywhere") << "100001"
                                       << ""
                                       << "100001|SALBUTAMOL 2.5MG/2.5ML NEBULE|0|35.00|32.00";
    // The padded code still finds the item, and location 20 holds it.
    QTest::newRow("medicine at its location")
        << " 100001 "
        << "20"
        << "100001|SALBUTAMOL 2.5MG/2.5ML NEBULE|0|35.00|32.00";
    // The code exists, but location 21 does not hold it, so the search fails.
    QTest::newRow("medicine not kept at central supply") << "100001"
                                                         << "21"
                                                         << "";
    // An inactive item is still returned, with Status 1. The list window skips it: the PEAK row
    // below lists nothing.
    QTest::newRow("inactive supply is found, marked")
        << "200008"
        << "21"
        << "200008|PEAK FLOW METER (OLD STOCK)|1|350.00|330.00";
    QTest::newRow("unknown code") << "999999"
                                  << ""
                                  << "";
}

void TestItemComponents::searchDrug() {
    QFETCH(QString, code);
    QFETCH(QString, location);
    QFETCH(QString, found);
    TestDatabase t;
    clsDrug drug;
    QVERIFY(drug.InitConnect(&t.connection()));
    // The return value tells whether the item was found. On a miss the test stops before reading
    // any fields.
    QCOMPARE(drug.Drug.SearchDrug(code, location), !found.isEmpty());
    if (found.isEmpty()) return;
    const auto& d = drug.Drug;
    // Joining the fields with '|' makes the result comparable to the single expected string; the
    // prices print with two decimals, as in 35.00.
    QCOMPARE(QStringList({d.DrugCode, d.DrugName, QString::number(d.Status),
                          d.Invent.SellingPriceIn.toString(), d.Invent.SellingPriceOut.toString()})
                 .join('|'),
             found);
}

void TestItemComponents::genericSearch_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("found");
    QTest::newRow("generic") << "G003"
                             << ""
                             << "BUDESONIDE|CORTICOSTEROID";
    QTest::newRow("generic kept at the pharmacy") << "G003"
                                                  << "20"
                                                  << "BUDESONIDE|CORTICOSTEROID";
    QTest::newRow("generic not kept at central supply") << "G003"
                                                        << "21"
                                                        << "";
    // 100003 is an item code, not a generic code, so the generic Search finds nothing.
    QTest::newRow("a brand code is no generic") << "100003"
                                                << ""
                                                << "";
}

void TestItemComponents::genericSearch() {
    QFETCH(QString, code);
    QFETCH(QString, location);
    QFETCH(QString, found);
    TestDatabase t;
    clsDrug drug;
    QVERIFY(drug.InitConnect(&t.connection()));
    auto& generic = drug.Drug.generic;
    QCOMPARE(generic.Search(code, location), !found.isEmpty());
    if (!found.isEmpty()) QCOMPARE(generic.GenericName + '|' + generic.ClassificationName, found);
}

void TestItemComponents::itemLists_data() {
    QTest::addColumn<bool>("byGeneric");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("price");  // the first row's price as the list shows it
    // 200008, the inactive PEAK FLOW METER at location 21, matches the text but is not listed.
    QTest::newRow("brand names, active only") << false << "PEAK"
                                              << "21" << QStringList{} << "";
    QTest::newRow("brand names at a location")
        << false << "NEBULIZER"
        << "21" << QStringList{"200001", "200002"} << "150.00";
    QTest::newRow("brand names elsewhere") << false << "NEBULIZER"
                                           << "20" << QStringList{} << "";
    // Searching by generic name lists the items filed under SALBUTAMOL, 100002 first; 55.00 is
    // that first row's price.
    QTest::newRow("generic names") << true << "SALBUTAMOL"
                                   << "" << QStringList{"100002", "100001"} << "55.00";
}

void TestItemComponents::itemLists() {
    QFETCH(bool, byGeneric);
    QFETCH(QString, text);
    QFETCH(QString, location);
    QFETCH(QStringList, codes);
    QFETCH(QString, price);
    TestDatabase t;
    // clsListGeneric is held through a clsListdrugs pointer, so both kinds run the same test body.
    std::unique_ptr<clsListdrugs> list =
        byGeneric ? std::make_unique<clsListGeneric>() : std::make_unique<clsListdrugs>();
    QVERIFY(list->InitConnection(&t.connection()));
    list->ListTitle = QStringLiteral("List Of Supplies");
    QStringList listed;
    ModalScript modal;
    // Records every code in column 0, checks how the first row's last column is shown, then
    // selects the last row and picks it. ShowList should therefore return the last expected code.
    modal.on<frmCodeSearchList>([&](frmCodeSearchList& window) {
        QCOMPARE(window.windowTitle(), QStringLiteral("List Of Supplies"));
        const QAbstractItemModel* rows = window.ui().grdList->model();
        for (int r = 0; r < rows->rowCount(); ++r) listed << rows->index(r, 0).data().toString();
        // With no rows nothing is picked, and ShowList returns an empty string.
        if (rows->rowCount() == 0) return;
        QCOMPARE(window.ui().model->shownText(rows->index(0, rows->columnCount() - 1)), price);
        window.ui().grdList->setCurrentIndex(rows->index(rows->rowCount() - 1, 1));
        window.pick();
    });
    // For an empty codes list, value(-1) gives an empty QString, which matches ShowList when
    // nothing was chosen.
    QCOMPARE(list->ShowList(text, true, location), codes.value(codes.size() - 1));
    QCOMPARE(listed, codes);
}

void TestItemComponents::closingTheListChoosesNothing() {
    TestDatabase t;
    clsListdrugs list;
    QVERIFY(list.InitConnection(&t.connection()));
    ModalScript modal;  // the list is closed as it opens
    // Called without the middle bool. A list closed without a pick returns an empty string.
    QCOMPARE(list.ShowList(QStringLiteral("NEBULIZER"), QStringLiteral("21")), QString());
    QCOMPARE(modal.opened(), QStringList{QStringLiteral("frmCodeSearchList")});
}

PULMODESK_TEST_MAIN(TestItemComponents)
#include "tst_itemcomponents.moc"
