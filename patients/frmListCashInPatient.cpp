#include "patients/frmListCashInPatient.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/ProgramContext.h"
#include "app/platform/components/clsPatientSearch.h"
#include "app/platform/database/Connection.h"
#include "app/platform/database/DbError.h"
#include "app/platform/ui/FormRegistry.h"
#include "app/platform/ui/MsgBox.h"
#include "app/platform/ui/RecordSetModel.h"
#include "app/platform/ui/RecordGrid.h"
#include "patients/ChargeEntryHandOver.h"
#include "app/platform/ui/ErrorBox.h"
#include "patients/frmListPatient.h"

namespace {

const QString kMessage = QStringLiteral("Message");
const int kAdmissionColumn = 1;
const int kColumnWidths[] = {1000, 1000, 2500, 2500, 2500};

}  // namespace

void frmListCashInPatient::buildUi(QWidget* content) {
    setWindowTitle(QStringLiteral("List of Patients"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    resize(twips(10200), twips(6000));
    auto* layout = new QVBoxLayout(content);

    m_mfgrdPatient = newRecordGrid(content, QStringLiteral("mfgrdPatient"));
    m_mfgrdPatient->verticalHeader()->hide();
    m_model = new RecordSetModel(m_mfgrdPatient);
    m_mfgrdPatient->setModel(m_model);
    layout->addWidget(m_mfgrdPatient, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(
        new QLabel(QStringLiteral("Double click patient or Click button to choose."), content), 1);
    m_cmdChoose = new QPushButton(QStringLiteral("&Choose"), content);
    m_cmdCancel = new QPushButton(QStringLiteral("C&ancel"), content);
    m_cmdChoose->setObjectName(QStringLiteral("cmdChoose"));
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* b : {m_cmdChoose, m_cmdCancel}) {
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    layout->addLayout(bottom);

    m_mfgrdPatient->installEventFilter(this);
    connect(m_mfgrdPatient, &QTableView::doubleClicked, this, &frmListCashInPatient::Choose);
    connect(m_cmdChoose, &QPushButton::clicked, this, &frmListCashInPatient::Choose);
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { unload(); });
}

void frmListCashInPatient::onLoad() {
    move(0, 0);
    runShowingErrors([this] { listPatients(); });
}

void frmListCashInPatient::listPatients() {
    const db::RecordSet rs =
        MainConnection().call(QStringLiteral("Clinical_Area.sp_pulmoget_cashinpatient"));
    if (rs.isEmpty()) {
        MsgBox(QStringLiteral("No data to process."), vbOKOnly, kMessage);
        unload();
        FormRegistry::instance().get<frmListPatient>().showModeless();
        return;
    }
    m_model->setRecordSet(rs);
    for (int c = 0; c < 5 && c < m_model->columnCount(); ++c)
        m_mfgrdPatient->setColumnWidth(c, twips(kColumnWidths[c]));
    m_mfgrdPatient->setCurrentIndex(m_model->index(0, 0));
}

bool frmListCashInPatient::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_mfgrdPatient && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Choose();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void frmListCashInPatient::Choose() {
    if (!isLoaded()) return;
    const QModelIndex current = m_mfgrdPatient->currentIndex();
    if (!current.isValid() || m_model->recordSet().columnCount() <= kAdmissionColumn) return;
    const QString admission =
        db::textOf(m_model->recordSet().at(current.row(), kAdmissionColumn)).trimmed();
    bool found = false;
    if (!runShowingErrors([&] {
            const auto& search = Program().PatientSearch;
            if (!search)
                throw db::DbError(QStringLiteral("The patient-search component is not available."));
            found = search->Admission.OpenAdmission(admission);
        }))
        return;
    if (!found) {
        MsgBox(QStringLiteral("No Patient Found."), vbOKOnly, kMessage);
        return;
    }
    InPatientRequestHandOver handOver;
    handOver.PatIdNum = admission;
    handOver.CashBasis = true;
    handOver.CashOrNum = m_patOrNum;
    handOver.CashPrice = m_patAmount;
    handOver.NurseCommnunication = false;
    handOver.PatientType = QStringLiteral("I");
    if (showInPatientRequest(handOver)) unload();
}
