/*
 * Lists the in-patients whose charges are paid in cash and sends the chosen admission to the
 * in-patient charge entry in cash-basis mode. onLoad fills the grid through listPatients from a
 * stored procedure; an empty result closes this window and brings the patient list back instead.
 * Choose is reached by a double click, the Choose button or Enter in the grid. It reads the
 * admission number from the current row, checks it through the patient-search component, and hands
 * it on with the receipt number and amount that takeHandOver stored earlier.
 */
#include "patients/frmListCashInPatient.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "patients/ChargeEntryHandOver.h"
#include "patients/frmListPatient.h"
#include "platform/components/clsPatientSearch.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/RecordGrid.h"
#include "platform/ui/RecordSetModel.h"
#include "services/ProgramContext.h"

namespace {

// Result position of the admission number that Choose reads. A result with only one column makes
// Choose do nothing.
const int kAdmissionColumn = 1;
const QList<int> kColumnWidths = {1000, 1000, 2500, 2500, 2500};
constexpr int kAdmissionDateColumn = 4;

}  // namespace

void frmListCashInPatient::buildUi(QWidget* content) {
    setWindowTitle(QStringLiteral("List of Patients"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    resize(twips(10200), twips(6000));
    auto* layout = new QVBoxLayout(content);

    m_ui.mfgrdPatient = newRecordGrid(content, QStringLiteral("mfgrdPatient"));
    m_ui.mfgrdPatient->verticalHeader()->hide();
    m_model = new RecordSetModel(m_ui.mfgrdPatient);
    // Position 4 is shown as a date, and kColumnWidths gives twips for the first five positions.
    m_model->setColumnFormat(kAdmissionDateColumn, ColumnFormat::Date);
    m_ui.mfgrdPatient->setModel(m_model);
    layout->addWidget(m_ui.mfgrdPatient, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(
        new QLabel(QStringLiteral("Double click patient or Click button to choose."), content), 1);
    m_ui.cmdChoose =
        newControl<QPushButton>(content, QStringLiteral("cmdChoose"), QStringLiteral("&Choose"));
    m_ui.cmdCancel =
        newControl<QPushButton>(content, QStringLiteral("cmdCancel"), QStringLiteral("C&ancel"));
    for (QPushButton* b : {m_ui.cmdChoose, m_ui.cmdCancel}) {
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    layout->addLayout(bottom);

    m_ui.mfgrdPatient->installEventFilter(this);
    connect(m_ui.mfgrdPatient, &QTableView::doubleClicked, this, &frmListCashInPatient::Choose);
    connect(m_ui.cmdChoose, &QPushButton::clicked, this, &frmListCashInPatient::Choose);
    connect(m_ui.cmdCancel, &QPushButton::clicked, this, [this] { unload(); });
}

void frmListCashInPatient::onLoad() {
    move(0, 0);
    // An error from the call is shown in a box instead of leaving onLoad.
    runShowingErrors([this] { listPatients(); });
}

void frmListCashInPatient::listPatients() {
    const db::RecordSet rs =
        MainConnection().call(QStringLiteral("Clinical_Area.sp_pulmoget_cashinpatient"));
    // With no rows there is nothing to choose, so the window unloads and the patient list is shown
    // again modeless. That list is the window that opened this one and then unloaded itself.
    if (rs.isEmpty()) {
        MsgBox(QStringLiteral("No data to process."), vbOKOnly, kMessageTitle);
        unload();
        FormRegistry::instance().get<frmListPatient>().showModeless();
        return;
    }
    m_model->setRecordSet(rs);
    setGridColumnWidths(m_ui.mfgrdPatient, kColumnWidths);
    // The first row is made current, so Enter or Choose works at once without a click.
    m_ui.mfgrdPatient->setCurrentIndex(m_model->index(0, 0));
}

bool frmListCashInPatient::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_ui.mfgrdPatient && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true keeps the Enter key from reaching the grid after Choose has run.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Choose();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void frmListCashInPatient::Choose() {
    // Choose is connected to signals, so it returns at once when the window is not loaded.
    if (!isLoaded()) return;
    const QModelIndex current = m_ui.mfgrdPatient->currentIndex();
    if (!current.isValid() || m_model->recordSet().columnCount() <= kAdmissionColumn) return;
    const QString admission =
        db::textOf(m_model->recordSet().at(current.row(), kAdmissionColumn)).trimmed();
    bool found = false;
    // runShowingErrors returns false when the block throws and it has shown the error. A missing
    // patient-search component is raised as a DbError, so it takes the same path and Choose stops.
    if (!runShowingErrors([&] {
            const auto& search = Program().PatientSearch;
            if (!search)
                throw db::DbError(QStringLiteral("The patient-search component is not available."));
            found = search->Admission.OpenAdmission(admission);
        }))
        return;
    if (!found) {
        MsgBox(QStringLiteral("No Patient Found."), vbOKOnly, kMessageTitle);
        return;
    }
    // A charge entry that is already open keeps its patient: the user is refused and this list
    // unloads.
    if (refuseWhileChargeEntryOpen(QStringLiteral("frmRequest"), QStringLiteral("patient"),
                                   [this] { unload(); }))
        return;
    InPatientRequestHandOver handOver;
    handOver.PatIdNum = admission;
    handOver.CashBasis = true;
    handOver.CashOrNum = m_patOrNum;
    handOver.CashPrice = m_patAmount;
    handOver.NurseCommnunication = false;
    handOver.PatientType = QStringLiteral("I");
    // The list unloads only when the charge entry reports that it opened; otherwise it stays open
    // for another choice.
    if (showInPatientRequest(handOver)) unload();
}
