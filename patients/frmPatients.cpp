/*
 * Builds and runs the walk-in patient entry form, a grid of upper-cased name, birth-date, age,
 * address, civil-status and sex fields with Save, Ignore and Exit. Leaving the birth date fills
 * the age. Leaving the town or civil-status box runs the code search, which rewrites the box and
 * keeps the picked code for the save. Save gathers the fields through entry(), registers the
 * patient on the main connection, opens the out-patient charge entry with the new number and the
 * opener's receipt data, then unloads. Edits to the tracked fields set m_unsaved, and closing
 * while it is set asks for confirmation.
 */
#include "patients/frmPatients.h"

#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "patients/ChargeEntryHandOver.h"
#include "patients/WalkInFields.h"
#include "patients/WalkInRegistration.h"
#include "platform/Age.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/database/DbError.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MsgBox.h"
#include "services/ActivityLog.h"
#include "services/ProgramContext.h"

namespace {

const QString kWarning = QStringLiteral("Warning");
// The combo's male caption; entry() sends "M" for it and "F" for anything else.
const QString kMale = QStringLiteral("MALE");

}  // namespace

// ---------------------------------------------------------------------------------------
// Controls

QLineEdit* frmPatients::newBox(QWidget* parent, const QString& name) {
    return newControl<QLineEdit>(parent, name);
}

