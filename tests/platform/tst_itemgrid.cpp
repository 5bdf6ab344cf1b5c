#include <QComboBox>
#include <QTest>

#include "platform/ui/ItemGrid.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestMain.h"

namespace {

void type(ItemGrid& grid, const QString& text) {
    for (const QChar c : text) QTest::keyClick(grid.keyTarget(), c.toLatin1());
}
void press(ItemGrid& grid, Qt::Key key) { QTest::keyClick(grid.keyTarget(), key); }

// A grid of four columns and one empty line: 0 text, 1 text, 2 locked, 3 numbers; the
// events it raises are written into `events` as "moved r,c", "changed", "committed", "key c".
struct GridFixture {
    ItemGrid grid;
    QStringList events;
    GridFixture() {
        grid.SetColumnCount(4);
        grid.SetRowCount(2);
        grid.SetColumnWidths({1000, 1000, 1000, 1000});
        grid.SetColumnFormat(3, ItemGrid::NumberFormat);
        grid.LockColumn(2);
        grid.SetCurrentCell(1, 0);
        QObject::connect(&grid, &ItemGrid::CursorMoved, [this] {
            events
                << QStringLiteral("moved %1,%2").arg(grid.CurrentRow()).arg(grid.CurrentColumn());
        });
        QObject::connect(&grid, &ItemGrid::CellChanged,
                         [this] { events << QStringLiteral("changed"); });
        QObject::connect(&grid, &ItemGrid::CellCommitted,
                         [this] { events << QStringLiteral("committed"); });
        QObject::connect(&grid, &ItemGrid::GridKey, [this](int&) {
            events << QStringLiteral("key %1").arg(grid.CurrentColumn());
        });
        grid.show();
    }
};

}  // namespace

class TestItemGrid : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typingEditsAndEnterCommitsThenMovesOn();
    void enterWithoutAnEditRaisesGridKeyAndHandlersMayMoveTheCursor();
    void enterPastTheLastLineAddsALineOnlyWhenItHoldsSomething();
    void arrowsFinishTheEditAndMove();
    void f3DeletesTheCurrentLine();
    void locksByColumnAndByLine();
    void pickListAndNumberColumns();
    void escapeDropsTheEdit_data();
    void escapeDropsTheEdit();
    void sumColumnAndCellTexts();
    void figuresPastTheLimitAreRefused();
};

void TestItemGrid::typingEditsAndEnterCommitsThenMovesOn() {
    GridFixture f;
    type(f.grid, QStringLiteral("pa"));
    QVERIFY(f.grid.IsEditing());
    QCOMPARE(f.grid.CurrentText(), QStringLiteral("pa"));
    QCOMPARE(f.grid.GetCellText(1, 0), QString());
    press(f.grid, Qt::Key_Return);
    QCOMPARE(f.grid.GetCellText(1, 0), QStringLiteral("pa"));
    QCOMPARE(f.events, (QStringList{"changed", "committed", "moved 1,1"}));

    // An edit that changes nothing commits without a change; F2 edits keeping the text.
    f.events.clear();
    f.grid.SetCurrentColumn(0);
    f.events.clear();
    press(f.grid, Qt::Key_F2);
    QCOMPARE(f.grid.CurrentText(), QStringLiteral("pa"));
    press(f.grid, Qt::Key_Return);
    QCOMPARE(f.events, (QStringList{"committed", "moved 1,1"}));
}

