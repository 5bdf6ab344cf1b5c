// Printed results: one stored result of each form's layout printed as the result inquiry
// prints it, read back from the PDF: every value stands under (beside) its own caption and
// the interpretation keeps its line breaks.
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include "platform/database/Connection.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportPages.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/RecordSetModel.h"
#include "results/GenericResultProfile.h"
#include "results/ResultWindows.h"
#include "results/frmABGResult.h"
#include "results/frmResult.h"
#include "results/frmResultInq.h"
#include "results/frmResultInquiry.h"
#include "services/ProgramContext.h"
#include "services/reports/ReportService.h"
#include "tests/reports/ReportTestSupport.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

namespace {

// In-patient NAVARRO's request 1007, waiting for its result.
const QString kHosp = QStringLiteral("100005"), kId = QStringLiteral("260003"),
              kPrintoutRequest = QStringLiteral("1007");
// Both lines are upper case with single spaces, so they survive pdfLines' simplified() unchanged
// and the final check can look each up as a whole line.
const QString kInterpretation =
    QStringLiteral("FIRST LINE OF THE READING\nSECOND LINE OF THE READING");

// One caption of a printout and the value printed beside it (a normal range or a unit may
// follow).
struct Printed {
    // The printed caption; it is empty for the PZN boxes that have none, and the trimmed join then
    // leaves only the value to find.
    QString caption;
    // The text the box was given, such as valueOf(3), which is "403Q"; in the generic row's last
    // entry it is the header "Normal Range".
    QString value;
    // The unit or normal range printed after the value, or empty when nothing follows it on the
    // line.
    QString after;
};

// The boxes a form saves, in saving order, and the interpretation box.
QList<QLineEdit*> valueBoxes(ResultWindow& w) {
    // For a form other than the blood gas form, hidden entry boxes are skipped, so index k counts
    // only the shown boxes; that index is the k used in the expected rows.
    QList<QLineEdit*> boxes;
    // The blood gas form saves its own result boxes, all of them, in order.
    if (auto* abg = qobject_cast<frmABGResult*>(&w)) {
        for (QLineEdit* box : abg->abg().txtResult) boxes << box;
    } else {
        for (QLineEdit* box : w.ui().txtEntry)
            if (!box->isHidden()) boxes << box;
    }
    return boxes;
}

QTextEdit* interpretationBox(ResultWindow& w) {
    auto* abg = qobject_cast<frmABGResult*>(&w);
    // The blood gas form has its own interpretation box; the other forms use the shared txtResult.
    return abg ? abg->abg().txtInterpretation : w.ui().txtResult;
}

// Value k of a box is "4" followed by k and a letter: unique, and no prefix of another.
QString valueOf(int k) { return QStringLiteral("4%1Q").arg(k, 2, 10, QLatin1Char('0')); }

// Saves a new result of the request through the form, every box holding its own value.
void saveThroughTheForm(ResultWindow& w) {
    // The last field is false here; it is true where the generic form is reopened after saving.
    w.takeHandOver({kHosp, kId, kPrintoutRequest, false});
    w.load();
    const QList<QLineEdit*> boxes = valueBoxes(w);
    // In a window that casts to frmResult, the six boxes starting at kGenericNormalRangeBox keep
    // what load() put in them; every other box gets valueOf(k).
    for (int k = 0; k < boxes.size(); ++k)
        if (qobject_cast<frmResult*>(&w) == nullptr || k < kGenericNormalRangeBox ||
            k >= kGenericNormalRangeBox + 6)
            boxes[k]->setText(valueOf(k));
    interpretationBox(w)->setPlainText(kInterpretation);
    // A pulmonologist is entered only where the box is shown, and looking up code D001 fills it in
    // before saving.
    if (!w.ui().txtPulmonologist->isHidden()) {
        w.ui().txtPulmonologist->setText(QStringLiteral("D001"));
        w.lookUpPulmonologist();
    }
    // The test expects this save to raise exactly one message, "Data Successfully Saved!".
    w.save();
}

// The PDF's lines, blanks squeezed.
QStringList pdfLines(const QString& path) {
    // Blank lines are dropped and runs of spaces collapse, so a caption, value and unit spaced
    // apart by the layout read as "pH 400Q".
    QStringList lines;
    for (const QString& line : reporttest::pdfText(path).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty()) lines << line.simplified();
    return lines;
}

// Substring match: "RR 400Q per min." is found inside a longer line. The same match makes any line
// holding an "absent" caption fail the test.
bool hasLineWith(const QStringList& lines, const QString& text) {
    for (const QString& line : lines)
        if (line.contains(text)) return true;
    return false;
}

}  // namespace

// Lets QList<Printed> serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Printed)

