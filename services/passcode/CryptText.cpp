#include "services/passcode/CryptText.h"

namespace {

// The character's code in the single-byte character set; characters outside it read
// as '?', as the platform's conversion does.
int characterCode(QChar c) {
    const char16_t u = c.unicode();
    return u <= 0xFF ? static_cast<int>(u) : static_cast<int>('?');
}

// Advances the key position: 1, 2, ..., key length, then 1 again.
int nextKeyPosition(int position, int keyLength) { return position < keyLength ? position + 1 : 1; }

int keyCode(const QString& key, int position) { return characterCode(key.at(position - 1)); }

// Two characters: upper-case hexadecimal, right-aligned with a blank.
QString hexPair(int value) {
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char(' ')).toUpper();
}

// A hexadecimal number in the text; blanks are dropped and anything else reads as 0.
int hexValue(QString text) {
    text.remove(QLatin1Char(' '));
    bool ok = false;
    const int value = text.toInt(&ok, 16);
    return ok ? value : 0;
}

QString encipher(const QString& key, const QString& text, int startValue) {
    int chain = startValue;
    QString result = hexPair(startValue);
    int position = 0;
    for (const QChar c : text) {
        int v = (characterCode(c) + chain) % 255;
        position = nextKeyPosition(position, static_cast<int>(key.size()));
        v ^= keyCode(key, position);
        result += hexPair(v);
        chain = v;
    }
    return result;
}

QString decipher(const QString& key, const QString& text) {
    QString result;
    if (text.size() <= 2) return result;
    int chain = hexValue(text.left(2));
    int position = 0;
    for (qsizetype i = 2; i < text.size(); i += 2) {
        const int c = hexValue(text.mid(i, 2));
        position = nextKeyPosition(position, static_cast<int>(key.size()));
        const int d = keyCode(key, position) ^ c;
        const int code = d <= chain ? d + 255 - chain : d - chain;
        result += QChar(static_cast<char16_t>(code & 0xFF));
        chain = c;
    }
    return result;
}

}  // namespace

QString CryptText(const QString& mode, const QString& key, const QString& text, int startValue) {
    if (key.isEmpty() && !text.isEmpty()) return QString();
    if (mode == QLatin1String("E")) return encipher(key, text, startValue);
    if (mode == QLatin1String("D")) return decipher(key, text);
    return QString();
}