void TestItemGrid::enterWithoutAnEditRaisesGridKeyAndHandlersMayMoveTheCursor() {
    GridFixture f;
    press(f.grid, Qt::Key_Return);
    QCOMPARE(f.events, (QStringList{"key 0", "moved 1,1"}));

    f.events.clear();
    QObject::connect(&f.grid, &ItemGrid::GridKey, [&f](int&) { f.grid.SetCurrentColumn(3); });
    press(f.grid, Qt::Key_Return);
    QCOMPARE(f.events, (QStringList{"key 1", "moved 1,3"}));  // no further move by the grid

    // A move made inside a CursorMoved handler raises no second CursorMoved.
    GridFixture g;
    QObject::connect(&g.grid, &ItemGrid::CursorMoved, [&g] {
        if (g.grid.CurrentColumn() == 1) g.grid.SetCurrentColumn(3);
    });
    g.grid.SetCurrentColumn(1);
    QCOMPARE(g.grid.CurrentColumn(), 3);
    QCOMPARE(g.events, (QStringList{"moved 1,1"}));
}

void TestItemGrid::enterPastTheLastLineAddsALineOnlyWhenItHoldsSomething() {
    GridFixture f;
    f.grid.SetCurrentColumn(3);
    press(f.grid, Qt::Key_Return);  // an empty line: nothing is added
    QCOMPARE(f.grid.RowCount(), 2);
    QCOMPARE(f.grid.CurrentColumn(), 3);
    type(f.grid, QStringLiteral("12.5"));
    press(f.grid, Qt::Key_Return);
    QCOMPARE(f.grid.RowCount(), 3);
    QCOMPARE(f.grid.CurrentRow(), 2);
    QCOMPARE(f.grid.CurrentColumn(), 0);

    // The new line starts in the line-start column, and the locked column is skipped.
    f.grid.SetLineStartColumn(1);
    type(f.grid, QStringLiteral("x"));
    press(f.grid, Qt::Key_Tab);
    QCOMPARE(f.grid.CurrentColumn(), 1);
    press(f.grid, Qt::Key_Return);
    QCOMPARE(f.grid.CurrentColumn(), 3);
    press(f.grid, Qt::Key_Return);
    QCOMPARE(f.grid.CurrentRow(), 3);
    QCOMPARE(f.grid.CurrentColumn(), 1);
}

void TestItemGrid::arrowsFinishTheEditAndMove() {
    GridFixture f;
    type(f.grid, QStringLiteral("a"));
    press(f.grid, Qt::Key_Down);  // the edit is committed on its own cell, then a line is added
    QCOMPARE(f.events.mid(0, 2), (QStringList{"changed", "committed"}));
    QCOMPARE(f.grid.RowCount(), 3);
    QCOMPARE(f.grid.CurrentRow(), 2);
    press(f.grid, Qt::Key_Down);  // the new line is empty: the cursor stays
    QCOMPARE(f.grid.RowCount(), 3);
    press(f.grid, Qt::Key_Up);
    press(f.grid, Qt::Key_Right);
    press(f.grid, Qt::Key_Right);
    QCOMPARE(f.grid.CurrentRow(), 1);
    QCOMPARE(f.grid.CurrentColumn(), 2);  // locked cells can be visited, not edited
    type(f.grid, QStringLiteral("z"));
    QVERIFY(!f.grid.IsEditing());
    press(f.grid, Qt::Key_Up);
    QCOMPARE(f.grid.CurrentRow(), 1);
}

void TestItemGrid::f3DeletesTheCurrentLine() {
    GridFixture f;
    f.grid.SetRowCount(4);
    for (int row = 1; row <= 3; ++row) f.grid.SetCellText(row, 0, QStringLiteral("L%1").arg(row));
    f.grid.SetCellLocked(3, 1, true);
    f.grid.SetLineData(1, QStringLiteral("first"));
    f.grid.SetLineData(3, QStringLiteral("third"));
    f.grid.SetCurrentCell(2, 0);
    type(f.grid, QStringLiteral("edited"));
    press(f.grid, Qt::Key_F3);  // the edit is dropped with its line
    QCOMPARE(f.grid.RowCount(), 3);
    QCOMPARE(f.grid.GetCellText(2, 0), QStringLiteral("L3"));
    QVERIFY(f.grid.IsCellLocked(2, 1));  // a line's locks and data go with it
    QCOMPARE(f.grid.LineData(2).toString(), QStringLiteral("third"));
    QVERIFY(f.events.contains(QStringLiteral("changed")));
    press(f.grid, Qt::Key_F3);
    press(f.grid, Qt::Key_F3);  // the last line left is emptied, not removed
    QCOMPARE(f.grid.RowCount(), 2);
    QCOMPARE(f.grid.GetCellText(1, 0), QString());
    QVERIFY(!f.grid.LineData(1).isValid());
}

