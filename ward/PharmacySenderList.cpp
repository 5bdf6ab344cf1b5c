/*
 * Lists admitted patients for the pharmacy request sender and opens the request form for the
 * chosen one. A search runs one of the department's patient procedures through
 * findAdmittedPatients and loads the rows into the record-set model the grid shows. process then
 * reads the current row's billed date, account status and admission number from that model by
 * column. Search is reached by the Search button or Return in the text box. Process is reached by
 * the Process button, a double click or Enter on the grid, each through runShowingErrors. The
 * Process button stays disabled from load until a search returns rows.
 */
#include "ward/PharmacySenderList.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/components/clsPatientSearch.h"
#include "platform/database/Connection.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/RecordGrid.h"
#include "platform/ui/RecordSetModel.h"
#include "services/ActivityLog.h"
#include "services/ProgramContext.h"
#include "ward/PharmacySenderForm.h"

namespace {

// The result's columns the list relies on.
enum Column { HospNum = 0, IdNum = 1, BilledDate = 3, AccountStatus = 5 };

// The headings an empty list shows after load; search drops them when rows arrive.
const QStringList kEmptyHeadings = {QStringLiteral("Hosp. No."), QStringLiteral("Adm. No."),
                                    QStringLiteral("Patient Name"), QStringLiteral("Billed Date"),
                                    QStringLiteral("Heart Status")};

// The admitted patients the text finds by the search-by box's choice; every value is bound.
db::RecordSet findAdmittedPatients(const QString& text, const QString& searchBy) {
    db::Connection& c = MainConnection();
    // Only in-patients are searched: the kind matches the locked Patient Type box's "In-Patient".
    const QString kind = QStringLiteral("I");
    // Empty text lists every admitted patient of kind "I", whatever the search-by box says.
    if (text.isEmpty()) return c.call(QStringLiteral("CLINICAL_AREA.sp_pulmoGet_patient"), {kind});
    // The search-by box is editable, so its text is compared exactly; a typed choice that matches
    // neither number choice falls through to the name search below.
    if (searchBy == QLatin1String("Admission No."))
        return c.call(QStringLiteral("CLINICAL_AREA.sp_pulmoget_patientbyidnum"), {kind, text});
    if (searchBy == QLatin1String("Hospital No."))
        return c.call(QStringLiteral("CLINICAL_AREA.sp_pulmoget_patientbyhospnum"), {kind, text});
    // "Last Name", and any other text typed into the box.
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    // Only the first comma splits the text, and neither part is trimmed: "DELA CRUZ, JUAN" sends
    // "DELA CRUZ" and " JUAN", keeping the space; any later comma stays in the first name.
    if (comma < 0)
        return c.call(QStringLiteral("CLINICAL_AREA.sp_pulmoget_patientbylastname"), {kind, text});
    return c.call(QStringLiteral("CLINICAL_AREA.sp_pulmoget_patientbyfirstname"),
                  {kind, text.left(comma), text.mid(comma + 1)});
}

}  // namespace

// The model is made before buildUi, with the form as its parent, so buildUi can hand it to the
// grid and onLoad can reset it.
frmListPharmacy::frmListPharmacy() { m_model = new RecordSetModel(this); }