void frmPatients::buildUi(QWidget* content) {
    setWindowTitle(QStringLiteral("Walk-In Patients"));
    // A fixed-size dialog with only a title and a close button, so there is no minimize or
    // maximize.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setMinimumSize(twips(10485), twips(2280));
    auto* layout = new QVBoxLayout(content);
    auto* frame = new QGroupBox(content);
    auto* grid = new QGridLayout(frame);

    m_ui.txtLastName = newBox(frame, QStringLiteral("txtLastName"));
    m_ui.txtFirstName = newBox(frame, QStringLiteral("txtFirstName"));
    m_ui.txtMiddleName = newBox(frame, QStringLiteral("txtMiddleName"));
    m_ui.mskBdate = newBox(frame, QStringLiteral("mskBdate"));
    // The blanks show as '_', and text() still holds the two slashes when nothing is typed, which
    // is why birthDateEmpty strips them.
    m_ui.mskBdate->setInputMask(QStringLiteral("99/99/9999;_"));
    m_ui.txtAge = newBox(frame, QStringLiteral("txtAge"));
    makeAgeBox(m_ui.txtAge);
    m_ui.txtHouse = newBox(frame, QStringLiteral("txtHouse"));
    m_ui.txtBarangay = newBox(frame, QStringLiteral("txtBarangay"));
    m_ui.txtTown = newBox(frame, QStringLiteral("txtTown"));
    m_ui.txtCivilStatus = newBox(frame, QStringLiteral("txtCivilStatus"));
    m_ui.cmdTown = newControl<QPushButton>(frame, QStringLiteral("cmdTown"), QStringLiteral("..."));
    m_ui.cmdCivilStatus =
        newControl<QPushButton>(frame, QStringLiteral("cmdCivilStatus"), QStringLiteral("..."));
    m_ui.cboSex = newControl<QComboBox>(frame, QStringLiteral("cboSex"));
    // There are only two choices, so entry() always sends "M" or "F".
    m_ui.cboSex->addItems({kMale, QStringLiteral("FEMALE")});

    // Puts the caption in column c, the field in c+1 and an optional lookup button in c+2. Without
    // a button the field spans both columns, so the right-hand fields line up. Example: the town
    // row puts its label in column 3, its box in column 4 and cmdTown in column 5.
    const auto row = [&](int r, int column, const QString& label, QWidget* field,
                         QWidget* button = nullptr) {
        grid->addWidget(new QLabel(label, frame), r, column);
        grid->addWidget(field, r, column + 1, 1, button ? 1 : 2);
        if (button) grid->addWidget(button, r, column + 2);
    };
    row(0, 0, QStringLiteral("Last Name"), m_ui.txtLastName);
    row(1, 0, QStringLiteral("First Name"), m_ui.txtFirstName);
    row(2, 0, QStringLiteral("Middle Name"), m_ui.txtMiddleName);
    row(3, 0, QStringLiteral("Birth Date"), m_ui.mskBdate);
    row(4, 0, QStringLiteral("Age"), m_ui.txtAge);
    row(0, 3, QStringLiteral("St./House No."), m_ui.txtHouse);
    row(1, 3, QStringLiteral("Barangay"), m_ui.txtBarangay);
    row(2, 3, QStringLiteral("Town/Province"), m_ui.txtTown, m_ui.cmdTown);
    row(3, 3, QStringLiteral("Civil Status"), m_ui.txtCivilStatus, m_ui.cmdCivilStatus);
    row(4, 3, QStringLiteral("Sex"), m_ui.cboSex);
    layout->addWidget(frame);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ui.cmdSave =
        newControl<QPushButton>(content, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    m_ui.cmdIgnore =
        newControl<QPushButton>(content, QStringLiteral("cmdIgnore"), QStringLiteral("&Ignore"));
    m_ui.cmdExit =
        newControl<QPushButton>(content, QStringLiteral("cmdExit"), QStringLiteral("&Exit"));
    for (QPushButton* b : {m_ui.cmdSave, m_ui.cmdIgnore, m_ui.cmdExit}) buttons->addWidget(b);
    layout->addLayout(buttons);
    // No button becomes the default when it gets focus, so Enter does not press a focused button.
    for (QPushButton* b :
         {m_ui.cmdTown, m_ui.cmdCivilStatus, m_ui.cmdSave, m_ui.cmdIgnore, m_ui.cmdExit})
        b->setAutoDefault(false);

    // Tab runs down the left column, then the right column, then the buttons, and each pair is
    // linked to the next.
    const QList<QWidget*> order = {m_ui.txtLastName,    m_ui.txtFirstName,   m_ui.txtMiddleName,
                                   m_ui.mskBdate,       m_ui.txtAge,         m_ui.txtHouse,
                                   m_ui.txtBarangay,    m_ui.txtTown,        m_ui.cmdTown,
                                   m_ui.txtCivilStatus, m_ui.cmdCivilStatus, m_ui.cboSex,
                                   m_ui.cmdSave,        m_ui.cmdIgnore,      m_ui.cmdExit};
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    // The birth-date box is not in this list, so typing a birth date does not by itself enable
    // Save.
    const QList<QLineEdit*> tracked = {m_ui.txtAge,        m_ui.txtBarangay, m_ui.txtCivilStatus,
                                       m_ui.txtFirstName,  m_ui.txtHouse,    m_ui.txtLastName,
                                       m_ui.txtMiddleName, m_ui.txtTown};
    for (QLineEdit* box : tracked) {
        KeyFilters::upperCase(box);
        connect(box, &QLineEdit::textChanged, this, &frmPatients::entryChanged);
    }
    // A sex change always passes non-empty text, so it enables Save and marks the entry unsaved.
    connect(m_ui.cboSex, &QComboBox::currentTextChanged, this, &frmPatients::entryChanged);
    for (QWidget* field : QList<QWidget*>{
             m_ui.txtLastName, m_ui.txtFirstName, m_ui.txtMiddleName, m_ui.mskBdate, m_ui.txtAge,
             m_ui.txtHouse, m_ui.txtBarangay, m_ui.txtTown, m_ui.txtCivilStatus, m_ui.cboSex})
        KeyFilters::enterMovesOn(field);
    // The event filter watches these three boxes for focus-out, to run the birth-date check and
    // the two lookups when the user leaves them.
    for (QLineEdit* box : {m_ui.mskBdate, m_ui.txtTown, m_ui.txtCivilStatus})
        box->installEventFilter(this);

    connect(m_ui.cmdTown, &QPushButton::clicked, this, &frmPatients::lookUpTown);
    connect(m_ui.cmdCivilStatus, &QPushButton::clicked, this, &frmPatients::lookUpCivilStatus);
    connect(m_ui.cmdSave, &QPushButton::clicked, this, &frmPatients::save);
    connect(m_ui.cmdIgnore, &QPushButton::clicked, this, &frmPatients::ignore);
    connect(m_ui.cmdExit, &QPushButton::clicked, this, &frmPatients::exitClicked);
}

void frmPatients::onLoad() {
    move(0, 0);
    m_ui.cboSex->setCurrentText(kMale);
    // Save stays disabled until an edit in a tracked field gives that field text.
    m_ui.cmdSave->setEnabled(false);
    logRemark(QStringLiteral("Open Walk-In Patient Form; "));
}

// ---------------------------------------------------------------------------------------
// Entry

void frmPatients::entryChanged(const QString& text) {
    // Only the field just changed decides.
    const bool filled = !text.isEmpty();
    m_ui.cmdSave->setEnabled(filled);
    m_unsaved = filled;
}

bool frmPatients::eventFilter(QObject* watched, QEvent* event) {
    // Only the focus-outs that userLeaves accepts count. Moving to Save, Ignore or Exit skips the
    // checks, so those buttons act without a lookup or a warning first.
    if (event->type() == QEvent::FocusOut &&
        KeyFilters::userLeaves(static_cast<QFocusEvent*>(event))) {
        // The code relies on focusWidget already naming the widget that receives focus while the
        // focus-out is handled.
        const QWidget* next = QApplication::focusWidget();
        const bool toButton =
            next == m_ui.cmdSave || next == m_ui.cmdIgnore || next == m_ui.cmdExit;
        if (!toButton) {
            if (watched == m_ui.mskBdate) leaveBirthDate();
            if (watched == m_ui.txtTown) lookUpTown();
            if (watched == m_ui.txtCivilStatus) lookUpCivilStatus();
        }
    }
    return Form::eventFilter(watched, event);
}

bool frmPatients::birthDateEmpty() const {
    // Example: an untouched mask gives "//", which is empty once the slashes go. A partly typed
    // "12//" leaves "12" and counts as filled.
    QString digits = m_ui.mskBdate->text();
    digits.remove(QLatin1Char('/'));
    return digits.trimmed().isEmpty();
}

// An empty box is not allowed to be left: the warning is shown and focus goes back to the box. A
// filled box sets the age box from GetAge of the typed text.
void frmPatients::leaveBirthDate() {
    if (!birthDateEmpty()) {
        const QDate born = parseDateText(m_ui.mskBdate->text());
        // A true result means the date was refused, and the age is left as it was.
        if (born.isValid() && refuseImpossibleBirthDate(born, m_ui.mskBdate)) return;
        m_ui.txtAge->setText(QString::number(GetAge(m_ui.mskBdate->text())));
        return;
    }
    MsgBox(QStringLiteral("Enter Birth Date."), vbOKOnly, kWarning);
    m_ui.mskBdate->setFocus();
}

void frmPatients::lookUpTown() {
    clsCodeSearch* search = Program().CodeSearch.get();
    // m_lookingUp keeps a second lookup from starting while one runs, for example from a focus-out
    // event that arrives during the search.
    if (!search || m_lookingUp) return;
    m_lookingUp = true;
    const QString key = m_ui.txtTown->text();
    runShowingErrors([&] {
        // A false result, or a form unloaded during the search, leaves both the box and the zip
        // code unchanged.
        if (!search->SearchListing(key, 0) || !isLoaded()) return;
        const clsCodeSearch::Address& address = search->AddressRecord;
        // Example: town "TOWN", province "PROV" and code "1234" give "TOWN, PROV - 1234".
        m_ui.txtTown->setText(address.Town + QStringLiteral(", ") + address.Province +
                              QStringLiteral(" - ") + address.ResultCode);
        m_zipCode = address.ResultCode;
    });
    m_lookingUp = false;
}

void frmPatients::lookUpCivilStatus() {
    clsCodeSearch* search = Program().CodeSearch.get();
    if (!search || m_lookingUp) return;
    m_lookingUp = true;
    const QString key = m_ui.txtCivilStatus->text();
    runShowingErrors([&] {
        if (!search->SearchListing(key, 13) || !isLoaded()) return;
        m_ui.txtCivilStatus->setText(search->CivilStatusRecord.CivilStatus);
        // Only the code goes with the save, while the box shows the readable civil status.
        m_civilStatusCode = search->CivilStatusRecord.ResultCode;
    });
    m_lookingUp = false;
}

// The town text is not sent. Only m_zipCode from the last successful town pick is used, so a town
// typed without a lookup keeps an empty code or one from an earlier pick.
WalkInPatient frmPatients::entry() const {
    WalkInPatient p;
    p.LastName = m_ui.txtLastName->text();
    p.FirstName = m_ui.txtFirstName->text();
    p.MiddleName = m_ui.txtMiddleName->text();
    p.HouseStreet = m_ui.txtHouse->text();
    p.Barangay = m_ui.txtBarangay->text();
    p.ZipCode = m_zipCode;
    p.Sex = m_ui.cboSex->currentText() == kMale ? QStringLiteral("M") : QStringLiteral("F");
    if (!birthDateEmpty()) {
        p.BirthDate = parseDateText(m_ui.mskBdate->text());
        if (!p.BirthDate.isValid())
            throw db::DbError(
                QStringLiteral("The birth date %1 is not a date.").arg(m_ui.mskBdate->text()));
    }
    p.CivilStatus = m_civilStatusCode;
    // With a birth date the age is computed from it and a typed age is ignored. Without one, the
    // age box text goes as typed.
    p.Age = p.BirthDate.isValid() ? ageFromBirthDate(p.BirthDate) : m_ui.txtAge->text();
    return p;
}

// ---------------------------------------------------------------------------------------
// Buttons

void frmPatients::save() {
    // The check is repeated here because moving focus straight to Save skips the focus-out check
    // in the event filter.
    if (!birthDateEmpty()) {
        const QDate born = parseDateText(m_ui.mskBdate->text());
        if (born.isValid() && refuseImpossibleBirthDate(born, m_ui.mskBdate)) return;
    }
    // entry() runs inside the try, so an invalid birth date also ends in the failure message. The
    // cursor is restored on both the failure path and the success path.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString number;
    try {
        // The returned number is the new patient's number and is handed to the charge entry.
        number = registerWalkInPatientWithOneDraw(MainConnection(), entry());
    } catch (const db::DbError& e) {
        QApplication::restoreOverrideCursor();
        qWarning().noquote() << "Walk-in entry failed:" << e.message();
        // The database message goes only to the warning log. The user sees a general failure, and
        // the form stays open with its data.
        MsgBox(QStringLiteral("Data Not Successfully Saved!"), vbOKOnly, kWarning);
        return;
    }
    // Cleared before unload, so onQueryUnload lets the form close without asking.
    m_unsaved = false;
    QApplication::restoreOverrideCursor();
    // Hands on the new number together with the receipt number and amount set through setPatOrNum
    // and setPatAmount.
    showOutPatientRequestModeless({number, true, m_patOrNum, m_patAmount, false});
    logRemark(QStringLiteral("Click Save; "));
    unload();
}

// Each clear reaches entryChanged only if that box held text, and switching sex back to MALE
// enables Save again. The final Save state therefore depends on which of these changes came last.
void frmPatients::ignore() {
    for (QLineEdit* box : {m_ui.txtLastName, m_ui.txtFirstName, m_ui.txtMiddleName, m_ui.txtAge,
                           m_ui.txtHouse, m_ui.txtBarangay, m_ui.txtTown, m_ui.txtCivilStatus})
        box->clear();
    m_ui.mskBdate->clear();
    m_ui.cboSex->setCurrentText(kMale);
    logRemark(QStringLiteral("Click Ignore; "));
}

void frmPatients::exitClicked() {
    logRemark(QStringLiteral("Click Exit; "));
    unload();
}

// Returning false keeps the form open. The exit remark is logged whatever the answer.
bool frmPatients::onQueryUnload() {
    if (!m_unsaved) return true;
    const int answer = MsgBox(QStringLiteral("Are you sure you want to exit?"),
                              vbQuestion | vbYesNo, QStringLiteral("Message"));
    logRemark(QStringLiteral("Exit Walk-In Patient Form; "));
    return answer == vbYes;
}