class TestResultPrintouts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each data row starts from a fresh program context and registry, so the window fetched by
    // name is not one left over from an earlier row.
    void init() {
        resetProgramContext();
        FormRegistry::instance().clear();
        registerResultWindows();
    }
    // Undoes the reports folder that the test sets.
    void cleanup() {
        FormRegistry::instance().clear();
        setReportsFolder(QString());
    }
    void everyValueUnderItsOwnCaption_data();
    void everyValueUnderItsOwnCaption();
};

// One row per site: the site name becomes HospClientName, the window is looked up by name, and the
// absent captions belong to other forms' layouts.
void TestResultPrintouts::everyValueUnderItsOwnCaption_data() {
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QList<Printed>>("printed");
    QTest::addColumn<QStringList>("absent");  // captions of other forms

    const auto v = valueOf;
    // The QLB layout. "Time of Collection" has no value or unit, so only the caption has to
    // appear; "HC03" with a zero is TRVK's caption and must not appear.
    QTest::newRow("default") << "QLB"
                             << "frmResult_QLB"
                             << QList<Printed>{{"RR", v(0), "per min."},
                                               {"FiO2", v(1), "%"},
                                               {"pH", v(2), ""},
                                               {"pCO2", v(3), "mmHg"},
                                               {"pO2", v(4), "mmHg"},
                                               {"BE ecf", v(5), "mmol/L"},
                                               {"HCO3", v(6), "mmol/L"},
                                               {"TCO2", v(7), "mmol/L"},
                                               {"sO2", v(8), "%"},
                                               {"Na", v(9), "mmol/L"},
                                               {"K", v(10), "mmol/L"},
                                               {"iCa", v(11), "mmol/L"},
                                               {"Hct", v(12), "%PCV"},
                                               {"Hb*(via Hct)", v(13), "g/dL"},
                                               {"Ventilator Set-Up", v(14), ""},
                                               {"Time of Collection", "", ""}}
                             << QStringList{"HC03", "Site"};
    // TRVK prints several captions with the digit zero (HC03, C02, P02, Fi02), and the expected
    // text has to match them as printed.
    QTest::newRow("TRVK") << "TRVK"
                          << "frmResult_TRVK" << QList<Printed>{{"pH", v(0), ""},
                                                                {"PCO2", v(1), "mmHg"},
                                                                {"PO2", v(2), "mmHg"},
                                                                {"HC03", v(3), "mmol/L"},
                                                                {"BE", v(4), "mmol/L"},
                                                                {"O2 Sat", v(5), "%"},
                                                                {"O2 CT", v(6), "mL/dL"},
                                                                {"ct C02", v(7), "mmol/L"},
                                                                {"P02 (A-a)", v(8), "mmHg"},
                                                                {"P02 (a/A)", v(9), ""},
                                                                {"Temp", v(10), ""},
                                                                {"Hb", v(11), "g/dL"},
                                                                {"Fi02", v(12), "%"},
                                                                {"RR", v(13), "per min."},
                                                                {"Site", v(14), ""}}
                          << QStringList{"Ventilator", "TCO2", "Time of Collection", "iCa"};
    // The PZN layout prints the normal range after the value. The last four boxes have no caption,
    // so each of their values only has to appear on some line.
    QTest::newRow("PZN") << "PZN"
                         << "frmResult_PZN" << QList<Printed>{{"FiO2", v(0), ""},
                                                              {"RR", v(1), ""},
                                                              {"Temp", v(2), ""},
                                                              {"pH", v(3), "7.35-7.45"},
                                                              {"PCO2", v(4), "35-45"},
                                                              {"PO2", v(5), "80-100"},
                                                              {"HCO3", v(6), "22-26"},
                                                              {"B.E.", v(7), "+/-2"},
                                                              {"O2 Sat.", v(8), "95%-100"},
                                                              {"pO2 (A-a)", v(9), ""},
                                                              {"pO2 (a/A)", v(10), ""},
                                                              {"", v(11), ""},
                                                              {"", v(12), ""},
                                                              {"", v(13), ""},
                                                              {"", v(14), ""}}
                         << QStringList{"Ventilator", "TCO2"};
    // The generic layout. The final entry checks the header line "Actual Range Normal Range", and
    // the values listed skip from v(5) to v(12).
    QTest::newRow("generic") << "ROSKE"
                             << "frmResult"
                             << QList<Printed>{{"pH", v(0), "7.36-7.45"},
                                               {"PCO2", v(1), "36-45 mmHg"},
                                               {"PO2", v(2), "80-120 mmHg"},
                                               {"HCO3", v(3), "22-26 meq/l"},
                                               {"BE", v(4), "2"},
                                               {"SAT", v(5), "95-98%"},
                                               {"Oxygenation:", v(12), ""},
                                               {"Temperature:", v(13), ""},
                                               {"Actual Range", "Normal Range", ""}}
                             << QStringList{"Ventilator"};
    // The blood gas form: nineteen result boxes, v(0) to v(18).
    QTest::newRow("blood gas")
        << "GELTAV"
        << "frmABGResult" << QList<Printed>{{"pH", v(0), ""},           {"PCO2", v(1), "mmHg"},
                                            {"PO2", v(2), "mmHg"},      {"SO2%", v(3), ""},
                                            {"Hct", v(4), "%"},         {"Na+", v(5), "mmol/L+"},
                                            {"BE-ECF", v(6), "mmol/L"}, {"BE-B", v(7), "mmol/L"},
                                            {"SBC", v(8), "mmol/L"},    {"HCO3", v(9), "mmol/L"},
                                            {"TCO2", v(10), "mmol/L"},  {"O2Ct", v(11), "mL/dL"},
                                            {"A", v(12), "mmHg"},       {"AaDO2", v(13), "mmHg"},
                                            {"a/A", v(14), ""},         {"P50", v(15), "mmHg"},
                                            {"PO2/F1", v(16), "mmHg"},  {"Hb", v(17), "g/dL"},
                                            {"FIO2 (%/lpm)", v(18), ""}}
        << QStringList{"Ventilator"};
}

