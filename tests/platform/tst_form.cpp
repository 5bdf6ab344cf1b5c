/*
 * Tests the window framework through a sample window. The registry hands out one instance per
 * window type. A window builds its controls the first time ui() is reached and drops them on
 * unload, while its plain members keep their values. A modal show runs a scripted hook inside the
 * open window. Key filters upper-case typed text and close the window on Esc, message boxes take
 * the program title by default, and hand-overs reach only registered windows of the matching type.
 * The cleanup slot empties the registry after each test, so every test starts with a new window
 * and zero counts.
 */
#include <QLineEdit>
#include <QTest>

#include "platform/ui/Form.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/HandOver.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MsgBox.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestMain.h"

// The values handed to frmSample; takeHandOver copies code into Result.
struct SampleHandOver {
    QString code;
};

// A window as the program writes them: a member that must survive unloading, a control
// other windows touch through ui(), and a typed hand-over.
struct frmSampleControls {
    QLineEdit* txtCode = nullptr;
};
class frmSample : public FormWithControls<frmSampleControls>,
                  public HandOverTarget<SampleHandOver> {
    Q_OBJECT
public:
    // A plain member, so setting it does not load the window, and it survives unloading.
    QString Result;  // a public property
    // Count the onLoad and onUnload calls, so tests can tell how often the controls were built.
    int loads = 0;
    int unloads = 0;
    // Goes through ui(), so calling it on an unloaded window first builds the controls.
    QLineEdit* txtCode() { return ui().txtCode; }
    void takeHandOver(const SampleHandOver& values) override { Result = values.code; }

protected:
    // Runs on every load, so each load makes a new txtCode and installs both key filters again.
    void buildUi(QWidget* content) override {
        m_ui.txtCode = newControl<QLineEdit>(content, QStringLiteral("txtCode"));
        KeyFilters::upperCase(m_ui.txtCode);
        KeyFilters::escapeCloses(this);
    }
    void onLoad() override { ++loads; }
    void onUnload() override { ++unloads; }
};

// A registered window that takes no hand-over.
class frmPlain : public Form {
    Q_OBJECT
protected:
    void buildUi(QWidget*) override {}
};

class TestForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Without this, the next test's get<frmSample>() would return the old window, with its counts
    // already raised.
    void cleanup() { FormRegistry::instance().clear(); }
    void oneInstancePerWindow();
    void touchingAControlLoadsWithoutShowing();
    void membersSurviveUnloadingControlsDoNot();
    void modalHookActsInsideTheWindow();
    void escapeClosesAndUpperCaseBoxes();
    void messageBoxesCarryTheProgramTitle();
    void unknownWindowNameGetsTheNotice();
    void handOverReachesOnlyAWindowThatTakesIt();
};

void TestForm::oneInstancePerWindow() {
    frmSample& a = FormRegistry::instance().get<frmSample>();
    frmSample& b = FormRegistry::instance().get<frmSample>();
    QCOMPARE(&a, &b);
}

void TestForm::touchingAControlLoadsWithoutShowing() {
    frmSample& f = FormRegistry::instance().get<frmSample>();
    f.Result = QStringLiteral("set before load");  // a property does not load the window
    QVERIFY(!f.isLoaded());
    f.txtCode()->setText(QStringLiteral("abc"));
    QVERIFY(f.isLoaded());
    QVERIFY(!f.isVisible());
    QCOMPARE(f.loads, 1);
    // A second access to a loaded window does not call onLoad again.
    f.txtCode();
    QCOMPARE(f.loads, 1);
}

void TestForm::membersSurviveUnloadingControlsDoNot() {
    frmSample& f = FormRegistry::instance().get<frmSample>();
    f.txtCode()->setText(QStringLiteral("X1"));
    f.Result = QStringLiteral("kept");
    QVERIFY(f.unload());
    QCOMPARE(f.unloads, 1);
    QVERIFY(!f.isLoaded());
    QVERIFY(f.ui().txtCode != nullptr);  // ui() loads again: the old pointer is never handed out
    QVERIFY(f.unload());
    QCOMPARE(f.Result, QStringLiteral("kept"));
    QCOMPARE(f.txtCode()->text(), QString());  // a fresh control on the next load
    // Three loads: one from the setText, one from ui() after the first unload, and one from
    // txtCode() after the second unload.
    QCOMPARE(f.loads, 3);
    QCOMPARE(f.txtCode()->objectName(), QStringLiteral("txtCode"));
}

