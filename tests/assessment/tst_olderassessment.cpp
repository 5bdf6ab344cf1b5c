#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "assessment/AssessmentWindows.h"
#include "assessment/OlderAssessmentGrid.h"
#include "assessment/frmAssess.h"
#include "platform/components/frmCodeSearchList.h"
#include "platform/database/DbError.h"
#include "platform/ui/FormRegistry.h"
#include "services/ProgramContext.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

using namespace OlderAssessColumn;
using namespace olderassess;

namespace {

const QString kLimit = QStringLiteral("Data entry is limited to 8 items only.");
const QString kNoCurrentRecord =
    QStringLiteral("Either BOF or EOF is True, or the current record has been deleted.");

// The window as a test reaches it: by its registered name, since no command opens it.
frmAssess& openByName() {
    auto* w =
        qobject_cast<frmAssess*>(FormRegistry::instance().window(QStringLiteral("frmAssess")));
    Q_ASSERT(w);
    w->showModeless();
    return *w;
}

void clickCell(frmAssess& w, int row, int column) {
    QTableWidget& grid = *w.ui().grdTable;
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      grid.visualItemRect(grid.item(row, column)).center());
}

GridCell current(frmAssess& w) {
    return {w.ui().grdTable->currentRow(), w.ui().grdTable->currentColumn()};
}

void type(frmAssess& w, const QString& text) { QTest::keyClicks(w.ui().txtEntry, text); }
void press(frmAssess& w, Qt::Key key) { QTest::keyClick(w.ui().txtEntry, key); }
void enter(frmAssess& w, const QString& text) {
    type(w, text);
    press(w, Qt::Key_Return);
}

// The pick list fails as the code-search component does when it reads a record set that
// has no current row; `openings` counts the openings.
void pickListFailsForWantOfRecord(ModalScript& modal, int& openings) {
    modal.on<frmCodeSearchList>([&openings](frmCodeSearchList& list) {
        ++openings;
        list.unload();  // the next opening starts afresh
        throw db::DbError(kNoCurrentRecord, db::DbError::Kind::NoCurrentRecord);
    });
}

}  // namespace

