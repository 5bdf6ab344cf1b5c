/*
 * Finds the patient behind a cash payment and passes that patient, with the payment's paid items,
 * to the frmOutPatient request entry. Before the window is shown, the caller sets the name with
 * setPatientName and writes the payment reference into the hidden txtAssessNum box. onLoad then
 * picks the walk-in kind, copies the name into the search box and searches. search either fills
 * the grid from a stored procedure (walk-in) or defers to the department search component (out-
 * and in-patients). display and searchDepartmentListing both end in handOver, which unloads this
 * window and shows the request entry modally.
 */
#include "assessment/frmCashPatient.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "assessment/CashLinkPatient.h"
#include "assessment/CashLinkPosting.h"
#include "assessment/frmOutPatient.h"
#include "patients/frmAddWalkIn.h"
#include "platform/components/clsDeptSearch.h"
#include "platform/database/Connection.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/RecordGrid.h"
#include "platform/ui/RecordSetModel.h"
#include "services/ActivityLog.h"
#include "services/ProgramContext.h"
#include "services/lookups/clsLoadExam.h"

namespace {

// Exit remark shared by onUnload and closeWindow.
const QString kExit = QStringLiteral("Exit Cash Patient Listing Form; ");

}  // namespace

void frmCashPatient::buildUi(QWidget* content) {
    setWindowTitle(QStringLiteral("Cash Patient Listing"));
    auto* layout = new QVBoxLayout(content);
    m_ui.lblPatientName = newControl<QLabel>(content, QStringLiteral("lblPatientName"));
    m_ui.lblPatientName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont heading = m_ui.lblPatientName->font();
    heading.setBold(true);
    heading.setItalic(true);
    m_ui.lblPatientName->setFont(heading);
    layout->addWidget(m_ui.lblPatientName);

    auto* top = new QHBoxLayout();
    m_ui.cboSearchBy = newControl<QComboBox>(content, QStringLiteral("cboSearchBy"));
    m_ui.txtName = newControl<QLineEdit>(content, QStringLiteral("txtName"));
    KeyFilters::upperCase(m_ui.txtName);
    m_ui.cmdSearch = newControl<QPushButton>(content, QStringLiteral("cmdSearch"));
    m_ui.cmdSearch->setToolTip(QStringLiteral("Search"));
    m_ui.cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    m_ui.cmdSearch->setAutoDefault(false);
    m_ui.txtAssessNum = newControl<QLineEdit>(content, QStringLiteral("txtAssessNum"));
    // Never shown: it only carries the payment reference that the caller writes before the window
    // opens and that handOver reads.
    m_ui.txtAssessNum->hide();
    top->addWidget(new QLabel(QStringLiteral("Search from"), content));
    top->addWidget(m_ui.cboSearchBy);
    top->addWidget(m_ui.txtName, 1);
    top->addWidget(m_ui.cmdSearch);
    layout->addLayout(top);

    m_ui.grdOutPatient = newRecordGrid(content, QStringLiteral("grdOutPatient"));
    m_ui.model = new RecordSetModel(m_ui.grdOutPatient);
    m_ui.grdOutPatient->setModel(m_ui.model);
    m_ui.grdOutPatient->setMinimumSize(twips(10000), twips(4000));
    layout->addWidget(m_ui.grdOutPatient, 1);

    auto* buttons = new QHBoxLayout();
    m_ui.cmdAddNew = newControl<QPushButton>(content, QStringLiteral("cmdAddNew"),
                                             QStringLiteral("&Add Walk-In Patient"));
    m_ui.cmdDisplay =
        newControl<QPushButton>(content, QStringLiteral("cmdDisplay"), QStringLiteral("&Display"));
    m_ui.cmdClose =
        newControl<QPushButton>(content, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    // One icon per button, taken in the order of the loop below; a further button needs its own
    // entry here or the index runs past the array.
    const QStyle::StandardPixmap pictures[] = {
        QStyle::SP_FileDialogNewFolder, QStyle::SP_DialogApplyButton, QStyle::SP_DialogCloseButton};
    int picture = 0;
    buttons->addStretch(1);
    for (QPushButton* b : {m_ui.cmdAddNew, m_ui.cmdDisplay, m_ui.cmdClose}) {
        b->setFlat(true);
        b->setAutoDefault(false);
        b->setIcon(style()->standardIcon(pictures[picture++]));
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    // Adding a walk-in re-runs the search, which lists walk-ins only for that kind, so the button
    // is live only while Walk In is chosen.
    connect(m_ui.cboSearchBy, &QComboBox::currentIndexChanged, this,
            [this] { m_ui.cmdAddNew->setEnabled(kind() == WalkIn); });
    connect(m_ui.txtName, &QLineEdit::returnPressed, this, [this] { search(); });
    connect(m_ui.cmdSearch, &QPushButton::clicked, this, [this] { search(); });
    connect(m_ui.grdOutPatient, &QTableView::doubleClicked, this, [this] { display(); });
    connect(m_ui.cmdAddNew, &QPushButton::clicked, this, [this] { addWalkIn(); });
    connect(m_ui.cmdDisplay, &QPushButton::clicked, this, [this] { display(); });
    connect(m_ui.cmdClose, &QPushButton::clicked, this, [this] { closeWindow(); });
}

void frmCashPatient::onLoad() {
    m_ui.cboSearchBy->addItems(
        {QStringLiteral("Out-Patient"), QStringLiteral("Walk In"), QStringLiteral("In-Patient")});
    // The items follow the SearchKind order, so index 1 is Walk In; the button is also enabled
    // directly, without relying on the index-change signal.
    m_ui.cboSearchBy->setCurrentIndex(WalkIn);
    m_ui.cmdAddNew->setEnabled(true);
    m_ui.lblPatientName->setText(m_patientName.trimmed());
    // The label shows the trimmed name, while the search box gets the text that cashLinkSearchText
    // makes of it.
    m_ui.txtName->setText(cashLinkSearchText(m_patientName));
    logRemark(QStringLiteral("Open Cash Patient Listing Form; "));
    search();
}

void frmCashPatient::onUnload() {
    logRemark(kExit);
    releaseExamLoader();
}

frmCashPatient::SearchKind frmCashPatient::kind() const {
    // Relies on the combo items being added in the enum's order: 0 Out-Patient, 1 Walk In, 2
    // In-Patient.
    return static_cast<SearchKind>(m_ui.cboSearchBy->currentIndex());
}

void frmCashPatient::search() {
    // Out- and in-patients are searched through the department component and return here; only
    // Walk In falls through to the stored procedure below.
    switch (kind()) {
        case OutPatient:
            searchDepartmentListing(clsDeptSearch::OutPatients);
            return;
        case InPatient:
            searchDepartmentListing(clsDeptSearch::InPatients);
            return;
        case WalkIn:
            break;
    }
    const QString text = m_ui.txtName->text();
    runShowingErrors([&] {
        // The search text is the procedure's only argument; when the call fails, the error is
        // shown and the grid keeps its previous rows.
        m_ui.model->setRecordSet(
            MainConnection().call(QStringLiteral("Clinical_Area.spPulmo_CashPatient"), {text}));
        // Selecting the first row gives display() a current row without a click.
        if (m_ui.model->rowCount() > 0) m_ui.grdOutPatient->selectRow(0);
    });
}

// The department's listing answers a picked in-patient; the out-patient listing of the
// department component picks nobody, so that kind leaves the listing as it is.
void frmCashPatient::searchDepartmentListing(int listingKind) {
    // Without a department search component nothing happens.
    clsDeptSearch* listing = Program().DeptSearch.get();
    if (listing == nullptr) return;
    bool picked = false;
    // When the listing call fails, its error has been shown and nothing is handed over.
    if (!runShowingErrors(
            [&] { picked = listing->PatientListing(m_ui.txtName->text(), listingKind, true); }))
        return;
    // Only a picked in-patient goes on; the patient is read from the component's Inpatient after
    // the listing returns.
    if (!picked || listingKind != clsDeptSearch::InPatients) return;
    const CashLinkPatient patient = inPatientCashLinkPatient(listing->Inpatient);
    handOver(&patient);
}

void frmCashPatient::display() {
    const QModelIndex current = m_ui.grdOutPatient->currentIndex();
    const db::RecordSet& rows = m_ui.model->recordSet();
    // A row counts as chosen only when its first column has text; an empty grid, no current cell
    // or a blank first cell all bring the warning.
    if (rows.isEmpty() || !current.isValid() || db::textOf(rows.at(current.row(), 0)).isEmpty()) {
        MsgBox(QStringLiteral("Select a name first!"), vbExclamation,
               QStringLiteral("Outpatient Listing"));
        return;
    }
    logRemark(QStringLiteral("Click Display and Exit Cash Patient Listing Form; "));
    // Only a walk-in row is turned into a patient, built from the grid row itself.
    if (kind() == WalkIn) {
        const CashLinkPatient patient = walkInCashLinkPatient(rows.row(current.row()));
        handOver(&patient);
    } else {
        handOver(nullptr);  // another kind opens the request entry unfilled
    }
}

void frmCashPatient::handOver(const CashLinkPatient* patient) {
    // One shared request entry form comes from the registry, so InitTable resets its earlier
    // contents before each fill.
    frmOutPatient& entry = FormRegistry::instance().get<frmOutPatient>();
    if (patient != nullptr) {
        // The reference is the hidden box's trimmed text; with none, no items are read and the
        // entry gets the patient alone.
        const QString reference = m_ui.txtAssessNum->text().trimmed();
        QList<CashLinkLine> items;
        // If reading the paid items fails, the error is shown and the function returns before
        // unloading, so this listing stays open.
        if (!runShowingErrors([&] {
                if (!reference.isEmpty())
                    items = paidItemsOf(MainConnection(), reference, Program().DeptCode);
            }))
            return;
        entry.InitTable();
        entry.fill(*patient, reference, items);
    }
    // Unloads this listing before showing the entry modally, so only the request entry stays open.
    unload();
    entry.showModal();
}

void frmCashPatient::addWalkIn() {
    frmAddWalkIn& walkIn = FormRegistry::instance().get<frmAddWalkIn>();
    walkIn.showModal();
    // Refreshes only when the walk-in form reports a new entry; a cancelled add leaves the grid as
    // it was.
    if (walkIn.NewEntry()) search();
}

void frmCashPatient::closeWindow() {
    logRemark(kExit);
    unload();
}
