/*
 * Tests the access code cipher and the pass code window that uses it. CryptText enciphers in mode
 * "E" from a key and a start value, and deciphers in mode "D", reading the start back from the
 * text. The window tests log into a fresh test database, type a user and a code, and press Return.
 * A right code unloads the window and opens whatever window is registered as frmClearPatient,
 * while a wrong one raises a single message and leaves the entries in place. ScriptedMessages and
 * ModalScript record the messages and modal windows each test raises.
 */
#include <QLineEdit>
#include <QTest>

#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/ui/FormRegistry.h"
#include "services/ProgramContext.h"
#include "services/passcode/AccessCodeCipher.h"
#include "services/passcode/CryptText.h"
#include "services/passcode/frmPassCode.h"
#include "shell/PeripheryWindows.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

namespace {

// The key and start value shared by the cipher checks. The start appears as the first two hex
// digits of each enciphered text.
const QString kKey = QStringLiteral("BREATHEDEEPLY");
constexpr int kStart = 0xA7;

QString encipher(const QString& text, int start = kStart, const QString& key = kKey) {
    return CryptText(QStringLiteral("E"), key, text, start);
}
// Passes 0 as the start because deciphering takes it from the text itself, as the round trips
// under three different starts show.
QString decipher(const QString& text, const QString& key = kKey) {
    return CryptText(QStringLiteral("D"), key, text, 0);
}

// Stands in for the clear-patient window that the access code opens.
class StandInClearPatient : public Form {
    Q_OBJECT
protected:
    // Builds no controls; the tests only need a window whose class name ModalScript can report.
    void buildUi(QWidget*) override {}
};

// Fills both boxes; pressing Return in the password box triggers the check.
void enterCode(frmPassCode& window, const QString& user, const QString& code) {
    window.ui().txtUserID->setText(user);
    window.ui().txtPassword->setText(code);
    QTest::keyClick(window.ui().txtPassword, Qt::Key_Return);
}

}  // namespace

class TestPassCode : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void encipheredForm();
    void roundTripOfEveryCode();
    void valuesBelowSixteenTakeABlank();
    void keyIsReusedFromItsFirstLetter();
    void codesZeroAndTwoHundredFiftyFive();
    void onlyUpperCaseModesAreKnown();
    void rightCodeOpensTheClearPatientWindow();
    void wrongEntriesAreRefused_data();
    void wrongEntriesAreRefused();
    void missingCipherSettingIsReported();
    void escapeCloses();
    void windowsAreRegisteredByName();
};

void TestPassCode::encipheredForm() {
    // Empty text enciphers to the start value alone. Text too short to hold a start deciphers to
    // empty text.
    QCOMPARE(encipher(QString()), QStringLiteral("A7"));
    QCOMPARE(decipher(QStringLiteral("A7")), QString());
    QCOMPARE(decipher(QStringLiteral("A")), QString());
    // Worked out by hand from the cipher's rules; the demo access code of PA001.
    QCOMPARE(encipher(QStringLiteral("4827")), QStringLiteral("A79983F069"));
    const QString text = QStringLiteral("ACCESS CODE 29 / pulmo");
    const QString e = encipher(text);
    // Each character becomes two digits after the two digits of the start, so 22 characters give
    // 46.
    QCOMPARE(e.size(), 2 + 2 * text.size());
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F ]+$")).match(e).hasMatch());
}

void TestPassCode::roundTripOfEveryCode() {
    QString all;
    // Covers codes 1 to 254; codes 0 and 255 do not round-trip alike and are checked on their own
    // below.
    for (int code = 1; code <= 254; ++code) all += QChar(char16_t(code));
    // Uses starts of 0x10, 0xA7 and 0xFF, each with the long key and with a one-letter key that
    // repeats for every character.
    for (const int start : {0x10, kStart, 0xFF}) {
        QCOMPARE(decipher(encipher(all, start)), all);
        QCOMPARE(decipher(encipher(all, start, QStringLiteral("Q")), QStringLiteral("Q")), all);
    }
    // Each code alone too, where the chain is still the start value.
    for (int code = 1; code <= 254; ++code) {
        const QString one{QChar(char16_t(code))};
        QCOMPARE(decipher(encipher(one)), one);
    }
}

