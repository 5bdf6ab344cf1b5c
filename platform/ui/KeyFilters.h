#pragma once

#include <QObject>

class QAbstractItemView;
class QFocusEvent;
class QKeyEvent;
class QLineEdit;
class QWidget;

// Keyboard conventions shared by the windows.
namespace KeyFilters {

// Enter (or Return) moves the focus to the next field, as Tab does; the field itself
// and the window's default button do not see it.
void enterMovesOn(QWidget* field);
// Every typed letter is upper-cased (search and code boxes).
void upperCase(QLineEdit* box);
// Down arrow in a search box moves into its list and selects the first row.
void downEntersList(QLineEdit* box, QAbstractItemView* list);
// Esc closes (unloads) the window the widget lives in.
void escapeCloses(QWidget* window);
// Enter belongs to the window's boxes: no push button under `window` (made so far) takes
// it as the dialog's default button, so Enter in a box never clicks a button of the window.
void enterPressesNoButton(QWidget* window);

// The mnemonic of a button the user cannot press (disabled, or in a disabled frame), Alt and
// its underlined letter, does nothing in the button's window: the letter is not typed into the
// box that has the focus. Installed once for the whole program; every window asks for it.
void disabledMnemonicsTypeNothing();

// The key is Enter or Return.
bool isEnter(const QKeyEvent* key);
// The focus left a field because the user moved it: Tab (or Enter, which moves on as Tab
// does), Shift+Tab, the mouse or a shortcut. A field's leave checks run then, not when a
// button or the program moves the focus.
bool userLeaves(const QFocusEvent* event);

}  // namespace KeyFilters
