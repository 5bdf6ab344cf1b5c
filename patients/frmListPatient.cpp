#include "patients/frmListPatient.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/ActivityLog.h"
#include "app/ProgramContext.h"
#include "app/platform/components/clsCurrentUser.h"
#include "app/platform/components/clsPatient.h"
#include "app/platform/database/Connection.h"
#include "app/platform/database/DbError.h"
#include "app/platform/ui/FormRegistry.h"
#include "app/platform/ui/KeyFilters.h"
#include "app/platform/ui/MsgBox.h"
#include "app/platform/ui/RecordSetModel.h"
#include "app/platform/ui/RecordGrid.h"
#include "patients/ChargeEntryHandOver.h"
#include "app/platform/ui/ErrorBox.h"
#include "patients/PatientListQuery.h"
#include "patients/frmAddWalkIn.h"

// The patient grid: cash-basis rows in the warning colour, and the current cell marked
// after a search started with Enter.
class PatientListModel : public RecordSetModel {
public:
    using RecordSetModel::RecordSetModel;

    void markCell(const QModelIndex& index) {
        m_marked = QPersistentModelIndex(index);
        if (index.isValid()) Q_EMIT dataChanged(index, index, {Qt::BackgroundRole});
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::BackgroundRole) return RecordSetModel::data(index, role);
        if (index == m_marked) return QColor(255, 192, 255);
        if (isCashBasis(index.row())) return QColor(255, 192, 192);
        return {};
    }

    bool isCashBasis(int row) const {
        const db::RecordSet& rs = recordSet();
        return rs.columnCount() > 5 && db::textOf(rs.at(row, 5)).trimmed() == QLatin1String("Not Okey");
    }

private:
    QPersistentModelIndex m_marked;
};