void TestForm::modalHookActsInsideTheWindow() {
    ModalScript modal;
    // The hook runs while showModal is waiting, with the window already visible; unloading there
    // closes it, so showModal returns with Result set.
    modal.on<frmSample>([](frmSample& f) {
        QVERIFY(f.isVisible());
        f.Result = QStringLiteral("picked");
        f.unload();
    });
    frmSample& f = FormRegistry::instance().get<frmSample>();
    f.showModal();
    QCOMPARE(f.Result, QStringLiteral("picked"));
    QVERIFY(!f.isVisible());
    QCOMPARE(modal.opened(), QStringList{QStringLiteral("frmSample")});
}

void TestForm::escapeClosesAndUpperCaseBoxes() {
    frmSample& f = FormRegistry::instance().get<frmSample>();
    f.showModeless();
    QTest::keyClicks(f.txtCode(), QStringLiteral("ab1c"));
    QCOMPARE(f.txtCode()->text(), QStringLiteral("AB1C"));
    // The window's escapeCloses filter catches Esc from the line edit and unloads the window as
    // well as hiding it.
    QTest::keyClick(f.txtCode(), Qt::Key_Escape);
    QVERIFY(!f.isLoaded());
    QVERIFY(!f.isVisible());
}

void TestForm::messageBoxesCarryTheProgramTitle() {
    ScriptedMessages messages;
    messages.answer(vbNo);
    // Only one answer is scripted, and this first box takes it.
    QCOMPARE(MsgBox(QStringLiteral("Are you sure?"), vbYesNo + vbQuestion), int(vbNo));
    QCOMPARE(MsgBox(QStringLiteral("Saved."), vbInformation, QStringLiteral("Message")), int(vbOK));
    // With no title argument MsgBox uses programTitle(); an explicit title is used as given.
    QCOMPARE(messages.calls().at(0).title, programTitle());
    QCOMPARE(messages.calls().at(1).title, QStringLiteral("Message"));
}

void TestForm::unknownWindowNameGetsTheNotice() {
    ScriptedMessages messages;
    QVERIFY(FormRegistry::instance().windowOrNotice(QStringLiteral("frmNotBuiltYet")) == nullptr);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("This window is not available yet.")});
    FormRegistry::instance().registerWindow(QStringLiteral("frmSampleByName"),
                                            [] { return new frmSample(); });
    QWidget* w = FormRegistry::instance().windowOrNotice(QStringLiteral("frmSampleByName"));
    QVERIFY(qobject_cast<frmSample*>(w));
    // window() returns the instance windowOrNotice created, so the factory is not called a second
    // time for the name.
    QCOMPARE(FormRegistry::instance().window(QStringLiteral("frmSampleByName")), w);
}

void TestForm::handOverReachesOnlyAWindowThatTakesIt() {
    ScriptedMessages messages;
    FormRegistry& registry = FormRegistry::instance();
    registry.registerWindow<frmSample>();
    registry.registerWindow<frmPlain>();
    Form* shown = handOverTo(QStringLiteral("frmSample"), SampleHandOver{QStringLiteral("X9")});
    // handOverTo looks the name up in the registry, so the window that gets the values is the one
    // get<frmSample>() returns.
    QCOMPARE(shown, static_cast<Form*>(&registry.get<frmSample>()));
    QCOMPARE(registry.get<frmSample>().Result, QStringLiteral("X9"));
    QVERIFY(messages.texts().isEmpty());
    // Not part of the program yet, or a window that takes other values: the notice, nothing handed.
    QVERIFY(handOverTo(QStringLiteral("frmNotBuiltYet"), SampleHandOver{}) == nullptr);
    // frmPlain is registered but is no HandOverTarget<SampleHandOver>, so it draws the same notice
    // as an unknown name.
    QVERIFY(handOverTo(QStringLiteral("frmPlain"), SampleHandOver{}) == nullptr);
    QCOMPARE(messages.texts(), QStringList(2, QStringLiteral("This window is not available yet.")));
}

PULMODESK_TEST_MAIN(TestForm)
#include "tst_form.moc"
