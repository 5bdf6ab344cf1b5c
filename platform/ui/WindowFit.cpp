#include "platform/ui/WindowFit.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>
#include <algorithm>

#include "platform/ui/ItemGrid.h"
#include "platform/ui/TwoLineHeader.h"

namespace {

QRect availableScreen(const QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768);
}

// Room the window frame takes around the client area on the usual desktops.
constexpr int kFrameWidth = 8;
constexpr int kTitleBarHeight = 32;
// The title bar's icon and its buttons.
constexpr int kTitleBarChrome = 110;

// A box that is part of a composite control (a spin box, an editable drop-down list, a
// grid's editor) is sized by that control.
bool isStandaloneBox(const QWidget* box) {
    for (const QWidget* w = box->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
            qobject_cast<const QAbstractItemView*>(w))
            return false;
    return true;
}

bool isReadOnly(const QWidget* box) {
    if (const auto* line = qobject_cast<const QLineEdit*>(box)) return line->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(box)) return text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(box)) return plain->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(box)) return spin->isReadOnly();
    return false;
}

void applyFocusPolicy(QWidget* box) {
    if (isReadOnly(box))
        box->setFocusPolicy(Qt::ClickFocus);
    else if (box->focusPolicy() == Qt::ClickFocus)
        box->setFocusPolicy(Qt::StrongFocus);
}

// The width a line box needs for its whole text: the text plus the box's frame and
// margins (what its size hint adds to its 17 characters).
int neededWidth(const QLineEdit* box) {
    const QFontMetrics metrics(box->font());
    const int chrome = box->sizeHint().width() - metrics.horizontalAdvance(QLatin1Char('x')) * 17;
    return metrics.horizontalAdvance(box->text()) + std::max(chrome, 8) + 2;
}

bool layoutHolds(const QLayout* layout, const QWidget* widget) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget) return true;
        if (item->layout() && layoutHolds(item->layout(), widget)) return true;
    }
    return false;
}

// Only a box its layout places may grow: one placed by hand would cover its neighbours.
bool isLaidOut(const QWidget* box) {
    const QWidget* parent = box->parentWidget();
    return parent && parent->layout() && layoutHolds(parent->layout(), box);
}

// The header whose sections are a grid's columns; null for a view without one.
QHeaderView* columnHeader(const QAbstractItemView* grid) {
    if (const auto* table = qobject_cast<const QTableView*>(grid)) return table->horizontalHeader();
    if (const auto* tree = qobject_cast<const QTreeView*>(grid)) return tree->header();
    return nullptr;
}

// What a grid shows around its columns: its frame, a table's row headings and the room of a
// vertical scroll bar (counted whenever one may appear, so a grid that fills up stays whole).
int gridChrome(const QAbstractItemView* grid) {
    int chrome = 2 * grid->frameWidth();
    if (const auto* table = qobject_cast<const QTableView*>(grid))
        if (!table->verticalHeader()->isHidden())
            chrome += table->verticalHeader()->sizeHint().width();
    if (grid->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        chrome += grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    return chrome;
}

// The width a column needs to show its heading and the values it holds.
int contentWidth(const QAbstractItemView* grid, const QHeaderView* header, int column) {
    return std::max(header->sectionSizeHint(column), grid->sizeHintForColumn(column));
}

// The last shown column, which the header stretches to the grid's width when it is asked to;
// -1 when none is stretched that way.
int stretchedLastColumn(const QHeaderView* header) {
    if (!header->stretchLastSection()) return -1;
    for (int v = header->count() - 1; v >= 0; --v)
        if (!header->isSectionHidden(header->logicalIndex(v))) return header->logicalIndex(v);
    return -1;
}

bool isStretched(const QHeaderView* header, int column) {
    return header->sectionResizeMode(column) == QHeaderView::Stretch ||
           column == stretchedLastColumn(header);
}

// The width a grid's shown columns take at their own sizes. A stretched column counts with
// what its heading and values need, so the sum does not follow the grid's own width.
int columnsWidth(const QAbstractItemView* grid, const QHeaderView* header) {
    int width = 0;
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c)) continue;
        width += isStretched(header, c)
                     ? std::max(contentWidth(grid, header, c), header->minimumSectionSize())
                     : header->sectionSize(c);
    }
    return width;
}

