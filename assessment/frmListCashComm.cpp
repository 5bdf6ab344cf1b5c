/*
 * Lists the cash payments returned by the Clinical_Area.spPulmo_CashLink procedure and opens
 * frmCashPatient for the chosen row. refresh calls the procedure without arguments and replaces
 * the grid with its whole result, so the name box only triggers a reload. choose passes the row's
 * patient name and reference to the listing and shows it modally. Afterwards it reloads the list,
 * provided this window is still loaded.
 */
#include "assessment/frmListCashComm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "assessment/frmCashPatient.h"
#include "platform/database/Connection.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/RecordGrid.h"
#include "platform/ui/RecordSetModel.h"
#include "services/ProgramContext.h"

namespace {

// Reference, patient name, item code, description, amount, receipt date, hospital number.
const QList<int> kColumnWidths = {800, 3000, 800, 3000, 1000, 800, 2000};
// Column indexes in the result rows: the reference is column 0 and the patient name column 1, as
// in the width list above.
enum { Reference, PatientName };

}  // namespace

void frmListCashComm::buildUi(QWidget* content) {
    setWindowTitle(QStringLiteral("List of Cash Patients"));
    auto* layout = new QVBoxLayout(content);
    auto* heading = new QLabel(QStringLiteral("CASH   PATIENTS"), content);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);

    auto* top = new QHBoxLayout();
    m_ui.txtTextSearch = newControl<QLineEdit>(content, QStringLiteral("txtTextSearch"));
    KeyFilters::upperCase(m_ui.txtTextSearch);
    m_ui.cmdSearch =
        newControl<QPushButton>(content, QStringLiteral("cmdSearch"), QStringLiteral("..."));
    m_ui.cmdSearch->setAutoDefault(false);
    top->addWidget(new QLabel(QStringLiteral("Name of Patient"), content));
    top->addWidget(m_ui.txtTextSearch, 1);
    top->addWidget(m_ui.cmdSearch);
    layout->addLayout(top);

    m_ui.grdPatient = newRecordGrid(content, QStringLiteral("grdPatient"));
    m_ui.model = new RecordSetModel(m_ui.grdPatient);
    m_ui.grdPatient->setModel(m_ui.model);
    m_ui.grdPatient->setMinimumSize(twips(11000), twips(4500));
    layout->addWidget(m_ui.grdPatient, 1);

    auto* buttons = new QHBoxLayout();
    buttons->addWidget(
        new QLabel(QStringLiteral("Double click patient or Click button to choose."), content));
    buttons->addStretch(1);
    m_ui.cmdChoose = newControl<QPushButton>(content, QStringLiteral("cmdChoose"),
                                             QStringLiteral("&Choose Patient"));
    m_ui.cmdCancel = newControl<QPushButton>(content, QStringLiteral("cmdCancel"),
                                             QStringLiteral("C&lose Window"));
    for (QPushButton* b : {m_ui.cmdChoose, m_ui.cmdCancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    // The name box does not narrow the list: Enter and "..." read it again.
    connect(m_ui.txtTextSearch, &QLineEdit::returnPressed, this, [this] { refresh(); });
    connect(m_ui.cmdSearch, &QPushButton::clicked, this, [this] { refresh(); });
    connect(m_ui.grdPatient, &QTableView::doubleClicked, this, [this] { choose(); });
    connect(m_ui.cmdChoose, &QPushButton::clicked, this, [this] { choose(); });
    connect(m_ui.cmdCancel, &QPushButton::clicked, this, [this] { unload(); });
}

// The list is read as soon as the window opens.
void frmListCashComm::onLoad() { refresh(); }

void frmListCashComm::refresh() {
    runShowingErrors([this] {
        // When the call fails, the error is shown and the grid keeps what it had.
        m_ui.model->setRecordSet(
            MainConnection().call(QStringLiteral("Clinical_Area.spPulmo_CashLink")));
        setGridColumnWidths(m_ui.grdPatient, kColumnWidths);
        // Selecting row 0 lets Choose work without a click; an empty result leaves nothing
        // selected, and choose then does nothing.
        if (m_ui.model->rowCount() > 0) m_ui.grdPatient->selectRow(0);
    });
}

int frmListCashComm::rowCount() { return ui().model->rowCount(); }

void frmListCashComm::choose() {
    const QModelIndex current = m_ui.grdPatient->currentIndex();
    // With no current row nothing is chosen.
    if (!current.isValid()) return;
    const db::RecordSet& rows = m_ui.model->recordSet();
    frmCashPatient& listing = FormRegistry::instance().get<frmCashPatient>();
    // Both values must be in place before showModal: the listing's load searches with the name,
    // and handOver reads the reference from the hidden box.
    listing.setPatientName(db::textOf(rows.at(current.row(), PatientName)));
    listing.ui().txtAssessNum->setText(db::textOf(rows.at(current.row(), Reference)));
    listing.showModal();
    // A payment linked meanwhile, here or at another workstation, leaves the list.
    if (isLoaded()) refresh();
}
