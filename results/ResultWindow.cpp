/*
 * Loads, checks and saves one result window's request. onLoad clears the per-opening state,
 * installs the key filter, wires the buttons, then loads the patient and either the waiting
 * request or the saved result, depending on ShowRecord. Save and Print both run checkEntry, then
 * SaveResult. SaveResult builds a ResultToSave from the members and boxes, passes m_loaded and
 * m_written so results::saveResult can refuse records changed elsewhere, and keeps what it wrote
 * in m_written for the next save. onLoad reads the four hand-over values, so takeHandOver must
 * have set them first.
 */
#include "results/ResultWindow.h"

#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

#include "platform/Clock.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/components/clsPatientSearch.h"
#include "platform/database/DbError.h"
#include "platform/ui/DateDisplay.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/NamedWindows.h"
#include "results/ResultRecord.h"
#include "services/ActivityLog.h"
#include "services/ProgramContext.h"
#include "services/reports/ReportService.h"

namespace {

// Modes for clsCodeSearch::SearchListing: kDoctorMode fills DoctorRecord (lookUp), kExamMode fills
// ZORExamRecord (showExamName).
constexpr int kDoctorMode = 1;
constexpr int kExamMode = 25;

// "Last, First Middle": with LastName "A", FirstName "B" and an empty MiddleName the result is "A,
// B " with a trailing space, which checkPulmonologist still matches because both sides come from
// the box's text.
QString doctorName(const clsCodeSearch::DoctorEntry& d) {
    return d.LastName + QStringLiteral(", ") + d.FirstName + QLatin1Char(' ') + d.MiddleName;
}

}  // namespace

// Keeps a reference, so the profile must outlive the window.
ResultWindow::ResultWindow(const ResultFormProfile& profile) : m_profile(profile) {}

void ResultWindow::takeHandOver(const ResultWindowHandOver& values) {
    PatHospNum = values.PatHospNum;
    PatIdNum = values.PatIdNum;
    PatRequestNum = values.PatRequestNum;
    ShowRecord = values.ShowRecord;
}

// ---------------------------------------------------------------------------------------
// Loading

void ResultWindow::onLoad() {
    // Every per-opening value starts empty; with m_loaded and m_written both empty, the first save
    // of a new result has no stored records to match.
    m_doctorCode.clear();
    m_pulmonologistCode.clear();
    m_pulmonologistName.clear();
    m_itemCode.clear();
    m_patientType.clear();
    m_transDate = {};
    m_unsavedInterpretation = false;
    m_loaded.reset();
    m_written.reset();
    move(0, 0);

    // Every box the user types into turns an apostrophe into a back-quote.
    for (QLineEdit* box : findChildren<QLineEdit*>()) box->installEventFilter(this);
    // Only boxes that exist when onLoad runs get the filter; eventFilter handles them.
    for (QTextEdit* text : findChildren<QTextEdit*>()) text->installEventFilter(this);
    KeyFilters::upperCase(m_ui.txtDoctor);
    connect(m_ui.txtDoctor, &QLineEdit::returnPressed, this, &ResultWindow::lookUpDoctor);
    connect(m_ui.cmdDoctor, &QPushButton::clicked, this, &ResultWindow::lookUpDoctor);
    connect(m_ui.cmdPulmonologist, &QPushButton::clicked, this, &ResultWindow::lookUpPulmonologist);
    connect(m_ui.cmdSave, &QPushButton::clicked, this, &ResultWindow::save);
    connect(m_ui.cmdPrint, &QPushButton::clicked, this, &ResultWindow::print);
    connect(m_ui.cmdCancel, &QPushButton::clicked, this, &ResultWindow::cancel);
    // The button is hidden by layOutButtons but still wired.
    connect(m_ui.cmdListInterpretations, &QPushButton::clicked, this, [] {
        logRemark(QStringLiteral("Click Interpretation; "));
        NamedWindows::showModal(QStringLiteral("frmListInterpretations"));
    });
    // Only when the tabs made an interpretation box: the flag is true while it holds any text, and
    // onUnload logs an exit only then.
    if (m_ui.txtResult)
        connect(m_ui.txtResult, &QTextEdit::textChanged, this,
                [this] { m_unsavedInterpretation = !m_ui.txtResult->toPlainText().isEmpty(); });

    // The patient loads first; a database error stops the rest and is shown to the user.
    runShowingErrors([this] {
        loadPatient();
        if (ShowRecord)
            loadSavedResult();
        else
            loadNewResult();
    });
    logRemark(QStringLiteral("Open Result Entry Form; "));
}

