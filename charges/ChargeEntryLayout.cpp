// The controls of the charge-entry windows: three frames and a footer.
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "charges/ChargeEntryForm.h"
#include "platform/ui/ItemGrid.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/ReadOnlyBox.h"
#include "services/ActivityLog.h"

namespace {

// A read-only box with its label, placed in the frame's grid at (row, pair of columns).
QLineEdit* headerBox(QWidget* frame, QGridLayout* grid, const QString& name, const QString& caption,
                     int row, int column, int maxLength = 0) {
    // A maxLength of 0 is passed on unchanged when the caller gives no length.
    QLineEdit* box = newReadOnlyBox(frame, name, maxLength);
    // Wide enough for what the box holds: its length when it has one, else a date's.
    const int shownCharacters = maxLength > 0 ? qMin(maxLength, 22) : 11;
    // The width is the average character width times the shown characters plus two more for
    // margin: a 30-character name box is capped at 22, giving 24 character widths, and a box
    // without a length gets 11 + 2 = 13.
    box->setMinimumWidth(box->fontMetrics().averageCharWidth() * shownCharacters +
                         box->fontMetrics().averageCharWidth() * 2);
    // Each call takes two grid columns, the caption in `column` and the box in `column + 1`, so
    // the callers use columns 0, 2 and 4 to put up to three pairs on one row.
    grid->addWidget(new QLabel(caption, frame), row, column);
    grid->addWidget(box, row, column + 1);
    return box;
}

}  // namespace

