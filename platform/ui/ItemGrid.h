#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <QWidget>

#include "platform/database/Money.h"
#include "platform/ui/CellRefusal.h"

class QComboBox;
class QLineEdit;
class QTableWidget;

// The editable item grid of the entry windows (charges, ward requests, assessments, late
// charges). Cells are addressed (row, column), both from 0; row 0 holds the column
// captions, data lines are rows 1 to RowCount() - 1. A text box (or a pick list) edits
// over the current cell; locked cells cannot be edited. A column is locked as a whole,
// and a line may lock or unlock one of its own cells over that.
//
// Keys: typing or F2 edits the current cell; Enter and Tab finish the edit, or raise
// GridKey when no edit was open, and then move to the next editable cell of the line
// unless a handler placed the cursor (also onto the cell it is on) (past the end of the last line a
// new line is added when that line holds anything); the arrows move the cursor (finishing an edit
// first); F3 deletes the current line; Esc drops an edit unless the window gives Esc another
// meaning (SetEscapeKey).
//
// Figures: the cells of a number column (and of a column marked as figures) hold at most
// Money's limit. A figure past it is refused when the cell is left: typed, the edit is dropped
// and the cursor stays; written by a window's handler while the user's edit of that line is
// being finished (an amount worked out from a quantity), the write and the edit are both
// refused. Either way a sentence names the line and the column. FiguresWithinLimit checks the
// whole grid again before a save.
//
// Events: CursorMoved after every move of the cursor (a move made by a CursorMoved handler
// raises no second one), CellChanged after the user changed a cell (an edit that changed
// the text, a deleted line), CellCommitted when the user finished editing a cell, after
// its CellChanged. Writing cells from the program raises nothing.
class ItemGrid : public QWidget {
    Q_OBJECT
public:
    enum EditorKind { PickListEditor = 2, TextEditor = 3 };
    enum ColumnFormat { TextFormat = 0, NumberFormat = 4 };
    // What Esc does while a cell is being edited: drops the edit; leaves the cell, which
    // keeps the text typed so far (CellChanged, no CellCommitted), while a pick list stays
    // open on its choice; or nothing at all.
    enum EscapeKey { EscapeDropsEdit, EscapeLeavesCell, EscapeIgnored };

    explicit ItemGrid(QWidget* parent = nullptr);

    int ColumnCount() const;
    void SetColumnCount(int columns);
    // Rows including the caption row.
    int RowCount() const;
    void SetRowCount(int rows);
    int CurrentRow() const;
    void SetCurrentRow(int row);
    int CurrentColumn() const;
    void SetCurrentColumn(int column);
    void SetCurrentCell(int row, int column);
    // Shows a refused save's sentence, then puts the cursor on the refused cell, when it
    // names one, and the focus in the grid.
    void ShowRefusal(const CellRefusal& refusal, int style, const QString& title = QString());
    // The text of the cursor's cell; the edit box's text while it is being edited.
    QString CurrentText() const;

    QString GetCellText(int row, int column) const;
    // Numbers are shown in their shortest form (37.5).
    void SetCellText(int row, int column, const QVariant& value);
    // The sum of the column over the rows; a cell without a number counts 0.
    Money SumColumn(int column, int firstRow, int lastRow) const;

    // `kind` TextEditor or PickListEditor with CR LF separated items. A line without an
    // editor of its own for a column uses line 1's.
    void SetCellEditor(int row, int column, int kind, const QString& items);
    // NumberFormat: the column takes numbers only, and holds figures.
    void SetColumnFormat(int column, int format);
    // A column of figures that takes any text (a price that may be typed over).
    void SetFigureColumn(int column) { m_figureColumns.insert(column); }
    bool IsFigureColumn(int column) const;
    // Before a save: every figure cell, and the total of `totalColumn` over the lines, within
    // Money's limit. Otherwise tells the user which line and column (nothing is to be saved),
    // puts the cursor on that cell and returns false.
    bool FiguresWithinLimit(int totalColumn = -1);
    // The most characters the column's text box takes, typed or pasted, and keeps of the
    // cell's text when it opens; 0: no limit.
    void SetColumnMaxLength(int column, int length);

