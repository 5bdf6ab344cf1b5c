/*
 * Window for re-printing one of a patient's charge slips. onLoad selects the in-patient kind and
 * opens the number box. LoadPatientCharges then finds the patient: it validates the admission for
 * in-patients, or, for out-patients, shows the display window, which hands the pick back through
 * takeHandOver. showSlips lists the patient's slips, or clears the patient when there are none.
 * rePrint refills the chosen slip by its number and opens the charge-slip report with it.
 */
#include "charges/frmRePrinting.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "charges/ChargePosting.h"
#include "charges/ChargeSlips.h"
#include "patients/PatientChecks.h"
#include "patients/frmDisplayOutPatient.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/components/clsPatientSearch.h"
#include "platform/database/Connection.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/RecordGrid.h"
#include "platform/ui/RecordSetModel.h"
#include "services/ProgramContext.h"
#include "services/reports/ReportService.h"

namespace {

// This must match the first item added to the combo box, because isInPatientKind compares the
// combo's text with it.
const QString kInpatient = QStringLiteral("Inpatient");
const QList<int> kSlipWidths = {2000, 1500, 800, 3100, 1000, 1200};
// rePrint reads the slip number from this column of the current row.
constexpr int kSlipNumberColumn = 1;
// This mode number is passed to the display window by Search_RegisteredOPD.
constexpr int kRegisteredOutPatients = 1;

// The patient's values are shown in sunken, read-only panels that are at least 2500 twips wide.
QLabel* valueLabel(QWidget* parent, const QString& name) {
    auto* label = newControl<QLabel>(parent, name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(twips(2500));
    return label;
}

}  // namespace

void frmRePrinting::buildUi(QWidget* content) {
    setWindowTitle(QStringLiteral("Re-Printing of ChargeSlip"));
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(content);
    auto* header = new QGridLayout();
    m_ui.cboPatientType = newControl<QComboBox>(content, QStringLiteral("cboPatientType"));
    m_ui.cboPatientType->addItems({kInpatient, QStringLiteral("Outpatient")});
    // No kind is selected until onLoad picks the first one.
    m_ui.cboPatientType->setCurrentIndex(-1);
    m_ui.txtRequestEntry_0 =
        newControl<QLineEdit>(content, controlName(QStringLiteral("txtRequestEntry"), 0));
    // The number box stays disabled until EnableRequestEntry opens it.
    m_ui.txtRequestEntry_0->setEnabled(false);
    KeyFilters::upperCase(m_ui.txtRequestEntry_0);
    m_ui.cmdBrowse =
        newControl<QPushButton>(content, QStringLiteral("cmdBrowse"), QStringLiteral("..."));
    m_ui.cmdBrowse->setAutoDefault(false);
    m_ui.lblRequestEntry_0 = valueLabel(content, controlName(QStringLiteral("lblRequestEntry"), 0));
    m_ui.lblRequestEntry_4 = valueLabel(content, controlName(QStringLiteral("lblRequestEntry"), 4));
    m_ui.lblRequestEntry_5 = valueLabel(content, controlName(QStringLiteral("lblRequestEntry"), 5));
    m_ui.lblRequestEntry_6 = valueLabel(content, controlName(QStringLiteral("lblRequestEntry"), 6));
    auto* number = new QHBoxLayout();
    number->addWidget(m_ui.txtRequestEntry_0, 1);
    number->addWidget(m_ui.cmdBrowse);
    const std::pair<QString, QWidget*> fields[] = {
        {QStringLiteral("Patient Type"), m_ui.cboPatientType},
        {QStringLiteral("Hospital No."), m_ui.lblRequestEntry_0},
        {QStringLiteral("Room"), m_ui.lblRequestEntry_4},
        {QStringLiteral("Name"), m_ui.lblRequestEntry_5},
        {QStringLiteral("Company"), m_ui.lblRequestEntry_6},
    };
    header->addWidget(new QLabel(fields[0].first, content), 0, 0);
    header->addWidget(fields[0].second, 0, 1);
    header->addWidget(new QLabel(QStringLiteral("Admission No."), content), 0, 2);
    header->addLayout(number, 0, 3);
    // The four value fields fill two rows of two label-field pairs. For example, i = 3 gives row 1
    // + 2/2 = 2 and label column 2 × (2 % 2) = 0, so Name goes in row 2 at columns 0 and 1.
    for (int i = 1; i < 5; ++i) {
        header->addWidget(new QLabel(fields[i].first, content), 1 + (i - 1) / 2, 2 * ((i - 1) % 2));
        header->addWidget(fields[i].second, 1 + (i - 1) / 2, 2 * ((i - 1) % 2) + 1);
    }
    layout->addLayout(header);

    m_ui.grdInput = newRecordGrid(content, QStringLiteral("grdInput"));
    m_ui.model = new RecordSetModel(m_ui.grdInput);
    m_ui.grdInput->setModel(m_ui.model);
    m_ui.grdInput->setMinimumSize(twips(9800), twips(3500));
    layout->addWidget(m_ui.grdInput, 1);

    auto* buttons = new QHBoxLayout();
    m_ui.cmdRePrint =
        newControl<QPushButton>(content, QStringLiteral("cmdRePrint"), QStringLiteral("&Re-Print"));
    m_ui.cmdCancel =
        newControl<QPushButton>(content, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    buttons->addStretch(1);
    for (QPushButton* b : {m_ui.cmdRePrint, m_ui.cmdCancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    KeyFilters::escapeCloses(this);

    // activated fires only on the user's choice, not on setCurrentIndex, so onLoad calls
    // EnableRequestEntry itself.
    connect(m_ui.cboPatientType, &QComboBox::activated, this, [this] { EnableRequestEntry(); });
    connect(m_ui.txtRequestEntry_0, &QLineEdit::returnPressed, this, [this] {
        runShowingErrors([this] { LoadPatientCharges(m_ui.txtRequestEntry_0->text()); });
    });
    // For the in-patient kind, "0" is passed to ValidateAdmission. For the out-patient kind the
    // argument is unused, and the number box's text is searched.
    connect(m_ui.cmdBrowse, &QPushButton::clicked, this,
            [this] { runShowingErrors([this] { LoadPatientCharges(QStringLiteral("0")); }); });
    connect(m_ui.cmdRePrint, &QPushButton::clicked, this,
            [this] { runShowingErrors([this] { rePrint(); }); });
    connect(m_ui.cmdCancel, &QPushButton::clicked, this, [this] { unload(); });
}

void frmRePrinting::onLoad() {
    move(0, 0);
    // While this is set, EnableRequestEntry does not move focus into the number box during
    // loading.
    m_loading = true;
    // The first item, Inpatient, is selected in code, which emits no activated signal.
    m_ui.cboPatientType->setCurrentIndex(0);
    EnableRequestEntry();
    // EnableRequestEntry disabled the combo, so it is enabled again here and the kind stays
    // selectable when the window first opens.
    m_ui.cboPatientType->setEnabled(true);
    m_loading = false;
}

void frmRePrinting::takeHandOver(const PickedOutPatient& picked) {
    ui().txtRequestEntry_0->setText(picked.RegistrationNumber);
    ui().lblRequestEntry_0->setText(picked.HospitalNumber);
    ui().lblRequestEntry_5->setText(picked.FullName);
    ui().lblRequestEntry_6->setText(
        picked.AccountNumber +
        (picked.Company.isEmpty() ? QString() : QStringLiteral("-") + picked.Company));
    // Out-patients have no room, so "OPD" is written in its place.
    ui().lblRequestEntry_4->setText(QStringLiteral("OPD"));
}

void frmRePrinting::EnableRequestEntry() {
    m_ui.cboPatientType->setEnabled(false);
    m_ui.txtRequestEntry_0->setEnabled(true);
    // During onLoad, focus is left where it is.
    if (!m_loading) m_ui.txtRequestEntry_0->setFocus();
}

bool frmRePrinting::isInPatientKind() const {
    return m_ui.cboPatientType->currentText() == kInpatient;
}

void frmRePrinting::LoadPatientCharges(const QString& text) {
    if (isInPatientKind()) {
        clsPatientSearch* search = Program().PatientSearch.get();
        // With no search component or a failed validation, nothing is shown and the list keeps its
        // rows.
        if (!search || !search->ValidateAdmission(text)) return;
        const clsAdmission& a = search->Admission;
        m_ui.lblRequestEntry_0->setText(a.HospitalNumber);
        // The box is overwritten with the admission's number, the same number used to list the
        // slips below.
        m_ui.txtRequestEntry_0->setText(a.IdNumber);
        m_ui.lblRequestEntry_4->setText(a.Room.RoomID);
        m_ui.lblRequestEntry_5->setText(a.Patient.LastName + QStringLiteral(", ") +
                                        a.Patient.FirstName);
        m_ui.lblRequestEntry_6->setText(a.Account.AccountNumber);
        showSlips(a.IdNumber);
        return;
    }
    if (!Search_RegisteredOPD()) {
        MsgBox(QStringLiteral("No Patient Found."), vbOKOnly, kMessageTitle);
        return;
    }
    // The box is read again after Search_RegisteredOPD returns, instead of using `text`, so the
    // slips listed are those of the number the box then holds.
    showSlips(m_ui.txtRequestEntry_0->text().trimmed());
}

bool frmRePrinting::Search_RegisteredOPD() {
    const QString text = m_ui.txtRequestEntry_0->text();
    // No match returns false before the display window is configured or shown.
    if (!hasRegisteredOutPatients(MainConnection(), QStringLiteral("CLINICAL_AREA"), text))
        return false;
    frmDisplayOutPatient& display = FormRegistry::instance().get<frmDisplayOutPatient>();
    // The display window is configured before showModal, with its mode, a proc flag set to false,
    // and the search text copied in.
    display.setMode(kRegisteredOutPatients);
    display.setProc(false);
    display.ui().txtSearchStr->setText(text);
    display.showModal();
    return true;
}

// No slips: the patient's fields are emptied and the list is emptied too, so no slip of
// the previous patient can be printed for this one.
void frmRePrinting::showSlips(const QString& patientNumber) {
    db::RecordSet slips = patientChargeSlips(MainConnection(), patientNumber);
    // This empties the list too, so no slip of the previous patient can be printed for this one.
    if (slips.isEmpty()) {
        MsgBox(QStringLiteral("No Charges."), vbOKOnly, kMessageTitle);
        clearPatient();
        return;
    }
    m_ui.model->setHeaders(slips.columns());
    m_ui.model->setRecordSet(std::move(slips));
    setGridColumnWidths(m_ui.grdInput, kSlipWidths);
    // The first row is selected so that rePrint has a current row without a click.
    m_ui.grdInput->selectRow(0);
}

void frmRePrinting::clearPatient() {
    m_ui.txtRequestEntry_0->clear();
    m_ui.txtRequestEntry_0->setFocus();
    for (QLabel* label : {m_ui.lblRequestEntry_0, m_ui.lblRequestEntry_4, m_ui.lblRequestEntry_5,
                          m_ui.lblRequestEntry_6})
        label->clear();
    m_ui.model->clear();
}

void frmRePrinting::rePrint() {
    const QModelIndex current = m_ui.grdInput->currentIndex();
    // Without a current row, nothing is printed and no message is shown.
    if (!current.isValid()) return;
    const QString slipNumber =
        m_ui.model->data(m_ui.model->index(current.row(), kSlipNumberColumn)).toString();
    const ProgramContext& p = Program();
    const QString stored = refillSlipForReprint(MainConnection(), slipNumber, p.DeptCode);
    // An empty result from the refill stops before any report is opened.
    if (stored.isEmpty()) return;
    // With no current user, the report gets an empty user name.
    const QString userName = p.CurrentUser ? p.CurrentUser->employeename() : QString();
    // The report parameters include the number box's text, which after a load holds the patient
    // number whose slips are listed.
    if (!OpenReport(ReportPath(QStringLiteral("ChargeSlipNew.rpt")),
                    QStringLiteral("CLINICAL_AREA"),
                    chargeSlipParameters(stored, m_ui.txtRequestEntry_0->text(), userName,
                                         p.HospCompany, p.HospAddress1)))
        return;
    // The report is shown only after OpenReport succeeds.
    ShowReport(false, QStringLiteral("ZOR Charge Slip"), false);
}
