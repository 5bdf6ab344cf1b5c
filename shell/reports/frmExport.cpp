/*
 * A date-range dialog that opens and shows the Pulmo monthly report. onLoad sets both shared date
 * fields to today. ok checks the range, then opens the report file against CLINICAL_AREA with the
 * two dates as parameters. It unloads the dialog, and only after that shows the report, if it
 * opened.
 */
#include "shell/reports/frmExport.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

#include "platform/Clock.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MsgBox.h"
#include "services/reports/ReportService.h"

frmExport::frmExport(QWidget* parent) : FormWithControls(parent) {
    setWindowTitle(QStringLiteral("Date Entry"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
}

void frmExport::buildUi(QWidget* content) {
    auto* layout = new QGridLayout(content);
    const int row = m_ui.build(content, layout);
    auto* buttons = new QHBoxLayout;
    m_ui.cmdOK = newControl<QPushButton>(content, QStringLiteral("cmdOK"), QStringLiteral("&Ok"));
    m_ui.cmdCancel = new QPushButton(QStringLiteral("&Cancel"), content);  // has no action
    m_ui.cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* b : {m_ui.cmdOK, m_ui.cmdCancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons, row, 0, 1, 2);
    connect(m_ui.cmdOK, &QPushButton::clicked, this, &frmExport::ok);
    setFixedSize(layout->sizeHint().expandedTo(QSize(twips(3600), twips(2025))));
    KeyFilters::enterMovesOn(m_ui.dtStart);
    KeyFilters::enterMovesOn(m_ui.dtEnd);
    KeyFilters::escapeCloses(this);
}

void frmExport::onLoad() { m_ui.setDates(Clock::workstationToday()); }

void frmExport::ok() {
    // Dates are compared as yyyy/MM/dd text. With fixed-width, zero-padded fields the text order
    // is the date order, so the string comparisons below act as date comparisons.
    const QString format = QStringLiteral("yyyy/MM/dd");
    const QString today = Clock::workstationToday().toString(format);
    const QDate startDate = m_ui.dtStart->date();
    const QDate endDate = m_ui.dtEnd->date();
    const QString start = startDate.toString(format);
    const QString end = endDate.toString(format);
    // The range is rejected when the end is after today or the start is after the end; a one-day
    // range ending today passes. On rejection the dialog stays open for a correction.
    if (end > today || start > end) {
        MsgBox(QStringLiteral("Invalid Report Period..."), vbOKOnly);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool opened = OpenReport(ReportPath(QStringLiteral("PulmoMonthly.rpt")),
                                   QStringLiteral("CLINICAL_AREA"), {startDate, endDate});
    // The wait cursor is restored before unload, whatever OpenReport returned.
    QApplication::restoreOverrideCursor();
    unload();
    if (opened) ShowReport(true, QStringLiteral("Pulmo Monthly Report"), false);
}
