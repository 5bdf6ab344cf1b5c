/*
 * Asks for a report date range and hands it on through ProgramContext. onLoad puts the
 * workstation's today into both pickers. Ok (index 0) stores both dates, and Cancel (index 1)
 * stores the cancel marker in ReportStartDate only; either one then unloads the form. m_answered
 * lets onUnload tell a button's answer from a plain close.
 */
#include "shell/reports/frmDateEntry.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

#include "platform/Clock.h"
#include "platform/ui/KeyFilters.h"
#include "services/ProgramContext.h"

frmDateEntry::frmDateEntry(QWidget* parent) : FormWithControls(parent) {
    setWindowTitle(QStringLiteral("Date Entry"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
}

void frmDateEntry::buildUi(QWidget* content) {
    auto* layout = new QGridLayout(content);
    // build lays out the shared date fields and returns the next free grid row, where the two
    // buttons go across both columns.
    const int row = m_ui.build(content, layout);
    auto* buttons = new QHBoxLayout;
    const char* captions[] = {"&Ok", "&Cancel"};
    for (int i = 0; i < 2; ++i) {
        m_ui.cmdDate[i] = newControl<QPushButton>(
            content, controlName(QStringLiteral("cmdDate"), i), QString::fromLatin1(captions[i]));
        m_ui.cmdDate[i]->setAutoDefault(false);
        connect(m_ui.cmdDate[i], &QPushButton::clicked, this, [this, i] { answer(i); });
        buttons->addWidget(m_ui.cmdDate[i]);
    }
    layout->addLayout(buttons, row, 0, 1, 2);
    setFixedSize(layout->sizeHint().expandedTo(QSize(twips(3600), twips(2025))));
    KeyFilters::escapeCloses(this);
}

void frmDateEntry::onLoad() {
    m_answered = false;
    m_ui.setDates(Clock::workstationToday());
}

void frmDateEntry::answer(int index) {
    ProgramContext& p = Program();
    if (index == 0) {
        p.ReportStartDate = m_ui.dtStart->date();
        p.ReportEndDate = m_ui.dtEnd->date();
    } else {
        // On a cancel, ReportEndDate keeps whatever value it held before.
        p.ReportStartDate = QStringLiteral("CANCEL");
    }
    m_answered = true;
    unload();
}

void frmDateEntry::onUnload() {
    // Esc and the close box answer as "&Cancel" does.
    if (!m_answered) Program().ReportStartDate = QStringLiteral("CANCEL");
    m_answered = true;
}
