/*
 * Checks the rule that turns key codes into capitals. A data table runs KeyPress::AllUppers over
 * small and capital letters, digits, control codes, punctuation, letters with a tilde, the sharp s
 * and a value past the Unicode range. A widget test then gives a QLineEdit the
 * KeyFilters::upperCase filter. It confirms that typed keys and inserted text follow the same rule
 * and that the cursor ends just after the insertion.
 */
#include <QLineEdit>
#include <QTest>

#include "platform/components/KeyPress.h"
#include "platform/ui/KeyFilters.h"
#include "tests/support/TestMain.h"

class TestKeyPress : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void allUppers_data();
    void allUppers();
    void upperCaseBoxFollowsAllUppers();
};

void TestKeyPress::allUppers_data() {
    QTest::addColumn<uint>("key");
    QTest::addColumn<uint>("expected");
    // Codes go in as uint to match the declared columns, and each row name labels its case in the
    // test output.
    const auto row = [](const char* name, char32_t key, char32_t expected) {
        QTest::newRow(name) << uint(key) << uint(expected);
    };
    row("small a", U'a', U'A');
    row("small z", U'z', U'Z');
    row("capital M stays", U'M', U'M');
    row("digit 0", U'0', U'0');
    row("digit 9", U'9', U'9');
    // Control codes such as carriage return and backspace must pass through unchanged.
    row("Enter", 13, 13);
    row("Backspace", 8, 8);
    row("blank", U' ', U' ');
    row("comma", U',', U',');
    row("apostrophe", U'\'', U'\'');
    row("back-quote", U'`', U'`');
    row("n with tilde", U'ñ', U'Ñ');
    row("capital N with tilde stays", U'Ñ', U'Ñ');
    // The sharp s has a two-letter capital form, so the rule leaves it as the one character it
    // was.
    row("sharp s keeps one character", U'ß', U'ß');
    // 0x110000 is one past the largest Unicode code point, so it is no character and must come
    // back as given.
    row("beyond Unicode unchanged", 0x110000, 0x110000);
}

void TestKeyPress::allUppers() {
    QFETCH(uint, key);
    QFETCH(uint, expected);
    QCOMPARE(uint(KeyPress::AllUppers(char32_t(key))), expected);
}

// A box that upper-cases its keys uses the same rule, typed or pasted, and keeps its
// cursor where the user left it.
void TestKeyPress::upperCaseBoxFollowsAllUppers() {
    QLineEdit box;
    KeyFilters::upperCase(&box);
    QTest::keyClicks(&box, QStringLiteral("dela cruz, 2"));
    // The tilde letter is sent with an explicit key code and text, so the filter sees a non-ASCII
    // character arriving as a key press.
    QTest::sendKeyEvent(QTest::Click, &box, Qt::Key_Ntilde, QStringLiteral("ñ"), Qt::NoModifier);
    QCOMPARE(box.text(), QStringLiteral("DELA CRUZ, 2Ñ"));

    box.setCursorPosition(4);
    box.insert(QStringLiteral("ßx\U00010428"));  // a letter outside the basic plane, whole
    QCOMPARE(box.text(), QStringLiteral("DELAßX\U00010400 CRUZ, 2Ñ"));
    // The inserted text is four UTF-16 units (ß, X and the two units of the outside-plane letter),
    // so the cursor moves from 4 to 8.
    QCOMPARE(box.cursorPosition(), 4 + 4);
}

PULMODESK_TEST_MAIN(TestKeyPress)
#include "tst_keypress.moc"
