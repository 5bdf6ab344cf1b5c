// What Esc does in each window that gives it a meaning: it closes the window (and answers as
// the window's cancel does), or it does what the window makes of it and the window stays.
// Every window is opened as the program opens it (modally unless marked modeless), on the
// demo hospital.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "assessment/OlderAssessmentGrid.h"
#include "assessment/frmAssess.h"
#include "assessment/frmAssessment.h"
#include "assessment/frmTransaction.h"
#include "charges/frmRePrinting.h"
#include "patients/PatientPicker.h"
#include "patients/frmDisplayOutPatient.h"
#include "patients/frmListPatient.h"
#include "patients/frmSearchPatient.h"
#include "platform/database/Connection.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/ItemGrid.h"
#include "receivables/frmCdfViewing.h"
#include "receivables/frmReceivableSearch.h"
#include "results/frmNebulization.h"
#include "results/frmResultEntry.h"
#include "results/frmResultInq.h"
#include "results/frmResultInquiry.h"
#include "services/ProgramContext.h"
#include "services/lookups/clsRevenueCode.h"
#include "services/lookups/frmSearch.h"
#include "services/passcode/frmPassCode.h"
#include "services/reports/ReportService.h"
#include "shell/Startup.h"
#include "shell/reports/frmDailyReport.h"
#include "shell/reports/frmDateEntry.h"
#include "shell/reports/frmExport.h"
#include "shell/reports/frmUserLogs.h"
#include "tests/reports/ReportTestSupport.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/TestMain.h"
#include "ward/PharmacySenderList.h"
#include "ward/RequestStatusForm.h"
#include "ward/SupplyRequestForm.h"
#include "ward/frmCommunication.h"
#include "ward/frmDischargeNotice.h"

