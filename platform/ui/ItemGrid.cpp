/*
 * Keeps a line-entry grid over a QTableWidget whose own editing is off. Row 0 is the caption row
 * (the horizontal header), and rows 1 to RowCount()-1 are table rows shifted by one; each has a
 * LineState in m_lines holding its editors, locks and data. One shared QLineEdit or QComboBox is
 * laid over the current cell, and CommitEdit writes it back through writeCell. Event filters on
 * the table, its viewport and the editors route every key, click and focus change. Figures beyond
 * the limit are refused at commit and again by FiguresWithinLimit.
 */
#include "platform/ui/ItemGrid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/ui/Form.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/WindowFit.h"

namespace {

// QLineEdit's own maximum: no limit of the column's.
constexpr int kUnlimitedLength = 32767;

// Tab is treated like Enter, and the table's own Tab navigation is switched off in the
// constructor.
bool isEnterKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab;
}

QString cellTextOf(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
            return plainNumber(value.toDouble(), 15);
        default:
            return value.toString();
    }
}

}  // namespace

// The editors are children of the viewport, so the cell rectangle from visualRect places them
// directly; the filters on the table, viewport and editors replace the table's own editing.
ItemGrid::ItemGrid(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("table"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_table->setTabKeyNavigation(false);
    m_table->verticalHeader()->setDefaultSectionSize(22);
    layout->addWidget(m_table);
    setFocusProxy(m_table);
    m_table->installEventFilter(this);
    m_table->viewport()->installEventFilter(this);
    connect(m_table, &QTableWidget::currentCellChanged, this, [this] { onCurrentCellChanged(); });

    m_textBox = new QLineEdit(m_table->viewport());
    m_textBox->setObjectName(QStringLiteral("editBox"));
    m_textBox->hide();
    m_textBox->installEventFilter(this);
    m_pickBox = new QComboBox(m_table->viewport());
    m_pickBox->setObjectName(QStringLiteral("pickBox"));
    m_pickBox->hide();
    m_pickBox->installEventFilter(this);
}

// --- counts and cursor ------------------------------------------------------------------

int ItemGrid::ColumnCount() const { return m_table->columnCount(); }

// Header items are created for every column so that writeCell can set a caption without a null
// check; an open edit is dropped, not kept.
void ItemGrid::SetColumnCount(int columns) {
    CancelEdit();
    m_table->setColumnCount(columns);
    for (int c = 0; c < columns; ++c)
        if (!m_table->horizontalHeaderItem(c))
            m_table->setHorizontalHeaderItem(c, new QTableWidgetItem());
}

// The caption row counts, so a table of 3 lines reports 4.
int ItemGrid::RowCount() const { return m_table->rowCount() + 1; }

void ItemGrid::SetRowCount(int rows) {
    CancelEdit();
    // SetRowCount(4) keeps 3 lines, and 1 or less leaves none. m_lines is resized alongside so it
    // stays index-matched with the table rows.
    const int lines = qMax(0, rows - 1);
    m_table->setRowCount(lines);
    m_lines.resize(lines);
}

int ItemGrid::CurrentRow() const { return m_table->currentRow() + 1; }
int ItemGrid::CurrentColumn() const { return qMax(0, m_table->currentColumn()); }
void ItemGrid::SetCurrentRow(int row) { SetCurrentCell(row, CurrentColumn()); }
void ItemGrid::SetCurrentColumn(int column) { SetCurrentCell(CurrentRow(), column); }

void ItemGrid::SetCurrentCell(int row, int column) {
    // This is set even when the move is refused or goes to the same cell, so finishWithKey knows a
    // handler placed the cursor and skips its own advance.
    m_cursorPlaced = true;
    if (row < 1 || row >= RowCount() || column < 0 || column >= ColumnCount()) return;
    if (row == CurrentRow() && column == CurrentColumn()) return;
    CommitEdit();
    m_table->setCurrentCell(row - 1, column);
}

void ItemGrid::ShowRefusal(const CellRefusal& refusal, int style, const QString& title) {
    MsgBox(refusal.text, style, title);
    // A refusal with a negative column is only a message; otherwise the cursor goes to the refused
    // cell and the grid takes the focus.
    if (refusal.column < 0) return;
    SetCurrentCell(refusal.line, refusal.column);
    setFocus();
}

void ItemGrid::onCurrentCellChanged() {
    // The flag stops a CursorMoved handler that moves the cursor from raising a nested
    // CursorMoved. A table with no current row raises nothing.
    if (m_inCursorMoved || m_table->currentRow() < 0) return;
    m_inCursorMoved = true;
    emit CursorMoved();
    m_inCursorMoved = false;
}

QString ItemGrid::CurrentText() const {
    if (m_editor) return editorText();
    return GetCellText(CurrentRow(), CurrentColumn());
}

// --- cells ------------------------------------------------------------------------------

QString ItemGrid::GetCellText(int row, int column) const {
    const QTableWidgetItem* item =
        row == 0 ? m_table->horizontalHeaderItem(column) : m_table->item(row - 1, column);
    return item ? item->text() : QString();
}

void ItemGrid::SetCellText(int row, int column, const QVariant& value) {
    writeCell(row, column, cellTextOf(value));
}

void ItemGrid::writeCell(int row, int column, const QString& text) {
    if (column < 0 || column >= ColumnCount()) return;
    // A handler's figure for the line whose edit is being finished: refused with the edit.
    if (m_committing && row == m_editRow && refusesFigure(row, column, text)) {
        m_commitRefused = true;
        return;
    }
    // A caption change re-sizes its column, since shownWidth depends on the caption's size hint;
    // this applies only to visible columns with a design width.
    if (row == 0) {
        m_table->horizontalHeaderItem(column)->setText(text);
        if (column < m_widths.size() && !IsColumnHidden(column))
            m_table->setColumnWidth(column, shownWidth(column));
        return;
    }
    if (row < 1 || row >= RowCount()) return;
    QTableWidgetItem* item = m_table->item(row - 1, column);
    if (!item) {
        item = new QTableWidgetItem();
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        m_table->setItem(row - 1, column, item);
    }
    item->setText(text);
    if (m_numberColumns.contains(column)) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

bool ItemGrid::IsFigureColumn(int column) const {
    return m_numberColumns.contains(column) || m_figureColumns.contains(column);
}

bool ItemGrid::refusesFigure(int row, int column, const QString& text) {
    // Captions and columns that are neither number nor figure columns are never refused, and only
    // a BeyondLimit reading refuses.
    if (row < 1 || !IsFigureColumn(column)) return false;
    const FigureReading reading = readFigure(text);
    if (reading != FigureReading::BeyondLimit) return false;
    if (!m_commitRefused)  // one sentence for one edit
        MsgBox(figureRefusal(reading, GetCellText(0, column).trimmed(), row) +
                   QStringLiteral(" Please check your entry."),
               vbExclamation, QStringLiteral("Message"));
    return true;
}

bool ItemGrid::FiguresWithinLimit(int totalColumn) {
    // An edit still open is finished first; refused, it has told the user already.
    m_editRefused = false;
    CommitEdit();
    if (m_editRefused) return false;
    // The first cell beyond the limit, scanning line by line, gets the message and the cursor.
    QList<int> columns;
    for (int c = 0; c < ColumnCount(); ++c)
        if (IsFigureColumn(c)) columns << c;
    for (int row = 1; row < RowCount(); ++row)
        for (int c : columns) {
            const FigureReading reading = readFigure(GetCellText(row, c));
            if (reading != FigureReading::BeyondLimit) continue;
            MsgBox(figureRefusal(reading, GetCellText(0, c).trimmed(), row) +
                       QStringLiteral(" Nothing was saved."),
                   vbExclamation, QStringLiteral("Message"));
            SetCurrentCell(row, c);
            return false;
        }
    // A negative totalColumn skips the total check. Otherwise the total can be refused even when
    // each figure passes.
    if (totalColumn < 0 || !SumColumn(totalColumn, 1, RowCount() - 1).isBeyondLimit()) return true;
    MsgBox(QStringLiteral("The total of the %1 column is beyond %2, the largest figure the "
                          "program takes. Nothing was saved.")
               .arg(GetCellText(0, totalColumn).trimmed(), Money::limitText()),
           vbExclamation, QStringLiteral("Message"));
    return false;
}

Money ItemGrid::SumColumn(int column, int firstRow, int lastRow) const {
    Money sum;
    // firstRow is raised to 1 and lastRow is capped at the last line. Cells that Money::fromString
    // cannot read are left out rather than failing the sum.
    for (int row = qMax(1, firstRow); row <= lastRow && row < RowCount(); ++row) {
        bool ok = false;
        const Money value = Money::fromString(GetCellText(row, column), &ok);
        if (ok) sum += value;
    }
    return sum;
}

void ItemGrid::SetCellEditor(int row, int column, int kind, const QString& items) {
    if (row < 1 || row >= RowCount()) return;
    CellEditor editor;
    editor.kind = kind;
    // Items are separated by CR LF and empty entries are dropped, so a trailing CR LF adds no
    // blank item.
    editor.items = items.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    m_lines[row - 1].editors.insert(column, editor);
}

ItemGrid::CellEditor ItemGrid::editorOf(int row, int column) const {
    if (row >= 1 && row < RowCount() && m_lines[row - 1].editors.contains(column))
        return m_lines[row - 1].editors.value(column);
    if (!m_lines.isEmpty() && m_lines[0].editors.contains(column))
        return m_lines[0].editors.value(column);
    return CellEditor{};
}

void ItemGrid::SetColumnFormat(int column, int format) {
    if (format == NumberFormat)
        m_numberColumns.insert(column);
    else
        m_numberColumns.remove(column);
}

void ItemGrid::SetColumnMaxLength(int column, int length) {
    if (length > 0)
        m_maxLengths.insert(column, length);
    else
        m_maxLengths.remove(column);
}

// --- locks and layout -------------------------------------------------------------------

void ItemGrid::LockColumn(int column) { m_lockedColumns.insert(column); }
void ItemGrid::UnlockColumn(int column) { m_lockedColumns.remove(column); }

void ItemGrid::SetCellLocked(int row, int column, bool locked) {
    if (row >= 1 && row < RowCount()) m_lines[row - 1].locks.insert(column, locked);
}

bool ItemGrid::IsCellLocked(int row, int column) const {
    // A per-cell entry, true or false, wins over the column lock, so a single cell can be unlocked
    // inside a locked column.
    if (row >= 1 && row < RowCount()) {
        const auto& locks = m_lines[row - 1].locks;
        if (locks.contains(column)) return locks.value(column);
    }
    return IsColumnLocked(column);
}

void ItemGrid::SetLineData(int row, const QVariant& value) {
    if (row >= 1 && row < RowCount()) m_lines[row - 1].data = value;
}

QVariant ItemGrid::LineData(int row) const {
    return row >= 1 && row < RowCount() ? m_lines[row - 1].data : QVariant();
}

bool ItemGrid::isEditable(int row, int column) const {
    // The caption row, hidden columns and locked cells are never editable; advance and openEditor
    // both rely on this.
    return row >= 1 && row < RowCount() && column >= 0 && column < ColumnCount() &&
           !IsColumnHidden(column) && !IsCellLocked(row, column);
}

void ItemGrid::SetColumnWidths(const QList<int>& twipWidths) {
    m_widths = twipWidths;
    Relayout();
}

void ItemGrid::Relayout() {
    for (int c = 0; c < ColumnCount(); ++c) {
        m_table->setColumnHidden(c, IsColumnHidden(c));
        if (c < m_widths.size() && !IsColumnHidden(c)) m_table->setColumnWidth(c, shownWidth(c));
    }
    fitGridColumns(m_table);
}

int ItemGrid::shownWidth(int column) const {
    // The design width, or what the caption needs at the program's font if more.
    const int design = column < m_widths.size() ? twips(m_widths[column]) : 0;
    const int caption = GetCellText(0, column).trimmed().isEmpty()
                            ? 0
                            : m_table->horizontalHeader()->sectionSizeHint(column);
    return qMax(design, caption);
}

// --- lines ------------------------------------------------------------------------------

void ItemGrid::AddLine() {
    // The open edit is finished before a blank line and its empty LineState are appended at the
    // end.
    CommitEdit();
    m_table->insertRow(m_table->rowCount());
    m_lines.append(LineState{});
}

void ItemGrid::DeleteLine(int row) {
    if (row < 1 || row >= RowCount()) return;
    // The edit is dropped, not committed, since its line may be removed. The sole line's cell
    // editors survive emptying.
    CancelEdit();
    if (RowCount() == 2) {  // the last line is emptied, never removed
        for (int c = 0; c < ColumnCount(); ++c) writeCell(row, c, QString());
        m_lines[0].locks.clear();
        m_lines[0].data.clear();
        return;
    }
    m_table->removeRow(row - 1);
    m_lines.remove(row - 1);
}

void ItemGrid::deleteCurrentLine() {
    // When the owner deletes lines, F3 only raises DeleteLineKey. Otherwise the grid deletes the
    // line and raises LineDeleted with the old row, then CellChanged.
    if (m_ownerDeletesLines) {
        CancelEdit();
        emit DeleteLineKey();
        return;
    }
    const int row = CurrentRow();
    DeleteLine(row);
    emit LineDeleted(row);
    emit CellChanged();
}

bool ItemGrid::lineHasContent(int row) const {
    for (int c = 0; c < ColumnCount(); ++c)
        if (!GetCellText(row, c).trimmed().isEmpty()) return true;
    return false;
}

// --- editing ----------------------------------------------------------------------------

void ItemGrid::EditCurrentCell() { openEditor(QString(), true); }

// typed is the text of the key that opened the editor; keepText (F2 or a double click) starts from
// the cell's text instead.
void ItemGrid::openEditor(const QString& typed, bool keepText) {
    const int row = CurrentRow();
    const int column = CurrentColumn();
    if (m_editor || !isEditable(row, column)) return;
    const CellEditor kind = editorOf(row, column);
    const QString current = GetCellText(row, column);
    const QModelIndex index = m_table->model()->index(row - 1, column);
    m_table->scrollTo(index);
    if (kind.kind == PickListEditor) {
        m_pickBox->clear();
        m_pickBox->addItems(kind.items);
        const QString wanted = keepText ? current : typed;
        // The pick list starts on the item equal to the cell, then moves to the first item
        // beginning with the wanted text, ignoring case. Typing "c" over Cash and Charge picks
        // Cash; with no match it picks the first item.
        int at = m_pickBox->findText(current);
        if (!wanted.isEmpty())
            for (int i = 0; i < kind.items.size(); ++i)
                if (kind.items[i].startsWith(wanted, Qt::CaseInsensitive)) {
                    at = i;
                    break;
                }
        m_pickBox->setCurrentIndex(qMax(0, at));
        m_editor = m_pickBox;
    } else {
        // Number columns accept an optional minus, digits and one point, so "-12.5" passes and
        // "1e3" does not.
        static const QRegularExpression number(QStringLiteral(R"(^-?\d*\.?\d*$)"));
        m_textBox->setValidator(m_numberColumns.contains(column)
                                    ? new QRegularExpressionValidator(number, m_textBox)
                                    : nullptr);
        m_textBox->setMaxLength(m_maxLengths.value(column, kUnlimitedLength));
        m_textBox->setText(keepText ? current : QString());
        // A key that opens the editor replaces the cell's text: typing 5 over 12 starts the box
        // with 5.
        if (!keepText) m_textBox->insert(typed);
        m_editor = m_textBox;
    }
    m_editRow = row;
    m_editColumn = column;
    m_textBeforeEdit = current;
    m_editor->setGeometry(m_table->visualRect(index));
    m_editor->show();
    m_editor->setFocus();
}

QString ItemGrid::editorText() const {
    if (m_editor == m_pickBox) return m_pickBox->currentText();
    if (m_editor == m_textBox) return m_textBox->text();
    return QString();
}

void ItemGrid::closeEditor() {
    QWidget* editor = m_editor;
    // m_editor is cleared before the hide, so the focus-out that the hide causes no longer matches
    // in eventFilter and commits again.
    m_editor = nullptr;
    if (!editor) return;
    const bool hadFocus = editor->hasFocus();
    editor->hide();
    if (hadFocus) m_table->setFocus();
}

void ItemGrid::CancelEdit() { closeEditor(); }

bool ItemGrid::keepEditorText() {
    // A refused figure returns false and leaves the cell untouched; unchanged text returns true
    // without raising CellChanged.
    const QString text = editorText();
    closeEditor();
    if (refusesFigure(m_editRow, m_editColumn, text)) return false;
    if (text == GetCellText(m_editRow, m_editColumn)) return true;
    writeCell(m_editRow, m_editColumn, text);
    emit CellChanged();
    return true;
}

void ItemGrid::CommitEdit() {
    // m_committing blocks re-entry from a focus-out or a handler. While CellCommitted runs, it
    // also makes writeCell refuse a handler's beyond-limit figure on the edited line.
    if (!m_editor || m_committing) return;
    m_committing = true;
    m_commitRefused = false;
    const bool kept = keepEditorText();
    if (kept) emit CellCommitted();
    // It is cleared before the revert, so writeCell always takes the old text back.
    m_committing = false;
    if (kept && !m_commitRefused) return;
    // The cell goes back to what it held, and the cursor stays on it.
    if (m_commitRefused && GetCellText(m_editRow, m_editColumn) != m_textBeforeEdit) {
        writeCell(m_editRow, m_editColumn, m_textBeforeEdit);
        emit CellChanged();
    }
    m_commitRefused = false;
    // This tells FiguresWithinLimit the edit was refused. The cursor returns to the cell even if a
    // handler moved it, which also stops finishWithKey's advance.
    m_editRefused = true;
    SetCurrentCell(m_editRow, m_editColumn);
}

// --- keys -------------------------------------------------------------------------------

bool ItemGrid::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == m_table) return tableKey(key);
        if (watched == m_editor) return editorKey(key);
    } else if (event->type() == QEvent::MouseButtonPress && watched == m_table->viewport()) {
        // The press is seen before the table moves its current cell, so the edit lands on its own
        // cell.
        CommitEdit();
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == m_table->viewport()) {
        // It is queued so the editor opens after the table has handled the click and made the
        // clicked cell current.
        QMetaObject::invokeMethod(
            this, [this] { EditCurrentCell(); }, Qt::QueuedConnection);
    } else if (event->type() == QEvent::FocusOut && watched == m_editor && !m_committing) {
        // Leaving the grid finishes the edit, as Enter does; the pick list's own popup does not.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) CommitEdit();
    }
    return QWidget::eventFilter(watched, event);
}