// A result is saved through the form, and the PDF is written only when the report viewer opens;
// the test then checks the PDF's lines.
void TestResultPrintouts::everyValueUnderItsOwnCaption() {
    QFETCH(QString, site);
    QFETCH(QString, window);
    QFETCH(QList<Printed>, printed);
    QFETCH(QStringList, absent);
    TestDatabase db;
    db.logIn();
    // The site name set after login picks which layout the printout uses.
    Program().HospClientName = site;
    setReportsFolder(reporttest::programReportsFolder());
    // Collects the message boxes raised, so that the save message can be compared.
    ScriptedMessages messages;
    ModalScript modal;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("result.pdf"));
    // When the report viewer opens modally, the current report is rendered into a PDF in the
    // temporary folder. If no viewer opens, the file is never written and pdfLines finds nothing.
    modal.on(QStringLiteral("frmReportViewer"),
             [&](Form&) { reports::writePdf(*Program().CurrentReport->render(), pdf); });

    // QVERIFY fails here if the name is not registered or does not cast to ResultWindow.
    auto* form = qobject_cast<ResultWindow*>(FormRegistry::instance().window(window));
    QVERIFY(form);
    saveThroughTheForm(*form);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Data Successfully Saved!")});

    if (window == QLatin1String("frmResult")) {
        // No window opens the generic form: it is reopened as the inquiry reopens the others.
        form->takeHandOver({kHosp, kId, kPrintoutRequest, true});
        form->load();
        form->print();
    } else {
        // The inquiry: the patient, the exam, View, and Print in the reopened form.
        modal.on<frmResultInq>([&](frmResultInq& list) {
            const db::RecordSet& exams = list.ui().model->recordSet();
            for (int row = 0; row < exams.recordCount(); ++row)
                if (db::textOf(exams.at(row, 1)) == kPrintoutRequest)
                    list.ui().ssdbgrdExams->setCurrentIndex(list.ui().model->index(row, 1));
            list.selectExam();
        });
        // The reopened result window prints as soon as it opens modally, which in turn opens the
        // report viewer.
        modal.on(window, [](Form& f) { static_cast<ResultWindow&>(f).print(); });
        // Searching for the patient and then calling process() opens the exam list modally.
        frmResultInquiry& inquiry = FormRegistry::instance().get<frmResultInquiry>();
        inquiry.load();
        inquiry.ui().txtTextSearch->setText(QStringLiteral("NAVARRO"));
        inquiry.searchPatients();
        inquiry.process();
        // The three windows must open in exactly this order, which confirms the path taken to the
        // printout.
        QCOMPARE(modal.opened(), (QStringList{"frmResultInq", window, "frmReportViewer"}));
    }

    const QStringList lines = pdfLines(pdf);
    QVERIFY2(!lines.isEmpty(), "pdftotext read nothing");
    // Each entry is joined with single spaces and trimmed: {"", "411Q", ""} becomes "411Q". A
    // failure prints all PDF lines.
    for (const Printed& p : printed) {
        const QString text =
            QStringList{p.caption, p.value, p.after}.join(QLatin1Char(' ')).trimmed();
        QVERIFY2(hasLineWith(lines, text),
                 qPrintable(text + QStringLiteral(" in:\n") + lines.join(QLatin1Char('\n'))));
    }
    for (const QString& caption : absent)
        QVERIFY2(!hasLineWith(lines, caption), qPrintable(caption));
    // The interpretation keeps its two lines.
    const qsizetype first = lines.indexOf(QStringLiteral("FIRST LINE OF THE READING"));
    QVERIFY2(first >= 0, qPrintable(lines.join(QLatin1Char('\n'))));
    QCOMPARE(lines.value(first + 1), QStringLiteral("SECOND LINE OF THE READING"));
}

PULMODESK_TEST_MAIN(TestResultPrintouts)
#include "tst_resultprintouts.moc"