// Builds the same frames for both modes and reads the mode once; it differs by mode only in the
// title, the company box and the department help text.
void ChargeEntryForm::buildUi(QWidget* content) {
    const bool inPatient = isInPatientMode();
    setWindowTitle(inPatient ? QStringLiteral("Request Entry")
                             : QStringLiteral("OutPatient Request Entry"));
    // A fixed-size dialog whose only title-bar controls are its title and the close button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* outer = new QVBoxLayout(content);
    // A reference, so each control pointer stored through `c` lands in the form's own controls,
    // which the grid, look-up and save code read later.
    ChargeEntryControls& c = m_ui;

    auto* top = new QHBoxLayout();
    auto* patient = new QGroupBox(QStringLiteral("Patient's Information"), content);
    auto* pg = new QGridLayout(patient);
    c.txtLname = headerBox(patient, pg, QStringLiteral("txtLname"), QStringLiteral("Family Name "),
                           0, 0, 30);
    c.txtFname = headerBox(patient, pg, QStringLiteral("txtFname"), QStringLiteral("Given Name  "),
                           1, 0, 30);
    c.txtMname = headerBox(patient, pg, QStringLiteral("txtMname"), QStringLiteral("Middle Name "),
                           2, 0, 30);
    // Birth date, age and sex share row 3. They have no length, so each gets the date width of 11
    // characters.
    c.txtBdate =
        headerBox(patient, pg, QStringLiteral("txtBdate"), QStringLiteral("Birth Date"), 3, 0);
    c.txtAge = headerBox(patient, pg, QStringLiteral("txtAge"), QStringLiteral("Age"), 3, 2);
    c.txtSex = headerBox(patient, pg, QStringLiteral("txtSex"), QStringLiteral("Sex"), 3, 4);
    c.txtHeight =
        headerBox(patient, pg, QStringLiteral("txtHeight"), QStringLiteral("Height"), 4, 0);
    c.txtWeight =
        headerBox(patient, pg, QStringLiteral("txtWeight"), QStringLiteral("Weight"), 4, 2);
    c.txtBloodType =
        headerBox(patient, pg, QStringLiteral("txtBloodType"), QStringLiteral("Blood Type"), 4, 4);
    top->addWidget(patient);

    auto* hospital = new QGroupBox(QStringLiteral("Hospital Information"), content);
    auto* hg = new QGridLayout(hospital);
    c.txtHospNum = headerBox(hospital, hg, QStringLiteral("txtHospNum"),
                             QStringLiteral("Hospital No."), 0, 0, 15);
    c.txtIdNum = headerBox(hospital, hg, QStringLiteral("txtIdNum"),
                           QStringLiteral("Admission No."), 0, 2, 20);
    c.txtAdmDate = headerBox(hospital, hg, QStringLiteral("txtAdmDate"),
                             QStringLiteral("Admission Date"), 1, 0, 15);
    c.txtRoom =
        headerBox(hospital, hg, QStringLiteral("txtRoom"), QStringLiteral("Room No."), 1, 2);
    // OR No. and Amount are built without headerBox and placed by hand on row 2, columns 0 to 3.
    c.txtOrNo = newControl<QLineEdit>(hospital, QStringLiteral("txtOrNo"));
    c.txtOrNo->setReadOnly(true);
    c.lblOrNum_0 = newControl<QLabel>(hospital, controlName(QStringLiteral("lblOrNum"), 0),
                                      QStringLiteral("OR No."));
    c.txtAmount = newControl<QLineEdit>(hospital, QStringLiteral("txtAmount"));
    c.txtAmount->setReadOnly(true);
    c.lblAmount_0 = newControl<QLabel>(hospital, controlName(QStringLiteral("lblAmount"), 0),
                                       QStringLiteral("Amount"));
    // All four start disabled. Nothing in this method enables them.
    for (QWidget* w :
         std::initializer_list<QWidget*>{c.txtOrNo, c.lblOrNum_0, c.txtAmount, c.lblAmount_0})
        w->setEnabled(false);
    hg->addWidget(c.lblOrNum_0, 2, 0);
    hg->addWidget(c.txtOrNo, 2, 1);
    hg->addWidget(c.lblAmount_0, 2, 2);
    hg->addWidget(c.txtAmount, 2, 3);
    // The company box starts as a normal label and box pair on row 3.
    c.txtCompany =
        headerBox(hospital, hg, QStringLiteral("txtCompany"), QStringLiteral("Company"), 3, 0);
    // The company box is then given columns 1 to 3 of row 3, so the box spans the width of the two
    // box columns above it.
    hg->addWidget(c.txtCompany, 3, 1, 1, 3);
    // In out-patient mode the company box is enabled and editable. In in-patient mode it is
    // disabled and read-only.
    c.txtCompany->setEnabled(!inPatient);
    c.txtCompany->setReadOnly(inPatient);
    // The doctor row holds the code box, a "..." pick button and the name box. The name box is
    // disabled and gets three times the stretch of the code box.
    hg->addWidget(new QLabel(QStringLiteral("Doctor"), hospital), 4, 0);
    auto* doctor = new QHBoxLayout();
    c.txtDoctorID = newControl<QLineEdit>(hospital, QStringLiteral("txtDoctorID"));
    c.cmdDoctor =
        newControl<QPushButton>(hospital, QStringLiteral("cmdDoctor"), QStringLiteral("..."));
    c.txtDoctor = newControl<QLineEdit>(hospital, QStringLiteral("txtDoctor"));
    c.txtDoctor->setEnabled(false);
    // The minimum widths are 8 average characters for the code and 26 for the name.
    c.txtDoctorID->setMinimumWidth(c.txtDoctorID->fontMetrics().averageCharWidth() * 8);
    c.txtDoctor->setMinimumWidth(c.txtDoctor->fontMetrics().averageCharWidth() * 26);
    doctor->addWidget(c.txtDoctorID, 1);
    doctor->addWidget(c.cmdDoctor);
    doctor->addWidget(c.txtDoctor, 3);
    hg->addLayout(doctor, 4, 1, 1, 3);
    top->addWidget(hospital);
    outer->addLayout(top);

    auto* exams = new QGroupBox(QStringLiteral("Exams Requested"), content);
    auto* eg = new QVBoxLayout(exams);
    auto* boxes = new QHBoxLayout();
    // The ampersands give the boxes Alt+S and Alt+H shortcuts.
    c.chkStat = newControl<QCheckBox>(exams, QStringLiteral("chkStat"), QStringLiteral("&Stat"));
    c.chkHoliday = newControl<QCheckBox>(exams, QStringLiteral("chkHoliday"),
                                         QStringLiteral("&Holiday/Sunday/After 5 P.M."));
    c.lblToday = newControl<QLabel>(exams, QStringLiteral("lblToday"));
    // The KESTOVA label is red and bold and starts hidden. This method never shows it.
    c.lblKestova =
        newControl<QLabel>(exams, QStringLiteral("lblKestova"), QStringLiteral("KESTOVA PATIENT"));
    c.lblKestova->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    c.lblKestova->hide();
    // The CDF button also starts hidden. When clicked it opens the patient fund view.
    c.cmdCDF = newControl<QPushButton>(exams, QStringLiteral("cmdCDF"),
                                       QStringLiteral("&View Patient's CDF"));
    c.cmdCDF->setStyleSheet(QStringLiteral("background: #ffffc0;"));
    c.cmdCDF->hide();
    boxes->addWidget(c.chkStat);
    boxes->addWidget(c.chkHoliday);
    boxes->addWidget(c.lblToday, 1);
    boxes->addWidget(c.lblKestova);
    boxes->addWidget(c.cmdCDF);
    eg->addLayout(boxes);
    // The item grid gets a minimum size of 760 by 220 pixels.
    c.grdInput = newControl<ItemGrid>(exams, QStringLiteral("grdInput"));
    c.grdInput->setMinimumSize(760, 220);
    eg->addWidget(c.grdInput);
    auto* under = new QHBoxLayout();
    // The help line names F3 for deleting a line. The grid reports a deletion through LineDeleted,
    // which connectGridEvents handles.
    c.lblHelp =
        newControl<QLabel>(exams, QStringLiteral("lblHelp"), QStringLiteral("F3 - Delete Line"));
    c.lblAmount_1 = newControl<QLabel>(exams, controlName(QStringLiteral("lblAmount"), 1),
                                       QStringLiteral("Total Charges:"));
    // The total starts at "0.00" and cannot be typed into. refreshTotal rewrites it from the
    // Amount column.
    c.txtGross = newControl<QLineEdit>(exams, QStringLiteral("txtGross"), QStringLiteral("0.00"));
    c.txtGross->setReadOnly(true);
    c.txtGross->setAlignment(Qt::AlignRight);
    under->addWidget(c.lblHelp);
    under->addStretch();
    under->addWidget(c.lblAmount_1);
    under->addWidget(c.txtGross);
    eg->addLayout(under);
    // The surcharge controls go into the exams frame below the total line.
    buildSurchargeControls(exams);
    outer->addWidget(exams);

    auto* footer = new QHBoxLayout();
    auto* help = new QVBoxLayout();
    // The two modes' help texts differ only in the spacing after "Pulmonary".
    c.Label5 = newControl<QLabel>(
        content, QStringLiteral("Label5"),
        inPatient
            ? QStringLiteral("Dept. Codes:  PA - Pulmonary   RU-Pulmo Supplies; TM-Pulmo Meds")
            : QStringLiteral("Dept. Codes:  PA - Pulmonary  RU-Pulmo Supplies; TM-Pulmo Meds"));
    c.lblCS =
        newControl<QLabel>(content, QStringLiteral("lblCS"), QStringLiteral("CS - Pulmo Supplies"));
    c.lblPH =
        newControl<QLabel>(content, QStringLiteral("lblPH"), QStringLiteral("PH - Pulmo Meds"));
    help->addWidget(c.Label5);
    help->addWidget(c.lblCS);
    help->addWidget(c.lblPH);
    footer->addLayout(help, 1);
    c.cmdSavePrint = newControl<QPushButton>(content, QStringLiteral("cmdSavePrint"),
                                             QStringLiteral("Save and &Print"));
    c.cmdSave =
        newControl<QPushButton>(content, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    c.cmdClose =
        newControl<QPushButton>(content, QStringLiteral("cmdClose"), QStringLiteral("&Exit"));
    for (QPushButton* b : {c.cmdSavePrint, c.cmdSave, c.cmdClose}) footer->addWidget(b);
    // Both save buttons start disabled. enableSaving turns them on only once a patient has been
    // found.
    c.cmdSavePrint->setEnabled(false);
    c.cmdSave->setEnabled(false);
    outer->addLayout(footer);

    // Exit logs its click as a remark before unloading the window.
    connect(c.cmdClose, &QPushButton::clicked, this, [this] {
        logRemark(QStringLiteral("Click Exit; "));
        unload();
    });
    connect(c.cmdCDF, &QPushButton::clicked, this, [this] { showPatientFund(); });
    // The grid and save connections are made last because they use control pointers filled in
    // above.
    connectGridEvents();
    connectSaveControls();
    // Enter in the doctor's boxes and the grid is theirs: no button takes it as its default.
    KeyFilters::enterPressesNoButton(this);
}