bool ItemGrid::tableKey(QKeyEvent* event) {
    const int key = event->key();
    if (isEnterKey(key)) {
        finishWithKey(key, false);
        return true;
    }
    switch (key) {
        case Qt::Key_F3:
            deleteCurrentLine();
            return true;
        case Qt::Key_F2:
            EditCurrentCell();
            return true;
        // Arrows are consumed and handled by moveBy, which skips hidden columns and may add a
        // line.
        case Qt::Key_Up:
            moveBy(-1, 0);
            return true;
        case Qt::Key_Down:
            moveBy(1, 0);
            return true;
        case Qt::Key_Left:
            moveBy(0, -1);
            return true;
        case Qt::Key_Right:
            moveBy(0, 1);
            return true;
        default:
            break;
    }
    const QString text = event->text();
    // Keys not consumed here return false and reach the table.
    if (!text.isEmpty() && text.at(0).isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        openEditor(text, false);
        return true;
    }
    return false;
}

bool ItemGrid::editorKey(QKeyEvent* event) {
    const int key = event->key();
    if (isEnterKey(key)) {
        finishWithKey(key, true);
        return true;
    }
    switch (key) {
        case Qt::Key_Escape:
            // Esc is always consumed. EscapeLeavesCell keeps a text box's text without raising
            // CellCommitted and leaves a pick list open.
            if (m_escapeKey == EscapeDropsEdit) CancelEdit();
            if (m_escapeKey == EscapeLeavesCell && m_editor == m_textBox) keepEditorText();
            return true;
        case Qt::Key_F3:
            CancelEdit();
            deleteCurrentLine();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (m_editor == m_pickBox) return false;  // the pick list's own choice
            // In the text box, Up and Down finish the edit and move a line.
            CommitEdit();
            moveBy(key == Qt::Key_Up ? -1 : 1, 0);
            return true;
        default:
            return false;
    }
}

