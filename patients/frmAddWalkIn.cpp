/*
 * Builds and runs the window that registers a walk-in patient. buildUi assembles the name, sex and
 * birth, civil status and address frames, sets the entry order and wires the keys, focus filters
 * and buttons. Typing in the text boxes enables Save and marks the entry unsaved. Leaving the
 * birth date computes the age, and leaving the town box or pressing Enter in the zip code runs the
 * shared address search. save validates through checkRequired, registers the patient, hands the
 * new number on to the out-patient charge entry, sets NewEntry and unloads. onQueryUnload asks
 * before closing only while m_unsaved is set.
 */
#include "patients/frmAddWalkIn.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDebug>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "patients/ChargeEntryHandOver.h"
#include "patients/WalkInFields.h"
#include "patients/WalkInRegistration.h"
#include "patients/frmPatientList.h"
#include "platform/Age.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MsgBox.h"
#include "services/ActivityLog.h"
#include "services/ProgramContext.h"

namespace {

const QString kWarning = QStringLiteral("Warning");
// Logged both by the exit button and by a close with nothing unsaved.
const QString kExitRemark = QStringLiteral("Exit Walk-In Patient Form; ");

}  // namespace

// ---------------------------------------------------------------------------------------
// Controls

QLineEdit* frmAddWalkIn::newBox(QWidget* parent, const QString& name, bool upperCase) {
    // Every text box is created under its control name through newControl; names and address text
    // get an upper-case key filter, while the date, age and zip code keep what is typed.
    auto* box = newControl<QLineEdit>(parent, name);
    if (upperCase) KeyFilters::upperCase(box);
    return box;
}

QWidget* frmAddWalkIn::buildNameFrame(QWidget* parent) {
    auto* frame = new QGroupBox(QStringLiteral("Patient's Name"), parent);
    auto* grid = new QGridLayout(frame);
    // All three name boxes feed textChanged, so typing in any of them enables Save.
    m_ui.txtLastName = newBox(frame, QStringLiteral("txtLastName"), true);
    m_ui.txtFirstName = newBox(frame, QStringLiteral("txtFirstName"), true);
    m_ui.txtMiddleName = newBox(frame, QStringLiteral("txtMiddleName"), true);
    grid->addWidget(new QLabel(QStringLiteral("Last Name"), frame), 0, 0);
    grid->addWidget(m_ui.txtLastName, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("First Name"), frame), 1, 0);
    grid->addWidget(m_ui.txtFirstName, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Middle Name"), frame), 2, 0);
    grid->addWidget(m_ui.txtMiddleName, 2, 1);
    return frame;
}

QWidget* frmAddWalkIn::buildSexAndBirthFrame(QWidget* parent) {
    auto* column = new QWidget(parent);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* sexFrame = new QGroupBox(QStringLiteral("Sex"), column);
    auto* sexRow = new QHBoxLayout(sexFrame);
    // The group makes the two buttons exclusive and gives them ids 0 and 1, matching the optSex
    // index that save turns into "M" (0) or "F" (1).
    auto* sexGroup = new QButtonGroup(sexFrame);
    const QStringList sexes = {QStringLiteral("Male"), QStringLiteral("Female")};
    for (int i = 0; i < 2; ++i) {
        m_ui.optSex[i] =
            newControl<QRadioButton>(sexFrame, controlName(QStringLiteral("optSex"), i), sexes[i]);
        sexGroup->addButton(m_ui.optSex[i], i);
        sexRow->addWidget(m_ui.optSex[i]);
    }
    auto* birthFrame = new QGroupBox(column);
    auto* birthGrid = new QGridLayout(birthFrame);
    m_ui.mskBdate = newBox(birthFrame, QStringLiteral("mskBdate"), false);
    // Each 9 is a required digit and _ shows the blanks, so the box reads "__/__/____" until it is
    // filled; acceptBirthDate and checkRequired both read it through parseDateText.
    m_ui.mskBdate->setInputMask(QStringLiteral("99/99/9999;_"));
    m_ui.txtAge = newBox(birthFrame, QStringLiteral("txtAge"), false);
    makeAgeBox(m_ui.txtAge);
    birthGrid->addWidget(new QLabel(QStringLiteral("Birth Date"), birthFrame), 0, 0);
    birthGrid->addWidget(m_ui.mskBdate, 0, 1);
    birthGrid->addWidget(new QLabel(QStringLiteral("Age"), birthFrame), 1, 0);
    birthGrid->addWidget(m_ui.txtAge, 1, 1);
    layout->addWidget(sexFrame);
    layout->addWidget(birthFrame);
    return column;
}