    void LockColumn(int column);
    void UnlockColumn(int column);
    bool IsColumnLocked(int column) const { return m_lockedColumns.contains(column); }
    // A line's own lock of one cell, over its column's.
    void SetCellLocked(int row, int column, bool locked);
    bool IsCellLocked(int row, int column) const;
    // A value the window keeps with a line: it moves up with the line when a line above is
    // deleted, and goes when its line is deleted or emptied. Invalid until set.
    void SetLineData(int row, const QVariant& value);
    QVariant LineData(int row) const;

    // Widths in twips; a width of 10 twips or less hides the column.
    void SetColumnWidths(const QList<int>& twipWidths);
    int ColumnWidth(int column) const { return m_widths.value(column); }
    bool IsColumnHidden(int column) const { return m_widths.value(column, 1000) <= 10; }
    void Relayout();
    // The column a new line starts in when Enter moves past the end of a line.
    void SetLineStartColumn(int column) { m_lineStart = column; }
    // A window that deletes lines its own way: F3 then raises DeleteLineKey (any open edit
    // dropped) and the grid deletes nothing itself.
    void SetOwnsLineDeletion(bool owns) { m_ownerDeletesLines = owns; }
    void SetEscapeKey(EscapeKey meaning) { m_escapeKey = meaning; }

    void AddLine();
    void DeleteLine(int row);

    bool IsEditing() const { return m_editor != nullptr; }
    void EditCurrentCell();
    void CommitEdit();
    void CancelEdit();
    // Where a key typed now arrives: the open edit box, else the grid.
    QWidget* keyTarget() const;

Q_SIGNALS:
    void CursorMoved();
    void CellCommitted();
    void CellChanged();
    void GridKey(int& KeyCode);
    // The user deleted grid line `row` (F3); the lines below it moved up one. Raised before its
    // CellChanged. The only line of a grid is emptied instead, and is reported the same way.
    void LineDeleted(int row);
    // F3 while the window owns line deletion.
    void DeleteLineKey();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A column's width on screen: its design width, widened to show its caption whole.
    int shownWidth(int column) const;

    struct CellEditor {
        int kind = TextEditor;
        QStringList items;
    };
    struct LineState {
        QHash<int, bool> locks;
        QHash<int, CellEditor> editors;
        QVariant data;
    };

    bool tableKey(QKeyEvent* event);
    bool editorKey(QKeyEvent* event);
    void finishWithKey(int key, bool editing);
    void advance();
    void moveBy(int rows, int columns);
    void deleteCurrentLine();
    bool lineHasContent(int row) const;
    bool isEditable(int row, int column) const;
    CellEditor editorOf(int row, int column) const;
    void openEditor(const QString& typed, bool keepText);
    void closeEditor();
    // Closes the edit box; the cell takes its text (CellChanged when that changed it).
    // Returns false when the text was refused as a figure past the limit.
    bool keepEditorText();
    // True, after telling the user, when `text` is a figure past the limit for that cell.
    bool refusesFigure(int row, int column, const QString& text);
    QString editorText() const;
    void writeCell(int row, int column, const QString& text);
    void onCurrentCellChanged();

    QTableWidget* m_table = nullptr;
    QLineEdit* m_textBox = nullptr;
    QComboBox* m_pickBox = nullptr;
    QWidget* m_editor = nullptr;
    int m_editRow = 0;
    int m_editColumn = 0;
    bool m_committing = false;
    bool m_commitRefused = false;  // a handler's figure for the line being committed was refused
    bool m_editRefused = false;    // the last edit finished was refused as a figure
    QString m_textBeforeEdit;
    bool m_inCursorMoved = false;
    bool m_cursorPlaced = false;  // a handler set the cursor (even onto its own cell)
    bool m_ownerDeletesLines = false;
    EscapeKey m_escapeKey = EscapeDropsEdit;
    int m_lineStart = 0;
    QSet<int> m_lockedColumns;
    QSet<int> m_numberColumns;
    QSet<int> m_figureColumns;
    QHash<int, int> m_maxLengths;
    QList<int> m_widths;
    QVector<LineState> m_lines;  // m_lines[0] is line 1
};