// Enter: finishes the edit (CellCommitted) or, with no edit open, raises GridKey; then
// moves on unless a handler moved the cursor.
void ItemGrid::finishWithKey(int key, bool editing) {
    // Any SetCurrentCell during the commit or a GridKey handler sets m_cursorPlaced and stops the
    // advance; this includes a refused commit's return to its cell.
    m_cursorPlaced = false;
    if (editing) {
        CommitEdit();
    } else {
        int code = key;
        emit GridKey(code);
    }
    if (!m_cursorPlaced) advance();
}

void ItemGrid::advance() {
    const int row = CurrentRow();
    if (row < 1) return;
    for (int c = CurrentColumn() + 1; c < ColumnCount(); ++c)
        if (isEditable(row, c)) return SetCurrentColumn(c);
    // On the last line a new line is added only when this one has content; a blank last line keeps
    // the cursor where it is.
    if (row == RowCount() - 1) {
        if (!lineHasContent(row)) return;
        AddLine();
    }
    int column = m_lineStart;
    while (column < ColumnCount() - 1 && IsColumnHidden(column)) ++column;
    SetCurrentCell(row + 1, column);
}

void ItemGrid::moveBy(int rows, int columns) {
    int row = CurrentRow() + rows;
    int column = CurrentColumn();
    if (row >= RowCount()) {
        if (!lineHasContent(CurrentRow())) return;
        AddLine();
    }
    if (row < 1) return;
    if (columns != 0) {
        // For example, at column 1 with column 2 hidden, Right lands on 3; running off either edge
        // leaves the cursor where it is.
        do {
            column += columns;
        } while (column >= 0 && column < ColumnCount() && IsColumnHidden(column));
        if (column < 0 || column >= ColumnCount()) return;
    }
    SetCurrentCell(row, column);
}

QWidget* ItemGrid::keyTarget() const {
    // Keys go to the open editor, or else to the table.
    return m_editor ? m_editor : static_cast<QWidget*>(m_table);
}
