#pragma once

#include <QByteArray>

// A secret for tests that look for it in this process's memory. It is kept with each byte
// moved up by one, so that the test's own copy never matches what it looks for; the plain
// text exists only where the code under test puts it.
class ShiftedSecret {
public:
    // A fresh ASCII password of letters and digits, different at each call.
    ShiftedSecret();

    int size() const { return int(m_shifted.size()); }
    // The plain character at `i`, for typing it key by key.
    char at(int i) const { return char(m_shifted.at(i) - 1); }

    // How many times the secret stands in the readable memory of this process, as UTF-8 text
    // and as UTF-16 text.
    int occurrencesInMemory() const;

private:
    QByteArray m_shifted;
};