void TestPassCode::valuesBelowSixteenTakeABlank() {
    // (159 + 0xA7) mod 255 = 71, and 71 XOR 'B' = 5.
    const QString one{QChar(char16_t(159))};
    QCOMPARE(encipher(one), QStringLiteral("A7 5"));
    QCOMPARE(decipher(QStringLiteral("A7 5")), one);
}

// The 13-letter key is one letter short of the 14 characters, so the 14th character uses the key's
// first letter again. Appending A therefore changes nothing, while appending B does.
void TestPassCode::keyIsReusedFromItsFirstLetter() {
    const QString text = QStringLiteral("FOURTEEN CHARS");
    QCOMPARE(text.size(), 14);
    QCOMPARE(encipher(text, kStart, QStringLiteral("ABCDEFGHIJKLM")),
             encipher(text, kStart, QStringLiteral("ABCDEFGHIJKLMA")));
    QVERIFY(encipher(text, kStart, QStringLiteral("ABCDEFGHIJKLM")) !=
            encipher(text, kStart, QStringLiteral("ABCDEFGHIJKLMB")));
}

void TestPassCode::codesZeroAndTwoHundredFiftyFive() {
    const QString zero{QChar(char16_t(0))};
    const QString high{QChar(char16_t(255))};
    // With start 0xA7, codes 0 and 255 encipher alike and decipher to 255. With start 0xFF, code 0
    // comes back as 0.
    QCOMPARE(encipher(zero), encipher(high));
    QCOMPARE(decipher(encipher(zero)), high);
    QCOMPARE(decipher(encipher(zero, 0xFF)), zero);
}

void TestPassCode::onlyUpperCaseModesAreKnown() {
    // Only upper-case E and D are modes. Lower case, any other letter and empty text all return
    // empty text.
    for (const QString& mode :
         {QStringLiteral("e"), QStringLiteral("d"), QStringLiteral("X"), QString()})
        QCOMPARE(CryptText(mode, kKey, QStringLiteral("A79983F069"), kStart), QString());
}

void TestPassCode::rightCodeOpensTheClearPatientWindow() {
    // The logged-in database holds the enciphered codes the window checks entries against.
    TestDatabase t;
    t.logIn();
    FormRegistry::instance().registerWindow(QStringLiteral("frmClearPatient"),
                                            [] { return new StandInClearPatient; });
    ScriptedMessages messages;
    ModalScript modal;
    QString userSeenByClearing;
    // Runs while the opened window is shown, to read which user the pass code window had accepted
    // at that moment.
    modal.on(QStringLiteral("StandInClearPatient"), [&](Form&) {
        userSeenByClearing = FormRegistry::instance().get<frmPassCode>().ValidUserID;
    });
    frmPassCode& window = FormRegistry::instance().get<frmPassCode>();
    window.showModeless();
    // Blanks around the user id and the code are trimmed before the check.
    enterCode(window, QStringLiteral("  PA001 "), QStringLiteral(" 4827  "));
    QVERIFY(messages.calls().isEmpty());
    // A right code unloads the pass code window and raises no message.
    QVERIFY(!window.isLoaded());
    QCOMPARE(modal.opened(), QStringList{QStringLiteral("StandInClearPatient")});
    QCOMPARE(userSeenByClearing, QStringLiteral("PA001"));

    // A new opening forgets the accepted user.
    window.showModeless();
    QCOMPARE(window.ValidUserID, QString());
    QCOMPARE(window.ui().txtUserID->text(), QString());
    // The window comes from the registry, so it is unloaded by hand to leave no loaded window
    // behind.
    window.unload();
}

