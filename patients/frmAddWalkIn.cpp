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

#include "app/ActivityLog.h"
#include "app/ProgramContext.h"
#include "app/lookups/Age.h"
#include "app/platform/components/clsCodeSearch.h"
#include "app/platform/database/Connection.h"
#include "app/platform/database/DbError.h"
#include "app/platform/ui/FormRegistry.h"
#include "app/platform/ui/KeyFilters.h"
#include "app/platform/ui/MsgBox.h"
#include "patients/ChargeEntryHandOver.h"
#include "patients/WalkInRegistration.h"
#include "patients/frmPatientList.h"

namespace {

const QString kWarning = QStringLiteral("Warning");
const QString kExitRemark = QStringLiteral("Exit Walk-In Patient Form; ");

bool userLeaves(const QFocusEvent* event) {
    switch (event->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::MouseFocusReason:
        case Qt::ShortcutFocusReason: return true;
        default: return false;
    }
}

bool isEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

}  // namespace

// ---------------------------------------------------------------------------------------
// Controls

QLineEdit* frmAddWalkIn::newBox(QWidget* parent, const QString& name, bool upperCase) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    if (upperCase) KeyFilters::upperCase(box);
    return box;
}

QWidget* frmAddWalkIn::buildNameFrame(QWidget* parent) {
    auto* frame = new QGroupBox(QStringLiteral("Patient's Name"), parent);
    auto* grid = new QGridLayout(frame);
    m_txtLastName = newBox(frame, QStringLiteral("txtLastName"), true);
    m_txtFirstName = newBox(frame, QStringLiteral("txtFirstName"), true);
    m_txtMiddleName = newBox(frame, QStringLiteral("txtMiddleName"), true);
    grid->addWidget(new QLabel(QStringLiteral("Last Name"), frame), 0, 0);
    grid->addWidget(m_txtLastName, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("First Name"), frame), 1, 0);
    grid->addWidget(m_txtFirstName, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Middle Name"), frame), 2, 0);
    grid->addWidget(m_txtMiddleName, 2, 1);
    return frame;
}

QWidget* frmAddWalkIn::buildSexAndBirthFrame(QWidget* parent) {
    auto* column = new QWidget(parent);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* sexFrame = new QGroupBox(QStringLiteral("Sex"), column);
    auto* sexRow = new QHBoxLayout(sexFrame);
    auto* sexGroup = new QButtonGroup(sexFrame);
    const QStringList sexes = {QStringLiteral("Male"), QStringLiteral("Female")};
    for (int i = 0; i < 2; ++i) {
        m_optSex[i] = new QRadioButton(sexes[i], sexFrame);
        m_optSex[i]->setObjectName(QStringLiteral("optSex%1").arg(i));
        sexGroup->addButton(m_optSex[i], i);
        sexRow->addWidget(m_optSex[i]);
    }
    auto* birthFrame = new QGroupBox(column);
    auto* birthGrid = new QGridLayout(birthFrame);
    m_mskBdate = newBox(birthFrame, QStringLiteral("mskBdate"), false);
    m_mskBdate->setInputMask(QStringLiteral("99/99/9999;_"));
    m_txtAge = newBox(birthFrame, QStringLiteral("txtAge"), false);
    birthGrid->addWidget(new QLabel(QStringLiteral("Birth Date"), birthFrame), 0, 0);
    birthGrid->addWidget(m_mskBdate, 0, 1);
    birthGrid->addWidget(new QLabel(QStringLiteral("Age"), birthFrame), 1, 0);
    birthGrid->addWidget(m_txtAge, 1, 1);
    layout->addWidget(sexFrame);
    layout->addWidget(birthFrame);
    return column;
}

