/*
 * Runs the older assessment window: a patient name, a nine-row grid of eight item lines, and a
 * total. The table's own editors are switched off. A single QLineEdit, txtEntry, floats over the
 * current cell, and each change to its text is copied straight into that cell. Moving between
 * cells goes through leaveCell, MoveToNextCell and enterCell. m_leaving stops the table's FocusIn
 * from reopening the editor while leaveCell hands focus back. Key presses in the editor are
 * filtered by the column rules in olderassess, and Enter on a code runs the other-revenue look-up,
 * which fills code, name and price.
 */
#include "assessment/frmAssess.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <exception>

#include "assessment/OlderAssessmentGrid.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/MsgBox.h"
#include "services/ProgramContext.h"

namespace {

using namespace OlderAssessColumn;
using namespace olderassess;

// The listing asked of the code search in lookupOnce, whose chosen item is then read from its
// other-revenue record.
constexpr int kOtherRevenueSearch = 21;
// Widths in twips, one per column in enum order, converted with twips() when the grid is set up.
const QList<int> kColumnWidths = {200, 1000, 4000, 1000, 1000, 1000};
const QStringList kHeaders = {QString(),
                              QStringLiteral("Exam Code"),
                              QStringLiteral("Exam Name"),
                              QStringLiteral("Exam Price"),
                              QStringLiteral("Quantity"),
                              QStringLiteral("Amount")};

// Row 0 holds the captions and column Fixed is a margin; neither is ever edited or written by
// setCell.
bool isFixedCell(int row, int column) { return row < 1 || column < Code; }

}  // namespace

// --- layout -----------------------------------------------------------------------------

QWidget* frmAssess::buildItemsFrame(QWidget* parent) {
    auto* frame = new QGroupBox(parent);
    auto* layout = new QVBoxLayout(frame);
    m_ui.grdTable = newControl<QTableWidget>(frame, QStringLiteral("grdTable"));
    m_ui.grdTable->horizontalHeader()->hide();
    m_ui.grdTable->verticalHeader()->hide();
    // With NoEditTriggers the table never opens its own editor, so txtEntry is the only way to
    // edit a cell.
    m_ui.grdTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ui.grdTable->setSelectionMode(QAbstractItemView::SingleSelection);
    // The filter on the table is needed for its FocusIn, which opens the editor when focus arrives
    // from outside.
    m_ui.grdTable->installEventFilter(this);
    layout->addWidget(m_ui.grdTable, 1);

    // The editor is a child of the viewport, so the rectangle from visualItemRect places it
    // exactly over the cell.
    m_ui.txtEntry = newControl<QLineEdit>(m_ui.grdTable->viewport(), QStringLiteral("txtEntry"));
    m_ui.txtEntry->setFrame(false);
    m_ui.txtEntry->setStyleSheet(QStringLiteral("background: cyan; border: none;"));
    m_ui.txtEntry->hide();
    m_ui.txtEntry->installEventFilter(this);

    auto* total = new QHBoxLayout();
    m_ui.txtGross = newControl<QLineEdit>(frame, QStringLiteral("txtGross"));
    m_ui.txtGross->setReadOnly(true);
    m_ui.txtGross->setAlignment(Qt::AlignRight);
    m_ui.txtGross->setMaximumWidth(twips(1600));
    total->addStretch(1);
    total->addWidget(new QLabel(QStringLiteral("Total Amount"), frame));
    total->addWidget(m_ui.txtGross);
    layout->addLayout(total);

    connect(m_ui.grdTable, &QTableWidget::currentCellChanged, this,
            [this](int newRow, int newColumn) {
                // A move onto a fixed cell is pushed to row 1 or column Code at the least;
                // clicking (0, 3) lands on (1, 3), and leave and enter then run in the nested
                // signal from that call.
                if (isFixedCell(newRow, newColumn)) {
                    m_ui.grdTable->setCurrentCell(qMax(newRow, 1), qMax(newColumn, int(Code)));
                    return;
                }
                leaveCell();
                enterCell();
            });
    // A click on the cell that is already current changes no cell, so it reopens the editor
    // directly.
    connect(m_ui.grdTable, &QTableWidget::cellClicked, this, [this] { enterCell(); });
    connect(m_ui.txtEntry, &QLineEdit::textChanged, this,
            [this](const QString& text) { setCell(row(), column(), text); });
    return frame;
}

