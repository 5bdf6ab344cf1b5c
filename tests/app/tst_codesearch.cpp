/*
 * Drives the code-search list through clsCodeSearch::SearchListing against a logged-in test
 * database. Each test registers a ModalScript handler for frmCodeSearchList before the call,
 * because SearchListing opens that list and the handler is what types, selects and picks in it.
 * Each test then reads the result record and the Cancelled flag from the program's shared
 * CodeSearch object.
 */
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

#include "app/ProgramContext.h"
#include "app/platform/components/clsCodeSearch.h"
#include "app/platform/components/frmCodeSearchList.h"
#include "app/platform/database/Connection.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"

class TestCodeSearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void addressPickFillsTheRecord();
    void civilStatusPick();
    void closingWithoutAPickIsCancelled();
};

void TestCodeSearch::addressPickFillsTheRecord() {
    TestDatabase t;
    t.logIn();
    // The first zip code in code order supplies the key passed to SearchListing. It also supplies
    // the town and province that the picked address record must carry.
    const db::RecordSet zip = t.connection().open(QStringLiteral(
        "SELECT ZipCode, Town, Province FROM BUILD_FILE.tbcoZipCode ORDER BY ZipCode LIMIT 1"));
    QVERIFY(!zip.isEmpty());
    ModalScript modal;
    modal.on<frmCodeSearchList>([&](frmCodeSearchList& list) {
        // A non-empty key passed to SearchListing arrives already typed in the list's search box.
        QCOMPARE(list.ui().txtSearch->text(), zip.text("ZipCode"));
        QVERIFY(list.ui().grdList->model()->rowCount() >= 1);
        list.ui().grdList->setCurrentIndex(list.ui().grdList->model()->index(0, 0));
        list.pick();
    });
    clsCodeSearch& search = *Program().CodeSearch;
    QVERIFY(search.SearchListing(zip.text("ZipCode"), 0));
    QVERIFY(!search.Cancelled);
    QCOMPARE(search.AddressRecord.ResultCode, zip.text("ZipCode"));
    QCOMPARE(search.AddressRecord.Town, zip.text("Town"));
    QCOMPARE(search.AddressRecord.Province, zip.text("Province"));
}

void TestCodeSearch::civilStatusPick() {
    TestDatabase t;
    t.logIn();
    ModalScript modal;
    modal.on<frmCodeSearchList>([](frmCodeSearchList& list) {
        list.ui().txtSearch->setText(QStringLiteral("MARR"));
        list.search();
        QCOMPARE(list.ui().grdList->model()->rowCount(), 1);
        // Column 1 rather than column 0 is made current. The pick still yields that row's record,
        // so the chosen column does not matter.
        list.ui().grdList->setCurrentIndex(list.ui().grdList->model()->index(0, 1));
        list.pick();
    });
    clsCodeSearch& search = *Program().CodeSearch;
    QVERIFY(search.SearchListing(QString(), 13));
    QCOMPARE(search.CivilStatusRecord.ResultCode, QStringLiteral("2"));
    QCOMPARE(search.CivilStatusRecord.CivilStatus.toUpper(), QStringLiteral("MARRIED"));
}

void TestCodeSearch::closingWithoutAPickIsCancelled() {
    TestDatabase t;
    t.logIn();
    ModalScript modal;
    modal.on<frmCodeSearchList>([](frmCodeSearchList& list) {
        // Escape on the grid closes the list without a pick. SearchListing then returns false and
        // sets Cancelled.
        QTest::keyClick(list.ui().grdList, Qt::Key_Escape);
        QVERIFY(!list.isVisible());
    });
    clsCodeSearch& search = *Program().CodeSearch;
    QVERIFY(!search.SearchListing(QString(), 13));
    QVERIFY(search.Cancelled);
}

QTEST_MAIN(TestCodeSearch)
#include "tst_codesearch.moc"
