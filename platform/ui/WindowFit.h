#pragma once

class QAbstractItemView;
class QWidget;

// Grows a window to what its layout and its title need (a fixed-size window keeps a fixed
// size, only larger), and its grids to show every column they hold (fitGridColumns), and
// keeps it inside the screen it shows on. A window not shown yet that its design gave no size
// is first sized as showing would size it, so it shows at the size its native window is made
// with.
void fitWindowToContent(QWidget* window);

// Keeps a shown window's title bar on a screen: when the window manager has framed the
// window with its title bar above the top of the screen (a window placed at the top-left
// corner and grown before the window manager had placed it), the window moves down until
// its title bar shows. A window without a frame yet, or maximized, is left as it is.
void keepTitleBarOnScreen(QWidget* window);

// A grid laid out in its window grows so that all its columns show without a horizontal
// scroll bar, as far as the screen leaves room, and a shown window grows with it. The grid
// helpers call it each time they size their columns (a search fills a list after the window
// showed).
void fitGridColumns(QAbstractItemView* grid);

// The width a window needs for its title to show whole in the title bar.
int titleBarWidth(const QWidget* window);

// Watches the text boxes under `root` (the boxes of one window, built at its load):
// - a read-only box takes the focus only when clicked, so Tab passes over it and the
//   window's first box is the first one the user can change;
// - a box laid out in a layout grows to show the whole text the program puts into it
//   (never beyond half the screen), and its window grows with it;
// - a drop-down list opens wide enough for its longest entry.
void watchTextBoxes(QWidget* root);

// Puts the focus into the window's first box the user can change (in Tab order), unless the
// window already gave the focus to a control of its own.
void focusFirstBox(QWidget* window);