// Narrows the columns that are wider than their heading and values need, each by its share
// of what they have over it, until the columns take `excess` pixels less or none has more
// to give. While every column fits, the widths a window chose stay as they are.
void giveBackRoom(const QAbstractItemView* grid, QHeaderView* header, int excess) {
    // An entry grid keeps its widths: its cells are for what will be typed into them.
    if (qobject_cast<const ItemGrid*>(grid->parentWidget())) return;
    QList<int> spare(header->count(), 0);
    int totalSpare = 0;
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c) || isStretched(header, c)) continue;
        spare[c] = std::max(0, header->sectionSize(c) - contentWidth(grid, header, c));
        totalSpare += spare[c];
    }
    if (totalSpare == 0) return;
    const int taken = std::min(excess, totalSpare);
    // Each column's share rounded down, then the pixels left one by one, so that the columns
    // give back exactly what is missing.
    QList<int> cut(header->count(), 0);
    int given = 0;
    for (int c = 0; c < header->count(); ++c) {
        cut[c] = static_cast<int>(qint64(spare[c]) * taken / totalSpare);
        given += cut[c];
    }
    for (int c = 0; c < header->count() && given < taken; ++c) {
        if (cut[c] == spare[c]) continue;
        ++cut[c];
        ++given;
    }
    for (int c = 0; c < header->count(); ++c)
        if (cut[c] > 0) header->resizeSection(c, header->sectionSize(c) - cut[c]);
}

// Lets the layouts between a widget and its window count a new minimum size of the widget
// now (their minimum sizes), not at their next event. The window itself is left as it is.
void relayoutNow(QWidget* widget) {
    for (QWidget* w = widget->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        w->updateGeometry();
}

// The width the rest of a window's layout adds beside a widget: measured by giving the widget
// a very large minimum for a moment.
int widthBeside(QWidget* widget) {
    constexpr int kProbe = 100000;
    const int previous = widget->minimumWidth();
    widget->setMinimumWidth(kProbe);
    relayoutNow(widget);
    const int beside = widget->window()->layout()->totalMinimumSize().width() - kProbe;
    widget->setMinimumWidth(previous);
    relayoutNow(widget);
    return std::max(0, beside);
}

// Raises a grid's minimum width to its columns' whole width, up to what the screen leaves
// beside the rest of its window's layout; columns wider than they need give back room when
// the screen leaves too little. True when the grid's minimum changed.
bool widenGridToColumns(QAbstractItemView* grid) {
    QHeaderView* header = columnHeader(grid);
    QWidget* window = grid->window();
    if (!header || header->isHidden() || !isLaidOut(grid) || !window->layout()) return false;
    const int gridMinimum = std::max(grid->minimumWidth(), grid->minimumSizeHint().width());
    int wanted = columnsWidth(grid, header) + gridChrome(grid);
    if (wanted <= gridMinimum) return false;
    const int room = availableScreen(window).width() - 2 * kFrameWidth - widthBeside(grid);
    if (wanted > room) {
        giveBackRoom(grid, header, wanted - room);
        wanted = columnsWidth(grid, header) + gridChrome(grid);
    }
    // Still too wide: headings over shorter values break onto two lines.
    auto* headings = qobject_cast<TwoLineHeader*>(header);
    if (wanted > room && headings && !headings->twoLines()) {
        headings->setTwoLines(true);
        giveBackRoom(grid, header, wanted - room);
        wanted = columnsWidth(grid, header) + gridChrome(grid);
    }
    const int needed = std::min(wanted, room);
    if (needed <= gridMinimum) return false;
    grid->setMinimumWidth(needed);
    relayoutNow(grid);
    return true;
}

void growToText(QLineEdit* box) {
    if (!isLaidOut(box)) return;
    if (box->hasFocus() && !box->isReadOnly()) return;  // the user is typing
    const int limit = availableScreen(box->window()).width() / 2;
    const int needed = std::min(neededWidth(box), limit);
    if (needed <= box->minimumWidth()) return;
    box->setMinimumWidth(needed);
    fitWindowToContent(box->window());
}

// A drop-down list opens wide enough for its longest entry (an exam's whole name).
void widenDropDown(QComboBox* list) {
    QAbstractItemView* view = list->view();
    if (!view || list->count() == 0) return;
    const int limit = availableScreen(list->window()).width() / 2;
    const int needed = view->sizeHintForColumn(list->modelColumn()) +
                       view->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
    view->setMinimumWidth(std::min(needed, limit));
}

bool opensList(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->key() == Qt::Key_F4 || key->key() == Qt::Key_Space ||
           ((key->modifiers() & Qt::AltModifier) &&
            (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up));
}

class BoxWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ReadOnlyChange)
            if (auto* box = qobject_cast<QWidget*>(watched)) applyFocusPolicy(box);
        // Measured as the list opens (a click or a key), when its entries are there.
        if (event->type() == QEvent::MouseButtonPress || opensList(event))
            if (auto* list = qobject_cast<QComboBox*>(watched)) widenDropDown(list);
        return false;
    }
};

}  // namespace

