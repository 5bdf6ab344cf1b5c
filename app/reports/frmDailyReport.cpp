/*
 * Collects the daily-report choices and hands them to the rest of the program through the shared
 * program context. On each load both dates are reset to today and the exam list is filled from the
 * department's exam-and-supply procedure, with nothing selected. A button click records the dates,
 * the patient group (the button's index), the exam code and the per-exam tick, then closes the
 * window. The m_answered flag makes closing by Esc or the close box record the same answer as
 * "E&xit".
 */
#include "app/reports/frmDailyReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ProgramContext.h"
#include "app/platform/Clock.h"
#include "app/platform/components/clsCurrentUser.h"
#include "app/platform/database/Connection.h"
#include "app/platform/database/DbError.h"
#include "app/platform/ui/KeyFilters.h"
#include "app/platform/ui/MsgBox.h"
#include "app/reports/DateEntryFields.h"

frmDailyReport::frmDailyReport(QWidget* parent) : Form(parent) {
    setWindowTitle(QStringLiteral("Daily Transaction Report"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
}

void frmDailyReport::buildUi(QWidget* content) {
    auto* layout = new QVBoxLayout(content);

    auto* title = new QLabel(QStringLiteral("Report Options"), content);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setMinimumHeight(34);
    title->setStyleSheet(
        QStringLiteral("background-color: #1F4E9E; color: white; border-radius: 16px;"
                       "font-weight: bold; font-size: 11pt;"));
    layout->addWidget(title);

    m_fraProcedure = new QGroupBox(content);
    m_fraProcedure->setObjectName(QStringLiteral("fraProcedure"));
    auto* frameLayout = new QVBoxLayout(m_fraProcedure);
    m_cboProcedure = new QComboBox(m_fraProcedure);
    m_cboProcedure->setObjectName(QStringLiteral("cboProcedure"));
    // The box is editable so a code can be typed, but NoInsert keeps typed text out of the list;
    // chosenExamCode reads the typed text directly.
    m_cboProcedure->setEditable(true);
    m_cboProcedure->setInsertPolicy(QComboBox::NoInsert);
    m_cboProcedure->lineEdit()->setPlaceholderText(QStringLiteral("List of Exams/Procedure"));
    QFont listFont(QStringLiteral("Tahoma"));
    listFont.setPointSizeF(9);
    m_cboProcedure->setFont(listFont);
    frameLayout->addWidget(m_cboProcedure);
    // The exam frame stays hidden until the per-exam box is ticked.
    m_fraProcedure->hide();
    layout->addWidget(m_fraProcedure);

    auto* dates = new QGridLayout;
    dates->addWidget(new QLabel(QStringLiteral("Start Date:"), content), 0, 0);
    dates->addWidget(new QLabel(QStringLiteral("End Date:"), content), 1, 0);
    m_dtpReportDate = makeReportDatePicker(content, QStringLiteral("dtpReportDate"));
    m_dtpEndDate = makeReportDatePicker(content, QStringLiteral("dtpEndDate"));
    dates->addWidget(m_dtpReportDate, 0, 1);
    dates->addWidget(m_dtpEndDate, 1, 1);
    layout->addLayout(dates);

    QFont buttonFont(QStringLiteral("Times New Roman"));
    buttonFont.setPointSizeF(9.75);
    buttonFont.setBold(true);
    const char* captions[] = {"&IN Patients", "&OUT Patients", "&CASH Patients", "&ALL Patients",
                              "E&xit"};
    // Buttons 0 to 3 pick the patient group and use the larger bold font; button 4 is "E&xit".
    // Each button's index is captured in its click handler and becomes ReportPatientGroup.
    for (int i = 0; i < 5; ++i) {
        m_cmdOptions[i] = new QPushButton(QString::fromLatin1(captions[i]), content);
        m_cmdOptions[i]->setObjectName(QStringLiteral("cmdOptions_%1").arg(i));
        m_cmdOptions[i]->setAutoDefault(false);
        if (i < 4) {
            m_cmdOptions[i]->setFont(buttonFont);
            m_cmdOptions[i]->setMinimumHeight(36);
        }
        connect(m_cmdOptions[i], &QPushButton::clicked, this, [this, i] { answer(i); });
        layout->addWidget(m_cmdOptions[i]);
    }

    m_chkOption = new QCheckBox(QStringLiteral("per Exam/Procedure"), content);
    m_chkOption->setObjectName(QStringLiteral("chkOption"));
    // Ticking the box both shows the exam frame and writes ReportPerExam at once; answer() writes
    // the tick again from the box's current state.
    connect(m_chkOption, &QCheckBox::toggled, this, [this](bool ticked) {
        m_fraProcedure->setVisible(ticked);
        Program().ReportPerExam = ticked;
    });
    layout->addWidget(m_chkOption);

    // The window never gets smaller than the twips size, but grows to the layout's own size hint
    // if that is larger.
    setFixedSize(layout->sizeHint().expandedTo(QSize(twips(4725), twips(5445))));
    KeyFilters::escapeCloses(this);
}

void frmDailyReport::onLoad() {
    // Reset on every load, so a window reused after an answer will answer again when it is closed.
    m_answered = false;
    const QDate today = Clock::workstationToday();
    m_dtpReportDate->setDate(today);
    m_dtpEndDate->setDate(today);
    Show_PulmoExam();
}

void frmDailyReport::Show_PulmoExam() {
    // Loads the window first, so this can be called before it is shown and the combo box already
    // exists.
    ensureLoaded();
    try {
        const db::RecordSet rs =
            MainConnection().call(QStringLiteral("Clinical_Area.spPulmo_ListofExamsSupply"));
        // Each entry shows "code  - name" and keeps the bare code as its item data; for example
        // ItemID "P01" and ItemName "Spirometry" give the text "P01  - Spirometry" with data
        // "P01".
        for (int r = 0; r < rs.recordCount(); ++r) {
            const QString code = db::textOf(rs.at(r, QStringLiteral("ItemID")));
            m_cboProcedure->addItem(
                code + QStringLiteral("  - ") + db::textOf(rs.at(r, QStringLiteral("ItemName"))),
                code);
        }
    } catch (const db::DbError& e) {
        MsgBox(e.message(), vbCritical);
    }
    // Clears both the selection and the edit text, so no exam is chosen until the user picks or
    // types one.
    m_cboProcedure->setCurrentIndex(-1);
    m_cboProcedure->setEditText(QString());
}

// The exam's whole item code: the chosen entry's code, or a code typed into the box.
QString frmDailyReport::chosenExamCode() const {
    const QString text = m_cboProcedure->currentText();
    // An exact match on the full display text means an entry was picked, and its stored code is
    // returned. Typing just "P01" matches no entry's text, so the trimmed typed text "P01" is
    // returned as it is.
    const int entry = m_cboProcedure->findText(text, Qt::MatchExactly);
    if (entry >= 0) return m_cboProcedure->itemData(entry).toString();
    return text.trimmed();
}

void frmDailyReport::answer(int index) {
    ProgramContext& p = Program();
    p.ReportStartDate = m_dtpReportDate->date();
    p.ReportEndDate = m_dtpEndDate->date();
    p.ReportPatientGroup = index;
    p.ReportProcedureCode = chosenExamCode();
    // ReportPerExam is taken from the box's state at click time, overriding anything the toggle
    // handler wrote.
    p.ReportPerExam = m_chkOption->isChecked();
    // For "E&xit" the start date is overwritten with the marker text "CANCEL" after the other
    // answers are stored; callers test ReportStartDate for it.
    if (index == 4) p.ReportStartDate = QStringLiteral("CANCEL");
    // Set before unload() so that onUnload, which runs during the unload, does not answer a second
    // time with index 4.
    m_answered = true;
    unload();
}

void frmDailyReport::onUnload() {
    // Esc and the close box answer as "E&xit" does.
    if (!m_answered) answer(4);
}
