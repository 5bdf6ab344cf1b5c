#include "patients/PatientPicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/ProgramContext.h"
#include "app/platform/components/clsCurrentUser.h"
#include "app/platform/database/Connection.h"
#include "app/platform/database/DbError.h"
#include "app/platform/ui/KeyFilters.h"
#include "app/platform/ui/RecordSetModel.h"
#include "app/platform/ui/RecordGrid.h"
#include "app/platform/ui/ErrorBox.h"

namespace {

constexpr int kShownColumns = 5;
const int kColumnWidths[kShownColumns] = {1000, 2000, 2000, 2000, 1500};

// The hourglass while a search runs.
struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

}  // namespace

void PatientPicker::buildUi(QWidget* content) {
    setFixedSize(twips(9255), twips(7065));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(content);

    m_lblTitle = new QLabel(content);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    m_lblTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblTitle->setStyleSheet(QStringLiteral("background-color: #0000C0; color: #80FFFF; font-family: Arial; "
                                             "font-size: 9.75pt; font-weight: bold; font-style: italic; "
                                             "padding: 4px;"));
    layout->addWidget(m_lblTitle);

    auto* searchRow = new QHBoxLayout;
    auto* lblSearch = new QLabel(QStringLiteral("Search"), content);
    m_cboSearch = new QComboBox(content);
    m_cboSearch->setObjectName(QStringLiteral("cboSearch"));
    m_txtSearch = new QLineEdit(content);
    m_txtSearch->setObjectName(QStringLiteral("txtSearch"));
    searchRow->addWidget(lblSearch);
    searchRow->addWidget(m_cboSearch);
    searchRow->addWidget(m_txtSearch, 1);
    layout->addLayout(searchRow);

    auto* frame = new QGroupBox(QStringLiteral("Patient List"), content);
    auto* frameLayout = new QVBoxLayout(frame);
    m_grdPatient = newRecordGrid(frame, QStringLiteral("grdPatient"));
    m_grdPatient->verticalHeader()->setMinimumWidth(twips(200));
    m_model = new RecordSetModel(m_grdPatient);
    m_grdPatient->setModel(m_model);
    m_chkCurrent = new QCheckBox(QStringLiteral("Current Registration Only"), frame);
    m_chkCurrent->setObjectName(QStringLiteral("chkCurrent"));
    m_chkCurrent->setChecked(true);
    frameLayout->addWidget(m_grdPatient);
    frameLayout->addWidget(m_chkCurrent);
    layout->addWidget(frame, 1);

    auto* buttons = new QHBoxLayout;
    addLeftButtons(content, buttons);
    buttons->addStretch();
    m_cmdSelect = new QPushButton(QStringLiteral("&Select"), content);
    m_cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    m_cmdClose = new QPushButton(QStringLiteral("&Close"), content);
    m_cmdClose->setObjectName(QStringLiteral("cmdClose"));
    m_cmdSelect->setAutoDefault(false);
    m_cmdClose->setAutoDefault(false);
    buttons->addWidget(m_cmdSelect);
    buttons->addWidget(m_cmdClose);
    layout->addLayout(buttons);

    KeyFilters::upperCase(m_txtSearch);
    KeyFilters::downEntersList(m_txtSearch, m_grdPatient);
    KeyFilters::escapeCloses(this);
    connect(m_txtSearch, &QLineEdit::returnPressed, this, &PatientPicker::refreshList);
    connect(m_chkCurrent, &QCheckBox::clicked, this, &PatientPicker::refreshList);
    connect(m_grdPatient, &QTableView::doubleClicked, this, &PatientPicker::select);
    connect(m_cmdSelect, &QPushButton::clicked, this, &PatientPicker::select);
    connect(m_cmdClose, &QPushButton::clicked, this, &PatientPicker::closeWithoutChoice);
    m_grdPatient->installEventFilter(this);
}

void PatientPicker::onLoad() {
    m_resultCode.clear();
    m_valid = false;
    m_cboSearch->addItems({QStringLiteral("Last Name"), QStringLiteral("Admission #")});
    m_cboSearch->setCurrentIndex(0);
    setUpFromProperties();
    m_txtSearch->setText(m_patientRecord);
    refreshList();
}

void PatientPicker::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    if (m_txtSearch && m_txtSearch->isVisible()) m_txtSearch->setFocus();
}

bool PatientPicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_grdPatient && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            select();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void PatientPicker::refreshList() {
    if (!isLoaded()) return;
    const bool searched = runShowingErrors([&] {
        WaitCursor wait;
        const ProcedureCall query =
            listQuery(m_chkCurrent->isChecked(), m_cboSearch->currentIndex(), m_txtSearch->text().trimmed());
        db::RecordSet rs = query.run(MainConnection());
        if (rs.isEmpty()) rs = db::RecordSet();
        m_model->setRecordSet(rs);
    });
    if (!searched) m_model->clear();
    layOutList();
    if (m_model->rowCount() > 0) {
        m_grdPatient->setCurrentIndex(m_model->index(0, 0));
        m_cmdSelect->setEnabled(true);
    }
}

void PatientPicker::layOutList() {
    QStringList heads = headings();
    // An empty list still shows its five columns, with blank headings unless they are fixed.
    if (heads.isEmpty() && m_model->recordSet().columnCount() == 0) heads = QStringList(kShownColumns, QString());
    m_model->setHeaders(heads);
    for (int c = 0; c < m_model->columnCount(); ++c) {
        m_grdPatient->setColumnHidden(c, c >= kShownColumns);
        if (c < kShownColumns) m_grdPatient->setColumnWidth(c, twips(kColumnWidths[c]));
    }
    m_cmdSelect->setEnabled(false);
}

void PatientPicker::select() {
    if (!isLoaded() || !m_cmdSelect->isEnabled()) return;
    const QModelIndex current = m_grdPatient->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    if (row >= m_model->rowCount()) return;
    m_valid = true;
    m_resultCode = db::textOf(m_model->recordSet().at(row, 0));
    unload();
}

void PatientPicker::closeWithoutChoice() {
    m_valid = false;
    unload();
}
