#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

#include "platform/database/Connection.h"
#include "platform/reports/RenderedReport.h"
#include "platform/reports/Report.h"
#include "platform/ui/FormRegistry.h"
#include "results/GenericResultProfile.h"
#include "results/InterpretationPicker.h"
#include "results/ResultWindows.h"
#include "results/frmResult.h"
#include "services/ProgramContext.h"
#include "services/reports/ReportService.h"
#include "tests/reports/ReportTestSupport.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"

namespace {

const QString kRequest = QStringLiteral("1007");  // in-patient 260003, waiting

frmResult& openGeneric(bool showRecord) {
    frmResult& w = FormRegistry::instance().get<frmResult>();
    w.takeHandOver({QStringLiteral("100005"), QStringLiteral("260003"), kRequest, showRecord});
    w.load();
    return w;
}

QStringList boxes(frmResult& w) {
    QStringList texts;
    for (int i = 0; i < 14; ++i) texts << w.ui().txtEntry[i]->text();
    return texts;
}

}  // namespace

class TestGenericResult : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerResultWindows(); }
    void cleanup() {
        FormRegistry::instance().clear();
        setReportsFolder(QString());
        resetProgramContext();
    }

    // Saved without a pulmonologist, reopened with its fourteen boxes and interpretation.
    void roundTrip() {
        TestDatabase db;
        db.logIn();
        ScriptedMessages messages;
        ModalScript modal;
        frmResult& w = openGeneric(false);
        QCOMPARE(w.windowTitle(), QStringLiteral("Pulmonary Result"));
        QCOMPARE(boxes(w).mid(kGenericNormalRangeBox, 6), genericNormalRanges());
        const QStringList typed = {"7.40", "40",        "95",         "24",          "1",
                                   "97",   "7.35-7.45", "36-45 mmHg", "80-120 mmHg", "22-26 meq/l",
                                   "2",    "95-98%",    "ROOM AIR",   "37.0"};
        for (int i = 0; i < 14; ++i) w.ui().txtEntry[i]->setText(typed[i]);
        // The hidden button's picker writes its text into the interpretation box.
        modal.on<frmListInterpretations>([](frmListInterpretations& picker) {
            picker.ui().mshflxgrdInterpretation->selectRow(3);
            picker.ok();
        });
        w.chooseInterpretation();
        QCOMPARE(w.ui().txtResult->toPlainText(),
                 QStringLiteral("Normal acid-base balance. Adequate oxygenation."));
        w.save();
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Data Successfully Saved!")});
        QVERIFY(!w.isLoaded());
        QCOMPARE(db.connection()
                     .open(QStringLiteral(
                         "SELECT COALESCE(Value15, '') || '|' || COALESCE(pulmonologist, '') "
                         "FROM CLINICAL_AREA.tbPulmoResultEntry WHERE "
                         "requestnum = 1007"))
                     .text(0),
                 QStringLiteral("|"));

        frmResult& again = openGeneric(true);
        QCOMPARE(boxes(again), typed);
        QCOMPARE(again.ui().txtResult->toPlainText(),
                 QStringLiteral("Normal acid-base balance. Adequate oxygenation."));
    }

    // Leaving with an interpretation not saved asks; No keeps the form open.
    void exitQuestion() {
        TestDatabase db;
        db.logIn();
        ScriptedMessages messages;
        frmResult& w = openGeneric(false);
        w.ui().txtResult->setPlainText(QStringLiteral("DRAFT"));
        messages.answer(vbNo);
        w.cancel();
        QCOMPARE(messages.last().prompt,
                 QStringLiteral("Are you sure you want to exit without saving?"));
        QCOMPARE(messages.last().title, QStringLiteral("Warning"));
        QVERIFY(w.isLoaded());
        messages.answer(vbYes);
        w.cancel();
        QVERIFY(!w.isLoaded());
    }

    // The site chooses the template and its section title; the form stays open.
    void printBySite() {
        for (const QString& site : {QStringLiteral("QLB"), QString()}) {
            TestDatabase db;
            db.logIn();
            Program().HospClientName = site;
            setReportsFolder(reporttest::programReportsFolder());
            ScriptedMessages messages;
            ModalScript modal;
            QString shownSection;
            modal.on(QStringLiteral("frmReportViewer"),
                     [&](Form&) { shownSection = Program().CurrentReport->render()->bodyHtml; });
            frmResult& w = openGeneric(false);
            w.print();
            QCOMPARE(messages.texts().join("|"), QStringLiteral("Data Successfully Saved!"));
            QCOMPARE(modal.opened(), QStringList{QStringLiteral("frmReportViewer")});
            QVERIFY(w.isLoaded());
            QVERIFY(shownSection.contains(site == QLatin1String("QLB")
                                              ? QStringLiteral("PULMONARY DEPARTMENT")
                                              : QStringLiteral("RESPIRATORY CARE SECTION")));
            w.unload();
            FormRegistry::instance().clear();
        }
    }
};

QTEST_MAIN(TestGenericResult)
#include "tst_genericresult.moc"
