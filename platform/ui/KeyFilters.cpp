/*
 * Event filters and helpers that give the windows their shared keyboard behaviour. Each filter is
 * a QObject parented to the widget or the application it watches, so it goes when that object
 * goes. Enter is turned into a Tab sent to the field; Down hands the focus from a search box to
 * its list; Esc unloads or closes the window. One filter on the application swallows Alt presses
 * whose letter belongs to a disabled button of the same window, and its object name keeps it from
 * being installed twice.
 */
#include "platform/ui/KeyFilters.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>

#include "platform/components/KeyPress.h"
#include "platform/ui/Form.h"

namespace {

// Each character through the key-press component, surrogate pairs whole.
QString upperCased(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text.at(i).unicode();
        // A high surrogate followed by a low one is joined into one code point; a lone surrogate
        // goes through as its own code unit.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1)), ++i;
        result += QChar::fromUcs4(KeyPress::AllUppers(code));
    }
    return result;
}

class EnterMovesOn : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Any other key, Return included only through this test, reaches the field unchanged.
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        if (auto* w = qobject_cast<QWidget*>(watched)) {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(w, &tab);
        }
        // Returning true keeps Enter from the field and from the window's default button.
        return true;
    }
};

class DownEntersList : public QObject {
public:
    DownEntersList(QObject* parent, QAbstractItemView* list) : QObject(parent), m_list(list) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Down || !m_list) return false;
        m_list->setFocus();
        // A row chosen on an earlier visit stays chosen; an empty model only takes the focus.
        if (m_list->model() && m_list->model()->rowCount() > 0 && !m_list->currentIndex().isValid())
            m_list->setCurrentIndex(m_list->model()->index(0, 0));
        return true;
    }

private:
    // Not owned; a null list lets Down through untouched.
    QAbstractItemView* m_list;
};

class EscapeCloses : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w) return false;
        // A program window is unloaded through Form; any other top-level widget is simply closed.
        if (auto* form = qobject_cast<Form*>(w->window()))
            form->unload();
        else
            w->window()->close();
        return true;
    }
};

// Alt and a key, Shift allowed, as a mnemonic is pressed; Ctrl+Alt (AltGr on some keyboards)
// types a character and is no mnemonic.
bool isMnemonicPress(const QKeyEvent* key) {
    // The keypad flag is ignored, so a keypad key counts the same. Ctrl+Alt is refused because the
    // modifiers must match exactly.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return modifiers == Qt::AltModifier || modifiers == (Qt::AltModifier | Qt::ShiftModifier);
}

bool isMnemonicOfDisabledButton(const QWidget* window, int key) {
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // isEnabled is false too when a frame above the button is disabled. Buttons of other
        // top-level windows nested under this one are skipped.
        if (button->isEnabled() || button->window() != window) continue;
        const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
        // The mnemonic sequence is Alt plus the letter; only its key part is compared with the
        // pressed key.
        if (!mnemonic.isEmpty() && mnemonic[0].key() == key) return true;
    }
    return false;
}

// Qt leaves a disabled button's mnemonic out of the shortcuts, so the key press goes on to
// the focused box, which would type the letter.
class DisabledMnemonics : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        // Returning true swallows the press before the focused box can type the letter.
        return isMnemonicPress(key) &&
               isMnemonicOfDisabledButton(static_cast<QWidget*>(watched)->window(), key->key());
    }
};

const QString kDisabledMnemonicsName = QStringLiteral("disabledMnemonicsTypeNothing");

}  // namespace

namespace KeyFilters {

void disabledMnemonicsTypeNothing() {
    QCoreApplication* application = QCoreApplication::instance();
    // Without an application instance there is nothing to filter; a direct child carrying the name
    // means it is already installed.
    if (!application ||
        application->findChild<QObject*>(kDisabledMnemonicsName, Qt::FindDirectChildrenOnly))
        return;
    auto* filter = new DisabledMnemonics(application);
    filter->setObjectName(kDisabledMnemonicsName);
    application->installEventFilter(filter);
}

void enterMovesOn(QWidget* field) { field->installEventFilter(new EnterMovesOn(field)); }

void enterPressesNoButton(QWidget* window) {
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        // Only buttons that exist now are changed; buttons added later keep their defaults.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

void upperCase(QLineEdit* box) {
    // textEdited fires for user edits but not for setText, so the rewrite below does not call this
    // again.
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
        const QString upper = upperCased(text);
        // Leaving unchanged text alone keeps the cursor and the undo history as they are.
        if (upper == text) return;
        const int cursor = box->cursorPosition();
        box->setText(upper);
        box->setCursorPosition(cursor);
    });
}

void downEntersList(QLineEdit* box, QAbstractItemView* list) {
    box->installEventFilter(new DownEntersList(box, list));
}

void escapeCloses(QWidget* window) {
    auto* filter = new EscapeCloses(window);
    window->installEventFilter(filter);
    // One filter is shared by the window and the children it has now; children added later are not
    // watched.
    for (QWidget* child : window->findChildren<QWidget*>()) child->installEventFilter(filter);
}

bool isEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

bool userLeaves(const QFocusEvent* event) {
    // Other reasons, such as a window being activated, a popup or the program moving the focus,
    // return false.
    switch (event->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::MouseFocusReason:
        case Qt::ShortcutFocusReason:
            return true;
        default:
            return false;
    }
}

}  // namespace KeyFilters
