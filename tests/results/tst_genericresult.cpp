/*
 * Drives the generic pulmonary result form, frmResult, through the form registry against a test
 * database. Each slot logs in, then opens the form on request 1007 of admission 260003 with a
 * hand-over followed by a load, and acts through its widgets and public actions. Message boxes and
 * modal windows are scripted: answers and handlers are registered before the call that raises
 * them, and what was shown is read back afterwards. The slots cover a save-and-reopen round trip,
 * the entry tab's geometry, focus on reactivation, the unsaved-exit question and printing per
 * site.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <tuple>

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
#include "tests/support/TestMain.h"

namespace {

// Every hand-over passes this request, but the round trip's check of the stored row names
// requestnum 1007 in its SQL, so changing the constant means changing that query too.
const QString kRequest = QStringLiteral("1007");  // in-patient 260003, waiting

// Hands the patient's hospital number, admission, request and show-record flag to the registry's
// frmResult before load, so load works on this request; showRecord true reopens the saved result.
// The form is loaded but not shown.
frmResult& openGeneric(bool showRecord) {
    frmResult& w = FormRegistry::instance().get<frmResult>();
    w.takeHandOver({QStringLiteral("100005"), QStringLiteral("260003"), kRequest, showRecord});
    w.load();
    return w;
}

// The form opened for the waiting request and shown on the screen.
frmResult& showGeneric() {
    // Geometry and activation need a visible window, so the slots that measure either use this and
    // then wait for the window to be exposed.
    frmResult& w = openGeneric(false);
    w.show();
    return w;
}

// Reads boxes 0 to 13, the fourteen texts the round trip types, so the whole form's contents
// compare as one list.
QStringList boxes(frmResult& w) {
    QStringList texts;
    for (int i = 0; i < 14; ++i) texts << w.ui().txtEntry[i]->text();
    return texts;
}

}  // namespace

class TestGenericResult : public QObject {
    Q_OBJECT
private slots:
    // Registers the result windows once, before any slot asks the registry for a form or scripts a
    // modal by its name.
    void initTestCase() { registerResultWindows(); }
    // Runs after every slot, clearing the registered forms, the reports folder that printBySite
    // sets and the program context, which holds the site name it assigns.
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
        // Before anything is typed, load has already filled the six normal-range boxes that start
        // at kGenericNormalRangeBox from genericNormalRanges().
        QCOMPARE(boxes(w).mid(kGenericNormalRangeBox, 6), genericNormalRanges());
        // Fourteen texts, one per box in index order, compared whole after reopening; boxes 12 and
        // 13 are the oxygenation and temperature free texts that entryTabLayout places.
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
        // A save with no pulmonologist chosen still succeeds, shows exactly one message and
        // unloads the form.
        w.save();
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Data Successfully Saved!")});
        QVERIFY(!w.isLoaded());
        // COALESCE turns NULL into an empty string, so a result of "|" alone proves Value15 and
        // pulmonologist were both left blank, whether they are stored as NULL or as empty text.
        QCOMPARE(db.connection()
                     .open(QStringLiteral(
                         "SELECT COALESCE(Value15, '') || '|' || COALESCE(pulmonologist, '') "
                         "FROM CLINICAL_AREA.tbPulmoResultEntry WHERE "
                         "requestnum = 1007"))
                     .text(0),
                 QStringLiteral("|"));

        // With showRecord true the saved row is read back, so all fourteen typed texts and the
        // picked interpretation must survive the round trip.
        frmResult& again = openGeneric(true);
        QCOMPARE(boxes(again), typed);
        QCOMPARE(again.ui().txtResult->toPlainText(),
                 QStringLiteral("Normal acid-base balance. Adequate oxygenation."));
    }

    // The entry tab as the form lays it out: each normal range beside its value under the
    // two headings, the two free texts under theirs, larger than a value box.
    void entryTabLayout() {
        TestDatabase db;
        db.logIn();
        ScriptedMessages messages;
        frmResult& w = showGeneric();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Matches the exact text among visible labels only, so a label with the same text on a
        // hidden tab is skipped; returns null when nothing matches.
        const auto caption = [&](const QString& text) -> QLabel* {
            for (QLabel* label : w.findChildren<QLabel*>())
                if (label->text() == text && label->isVisible()) return label;
            return nullptr;
        };
        QLabel* actual = caption(QStringLiteral("Actual Range"));
        QLabel* normal = caption(QStringLiteral("Normal Range"));
        QVERIFY(actual && normal);
        // Centres are mapped into the top-level window, so widgets with different parents compare
        // in one coordinate system.
        const auto centreX = [](QWidget* widget) {
            return widget->mapTo(widget->window(), widget->rect().center()).x();
        };
        const auto centreY = [](QWidget* widget) {
            return widget->mapTo(widget->window(), widget->rect().center()).y();
        };
        const QStringList rows = {"pH", "PCO2", "PO2", "HCO3", "BE", "SAT"};
        for (int row = 0; row < rows.size(); ++row) {
            QLineEdit* value = w.ui().txtEntry[row];
            QLineEdit* range = w.ui().txtEntry[kGenericNormalRangeBox + row];
            QLabel* rowCaption = caption(rows[row]);
            QVERIFY2(rowCaption, qPrintable(rows[row]));
            // A caption and its box can differ in height, so their vertical centres only need to
            // agree within 2 pixels; the value and range boxes of one row must match exactly.
            QVERIFY(qAbs(centreY(value) - centreY(rowCaption)) <= 2);
            QCOMPARE(centreY(range), centreY(value));
            QVERIFY(centreX(rowCaption) < centreX(value));
            QCOMPARE(centreX(value), centreX(actual));
            QCOMPARE(centreX(range), centreX(normal));
            QVERIFY(range->alignment() & Qt::AlignHCenter);
        }
        // One value box's height is the unit for the free texts' minimum heights: three rows for
        // oxygenation, two for temperature.
        const int rowHeight = w.ui().txtEntry[0]->height();
        // Each heading is paired with its box index and its minimum height in rows; the leading
        // spaces are part of the label text, since caption compares exactly.
        for (const auto& [heading, box, rowsHigh] :
             {std::tuple{"  Oxygenation:", 12, 3.0}, std::tuple{"  Temperature:", 13, 2.0}}) {
            QLabel* label = caption(QString::fromLatin1(heading));
            QVERIFY2(label, heading);
            QLineEdit* text = w.ui().txtEntry[box];
            QVERIFY(text->isVisible());
            // Each free text starts at its heading's left edge, lies below the heading and sits
            // right of the normal-range column.
            QCOMPARE(text->geometry().left(), label->geometry().left());
            QVERIFY(text->geometry().top() > label->geometry().bottom());
            QVERIFY(text->height() >= rowsHigh * rowHeight);
            QVERIFY(centreX(text) > centreX(normal));
        }
        QVERIFY(w.ui().txtEntry[12]->height() > w.ui().txtEntry[13]->height());
        QCOMPARE(w.ui().cmdPrint->text(), QStringLiteral("S&ave and Print"));
        w.unload();
    }

    // Each time the window becomes active with the interpretation in view, the focus goes
    // into the interpretation box.
    void activationFocusesTheInterpretation() {
        TestDatabase db;
        db.logIn();
        ScriptedMessages messages;
        frmResult& w = showGeneric();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Index 1 is the tab holding the interpretation; the focus is put on the doctor box first,
        // so the check proves that activation moves it.
        w.ui().sstbResultEntry->setCurrentIndex(1);
        w.ui().txtDoctor->setFocus();
        // A second top-level window takes activation, so that activating w again is a real change
        // of the active window.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(QApplication::focusWidget(), w.ui().txtResult);
        // The results tab in view: the focus stays where the user left it.
        w.ui().sstbResultEntry->setCurrentIndex(0);
        w.ui().txtEntry[2]->setFocus();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(QApplication::focusWidget(), w.ui().txtEntry[2]);
        w.unload();
    }

    // Leaving with an interpretation not saved asks; No keeps the form open.
    void exitQuestion() {
        TestDatabase db;
        db.logIn();
        ScriptedMessages messages;
        frmResult& w = openGeneric(false);
        w.ui().txtResult->setPlainText(QStringLiteral("DRAFT"));
        // The question is asked inside cancel, so each answer is queued before the call; No leaves
        // the form loaded and Yes unloads it.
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
        // Runs once with a site name and once with an empty one; cleanup only runs after the whole
        // slot, so each pass builds its own database and clears the registry at its end.
        for (const QString& site : {QStringLiteral("QLB"), QString()}) {
            TestDatabase db;
            db.logIn();
            Program().HospClientName = site;
            setReportsFolder(reporttest::programReportsFolder());
            ScriptedMessages messages;
            ModalScript modal;
            QString shownSection;
            // The viewer is modal, so the rendered body is captured inside its handler while the
            // viewer is open.
            modal.on(QStringLiteral("frmReportViewer"),
                     [&](Form&) { shownSection = Program().CurrentReport->render()->bodyHtml; });
            frmResult& w = openGeneric(false);
            // Print saves first, hence the single saved message, then opens the report viewer and
            // leaves the form loaded.
            w.print();
            QCOMPARE(messages.texts().join("|"), QStringLiteral("Data Successfully Saved!"));
            QCOMPARE(modal.opened(), QStringList{QStringLiteral("frmReportViewer")});
            QVERIFY(w.isLoaded());
            // The first site's template titles the section PULMONARY DEPARTMENT; with an empty
            // site name the section is RESPIRATORY CARE SECTION.
            QVERIFY(shownSection.contains(site == QLatin1String("QLB")
                                              ? QStringLiteral("PULMONARY DEPARTMENT")
                                              : QStringLiteral("RESPIRATORY CARE SECTION")));
            w.unload();
            FormRegistry::instance().clear();
        }
    }
};

PULMODESK_TEST_MAIN(TestGenericResult)
#include "tst_genericresult.moc"
