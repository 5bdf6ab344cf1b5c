// The receivable entry window's controls, its opening for a chosen patient and the keys of
// its doctor boxes.
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/ErrorBox.h"
#include "platform/ui/ItemGrid.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/ReadOnlyBox.h"
#include "receivables/frmReceivableEntry.h"
#include "services/ActivityLog.h"
#include "services/ProgramContext.h"

// Three bands are stacked: patient and hospital details side by side, the exams group holding
// Portable, the gross and the grid, then the senior-citizen banner and the buttons.
void frmReceivableEntry::buildUi(QWidget* content) {
    setWindowTitle(QStringLiteral("Receivable Entry"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* outer = new QVBoxLayout(content);
    frmReceivableEntryControls& c = m_ui;

    auto* top = new QHBoxLayout();
    auto* patient = new QGroupBox(QStringLiteral("Patient's Information"), content);
    auto* pg = new QGridLayout(patient);
    // Patient and hospital boxes are read-only; onLoad fills them from the chosen patient.
    c.txtLname = addReadOnlyBox(patient, pg, "txtLname", "Family Name ", 0, 0, 30);
    c.txtFname = addReadOnlyBox(patient, pg, "txtFname", "Given Name  ", 1, 0, 30);
    c.txtMname = addReadOnlyBox(patient, pg, "txtMname", "Middle Name ", 2, 0, 30);
    c.txtBdate = addReadOnlyBox(patient, pg, "txtBdate", "Birth Date", 3, 0);
    c.txtAge = addReadOnlyBox(patient, pg, "txtAge", "Age", 3, 2);
    c.txtHeight = addReadOnlyBox(patient, pg, "txtHeight", "Height", 4, 0);
    c.txtWeight = addReadOnlyBox(patient, pg, "txtWeight", "Weight", 4, 2);
    c.txtSex = addReadOnlyBox(patient, pg, "txtSex", "Sex", 5, 0);
    top->addWidget(patient);

    auto* hospital = new QGroupBox(QStringLiteral("Hospital Information"), content);
    auto* hg = new QGridLayout(hospital);
    c.txtHospNum = addReadOnlyBox(hospital, hg, "txtHospNum", "Hospital No.", 0, 0, 15);
    c.txtIdNum = addReadOnlyBox(hospital, hg, "txtIdNum", "Admission No.", 1, 0, 20);
    c.txtAdmDate = addReadOnlyBox(hospital, hg, "txtAdmDate", "Admission Date", 2, 0, 15);
    c.txtRoom = addReadOnlyBox(hospital, hg, "txtRoom", "Room No.", 3, 0);
    c.txtOrNo = addReadOnlyBox(hospital, hg, "txtOrNo", "OR No.", 4, 0);
    c.txtAmount = addReadOnlyBox(hospital, hg, "txtAmount", "Amount", 4, 2);
    // The OR number and amount boxes are built but stay disabled.
    for (QLineEdit* unused : {c.txtOrNo, c.txtAmount}) unused->setEnabled(false);
    hg->addWidget(new QLabel(QStringLiteral("Doctor"), hospital), 5, 0);
    auto* doctorRow = new QHBoxLayout();
    // The doctor ID box stays editable; eventFilter catches its Return key to look the code up.
    c.txtDoctorID = newControl<QLineEdit>(hospital, QStringLiteral("txtDoctorID"));
    c.txtDoctor = newControl<QLineEdit>(hospital, QStringLiteral("txtDoctor"));
    // The name box is read-only until doctorCodeEntered opens it for code "0"; the upper-case
    // filter still applies once it is typed in.
    c.txtDoctor->setReadOnly(true);
    KeyFilters::upperCase(c.txtDoctor);
    c.cmdDoctor =
        newControl<QPushButton>(hospital, QStringLiteral("cmdDoctor"), QStringLiteral("..."));
    c.cmdDoctor->setFont(QFont(QStringLiteral("Arial"), 9));
    doctorRow->addWidget(c.txtDoctorID);
    doctorRow->addWidget(c.txtDoctor, 1);
    doctorRow->addWidget(c.cmdDoctor);
    hg->addLayout(doctorRow, 5, 1, 1, 3);
    top->addWidget(hospital);
    outer->addLayout(top);

    auto* exams = new QGroupBox(QStringLiteral("Exams Requested"), content);
    auto* eg = new QVBoxLayout(exams);
    auto* examTop = new QHBoxLayout();
    c.chkPortable =
        newControl<QCheckBox>(exams, QStringLiteral("chkPortable"), QStringLiteral("Portable"));
    // Read-only; only onLoad and refreshGross write the gross.
    c.txtGross = newControl<QLineEdit>(exams, QStringLiteral("txtGross"));
    c.txtGross->setReadOnly(true);
    c.txtGross->setAlignment(Qt::AlignRight);
    examTop->addWidget(c.chkPortable);
    examTop->addStretch();
    examTop->addWidget(new QLabel(QStringLiteral("Gross Amount"), exams));
    examTop->addWidget(c.txtGross);
    eg->addLayout(examTop);
    c.grdInput = newControl<ItemGrid>(exams, QStringLiteral("grdInput"));
    eg->addWidget(c.grdInput, 1);
    outer->addWidget(exams, 1);

    auto* bottom = new QHBoxLayout();
    c.fmSenior = newControl<QFrame>(content, QStringLiteral("fmSenior"));
    c.fmSenior->setStyleSheet(QStringLiteral("background: #FDF0DB;"));
    auto* seniorLayout = new QHBoxLayout(c.fmSenior);
    auto* senior = new QLabel(QStringLiteral("Senior Citizen"), c.fmSenior);
    senior->setAlignment(Qt::AlignCenter);
    QFont seniorFont(QStringLiteral("Times New Roman"), 12, QFont::Bold, true);
    senior->setFont(seniorFont);
    senior->setStyleSheet(QStringLiteral("color: red;"));
    seniorLayout->addWidget(senior);
    // Hidden until onLoad finds the patient is a senior citizen.
    c.fmSenior->hide();
    c.cmdSavePrint = newControl<QPushButton>(content, QStringLiteral("cmdSavePrint"),
                                             QStringLiteral("Save and &Print"));
    c.cmdSave =
        newControl<QPushButton>(content, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    c.cmdClose =
        newControl<QPushButton>(content, QStringLiteral("cmdClose"), QStringLiteral("&Exit"));
    bottom->addWidget(c.fmSenior);
    bottom->addStretch();
    for (QPushButton* b : {c.cmdSavePrint, c.cmdSave, c.cmdClose}) bottom->addWidget(b);
    outer->addLayout(bottom);
    resize(twips(8760), twips(6915));

    // Both save buttons go through saveClicked, and Exit goes through exitClicked, which marks
    // changes so the close question is asked. The save path shows its own errors, while the doctor
    // button is wrapped here.
    connect(c.cmdSave, &QPushButton::clicked, this, [this] { saveClicked(false); });
    connect(c.cmdSavePrint, &QPushButton::clicked, this, [this] { saveClicked(true); });
    connect(c.cmdClose, &QPushButton::clicked, this, [this] { exitClicked(); });
    connect(c.cmdDoctor, &QPushButton::clicked, this,
            [this] { runShowingErrors([this] { doctorClicked(); }); });
    c.txtDoctorID->installEventFilter(this);
    // Grid signals are connected once here; Initialize_TableInput only resets the grid's content
    // on each load.
    connectGridEvents();
}

void frmReceivableEntry::openFor(const BilledPatient& patient) {
    // A window still loaded is unloaded first, so onLoad runs again for the new patient and
    // rebuilds the grid.
    if (isLoaded()) unload();
    m_patient = patient;
    load();
    showModal();
}

void frmReceivableEntry::onLoad() {
    // Every flag is reset, so a save from the last opening neither skips nor forces the close
    // question.
    IsSaved = false;
    IsSaving = false;
    HasChanges = false;
    m_linesChanged = false;
    move(0, 0);
    frmReceivableEntryControls& c = m_ui;
    c.txtHospNum->setText(m_patient.HospNum);
    c.txtIdNum->setText(m_patient.IdNum);
    c.txtLname->setText(m_patient.LastName);
    c.txtFname->setText(m_patient.FirstName);
    c.txtMname->setText(m_patient.MiddleName);
    c.txtRoom->setText(m_patient.Room);
    c.txtBdate->setText(m_patient.BirthDate);
    c.txtAge->setText(m_patient.Age);
    c.txtSex->setText(m_patient.Sex);
    c.txtAdmDate->setText(m_patient.AdmDate);
    c.txtGross->setText(QStringLiteral("0.00"));
    // Saving stays off until dispatchCode accepts a line.
    c.cmdSave->setEnabled(false);
    c.cmdSavePrint->setEnabled(false);
    Initialize_TableInput();
    // Reads the senior-citizen status by hospital number on each load.
    if (Is_SeniorCitizen(MainConnection(), m_patient.HospNum)) c.fmSenior->show();
    logRemark(QStringLiteral("Open Recievable Entry Form; "));
}

void frmReceivableEntry::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    // Focus goes to the grid only once the form is loaded and only if the grid is enabled.
    if (isLoaded() && m_ui.grdInput->isEnabled()) m_ui.grdInput->setFocus();
}

bool frmReceivableEntry::eventFilter(QObject* watched, QEvent* event) {
    // Return or Enter in the doctor ID box runs doctorCodeEntered and is consumed. Other keys and
    // other controls go on to Form's filter.
    if (isLoaded() && watched == m_ui.txtDoctorID && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            runShowingErrors([this] { doctorCodeEntered(); });
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}
