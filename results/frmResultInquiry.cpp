/*
 * This window finds a patient for the result inquiry and opens that patient's resulted exams. The
 * regular and cash buttons run one search that differs only in the kind of patient. A successful
 * search stores that kind in m_listed. process combines the kind's cash flag with the highlighted
 * hospital number and checks for resulted exams. It then opens frmResultInq modally with those
 * values. Escape is ignored because reject does nothing.
 */
#include "results/frmResultInquiry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

#include "platform/database/Connection.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/RecordGrid.h"
#include "platform/ui/RecordSetModel.h"
#include "results/frmResultInq.h"
#include "services/ProgramContext.h"

namespace {

// Widths in twips for the two columns of the patient list.
const QList<int> kPatientWidths = {1500, 5100};

}  // namespace

void frmResultInquiry::buildUi(QWidget* content) {
    setWindowTitle(QStringLiteral("List of Patients"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QGridLayout(content);

    buildPatientSearchList(content, layout, 4, m_ui);
    m_ui.cmdCashPatient = newControl<QPushButton>(content, QStringLiteral("cmdCashPatient"),
                                                  QStringLiteral("C&ash Patients"));
    layout->addWidget(m_ui.cmdCashPatient, 1, 3);
    // These tab-order calls put Cash Patients between the search button and the grid.
    QWidget::setTabOrder(m_ui.tlbbtnSearch, m_ui.cmdCashPatient);
    QWidget::setTabOrder(m_ui.cmdCashPatient, m_ui.mfgrdPatient);

    auto* bottom = new QHBoxLayout;
    m_ui.cmdProcess =
        newControl<QPushButton>(content, QStringLiteral("cmdProcess"), QStringLiteral("&Process"));
    m_ui.cmdClose =
        newControl<QPushButton>(content, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    bottom->addWidget(m_ui.lblInstruction, 1);
    // Cash Patients sits beside the search controls, not in this bottom row.
    for (QPushButton* b : {m_ui.cmdCashPatient, m_ui.cmdProcess, m_ui.cmdClose})
        b->setAutoDefault(false);
    bottom->addWidget(m_ui.cmdProcess);
    bottom->addWidget(m_ui.cmdClose);
    layout->addLayout(bottom, 3, 0, 1, 4);
    // The window is made at least 7500 by 6000 twips.
    resize(sizeHint().expandedTo(QSize(twips(7500), twips(6000))));

    m_ui.txtTextSearch->installEventFilter(this);
    m_ui.mfgrdPatient->installEventFilter(this);
    connect(m_ui.txtTextSearch, &QLineEdit::returnPressed, this, &frmResultInquiry::searchPatients);
    // Process is enabled while the search text is non-empty, even if the grid has no rows.
    connect(m_ui.txtTextSearch, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_ui.cmdProcess->setEnabled(!text.isEmpty()); });
    connect(m_ui.tlbbtnSearch, &QToolButton::clicked, this, &frmResultInquiry::searchPatients);
    connect(m_ui.cmdCashPatient, &QPushButton::clicked, this,
            &frmResultInquiry::searchCashPatients);
    connect(m_ui.cboSearchBy, &QComboBox::activated, this, &frmResultInquiry::focusTextBox);
    connect(m_ui.mfgrdPatient, &QTableView::doubleClicked, this, &frmResultInquiry::process);
    connect(m_ui.mfgrdPatient, &QTableView::clicked, this,
            [this] { m_ui.cmdProcess->setEnabled(true); });
    connect(m_ui.cmdProcess, &QPushButton::clicked, this, &frmResultInquiry::process);
    connect(m_ui.cmdClose, &QPushButton::clicked, this, [this] { unload(); });
}

void frmResultInquiry::onLoad() {
    move(0, 0);
    // Regular patients are the starting kind, and a successful search replaces it.
    m_listed = results::InquiryPatients::Regular;
    m_ui.cboSearchBy->addItems({QStringLiteral("Last Name"), QStringLiteral("Hosp. No.")});
    m_ui.cboSearchBy->setCurrentIndex(0);
    // The grid opens with headings only and no rows.
    showHeadersOnly();
    m_ui.cmdProcess->setEnabled(false);
}

void frmResultInquiry::showHeadersOnly() {
    m_ui.model->setRecordSet(
        db::RecordSet({QStringLiteral("Hosp. No."), QStringLiteral("Patient Name")}, {}));
    setGridColumnWidths(m_ui.mfgrdPatient, kPatientWidths);
}

// Esc does not close the list of patients.
void frmResultInquiry::reject() {}

bool frmResultInquiry::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == m_ui.txtTextSearch && key == Qt::Key_Down) {
            if (m_ui.mfgrdPatient->isVisible()) m_ui.mfgrdPatient->setFocus();
            return true;
        }
        // Return or Enter on the grid opens the current patient, as a double click does.
        if (watched == m_ui.mfgrdPatient && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            process();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void frmResultInquiry::searchPatients() { search(results::InquiryPatients::Regular); }

void frmResultInquiry::searchCashPatients() { search(results::InquiryPatients::Cash); }

void frmResultInquiry::search(results::InquiryPatients kind) {
    const auto arguments = results::inquirySearchArguments(m_ui.cboSearchBy->currentText(),
                                                           m_ui.txtTextSearch->text());
    // A "Search By" text that names no search does nothing.
    if (!arguments) return;
    runShowingErrors([&] {
        const db::RecordSet rows = results::findInquiryPatients(MainConnection(), kind, *arguments);
        if (rows.isEmpty()) {
            // The list shown before and its kind stay.
            MsgBox(QStringLiteral("No patient data."), vbOKOnly, kMessageTitle);
            m_ui.txtTextSearch->clear();
            focusTextBox();
            return;
        }
        m_ui.model->setRecordSet(rows);
        m_ui.model->setHeaders(rows.columns());
        setGridColumnWidths(m_ui.mfgrdPatient, kPatientWidths);
        m_ui.mfgrdPatient->setCurrentIndex(m_ui.model->index(0, 0));
        // The kind is recorded only on success, so it always matches the rows shown. For example,
        // a cash search that finds nobody after a regular list keeps m_listed at Regular.
        m_listed = kind;
    });
}

void frmResultInquiry::process() {
    const db::RecordSet& rows = m_ui.model->recordSet();
    const QModelIndex current = m_ui.mfgrdPatient->currentIndex();
    const QString hospNum =
        rows.isEmpty() || !current.isValid() ? QString() : db::textOf(rows.at(current.row(), 0));
    const QString flag = results::cashFlag(m_listed);
    runShowingErrors([&] {
        if (results::resultedExams(MainConnection(), flag, hospNum).isEmpty()) {
            MsgBox(QStringLiteral("No results found."), vbOKOnly, kMessageTitle);
            return;
        }
        // The registry hands back a form by reference. Its fields are set before showModal because
        // its onLoad reads them.
        frmResultInq& list = FormRegistry::instance().get<frmResultInq>();
        list.PatHospNum = hospNum;
        list.CashPatient = flag;
        list.showModal();
    });
    // Focus returns to the search text after the list closes or after "No results found."
    focusTextBox();
}
