/*
 * Tests clsCodeSearch, the program-wide code look-up reached through Program().CodeSearch.
 * SearchListing takes a key and a mode number. If the key is an entry's code it fills that mode's
 * record without showing anything. Otherwise it shows the frmCodeSearchList modal list, returning
 * true when a row is picked and setting Cancelled when the list closes without one. ModalScript
 * plays the user in that list, and OtherSectionID, set before the call, narrows some modes to a
 * section. The modes used here go with these records: 0 AddressRecord, 1 DoctorRecord, 13
 * CivilStatusRecord, 16 DosageRecord, 21 OtherRevenueRecord and 25 ZORExamRecord.
 */
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "platform/components/clsCodeSearch.h"
#include "platform/components/frmCodeSearchList.h"
#include "platform/database/Connection.h"
#include "platform/ui/RecordSetModel.h"
#include "services/ProgramContext.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

class TestCodeSearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void addressPickFillsTheRecord();
    void civilStatusPick();
    void closingWithoutAPickIsCancelled();
    void aCodeIsFoundWithoutTheList_data();
    void aCodeIsFoundWithoutTheList();
    void theListsOfTheModes_data();
    void theListsOfTheModes();
    void aPickedExamCarriesItsWholeRecord();
};

void TestCodeSearch::addressPickFillsTheRecord() {
    TestDatabase t;
    t.logIn();
    // Takes the first zip code of the table, so the expected town and province come from the same
    // row the pick should return.
    const db::RecordSet zip = t.connection().open(QStringLiteral(
        "SELECT ZipCode, Town, Province FROM BUILD_FILE.tbcoZipCode ORDER BY ZipCode LIMIT 1"));
    QVERIFY(!zip.isEmpty());
    ModalScript modal;
    modal.on<frmCodeSearchList>([&](frmCodeSearchList& list) {
        // A key that opens the list is already typed in its search box, and the list shows at
        // least one row for it.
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
    // An empty key opens the whole civil-status list; typing "MARR" and searching narrows it to
    // one row.
    modal.on<frmCodeSearchList>([](frmCodeSearchList& list) {
        list.ui().txtSearch->setText(QStringLiteral("MARR"));
        list.search();
        QCOMPARE(list.ui().grdList->model()->rowCount(), 1);
        // Column 1 of the row is selected, and the pick still returns the row's code "2", so the
        // pick goes by row rather than by cell.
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
        // Escape on the grid closes the list without a pick, so SearchListing returns false and
        // sets Cancelled.
        QTest::keyClick(list.ui().grdList, Qt::Key_Escape);
        QVERIFY(!list.isVisible());
    });
    clsCodeSearch& search = *Program().CodeSearch;
    QVERIFY(!search.SearchListing(QString(), 13));
    QVERIFY(search.Cancelled);
}

// A key that is an entry's code (any letter case) finds it at once, limited to the section
// and to active entries; any other key opens the pick list.
void TestCodeSearch::aCodeIsFoundWithoutTheList_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("found");  // empty: the list opens
    // A lower-case code such as "d002" finds its doctor, while an inactive code or a last name
    // opens the list.
    QTest::newRow("doctor") << 1 << ""
                            << "d002"
                            << "D002|GONZALES|ELENA|SORIANO";
    QTest::newRow("inactive doctor") << 1 << ""
                                     << "D007"
                                     << "";
    QTest::newRow("doctor's name") << 1 << ""
                                   << "REYES"
                                   << "";
    // " TID " is found with its blanks, so the key is trimmed before it is matched.
    QTest::newRow("dosage") << 16 << ""
                            << " TID "
                            << "TID|THREE TIMES A DAY|3";
    // The same revenue code is found under its own section, OX, and not under HK.
    QTest::newRow("other revenue of its section") << 21 << "OX"
                                                  << "OX003"
                                                  << "OX003|OXYGEN HIGH FLOW PER HOUR|250.00|N";
    QTest::newRow("other revenue of another section") << 21 << "HK"
                                                      << "OX003"
                                                      << "";
    // In mode 25 a department's exam is found under its section, a reader's fee only under "MD",
    // and an inactive exam under neither.
    QTest::newRow("exam of the department") << 25 << "PA"
                                            << "P004"
                                            << "P004|NEBULIZATION|250.00|N";
    QTest::newRow("reader's fee is not a department exam") << 25 << "PA"
                                                           << "M001"
                                                           << "";
    QTest::newRow("reader's fee by its class") << 25 << "MD"
                                               << "M001"
                                               << "M001|SPIROMETRY READING FEE|500.00|Y";
    QTest::newRow("inactive exam") << 25 << "PA"
                                   << "P014"
                                   << "";
}

void TestCodeSearch::aCodeIsFoundWithoutTheList() {
    QFETCH(int, mode);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, found);
    TestDatabase t;
    t.logIn();
    ModalScript modal;  // a list shown is closed without a pick
    clsCodeSearch& search = *Program().CodeSearch;
    search.OtherSectionID = section;
    // A found key returns true and opens no list; any other key opens the list, which the idle
    // script closes unpicked, giving false and Cancelled.
    QCOMPARE(search.SearchListing(key, mode), !found.isEmpty());
    QCOMPARE(modal.opened().isEmpty(), !found.isEmpty());
    QCOMPARE(search.Cancelled, found.isEmpty());
    if (found.isEmpty()) return;
    QString record;
    // Each mode fills a different record, so its fields are joined in the same '|' form as the
    // data row before they are compared.
    switch (mode) {
        case 1: {
            const auto& d = search.DoctorRecord;
            record = QStringList{d.ResultCode, d.LastName, d.FirstName, d.MiddleName}.join('|');
            break;
        }
        case 16: {
            const auto& d = search.DosageRecord;
            record = QStringList{d.ResultCode, d.Dosage, d.Frequency}.join('|');
            break;
        }
        case 21: {
            const auto& r = search.OtherRevenueRecord;
            record =
                QStringList{r.ResultCode, r.OtherRevenue, r.RateA.toString(), r.Fixrate}.join('|');
            break;
        }
        // Mode 25 is the only other mode in the data, so the default reads the exam record.
        default: {
            const auto& e = search.ZORExamRecord;
            record = QStringList{e.ResultCode, e.ZorExam, e.RateA.toString(), e.Fixrate}.join('|');
        }
    }
    QCOMPARE(record, found);
}

