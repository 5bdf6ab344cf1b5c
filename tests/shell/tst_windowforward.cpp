// A window that is already open is only brought forward when it is opened again, whichever
// command opens it and in whatever mode: it keeps its mode and what the user typed, and the
// command that asked for it is free again at once.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "platform/ui/FormRegistry.h"
#include "shell/Startup.h"
#include "shell/frmMainMenu.h"
#include "shell/mainwindow/NavigationBar.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/TestMain.h"
#include "ward/SupplyRequestForm.h"

namespace {

void makeActive(QWidget* window) {
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

}  // namespace

class TestWindowForward : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { FormRegistry::instance().clear(); }
    void navigationButtonBringsTheModelessWindowForward_data();
    void navigationButtonBringsTheModelessWindowForward();
};

void TestWindowForward::navigationButtonBringsTheModelessWindowForward_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("position");
    QTest::newRow("pharmacy request entry") << "F3"
                                            << "frmPHEntry" << 4;
    QTest::newRow("CSR request entry") << "F4"
                                       << "frmCSEntry" << 5;
}

void TestWindowForward::navigationButtonBringsTheModelessWindowForward() {
    QFETCH(QString, key);
    QFETCH(QString, window);
    QFETCH(int, position);
    MainWindowFixture f;
    registerProgramWindows();
    frmMainMenu& main = f.load();
    main.show();
    makeActive(&main);
    const QStringList modalBefore = f.modal.opened();  // the splash

    QTest::keySequence(&main, QKeySequence(key));
    auto* entry = qobject_cast<SupplyRequestForm*>(FormRegistry::instance().window(window));
    QVERIFY(entry && entry->isVisible());
    entry->ui().txtPatientName->setText(QStringLiteral("SANTIAGO"));

    // A click on the main window, then the window's navigation button.
    makeActive(&main);
    main.ui().picMainMenu->cmdMainMenu(0)->click();
    QToolButton* button = main.ui().picMainMenu->fltSubMenu(position);
    button->click();
    QVERIFY(entry->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(entry));
    QVERIFY(!entry->isModal());
    QCOMPARE(f.modal.opened(), modalBefore);  // never run modally
    QVERIFY(button->isEnabled());
    QCOMPARE(entry->ui().txtPatientName->text(), QStringLiteral("SANTIAGO"));
    QCOMPARE(f.messages.texts(), QStringList());

    // The main window stays usable beside it: its key opens the same window, forward again.
    makeActive(&main);
    QTest::keySequence(&main, QKeySequence(key));
    QVERIFY(QTest::qWaitForWindowActive(entry));
    QCOMPARE(entry->ui().txtPatientName->text(), QStringLiteral("SANTIAGO"));
    entry->close();
}

PULMODESK_TEST_MAIN(TestWindowForward)
#include "tst_windowforward.moc"
