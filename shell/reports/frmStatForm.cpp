/*
 * Builds the STAT request window: a red title banner above an entry panel holding a remarks box
 * and a Save button. The panel is hidden once built, so only the banner is visible. The window
 * keeps one fixed size and sets no title of its own.
 */
#include "shell/reports/frmStatForm.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

frmStatForm::frmStatForm(QWidget* parent) : FormWithControls(parent) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
}

void frmStatForm::buildUi(QWidget* content) {
    auto* layout = new QVBoxLayout(content);
    auto* title = new QLabel(QStringLiteral("STAT REQUEST FORM"), content);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(
        QStringLiteral("background-color: #8B0000; color: white; border-radius: 10px;"
                       "font-weight: bold; padding: 6px;"));
    layout->addWidget(title);

    m_ui.pctEntry = newControl<QWidget>(content, QStringLiteral("pctEntry"));
    auto* entry = new QVBoxLayout(m_ui.pctEntry);
    entry->addWidget(new QLabel(QStringLiteral("Remarks"), m_ui.pctEntry));
    m_ui.txtRemarks = newControl<QTextEdit>(m_ui.pctEntry, QStringLiteral("txtRemarks"));
    // The vertical scroll bar is shown even when the remarks fit.
    m_ui.txtRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    entry->addWidget(m_ui.txtRemarks);
    m_ui.cmdSave =
        newControl<QPushButton>(m_ui.pctEntry, QStringLiteral("cmdSave"), QStringLiteral("Save"));
    entry->addWidget(m_ui.cmdSave);
    m_ui.pctEntry->hide();
    layout->addWidget(m_ui.pctEntry);
    layout->addStretch();
    // The size comes from constants rather than the layout hint, and a fixed size stops showing
    // the panel from resizing the window.
    setFixedSize(twips(5625), twips(2430));
}