void TestCodeSearch::theListsOfTheModes_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("rate");  // the first row's rate as the list shows it
    // "ba" lists the one doctor whose last name starts with it, regardless of letter case.
    QTest::newRow("doctors by last name") << 1 << ""
                                          << "ba" << QStringList{"D005"} << "";
    QTest::newRow("no inactive doctor") << 1 << ""
                                        << "DELA" << QStringList{} << "";
    // "%" is matched as a literal character and lists nothing, rather than matching every doctor
    // as a wildcard.
    QTest::newRow("percent is literal") << 1 << ""
                                        << "%" << QStringList{} << "";
    // "Q" lists the dosages starting with it, in the order the list shows them.
    QTest::newRow("dosages") << 16 << ""
                             << "Q" << QStringList{"Q4H", "QID"} << "";
    // An empty text lists all three items of the section in the list's own order, not by code; the
    // first row's rate shows as "250.00".
    QTest::newRow("revenue items of a section")
        << 21 << "OX"
        << "" << QStringList{"OX003", "OX001", "OX002"} << "250.00";
    // Section "PA" lists the department's spirometry exams, while section "MD" lists only the
    // reader's fee under the same text.
    QTest::newRow("exams of the department by name")
        << 25 << "PA"
        << "SPIROMETRY" << QStringList{"P008", "P001", "P002"} << "350.00";
    QTest::newRow("reader's fees") << 25 << "MD"
                                   << "SPIROMETRY" << QStringList{"M001"} << "500.00";
}

void TestCodeSearch::theListsOfTheModes() {
    QFETCH(int, mode);
    QFETCH(QString, section);
    QFETCH(QString, text);
    QFETCH(QStringList, codes);
    QFETCH(QString, rate);
    TestDatabase t;
    t.logIn();
    QStringList listed;
    QString shownRate;
    ModalScript modal;
    // The script searches and records every code in column 0, plus the shown text of the first
    // row's rate in column 2, and never picks.
    modal.on<frmCodeSearchList>([&](frmCodeSearchList& list) {
        list.ui().txtSearch->setText(text);
        list.search();
        const QAbstractItemModel* rows = list.ui().grdList->model();
        for (int r = 0; r < rows->rowCount(); ++r) listed << rows->index(r, 0).data().toString();
        // shownText gives the text the grid displays, with two decimals, not the stored value.
        if (!rate.isEmpty()) shownRate = list.ui().model->shownText(rows->index(0, 2));
    });
    clsCodeSearch& search = *Program().CodeSearch;
    search.OtherSectionID = section;
    // With no pick the call returns false; all checks read what the script recorded while the list
    // was open.
    QVERIFY(!search.SearchListing(QString(), mode));
    QCOMPARE(listed, codes);
    QCOMPARE(shownRate, rate);
}

void TestCodeSearch::aPickedExamCarriesItsWholeRecord() {
    TestDatabase t;
    t.logIn();
    ModalScript modal;
    modal.on<frmCodeSearchList>([](frmCodeSearchList& list) {
        // The lower-case key opens the list upper-cased, with the single matching exam in it.
        QCOMPARE(list.ui().txtSearch->text(), QStringLiteral("MECHANICAL"));
        QCOMPARE(list.ui().grdList->model()->rowCount(), 1);
        list.ui().grdList->setCurrentIndex(list.ui().grdList->model()->index(0, 0));
        list.pick();
    });
    clsCodeSearch& search = *Program().CodeSearch;
    search.OtherSectionID = QStringLiteral("PA");
    QVERIFY(search.SearchListing(QStringLiteral("mechanical"), 25));
    const clsCodeSearch::ExamEntry& exam = search.ZORExamRecord;
    QCOMPARE(exam.ResultCode, QStringLiteral("P010"));
    // rate() picks a rate column by letter regardless of case, and gives 0.00 for a letter with no
    // column.
    QCOMPARE(exam.rate(QStringLiteral("a")).toString(), QStringLiteral("3500.00"));
    QCOMPARE(exam.rate(QStringLiteral("H")).toString(), QStringLiteral("5775.00"));
    QCOMPARE(exam.rate(QStringLiteral("X")).toString(), QStringLiteral("0.00"));
    QCOMPARE(exam.Outpatient.toString(), QStringLiteral("3500.00"));
    QCOMPARE(exam.Fixrate, QStringLiteral("Y"));
}

PULMODESK_TEST_MAIN(TestCodeSearch)
#include "tst_codesearch.moc"
