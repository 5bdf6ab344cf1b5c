/*
 * Builds and runs the daily transaction report options dialog. buildUi lays out a hidden exam
 * list, two date pickers, five buttons and a check box. onLoad sets both dates to the
 * workstation's today and refills the exam list from a stored procedure. Each button calls answer
 * with its index, which copies every choice into the shared ProgramContext and unloads the form.
 * onUnload makes a close without a button act as the fifth button, and m_answered tells it whether
 * answer already ran.
 */
#include "shell/reports/frmDailyReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Clock.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MsgBox.h"
#include "services/ProgramContext.h"
#include "shell/reports/DateEntryFields.h"

frmDailyReport::frmDailyReport(QWidget* parent) : FormWithControls(parent) {
    setWindowTitle(QStringLiteral("Daily Transaction Report"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
}

void frmDailyReport::buildUi(QWidget* content) {
    auto* layout = new QVBoxLayout(content);

    auto* title =
        newControl<QLabel>(content, QStringLiteral("lblTitle"), QStringLiteral("Report Options"));
    title->setAlignment(Qt::AlignCenter);
    title->setMinimumHeight(34);
    title->setStyleSheet(
        QStringLiteral("background-color: #1F4E9E; color: white; border-radius: 16px;"
                       "font-weight: bold; font-size: 11pt;"));
    layout->addWidget(title);

    // The exam list sits in a group box that stays hidden until chkOption is ticked.
    m_ui.fraProcedure = newControl<QGroupBox>(content, QStringLiteral("fraProcedure"));
    auto* frameLayout = new QVBoxLayout(m_ui.fraProcedure);
    m_ui.cboProcedure = newControl<QComboBox>(m_ui.fraProcedure, QStringLiteral("cboProcedure"));
    // Editable so a code can be typed. NoInsert keeps typed text out of the item list, which
    // chosenExamCode relies on to tell a listed entry from a typed code.
    m_ui.cboProcedure->setEditable(true);
    m_ui.cboProcedure->setInsertPolicy(QComboBox::NoInsert);
    m_ui.cboProcedure->lineEdit()->setPlaceholderText(QStringLiteral("List of Exams/Procedure"));
    QFont listFont(QStringLiteral("Tahoma"));
    listFont.setPointSizeF(9);
    m_ui.cboProcedure->setFont(listFont);
    frameLayout->addWidget(m_ui.cboProcedure);
    m_ui.fraProcedure->hide();
    layout->addWidget(m_ui.fraProcedure);

    auto* dates = new QGridLayout;
    dates->addWidget(new QLabel(QStringLiteral("Start Date:"), content), 0, 0);
    dates->addWidget(new QLabel(QStringLiteral("End Date:"), content), 1, 0);
    m_ui.dtpReportDate = makeReportDatePicker(content, QStringLiteral("dtpReportDate"));
    m_ui.dtpEndDate = makeReportDatePicker(content, QStringLiteral("dtpEndDate"));
    dates->addWidget(m_ui.dtpReportDate, 0, 1);
    dates->addWidget(m_ui.dtpEndDate, 1, 1);
    layout->addLayout(dates);

    QFont buttonFont(QStringLiteral("Times New Roman"));
    buttonFont.setPointSizeF(9.75);
    buttonFont.setBold(true);
    const char* captions[] = {"&IN Patients", "&OUT Patients", "&CASH Patients", "&ALL Patients",
                              "E&xit"};
    // Buttons 0 to 3 are the patient groups and take the bold font and height; button 4 is the
    // exit button and keeps the default look.
    for (int i = 0; i < 5; ++i) {
        m_ui.cmdOptions[i] =
            newControl<QPushButton>(content, controlName(QStringLiteral("cmdOptions"), i),
                                    QString::fromLatin1(captions[i]));
        m_ui.cmdOptions[i]->setAutoDefault(false);
        if (i < 4) {
            m_ui.cmdOptions[i]->setFont(buttonFont);
            m_ui.cmdOptions[i]->setMinimumHeight(36);
        }
        // The button's index becomes ReportPatientGroup in answer, so the order of the captions
        // fixes the group numbers.
        connect(m_ui.cmdOptions[i], &QPushButton::clicked, this, [this, i] { answer(i); });
        layout->addWidget(m_ui.cmdOptions[i]);
    }

    m_ui.chkOption = newControl<QCheckBox>(content, QStringLiteral("chkOption"),
                                           QStringLiteral("per Exam/Procedure"));
    // Ticking shows or hides the exam list and writes ReportPerExam at once; answer writes it
    // again from the box.
    connect(m_ui.chkOption, &QCheckBox::toggled, this, [this](bool ticked) {
        m_ui.fraProcedure->setVisible(ticked);
        Program().ReportPerExam = ticked;
    });
    layout->addWidget(m_ui.chkOption);

    // The dialog is fixed at the layout's size hint, widened to the minimum given here when the
    // hint is smaller.
    setFixedSize(layout->sizeHint().expandedTo(QSize(twips(4725), twips(5445))));
    KeyFilters::escapeCloses(this);
}

void frmDailyReport::onLoad() {
    // Reset so a reopened form again treats a close without a button as Exit.
    m_answered = false;
    const QDate today = Clock::workstationToday();
    m_ui.dtpReportDate->setDate(today);
    m_ui.dtpEndDate->setDate(today);
    Show_PulmoExam();
}

void frmDailyReport::Show_PulmoExam() {
    ensureLoaded();
    try {
        const db::RecordSet rs =
            MainConnection().call(QStringLiteral("Clinical_Area.spPulmo_ListofExamsSupply"));
        for (int r = 0; r < rs.recordCount(); ++r) {
            const QString code = db::textOf(rs.at(r, QStringLiteral("ItemID")));
            // Each entry shows the code, two spaces, a dash and the name, and keeps the bare code
            // as item data. For example, ItemID "P1" and ItemName "Spirometry" show as "P1  -
            // Spirometry" with data "P1".
            m_ui.cboProcedure->addItem(
                code + QStringLiteral("  - ") + db::textOf(rs.at(r, QStringLiteral("ItemName"))),
                code);
        }
    } catch (const db::DbError& e) {
        // On a database error the list keeps whatever rows were added before the failure, and the
        // form stays open.
        MsgBox(e.message(), vbCritical);
    }
    // Leaves nothing chosen and the edit text empty, so the report has no exam unless the user
    // picks or types one.
    m_ui.cboProcedure->setCurrentIndex(-1);
    m_ui.cboProcedure->setEditText(QString());
}

// The exam's whole item code: the chosen entry's code, or a code typed into the box.
QString frmDailyReport::chosenExamCode() const {
    const QString text = m_ui.cboProcedure->currentText();
    // Matches only an exact display text. Picking "P1  - Spirometry" yields "P1", while typing "
    // P1 " finds no entry and yields "P1" after trimming.
    const int entry = m_ui.cboProcedure->findText(text, Qt::MatchExactly);
    if (entry >= 0) return m_ui.cboProcedure->itemData(entry).toString();
    return text.trimmed();
}

// Every field is written for every button, Exit included. On Exit the end date, group and exam
// still hold the dialog's values, while the start date holds the cancel marker.
void frmDailyReport::answer(int index) {
    ProgramContext& p = Program();
    p.ReportStartDate = m_ui.dtpReportDate->date();
    p.ReportEndDate = m_ui.dtpEndDate->date();
    p.ReportPatientGroup = index;
    p.ReportProcedureCode = chosenExamCode();
    p.ReportPerExam = m_ui.chkOption->isChecked();
    if (index == 4) p.ReportStartDate = QStringLiteral("CANCEL");
    // Set before unload so that an onUnload run during unload skips its own answer(4).
    m_answered = true;
    unload();
}

void frmDailyReport::onUnload() {
    // Esc and the close box answer as "E&xit" does.
    if (!m_answered) answer(4);
}