// Every row must be refused: a code one off, a right code under another user, the stored
// enciphered text typed as it is, and empty entries.
void TestPassCode::wrongEntriesAreRefused_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("code");
    QTest::newRow("wrong code") << "PA001"
                                << "4828";
    QTest::newRow("code of another user") << "PA002"
                                          << "4827";
    QTest::newRow("clear code as stored") << "PA001"
                                          << "A79983F069";
    QTest::newRow("empty") << ""
                           << "";
}

void TestPassCode::wrongEntriesAreRefused() {
    QFETCH(QString, user);
    QFETCH(QString, code);
    TestDatabase t;
    t.logIn();
    ScriptedMessages messages;
    ModalScript modal;
    frmPassCode& window = FormRegistry::instance().get<frmPassCode>();
    window.showModeless();
    enterCode(window, user, code);
    // Exactly one message is raised; the entries stay in the boxes for correcting, and no user is
    // accepted.
    QCOMPARE(messages.calls().size(), 1);
    QCOMPARE(messages.last().prompt, QStringLiteral("Invalid Password! (-)"));
    QCOMPARE(messages.last().title, QStringLiteral("Message"));
    QCOMPARE(messages.last().style, int(vbInformation));
    QVERIFY(window.isLoaded());
    QCOMPARE(window.ui().txtUserID->text(), user);
    QCOMPARE(window.ui().txtPassword->text(), code);
    QCOMPARE(window.ValidUserID, QString());
    QVERIFY(modal.opened().isEmpty());
    window.unload();
}

void TestPassCode::missingCipherSettingIsReported() {
    TestDatabase t;
    t.logIn();
    // A start value of 7 is reported with a message naming the settings table, and no user is
    // accepted.
    t.connection().execute(
        QStringLiteral("UPDATE CLINICAL_AREA.tbPulmoAccessCodeCipher SET StartValue = 7"));
    ScriptedMessages messages;
    frmPassCode& window = FormRegistry::instance().get<frmPassCode>();
    // The code is entered without the window being shown first.
    enterCode(window, QStringLiteral("PA001"), QStringLiteral("4827"));
    QCOMPARE(messages.calls().size(), 1);
    QVERIFY(messages.last().prompt.contains(QStringLiteral("tbPulmoAccessCodeCipher")));
    QCOMPARE(window.ValidUserID, QString());

    // With no settings row at all, loading the cipher throws instead of returning one.
    t.connection().execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbPulmoAccessCodeCipher"));
    QVERIFY_THROWS_EXCEPTION(db::DbError, loadAccessCodeCipher(t.connection()));
}

void TestPassCode::escapeCloses() {
    TestDatabase t;
    t.logIn();
    frmPassCode& window = FormRegistry::instance().get<frmPassCode>();
    // Pointers to members pick each text box in turn. Escape in either box closes the window, and
    // so does Escape on the window itself.
    for (auto box : {&frmPassCodeControls::txtUserID, &frmPassCodeControls::txtPassword}) {
        window.showModeless();
        QTest::keyClick(window.ui().*box, Qt::Key_Escape);
        QVERIFY(!window.isLoaded());
    }
    window.showModeless();
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(!window.isLoaded());
}

void TestPassCode::windowsAreRegisteredByName() {
    TestDatabase t;
    t.logIn();
    // Registers the windows under the names used to open them. Each name must yield a window whose
    // class name is the same.
    registerPeripheryWindows();
    for (const QString& name : {QStringLiteral("frmPassCode"), QStringLiteral("frmWalkInUpdate"),
                                QStringLiteral("frmSearchPatient")}) {
        QWidget* w = FormRegistry::instance().window(name);
        QVERIFY(w);
        QCOMPARE(QString::fromLatin1(w->metaObject()->className()), name);
    }
    // Looking up by name and by type gives the same instance.
    QCOMPARE(FormRegistry::instance().window(QStringLiteral("frmPassCode")),
             &FormRegistry::instance().get<frmPassCode>());
}

PULMODESK_TEST_MAIN(TestPassCode)
#include "tst_passcode.moc"