void frmAssess::buildUi(QWidget* content) {
    setWindowTitle(QString());
    auto* layout = new QVBoxLayout(content);

    auto* nameFrame = new QGroupBox(QStringLiteral("Patient's Name"), content);
    auto* nameLayout = new QHBoxLayout(nameFrame);
    m_ui.txtSname = newControl<QLineEdit>(nameFrame, QStringLiteral("txtSname"));
    m_ui.txtSname->setMaxLength(30);
    nameLayout->addWidget(new QLabel(QStringLiteral("Name "), nameFrame));
    nameLayout->addWidget(m_ui.txtSname, 1);
    layout->addWidget(nameFrame);
    layout->addWidget(buildItemsFrame(content), 1);

    // The buttons of this older entry do nothing.
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    m_ui.cmdSave =
        newControl<QPushButton>(content, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    m_ui.cmdPrint =
        newControl<QPushButton>(content, QStringLiteral("cmdPrint"), QStringLiteral("Save/&Print"));
    m_ui.cmdClose =
        newControl<QPushButton>(content, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    for (QPushButton* b : {m_ui.cmdSave, m_ui.cmdPrint, m_ui.cmdClose}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
}

void frmAssess::onLoad() { InitAssessmentGrid(); }

void frmAssess::InitAssessmentGrid() {
    QTableWidget& grid = *m_ui.grdTable;
    // Signals are blocked so that setting up items and the final setCurrentCell do not open the
    // editor before the window has focus.
    const QSignalBlocker quiet(grid);
    grid.setColumnCount(Count);
    grid.setRowCount(kOlderAssessmentRows);
    int width = 0;
    for (int c = 0; c < Count; ++c) {
        grid.setColumnWidth(c, twips(kColumnWidths[c]));
        width += twips(kColumnWidths[c]);
        for (int r = 0; r < kOlderAssessmentRows; ++r) {
            // The header views are hidden, so row 0 carries the column captions as ordinary items.
            auto* item = new QTableWidgetItem(r == 0 ? kHeaders[c] : QString());
            if (isFixedCell(r, c)) {
                item->setFlags(Qt::NoItemFlags);
                item->setBackground(palette().button());
                item->setForeground(palette().buttonText());
            }
            grid.setItem(r, c, item);
        }
    }
    // The minimum size fits all six columns and all nine rows, so the grid never scrolls.
    grid.setMinimumSize(width + 2 * grid.frameWidth(),
                        grid.rowHeight(0) * kOlderAssessmentRows + 2 * grid.frameWidth());
    grid.setCurrentCell(1, Code);
}

// --- cells ------------------------------------------------------------------------------

int frmAssess::row() const { return m_ui.grdTable->currentRow(); }
int frmAssess::column() const { return m_ui.grdTable->currentColumn(); }

QString frmAssess::cellText(int r, int c) const {
    if (!m_ui.grdTable) return QString();
    const QTableWidgetItem* item = m_ui.grdTable->item(r, c);
    return item ? item->text() : QString();
}

void frmAssess::setCell(int r, int c, const QString& text) {
    if (isFixedCell(r, c)) return;
    // A missing item is left alone, so the call does nothing before InitAssessmentGrid has run.
    if (QTableWidgetItem* item = m_ui.grdTable->item(r, c)) item->setText(text);
}

void frmAssess::enterCell() {
    // Nothing opens on the captions, the margin or the locked Name column.
    if (isFixedCell(row(), column()) || olderAssessColumnRule(column()).locked) return;
    QTableWidget& grid = *m_ui.grdTable;
    QLineEdit& editor = *m_ui.txtEntry;
    editor.setGeometry(grid.visualItemRect(grid.item(row(), column())));
    editor.setText(cellText(row(), column()));
    editor.show();
    editor.selectAll();
    editor.setFocus();
    // Prices come from the look-up and amounts from the quantity: the editor moves on.
    if (column() == Price || column() == Amount) moveOn();
}

void frmAssess::leaveCell() {
    m_ui.txtEntry->hide();
    // m_leaving is true only while focus returns to the table, so the FocusIn handler does not
    // reopen the editor that was just hidden.
    m_leaving = true;
    m_ui.grdTable->setFocus();
    m_leaving = false;
}

void frmAssess::moveOn() {
    leaveCell();
    if (MoveToNextCell()) enterCell();
}

bool frmAssess::MoveToNextCell() {
    const std::optional<GridCell> next = nextEditableCell({row(), column()});
    if (!next) {
        // The last editable cell is Amount on row 8, so there is no cell after it; focus goes to
        // Save and the editor stays closed.
        MsgBox(QStringLiteral("Data entry is limited to 8 items only."), vbInformation);
        m_ui.cmdSave->setFocus();
        return false;
    }
    // Blocked, so currentCellChanged does not also run leave and enter; moveOn opens the editor
    // itself.
    const QSignalBlocker quiet(m_ui.grdTable);
    m_ui.grdTable->setCurrentCell(next->row, next->column);
    return true;
}

// --- keys in the editor -----------------------------------------------------------------

bool frmAssess::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_ui.grdTable && event->type() == QEvent::FocusIn) {
        if (!m_leaving) enterCell();
        // Returns false so the table still receives its focus.
        return false;
    }
    if (watched != m_ui.txtEntry || event->type() != QEvent::KeyPress)
        return FormWithControls::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    bool handled = false;
    // An exception from a key handler is shown, handled stays false, and the key then reaches the
    // editor as usual.
    runShowingErrors(
        [&] { handled = editorKeyDown(key->key()) || editorKeyPress(key->key(), key->text()); });
    return handled;
}

bool frmAssess::editorKeyDown(int key) {
    int target = row();
    // Up stops at row 1 and Down at row 8; at those edges the arrow is still swallowed, so the
    // editor does not move.
    if (key == Qt::Key_Up && row() >= 2)
        --target;
    else if (key == Qt::Key_Down && row() < kOlderAssessmentRows - 1)
        ++target;
    else
        return key == Qt::Key_Up || key == Qt::Key_Down;
    leaveCell();
    {
        // Blocked for the same reason as in MoveToNextCell: leave and enter are run here
        // explicitly.
        const QSignalBlocker quiet(m_ui.grdTable);
        m_ui.grdTable->setCurrentCell(target, column());
    }
    enterCell();
    return true;
}

bool frmAssess::editorKeyPress(int key, const QString& text) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        confirmCell();
        return true;
    }
    if (key == Qt::Key_Escape) {
        leaveCell();
        return true;
    }
    // Keys with no text, or with a control character such as Backspace, go to the editor as usual.
    if (text.isEmpty() || text.at(0) < QLatin1Char(' ')) return false;  // control keys pass
    const QString accepted = filteredKey(column(), text);
    // A key the filter left unchanged is typed by the editor itself; a changed key is inserted in
    // its place, so "a" in Code becomes "A", and "x" in Quantity inserts nothing and is dropped.
    if (accepted == text) return false;
    m_ui.txtEntry->insert(accepted);
    return true;
}