class TestOlderAssessment : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerAssessmentWindows(); }
    void cleanup() {
        FormRegistry::instance().clear();
        resetProgramContext();
    }

    // The editor moves code → quantity → next line; price and amount come from the look-up
    // and the quantity, and the total follows every confirmed quantity.
    void twoLinesAndTheirTotal() {
        TestDatabase db;
        db.logIn();
        ScriptedMessages messages;
        ModalScript modal;
        frmAssess& w = openByName();
        QCOMPARE(w.windowTitle(), QString());
        QCOMPARE(w.ui().grdTable->rowCount(), 9);
        QCOMPARE(w.cellText(0, Name), QStringLiteral("Exam Name"));

        clickCell(w, 1, Code);
        QVERIFY(w.ui().txtEntry->isVisibleTo(&w));
        enter(w, QStringLiteral("ox001"));  // typed in lower case, looked up in upper
        QCOMPARE(w.cellText(1, Code), QStringLiteral("OX001"));
        QCOMPARE(w.cellText(1, Name), QStringLiteral("OXYGEN PER HOUR"));
        QCOMPARE(w.cellText(1, Price), QStringLiteral("150.00"));
        QCOMPARE(current(w), (GridCell{1, Quantity}));
        enter(w, QStringLiteral("2x.5"));  // the letter is dropped
        QCOMPARE(w.cellText(1, Quantity), QStringLiteral("2.5"));
        QCOMPARE(w.cellText(1, Amount), QStringLiteral("375.00"));
        QCOMPARE(w.ui().txtGross->text(), QStringLiteral("375.00"));
        QCOMPARE(current(w), (GridCell{2, Code}));

        enter(w, QStringLiteral("HK002"));
        enter(w, QStringLiteral("3"));
        QCOMPARE(w.cellText(2, Amount), QStringLiteral("750.00"));
        QCOMPARE(w.ui().txtGross->text(), QStringLiteral("1125.00"));

        // Entering the price or the amount moves the editor on; the name never opens it.
        clickCell(w, 1, Price);
        QCOMPARE(current(w), (GridCell{1, Quantity}));
        clickCell(w, 1, Amount);
        QCOMPARE(current(w), (GridCell{2, Code}));
        w.ui().txtEntry->hide();
        clickCell(w, 1, Name);
        QVERIFY(!w.ui().txtEntry->isVisibleTo(&w));
        QVERIFY(modal.opened().isEmpty());
        QVERIFY(messages.calls().isEmpty());
    }

    void refusals() {
        TestDatabase db;
        db.logIn();
        ScriptedMessages messages;
        ModalScript modal;  // an unknown code opens the pick list, closed without a choice
        frmAssess& w = openByName();
        clickCell(w, 1, Code);
        enter(w, QStringLiteral("OX002"));
        enter(w, QStringLiteral("1"));

        // The same item on a second line: refused, the cell emptied, the editor kept on it.
        enter(w, QStringLiteral("OX002"));
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Exam already selected.")});
        QCOMPARE(messages.last().style, int(vbExclamation));
        QCOMPARE(messages.last().title, QStringLiteral("Assessment"));
        QCOMPARE(w.cellText(2, Code), QString());
        QCOMPARE(w.ui().txtEntry->text(), QString());
        QCOMPARE(current(w), (GridCell{2, Code}));

        // A code that is no item: the list opens and, closed, leaves the line as it was.
        messages.clear();
        enter(w, QStringLiteral("NOPE"));
        QCOMPARE(modal.opened(), QStringList{QStringLiteral("frmCodeSearchList")});
        QVERIFY(messages.calls().isEmpty());
        QCOMPARE(w.cellText(2, Name), QString());
        QCOMPARE(current(w), (GridCell{2, Code}));

        // Up on line 1 and Down on line 8 do nothing; between them the column is kept.
        press(w, Qt::Key_Up);
        QCOMPARE(current(w), (GridCell{1, Code}));
        press(w, Qt::Key_Up);
        QCOMPARE(current(w), (GridCell{1, Code}));
        for (int i = 0; i < 8; ++i) press(w, Qt::Key_Down);
        QCOMPARE(current(w), (GridCell{8, Code}));

        // No ninth line: past line 8 the focus goes to "&Save" and the cell stays.
        clickCell(w, 8, Quantity);
        enter(w, QStringLiteral("1"));
        QCOMPARE(messages.texts(), QStringList{kLimit});
        QCOMPARE(messages.last().style, int(vbInformation));
        QCOMPARE(messages.last().title, programTitle());
        QCOMPARE(w.focusWidget(), w.ui().cmdSave);
        QCOMPARE(current(w), (GridCell{8, Amount}));
        QVERIFY(!w.ui().txtEntry->isVisibleTo(&w));
    }

    // A look-up failing for want of a current record is tried again with an empty code,
    // a bounded number of times; any other failure is shown at once.
    void lookupRetryIsBounded() {
        TestDatabase db;
        db.logIn();
        ScriptedMessages messages;
        {
            ModalScript modal;
            int openings = 0;
            pickListFailsForWantOfRecord(modal, openings);
            frmAssess& w = openByName();
            clickCell(w, 1, Code);
            enter(w, QStringLiteral("OXY"));
            QCOMPARE(openings, 1 + kLookupRepeatsAfterMissingRecord);
            QCOMPARE(messages.texts(), QStringList{kNoCurrentRecord});
            QCOMPARE(messages.last().style, int(vbCritical));
            QCOMPARE(messages.last().title, programTitle());
            QCOMPARE(current(w), (GridCell{1, Code}));
        }
        {
            // One failure, then a pick from the list opened afresh.
            messages.clear();
            ModalScript modal;
            QStringList keys;
            modal.on<frmCodeSearchList>([&keys](frmCodeSearchList& list) {
                keys << list.ui().txtSearch->text();
                if (keys.size() == 1) {
                    list.unload();  // the next opening starts afresh
                    throw db::DbError(kNoCurrentRecord, db::DbError::Kind::NoCurrentRecord);
                }
                list.ui().txtSearch->setText(QStringLiteral("HOLTER"));
                list.search();
                list.ui().grdList->setCurrentIndex(list.ui().grdList->model()->index(0, 0));
                list.pick();
            });
            frmAssess& w = FormRegistry::instance().get<frmAssess>();
            clickCell(w, 1, Code);
            enter(w, QStringLiteral("MONITOR"));
            QCOMPARE(keys, (QStringList{QStringLiteral("MONITOR"), QString()}));
            QVERIFY(messages.calls().isEmpty());
            QCOMPARE(w.cellText(1, Code), QStringLiteral("HS001"));
            QCOMPARE(w.cellText(1, Price), QStringLiteral("3500.00"));
            QCOMPARE(current(w), (GridCell{1, Quantity}));
        }
        {
            messages.clear();
            ModalScript modal;
            int openings = 0;
            modal.on<frmCodeSearchList>([&openings](frmCodeSearchList& list) {
                ++openings;
                list.unload();  // the next opening starts afresh
                throw db::DbError(QStringLiteral("Locked."), db::DbError::Kind::Locked);
            });
            frmAssess& w = FormRegistry::instance().get<frmAssess>();
            clickCell(w, 2, Code);
            enter(w, QStringLiteral("OXY"));
            QCOMPARE(openings, 1);
            QCOMPARE(messages.texts(), QStringList{QStringLiteral("Locked.")});
        }
    }

    void amountsReadTheNumberATextBeginsWith() {
        const struct {
            const char* price;
            const char* quantity;
            const char* amount;
        } cases[] = {
            {"150.00", "2", "300.00"}, {"150", "1.5", "225.00"}, {"", "3", "0.00"},
            {"abc", "3", "0.00"},      {"99.5", "2", "199.00"},  {"12ML", "2X", "24.00"},
        };
        for (const auto& c : cases)
            QCOMPARE(lineAmount(QString::fromLatin1(c.price), QString::fromLatin1(c.quantity)),
                     QString::fromLatin1(c.amount));
        QCOMPARE(grossTotal({QStringLiteral("300.00"), QString(), QStringLiteral("x"),
                             QStringLiteral("24.50")}),
                 QStringLiteral("324.50"));
    }
};

PULMODESK_TEST_MAIN(TestOlderAssessment)
#include "tst_olderassessment.moc"