namespace {

const QString kMessage = QStringLiteral("Message");
const QString kNotFound = QStringLiteral("No Existing Patient Found.");
const QString kHeaderFormat = QStringLiteral(
    "Hosp. No.   |Adm. No.  |Patient Name                                    |Billed Date                    "
    "|Discharge Date                ");
const int kColumnWidths[] = {1200, 1200, 3000, 2000, 0, 0, 2000};

bool userLeaves(const QFocusEvent* event) {
    return event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason ||
           event->reason() == Qt::MouseFocusReason;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Controls

void frmListPatient::buildGrid(QWidget* content) {
    m_mfgrdPatient = newRecordGrid(content, QStringLiteral("mfgrdPatient"));
    m_mfgrdPatient->verticalHeader()->hide();
    m_model = new PatientListModel(m_mfgrdPatient);
    m_model->setHeaders(kHeaderFormat.split(QLatin1Char('|')));
    m_mfgrdPatient->setModel(m_model);
    m_mfgrdPatient->installEventFilter(this);
    connect(m_mfgrdPatient, &QTableView::doubleClicked, this, [this] { Process(); });
}

void frmListPatient::buildUi(QWidget* content) {
    setWindowTitle(QStringLiteral("List of Patients"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(twips(11000), twips(7500));
    auto* layout = new QVBoxLayout(content);

    auto* banner = new QHBoxLayout;
    m_lblCashPatient[0] = new QLabel(QStringLiteral("Cash Patient's Name"), content);
    m_lblCashPatient[1] = new QLabel(QStringLiteral("OR Number"), content);
    m_lblCashPatient[0]->setObjectName(QStringLiteral("lblCashPatient_0"));
    m_lblCashPatient[1]->setObjectName(QStringLiteral("lblCashPatient_1"));
    banner->addWidget(m_lblCashPatient[0], 1);
    banner->addWidget(m_lblCashPatient[1]);
    layout->addLayout(banner);

    auto* searchRow = new QHBoxLayout;
    m_cboPatientType = new QComboBox(content);
    m_cboPatientType->setObjectName(QStringLiteral("cboPatientType"));
    m_cboPatientType->setEditable(true);
    m_cboSearchBy = new QComboBox(content);
    m_cboSearchBy->setObjectName(QStringLiteral("cboSearchBy"));
    m_cboSearchBy->setEditable(true);
    m_txtTextSearch = new QLineEdit(content);
    m_txtTextSearch->setObjectName(QStringLiteral("txtTextSearch"));
    m_tlbbtnSearch = new QToolButton(content);
    m_tlbbtnSearch->setObjectName(QStringLiteral("tlbbtnSearch"));
    m_tlbbtnSearch->setText(QStringLiteral("Search"));
    m_tlbbtnSearch->setToolTip(QStringLiteral("Search Patient"));
    searchRow->addWidget(new QLabel(QStringLiteral("Patient Type"), content));
    searchRow->addWidget(m_cboPatientType);
    searchRow->addWidget(new QLabel(QStringLiteral("Search By"), content));
    searchRow->addWidget(m_cboSearchBy);
    searchRow->addWidget(new QLabel(QStringLiteral("Search Text"), content));
    searchRow->addWidget(m_txtTextSearch, 1);
    searchRow->addWidget(m_tlbbtnSearch);
    layout->addLayout(searchRow);

    buildGrid(content);
    layout->addWidget(m_mfgrdPatient, 1);

    auto* bottom = new QHBoxLayout;
    auto* legend = new QGroupBox(QStringLiteral("LEGEND"), content);
    auto* legendRow = new QHBoxLayout(legend);
    auto* swatch = new QLabel(QStringLiteral("Not Okay"), legend);
    swatch->setStyleSheet(QStringLiteral("background-color: #FFC0C0;"));
    legendRow->addWidget(swatch);
    legendRow->addWidget(new QLabel(QStringLiteral("CASH BASIS"), legend));
    bottom->addWidget(legend);
    bottom->addWidget(new QLabel(QStringLiteral("Double click the patient's name or click Process button."), content), 1);
    m_cmdAddCashPatient = new QPushButton(QStringLiteral("&Add Cash Patient"), content);
    m_cmdCashLink = new QPushButton(QStringLiteral("C&ash Link"), content);
    m_cmdInPatientCash = new QPushButton(QStringLiteral("&In-Patient Cash "), content);
    m_cmdProcess = new QPushButton(QStringLiteral("&Process"), content);
    m_cmdClose = new QPushButton(QStringLiteral("&Close"), content);
    m_cmdAddCashPatient->setObjectName(QStringLiteral("cmdAddCashPatient"));
    m_cmdCashLink->setObjectName(QStringLiteral("cmdCashLink"));
    m_cmdInPatientCash->setObjectName(QStringLiteral("cmdInPatientCash"));
    m_cmdProcess->setObjectName(QStringLiteral("cmdProcess"));
    m_cmdClose->setObjectName(QStringLiteral("cmdClose"));
    for (QPushButton* b : {m_cmdAddCashPatient, m_cmdCashLink, m_cmdInPatientCash, m_cmdProcess, m_cmdClose}) {
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    m_cmdCashLink->setVisible(false);
    m_cmdInPatientCash->setVisible(false);
    m_cmdProcess->setEnabled(false);
    layout->addLayout(bottom);

    KeyFilters::upperCase(m_txtTextSearch);
    KeyFilters::downEntersList(m_txtTextSearch, m_mfgrdPatient);
    connect(m_txtTextSearch, &QLineEdit::returnPressed, this, [this] { Search(true); });
    connect(m_tlbbtnSearch, &QToolButton::clicked, this, [this] { Search(false); });
    connect(m_cboSearchBy, &QComboBox::activated, this, [this] {
        if (m_txtTextSearch->isVisible()) m_txtTextSearch->setFocus();
    });
    m_cboPatientType->installEventFilter(this);
    connect(m_cmdProcess, &QPushButton::clicked, this, &frmListPatient::Process);
    connect(m_cmdClose, &QPushButton::clicked, this, &frmListPatient::closeClicked);
    connect(m_cmdAddCashPatient, &QPushButton::clicked, this, &frmListPatient::addCashPatient);
    connect(m_cmdCashLink, &QPushButton::clicked, this, &frmListPatient::cashLink);
    connect(m_cmdInPatientCash, &QPushButton::clicked, this, &frmListPatient::inPatientCash);
}

void frmListPatient::onLoad() {
    move(0, 0);
    if (m_txtTextSearch->isVisible()) m_txtTextSearch->setFocus();
    m_cboPatientType->addItems({QStringLiteral("In-Patient"), QStringLiteral("Walk-In")});
    m_cboPatientType->setCurrentIndex(-1);
    m_cboSearchBy->addItems({QStringLiteral("Last Name"), QStringLiteral("Admission No."), QStringLiteral("Hospital No.")});
    m_cboSearchBy->setCurrentIndex(0);
    if (Program().IsCancelMode) {
        m_cmdCashLink->setEnabled(false);
        m_cmdInPatientCash->setEnabled(false);
    }
    logRemark(QStringLiteral("Open List of Patient Form; "));
}

void frmListPatient::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    if (m_txtTextSearch) m_txtTextSearch->setFocus();
}

void frmListPatient::onUnload() { logRemark(QStringLiteral("Exit List of Patient Form; ")); }

void frmListPatient::openForInPatientRequests() {
    cboPatientType()->setEnabled(false);
    cmdAddCashPatient()->hide();
    cboPatientType()->setCurrentIndex(0);
    lblCashPatient(0)->setText(QString());
    lblCashPatient(1)->setText(QString());
    showModal();
}

bool frmListPatient::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_mfgrdPatient && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Process();
            return true;
        }
    } else if (watched == m_cboPatientType && event->type() == QEvent::FocusOut &&
               userLeaves(static_cast<QFocusEvent*>(event))) {
        if (m_txtTextSearch->isVisible()) m_txtTextSearch->setFocus();
    }
    return Form::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------
// Search

void frmListPatient::Search(bool startedByEnter) {
    if (!isLoaded()) return;
    const std::optional<ProcedureCall> query =
        patientListQuery(m_cboPatientType->currentText(), m_cboSearchBy->currentText(), m_txtTextSearch->text());
    if (!query) return;
    db::RecordSet rs;
    if (!runShowingErrors([&] { rs = query->run(MainConnection()); })) return;
    if (rs.isEmpty()) {
        // Nothing found: the list is emptied, so no earlier patient can be processed.
        m_model->setRecordSet(db::RecordSet());
        m_cmdProcess->setEnabled(false);
        MsgBox(kNotFound, vbOKOnly, kMessage);
        m_txtTextSearch->clear();
        if (m_txtTextSearch->isVisible()) m_txtTextSearch->setFocus();
        return;
    }
    m_cmdProcess->setEnabled(true);
    m_model->setRecordSet(rs);
    showRows(startedByEnter);
}

void frmListPatient::showRows(bool startedByEnter) {
    const int columns = m_model->columnCount();
    for (int c = 0; c < columns; ++c) {
        const int width = c < 7 ? kColumnWidths[c] : 0;
        m_mfgrdPatient->setColumnHidden(c, width == 0);
        if (width > 0) m_mfgrdPatient->setColumnWidth(c, twips(width));
    }
    const QModelIndex first = m_model->index(0, 0);
    m_mfgrdPatient->setCurrentIndex(first);
    m_mfgrdPatient->selectRow(0);
    m_model->markCell(startedByEnter ? first : QModelIndex());
}

// ---------------------------------------------------------------------------------------
// Process

int frmListPatient::currentRow() const {
    const QModelIndex current = m_mfgrdPatient->currentIndex();
    return current.isValid() && current.row() < m_model->rowCount() ? current.row() : -1;
}

QString frmListPatient::cell(int row, int position) const {
    const db::RecordSet& rs = m_model->recordSet();
    return position < rs.columnCount() ? db::textOf(rs.at(row, position)) : QString();
}

void frmListPatient::Process() {
    if (!isLoaded() || !m_cmdProcess->isEnabled()) return;
    const int row = currentRow();
    if (row < 0) return;
    const QString type = m_cboPatientType->currentText();
    bool remark = true;
    const bool done = runShowingErrors([&] {
        if (type == QLatin1String("In-Patient"))
            remark = processInPatient(row);
        else if (type == QLatin1String("Walk-In"))
            processWalkIn(row);
    });
    if (done && remark) logRemark(QStringLiteral("Click Process; "));
}

bool frmListPatient::processInPatient(int row) {
    if (!cell(row, 3).trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Patient`s account has already been closed.\r\n"
                              "If you have charges to make, pls. notify the billing for further instructions."),
               vbOKOnly, kMessage);
        return true;
    }
    if (m_model->isCashBasis(row)) {
        MsgBox(QStringLiteral("Patient`s account has been placed under cash basis.\r\n"
                              "Pls. refer to Credit and Collection Dept. for further instructions."),
               vbOKOnly, kMessage);
        return true;
    }
    const QString admission = cell(row, 1).trimmed();
    clsAdmission* admissions = Program().AdmissionComponent.get();
    if (!admissions) throw db::DbError(QStringLiteral("The admission component is not available."));
    if (!admissions->OpenAdmission(admission)) {
        MsgBox(kNotFound, vbOKOnly, kMessage);
        return true;
    }
    InPatientRequestHandOver handOver;
    handOver.PatIdNum = admission;
    handOver.CashBasis = false;
    if (IsClearedByDepartment(admission)) {
        MsgBox(QStringLiteral("Patient is already cleared in your department. \r\n"
                              "Please refer to Billing department for further instructions"),
               vbOKOnly | vbExclamation, kMessage);
        return false;
    }
    handOver.PatientType = QStringLiteral("I");
    handOver.NurseCommnunication = false;
    showInPatientRequest(handOver);
    return true;
}