namespace {

// Casts a case's form to the window class it names, with no runtime check, so the class given here
// must be the class registered under the case's window name.
template <class W>
W& as(Form& form) {
    return static_cast<W&>(form);
}

// Shows the registered window modally, as the commands that open it do.
std::function<void()> showRegistered(const char* name) {
    // Looks the window up by name only when the case runs, so each row gets the window the
    // registry holds then; cleanup clears the registry between rows.
    return [name] {
        qobject_cast<Form*>(FormRegistry::instance().window(QString::fromLatin1(name)))
            ->showModal();
    };
}

// Types into the item grid's current cell, key by key, as the user does.
void typeInto(ItemGrid& grid, const QString& text) {
    // Sends each character as its own key click to the grid's key target, so the grid starts and
    // fills its edit as it would for a user typing, not through a set text.
    for (const QChar c : text) QTest::keyClick(grid.keyTarget(), c.toLatin1());
}

// Turns a check into the AlsoDid answer: unless(true, "x") gives an empty string, which counts as
// a pass, and unless(false, "x") gives "x", which the test body prints as the failure.
QString unless(bool right, const QString& fault) { return right ? QString() : fault; }

using Where = std::function<QWidget*(Form&)>;
using Prepare = std::function<void(Form&)>;
// What else Esc did, checked at once: empty when right, else what is wrong.
using AlsoDid = std::function<QString(Form&, MainWindowFixture&)>;

// One row of the data-driven Esc test; the test body reads every field through escapeCases() by
// index.
struct EscapeCase {
    const char* label;
    const char* window;          // its class: the modal script acts in it
    std::function<void()> open;  // shows it modally as the program does
    Prepare prepare;             // before Esc (may be empty)
    Where where;                 // the control Esc is pressed in
    // True when Esc must leave the window both hidden and unloaded; false when the window must
    // stay.
    bool closes;
    // Optional; it runs right after Esc, while the modal script is still inside the window, so it
    // can read the window's fields before it is reset.
    AlsoDid alsoDid;
    bool modeless = false;  // shown modeless by `open`; Esc is pressed once it returns
};

// The plain case: opened modally through the registry, nothing prepared, and Esc expected to close
// it.
EscapeCase closing(const char* label, const char* window, Where where, AlsoDid alsoDid = {}) {
    return {label, window, showRegistered(window), {}, std::move(where), true, std::move(alsoDid)};
}
// Built from closing() so the opener, control and check come the same way, then given its
// preparation and the opposite expectation.
EscapeCase staying(const char* label, const char* window, Where where, Prepare prepare = {},
                   AlsoDid alsoDid = {}) {
    EscapeCase c = closing(label, window, std::move(where), std::move(alsoDid));
    c.prepare = std::move(prepare);
    c.closes = false;
    return c;
}
// For windows that need a command or values set before they show; the window name still selects
// which modal script fires.
EscapeCase openedBy(EscapeCase c, std::function<void()> open) {
    c.open = std::move(open);
    return c;
}
EscapeCase openedModeless(EscapeCase c) {
    // showModeless returns without running the modal script, so the modeless flag makes the test
    // body press Esc itself once this returns.
    c.open = [name = c.window] {
        qobject_cast<Form*>(FormRegistry::instance().window(QString::fromLatin1(name)))
            ->showModeless();
    };
    c.modeless = true;
    return c;
}

// Windows that ask for dates leave their answer in ReportStartDate; a cancelled date entry must
// leave "CANCEL" there.
QString answeredCancel(Form&, MainWindowFixture&) {
    return unless(Program().ReportStartDate == QStringLiteral("CANCEL"), "no CANCEL answer");
}
// Shared by the two patient pickers, which are both reached through the PatientPicker class.
QString pickedNothing(Form& w, MainWindowFixture&) {
    return unless(!static_cast<PatientPicker&>(w).Valid(), "a pick reported");
}

// Built once on first call and kept for the whole run; the data function and the test body both
// index this same list, so a row's index always names the same case.
const QList<EscapeCase>& escapeCases() {
    static const QList<EscapeCase> cases = {
        closing(
            "date entry", "frmDateEntry", [](Form& w) { return as<frmDateEntry>(w).ui().dtStart; },
            answeredCancel),
        closing(
            "daily report options", "frmDailyReport",
            [](Form& w) { return as<frmDailyReport>(w).ui().cmdOptions[1]; }, answeredCancel),
        closing("export dates", "frmExport", [](Form& w) { return as<frmExport>(w).ui().dtEnd; }),
        staying(
            "user logs: the search box selects the first user", "frmUserLogs",
            [](Form& w) { return as<frmUserLogs>(w).ui().txtSearch; },
            [](Form& w) {
                // Selects the last row so that a move to row 0 can be seen; the check also needs
                // more than one row, because with one row the selection would already be at row 0.
                QTableView* list = as<frmUserLogs>(w).ui().grdList;
                list->selectRow(list->model()->rowCount() - 1);
            },
            [](Form& w, MainWindowFixture&) {
                QTableView* list = as<frmUserLogs>(w).ui().grdList;
                return unless(list->model()->rowCount() > 1 && list->currentIndex().row() == 0,
                              "first user not selected");
            }),
        closing("access code: user id", "frmPassCode",
                [](Form& w) { return as<frmPassCode>(w).ui().txtUserID; }),
        closing("access code: password", "frmPassCode",
                [](Form& w) { return as<frmPassCode>(w).ui().txtPassword; }),
        openedBy(closing(
                     "revenue-code search", "frmSearch",
                     [](Form& w) { return as<frmSearch>(w).ui().grdDispWindow; },
                     [](Form& w, MainWindowFixture&) {
                         // Valid() staying false means Esc reported no pick back to the lookup
                         // that opened the search.
                         return unless(!as<frmSearch>(w).Valid(), "a pick reported");
                     }),
                 [] { RevenueCodeLookup().ValidateRevenue(QStringLiteral("R")); }),
        closing(
            "patient picker", "frmPatientList",
            [](Form& w) { return static_cast<PatientPicker&>(w).ui().txtSearch; }, pickedNothing),
        closing(
            "registered out-patient picker", "frmRegisteredOPD",
            [](Form& w) { return static_cast<PatientPicker&>(w).ui().txtSearch; }, pickedNothing),
        closing(
            "display window", "frmDisplayOutPatient",
            [](Form& w) { return as<frmDisplayOutPatient>(w).ui().txtSearchStr; },
            [](Form&, MainWindowFixture&) {
                // IsDisplaySelected is the program-wide flag the display window raises on a pick;
                // after Esc it must stay false.
                return unless(!Program().IsDisplaySelected, "a pick reported");
            }),
        closing("charge-slip re-printing", "frmRePrinting",
                [](Form& w) { return as<frmRePrinting>(w).ui().txtRequestEntry_0; }),
        staying("worklist", "frmResultEntry",
                [](Form& w) { return as<frmResultEntry>(w).ui().mfgrdPatient; }),
        staying("list of patients: search box", "frmResultInquiry",
                [](Form& w) { return as<frmResultInquiry>(w).ui().txtTextSearch; }),
        staying("list of patients: list", "frmResultInquiry",
                [](Form& w) { return as<frmResultInquiry>(w).ui().mfgrdPatient; }),
        openedBy(closing("list of results", "frmResultInq",
                         [](Form& w) { return as<frmResultInq>(w).ui().ssdbgrdExams; }),
                 [] {
                     // frmResultInq needs its patient number and cash flag before it shows, so
                     // they are set on the registry's own instance, which is the window the modal
                     // script waits for.
                     auto& list = FormRegistry::instance().get<frmResultInq>();
                     list.PatHospNum = QStringLiteral("100001");
                     list.CashPatient = QStringLiteral("N");
                     list.showModal();
                 }),
        closing("nebulization: admission box", "frmNebulization",
                [](Form& w) { return as<frmNebulization>(w).ui().txtRequestEntry; }),
        closing("nebulization: grid", "frmNebulization",
                [](Form& w) { return as<frmNebulization>(w).ui().grdNeb; }),
        staying(
            "cash assessment: the cell keeps its text", "frmAssessment",
            [](Form& w) { return as<frmAssessment>(w).ui().grdTable->keyTarget(); },
            [](Form& w) {
                // Puts row 1, Department column, into an edit holding "PA"; the check then needs
                // Esc to end the edit with "PA" kept, Particular still empty and the cursor still
                // in Department.
                as<frmAssessment>(w).ui().txtSname->setText(QStringLiteral("SANTIAGO"));
                ItemGrid& grid = *as<frmAssessment>(w).ui().grdTable;
                grid.SetCurrentCell(1, AssessColumn::Department);
                typeInto(grid, QStringLiteral("PA"));
            },
            [](Form& w, MainWindowFixture&) {
                const ItemGrid& grid = *as<frmAssessment>(w).ui().grdTable;
                const QString cell = grid.GetCellText(1, AssessColumn::Department);
                return unless(!grid.IsEditing() && cell == QLatin1String("PA") &&
                                  grid.GetCellText(1, AssessColumn::Particular).isEmpty() &&
                                  grid.CurrentColumn() == AssessColumn::Department,
                              "cell \"" + cell + "\"");
            }),
        staying(
            "request-transaction list prints", "frmTransaction",
            [](Form& w) { return as<frmTransaction>(w).ui().grdList; },
            [](Form& w) {
                // Points report lookup at the program's report folder so printing can find its
                // report; cleanup sets the folder back to empty for the next row.
                setReportsFolder(reporttest::programReportsFolder());
                as<frmTransaction>(w).ui().txtTextSearch->setText(QStringLiteral("C5001PA"));
                // Fills the list for charge slip C5001PA before Esc, so Esc has a row to print;
                // the check looks for a report viewer among the modal windows opened.
                as<frmTransaction>(w).ShowList();
            },
            [](Form&, MainWindowFixture& f) {
                return unless(f.modal.opened().contains(QStringLiteral("frmReportViewer")),
                              "nothing printed");
            }),
        staying(
            "older assessment grid: the cell keeps its text", "frmAssess",
            [](Form& w) { return as<frmAssess>(w).ui().txtEntry; },
            [](Form& w) {
                // The older grid edits through the separate txtEntry box; lowercase "ox0" typed
                // there must end up as "OX0" in the cell, with the box hidden and the Name column
                // not filled.
                as<frmAssess>(w).ui().grdTable->setCurrentCell(1, OlderAssessColumn::Code);
                QTest::keyClicks(as<frmAssess>(w).ui().txtEntry, QStringLiteral("ox0"));
            },
            [](Form& w, MainWindowFixture&) {
                auto& older = as<frmAssess>(w);
                const QString cell = older.cellText(1, OlderAssessColumn::Code);
                return unless(!older.ui().txtEntry->isVisibleTo(&w) && cell == "OX0" &&
                                  older.cellText(1, OlderAssessColumn::Name).isEmpty(),
                              "cell \"" + cell + "\"");
            }),
        closing(
            "discharge notice list", "frmDischargeNotice",
            [](Form& w) { return as<frmDischargeNotice>(w).ui().lvwRequest; },
            [](Form& w, MainWindowFixture&) {
                return unless(!as<frmDischargeNotice>(w).Valid, "a choice reported");
            }),
        staying(
            "ward supply grid: Esc means nothing", "frmPHEntry",
            [](Form& w) {
                return static_cast<SupplyRequestForm&>(w).ui().mshflexEntry->keyTarget();
            },
            [](Form& w) {
                // Picks patient type option 2 and looks the patient up first, so the grid accepts
                // typing; after Esc the grid must still be editing "AMOX".
                auto& ward = static_cast<SupplyRequestForm&>(w);
                ward.ui().optPatientType_2->setChecked(true);
                ward.ui().txtPatientName->setText(QStringLiteral("SANTIAGO"));
                ward.lookUpPatient();
                typeInto(*ward.ui().mshflexEntry, QStringLiteral("AMOX"));
            },
            [](Form& w, MainWindowFixture&) {
                const ItemGrid& grid = *static_cast<SupplyRequestForm&>(w).ui().mshflexEntry;
                return unless(grid.IsEditing() && grid.CurrentText() == "AMOX",
                              "edit changed to \"" + grid.CurrentText() + "\"");
            }),
        openedBy(closing("patient fund", "frmCdfViewing",
                         [](Form& w) { return as<frmCdfViewing>(w).ui().cmdClose; }),
                 [] { FormRegistry::instance().get<frmCdfViewing>().showModal(); }),
        closing("billed-patient search", "frmReceivableSearch",
                [](Form& w) { return as<frmReceivableSearch>(w).ui().txtSearch; }),
        openedBy(closing("in-patient list", "frmListPatient",
                         [](Form& w) { return as<frmListPatient>(w).ui().mfgrdPatient; }),
                 [] { FormRegistry::instance().get<frmListPatient>().openForInPatientRequests(); }),
        closing("nursing-station patient search", "frmSearchPatient",
                [](Form& w) { return as<frmSearchPatient>(w).ui().txtSearch[0]; }),
        openedModeless(closing(
            "ward request inbox: nothing chosen or revoked", "frmCommunication",
            [](Form& w) { return as<frmCommunication>(w).ui().mfgrdPatient; },
            [](Form&, MainWindowFixture& f) {
                // The inbox is modeless, so no modal script runs for it; any message call or modal
                // window at all means Esc asked something or opened a window.
                return unless(f.messages.calls().isEmpty() && f.modal.opened().isEmpty(),
                              "a question or window came up");
            })),
        closing("pharmacy request status", "frmPHStatus",
                [](Form& w) { return as<frmPHStatus>(w).ui().lvwListAssessment; }),
        closing("CSR request status: search box", "frmCSRStatus",
                [](Form& w) { return as<frmCSRStatus>(w).ui().txtSearch; }),
        closing("pharmacy sender's patient list", "frmListPharmacy",
                [](Form& w) { return as<frmListPharmacy>(w).ui().mfgrdPatient; }),
    };
    return cases;
}

}  // namespace

class TestWindowKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Fresh windows and a reset program context for each row, so answers such as ReportStartDate
    // or IsDisplaySelected left by one case cannot pass or fail the next.
    void cleanup() {
        FormRegistry::instance().clear();
        setReportsFolder(QString());
        resetProgramContext();
    }
    void escapeDoesWhatEachWindowSays_data();
    void escapeDoesWhatEachWindowSays();
};

void TestWindowKeys::escapeDoesWhatEachWindowSays_data() {
    QTest::addColumn<int>("index");
    // Each row carries only its index into escapeCases(), labelled with the case's label.
    for (int i = 0; i < escapeCases().size(); ++i) QTest::newRow(escapeCases()[i].label) << i;
}

void TestWindowKeys::escapeDoesWhatEachWindowSays() {
    QFETCH(int, index);
    const EscapeCase& c = escapeCases()[index];
    // The fixture's modal script and message recorder are what pressEscape and the AlsoDid checks
    // use.
    MainWindowFixture f;
    registerProgramWindows();
    // Keeps windows that read IsCancelMode, such as the worklist, in their normal mode.
    Program().IsCancelMode = false;
    bool shown = false;
    bool closed = false;
    QString alsoDid;
    // Runs inside the modal script for modal windows, or directly after open() for modeless ones;
    // it sets the flags the checks below read.
    const auto pressEscape = [&](Form& w) {
        shown = w.isVisible();
        if (c.prepare) c.prepare(w);
        QWidget* where = c.where(w);
        where->setFocus();
        QTest::keyClick(where, Qt::Key_Escape);
        // A window that is only hidden, not unloaded, counts as still open here.
        closed = !w.isVisible() && !w.isLoaded();  // unloaded, as its cancel does
        if (c.alsoDid) alsoDid = c.alsoDid(w, f);
    };
    // Registered before open(), because the modal show runs this script and would otherwise return
    // with Esc never pressed.
    f.modal.on(QString::fromLatin1(c.window), pressEscape);
    c.open();
    if (c.modeless)
        pressEscape(
            *qobject_cast<Form*>(FormRegistry::instance().window(QString::fromLatin1(c.window))));
    // shown stays false if pressEscape never ran, for example when the window was not shown
    // modally under this name.
    QVERIFY(shown);
    QCOMPARE(closed, c.closes);
    // An AlsoDid failure text becomes the message printed with the failed row.
    QVERIFY2(alsoDid.isEmpty(), qPrintable(alsoDid));
}

// Runs the class through the program's own test entry point.
PULMODESK_TEST_MAIN(TestWindowKeys)
#include "tst_windowkeys.moc"
