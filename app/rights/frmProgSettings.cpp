/*
 * Editor for rights items. The window lists the items that match the search text; clicking a row
 * copies it into the properties panel. Add and Edit unlock the panel and turn Save on. Save passes
 * the item to a procedure in add or update mode, chosen by whether the code box holds a number,
 * then searches again and returns to browsing. Opening, closing and each button press log an
 * activity remark.
 */
#include "app/ActivityLog.h"
#include "app/rights/frmProgSettings.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/ProgramContext.h"
#include "app/platform/components/clsCurrentUser.h"
#include "app/platform/database/Connection.h"
#include "app/platform/ui/MsgBox.h"
#include "app/platform/ui/RecordSetModel.h"
#include "app/platform/ui/RecordGrid.h"
#include "app/platform/ui/ErrorBox.h"

// Builds the widgets in their on-screen order, then connects the buttons and the grid click to
// their actions.
void frmProgSettings::buildUi(QWidget* content) {
    setWindowTitle(QStringLiteral("RADIOLOGY: Access Settings"));
    auto* layout = new QVBoxLayout(content);
    auto* heading = new QLabel(QStringLiteral("Add/Edit Program Access Settings"), content);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    heading->setFont(headingFont);
    layout->addWidget(heading);

    auto* searchRow = new QHBoxLayout();
    m_txtSearch = new QLineEdit(content);
    m_cmdSearch = new QPushButton(QStringLiteral("..."), content);
    m_cmdSearch->setFixedWidth(32);
    searchRow->addWidget(new QLabel(QStringLiteral(" Search Text : "), content));
    searchRow->addWidget(m_txtSearch, 1);
    searchRow->addWidget(m_cmdSearch);
    layout->addLayout(searchRow);

    m_grdItems = newRecordGrid(content);
    m_grdItems->verticalHeader()->hide();
    m_grdItems->horizontalHeader()->setStretchLastSection(true);
    // The model is parented to the grid. showCurrentItem reads its record set by column position:
    // code, description, status.
    m_items = new RecordSetModel(m_grdItems);
    m_items->setHeaders(
        {QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Status")});
    m_grdItems->setModel(m_items);
    layout->addWidget(m_grdItems, 1);

    m_fraProperties = new QGroupBox(content);
    auto* properties = new QFormLayout(m_fraProperties);
    m_txtCode = new QLineEdit(m_fraProperties);
    // The code is never typed. Add writes the "(NEW)" marker here, and save reads this box to
    // choose between add and update.
    m_txtCode->setReadOnly(true);
    m_txtCode->setStyleSheet(QStringLiteral("color: red;"));
    m_txtDescription = new QLineEdit(m_fraProperties);
    m_chkActive = new QCheckBox(QStringLiteral("&Active"), m_fraProperties);
    properties->addRow(QStringLiteral(" Code : "), m_txtCode);
    properties->addRow(QStringLiteral(" Description :"), m_txtDescription);
    properties->addRow(QStringLiteral(" Status : "), m_chkActive);
    layout->addWidget(m_fraProperties);

    auto* buttons = new QHBoxLayout();
    m_cmdAdd = new QPushButton(QStringLiteral("A&dd"), content);
    m_cmdSave = new QPushButton(QStringLiteral("&Save"), content);
    m_cmdEdit = new QPushButton(QStringLiteral("&Edit"), content);
    m_cmdClose = new QPushButton(QStringLiteral("&Close"), content);
    buttons->addStretch();
    for (QPushButton* b : {m_cmdAdd, m_cmdSave, m_cmdEdit, m_cmdClose}) buttons->addWidget(b);
    layout->addLayout(buttons);
    resize(560, 480);

    connect(m_cmdSearch, &QPushButton::clicked, this, &frmProgSettings::search);
    connect(m_grdItems, &QTableView::clicked, this, &frmProgSettings::showCurrentItem);
    connect(m_cmdAdd, &QPushButton::clicked, this, &frmProgSettings::add);
    connect(m_cmdEdit, &QPushButton::clicked, this, &frmProgSettings::edit);
    connect(m_cmdSave, &QPushButton::clicked, this, &frmProgSettings::save);
    // Close logs its remark before unload runs, so it comes before the remark written by onUnload.
    connect(m_cmdClose, &QPushButton::clicked, this, [this] {
        logRemark(QStringLiteral("Click Close; "));
        unload();
    });
}

// Lists the items that match whatever is in the search box. The panel and Save stay locked until
// Add or Edit is pressed.
void frmProgSettings::onLoad() {
    search();
    m_cmdSave->setEnabled(false);
    m_fraProperties->setEnabled(false);
    logRemark(QStringLiteral("Open Program Access Settings Form; "));
}

void frmProgSettings::onUnload() {
    logRemark(QStringLiteral("Exit Program Access Settings Form; "));
}

// The query runs inside runShowingErrors, so a database error is shown to the user instead of
// leaving this method.
void frmProgSettings::search() {
    runShowingErrors([this] {
        const db::RecordSet items =
            MainConnection().call(QStringLiteral("CLINICAL_AREA.spPulmo_SearchProgramAccess"),
                                  {m_txtSearch->text().trimmed()});
        if (items.isEmpty()) return;  // the list keeps what it showed
        m_items->setRecordSet(items);
        m_grdItems->resizeColumnsToContents();
    });
}

// Does nothing when the grid has no current cell. A status of "A" (after trimming) ticks Active,
// and any other value clears it. The code is trimmed, but the description is copied as stored.
void frmProgSettings::showCurrentItem() {
    const QModelIndex current = m_grdItems->currentIndex();
    if (!current.isValid()) return;
    const db::RecordSet& items = m_items->recordSet();
    m_txtCode->setText(db::textOf(items.at(current.row(), 0)).trimmed());
    m_txtDescription->setText(db::textOf(items.at(current.row(), 1)));
    m_chkActive->setChecked(db::textOf(items.at(current.row(), 2)).trimmed() == QLatin1String("A"));
}

// The panel is enabled in both cases; only onLoad disables it. After a save, setEditing(false)
// leaves the panel enabled with Save off and Add and Edit on.
void frmProgSettings::setEditing(bool editing) {
    m_fraProperties->setEnabled(true);
    m_cmdSave->setEnabled(editing);
    m_cmdEdit->setEnabled(!editing);
    m_cmdAdd->setEnabled(!editing);
}

// "(NEW)" does not parse as a number, so the save that follows runs in add mode with code "0".
void frmProgSettings::add() {
    m_txtCode->clear();
    m_txtDescription->clear();
    m_chkActive->setChecked(true);
    setEditing(true);
    m_txtCode->setText(QStringLiteral("(NEW)"));
    m_txtDescription->setFocus();
    logRemark(QStringLiteral("Click Add; "));
}

void frmProgSettings::edit() {
    setEditing(true);
    m_txtDescription->setFocus();
    logRemark(QStringLiteral("Click Edit; "));
}

// Example: code "12" parses, so the call gets mode "B" and code "12" (untrimmed). The "(NEW)"
// marker fails to parse, which gives mode "A" and code "0". An unticked Active box sends status
// "I".
void frmProgSettings::save() {
    bool numeric = false;
    m_txtCode->text().trimmed().toDouble(&numeric);
    const QString mode = numeric ? QStringLiteral("B") : QStringLiteral("A");
    const QString code = numeric ? m_txtCode->text() : QStringLiteral("0");
    const QString status = m_chkActive->isChecked() ? QStringLiteral("A") : QStringLiteral("I");
    const bool saved = runShowingErrors([&] {
        MainConnection().call(QStringLiteral("CLINICAL_AREA.spPulmo_SaveProgramSettings"),
                              {mode, code, m_txtDescription->text(), status});
    });
    // When the call fails, the form stays in editing mode with Save still on, so the user can try
    // again.
    if (!saved) return;
    MsgBox(QStringLiteral("Record Successfully Added"), vbInformation);
    logRemark(QStringLiteral("Click Save; "));
    // Searches again so the list shows the saved item, then switches back to browsing.
    search();
    setEditing(false);
}
