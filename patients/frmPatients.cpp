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

#include "app/ActivityLog.h"
#include "app/ProgramContext.h"
#include "app/lookups/Age.h"
#include "app/platform/components/clsCodeSearch.h"
#include "app/platform/database/DbError.h"
#include "app/platform/ui/KeyFilters.h"
#include "app/platform/ui/MsgBox.h"
#include "patients/ChargeEntryHandOver.h"
#include "app/platform/ui/ErrorBox.h"
#include "patients/WalkInRegistration.h"

namespace {

const QString kWarning = QStringLiteral("Warning");
const QString kMale = QStringLiteral("MALE");

// Moving with Tab, Enter or the mouse: the leave checks run. The buttons do not run them.
bool userLeaves(const QFocusEvent* event) {
    switch (event->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::MouseFocusReason:
        case Qt::ShortcutFocusReason:
            return true;
        default:
            return false;
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Controls

QLineEdit* frmPatients::newBox(QWidget* parent, const QString& name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    return box;
}

void frmPatients::buildUi(QWidget* content) {
    setWindowTitle(QStringLiteral("Walk-In Patients"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setMinimumSize(twips(10485), twips(2280));
    auto* layout = new QVBoxLayout(content);
    auto* frame = new QGroupBox(content);
    auto* grid = new QGridLayout(frame);

    m_txtLastName = newBox(frame, QStringLiteral("txtLastName"));
    m_txtFirstName = newBox(frame, QStringLiteral("txtFirstName"));
    m_txtMiddleName = newBox(frame, QStringLiteral("txtMiddleName"));
    m_mskBdate = newBox(frame, QStringLiteral("mskBdate"));
    m_mskBdate->setInputMask(QStringLiteral("99/99/9999;_"));
    m_txtAge = newBox(frame, QStringLiteral("txtAge"));
    m_txtHouse = newBox(frame, QStringLiteral("txtHouse"));
    m_txtBarangay = newBox(frame, QStringLiteral("txtBarangay"));
    m_txtTown = newBox(frame, QStringLiteral("txtTown"));
    m_txtCivilStatus = newBox(frame, QStringLiteral("txtCivilStatus"));
    m_cmdTown = new QPushButton(QStringLiteral("..."), frame);
    m_cmdTown->setObjectName(QStringLiteral("cmdTown"));
    m_cmdCivilStatus = new QPushButton(QStringLiteral("..."), frame);
    m_cmdCivilStatus->setObjectName(QStringLiteral("cmdCivilStatus"));
    m_cboSex = new QComboBox(frame);
    m_cboSex->setObjectName(QStringLiteral("cboSex"));
    m_cboSex->addItems({kMale, QStringLiteral("FEMALE")});

    const auto row = [&](int r, int column, const QString& label, QWidget* field,
                         QWidget* button = nullptr) {
        grid->addWidget(new QLabel(label, frame), r, column);
        grid->addWidget(field, r, column + 1, 1, button ? 1 : 2);
        if (button) grid->addWidget(button, r, column + 2);
    };
    row(0, 0, QStringLiteral("Last Name"), m_txtLastName);
    row(1, 0, QStringLiteral("First Name"), m_txtFirstName);
    row(2, 0, QStringLiteral("Middle Name"), m_txtMiddleName);
    row(3, 0, QStringLiteral("Birth Date"), m_mskBdate);
    row(4, 0, QStringLiteral("Age"), m_txtAge);
    row(0, 3, QStringLiteral("St./House No."), m_txtHouse);
    row(1, 3, QStringLiteral("Barangay"), m_txtBarangay);
    row(2, 3, QStringLiteral("Town/Province"), m_txtTown, m_cmdTown);
    row(3, 3, QStringLiteral("Civil Status"), m_txtCivilStatus, m_cmdCivilStatus);
    row(4, 3, QStringLiteral("Sex"), m_cboSex);
    layout->addWidget(frame);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_cmdSave = new QPushButton(QStringLiteral("&Save"), content);
    m_cmdIgnore = new QPushButton(QStringLiteral("&Ignore"), content);
    m_cmdExit = new QPushButton(QStringLiteral("&Exit"), content);
    m_cmdSave->setObjectName(QStringLiteral("cmdSave"));
    m_cmdIgnore->setObjectName(QStringLiteral("cmdIgnore"));
    m_cmdExit->setObjectName(QStringLiteral("cmdExit"));
    for (QPushButton* b : {m_cmdSave, m_cmdIgnore, m_cmdExit}) buttons->addWidget(b);
    layout->addLayout(buttons);
    for (QPushButton* b : {m_cmdTown, m_cmdCivilStatus, m_cmdSave, m_cmdIgnore, m_cmdExit})
        b->setAutoDefault(false);

    const QList<QWidget*> order = {m_txtLastName, m_txtFirstName,   m_txtMiddleName,  m_mskBdate,
                                   m_txtAge,      m_txtHouse,       m_txtBarangay,    m_txtTown,
                                   m_cmdTown,     m_txtCivilStatus, m_cmdCivilStatus, m_cboSex,
                                   m_cmdSave,     m_cmdIgnore,      m_cmdExit};
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    const QList<QLineEdit*> tracked = {m_txtAge,   m_txtBarangay, m_txtCivilStatus, m_txtFirstName,
                                       m_txtHouse, m_txtLastName, m_txtMiddleName,  m_txtTown};
    for (QLineEdit* box : tracked) {
        KeyFilters::upperCase(box);
        connect(box, &QLineEdit::textChanged, this, &frmPatients::entryChanged);
    }
    connect(m_cboSex, &QComboBox::currentTextChanged, this, &frmPatients::entryChanged);
    for (QWidget* field :
         QList<QWidget*>{m_txtLastName, m_txtFirstName, m_txtMiddleName, m_mskBdate, m_txtAge,
                         m_txtHouse, m_txtBarangay, m_txtTown, m_txtCivilStatus, m_cboSex})
        KeyFilters::enterMovesOn(field);
    for (QLineEdit* box : {m_mskBdate, m_txtTown, m_txtCivilStatus}) box->installEventFilter(this);

    connect(m_cmdTown, &QPushButton::clicked, this, &frmPatients::lookUpTown);
    connect(m_cmdCivilStatus, &QPushButton::clicked, this, &frmPatients::lookUpCivilStatus);
    connect(m_cmdSave, &QPushButton::clicked, this, &frmPatients::save);
    connect(m_cmdIgnore, &QPushButton::clicked, this, &frmPatients::ignore);
    connect(m_cmdExit, &QPushButton::clicked, this, &frmPatients::exitClicked);
}

void frmPatients::onLoad() {
    move(0, 0);
    m_cboSex->setCurrentText(kMale);
    m_cmdSave->setEnabled(false);
    logRemark(QStringLiteral("Open Walk-In Patient Form; "));
}

// ---------------------------------------------------------------------------------------
// Entry

void frmPatients::entryChanged(const QString& text) {
    // Only the field just changed decides.
    const bool filled = !text.isEmpty();
    m_cmdSave->setEnabled(filled);
    m_unsaved = filled;
}

bool frmPatients::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && userLeaves(static_cast<QFocusEvent*>(event))) {
        const QWidget* next = QApplication::focusWidget();
        const bool toButton = next == m_cmdSave || next == m_cmdIgnore || next == m_cmdExit;
        if (!toButton) {
            if (watched == m_mskBdate) leaveBirthDate();
            if (watched == m_txtTown) lookUpTown();
            if (watched == m_txtCivilStatus) lookUpCivilStatus();
        }
    }
    return Form::eventFilter(watched, event);
}

bool frmPatients::birthDateEmpty() const {
    QString digits = m_mskBdate->text();
    digits.remove(QLatin1Char('/'));
    return digits.trimmed().isEmpty();
}

void frmPatients::leaveBirthDate() {
    if (!birthDateEmpty()) {
        m_txtAge->setText(QString::number(GetAge(m_mskBdate->text())));
        return;
    }
    MsgBox(QStringLiteral("Enter Birth Date."), vbOKOnly, kWarning);
    m_mskBdate->setFocus();
}

void frmPatients::lookUpTown() {
    clsCodeSearch* search = Program().CodeSearch.get();
    if (!search || m_lookingUp) return;
    m_lookingUp = true;
    const QString key = m_txtTown->text();
    runShowingErrors([&] {
        if (!search->SearchListing(key, 0) || !isLoaded()) return;
        const clsCodeSearch::Address& address = search->AddressRecord;
        m_txtTown->setText(address.Town + QStringLiteral(", ") + address.Province +
                           QStringLiteral(" - ") + address.ResultCode);
        m_zipCode = address.ResultCode;
    });
    m_lookingUp = false;
}

void frmPatients::lookUpCivilStatus() {
    clsCodeSearch* search = Program().CodeSearch.get();
    if (!search || m_lookingUp) return;
    m_lookingUp = true;
    const QString key = m_txtCivilStatus->text();
    runShowingErrors([&] {
        if (!search->SearchListing(key, 13) || !isLoaded()) return;
        m_txtCivilStatus->setText(search->CivilStatusRecord.CivilStatus);
        m_civilStatusCode = search->CivilStatusRecord.ResultCode;
    });
    m_lookingUp = false;
}

WalkInPatient frmPatients::entry() const {
    WalkInPatient p;
    p.LastName = m_txtLastName->text();
    p.FirstName = m_txtFirstName->text();
    p.MiddleName = m_txtMiddleName->text();
    p.HouseStreet = m_txtHouse->text();
    p.Barangay = m_txtBarangay->text();
    p.ZipCode = m_zipCode;
    p.Sex = m_cboSex->currentText() == kMale ? QStringLiteral("M") : QStringLiteral("F");
    if (!birthDateEmpty()) {
        p.BirthDate = parseDateText(m_mskBdate->text());
        if (!p.BirthDate.isValid())
            throw db::DbError(
                QStringLiteral("The birth date %1 is not a date.").arg(m_mskBdate->text()));
    }
    p.CivilStatus = m_civilStatusCode;
    p.Age = m_txtAge->text();
    return p;
}

// ---------------------------------------------------------------------------------------
// Buttons

void frmPatients::save() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString number;
    try {
        number = registerWalkInPatientWithOneDraw(MainConnection(), entry());
    } catch (const db::DbError& e) {
        QApplication::restoreOverrideCursor();
        qWarning().noquote() << "Walk-in entry failed:" << e.message();
        MsgBox(QStringLiteral("Data Not Successfully Saved!"), vbOKOnly, kWarning);
        return;
    }
    m_unsaved = false;
    QApplication::restoreOverrideCursor();
    showOutPatientRequestModeless({number, true, m_patOrNum, m_patAmount, false});
    logRemark(QStringLiteral("Click Save; "));
    unload();
}

void frmPatients::ignore() {
    for (QLineEdit* box : {m_txtLastName, m_txtFirstName, m_txtMiddleName, m_txtAge, m_txtHouse,
                           m_txtBarangay, m_txtTown, m_txtCivilStatus})
        box->clear();
    m_mskBdate->clear();
    m_cboSex->setCurrentText(kMale);
    logRemark(QStringLiteral("Click Ignore; "));
}

void frmPatients::exitClicked() {
    logRemark(QStringLiteral("Click Exit; "));
    unload();
}

bool frmPatients::onQueryUnload() {
    if (!m_unsaved) return true;
    const int answer = MsgBox(QStringLiteral("Are you sure you want to exit?"),
                              vbQuestion | vbYesNo, QStringLiteral("Message"));
    logRemark(QStringLiteral("Exit Walk-In Patient Form; "));
    return answer == vbYes;
}