// Enter in the editor.
void frmAssess::confirmCell() {
    const int c = column();
    // Price and Amount texts are rewritten in amount form when confirmed; a confirmed Quantity
    // recomputes its line's Amount first.
    if (c == Price) setCell(row(), Price, asAmount(cellText(row(), Price)));
    if (c == Quantity) ComputeRowAmount();
    if (c == Amount) setCell(row(), Amount, asAmount(cellText(row(), Amount)));
    // The total is rebuilt only when an amount may have changed.
    if (c == Quantity || c == Amount) ComputeGrossTotal();
    // Only Code has a look-up, and it moves on only when an item is taken; every other column
    // moves on at once.
    if (olderAssessColumnRule(c).lookup)
        CommitCodeCell(cellText(row(), c));
    else
        moveOn();
}

// --- amounts ----------------------------------------------------------------------------

void frmAssess::ComputeRowAmount() {
    setCell(row(), Amount, lineAmount(cellText(row(), Price), cellText(row(), Quantity)));
}

void frmAssess::ComputeGrossTotal() {
    QStringList amounts;
    // Rows 1 to 8 are summed; amounts that are blank or unreadable are read by their leading
    // number.
    for (int r = 1; r < kOlderAssessmentRows; ++r) amounts << cellText(r, Amount);
    m_ui.txtGross->setText(grossTotal(amounts));
}

// --- the item look-up -------------------------------------------------------------------

bool frmAssess::IsExamAlreadySelected(int line, const QString& code) const {
    QStringList codes;
    // codes[0] is row 1's code, which matches the 1-based line that isCodeOnAnotherLine expects.
    for (int r = 1; r < kOlderAssessmentRows; ++r) codes << cellText(r, Code);
    return isCodeOnAnotherLine(codes, line, code);
}

void frmAssess::CommitCodeCell(const QString& code) {
    if (column() != Code) return;
    // A failed or refused look-up leaves the editor on the code cell.
    if (LookupOtherRevenueItem(code)) moveOn();
}

bool frmAssess::LookupOtherRevenueItem(const QString& code) {
    try {
        return lookupRepeatingAfterMissingRecord(
            code, kLookupRepeatsAfterMissingRecord,
            [this](const QString& key) { return lookupOnce(key); });
    } catch (const std::exception& error) {
        MsgBox(QString::fromUtf8(error.what()), vbCritical);
        return false;
    }
}

bool frmAssess::lookupOnce(const QString& code) {
    clsCodeSearch& search = *Program().CodeSearch;
    search.SearchMode = true;
    // With the section cleared, items of every section can be chosen.
    search.OtherSectionID.clear();  // items of every section
    // False means nothing was chosen, and the cell keeps its typed text.
    if (!search.SearchListing(code, kOtherRevenueSearch)) return false;
    const clsCodeSearch::OtherRevenueEntry item = search.OtherRevenueRecord;
    // The chosen code is compared with the other seven lines, not with the code typed into this
    // one.
    if (IsExamAlreadySelected(row(), item.ResultCode)) {
        MsgBox(QStringLiteral("Exam already selected."), vbExclamation,
               QStringLiteral("Assessment"));
        // The editor is closed before the cell is cleared, so it reopens showing the now empty
        // cell.
        leaveCell();
        setCell(row(), column(), QString());
        enterCell();
        return false;
    }
    setCell(row(), Code, item.ResultCode);
    setCell(row(), Name, item.OtherRevenue);
    // The price cell is filled from the item's first rate.
    setCell(row(), Price, item.RateA.toString());
    return true;
}
