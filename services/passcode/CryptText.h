#pragma once

#include <QString>

// The department's text cipher, the format of the stored department access codes.
//
// A reversible cipher over single-byte character codes: every character is shifted by
// a running chain value (modulo 255), XORed with the key's letters taken cyclically and
// written as two upper-case hexadecimal characters, right-aligned (a value below 16 is
// a blank and one digit). The enciphered text opens with the start value in two
// hexadecimal digits, which also seeds the chain.
//
// mode "E" enciphers, "D" deciphers (compared exactly); any other mode gives "".
// The key must not be empty: with an empty key the result is "". The start value is
// used by "E" only (a deciphered text carries its own) and must lie in 16..255 so that
// it takes two hexadecimal digits.
QString CryptText(const QString& mode, const QString& key, const QString& text, int startValue);