void frmListPharmacy::buildUi(QWidget* content) {
    setWindowTitle(QStringLiteral("List of Patients"));
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    resize(733, 471);  // 10995 by 7065 twips

    auto* outer = new QVBoxLayout(content);
    auto* captions = new QHBoxLayout();
    for (const char* caption : {"Patient Type", "Search By", "Search Text"}) {
        auto* label = new QLabel(QString::fromLatin1(caption), content);
        label->setStyleSheet(
            QStringLiteral("background: #404040; color: #ffffc0; font-weight: bold;"));
        captions->addWidget(label);
    }
    outer->addLayout(captions);

    auto* searchRow = new QHBoxLayout();
    m_ui.cboPatientType = newControl<QComboBox>(content, QStringLiteral("cboPatientType"));
    m_ui.cboPatientType->addItems(
        {QStringLiteral("In-Patient"), QStringLiteral("Out-Patient"), QStringLiteral("Walk-In")});
    // Locked on In-Patient, the only kind this list searches and the kind process hands to the
    // request form.
    m_ui.cboPatientType->setEnabled(false);
    m_ui.cboSearchBy = newControl<QComboBox>(content, QStringLiteral("cboSearchBy"));
    m_ui.cboSearchBy->setEditable(true);
    m_ui.cboSearchBy->addItems({QStringLiteral("Last Name"), QStringLiteral("Admission No."),
                                QStringLiteral("Hospital No.")});
    m_ui.txtTextSearch = newControl<QLineEdit>(content, QStringLiteral("txtTextSearch"));
    KeyFilters::upperCase(m_ui.txtTextSearch);
    m_ui.tlbbtnSearch = newControl<QToolButton>(content, QStringLiteral("tlbbtnSearch"));
    m_ui.tlbbtnSearch->setText(QStringLiteral("Search"));
    m_ui.tlbbtnSearch->setToolTip(QStringLiteral("Search Patient"));
    searchRow->addWidget(m_ui.cboPatientType);
    searchRow->addWidget(m_ui.cboSearchBy);
    searchRow->addWidget(m_ui.txtTextSearch, 1);
    searchRow->addWidget(m_ui.tlbbtnSearch);
    outer->addLayout(searchRow);

    m_ui.mfgrdPatient = newRecordGrid(content, QStringLiteral("mfgrdPatient"));
    m_ui.mfgrdPatient->setModel(m_model);
    m_ui.mfgrdPatient->installEventFilter(this);
    KeyFilters::downEntersList(m_ui.txtTextSearch, m_ui.mfgrdPatient);
    outer->addWidget(m_ui.mfgrdPatient, 1);

    auto* bottom = new QHBoxLayout();
    m_ui.lblHint = newControl<QLabel>(
        content, QStringLiteral("lblHint"),
        QStringLiteral("Double click the patient's name or click Process button."));
    m_ui.lblHint->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    m_ui.cmdProcess =
        newControl<QPushButton>(content, QStringLiteral("cmdProcess"), QStringLiteral("&Process"));
    m_ui.cmdClose =
        newControl<QPushButton>(content, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    bottom->addWidget(m_ui.lblHint, 1);
    for (QPushButton* button : {m_ui.cmdProcess, m_ui.cmdClose}) {
        // Not auto-default, so Return stays with the search box and grid handlers instead of
        // pressing a button.
        button->setAutoDefault(false);
        bottom->addWidget(button);
    }
    outer->addLayout(bottom);

    // Buttons, Return, double click and Enter share these two wrappers, so every entry point
    // reaches search or process the same way.
    const auto searchAction = [this] { runShowingErrors([this] { search(); }); };
    const auto processAction = [this] { runShowingErrors([this] { process(); }); };
    connect(m_ui.tlbbtnSearch, &QToolButton::clicked, this, searchAction);
    connect(m_ui.txtTextSearch, &QLineEdit::returnPressed, this, searchAction);
    connect(m_ui.cmdProcess, &QPushButton::clicked, this, processAction);
    // A double click reaches process even while Process is disabled; process's own row check
    // covers an empty list.
    connect(m_ui.mfgrdPatient, &QTableView::doubleClicked, this, processAction);
    connect(m_ui.cmdClose, &QPushButton::clicked, this, [this] {
        logRemark(QStringLiteral("Click Close; "));
        unload();
    });
    KeyFilters::escapeCloses(this);
}

void frmListPharmacy::onLoad() {
    // Each load moves the form to (0, 0) and resets both boxes and the list, so an earlier search
    // does not carry over.
    move(0, 0);
    m_ui.cboPatientType->setCurrentIndex(0);
    m_ui.cboSearchBy->setCurrentIndex(0);
    m_model->setHeaders(kEmptyHeadings);
    m_model->clear();
    // Stays disabled until a search finds rows.
    m_ui.cmdProcess->setEnabled(false);
    logRemark(QStringLiteral("Open List of Patient(in Pharmacy) Form; "));
}

void frmListPharmacy::onUnload() {
    logRemark(QStringLiteral("Exit List of Patient(in Pharmacy) Form; "));
}

bool frmListPharmacy::eventFilter(QObject* watched, QEvent* event) {
    // Only Return and Enter on the grid, while loaded, are taken: they run process and are
    // consumed so the grid does not also handle them. Every other event goes on to the base
    // filter.
    if (isLoaded() && watched == m_ui.mfgrdPatient && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            runShowingErrors([this] { process(); });
            return true;
        }
    }
    return FormWithControls::eventFilter(watched, event);
}