QWidget* frmAddWalkIn::buildCivilStatusFrame(QWidget* parent) {
    auto* frame = new QGroupBox(QStringLiteral("Civil Status"), parent);
    auto* grid = new QGridLayout(frame);
    auto* group = new QButtonGroup(frame);
    const QStringList statuses = {QStringLiteral("Child"),    QStringLiteral("Single"),    QStringLiteral("Married"),
                                  QStringLiteral("Widow/er"), QStringLiteral("Separated"), QStringLiteral("Divorced")};
    for (int i = 0; i < 6; ++i) {
        m_optCivil[i] = new QRadioButton(statuses[i], frame);
        m_optCivil[i]->setObjectName(QStringLiteral("optCivil%1").arg(i));
        group->addButton(m_optCivil[i], i);
        grid->addWidget(m_optCivil[i], i % 3, i / 3);
    }
    return frame;
}

QWidget* frmAddWalkIn::buildAddressFrame(QWidget* parent) {
    auto* frame = new QGroupBox(QStringLiteral("Address"), parent);
    auto* grid = new QGridLayout(frame);
    m_txtHouse = newBox(frame, QStringLiteral("txtHouse"), true);
    m_txtBarangay = newBox(frame, QStringLiteral("txtBarangay"), true);
    m_txtZipCode = newBox(frame, QStringLiteral("txtZipCode"), false);
    m_txtZipCode->setMaximumWidth(twips(900));
    m_cmdTown = new QPushButton(QStringLiteral("..."), frame);
    m_cmdTown->setObjectName(QStringLiteral("cmdTown"));
    m_cmdTown->setAutoDefault(false);
    m_cmdTown->setMaximumWidth(twips(400));
    m_txtTown = newBox(frame, QStringLiteral("txtTown"), true);
    grid->addWidget(new QLabel(QStringLiteral("St./House No."), frame), 0, 0);
    grid->addWidget(m_txtHouse, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Barangay"), frame), 1, 0);
    grid->addWidget(m_txtBarangay, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Town/Province"), frame), 2, 0);
    grid->addWidget(m_txtZipCode, 2, 1);
    grid->addWidget(m_cmdTown, 2, 2);
    grid->addWidget(m_txtTown, 2, 3);
    return frame;
}

void frmAddWalkIn::buildUi(QWidget* content) {
    setWindowTitle(QStringLiteral("Walk-In Patients"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setMinimumSize(twips(8145), twips(3855));
    auto* layout = new QVBoxLayout(content);

    auto* band = new QLabel(QStringLiteral("Add Walk-In Patients"), content);
    band->setObjectName(QStringLiteral("lblTitle"));
    band->setStyleSheet(QStringLiteral("background-color: #E0E0E0; border-radius: 6px; border-bottom: 2px solid "
                                       "#0000FF; font-family: Courier; font-size: 12pt; font-weight: bold; "
                                       "padding: 3px;"));
    layout->addWidget(band);

    auto* grid = new QGridLayout;
    grid->addWidget(buildNameFrame(content), 0, 0);
    grid->addWidget(buildSexAndBirthFrame(content), 0, 1);
    grid->addWidget(buildCivilStatusFrame(content), 1, 0);
    grid->addWidget(buildAddressFrame(content), 1, 1);
    layout->addLayout(grid);
    for (QGroupBox* frame : content->findChildren<QGroupBox*>())
        frame->setStyleSheet(QStringLiteral("QGroupBox::title { color: #0000C0; }"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_cmdSave = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("&Save Entry"), content);
    m_cmdIgnore = new QPushButton(style()->standardIcon(QStyle::SP_DialogResetButton), QStringLiteral("&Clear Entry"), content);
    m_cmdExit = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("&Exit w/o Saving"), content);
    m_cmdSave->setObjectName(QStringLiteral("cmdSave"));
    m_cmdIgnore->setObjectName(QStringLiteral("cmdIgnore"));
    m_cmdExit->setObjectName(QStringLiteral("cmdExit"));
    for (QPushButton* b : {m_cmdSave, m_cmdIgnore, m_cmdExit}) {
        b->setFlat(true);
        b->setAutoDefault(false);
        b->setStyleSheet(QStringLiteral("color: #0000C0;"));
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    // Entry order.
    const QList<QWidget*> order = {m_txtLastName, m_txtFirstName, m_txtMiddleName, m_optSex[0], m_optSex[1],
                                   m_mskBdate, m_txtAge, m_optCivil[0], m_optCivil[1], m_optCivil[2], m_optCivil[3],
                                   m_optCivil[4], m_optCivil[5], m_txtHouse, m_txtBarangay, m_txtZipCode, m_cmdTown,
                                   m_txtTown, m_cmdSave, m_cmdIgnore, m_cmdExit};
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    for (QLineEdit* box : {m_txtLastName, m_txtFirstName, m_txtMiddleName, m_txtAge, m_txtHouse, m_txtBarangay, m_txtTown})
        connect(box, &QLineEdit::textChanged, this, &frmAddWalkIn::textChanged);
    for (QLineEdit* box : {m_txtLastName, m_txtFirstName, m_txtMiddleName, m_txtAge, m_txtHouse, m_txtBarangay, m_txtTown})
        KeyFilters::enterMovesOn(box);
    for (QWidget* w : QList<QWidget*>{m_mskBdate, m_txtZipCode, m_txtTown, m_optSex[0], m_optSex[1]}) w->installEventFilter(this);
    for (QRadioButton* option : m_optCivil) option->installEventFilter(this);

    connect(m_cmdTown, &QPushButton::clicked, this, [this] { lookUpAddress(QString()); });
    connect(m_cmdSave, &QPushButton::clicked, this, &frmAddWalkIn::save);
    connect(m_cmdIgnore, &QPushButton::clicked, this, &frmAddWalkIn::clearEntry);
    connect(m_cmdExit, &QPushButton::clicked, this, &frmAddWalkIn::exitWithoutSaving);
}

void frmAddWalkIn::onLoad() {
    // Each opening starts without a saved entry; the opener reads NewEntry of this opening.
    m_newEntry = false;
    m_optSex[0]->setChecked(true);
    m_optCivil[1]->setChecked(true);
    m_cmdSave->setEnabled(false);
    logRemark(QStringLiteral("Open Walk-In Patient Form; "));
}

void frmAddWalkIn::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    if (m_txtLastName) m_txtLastName->setFocus();
}

// ---------------------------------------------------------------------------------------
// Keys and leaving fields

bool frmAddWalkIn::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == m_txtZipCode && isEnter(key)) {
            lookUpAddress(m_txtZipCode->text());
            focusNextChild();
            return true;
        }
        if (watched == m_mskBdate && isEnter(key)) {
            if (acceptBirthDate()) focusNextChild();
            return true;
        }
        // On the option buttons any character key moves on.
        if (qobject_cast<QRadioButton*>(watched) && (isEnter(key) || (!key->text().isEmpty() && key->text()[0].isPrint()))) {
            focusNextChild();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && userLeaves(static_cast<QFocusEvent*>(event))) {
        if (watched == m_mskBdate) {
            // The way out of the window stays open without a birth date.
            QWidget* next = QApplication::focusWidget();
            if (next != m_cmdExit && next != m_cmdIgnore && !acceptBirthDate()) m_mskBdate->setFocus();
        } else if (watched == m_txtTown && !m_lookingUp) {
            lookUpAddress(QString());
        }
    }
    return Form::eventFilter(watched, event);
}

bool frmAddWalkIn::acceptBirthDate() {
    const QDate born = parseDateText(m_mskBdate->text());
    if (!born.isValid()) {
        MsgBox(QStringLiteral("Enter Birth Date."), vbOKOnly, kWarning);
        return false;
    }
    m_txtAge->setText(QString::number(GetAge(born.toString(QStringLiteral("MM/dd/yyyy")))));
    return true;
}

void frmAddWalkIn::textChanged(const QString& text) {
    // Only the box just changed decides.
    const bool filled = !text.isEmpty();
    m_cmdSave->setEnabled(filled);
    m_unsaved = filled;
}

void frmAddWalkIn::lookUpAddress(const QString& key) {
    clsCodeSearch* search = Program().CodeSearch.get();
    if (!search || m_lookingUp) return;
    m_lookingUp = true;
    if (search->SearchListing(key, 0) && isLoaded()) {
        m_txtTown->setText(search->AddressRecord.Town + QStringLiteral(", ") + search->AddressRecord.Province);
        m_txtZipCode->setText(search->AddressRecord.ResultCode);
    }
    m_lookingUp = false;
}

// ---------------------------------------------------------------------------------------
// Buttons

bool frmAddWalkIn::checkRequired() {
    const auto refuse = [](QWidget* field, const QString& message) {
        MsgBox(message, vbOKOnly, kWarning);
        field->setFocus();
        return false;
    };
    if (m_txtLastName->text().trimmed().isEmpty()) return refuse(m_txtLastName, QStringLiteral("Enter Last Name."));
    if (m_txtFirstName->text().trimmed().isEmpty()) return refuse(m_txtFirstName, QStringLiteral("Enter First Name."));
    if (!m_optSex[0]->isChecked() && !m_optSex[1]->isChecked())
        return refuse(m_optSex[0], QStringLiteral("Choose Male or Female."));
    if (!parseDateText(m_mskBdate->text()).isValid()) return refuse(m_mskBdate, QStringLiteral("Enter Birth Date."));
    return true;
}

void frmAddWalkIn::save() {
    if (!checkRequired()) return;
    WalkInPatient patient;
    patient.LastName = m_txtLastName->text();
    patient.FirstName = m_txtFirstName->text();
    patient.MiddleName = m_txtMiddleName->text();
    patient.HouseStreet = m_txtHouse->text();
    patient.Barangay = m_txtBarangay->text();
    patient.ZipCode = m_txtZipCode->text();
    patient.Sex = m_optSex[0]->isChecked() ? QStringLiteral("M") : QStringLiteral("F");
    patient.BirthDate = parseDateText(m_mskBdate->text());
    for (int i = 0; i < 6; ++i)
        if (m_optCivil[i]->isChecked()) patient.CivilStatus = QString::number(i);
    patient.Age = m_txtAge->text();

    QString number;
    try {
        number = registerWalkInPatient(MainConnection(), patient);
    } catch (const db::DbError& e) {
        qWarning().noquote() << "Walk-in registration failed:" << e.message();
        MsgBox(QStringLiteral("Data Not Successfully Saved!"), vbOKOnly, kWarning);
        return;
    }
    m_unsaved = false;
    m_savedBirthDate = m_mskBdate->text();
    fillOutPatientRequest({number, true, m_patOrNum, m_patAmount, false});
    frmPatientList& picker = FormRegistry::instance().get<frmPatientList>();
    if (picker.isLoaded()) picker.txtSearch()->setText(patient.LastName);
    m_newEntry = true;
    logRemark(QStringLiteral("Click Save; "));
    unload();
}

void frmAddWalkIn::clearEntry() {
    for (QLineEdit* box : {m_txtLastName, m_txtFirstName, m_txtMiddleName, m_txtAge, m_txtHouse, m_txtBarangay, m_txtTown})
        box->clear();
    m_mskBdate->clear();
    m_optCivil[1]->setChecked(true);
    m_optSex[0]->setChecked(true);
    logRemark(QStringLiteral("Click Clear; "));
}

void frmAddWalkIn::exitWithoutSaving() {
    m_newEntry = false;
    logRemark(kExitRemark);
    unload();
}

bool frmAddWalkIn::onQueryUnload() {
    if (!m_unsaved) {
        logRemark(kExitRemark);
        return true;
    }
    return MsgBox(QStringLiteral("Are you sure you want to exit?"), vbYesNo, QStringLiteral("Message")) == vbYes;
}