void TestItemGrid::locksByColumnAndByLine() {
    GridFixture f;
    f.grid.SetRowCount(3);
    f.grid.SetCellLocked(2, 2, false);  // line 2 unlocks its own cell only
    f.grid.SetCurrentCell(1, 2);
    type(f.grid, QStringLiteral("9"));
    QVERIFY(!f.grid.IsEditing());
    f.grid.SetCurrentCell(2, 2);
    type(f.grid, QStringLiteral("9"));
    QVERIFY(f.grid.IsEditing());
    press(f.grid, Qt::Key_Return);
    QCOMPARE(f.grid.GetCellText(2, 2), QStringLiteral("9"));
    f.grid.UnlockColumn(2);
    QVERIFY(!f.grid.IsCellLocked(1, 2));
    f.grid.SetCellLocked(1, 2, true);
    QVERIFY(f.grid.IsCellLocked(1, 2));
}

void TestItemGrid::pickListAndNumberColumns() {
    GridFixture f;
    f.grid.SetCellEditor(1, 1, ItemGrid::PickListEditor, QStringLiteral("ROUTINE\r\nSTAT\r\n"));
    f.grid.AddLine();
    f.grid.SetCurrentCell(2, 1);  // a line without its own editor uses line 1's
    type(f.grid, QStringLiteral("s"));
    auto* pick = qobject_cast<QComboBox*>(f.grid.keyTarget());
    QVERIFY(pick);
    QCOMPARE(pick->count(), 2);
    QCOMPARE(f.grid.CurrentText(), QStringLiteral("STAT"));
    press(f.grid, Qt::Key_Return);
    QCOMPARE(f.grid.GetCellText(2, 1), QStringLiteral("STAT"));

    f.grid.SetCurrentCell(2, 3);
    type(f.grid, QStringLiteral("1x2.5"));
    QCOMPARE(f.grid.CurrentText(), QStringLiteral("12.5"));
}

// Esc drops an edit unless the window gives it another meaning: the cell keeps the text
// typed so far (a change, not a commit: no move, no Enter handling), or the key does nothing.
void TestItemGrid::escapeDropsTheEdit_data() {
    QTest::addColumn<int>("meaning");
    QTest::addColumn<bool>("pickList");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("drops the edit")
        << int(ItemGrid::EscapeDropsEdit) << false << false << "kept" << QStringList{};
    QTest::newRow("leaves the cell")
        << int(ItemGrid::EscapeLeavesCell) << false << false << "new" << QStringList{"changed"};
    QTest::newRow("a pick list stays open")
        << int(ItemGrid::EscapeLeavesCell) << true << true << "kept" << QStringList{};
    QTest::newRow("means nothing")
        << int(ItemGrid::EscapeIgnored) << false << true << "kept" << QStringList{};
}

void TestItemGrid::escapeDropsTheEdit() {
    QFETCH(int, meaning);
    QFETCH(bool, pickList);
    QFETCH(bool, editing);
    QFETCH(QString, cell);
    QFETCH(QStringList, events);
    GridFixture f;
    if (pickList) f.grid.SetCellEditor(1, 0, ItemGrid::PickListEditor, "kept\r\nnew\r\n");
    f.grid.SetEscapeKey(ItemGrid::EscapeKey(meaning));
    f.grid.SetCellText(1, 0, QStringLiteral("kept"));
    type(f.grid, QStringLiteral("new"));
    press(f.grid, Qt::Key_Escape);
    QCOMPARE(f.grid.IsEditing(), editing);
    QCOMPARE(f.grid.GetCellText(1, 0), cell);
    QCOMPARE(f.grid.CurrentText(), editing ? QStringLiteral("new") : cell);
    QCOMPARE(f.events, events);
    QCOMPARE(f.grid.CurrentColumn(), 0);
}

