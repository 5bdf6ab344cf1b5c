#include "platform/components/KeyPress.h"

#include <QChar>

char32_t KeyPress::AllUppers(char32_t keyCode) {
    // One character in, one character out: a box's text keeps its length and cursor.
    return QChar::toUpper(keyCode);
}
