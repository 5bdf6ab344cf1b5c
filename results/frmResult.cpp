#include "results/frmResult.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include "platform/ui/MsgBox.h"
#include "results/GenericResultProfile.h"
#include "results/InterpretationPicker.h"
#include "services/ActivityLog.h"
#include "services/ProgramContext.h"

frmResult::frmResult() : ResultWindow(genericResultProfile(Program().HospClientName)) {}

void frmResult::buildUi(QWidget* content) {
    ResultWindow::buildUi(content);
    const QStringList& ranges = genericNormalRanges();
    for (int i = 0; i < ranges.size(); ++i) {
        QLineEdit* box = m_ui.txtEntry[kGenericNormalRangeBox + i];
        box->setText(ranges[i]);
        box->setAlignment(Qt::AlignCenter);
    }
}

void frmResult::onLoad() {
    ResultWindow::onLoad();
    // The picker's text goes into this form's interpretation box.
    disconnect(m_ui.cmdListInterpretations, nullptr, nullptr, nullptr);
    connect(m_ui.cmdListInterpretations, &QPushButton::clicked, this,
            [this] { chooseInterpretation(); });
}

void frmResult::chooseInterpretation() {
    logRemark(QStringLiteral("Click Interpretation; "));
    QString text;
    if (pickInterpretation(&text)) ui().txtResult->setPlainText(text);
}

bool frmResult::onQueryUnload() {
    if (!unsavedInterpretation()) return true;
    const bool leave = MsgBox(QStringLiteral("Are you sure you want to exit without saving?"),
                              vbYesNo | vbQuestion, QStringLiteral("Warning")) == vbYes;
    // Leaving, the unload writes the exit remark; staying, it is written here.
    if (!leave) logRemark(QStringLiteral("Exit Result Entry Form; "));
    return leave;
}
