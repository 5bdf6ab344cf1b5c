/*
 * Builds the read-only fund window: a title banner, five right-aligned figure boxes and a Close
 * button. Each load writes the stored figures into the boxes through fundFigureText. Figures come
 * in only through setFigures, so the five boxes show whatever the last summary stored, and an
 * opening with none shows default-constructed Money.
 */
#include "receivables/frmCdfViewing.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/KeyFilters.h"

QString fundFigureText(Money amount) {
    const Money magnitude = amount < Money() ? -amount : amount;
    QString text = magnitude.toGroupedString();
    if (text.startsWith(QLatin1Char('.'))) text.prepend(QLatin1Char('0'));
    return amount < Money() ? QStringLiteral("(%1)").arg(text) : text;
}

void frmCdfViewing::buildUi(QWidget* content) {
    setWindowTitle(QStringLiteral("CDF"));
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* outer = new QVBoxLayout(content);
    auto* banner =
        newControl<QLabel>(content, QStringLiteral("lblTitle"), QStringLiteral("CDF Details"));
    banner->setStyleSheet(
        QStringLiteral("background: #000080; color: white; font-weight: bold; padding: 6px;"));
    outer->addWidget(banner);

    auto* form = new QFormLayout();
    form->setLabelAlignment(Qt::AlignRight);
    const auto figureBox = [&](const char* name, const char* caption) {
        auto* box = newControl<QLineEdit>(content, QString::fromLatin1(name));
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight);
        form->addRow(QString::fromLatin1(caption), box);
        return box;
    };
    m_ui.txtHospBill = figureBox("txtHospBill", "Hospital Bill :");
    m_ui.txtTotalCDF = figureBox("txtTotalCDF", "Total CDF :");
    m_ui.txtPaidCDF = figureBox("txtPaidCDF", "Utilized CDF :");
    m_ui.txtCDFBalance = figureBox("txtCDFBalance", "CDF Balance :");
    m_ui.txtNetHospBill = figureBox("txtNetHospBill", "Net Hosp. Bill After CDF :");
    outer->addLayout(form);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    m_ui.cmdClose =
        newControl<QPushButton>(content, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    buttons->addWidget(m_ui.cmdClose);
    outer->addLayout(buttons);
    // Close and Escape both unload the window; the figures stay in m_figures.
    connect(m_ui.cmdClose, &QPushButton::clicked, this, [this] { unload(); });
    KeyFilters::escapeCloses(this);
}

// Runs on every load, so a reopened window shows the figures most recently set.
void frmCdfViewing::onLoad() {
    m_ui.txtHospBill->setText(fundFigureText(m_figures.HospBill));
    m_ui.txtTotalCDF->setText(fundFigureText(m_figures.TotalCDF));
    m_ui.txtPaidCDF->setText(fundFigureText(m_figures.PaidCDF));
    m_ui.txtCDFBalance->setText(fundFigureText(m_figures.CDFBalance));
    m_ui.txtNetHospBill->setText(fundFigureText(m_figures.NetHospBill));
}