// Puts the window back at the top-left corner on every showing, as onLoad does.
void ResultWindow::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    move(0, 0);
}

void ResultWindow::loadPatient() {
    clsPatientSearch* search = Program().PatientSearch.get();
    // Without a patient search the patient and hospital boxes stay empty.
    if (!search) return;
    // Today's workstation date becomes a walk-in patient's admission date.
    const results::ResultPatient p = results::loadResultPatient(
        *search, MainConnection(), PatHospNum, PatIdNum, Clock::workstationToday());
    m_ui.txtLastName->setText(p.LastName);
    m_ui.txtFirstName->setText(p.FirstName);
    m_ui.txtMiddleName->setText(p.MiddleName);
    m_ui.txtBirthDate->setText(p.BirthDate);
    m_ui.txtAge->setText(p.Age);
    m_ui.txtSex->setText(p.Sex);
    m_ui.txtHospNum->setText(p.HospitalNo);
    m_ui.txtIdNum->setText(p.AdmissionNo);
    m_ui.txtAdmDate->setText(p.AdmissionDate);
    m_ui.txtRoom->setText(p.RoomNo);
}

void ResultWindow::showExamName() {
    clsCodeSearch* search = Program().CodeSearch.get();
    // The exam name box changes only when the item code is not blank and the search finds it.
    if (search && !m_itemCode.trimmed().isEmpty() && search->SearchListing(m_itemCode, kExamMode))
        m_ui.txtExamName->setText(search->ZORExamRecord.ZorExam);
}

void ResultWindow::loadNewResult() {
    const results::PendingRequest r = results::loadPendingRequest(MainConnection(), PatRequestNum);
    // An unknown request leaves the request boxes empty, so a later save sends an empty request
    // number.
    if (!r.found) return;
    m_ui.txtTransNo->setText(PatRequestNum);
    m_transDate = r.transDate;
    m_ui.txtTransDate->setText(shownDateTime(r.transDate));
    m_itemCode = r.itemCode;
    showExamName();
    m_doctorCode = r.doctorCode;
    // `key` and `code` are both m_doctorCode: on a find it becomes the list's ResultCode;
    // otherwise it keeps the request's code and the Doctor box stays empty.
    if (!m_doctorCode.isEmpty()) lookUp(m_doctorCode, m_ui.txtDoctor, m_doctorCode, nullptr);
    m_patientType = r.patientType;
    // The result date box and, through showNewEntry, the collection time both start at the
    // server's clock.
    m_ui.txtResultDate->setText(shownDateTime(r.serverDate));
    showNewEntry(r.serverDate);
}

void ResultWindow::showNewEntry(const QDateTime& serverDate) {
    m_ui.txtTimeCollect->setDateTime(serverDate);
}

void ResultWindow::loadSavedResult() {
    const results::StoredResult s = results::loadStoredResult(MainConnection(), PatRequestNum);
    // Taken even when nothing was found, so the first save compares against what was actually
    // read.
    m_loaded = s.loaded;
    if (s.found) {
        m_ui.txtTransNo->setText(PatRequestNum);
        m_transDate = s.transDate;
        m_ui.txtTransDate->setText(shownDateTime(s.transDate));
        m_ui.txtResultDate->setText(shownDateTime(s.resultDate));
        m_itemCode = s.itemCode;
        showExamName();
        m_patientType = s.patientType;
        // A doctor no longer in the doctor list keeps the code the result was saved with.
        m_doctorCode = s.doctorCode;
        if (!m_doctorCode.isEmpty()) lookUp(m_doctorCode, m_ui.txtDoctor, m_doctorCode, nullptr);
    }
    // Called whether or not a result was found: showSavedEntry checks found and entryFound itself.
    showSavedEntry(s);
}

