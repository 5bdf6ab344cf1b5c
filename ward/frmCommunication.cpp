#include "ward/frmCommunication.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "charges/ChargeEntryHandOverExtras.h"
#include "patients/ChargeEntryHandOver.h"
#include "platform/agent/AgentCharacter.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/components/clsPatientSearch.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportError.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/HandOver.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/RecordGrid.h"
#include "platform/ui/RecordSetModel.h"
#include "services/ActivityLog.h"
#include "services/MainWindowHooks.h"
#include "services/ProgramContext.h"
#include "services/WardRequestsChanged.h"
#include "services/reports/ReportService.h"

namespace {

namespace col = WardRequestColumn;

const QColor kPrintedBack(255, 192, 255);
const QColor kHighlightBack(192, 255, 192);
const QColor kHighlightText(255, 0, 0);
const QColor kButtonText(0, 0, 192);

bool isQlbSite() { return Program().HospClientName == QLatin1String("QLB"); }

// The main window's pending-request character stops whatever it was acting out.
void stopPendingCharacter() {
    MainWindowHooks* main = mainWindowHooks();
    if (!main) return;
    if (AgentCharacter* bonzi = main->Bonzi()) bonzi->StopAll();
}

// Fills the open report now, so that a form that cannot be printed is known before
// anything is marked. False (the user told, the report released) when it fails.
bool renderOpenReport() {
    ProgramContext& p = Program();
    if (!p.CurrentReport) return false;
    QString failure;
    try {
        p.CurrentReport->render();
        return true;
    } catch (const reports::ReportError& e) {
        failure = e.message();
    } catch (const db::DbError& e) {
        failure = e.message();
    }
    p.CurrentReport.reset();
    MsgBox(failure, vbCritical);
    return false;
}

// The charge-entry window a request of that patient kind goes to; empty for another kind.
QString chargeEntryWindowOf(const QString& patientKind) {
    if (patientKind == QLatin1String("I")) return QStringLiteral("frmRequest");
    if (patientKind == QLatin1String("O")) return QStringLiteral("frmOutRequest");
    return {};
}

}  // namespace

// The list with its row colours: printed rows pink, highlighted rows red bold on light
// green.
class WardRequestModel : public RecordSetModel {
public:
    using RecordSetModel::RecordSetModel;

    WardRequestLook look(int row) const {
        const db::RecordSet& rs = recordSet();
        if (row < 0 || row >= rs.recordCount()) return WardRequestLook::Plain;
        return wardRequestLook(db::textOf(rs.at(row, col::Printed)),
                               db::textOf(rs.at(row, col::Highlighted)));
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        const WardRequestLook rowLook = look(index.row());
        switch (role) {
            case Qt::BackgroundRole:
                if (rowLook == WardRequestLook::Printed) return kPrintedBack;
                if (rowLook == WardRequestLook::Highlighted) return kHighlightBack;
                return {};
            case Qt::ForegroundRole:
                return rowLook == WardRequestLook::Highlighted ? QVariant(kHighlightText)
                                                               : QVariant();
            case Qt::FontRole:
                if (rowLook != WardRequestLook::Highlighted) return {};
                {
                    QFont bold;
                    bold.setBold(true);
                    return bold;
                }
            default:
                return RecordSetModel::data(index, role);
        }
    }
};

frmCommunication::frmCommunication() { setObjectName(QStringLiteral("frmCommunication")); }

// A window deleted while open (the end of a run) withdraws its hook too.
frmCommunication::~frmCommunication() {
    if (isLoaded()) setWardRequestsChangedHandler(nullptr);
}

