/*
 * Qt Test suite for user rights, kept as text where each right number is preceded by "|". It
 * checks the conversion both ways, checks that clsCheckAccess grants a right only on an exact
 * number match, and drives the rights window and the item editor against a test database. GUI
 * tests build a MainWindowFixture first, so the forms run against a test database and a logged-in
 * user. They take the form from FormRegistry and call load() before reading widgets. They choose
 * users through chooseUser, which searches and then picks a grid row. The fixture's recorded
 * messages, remarks and modal openings show what the user would have seen.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "platform/components/clsCurrentUser.h"
#include "platform/database/Connection.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/RecordSetModel.h"
#include "services/ProgramContext.h"
#include "services/rights/SavedRights.h"
#include "services/rights/clsCheckAccess.h"
#include "services/rights/frmProgSettings.h"
#include "services/rights/frmUserRights.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/TestMain.h"

namespace {

// Picks the user of the employee code from the users list as a double click does.
void chooseUser(frmUserRights& w, const QString& employee) {
    w.ui().txtEmployeeID->setText(employee);
    w.ui().cmdSearch->click();
    // The grid's model is cast to RecordSetModel, and column 0 of each row holds the employee code
    // compared below.
    auto* model = static_cast<RecordSetModel*>(w.ui().grdUsers->model());
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->data(model->index(row, 0)).toString() == employee) {
            // The current index is set before chooseUser so that it acts on this row, as a double
            // click on the row would.
            w.ui().grdUsers->setCurrentIndex(model->index(row, 0));
            w.chooseUser();
            return;
        }
    }
    // Reached only when no search row has this code in its first column. QFAIL returns from this
    // helper only, so the caller goes on unless the test is already marked failed.
    QFAIL(qPrintable(QStringLiteral("no user %1 in the list").arg(employee)));
}

// Ticks each entry whose text matches a description exactly. A missing description fails with the
// description as the message, and with duplicates only the first match is ticked.
void tick(frmUserRights& w, const QStringList& descriptions) {
    for (const QString& d : descriptions) {
        const auto found = w.ui().lstRights->findItems(d, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(d));
        found.first()->setCheckState(Qt::Checked);
    }
}

// Reads the stored rights text straight from the table, bypassing the form; text(0) is the first
// column of the first row.
QString savedRights(TestDatabase& t, const QString& employee) {
    return t.connection()
        .open(
            QStringLiteral(
                "SELECT EmployeeRights FROM CLINICAL_AREA.tbPulmoUserRights WHERE EmployeeID = ?"),
            {employee})
        .text(0);
}

}  // namespace

// Qt Test runs each private slot as one test case, and runs a slot that has a _data partner once
// per row the partner adds.
class TestRights : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void savedRightsText_data();
    void savedRightsText();
    void withRights_data();
    void withRights();
    void rightsWindowOffersTheActiveItems();
    void choosingAnotherUserClearsTheTicks();
    void saveStoresTheTicksWithAuditLine();
    void failedLoadLeavesNoUserToSaveFor();
    void typedCodesAreNeverSaved();
    void longItemNumbersKeepTheirNumber();
    void itemEditorAddsAndEdits();
    void f12OpensTheItemEditor();
};

// Each number is preceded by "|", so {"1","5","16"} becomes "|1|5|16", and an empty list becomes a
// null string.
void TestRights::savedRightsText_data() {
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QString>("text");
    QTest::newRow("three rights") << QStringList{"1", "5", "16"} << "|1|5|16";
    QTest::newRow("one right") << QStringList{"12"} << "|12";
    QTest::newRow("none") << QStringList{} << QString();
}

void TestRights::savedRightsText() {
    QFETCH(QStringList, numbers);
    QFETCH(QString, text);
    QCOMPARE(SavedRights::toText(numbers), text);
    QCOMPARE(SavedRights::numbers(text), numbers);
    // A lone separator must parse to no numbers, not to one empty number.
    QCOMPARE(SavedRights::numbers(QStringLiteral("|")), QStringList{});
}

void TestRights::withRights_data() {
    QTest::addColumn<QVariant>("saved");  // null: the user has no row
    QTest::addColumn<QString>("right");
    QTest::addColumn<bool>("granted");
    QTest::newRow("3 of |3|12") << QVariant(QStringLiteral("|3|12")) << "3" << true;
    QTest::newRow("12 of |3|12") << QVariant(QStringLiteral("|3|12")) << "12" << true;
    // Rights "1" and "2" both occur as substrings of "12", so these rows pass only when whole
    // numbers are compared.
    QTest::newRow("1 is not in 12") << QVariant(QStringLiteral("|3|12")) << "1" << false;
    QTest::newRow("2 is not in 12") << QVariant(QStringLiteral("|3|12")) << "2" << false;
    QTest::newRow("number trimmed") << QVariant(QStringLiteral("|3|12")) << " 3 " << true;
    // An empty rights text and no row at all must both deny the right.
    QTest::newRow("empty text") << QVariant(QString()) << "3" << false;
    QTest::newRow("no row") << QVariant() << "3" << false;
}

void TestRights::withRights() {
    QFETCH(QVariant, saved);
    QFETCH(QString, right);
    QFETCH(bool, granted);
    TestDatabase t;
    t.logIn(QStringLiteral("PA002"));
    // The row is deleted first so that seed data or an earlier row does not decide the result; a
    // row is inserted only when the case's value is not null.
    t.connection().execute(
        QStringLiteral("DELETE FROM CLINICAL_AREA.tbPulmoUserRights WHERE EmployeeID = 'PA002'"));
    if (!saved.isNull())
        t.connection().execute(
            QStringLiteral(
                "INSERT INTO CLINICAL_AREA.tbPulmoUserRights (EmployeeID, EmployeeRights) "
                "VALUES ('PA002', ?)"),
            {saved});
    QCOMPARE(clsCheckAccess().WithRights(QStringLiteral("PA002"), right), granted);
}

void TestRights::rightsWindowOffersTheActiveItems() {
    MainWindowFixture f;
    frmUserRights& w = FormRegistry::instance().get<frmUserRights>();
    w.load();
    // Only active items are listed, so 19 items minus the inactive right 13 gives 18 entries, and
    // its "Reserved" description is absent.
    QCOMPARE(w.ui().lstRights->count(), 18);  // right 13 is inactive
    QVERIFY(w.ui().lstRights->findItems(QStringLiteral("Reserved"), Qt::MatchExactly).isEmpty());
    // Until a user is chosen, the rights frame and Save stay disabled.
    QVERIFY(!w.ui().fraRights->isEnabled());
    QVERIFY(!w.ui().cmdSave->isEnabled());
    QVERIFY(f.remarks().endsWith(QStringLiteral("Open User Rights Form; ")));
}

void TestRights::choosingAnotherUserClearsTheTicks() {
    MainWindowFixture f;
    frmUserRights& w = FormRegistry::instance().get<frmUserRights>();
    w.load();
    chooseUser(w, QStringLiteral("PA001"));
    // PA001's ticks come from the saved rights, and choosing a user also fills the name, enables
    // editing and hides the user list.
    QCOMPARE(w.tickedNumbers(),
             (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "18", "19"}));
    QCOMPARE(w.ui().txtName->text(), QStringLiteral("DIMAANO, JOSEPH RIVERA"));
    QVERIFY(w.ui().fraRights->isEnabled());
    QVERIFY(w.ui().cmdSave->isEnabled());
    QVERIFY(!w.ui().fraUsers->isVisibleTo(&w));

    chooseUser(w, QStringLiteral("PA002"));  // no saved rights
    // PA001's ticks are not carried over to a user with no saved rights.
    QCOMPARE(w.tickedNumbers(), QStringList{});
    w.ui().chkSelectAll->setChecked(true);
    // Select All ticks every listed item, 18 here, and unticking it clears them all.
    QCOMPARE(w.tickedNumbers().size(), 18);
    w.ui().chkSelectAll->setChecked(false);
    QCOMPARE(w.tickedNumbers(), QStringList{});
}

void TestRights::saveStoresTheTicksWithAuditLine() {
    MainWindowFixture f;
    frmUserRights& w = FormRegistry::instance().get<frmUserRights>();
    w.load();
    chooseUser(w, QStringLiteral("PA002"));
    tick(w, {QStringLiteral("Monthly Report"), QStringLiteral("Assessment"),
             QStringLiteral("Pharmacy / CSR Request Entry")});
    w.ui().cmdSave->click();
    // The three descriptions are items 1, 5 and 16, so the stored text is "|1|5|16".
    QCOMPARE(savedRights(f.db, QStringLiteral("PA002")), QStringLiteral("|1|5|16"));
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("User Rights Updated")});
    QCOMPARE(f.messages.last().style, vbInformation);
    QCOMPARE(f.messages.last().title, QStringLiteral("Message"));
    // The latest audit line records the logged-in admin as the one acting, the module, and the
    // employee whose rights changed.
    const db::RecordSet audit = f.db.connection().open(
        QStringLiteral("SELECT EmployeeID, ModuleID, Action FROM BUILD_FILE.tbUserUpdateLog ORDER "
                       "BY LogID DESC LIMIT 1"));
    QCOMPARE(audit.text(0), QStringLiteral("ADMIN01"));
    QCOMPARE(audit.text(1), QStringLiteral("User Rights"));
    QCOMPARE(audit.text(2), QStringLiteral("SAVE/EDIT USER RIGHTS; EmployeeCode:PA002"));
    QVERIFY(f.remarks().endsWith(QStringLiteral("Click Save; ")));
    // A successful save unloads the form.
    QVERIFY(!w.isLoaded());
    // The rights now granted are the ones ticked.
    clsCheckAccess check;
    QVERIFY(check.WithRights(QStringLiteral("PA002"), QStringLiteral("16")));
    QVERIFY(!check.WithRights(QStringLiteral("PA002"), QStringLiteral("6")));
}

void TestRights::failedLoadLeavesNoUserToSaveFor() {
    MainWindowFixture f;
    frmUserRights& w = FormRegistry::instance().get<frmUserRights>();
    w.load();
    chooseUser(w, QStringLiteral("PA001"));
    const QString before = savedRights(f.db, QStringLiteral("PA001"));
    // Counts every audit line so the test can show that the later save added none.
    const auto auditLines = [&f] {
        return f.db.connection()
            .open(QStringLiteral("SELECT COUNT(*) FROM BUILD_FILE.tbUserUpdateLog"))
            .value(0)
            .toInt();
    };
    const int auditBefore = auditLines();

    // The saved rights cannot be read while the next user is chosen.
    f.db.connection().execute(QStringLiteral(
        "ALTER TABLE CLINICAL_AREA.tbPulmoUserRights RENAME TO tbPulmoUserRightsAway"));
    chooseUser(w, QStringLiteral("PA002"));
    QCOMPARE(f.messages.calls().size(), 1);  // the failure is reported
    QCOMPARE(w.ui().txtEmployeeID->text(), QStringLiteral("PA002"));
    QVERIFY(!w.ui().cmdSave->isEnabled());
    QVERIFY(!w.ui().fraRights->isEnabled());
    // The table is restored before save(), so a write would succeed if the form still held a user.
    f.db.connection().execute(QStringLiteral(
        "ALTER TABLE CLINICAL_AREA.tbPulmoUserRightsAway RENAME TO tbPulmoUserRights"));

    // Neither PA001's rights nor an audit line nor a row for PA002 may change.
    w.save();  // nobody to save for: neither the user shown nor the one before
    QCOMPARE(savedRights(f.db, QStringLiteral("PA001")), before);
    QCOMPARE(auditLines(), auditBefore);
    QCOMPARE(f.db.connection()
                 .open(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbPulmoUserRights "
                                      "WHERE EmployeeID = 'PA002'"))
                 .value(0)
                 .toInt(),
             0);
}

void TestRights::typedCodesAreNeverSaved() {
    MainWindowFixture f;
    frmUserRights& w = FormRegistry::instance().get<frmUserRights>();
    w.load();
    // Typing a code without choosing it from the list does not enable Save.
    QTest::keyClicks(w.ui().txtEmployeeID, QStringLiteral("PA002"));
    QVERIFY(!w.ui().cmdSave->isEnabled());

    chooseUser(w, QStringLiteral("PA002"));
    // Editing the box after a user is chosen disables Save and the rights frame again.
    QTest::keyClicks(w.ui().txtEmployeeID, QStringLiteral("X"));  // the box now reads PA002X
    QVERIFY(!w.ui().cmdSave->isEnabled());
    QVERIFY(!w.ui().fraRights->isEnabled());
    w.save();
    // The IN list covers the chosen code, the edited text and an empty code, and none may have a
    // row.
    const int rows =
        f.db.connection()
            .open(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbPulmoUserRights "
                                 "WHERE EmployeeID IN ('PA002', 'PA002X', '')"))
            .value(0)
            .toInt();
    QCOMPARE(rows, 0);
    QVERIFY(f.messages.calls().isEmpty());
}

void TestRights::longItemNumbersKeepTheirNumber() {
    MainWindowFixture f;
    // Adds an active item with a three-digit number and grants it to PA002 as "|105".
    f.db.connection().execute(
        QStringLiteral("INSERT INTO CLINICAL_AREA.tbPulmoUserSettings (ItemID, Description, "
                       "Status) VALUES ('105', 'Spare', 'A')"));
    f.setRights(QStringLiteral("PA002"), QStringLiteral("|105"));
    frmUserRights& w = FormRegistry::instance().get<frmUserRights>();
    w.load();
    chooseUser(w, QStringLiteral("PA002"));
    // "105" must come back whole, not split or cut to fewer digits.
    QCOMPARE(w.tickedNumbers(), QStringList{QStringLiteral("105")});
    tick(w, {QStringLiteral("Assessment")});
    w.save();
    // The new tick is stored beside the kept item as "|1|105".
    QCOMPARE(savedRights(f.db, QStringLiteral("PA002")), QStringLiteral("|1|105"));
}

void TestRights::itemEditorAddsAndEdits() {
    MainWindowFixture f;
    frmProgSettings& w = FormRegistry::instance().get<frmProgSettings>();
    w.load();
    // The editor lists all 19 items, inactive ones included, and starts read-only.
    QCOMPARE(w.ui().grdItems->model()->rowCount(), 19);
    QVERIFY(!w.ui().cmdSave->isEnabled());
    QVERIFY(!w.ui().fraProperties->isEnabled());

    w.ui().cmdAdd->click();
    // Add shows the placeholder code "(NEW)" with Active ticked, and locks Add and Edit until the
    // record is saved.
    QCOMPARE(w.ui().txtCode->text(), QStringLiteral("(NEW)"));
    QVERIFY(w.ui().chkActive->isChecked());
    QVERIFY(w.ui().cmdSave->isEnabled() && !w.ui().cmdAdd->isEnabled() &&
            !w.ui().cmdEdit->isEnabled());
    w.ui().txtDescription->setText(QStringLiteral("Nebulization"));
    w.ui().cmdSave->click();
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Record Successfully Added")});
    // This confirmation is titled with the program title, unlike the rights window's "Message".
    QCOMPARE(f.messages.last().title, programTitle());
    QCOMPARE(w.ui().grdItems->model()->rowCount(), 20);
    QVERIFY(!w.ui().cmdSave->isEnabled() && w.ui().cmdAdd->isEnabled() &&
            w.ui().cmdEdit->isEnabled());

    // The new item took the first free number; edit it to inactive.
    w.ui().grdItems->setCurrentIndex(w.ui().grdItems->model()->index(19, 0));
    // showCurrentItem is called after moving the current row, so the fields the next checks read
    // show that row.
    w.showCurrentItem();
    QCOMPARE(w.ui().txtCode->text(), QStringLiteral("20"));
    QCOMPARE(w.ui().txtDescription->text(), QStringLiteral("Nebulization"));
    w.ui().cmdEdit->click();
    w.ui().chkActive->setChecked(false);
    w.ui().cmdSave->click();
    const db::RecordSet item = f.db.connection().open(QStringLiteral(
        "SELECT Description, Status FROM CLINICAL_AREA.tbPulmoUserSettings WHERE ItemID = '20'"));
    QCOMPARE(item.text(0), QStringLiteral("Nebulization"));
    // An unticked Active box is stored as status "I".
    QCOMPARE(item.text(1), QStringLiteral("I"));
    // Each button click is appended to the activity remarks in order.
    QVERIFY(f.remarks().endsWith(
        QStringLiteral("Open Program Access Settings Form; Click Add; Click Save; "
                       "Click Edit; Click Save; ")));
}

void TestRights::f12OpensTheItemEditor() {
    MainWindowFixture f;
    // Each handler runs when its form is shown modally: F12 in the employee box opens the item
    // editor, which is closed at once.
    f.modal.on<frmUserRights>(
        [](frmUserRights& w) { QTest::keyClick(w.ui().txtEmployeeID, Qt::Key_F12); });
    f.modal.on<frmProgSettings>([](frmProgSettings& e) { e.ui().cmdClose->click(); });
    FormRegistry::instance().get<frmUserRights>().showModal();
    QCOMPARE(f.modal.opened(), (QStringList{"frmUserRights", "frmProgSettings"}));
    // The rights form is unloaded once the modal call returns.
    QVERIFY(!FormRegistry::instance().get<frmUserRights>().isLoaded());
    QVERIFY(
        f.remarks().endsWith(QStringLiteral("Click Close; Exit Program Access Settings Form; ")));
}

PULMODESK_TEST_MAIN(TestRights)
#include "tst_rights.moc"
