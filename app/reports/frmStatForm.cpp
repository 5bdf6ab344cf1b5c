/*
 * Lays out the stat request window: a red title and an entry panel holding a remarks box and a
 * Save button. The panel starts hidden and the window has a fixed size given in twips.
 */
#include "app/reports/frmStatForm.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

frmStatForm::frmStatForm(QWidget* parent) : Form(parent) {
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

    m_pctEntry = new QWidget(content);
    m_pctEntry->setObjectName(QStringLiteral("pctEntry"));
    auto* entry = new QVBoxLayout(m_pctEntry);
    entry->addWidget(new QLabel(QStringLiteral("Remarks"), m_pctEntry));
    m_txtRemarks = new QTextEdit(m_pctEntry);
    m_txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    // The vertical scroll bar stays visible even when the remarks fit in the box.
    m_txtRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    entry->addWidget(m_txtRemarks);
    m_cmdSave = new QPushButton(QStringLiteral("Save"), m_pctEntry);
    m_cmdSave->setObjectName(QStringLiteral("cmdSave"));
    entry->addWidget(m_cmdSave);
    // The entry panel is hidden when the window is built, and nothing in this file shows it again.
    m_pctEntry->hide();
    layout->addWidget(m_pctEntry);
    layout->addStretch();
    setFixedSize(twips(5625), twips(2430));
}