void frmCommunication::buildUi(QWidget* content) {
    setWindowTitle(QStringLiteral("Communication File"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(11340), twips(6285));
    setFont(QFont(QStringLiteral("Arial"), 8));
    frmCommunicationControls& c = m_ui;
    auto* outer = new QVBoxLayout(content);

    c.mfgrdPatient = newRecordGrid(content, QStringLiteral("mfgrdPatient"));
    m_model = new WardRequestModel(c.mfgrdPatient);
    c.mfgrdPatient->setModel(m_model);
    c.mfgrdPatient->verticalHeader()->hide();
    c.mfgrdPatient->installEventFilter(this);
    outer->addWidget(c.mfgrdPatient, 1);

    auto* hints = new QHBoxLayout();
    c.lblHint =
        newControl<QLabel>(content, QStringLiteral("lblHint"),
                           QStringLiteral("Double click patient or Click button to choose."));
    c.lblHint->setStyleSheet(QStringLiteral("color: rgb(0, 0, 192); font: bold 9pt \"Arial\";"));
    hints->addWidget(c.lblHint);
    hints->addStretch(1);
    hints->addWidget(new QLabel(QStringLiteral("* Legend : "), content));
    auto* printedBox = new QLabel(content);
    printedBox->setFixedSize(14, 14);
    printedBox->setStyleSheet(QStringLiteral("background-color: rgb(255, 192, 255);"));
    hints->addWidget(printedBox);
    c.lblLegend = newControl<QLabel>(content, QStringLiteral("lblLegend"),
                                     QStringLiteral("- Printed Request Form "));
    hints->addWidget(c.lblLegend);
    outer->addLayout(hints);

    auto* buttons = new QHBoxLayout();
    const std::pair<QPushButton**, std::pair<const char*, const char*>> made[] = {
        {&c.cmdRecognize, {"cmdRecognize", "Recognize"}},
        {&c.cmdPrint, {"cmdPrint", "&Print Request"}},
        {&c.cmdRevoke, {"cmdRevoke", "&Revoke"}},
        {&c.cmdChoose, {"cmdChoose", "C&hoose"}},
        {&c.cmdCancel, {"cmdCancel", "&Close"}},
    };
    for (const auto& [slot, names] : made) {
        *slot = newControl<QPushButton>(content, QString::fromLatin1(names.first),
                                        QString::fromLatin1(names.second));
        (*slot)->setAutoDefault(false);
        (*slot)->setFlat(true);
        // A disabled button shows the greyed caption of the style.
        (*slot)->setStyleSheet(QStringLiteral("QPushButton:enabled { color: rgb(0, 0, 192); }"));
        buttons->addWidget(*slot);
    }
    outer->addLayout(buttons);

    connect(c.mfgrdPatient, &QTableView::doubleClicked, this, [this] { chooseRequest(); });
    connect(c.cmdChoose, &QPushButton::clicked, this, [this] { chooseRequest(); });
    connect(c.cmdPrint, &QPushButton::clicked, this, [this] { printRequestForm(); });
    connect(c.cmdRecognize, &QPushButton::clicked, this, [this] { recognizeRequest(); });
    connect(c.cmdRevoke, &QPushButton::clicked, this, [this] { revokeRequest(); });
    connect(c.cmdCancel, &QPushButton::clicked, this, [this] { closeWindow(); });
    // The current cell is always in column 0, so the whole row shows selected. Only a
    // selected row is acted on: the grid makes its first row current without selecting it
    // when it gets the focus with nothing current, and such a row must not be chosen, nor
    // become selected by moving its current cell.
    connect(c.mfgrdPatient->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (!isLoaded() || !current.isValid() || current.column() == 0) return;
                QItemSelectionModel* selection = m_ui.mfgrdPatient->selectionModel();
                selection->setCurrentIndex(
                    m_model->index(current.row(), 0),
                    selection->hasSelection()
                        ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                        : QItemSelectionModel::NoUpdate);
            });
    connect(c.mfgrdPatient->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { enableRowCommands(); });
    KeyFilters::escapeCloses(this);
}

void frmCommunication::onLoad() {
    QStyle* style = QApplication::style();
    m_ui.cmdChoose->setIcon(style->standardIcon(QStyle::SP_DialogApplyButton));
    m_ui.cmdCancel->setIcon(style->standardIcon(QStyle::SP_DialogCloseButton));
    m_ui.cmdRevoke->setIcon(style->standardIcon(QStyle::SP_TrashIcon));
    m_ui.cmdPrint->setIcon(style->standardIcon(QStyle::SP_FileIcon));
    enableRowCommands();
    logRemark(QStringLiteral("Open Communication File Form; "));
    setWardRequestsChangedHandler([this] { Form_Activate(); });
    // The first display is an activation: the list is read here, so that a window with
    // nothing to show closes before it is ever shown.
    Form_Activate();
    m_listJustRead = isLoaded();
}

void frmCommunication::onUnload() {
    setWardRequestsChangedHandler(nullptr);
    m_model = nullptr;
    logRemark(QStringLiteral("Exit Communication File Form; "));
}