int titleBarWidth(const QWidget* window) {
    if (window->windowTitle().isEmpty()) return 0;
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(window->windowTitle()) + kTitleBarChrome;
}

void fitWindowToContent(QWidget* window) {
    if (!window || !window->isWindow()) return;
    // A window its design gave no size takes now the size showing would give it. Sized as it
    // shows, after its native window was made, it would be placed by its client area, not by
    // its frame: at the top-left corner its title bar would open above the screen, where no
    // move tells keepTitleBarOnScreen of it.
    if (!window->isVisible() && !window->testAttribute(Qt::WA_Resized)) window->adjustSize();
    const QRect screen = availableScreen(window);
    const QSize room(screen.width() - 2 * kFrameWidth,
                     screen.height() - kTitleBarHeight - kFrameWidth);
    QSize needed(titleBarWidth(window), 0);
    if (QLayout* layout = window->layout()) {
        layout->activate();
        for (QAbstractItemView* grid : window->findChildren<QAbstractItemView*>())
            if (grid->window() == window) widenGridToColumns(grid);
        needed = needed.expandedTo(layout->totalMinimumSize());
    }
    const bool fixed = window->minimumSize() == window->maximumSize();
    const QSize target = window->size().expandedTo(needed).boundedTo(room);
    if (fixed) {
        if (target != window->size()) window->setFixedSize(target);
    } else {
        window->setMinimumSize(window->minimumSize().expandedTo(needed.boundedTo(room)));
        if (target != window->size()) window->resize(target);
    }
    // A window placed by its design, or grown while shown, stays on the screen.
    if (window->testAttribute(Qt::WA_Moved) || window->isVisible()) {
        QPoint at = window->pos();
        at.setX(std::max(screen.left(),
                         std::min(at.x(), screen.right() - kFrameWidth - window->width())));
        at.setY(std::max(screen.top(),
                         std::min(at.y(), screen.bottom() - kTitleBarHeight - window->height())));
        if (at != window->pos()) window->move(at);
    }
}

void keepTitleBarOnScreen(QWidget* window) {
    if (!window || !window->isWindow() || !window->isVisible()) return;
    if (window->isMaximized() || window->isFullScreen() || window->isMinimized()) return;
    const QRect frame = window->frameGeometry();
    if (frame.top() == window->geometry().top()) return;  // not framed (yet)
    // The title bar shows while its middle lies on a screen (a window may reach over two).
    const QPoint titleBar(frame.center().x(), frame.top());
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().contains(titleBar)) return;
    const QRect screen = availableScreen(window);
    if (frame.top() < screen.top())
        window->move(std::max(frame.left(), screen.left()), screen.top());
}

void fitGridColumns(QAbstractItemView* grid) {
    if (!grid || !grid->window()->isVisible()) return;  // the fit at showing does it
    if (widenGridToColumns(grid)) fitWindowToContent(grid->window());
}

void watchTextBoxes(QWidget* root) {
    auto* watcher = new BoxWatcher(root);
    for (QLineEdit* box : root->findChildren<QLineEdit*>()) {
        if (!isStandaloneBox(box)) continue;
        applyFocusPolicy(box);
        box->installEventFilter(watcher);
        QObject::connect(box, &QLineEdit::textChanged, watcher, [box] { growToText(box); });
        if (!box->text().isEmpty()) growToText(box);
    }
    for (QComboBox* list : root->findChildren<QComboBox*>()) list->installEventFilter(watcher);
    for (QTextEdit* box : root->findChildren<QTextEdit*>()) {
        applyFocusPolicy(box);
        box->installEventFilter(watcher);
    }
    for (QPlainTextEdit* box : root->findChildren<QPlainTextEdit*>()) {
        applyFocusPolicy(box);
        box->installEventFilter(watcher);
    }
}

void focusFirstBox(QWidget* window) {
    if (window->focusWidget()) return;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        const bool box = (qobject_cast<QLineEdit*>(w) && isStandaloneBox(w)) ||
                         qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                         qobject_cast<QAbstractSpinBox*>(w);
        if (!box || isReadOnly(w) || !w->isEnabled() || !w->isVisibleTo(window) ||
            !(w->focusPolicy() & Qt::TabFocus))
            continue;
        w->setFocus(Qt::OtherFocusReason);
        return;
    }
}
