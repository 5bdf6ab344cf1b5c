/*
 * Lets the user pick a stored pulmonary interpretation from a grid and returns its full text.
 * Loading clears the previous choice and fills the grid from the list procedure. OK or a double
 * click looks up the current row's key through the search procedure. pickInterpretation shows the
 * window modally and reads chosen() and interpretation() after it closes.
 */
#include "results/InterpretationPicker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/database/Connection.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/RecordGrid.h"
#include "platform/ui/RecordSetModel.h"
#include "services/ProgramContext.h"

void frmListInterpretations::buildUi(QWidget* content) {
    setWindowTitle(QStringLiteral("List of Interpretations"));
    auto* layout = new QVBoxLayout(content);
    m_ui.mshflxgrdInterpretation =
        newRecordGrid(content, QStringLiteral("mshflxgrdInterpretation"));
    m_ui.model = new RecordSetModel(m_ui.mshflxgrdInterpretation);
    m_ui.mshflxgrdInterpretation->setModel(m_ui.model);
    m_ui.mshflxgrdInterpretation->setMinimumSize(twips(6615), twips(4635));
    layout->addWidget(m_ui.mshflxgrdInterpretation, 1);
    auto* hint = new QLabel(
        QStringLiteral("Double click interpretation or click the OK button to select."), content);
    hint->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    layout->addWidget(hint);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    m_ui.cmdOk = newControl<QPushButton>(content, QStringLiteral("cmdOk"), QStringLiteral("OK"));
    m_ui.cmdCancel =
        newControl<QPushButton>(content, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    for (QPushButton* b : {m_ui.cmdOk, m_ui.cmdCancel}) {
        // Auto-default is turned off on both buttons so that Enter does not fire OK or Cancel on
        // its own.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(m_ui.mshflxgrdInterpretation, &QTableView::doubleClicked, this, [this] { ok(); });
    connect(m_ui.cmdOk, &QPushButton::clicked, this, [this] { ok(); });
    connect(m_ui.cmdCancel, &QPushButton::clicked, this, [this] { unload(); });
}

void frmListInterpretations::onLoad() {
    // The choice is reset on every load, so a Cancel or a lookup that finds nothing leaves
    // chosen() false instead of repeating the last pick.
    m_chosen = false;
    m_interpretation.clear();
    runShowingErrors([this] {
        db::RecordSet rows =
            MainConnection().call(QStringLiteral("CLINICAL_AREA.sp_pulmolistinterpretation"));
        // An empty list returns early, before the model, the column widths or the selection are
        // touched.
        if (rows.isEmpty()) return;
        m_ui.model->setRecordSet(std::move(rows));
        setGridColumnWidths(m_ui.mshflxgrdInterpretation, {1500, 5000});
        m_ui.mshflxgrdInterpretation->selectRow(0);
    });
}

void frmListInterpretations::ok() {
    const QModelIndex current = ui().mshflxgrdInterpretation->currentIndex();
    // The key is the trimmed first column of the current row. With no current row, the key is left
    // empty and is still sent to the search.
    const QString key = current.isValid()
                            ? db::textOf(m_ui.model->recordSet().at(current.row(), 0)).trimmed()
                            : QString();
    // The window closes only when runShowingErrors returns true. A lookup that finds nothing
    // returns from the lambda early without setting the choice, so the caller then sees nothing
    // chosen.
    const bool done = runShowingErrors([&] {
        const db::RecordSet found = MainConnection().call(
            QStringLiteral("CLINICAL_AREA.sp_pulmosearchinterpretation"), {key});
        if (found.isEmpty()) return;
        m_interpretation = found.text(QStringLiteral("Interpretation"));
        m_chosen = true;
    });
    if (done) unload();
}

bool pickInterpretation(QString* text) {
    frmListInterpretations& picker = FormRegistry::instance().get<frmListInterpretations>();
    picker.showModal();
    // text is written only when a choice was made; otherwise it keeps its value and false is
    // returned.
    if (!picker.chosen()) return false;
    *text = picker.interpretation();
    return true;
}