bool frmCommunication::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && isLoaded()) {
        if (m_listJustRead)
            m_listJustRead = false;
        else
            Form_Activate();
    }
    return FormWithControls<frmCommunicationControls>::event(e);
}

bool frmCommunication::eventFilter(QObject* watched, QEvent* e) {
    if (isLoaded() && watched == m_ui.mfgrdPatient && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            chooseRequest();
            return true;
        }
    }
    return FormWithControls<frmCommunicationControls>::eventFilter(watched, e);
}

void frmCommunication::Form_Activate() {
    if (!isLoaded()) return;
    m_ui.cmdRecognize->setVisible(isQlbSite());
    runShowingErrors([this] { LoadNurseRequests(); });
}

void frmCommunication::LoadNurseRequests() {
    db::RecordSet requests = loadWardRequests(MainConnection());
    if (requests.isEmpty()) {
        stopPendingCharacter();
        unload();
        return;
    }
    // The first reading shows the first request selected; every later one keeps the request
    // that was selected while it is still listed, and otherwise selects none, so that a
    // hurried second click never acts on another patient's request.
    const bool firstReading = m_model->rowCount() == 0;
    QStringList texts;
    const bool hadSelected = selectedRowTexts(texts);
    int row = firstReading ? 0 : -1;
    if (hadSelected) row = wardRequestRow(requests, currentKey(texts));
    m_model->setRecordSet(std::move(requests));
    setGridColumnWidths(m_ui.mfgrdPatient, kWardRequestColumnWidths);
    if (row >= 0) {
        m_ui.mfgrdPatient->setCurrentIndex(m_model->index(row, 0));
        m_ui.mfgrdPatient->selectRow(row);
    } else {
        m_ui.mfgrdPatient->selectionModel()->clear();
    }
    enableRowCommands();
}

void frmCommunication::enableRowCommands() {
    if (!isLoaded()) return;
    const bool rowSelected = selectedRow() >= 0;
    for (QPushButton* command : {m_ui.cmdRecognize, m_ui.cmdPrint, m_ui.cmdRevoke, m_ui.cmdChoose})
        command->setEnabled(rowSelected);
}

WardRequestLook frmCommunication::rowLook(int row) const {
    return m_model ? m_model->look(row) : WardRequestLook::Plain;
}

int frmCommunication::selectedRow() const {
    if (!isLoaded() || !m_model) return -1;
    const QModelIndexList rows = m_ui.mfgrdPatient->selectionModel()->selectedRows();
    if (rows.size() != 1) return -1;
    const int row = rows.first().row();
    return row < m_model->rowCount() ? row : -1;
}

bool frmCommunication::selectedRowTexts(QStringList& texts) const {
    const int row = selectedRow();
    if (row < 0) return false;
    texts.clear();
    for (int column = 0; column < m_model->columnCount(); ++column)
        texts << m_model->data(m_model->index(row, column), Qt::DisplayRole).toString();
    return true;
}

WardRequestKey frmCommunication::currentKey(const QStringList& texts) const {
    return {texts.value(col::IdNum).trimmed(), texts.value(col::PatientKind).trimmed(),
            texts.value(col::RequestCode).trimmed()};
}

void frmCommunication::chooseRequest() {
    QStringList texts;
    if (!selectedRowTexts(texts)) return;
    const WardRequestKey key = currentKey(texts);
    if (isQlbSite() && key.RequestCode == QLatin1String("00")) {
        MsgBox(QStringLiteral("ATTENTION: OTHER DOCTOR'S REQUEST/ORDER. Please Use Recognize "
                              "Button."),
               vbExclamation);
        return;
    }
    // Charge entry open for a patient keeps that patient: the user is told, and the open
    // window comes forward to be saved or closed.
    if (!refuseWhileChargeEntryOpen(chargeEntryWindowOf(key.PatientKind),
                                    QStringLiteral("request"))) {
        runShowingErrors([&] {
            if (!stillPending(key)) return;
            if (handToChargeEntry(key, texts)) unload();
        });
    }
    logRemark(QStringLiteral("Click Choose; "));
}