void ResultWindow::showSavedEntry(const results::StoredResult& s) {
    if (s.found) m_ui.txtResult->setPlainText(s.interpretation);
    if (s.entryFound) {
        for (int i = 0; i < m_profile.boxes.size(); ++i)
            m_ui.txtEntry[i]->setText(s.entryValues.value(m_profile.firstEntryValue + i));
        m_pulmonologistCode = s.pulmonologist;
        // The look-up also records the shown name, so an untouched pulmonologist box passes
        // checkPulmonologist.
        if (!m_pulmonologistCode.isEmpty())
            lookUp(m_pulmonologistCode, m_ui.txtPulmonologist, m_pulmonologistCode,
                   &m_pulmonologistName);
        // An invalid stored collection time leaves the box as it was.
        if (s.timeCollect.isValid()) m_ui.txtTimeCollect->setDateTime(s.timeCollect);
    }
}

// ---------------------------------------------------------------------------------------
// Look-ups and keys

bool ResultWindow::lookUp(const QString& key, QLineEdit* box, QString& code, QString* shownName) {
    clsCodeSearch* search = Program().CodeSearch.get();
    // Returns false, leaving `code`, `box` and `shownName` untouched, when there is no search, no
    // find, or the window is not loaded.
    if (!search || !search->SearchListing(key, kDoctorMode) || !isLoaded()) return false;
    code = search->DoctorRecord.ResultCode;
    box->setText(doctorName(search->DoctorRecord));
    // Copied from the box after setText, so it matches the box's text exactly for the comparison
    // in checkPulmonologist.
    if (shownName) *shownName = box->text();
    return true;
}

void ResultWindow::lookUpDoctor() {
    // The typed text is the key; on no find, m_doctorCode keeps the earlier code, so the code
    // saved is always the last one found.
    runShowingErrors(
        [this] { lookUp(m_ui.txtDoctor->text(), m_ui.txtDoctor, m_doctorCode, nullptr); });
}

void ResultWindow::lookUpPulmonologist() {
    runShowingErrors([this] {
        lookUp(m_ui.txtPulmonologist->text(), m_ui.txtPulmonologist, m_pulmonologistCode,
               &m_pulmonologistName);
    });
}

bool ResultWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->text() == QLatin1String("'")) {
        // The key press is swallowed either way, so a read-only box gets neither character.
        if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            if (!box->isReadOnly()) box->insert(QStringLiteral("`"));
            return true;
        }
        if (auto* text = qobject_cast<QTextEdit*>(watched)) {
            // Rich-text boxes get the back-quote with no read-only check.
            text->insertPlainText(QStringLiteral("`"));
            return true;
        }
    }
    // Focus in the Doctor box selects its text, so typing replaces it; the event still goes on to
    // Form::eventFilter.
    if (event->type() == QEvent::FocusIn && watched == m_ui.txtDoctor) m_ui.txtDoctor->selectAll();
    return Form::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------
// Saving and printing

bool ResultWindow::checkEntry() {
    // Only profiles that show the pulmonologist and ask for the check test it.
    if (m_profile.pulmonologist && m_profile.checksPulmonologist && !checkPulmonologist())
        return false;
    // parseResultDate is run again in SaveResult, so text that passes here cannot reach the save
    // as an invalid date.
    if (!results::parseResultDate(m_ui.txtResultDate->text()).isValid()) {
        MsgBox(QStringLiteral("The Result Date is not a date. Please check your entry."),
               vbExclamation, kMessageTitle);
        m_ui.txtResultDate->setFocus();
        return false;
    }
    return true;
}

