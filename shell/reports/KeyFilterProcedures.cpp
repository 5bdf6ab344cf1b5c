/*
 * Key filters for the search boxes. Each returns 0 to drop a key or the code to keep it. Some also
 * change their reference argument for the caller.
 */
#include "shell/reports/KeyFilterProcedures.h"

QString DigitChars() { return QStringLiteral("1234567890"); }

QString LetterChars() { return QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"); }

int FilterAllowedKey(const QString& allowed, int& keyCode) {
    // Codes 97 to 122 ('a' to 'z') are lowered by 32 to 'A' to 'Z' in the caller's variable too;
    // 'b' (98) becomes 'B' (66).
    if (keyCode >= 97 && keyCode <= 122) keyCode -= 32;
    if (keyCode == 8 || keyCode == 9 || keyCode == 13 || keyCode == 27) return keyCode;
    // The range bound keeps the code within what a single QChar can hold.
    if (keyCode > 0 && keyCode <= 0xFFFF && allowed.contains(QChar(keyCode))) return keyCode;
    return 0;
}

int FilterNameSeparator(const QString& currentText, int& keyCode) {
    const bool comma = keyCode == ',';
    // On empty or blank text a comma or a space is dropped; any other key passes.
    if (currentText.trimmed().isEmpty()) return comma || keyCode == ' ' ? 0 : keyCode;
    if (comma && currentText.contains(QLatin1Char(','))) return 0;
    return keyCode;
}

bool StartsWithLetter(QString& text) {
    if (text.isEmpty()) return false;
    // The caller's text is cut to one character even when the result is false.
    text = text.left(1);
    const QChar c = text.at(0).toUpper();
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

QString TrimUpper(const QString& text) { return text.trimmed().toUpper(); }
