#include <QLineEdit>
#include <QtTest>

#include "app/platform/ui/Form.h"
#include "app/platform/ui/FormRegistry.h"
#include "app/platform/ui/KeyFilters.h"
#include "app/platform/ui/MsgBox.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"

// A window as the program writes them: a member that must survive unloading and a
// control other windows touch.
class frmSample : public Form {
    Q_OBJECT
public:
    QString Result;  // a public property
    int loads = 0;
    int unloads = 0;
    QLineEdit* txtCode() { ensureLoaded(); return m_txtCode; }

protected:
    void buildUi(QWidget* content) override {
        m_txtCode = new QLineEdit(content);
        KeyFilters::upperCase(m_txtCode);
        KeyFilters::escapeCloses(this);
    }
    void onLoad() override { ++loads; }
    void onUnload() override { ++unloads; }

private:
    QLineEdit* m_txtCode = nullptr;
};

class TestForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { FormRegistry::instance().clear(); }
    void oneInstancePerWindow();
    void touchingAControlLoadsWithoutShowing();
    void membersSurviveUnloadingControlsDoNot();
    void modalHookActsInsideTheWindow();
    void escapeClosesAndUpperCaseBoxes();
    void messageBoxesCarryTheProgramTitle();
    void unknownWindowNameGetsTheNotice();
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
    QCOMPARE(f.Result, QStringLiteral("kept"));
    QCOMPARE(f.txtCode()->text(), QString());  // a fresh control on the next load
    QCOMPARE(f.loads, 2);
}

void TestForm::modalHookActsInsideTheWindow() {
    ModalScript modal;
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
    QTest::keyClick(f.txtCode(), Qt::Key_Escape);
    QVERIFY(!f.isLoaded());
    QVERIFY(!f.isVisible());
}

void TestForm::messageBoxesCarryTheProgramTitle() {
    ScriptedMessages messages;
    messages.answer(vbNo);
    QCOMPARE(MsgBox(QStringLiteral("Are you sure?"), vbYesNo + vbQuestion), int(vbNo));
    QCOMPARE(MsgBox(QStringLiteral("Saved."), vbInformation, QStringLiteral("Message")), int(vbOK));
    QCOMPARE(messages.calls().at(0).title, programTitle());
    QCOMPARE(messages.calls().at(1).title, QStringLiteral("Message"));
}

void TestForm::unknownWindowNameGetsTheNotice() {
    ScriptedMessages messages;
    QVERIFY(FormRegistry::instance().windowOrNotice(QStringLiteral("frmNotBuiltYet")) == nullptr);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("This window is not available yet.")});
    FormRegistry::instance().registerWindow(QStringLiteral("frmSampleByName"), [] { return new frmSample(); });
    QWidget* w = FormRegistry::instance().windowOrNotice(QStringLiteral("frmSampleByName"));
    QVERIFY(qobject_cast<frmSample*>(w));
    QCOMPARE(FormRegistry::instance().window(QStringLiteral("frmSampleByName")), w);
}

QTEST_MAIN(TestForm)
#include "tst_form.moc"