bool ResultWindow::checkPulmonologist() {
    if (m_ui.txtPulmonologist->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Please enter requesting doctor"), vbCritical);
        return false;
    }
    // A typed name is no doctor: the code saved is the one the look-up gave.
    if (m_pulmonologistCode.isEmpty() || m_ui.txtPulmonologist->text() != m_pulmonologistName) {
        // After a look-up showed name N, editing one letter of it leaves the code set but the text
        // different from N, so the entry is refused.
        MsgBox(QStringLiteral("Choose the pulmonologist from the doctor list with the \"...\" "
                              "button. Please check your entry."),
               vbExclamation, kMessageTitle);
        m_ui.txtPulmonologist->setFocus();
        return false;
    }
    return true;
}

void ResultWindow::gatherEntry(results::ResultToSave& r) {
    r.interpretation = m_ui.txtResult->toPlainText();
    QStringList entries;
    // Box values in profile order; the profile adds the pulmonologist code, the current employee
    // and the collection time.
    for (int i = 0; i < m_profile.boxes.size(); ++i) entries << m_ui.txtEntry[i]->text();
    r.entryValues =
        m_profile.entryValues(entries, m_pulmonologistCode, Program().CurrentEmployeeCode,
                              m_ui.txtTimeCollect->dateTime());
}

bool ResultWindow::SaveResult() {
    results::ResultToSave r;
    r.newResult = !ShowRecord;
    r.hospNum = PatHospNum;
    r.idNum = PatIdNum;
    // Taken from the box, not PatRequestNum, so an unknown request saves with an empty number.
    r.requestNum = m_ui.txtTransNo->text();
    r.itemCode = m_itemCode;
    r.transDate = m_transDate;
    r.resultDate = results::parseResultDate(m_ui.txtResultDate->text());
    r.patientType = m_patientType;
    r.doctorCode = m_doctorCode;
    r.loaded = m_loaded;
    r.savedBefore = m_written;
    r.entryLayout = m_profile.entryLayout;
    gatherEntry(r);
    try {
        // m_written changes only on success. First save of a new result: loaded and savedBefore
        // empty, so the line must still be "X"; it stores W1. Second save: savedBefore is W1, so
        // the line must be "W" and the records still W1.
        m_written = results::saveResult(MainConnection(), Program().CurrentEmployeeCode, r).written;
    } catch (const db::DbError& e) {
        MsgBox(QStringLiteral("The result was not saved.\n") + e.message(), vbCritical,
               kMessageTitle);
        return false;
    }
    MsgBox(QStringLiteral("Data Successfully Saved!"), vbOKOnly, kMessageTitle);
    // Cleared so that closing after a save logs no exit.
    m_unsavedInterpretation = false;
    return true;
}

void ResultWindow::save() {
    // The remark is logged and the window closed only after a successful save.
    if (!checkEntry() || !SaveResult()) return;
    logRemark(QStringLiteral("Click Save; "));
    unload();
}

void ResultWindow::print() {
    // The result is saved before printing; if the report does not open, it stays saved and the
    // window stays open.
    if (!checkEntry() || !SaveResult()) return;
    logRemark(QStringLiteral("Click Save and Print; "));
    const ProgramContext& p = Program();
    if (!OpenReport(
            ReportPath(m_profile.reportTemplate), QStringLiteral("CLINICAL_AREA"),
            QVariantList{PatRequestNum, p.HospCompany, p.HospAddress1} + m_profile.reportValues))
        return;
    ShowReport(false, m_profile.viewerCaption, false);
    if (m_profile.closeAfterPrint) unload();
}

void ResultWindow::cancel() {
    logRemark(QStringLiteral("Click Cancel; "));
    unload();
}

void ResultWindow::onUnload() {
    // Logs an exit only while the interpretation holds unsaved text.
    if (m_unsavedInterpretation) logRemark(QStringLiteral("Exit Result Entry Form; "));
}