QWidget* frmAddWalkIn::buildCivilStatusFrame(QWidget* parent) {
    auto* frame = new QGroupBox(QStringLiteral("Civil Status"), parent);
    auto* grid = new QGridLayout(frame);
    auto* group = new QButtonGroup(frame);
    const QStringList statuses = {QStringLiteral("Child"),     QStringLiteral("Single"),
                                  QStringLiteral("Married"),   QStringLiteral("Widow/er"),
                                  QStringLiteral("Separated"), QStringLiteral("Divorced")};
    for (int i = 0; i < 6; ++i) {
        m_ui.optCivil[i] = newControl<QRadioButton>(
            frame, controlName(QStringLiteral("optCivil"), i), statuses[i]);
        group->addButton(m_ui.optCivil[i], i);
        // Three rows by two columns, filled down first: i = 4 (Separated) goes to row 4 % 3 = 1,
        // column 4 / 3 = 1. The index i is also what save stores as the civil status.
        grid->addWidget(m_ui.optCivil[i], i % 3, i / 3);
    }
    return frame;
}

QWidget* frmAddWalkIn::buildAddressFrame(QWidget* parent) {
    auto* frame = new QGroupBox(QStringLiteral("Address"), parent);
    auto* grid = new QGridLayout(frame);
    m_ui.txtHouse = newBox(frame, QStringLiteral("txtHouse"), true);
    m_ui.txtBarangay = newBox(frame, QStringLiteral("txtBarangay"), true);
    // The zip code is the key for the address search on Enter, and the search's result code
    // overwrites it.
    m_ui.txtZipCode = newBox(frame, QStringLiteral("txtZipCode"), false);
    m_ui.txtZipCode->setMaximumWidth(twips(900));
    m_ui.cmdTown = newControl<QPushButton>(frame, QStringLiteral("cmdTown"), QStringLiteral("..."));
    // Without auto-default, Enter pressed elsewhere does not click the address button.
    m_ui.cmdTown->setAutoDefault(false);
    m_ui.cmdTown->setMaximumWidth(twips(400));
    m_ui.txtTown = newBox(frame, QStringLiteral("txtTown"), true);
    grid->addWidget(new QLabel(QStringLiteral("St./House No."), frame), 0, 0);
    grid->addWidget(m_ui.txtHouse, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Barangay"), frame), 1, 0);
    grid->addWidget(m_ui.txtBarangay, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Town/Province"), frame), 2, 0);
    grid->addWidget(m_ui.txtZipCode, 2, 1);
    grid->addWidget(m_ui.cmdTown, 2, 2);
    grid->addWidget(m_ui.txtTown, 2, 3);
    return frame;
}

void frmAddWalkIn::buildUi(QWidget* content) {
    setWindowTitle(QStringLiteral("Walk-In Patients"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setMinimumSize(twips(8145), twips(3855));
    auto* layout = new QVBoxLayout(content);

    auto* band = newControl<QLabel>(content, QStringLiteral("lblTitle"),
                                    QStringLiteral("Add Walk-In Patients"));
    band->setStyleSheet(
        QStringLiteral("background-color: #E0E0E0; border-radius: 6px; border-bottom: 2px solid "
                       "#0000FF; font-family: Courier; font-size: 12pt; font-weight: bold; "
                       "padding: 3px;"));
    layout->addWidget(band);

    auto* grid = new QGridLayout;
    grid->addWidget(buildNameFrame(content), 0, 0);
    grid->addWidget(buildSexAndBirthFrame(content), 0, 1);
    grid->addWidget(buildCivilStatusFrame(content), 1, 0);
    grid->addWidget(buildAddressFrame(content), 1, 1);
    layout->addLayout(grid);
    // Colours the title of every group box found under content, which covers all four frames.
    for (QGroupBox* frame : content->findChildren<QGroupBox*>())
        frame->setStyleSheet(QStringLiteral("QGroupBox::title { color: #0000C0; }"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ui.cmdSave = newControl<QPushButton>(content, QStringLiteral("cmdSave"),
                                           style()->standardIcon(QStyle::SP_DialogSaveButton),
                                           QStringLiteral("&Save Entry"));
    m_ui.cmdIgnore = newControl<QPushButton>(content, QStringLiteral("cmdIgnore"),
                                             style()->standardIcon(QStyle::SP_DialogResetButton),
                                             QStringLiteral("&Clear Entry"));
    m_ui.cmdExit = newControl<QPushButton>(content, QStringLiteral("cmdExit"),
                                           style()->standardIcon(QStyle::SP_DialogCancelButton),
                                           QStringLiteral("&Exit w/o Saving"));
    for (QPushButton* b : {m_ui.cmdSave, m_ui.cmdIgnore, m_ui.cmdExit}) {
        b->setFlat(true);
        // None of the buttons becomes the default button that Enter would press, so Enter stays
        // with the field filters.
        b->setAutoDefault(false);
        b->setStyleSheet(QStringLiteral("color: #0000C0;"));
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    // Entry order.
    const QList<QWidget*> order = {
        m_ui.txtLastName, m_ui.txtFirstName, m_ui.txtMiddleName, m_ui.optSex[0],   m_ui.optSex[1],
        m_ui.mskBdate,    m_ui.txtAge,       m_ui.optCivil[0],   m_ui.optCivil[1], m_ui.optCivil[2],
        m_ui.optCivil[3], m_ui.optCivil[4],  m_ui.optCivil[5],   m_ui.txtHouse,    m_ui.txtBarangay,
        m_ui.txtZipCode,  m_ui.cmdTown,      m_ui.txtTown,       m_ui.cmdSave,     m_ui.cmdIgnore,
        m_ui.cmdExit};
    // Chains each widget to the next, so Tab follows the list from last name to Exit; every radio
    // button is listed, which makes each one its own stop.
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    // Only these seven boxes report typing; the birth date and zip code are not connected, so
    // filling only those leaves Save disabled.
    for (QLineEdit* box : {m_ui.txtLastName, m_ui.txtFirstName, m_ui.txtMiddleName, m_ui.txtAge,
                           m_ui.txtHouse, m_ui.txtBarangay, m_ui.txtTown})
        connect(box, &QLineEdit::textChanged, this, &frmAddWalkIn::textChanged);
    for (QLineEdit* box : {m_ui.txtLastName, m_ui.txtFirstName, m_ui.txtMiddleName, m_ui.txtAge,
                           m_ui.txtHouse, m_ui.txtBarangay, m_ui.txtTown})
        KeyFilters::enterMovesOn(box);
    // These widgets get their Enter and focus-out handling from eventFilter; the town box also has
    // enterMovesOn, and the filter adds the address search when focus leaves it.
    for (QWidget* w : QList<QWidget*>{m_ui.mskBdate, m_ui.txtZipCode, m_ui.txtTown, m_ui.optSex[0],
                                      m_ui.optSex[1]})
        w->installEventFilter(this);
    // The civil status options share the radio-button key rule in eventFilter.
    for (QRadioButton* option : m_ui.optCivil) option->installEventFilter(this);

    connect(m_ui.cmdTown, &QPushButton::clicked, this, [this] { lookUpAddress(QString()); });
    connect(m_ui.cmdSave, &QPushButton::clicked, this, &frmAddWalkIn::save);
    connect(m_ui.cmdIgnore, &QPushButton::clicked, this, &frmAddWalkIn::clearEntry);
    connect(m_ui.cmdExit, &QPushButton::clicked, this, &frmAddWalkIn::exitWithoutSaving);
}

void frmAddWalkIn::onLoad() {
    // Each opening starts without a saved entry; the opener reads NewEntry of this opening.
    m_newEntry = false;
    // The defaults are Male and Single; Save stays disabled until a text box is typed in.
    m_ui.optSex[0]->setChecked(true);
    m_ui.optCivil[1]->setChecked(true);
    m_ui.cmdSave->setEnabled(false);
    logRemark(QStringLiteral("Open Walk-In Patient Form; "));
}

void frmAddWalkIn::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    // The null check covers a show that comes before buildUi has created the controls.
    if (m_ui.txtLastName) m_ui.txtLastName->setFocus();
}

// ---------------------------------------------------------------------------------------
// Keys and leaving fields

bool frmAddWalkIn::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter in the zip code searches with its text as the key, then moves on whether or not a
        // match was found.
        if (watched == m_ui.txtZipCode && KeyFilters::isEnter(key)) {
            lookUpAddress(m_ui.txtZipCode->text());
            focusNextChild();
            return true;
        }
        if (watched == m_ui.mskBdate && KeyFilters::isEnter(key)) {
            // Enter moves on only when the date is accepted; the key is swallowed either way.
            if (acceptBirthDate()) focusNextChild();
            return true;
        }
        // On the option buttons any character key moves on.
        if (qobject_cast<QRadioButton*>(watched) &&
            (KeyFilters::isEnter(key) || (!key->text().isEmpty() && key->text()[0].isPrint()))) {
            focusNextChild();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut &&
               KeyFilters::userLeaves(static_cast<QFocusEvent*>(event))) {
        if (watched == m_ui.mskBdate) {
            // The way out of the window stays open without a birth date.
            QWidget* next = QApplication::focusWidget();
            // By now focusWidget already names where focus went, so a move to Exit or Clear skips
            // the check; a refused date pulls focus back to the box.
            if (next != m_ui.cmdExit && next != m_ui.cmdIgnore && !acceptBirthDate())
                m_ui.mskBdate->setFocus();
        } else if (watched == m_ui.txtTown && !m_lookingUp) {
            lookUpAddress(QString());
        }
    }
    return Form::eventFilter(watched, event);
}

bool frmAddWalkIn::acceptBirthDate() {
    // An unparseable date warns and refuses. A parsed date can still be refused by
    // refuseImpossibleBirthDate, which gets the box. Only an accepted date writes the computed age
    // into txtAge.
    const QDate born = parseDateText(m_ui.mskBdate->text());
    if (!born.isValid()) {
        MsgBox(QStringLiteral("Enter Birth Date."), vbOKOnly, kWarning);
        return false;
    }
    if (refuseImpossibleBirthDate(born, m_ui.mskBdate)) return false;
    m_ui.txtAge->setText(ageFromBirthDate(born));
    return true;
}

void frmAddWalkIn::textChanged(const QString& text) {
    // Only the box just changed decides.
    const bool filled = !text.isEmpty();
    m_ui.cmdSave->setEnabled(filled);
    m_unsaved = filled;
}

void frmAddWalkIn::lookUpAddress(const QString& key) {
    clsCodeSearch* search = Program().CodeSearch.get();
    // With no search component, or a search already running, the call does nothing; m_lookingUp
    // stays set for the whole search, so re-entrant calls from focus changes return here.
    if (!search || m_lookingUp) return;
    m_lookingUp = true;
    // Results are written only when the search reports a pick and this window is still loaded: the
    // town box gets "Town, Province" and the zip box gets the result code.
    if (search->SearchListing(key, 0) && isLoaded()) {
        m_ui.txtTown->setText(search->AddressRecord.Town + QStringLiteral(", ") +
                              search->AddressRecord.Province);
        m_ui.txtZipCode->setText(search->AddressRecord.ResultCode);
    }
    m_lookingUp = false;
}

// ---------------------------------------------------------------------------------------
// Buttons

bool frmAddWalkIn::checkRequired() {
    // Shows the message, focuses the offending field and yields false, so of the checks in the
    // order last name, first name, sex, birth date, only the first failure is reported.
    const auto refuse = [](QWidget* field, const QString& message) {
        MsgBox(message, vbOKOnly, kWarning);
        field->setFocus();
        return false;
    };
    // trimmed makes a box of spaces count as empty; the middle name and the address are optional.
    if (m_ui.txtLastName->text().trimmed().isEmpty())
        return refuse(m_ui.txtLastName, QStringLiteral("Enter Last Name."));
    if (m_ui.txtFirstName->text().trimmed().isEmpty())
        return refuse(m_ui.txtFirstName, QStringLiteral("Enter First Name."));
    if (!m_ui.optSex[0]->isChecked() && !m_ui.optSex[1]->isChecked())
        return refuse(m_ui.optSex[0], QStringLiteral("Choose Male or Female."));
    const QDate born = parseDateText(m_ui.mskBdate->text());
    if (!born.isValid()) return refuse(m_ui.mskBdate, QStringLiteral("Enter Birth Date."));
    // A parsed date still fails here when refuseImpossibleBirthDate refuses it.
    return !refuseImpossibleBirthDate(born, m_ui.mskBdate);
}

void frmAddWalkIn::save() {
    if (!checkRequired()) return;
    WalkInPatient patient;
    patient.LastName = m_ui.txtLastName->text();
    patient.FirstName = m_ui.txtFirstName->text();
    patient.MiddleName = m_ui.txtMiddleName->text();
    patient.HouseStreet = m_ui.txtHouse->text();
    patient.Barangay = m_ui.txtBarangay->text();
    patient.ZipCode = m_ui.txtZipCode->text();
    // optSex[0] checked gives "M", anything else "F"; checkRequired has already ensured that one
    // of the two is checked.
    patient.Sex = m_ui.optSex[0]->isChecked() ? QStringLiteral("M") : QStringLiteral("F");
    patient.BirthDate = parseDateText(m_ui.mskBdate->text());
    // The exclusive group leaves one option checked, and it is stored as its index: Married is
    // stored as "2".
    for (int i = 0; i < 6; ++i)
        if (m_ui.optCivil[i]->isChecked()) patient.CivilStatus = QString::number(i);
    // The age is recomputed from the birth date rather than read from txtAge.
    patient.Age = ageFromBirthDate(patient.BirthDate);

    QString number;
    try {
        // The call returns the walk-in number the patient got. A DbError is logged and reported,
        // and the window stays open with the entry intact and m_unsaved unchanged.
        number = registerWalkInPatient(MainConnection(), patient);
    } catch (const db::DbError& e) {
        qWarning().noquote() << "Walk-in registration failed:" << e.message();
        MsgBox(QStringLiteral("Data Not Successfully Saved!"), vbOKOnly, kWarning);
        return;
    }
    // Cleared before unload so that onQueryUnload lets the window close without asking.
    m_unsaved = false;
    m_savedBirthDate = m_ui.mskBdate->text();
    // Hands the new number on to the out-patient charge entry together with the receipt number and
    // amount the opener set.
    fillOutPatientRequest({number, true, m_patOrNum, m_patAmount, false});
    frmPatientList& picker = FormRegistry::instance().get<frmPatientList>();
    // When the patient list window is loaded, its search box gets the trimmed last name.
    if (picker.isLoaded()) picker.ui().txtSearch->setText(patient.LastName.trimmed());
    // Set before unload, because the opener reads NewEntry after the modal window closes.
    m_newEntry = true;
    logRemark(QStringLiteral("Click Save; "));
    unload();
}

void frmAddWalkIn::clearEntry() {
    // The zip code is not cleared. Each clear that changes a box calls textChanged with empty
    // text, so Save ends disabled and m_unsaved false, unless every box was already empty.
    for (QLineEdit* box : {m_ui.txtLastName, m_ui.txtFirstName, m_ui.txtMiddleName, m_ui.txtAge,
                           m_ui.txtHouse, m_ui.txtBarangay, m_ui.txtTown})
        box->clear();
    m_ui.mskBdate->clear();
    m_ui.optCivil[1]->setChecked(true);
    m_ui.optSex[0]->setChecked(true);
    logRemark(QStringLiteral("Click Clear; "));
}

void frmAddWalkIn::exitWithoutSaving() {
    // The opener then sees no new entry for this opening.
    m_newEntry = false;
    logRemark(kExitRemark);
    unload();
}

bool frmAddWalkIn::onQueryUnload() {
    // With nothing unsaved, the window logs the exit and closes. Otherwise it closes only on Yes,
    // and that path logs nothing.
    if (!m_unsaved) {
        logRemark(kExitRemark);
        return true;
    }
    return MsgBox(QStringLiteral("Are you sure you want to exit?"), vbYesNo,
                  QStringLiteral("Message")) == vbYes;
}
