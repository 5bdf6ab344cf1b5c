#pragma once

#include <QString>

// Small key filters of the search boxes. Key codes are the character codes of key presses
// (8 Backspace, 9 Tab, 13 Enter, 27 Esc).

QString DigitChars();   // "1234567890"
QString LetterChars();  // "ABCDEFGHIJKLMNOPQRSTUVWXYZ"

// Upper-cases a lower-case letter (in keyCode too); returns the code when it is one of the
// allowed characters or Backspace, Tab, Enter or Esc, otherwise 0.
int FilterAllowedKey(const QString& allowed, int& keyCode);
// Drops (0) a comma or blank as the first character of the text, and a second comma.
int FilterNameSeparator(const QString& currentText, int& keyCode);
// Cuts a non-empty text to its first character; true when that is a letter A to Z.
bool StartsWithLetter(QString& text);
// The text without leading and trailing blanks, in upper case.
QString TrimUpper(const QString& text);