// A request charged or revoked at another workstation since the list was read is not handed
// to charge entry: the user is told, and the list is read again.
bool frmCommunication::stillPending(const WardRequestKey& key) {
    if (wardRequestRow(loadWardRequests(MainConnection()), key) >= 0) return true;
    MsgBox(QStringLiteral("This patient's ward request is no longer pending: it was charged or "
                          "revoked at another workstation."),
           vbExclamation);
    Form_Activate();
    return false;
}

// Opens charge entry modeless for the patient of the row, in ward-request mode. A patient
// that cannot be found is passed over in silence.
bool frmCommunication::handToChargeEntry(const WardRequestKey& key, const QStringList& texts) {
    const WardRequestHandOver ward{texts.value(col::RequestingNurse),
                                   texts.value(col::NursingRemarks)};
    const QString window = chargeEntryWindowOf(key.PatientKind);
    Form* chargeEntry = nullptr;
    if (key.PatientKind == QLatin1String("I")) {
        const auto& search = Program().PatientSearch;
        if (!search)
            throw db::DbError(QStringLiteral("The patient-search component is not available."));
        if (!search->Admission.OpenAdmission(key.IdNum)) return false;
        InPatientRequestHandOver patient;
        patient.PatIdNum = key.IdNum;
        patient.CashBasis = false;
        patient.PatientType = QStringLiteral("I");
        patient.NurseCommnunication = true;
        chargeEntry = handOverTo(window, patient);
    } else if (key.PatientKind == QLatin1String("O")) {
        if (!outPatientExists(MainConnection(), key.IdNum)) return false;
        OutPatientRequestHandOver patient;
        patient.IdNumber = key.IdNum;
        patient.CashBasis = false;
        patient.NurseCommnunication = true;
        chargeEntry = handOverTo(window, patient);
    } else {
        return false;
    }
    if (!chargeEntry || !handOverTo(window, ward)) return false;
    chargeEntry->showModeless();
    return true;
}

void frmCommunication::printRequestForm() { printForm(false); }

void frmCommunication::recognizeRequest() {
    QStringList texts;
    if (!selectedRowTexts(texts)) return;
    if (currentKey(texts).RequestCode != QLatin1String("00")) {
        MsgBox(QStringLiteral("You Are Not Allowed To Use This Option"), vbExclamation);
        return;
    }
    printForm(true);
}

// The form is filled first; only a form that could be filled marks the request printed
// and writes the audit line (one transaction), and is then shown.
void frmCommunication::printForm(bool recognized) {
    QStringList texts;
    if (!selectedRowTexts(texts)) return;
    const QString idNum = currentKey(texts).IdNum;
    const ProgramContext& p = Program();
    const QString userName = p.CurrentUser ? p.CurrentUser->employeename() : QString();
    const QString form = recognized ? QStringLiteral("PulmoNurseRequestForm_Recognize.rpt")
                                    : QStringLiteral("PulmoNurseRequestForm.rpt");
    if (!OpenReport(ReportPath(form), QStringLiteral("CLINICAL_AREA"),
                    nurseRequestFormParameters(texts, p.HospCompany, p.HospAddress1, userName)))
        return;
    if (!renderOpenReport()) return;
    if (!runShowingErrors([&] { markRequestFormPrinted(MainConnection(), idNum, recognized); })) {
        Program().CurrentReport.reset();
        return;
    }
    logRemark(QStringLiteral("Click Print Request; "));
    ShowReport(false, QStringLiteral("Nurse Request Form"), false);
    Form_Activate();
    m_listJustRead = isLoaded();
}

void frmCommunication::revokeRequest() {
    QStringList texts;
    if (!selectedRowTexts(texts)) return;
    const WardRequestKey key = currentKey(texts);
    if (MsgBox(QStringLiteral("Are you sure to revoke?"), vbYesNo + vbQuestion,
               QStringLiteral("Message")) != vbYes)
        return;
    if (!runShowingErrors(
            [&] { revokeWardRequest(MainConnection(), key.RequestCode, key.IdNum); })) {
        // A request charged or revoked meanwhile is refused: the list is read again, so it
        // shows only what is still open (and the inbox closes when nothing is).
        Form_Activate();
        return;
    }
    logRemark(QStringLiteral("Click Revoke; "));
    MsgBox(QStringLiteral("Nurse Request Successfully Revoked"), vbInformation);
    Form_Activate();
}

void frmCommunication::closeWindow() {
    logRemark(QStringLiteral("Click Close; "));
    unload();
}