void frmListPatient::processWalkIn(int row) {
    const QString number = cell(row, 0).trimmed();
    const db::RecordSet rs = MainConnection().call(QStringLiteral("Clinical_Area.sp_searchcashpatient"), {number});
    if (rs.isEmpty()) {
        MsgBox(kNotFound, vbOKOnly, kMessage);
        return;
    }
    // The look-up also matches last names; the row of the number itself is the patient.
    QString hospitalNumber = rs.text("HospNum");
    for (int r = 0; r < rs.recordCount(); ++r)
        if (db::textOf(rs.at(r, QStringLiteral("HospNum"))) == number) hospitalNumber = number;
    OutPatientRequestHandOver handOver{hospitalNumber, true, m_cashOrNum, m_cashPrice, false};
    if (showOutPatientRequest(handOver)) unload();
}

bool frmListPatient::IsClearedByDepartment(const QString& admissionNumber) {
    const db::RecordSet rs =
        MainConnection().open(QStringLiteral("SELECT * FROM STATION.tbNurseDischargeNotice WHERE IdNum = ?"),
                              {admissionNumber.trimmed()});
    return !rs.isEmpty() && !rs.text("PAClearDate").trimmed().isEmpty();
}

// ---------------------------------------------------------------------------------------
// Other buttons