void TestItemGrid::sumColumnAndCellTexts() {
    GridFixture f;
    f.grid.SetRowCount(5);
    f.grid.SetCellText(0, 3, QStringLiteral("Amount"));
    f.grid.SetCellText(1, 3, 37.5);
    f.grid.SetCellText(2, 3, QStringLiteral("1,200.00"));
    f.grid.SetCellText(3, 3, QStringLiteral(""));
    f.grid.SetCellText(4, 3, QStringLiteral("n/a"));
    QCOMPARE(f.grid.GetCellText(0, 3), QStringLiteral("Amount"));
    QCOMPARE(f.grid.GetCellText(1, 3), QStringLiteral("37.5"));
    QCOMPARE(f.grid.SumColumn(3, 1, f.grid.RowCount() - 1).toString(), QStringLiteral("1237.50"));
    QCOMPARE(f.grid.SumColumn(3, 2, 2).toString(), QStringLiteral("1200.00"));
    QVERIFY(f.events.isEmpty());  // the program's writes raise nothing
}

// A figure past the limit is refused when the cell is left, by Enter or by an Esc that leaves
// the cell, and when a handler works it out for the line being finished (the edit goes with
// it); the save check finds one the program wrote.
void TestItemGrid::figuresPastTheLimitAreRefused() {
    ScriptedMessages messages;
    GridFixture f;
    ItemGrid& g = f.grid;
    g.SetCellText(0, 1, QStringLiteral("Amount"));
    g.SetCellText(0, 3, QStringLiteral("Quantity"));
    g.SetFigureColumn(1);
    g.SetEscapeKey(ItemGrid::EscapeLeavesCell);
    g.SetCellText(1, 3, QStringLiteral("2"));
    QObject::connect(&g, &ItemGrid::CellCommitted, [&g] {
        g.SetCellText(
            1, 1, Money::fromCents(100000000).times(figureValue(g.GetCellText(1, 3))).toString());
    });
    g.SetCurrentCell(1, 3);
    f.events.clear();
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        type(g, QStringLiteral("1000000000000"));
        press(g, key);
        QCOMPARE(g.GetCellText(1, 3), QStringLiteral("2"));
        QCOMPARE(g.CurrentColumn(), 3);
        QVERIFY(!g.IsEditing());
    }
    QCOMPARE(f.events, QStringList{});
    type(g, QStringLiteral("2000000"));  // 2,000,000 times 1,000,000.00
    press(g, Qt::Key_Return);
    QCOMPARE(g.GetCellText(1, 3), QStringLiteral("2"));
    QCOMPARE(g.GetCellText(1, 1), QString());
    QCOMPARE(g.CurrentColumn(), 3);
    type(g, QStringLiteral("3"));
    press(g, Qt::Key_Return);
    QCOMPARE(g.GetCellText(1, 1), QStringLiteral("3000000.00"));
    QVERIFY(g.FiguresWithinLimit(1));
    g.SetCellText(1, 1, Money::beyondLimit().toString());
    QVERIFY(!g.FiguresWithinLimit(1));
    QCOMPARE(g.CurrentColumn(), 1);
    const QString beyond =
        QStringLiteral(" is beyond 999,999,999,999.99, the largest figure the program takes.");
    QCOMPARE(messages.texts(),
             (QStringList{"The Quantity of line 1" + beyond + " Please check your entry.",
                          "The Quantity of line 1" + beyond + " Please check your entry.",
                          "The Amount of line 1" + beyond + " Please check your entry.",
                          "The Amount of line 1" + beyond + " Nothing was saved."}));
}

PULMODESK_TEST_MAIN(TestItemGrid)
#include "tst_itemgrid.moc"
