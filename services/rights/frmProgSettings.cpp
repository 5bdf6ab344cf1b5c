/*
 * Lists program access items found by a search procedure, shows the clicked item in an editable
 * frame and saves a new or changed item through another procedure. The frame and Save start
 * disabled; Add or Edit enables the frame and Save while disabling Add and Edit, and a successful
 * save turns the buttons back and searches again. Add marks the code box "(NEW)", which save reads
 * as a non-number and so sends with mode "A" and code 0. User actions write remarks to the
 * activity log.
 */
#include "services/rights/frmProgSettings.h"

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

#include "platform/components/clsCurrentUser.h"
#include "platform/database/Connection.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/RecordGrid.h"
#include "platform/ui/RecordSetModel.h"
#include "services/ActivityLog.h"
#include "services/ProgramContext.h"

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
    m_ui.txtSearch = newControl<QLineEdit>(content, QStringLiteral("txtSearch"));
    m_ui.cmdSearch =
        newControl<QPushButton>(content, QStringLiteral("cmdSearch"), QStringLiteral("..."));
    m_ui.cmdSearch->setFixedWidth(32);
    searchRow->addWidget(new QLabel(QStringLiteral(" Search Text : "), content));
    searchRow->addWidget(m_ui.txtSearch, 1);
    searchRow->addWidget(m_ui.cmdSearch);
    layout->addLayout(searchRow);

    m_ui.grdItems = newRecordGrid(content);
    m_ui.grdItems->verticalHeader()->hide();
    m_ui.grdItems->horizontalHeader()->setStretchLastSection(true);
    // The model is parented to the grid, so it is destroyed with it.
    m_ui.items = new RecordSetModel(m_ui.grdItems);
    m_ui.items->setHeaders(
        {QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Status")});
    m_ui.grdItems->setModel(m_ui.items);
    layout->addWidget(m_ui.grdItems, 1);

    m_ui.fraProperties = newControl<QGroupBox>(content, QStringLiteral("fraProperties"));
    auto* properties = new QFormLayout(m_ui.fraProperties);
    m_ui.txtCode = newControl<QLineEdit>(m_ui.fraProperties, QStringLiteral("txtCode"));
    // The code is never typed: it is filled from the clicked item or set to "(NEW)" by add.
    m_ui.txtCode->setReadOnly(true);
    m_ui.txtCode->setStyleSheet(QStringLiteral("color: red;"));
    m_ui.txtDescription =
        newControl<QLineEdit>(m_ui.fraProperties, QStringLiteral("txtDescription"));
    m_ui.chkActive = newControl<QCheckBox>(m_ui.fraProperties, QStringLiteral("chkActive"),
                                           QStringLiteral("&Active"));
    properties->addRow(QStringLiteral(" Code : "), m_ui.txtCode);
    properties->addRow(QStringLiteral(" Description :"), m_ui.txtDescription);
    properties->addRow(QStringLiteral(" Status : "), m_ui.chkActive);
    layout->addWidget(m_ui.fraProperties);

    auto* buttons = new QHBoxLayout();
    m_ui.cmdAdd =
        newControl<QPushButton>(content, QStringLiteral("cmdAdd"), QStringLiteral("A&dd"));
    m_ui.cmdSave =
        newControl<QPushButton>(content, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    m_ui.cmdEdit =
        newControl<QPushButton>(content, QStringLiteral("cmdEdit"), QStringLiteral("&Edit"));
    m_ui.cmdClose =
        newControl<QPushButton>(content, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    buttons->addStretch();
    for (QPushButton* b : {m_ui.cmdAdd, m_ui.cmdSave, m_ui.cmdEdit, m_ui.cmdClose})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    resize(560, 480);

    connect(m_ui.cmdSearch, &QPushButton::clicked, this, &frmProgSettings::search);
    // Only a mouse click refreshes the frame; moving the current row with the keyboard does not.
    connect(m_ui.grdItems, &QTableView::clicked, this, &frmProgSettings::showCurrentItem);
    connect(m_ui.cmdAdd, &QPushButton::clicked, this, &frmProgSettings::add);
    connect(m_ui.cmdEdit, &QPushButton::clicked, this, &frmProgSettings::edit);
    connect(m_ui.cmdSave, &QPushButton::clicked, this, &frmProgSettings::save);
    // Close writes its own remark before unload, which then adds the exit remark from onUnload.
    connect(m_ui.cmdClose, &QPushButton::clicked, this, [this] {
        logRemark(QStringLiteral("Click Close; "));
        unload();
    });
}

void frmProgSettings::onLoad() {
    // The list is loaded first; the frame and Save stay disabled until Add or Edit.
    search();
    m_ui.cmdSave->setEnabled(false);
    m_ui.fraProperties->setEnabled(false);
    logRemark(QStringLiteral("Open Program Access Settings Form; "));
}

void frmProgSettings::onUnload() {
    logRemark(QStringLiteral("Exit Program Access Settings Form; "));
}

void frmProgSettings::search() {
    runShowingErrors([this] {
        const db::RecordSet items =
            MainConnection().call(QStringLiteral("CLINICAL_AREA.spPulmo_SearchProgramAccess"),
                                  {m_ui.txtSearch->text().trimmed()});
        if (items.isEmpty()) return;  // the list keeps what it showed
        m_ui.items->setRecordSet(items);
        m_ui.grdItems->resizeColumnsToContents();
    });
}

void frmProgSettings::showCurrentItem() {
    const QModelIndex current = m_ui.grdItems->currentIndex();
    // With no current cell, as in an empty list, the frame keeps what it showed.
    if (!current.isValid()) return;
    const db::RecordSet& items = m_ui.items->recordSet();
    // Columns are read by position: 0 code, 1 description, 2 status, in the order of the headers
    // set in buildUi.
    m_ui.txtCode->setText(db::textOf(items.at(current.row(), 0)).trimmed());
    m_ui.txtDescription->setText(db::textOf(items.at(current.row(), 1)));
    // Only a status of "A" after trimming checks Active; any other value, empty included, leaves
    // it unchecked.
    m_ui.chkActive->setChecked(db::textOf(items.at(current.row(), 2)).trimmed() ==
                               QLatin1String("A"));
}

void frmProgSettings::setEditing(bool editing) {
    // The frame is enabled in both states, so after a save it stays enabled; only onLoad disables
    // it.
    m_ui.fraProperties->setEnabled(true);
    m_ui.cmdSave->setEnabled(editing);
    m_ui.cmdEdit->setEnabled(!editing);
    m_ui.cmdAdd->setEnabled(!editing);
}

void frmProgSettings::add() {
    m_ui.txtCode->clear();
    m_ui.txtDescription->clear();
    m_ui.chkActive->setChecked(true);
    setEditing(true);
    // The marker is not a number, so save sends mode "A" with code "0" for it.
    m_ui.txtCode->setText(QStringLiteral("(NEW)"));
    m_ui.txtDescription->setFocus();
    logRemark(QStringLiteral("Click Add; "));
}

void frmProgSettings::edit() {
    // Edit works on whatever the frame shows from the last click; no item has to be chosen first.
    setEditing(true);
    m_ui.txtDescription->setFocus();
    logRemark(QStringLiteral("Click Edit; "));
}

void frmProgSettings::save() {
    bool numeric = false;
    // Example: "(NEW)" fails to convert, giving mode "A" and code "0"; "12" converts, giving mode
    // "B" and the box's own text "12".
    m_ui.txtCode->text().trimmed().toDouble(&numeric);
    const QString mode = numeric ? QStringLiteral("B") : QStringLiteral("A");
    const QString code = numeric ? m_ui.txtCode->text() : QStringLiteral("0");
    // Active is stored as "A", anything unchecked as "I", the same letters showCurrentItem reads
    // back.
    const QString status = m_ui.chkActive->isChecked() ? QStringLiteral("A") : QStringLiteral("I");
    const bool saved = runShowingErrors([&] {
        MainConnection().call(QStringLiteral("CLINICAL_AREA.spPulmo_SaveProgramSettings"),
                              {mode, code, m_ui.txtDescription->text(), status});
    });
    // On a failed call nothing below runs: no message, no remark, no new search, and the buttons
    // stay in the editing state.
    if (!saved) return;
    MsgBox(QStringLiteral("Record Successfully Added"), vbInformation);
    logRemark(QStringLiteral("Click Save; "));
    // The list is searched again with the current search text so a new or changed item can appear;
    // an empty result keeps the old list.
    search();
    setEditing(false);
}