void frmListPatient::addCashPatient() {
    frmAddWalkIn& walkIn = FormRegistry::instance().get<frmAddWalkIn>();
    walkIn.setPatOrNum(m_cashOrNum);
    walkIn.setPatAmount(m_cashPrice);
    walkIn.showModal();
}

void frmListPatient::cashLink() {
    runShowingErrors([&] {
        const db::RecordSet rs = MainConnection().call(QStringLiteral("Clinical_Area.sp_nucashlink"));
        if (rs.isEmpty()) {
            MsgBox(QStringLiteral("No data found."), vbOKOnly, kMessage);
            return;
        }
        if (auto* list = qobject_cast<Form*>(FormRegistry::instance().windowOrNotice(QStringLiteral("frmListCashComm"))))
            list->showModal();
    });
}

void frmListPatient::inPatientCash() {
    runShowingErrors([&] {
        const db::RecordSet rs = MainConnection().call(QStringLiteral("Clinical_Area.get_cashinpatient"));
        if (rs.isEmpty()) {
            MsgBox(QStringLiteral("No data found."), vbOKOnly, kMessage);
            return;
        }
        auto* list = qobject_cast<Form*>(FormRegistry::instance().windowOrNotice(QStringLiteral("frmListCashInPatient")));
        if (!list) return;
        list->setProperty("PatOrNum", m_cashOrNum);
        list->setProperty("PatAmount", m_cashPrice.toVariant());
        list->showModeless();
        unload();
    });
}

void frmListPatient::closeClicked() {
    logRemark(QStringLiteral("Click Close; "));
    unload();
}