// The text goes as typed (not trimmed); a search without rows keeps the earlier list.
void frmListPharmacy::search() {
    const QString text = ui().txtTextSearch->text();
    db::RecordSet found = findAdmittedPatients(text, m_ui.cboSearchBy->currentText());
    // When nothing is found, the earlier rows and the Process button's state stay and only the
    // text is cleared for a new try. For example, after a search that found 3 rows, a search
    // finding none still lists those 3.
    if (found.isEmpty()) {
        tell(QStringLiteral("No Existing Patient Found."));
        m_ui.txtTextSearch->clear();
        m_ui.txtTextSearch->setFocus();
        return;
    }
    m_ui.cmdProcess->setEnabled(true);
    // Clears the empty-list headings before the found rows replace the model's contents.
    m_model->setHeaders({});
    m_model->setRecordSet(std::move(found));
    // Seven widths for the result's columns; the fifth (index 4) gets 0.
    setGridColumnWidths(m_ui.mfgrdPatient, {1200, 1200, 3000, 2000, 0, 1300, 2000});
    // The first row becomes current, so Process and Enter act on it at once.
    m_ui.mfgrdPatient->selectRow(0);
}

QString frmListPharmacy::cell(int row, int column) const {
    // The model's text of a cell; process trims it before testing.
    return m_model->data(m_model->index(row, column)).toString();
}

void frmListPharmacy::tell(const QString& message) {
    MsgBox(message, vbOKOnly, QStringLiteral("Message"));
}

// Works on the current row; a list without rows does nothing.
void frmListPharmacy::process() {
    const int row = ui().mfgrdPatient->currentIndex().row();
    // With no current row (-1), or a row past the model's rows, nothing happens and nothing is
    // logged.
    if (row < 0 || row >= m_model->rowCount()) return;
    // A non-blank billed date means the account is closed. It is tested before the cash-basis
    // status, so a closed account marked "Not Okey" gets only the closed message.
    if (!cell(row, BilledDate).trimmed().isEmpty()) {
        tell(
            QStringLiteral("Patient`s account has already been closed.\r\nIf you have charges to "
                           "make, pls. notify the billing for further instructions."));
    } else if (cell(row, AccountStatus).trimmed() == QLatin1String("Not Okey")) {
        tell(
            QStringLiteral("Patient`s account has been placed under cash basis.\r\nPls. refer "
                           "to Credit and Collection Dept. for further instructions."));
    } else {
        // The admission is opened in the shared patient-search component before the form is shown.
        // If it can't be opened, for example because it was removed since the search, the list
        // refuses.
        const QString admission = cell(row, IdNum).trimmed();
        if (!Program().PatientSearch->Admission.OpenAdmission(admission)) {
            tell(QStringLiteral("No Existing Patient Found."));
        } else {
            frmPharmacyRequest& form = FormRegistry::instance().get<frmPharmacyRequest>();
            form.setPatIdNum(admission);
            form.setPatientType(QStringLiteral("I"));
            // The form is modal, so the list unloads only after the request form closes, whatever
            // its outcome.
            form.showModal();
            unload();
        }
    }
    // Logged after each refusal or opening, but not when there was no row.
    logRemark(QStringLiteral("Click Process; "));
}
