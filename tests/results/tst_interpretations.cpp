/*
 * Tests the interpretation picker, frmListInterpretations, through pickInterpretation, which opens
 * it modally and, when a row is taken, writes that row's text into the string it is given and
 * returns true. A ModalScript handler acts on the picker each time it opens, so the handler is
 * replaced before each call. The slot checks OK on row 3, then Cancel, then OK on an emptied
 * table.
 */
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "platform/database/Connection.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/RecordSetModel.h"
#include "results/InterpretationPicker.h"
#include "results/ResultWindows.h"
#include "services/ProgramContext.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

class TestInterpretations : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerResultWindows(); }
    void cleanup() {
        FormRegistry::instance().clear();
        resetProgramContext();
    }

    // OK and a double click take the current row's text whole; Cancel and an empty list
    // take nothing.
    void pickerChoosesTheCurrentRow() {
        TestDatabase db;
        db.logIn();
        ScriptedMessages messages;
        ModalScript modal;
        QString text = QStringLiteral("typed before");
        modal.on<frmListInterpretations>([](frmListInterpretations& picker) {
            // The test database seeds six interpretations; row 3 is the one whose text is compared
            // below.
            QCOMPARE(picker.ui().model->rowCount(), 6);
            picker.ui().mshflxgrdInterpretation->selectRow(3);
            picker.ok();
        });
        QVERIFY(pickInterpretation(&text));
        QCOMPARE(text, QStringLiteral("Normal acid-base balance. Adequate oxygenation."));

        modal.on<frmListInterpretations>(
            [](frmListInterpretations& picker) { picker.ui().cmdCancel->click(); });
        QVERIFY(!pickInterpretation(&text));

        db.connection().execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbPulmoInterpretation"));
        modal.on<frmListInterpretations>([](frmListInterpretations& picker) { picker.ok(); });
        // With the table emptied there is no row to take, so OK chooses nothing,
        // pickInterpretation returns false and the picker is left unloaded without any message.
        QVERIFY(!pickInterpretation(&text));
        QVERIFY(!FormRegistry::instance().get<frmListInterpretations>().isLoaded());
        QVERIFY(messages.calls().isEmpty());
    }
};

PULMODESK_TEST_MAIN(TestInterpretations)
#include "tst_interpretations.moc"
