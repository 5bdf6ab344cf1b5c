/*
 * A two-tab dialog for correcting a walk-in patient's stored record. The search tab sends the
 * search-by index and the search text to PATIENT_DATA.spGlobal_ListWalkIn and shows the rows in
 * m_model. Edit, a double-click or Enter on the grid sends the current row's hospital number to
 * spGlobal_LoadWalkIn, fills the edit tab, sets m_recordLoaded and enables Save. Save gathers the
 * controls into a WalkInCorrection, passes it to updateWalkInPatient, then clears the edit tab and
 * runs the search again. The event filter makes Enter move through the edit boxes, lets Delete
 * empty the birth date, and recomputes the age when the birth date is left.
 */
#include "patients/frmWalkInUpdate.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "patients/WalkInFields.h"
#include "patients/WalkInRegistration.h"
#include "platform/Age.h"
#include "platform/Clock.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/ui/DateDisplay.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/RecordGrid.h"
#include "platform/ui/RecordSetModel.h"
#include "services/ActivityLog.h"
#include "services/ProgramContext.h"

namespace {

// An item's position in this list is the stored civil status code: civilStatusItem reads a code as
// a position, and enteredCorrection writes the position back as the code.
const QStringList kCivilStatusItems = {QStringLiteral("CHILD"),     QStringLiteral("SINGLE"),
                                       QStringLiteral("MARRIED"),   QStringLiteral("WIDOW/ER"),
                                       QStringLiteral("SEPARATED"), QStringLiteral("DIVORCED")};
// Position of "SINGLE" in kCivilStatusItems.
constexpr int kSingle = 1;
// Positions in the sex list built in buildEditTab, where MALE comes before FEMALE.
constexpr int kMaleItem = 0;
constexpr int kFemaleItem = 1;

// The picker's empty state: its minimum, shown as a blank.
const QDate kNoDate(1899, 12, 31);

// The sex list's item for a stored value: "M" or "F" in either case; anything else
// chooses nothing, so that an unknown value is never saved as a sex it was not.
int sexItem(const QString& stored) {
    // Trimming and upper-casing first means " m" and "f" are also recognised.
    const QString s = stored.trimmed().toUpper();
    if (s == QLatin1String("M")) return kMaleItem;
    if (s == QLatin1String("F")) return kFemaleItem;
    return -1;
}

// The civil status list's item for a stored code; empty reads as Single.
int civilStatusItem(const QString& stored) {
    // An unusable code selects nothing: "3" gives 3 (WIDOW/ER), while "7" (past the six items) and
    // "X" (not a number) both give -1, and -1 clears the list's selection.
    if (stored.trimmed().isEmpty()) return kSingle;
    bool ok = false;
    const int code = stored.trimmed().toInt(&ok);
    return ok && code >= 0 && code < kCivilStatusItems.size() ? code : -1;
}

// The leading number of a text ("45 YRS" is 45), 0 when it has none.
double leadingNumber(const QString& text) {
    // The match must start the text, after optional blanks and a sign, so "  12.5Y" gives 12.5 and
    // ".5" gives 0.5, but "YRS 45" gives 0.
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

// Creates a named push button through newControl.
QPushButton* button(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = newControl<QPushButton>(parent, name, caption);
    b->setAutoDefault(false);  // Enter belongs to the boxes, never to a button
    return b;
}

// Creates the captioned group box that frames each section on both tabs, with its caption in blue
// italic Arial.
QGroupBox* frame(const QString& caption, QWidget* parent) {
    auto* g = new QGroupBox(caption, parent);
    g->setStyleSheet(QStringLiteral(
        "QGroupBox { font-family: Arial; font-size: 9pt; font-style: italic; color: #0000C0; }"));
    return g;
}

}  // namespace

// A fixed-size dialog whose title bar has only a close button.
frmWalkInUpdate::frmWalkInUpdate() {
    setWindowTitle(QStringLiteral("Update Walk-In File"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
}

// Builds a title banner, the two tabs and a Close row, then fixes the dialog's size, given in
// twips.
void frmWalkInUpdate::buildUi(QWidget* content) {
    auto* layout = new QVBoxLayout(content);
    auto* title = new QLabel(QStringLiteral("Walk In Update     "), content);
    title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    title->setStyleSheet(
        QStringLiteral("background-color: #0000C0; color: #C0FFFF; font-family: Arial; "
                       "font-size: 9.75pt; font-weight: bold; font-style: italic; padding: 4px;"));
    layout->addWidget(title);

    // Tab 0 is the search and tab 1 the edit; editChosen, save and onLoad switch tabs by these
    // positions.
    m_ui.ssWalkIn = newControl<QTabWidget>(content, QStringLiteral("ssWalkIn"));
    m_ui.ssWalkIn->addTab(buildSearchTab(), QStringLiteral("&Search Entry     "));
    m_ui.ssWalkIn->addTab(buildEditTab(), QStringLiteral("&Edit Entry     "));
    layout->addWidget(m_ui.ssWalkIn);

    m_ui.cmdClose = button(content, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(m_ui.cmdClose);
    layout->addLayout(closeRow);
    setFixedSize(twips(9030), twips(6870));

    // Close writes a log remark before unloading, and onUnload then writes its own exit remark.
    connect(m_ui.cmdClose, &QPushButton::clicked, this, [this] {
        logRemark(QStringLiteral("Click Exit; "));
        unload();
    });
}

QWidget* frmWalkInUpdate::buildSearchTab() {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    auto* searchRow = new QHBoxLayout;
    auto* searchBy = new QLabel(QStringLiteral("Search by"), tab);
    searchBy->setStyleSheet(
        QStringLiteral("font-family: Arial; font-size: 9pt; font-style: italic; color: #0000C0;"));
    m_ui.cmbSearchBy = newControl<QComboBox>(tab, QStringLiteral("cmbSearchBy"));
    m_ui.cmbSearchBy->addItems({QStringLiteral("Last Name"), QStringLiteral("Hospital #")});
    // The user cannot change this list; onLoad sets it to Last Name, and listSearch sends its
    // position to the procedure.
    m_ui.cmbSearchBy->setEnabled(false);
    m_ui.txtSearch = newControl<QLineEdit>(tab, QStringLiteral("txtSearch"));
    searchRow->addWidget(searchBy);
    searchRow->addWidget(m_ui.cmbSearchBy);
    searchRow->addWidget(m_ui.txtSearch, 1);
    layout->addLayout(searchRow);

    auto* listFrame = frame(QStringLiteral("Search List"), tab);
    auto* listLayout = new QVBoxLayout(listFrame);
    m_ui.grdTable = newRecordGrid(listFrame, QStringLiteral("grdTable"));
    // The grid is the model's parent, so the grid owns it; the four headers match the four column
    // widths that listSearch sets.
    m_model = new RecordSetModel(m_ui.grdTable);
    m_model->setHeaders({QStringLiteral("Hospital #"), QStringLiteral("Last Name"),
                         QStringLiteral("First Name"), QStringLiteral("Middle Name")});
    m_ui.grdTable->setModel(m_model);
    listLayout->addWidget(m_ui.grdTable);
    layout->addWidget(listFrame, 1);

    m_ui.cmdEdit = button(tab, QStringLiteral("cmdEdit"), QStringLiteral("&Edit"));
    auto* editRow = new QHBoxLayout;
    editRow->addStretch();
    editRow->addWidget(m_ui.cmdEdit);
    layout->addLayout(editRow);

    // Typing in the search box is upper-cased and the down arrow enters the list; this form's
    // filter handles Enter in both the box and the grid.
    KeyFilters::upperCase(m_ui.txtSearch);
    KeyFilters::downEntersList(m_ui.txtSearch, m_ui.grdTable);
    m_ui.txtSearch->installEventFilter(this);
    m_ui.grdTable->installEventFilter(this);
    connect(m_ui.cmdEdit, &QPushButton::clicked, this, &frmWalkInUpdate::editChosen);
    // The Edit button is enabled only after a search that returned rows, so a double-click on an
    // empty list does nothing.
    connect(m_ui.grdTable, &QTableView::doubleClicked, this, [this] {
        if (m_ui.cmdEdit->isEnabled()) editChosen();
    });
    return tab;
}

QWidget* frmWalkInUpdate::buildEditTab() {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    // Creates a named line edit on the edit tab.
    auto box = [tab](const char* name) {
        return newControl<QLineEdit>(tab, QString::fromLatin1(name));
    };

    m_ui.txtHospNum = box("txtHospNum");
    // The hospital number identifies the record being updated, so it can be filled only by
    // LoadWalkIn; it gets tooltip colours, like the town/province box.
    m_ui.txtHospNum->setReadOnly(true);
    auto* hospRow = new QFormLayout;
    hospRow->addRow(QStringLiteral("Hospital #"), m_ui.txtHospNum);
    layout->addLayout(hospRow);

    auto* nameFrame = frame(QStringLiteral("Name"), tab);
    auto* nameLayout = new QFormLayout(nameFrame);
    m_ui.txtLastName = box("txtLastName");
    m_ui.txtFirstName = box("txtFirstName");
    m_ui.txtMiddleName = box("txtMiddleName");
    nameLayout->addRow(QStringLiteral("Last Name"), m_ui.txtLastName);
    nameLayout->addRow(QStringLiteral("First Name"), m_ui.txtFirstName);
    nameLayout->addRow(QStringLiteral("Middle Name"), m_ui.txtMiddleName);
    layout->addWidget(nameFrame);

    auto* personalFrame = frame(QStringLiteral("Personal Information"), tab);
    auto* personal = new QGridLayout(personalFrame);
    m_ui.dtpBirthDate = newControl<QDateEdit>(tab, QStringLiteral("dtpBirthDate"));
    m_ui.dtpBirthDate->setDisplayFormat(kShownDateFormat);
    m_ui.dtpBirthDate->setCalendarPopup(true);
    // QDateEdit shows its special value text when it holds its minimum date, so kNoDate appears as
    // a blank.
    m_ui.dtpBirthDate->setMinimumDate(kNoDate);
    m_ui.dtpBirthDate->setSpecialValueText(QStringLiteral(" "));
    m_ui.txtAge = box("txtAge");
    makeAgeBox(m_ui.txtAge);
    m_ui.cmbSex = newControl<QComboBox>(tab, QStringLiteral("cmbSex"));
    m_ui.cmbSex->addItems({QStringLiteral("MALE"), QStringLiteral("FEMALE")});
    m_ui.cmbCivil = newControl<QComboBox>(tab, QStringLiteral("cmbCivil"));
    m_ui.cmbCivil->addItems(kCivilStatusItems);
    personal->addWidget(new QLabel(QStringLiteral("Birth Date:"), tab), 0, 0);
    personal->addWidget(m_ui.dtpBirthDate, 0, 1);
    personal->addWidget(new QLabel(QStringLiteral("Age"), tab), 0, 2);
    personal->addWidget(m_ui.txtAge, 0, 3);
    personal->addWidget(new QLabel(QStringLiteral("Sex:"), tab), 1, 0);
    personal->addWidget(m_ui.cmbSex, 1, 1);
    personal->addWidget(new QLabel(QStringLiteral("Civil Status"), tab), 1, 2);
    personal->addWidget(m_ui.cmbCivil, 1, 3);
    layout->addWidget(personalFrame);

    auto* addressFrame = frame(QStringLiteral("Address"), tab);
    auto* address = new QGridLayout(addressFrame);
    m_ui.txtAddress1 = box("txtAddress1");
    m_ui.txtAddress2 = box("txtAddress2");
    m_ui.txtZipCode = box("txtZipCode");
    m_ui.txtAddress3 = box("txtAddress3");
    // Town and province are filled only by a record load or a zip code lookup, never by typing.
    m_ui.txtAddress3->setReadOnly(true);
    const QString toolTipColours = QStringLiteral("background-color: palette(tooltip-base);");
    m_ui.txtHospNum->setStyleSheet(toolTipColours);
    m_ui.txtAddress3->setStyleSheet(toolTipColours);
    m_ui.cmdZipCode = newControl<QToolButton>(tab, QStringLiteral("cmdZipCode"));
    m_ui.cmdZipCode->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    address->addWidget(new QLabel(QStringLiteral("House # / Street"), tab), 0, 0);
    address->addWidget(m_ui.txtAddress1, 0, 1, 1, 3);
    address->addWidget(new QLabel(QStringLiteral("Barangay"), tab), 1, 0);
    address->addWidget(m_ui.txtAddress2, 1, 1, 1, 3);
    address->addWidget(new QLabel(QStringLiteral("Town /  Province"), tab), 2, 0);
    address->addWidget(m_ui.txtZipCode, 2, 1);
    address->addWidget(m_ui.cmdZipCode, 2, 2);
    address->addWidget(m_ui.txtAddress3, 2, 3);
    address->setColumnStretch(3, 1);
    layout->addWidget(addressFrame);

    m_ui.cmdSave = button(tab, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    auto* saveRow = new QHBoxLayout;
    saveRow->addStretch();
    saveRow->addWidget(m_ui.cmdSave);
    layout->addLayout(saveRow);

    // Names and address lines are upper-cased as they are typed.
    for (QLineEdit* b : {m_ui.txtLastName, m_ui.txtFirstName, m_ui.txtMiddleName, m_ui.txtAddress1,
                         m_ui.txtAddress2, m_ui.txtZipCode})
        KeyFilters::upperCase(b);
    // The order Enter follows through the edit tab; only these fields get Enter handling, and the
    // last one, the zip code, runs the lookup instead of moving on.
    m_enterOrder = {m_ui.txtLastName,  m_ui.txtFirstName, m_ui.txtMiddleName,
                    m_ui.dtpBirthDate, m_ui.cmbSex,       m_ui.cmbCivil,
                    m_ui.txtAddress1,  m_ui.txtAddress2,  m_ui.txtZipCode};
    for (QWidget* field : m_enterOrder) field->installEventFilter(this);
    // Keys and focus go to the picker's inner line edit, so that box is watched too; eventFilter
    // treats it as the picker itself.
    if (auto* pickerBox = m_ui.dtpBirthDate->findChild<QLineEdit*>())
        pickerBox->installEventFilter(this);

    // The button opens the lookup with an empty key, while Enter in the zip box passes the typed
    // text.
    connect(m_ui.cmdZipCode, &QToolButton::clicked, this, [this] { zipCodeLookup(QString()); });
    connect(m_ui.cmdSave, &QPushButton::clicked, this, &frmWalkInUpdate::save);
    return tab;
}

// Every opening starts on the search tab with no sex or civil status chosen, an empty birth date,
// no record loaded and Save disabled.
void frmWalkInUpdate::onLoad() {
    m_ui.cmbSearchBy->setCurrentIndex(0);
    m_ui.cmbSex->setCurrentIndex(-1);
    m_ui.cmbCivil->setCurrentIndex(-1);
    logRemark(QStringLiteral("Open Update WalkIn File Form; "));
    m_ui.ssWalkIn->setCurrentIndex(0);
    setBirthDate(QDate());
    m_recordLoaded = false;
    m_ui.cmdSave->setEnabled(false);
}

void frmWalkInUpdate::onUnload() { logRemark(QStringLiteral("Exit Update WalkIn File Form; ")); }

// Focus goes to the search box each time the dialog is shown; the null check covers a show before
// the controls exist.
void frmWalkInUpdate::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    if (m_ui.txtSearch) m_ui.txtSearch->setFocus();
}

bool frmWalkInUpdate::birthDateIsEmpty() { return ui().dtpBirthDate->date() == kNoDate; }

void frmWalkInUpdate::setBirthDate(const QDate& date) {
    // Invalid dates, and dates on or before kNoDate, empty the picker: QDate() gives a blank, not
    // the picker's previous date.
    ui().dtpBirthDate->setDate(date.isValid() && date > kNoDate ? date : kNoDate);
}

// All keyboard navigation for the dialog runs through this filter; any event it does not consume
// goes on to Form::eventFilter.
bool frmWalkInUpdate::eventFilter(QObject* watched, QEvent* event) {
    QObject* field = watched;
    if (m_ui.dtpBirthDate && watched->parent() == m_ui.dtpBirthDate)
        field = m_ui.dtpBirthDate;  // the picker's own box

    // Focus lost to another window or to the picker's own calendar popup does not count as leaving
    // the field, so the age check runs only when the user really moves on.
    if (event->type() == QEvent::FocusOut && field == m_ui.dtpBirthDate) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            birthDateLeft();
        return Form::eventFilter(watched, event);
    }
    // Apart from the birth date's focus-out, only key presses are handled here.
    if (event->type() != QEvent::KeyPress) return Form::eventFilter(watched, event);

    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Enter in the search box is consumed, so it never reaches a default button.
    if (field == m_ui.txtSearch && enter) {
        listSearch();
        return true;
    }
    // Enter on the grid is consumed even when Edit is disabled, that is, when the last search
    // found nothing.
    if (field == m_ui.grdTable && enter) {
        if (m_ui.cmdEdit->isEnabled()) editChosen();
        return true;
    }
    // The key is consumed, so the picker does not edit the current date section.
    if (field == m_ui.dtpBirthDate && (key == Qt::Key_Delete || key == Qt::Key_Backspace)) {
        setBirthDate(QDate());  // the way to say "no birth date"
        return true;
    }
    // When the zip lookup succeeds, zipCodeLookup moves the focus to Save; from any other field
    // Enter moves to the next field in the list.
    if (enter && m_enterOrder.contains(field)) {
        if (field == m_ui.txtZipCode)
            zipCodeLookup(m_ui.txtZipCode->text());
        else
            moveOnFrom(field);
        return true;
    }
    return Form::eventFilter(watched, event);
}

// indexOf gives -1 for a field outside the list, which makes next 0, so nothing happens. The zip
// code is at position 8, which makes next 9, the list's size, so focus stays. Example: the last
// name at position 0 moves focus to the first name.
void frmWalkInUpdate::moveOnFrom(QObject* field) {
    const auto next = m_enterOrder.indexOf(static_cast<QWidget*>(field)) + 1;
    if (next > 0 && next < m_enterOrder.size()) m_enterOrder.at(next)->setFocus();
}

void frmWalkInUpdate::listSearch() {
    // When the call throws, runShowingErrors reports it, and both the grid and the Edit button
    // keep their previous state.
    runShowingErrors([this] {
        const db::RecordSet rs = MainConnection().call(
            QStringLiteral("PATIENT_DATA.spGlobal_ListWalkIn"),
            {QString::number(m_ui.cmbSearchBy->currentIndex()), m_ui.txtSearch->text()});
        m_ui.cmdEdit->setEnabled(!rs.isEmpty());
        m_model->setRecordSet(rs);
    });
    // The widths are set after every search, even a failed one.
    const int widths[] = {1500, 2250, 2250, 2250};
    for (int c = 0; c < 4; ++c) m_ui.grdTable->setColumnWidth(c, twips(widths[c]));
    // Selecting the first row gives Enter on the grid and the Edit button a current row to load.
    if (m_model->rowCount() > 0) m_ui.grdTable->setCurrentIndex(m_model->index(0, 0));
    m_ui.txtSearch->setFocus();
}

// Loads the current row's record into the edit tab and shows that tab.
void frmWalkInUpdate::editChosen() {
    const QModelIndex current = m_ui.grdTable->currentIndex();
    // The hospital number is column 0 of the current row; with no current row an empty number is
    // sent, which matches no record.
    const QString hospitalNumber =
        current.isValid() ? db::textOf(m_model->recordSet().at(current.row(), 0)) : QString();
    // The tab switch and log remark are skipped only when the load throws. A load that finds no
    // row still switches to the edit tab, with its controls unchanged.
    if (!runShowingErrors([&] { LoadWalkIn(hospitalNumber); })) return;
    m_ui.ssWalkIn->setCurrentIndex(1);
    logRemark(QStringLiteral("Click Edit; "));
}

// Fills every edit control from the record by column name and marks it as the record that Save
// will rewrite.
void frmWalkInUpdate::LoadWalkIn(const QString& hospitalNumber) {
    const db::RecordSet rs =
        MainConnection().call(QStringLiteral("PATIENT_DATA.spGlobal_LoadWalkIn"), {hospitalNumber});
    if (rs.isEmpty()) return;  // an unknown number leaves the controls as they are
    m_ui.txtHospNum->setText(rs.text(QStringLiteral("HospNum")));
    m_ui.txtLastName->setText(rs.text(QStringLiteral("LastName")));
    m_ui.txtFirstName->setText(rs.text(QStringLiteral("FirstName")));
    m_ui.txtMiddleName->setText(rs.text(QStringLiteral("MiddleName")));
    // An unreadable birth date gives an invalid QDate, which setBirthDate turns into an empty
    // picker.
    setBirthDate(parseDateText(rs.text(QStringLiteral("BirthDate"))));
    m_ui.txtAge->setText(rs.text(QStringLiteral("Age")));
    // Unknown sex or civil status values select nothing, rather than a wrong item.
    m_ui.cmbSex->setCurrentIndex(sexItem(rs.text(QStringLiteral("Sex"))));
    m_ui.cmbCivil->setCurrentIndex(civilStatusItem(rs.text(QStringLiteral("CivilStatusID"))));
    m_ui.txtAddress1->setText(rs.text(QStringLiteral("Address1")));
    m_ui.txtAddress2->setText(rs.text(QStringLiteral("Address2")));
    m_ui.txtAddress3->setText(rs.text(QStringLiteral("Address3")));
    m_ui.txtZipCode->setText(rs.text(QStringLiteral("ZipCode")));
    m_recordLoaded = true;
    m_ui.cmdSave->setEnabled(true);
}

// Empties the text boxes and birth date and disables Save, so a second Save cannot rewrite the
// same record without a new Edit.
void frmWalkInUpdate::ClearWalkInFields() {
    for (QLineEdit* b :
         {m_ui.txtHospNum, m_ui.txtLastName, m_ui.txtFirstName, m_ui.txtMiddleName, m_ui.txtAge,
          m_ui.txtAddress1, m_ui.txtAddress2, m_ui.txtAddress3, m_ui.txtZipCode})
        b->clear();
    setBirthDate(QDate());
    m_recordLoaded = false;
    m_ui.cmdSave->setEnabled(false);
}

// Builds the correction from the controls. The birth date stays an invalid QDate when the picker
// is empty, and the age is recomputed from the birth date when there is one, otherwise taken from
// the age box.
WalkInCorrection frmWalkInUpdate::enteredCorrection() {
    WalkInCorrection c;
    c.HospNum = m_ui.txtHospNum->text();
    c.LastName = m_ui.txtLastName->text();
    c.FirstName = m_ui.txtFirstName->text();
    c.MiddleName = m_ui.txtMiddleName->text();
    if (!birthDateIsEmpty()) c.BirthDate = m_ui.dtpBirthDate->date();
    c.Age = c.BirthDate.isValid() ? ageFromBirthDate(c.BirthDate) : m_ui.txtAge->text();
    const int sex = m_ui.cmbSex->currentIndex();
    // Any sex item other than the two known positions, including no selection, is sent as an empty
    // string.
    c.Sex = sex == kMaleItem     ? QStringLiteral("M")
            : sex == kFemaleItem ? QStringLiteral("F")
                                 : QString();
    // The civil status code is the list position, as a number.
    c.CivilStatus = QString::number(m_ui.cmbCivil->currentIndex());
    c.Address1 = m_ui.txtAddress1->text();
    c.Address2 = m_ui.txtAddress2->text();
    c.ZipCode = m_ui.txtZipCode->text();
    return c;
}

// Saves the edit tab through updateWalkInPatient, under the department code from the program
// context.
void frmWalkInUpdate::save() {
    if (!m_recordLoaded) return;
    const WalkInCorrection correction = enteredCorrection();
    // The birth date is checked only when one is entered; refuseImpossibleBirthDate returning true
    // stops the save before the database is touched.
    if (correction.BirthDate.isValid() &&
        refuseImpossibleBirthDate(correction.BirthDate, m_ui.dtpBirthDate))
        return;
    const bool saved = runShowingErrors(
        [&] { updateWalkInPatient(MainConnection(), Program().DeptCode, correction); });
    // After a failed save the edit tab keeps everything typed, so it can be corrected and saved
    // again.
    if (!saved) return;
    logRemark(QStringLiteral("Click Save; "));
    MsgBox(QStringLiteral("Patient's information has been updated."), vbInformation | vbOKOnly);
    ClearWalkInFields();
    m_ui.ssWalkIn->setCurrentIndex(0);
    // The search box is not cleared, so the list is rebuilt with the same search and shows the
    // updated names.
    listSearch();
}

// Uses the program-wide code search for an address. When there is no code search object, or the
// search ends without a choice, nothing changes.
void frmWalkInUpdate::zipCodeLookup(const QString& key) {
    clsCodeSearch* search = Program().CodeSearch.get();
    if (!search) return;
    search->SearchMode = true;
    if (!search->SearchListing(key, 0)) return;
    m_ui.txtZipCode->setText(search->AddressRecord.ResultCode);
    // The read-only box shows the chosen place as "Town, Province".
    m_ui.txtAddress3->setText(search->AddressRecord.Town + QStringLiteral(", ") +
                              search->AddressRecord.Province);
    m_ui.cmdSave->setFocus();
}

// When the birth date is left, the age box is brought in line with GetAge. "45 YRS" reads as 45,
// so an age of 45 leaves the box as it is; any other age shows a message and puts the bare number
// in the box.
void frmWalkInUpdate::birthDateLeft() {
    if (birthDateIsEmpty()) return;
    const int age = GetAge(m_ui.dtpBirthDate->date().toString(QStringLiteral("MM/dd/yyyy")));
    if (leadingNumber(m_ui.txtAge->text()) == age) return;
    MsgBox(QStringLiteral("The patient's age will be updated to %1.").arg(age), vbOKOnly);
    m_ui.txtAge->setText(QString::number(age));
}
