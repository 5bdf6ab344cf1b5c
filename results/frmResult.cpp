/*
 * The generic result form reuses the result window's build and load steps and then adjusts them:
 * it renames the print button, lays out its own entry page and routes the interpretation button to
 * its own picker handler. The entry page gives each measured value a row with its entry box and a
 * prefilled normal-range box, and puts two free-text boxes on the right. Entry boxes past those
 * two are still created but hidden. Closing asks for confirmation only while the interpretation is
 * unsaved.
 */
#include "results/frmResult.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <algorithm>

#include "platform/ui/MsgBox.h"
#include "results/GenericResultProfile.h"
#include "results/InterpretationPicker.h"
#include "services/ActivityLog.h"
#include "services/ProgramContext.h"

// The profile handed to the base window is chosen by the client site name held in the program
// context.
frmResult::frmResult() : ResultWindow(genericResultProfile(Program().HospClientName)) {}

void frmResult::buildUi(QWidget* content) {
    ResultWindow::buildUi(content);
    // This runs after the base build, so cmdPrint already exists here.
    m_ui.cmdPrint->setText(QStringLiteral("S&ave and Print"));
}

QWidget* frmResult::entryPage(QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* g = new QGridLayout(page);
    // The same constant is both the row count and the index offset of the range boxes: the value
    // box of row r is box r and its range box is box kGenericNormalRangeBox + r. With a constant
    // of 6, row 2 would use boxes 2 and 8.
    const int rows = kGenericNormalRangeBox;  // one row per measured value
    g->addWidget(resultCaptionBox(page, QString()), 0, 0);
    g->addWidget(resultCaptionBox(page, QStringLiteral("Actual Range")), 0, 1);
    g->addWidget(resultCaptionBox(page, QStringLiteral("Normal Range")), 0, 2);
    const QStringList& ranges = genericNormalRanges();
    for (int row = 0; row < rows; ++row) {
        g->addWidget(resultCaptionBox(page, m_profile.boxes.at(row).parameter), row + 1, 0);
        g->addWidget(newEntryBox(page, row), row + 1, 1);
        QLineEdit* range = newEntryBox(page, kGenericNormalRangeBox + row);
        // QStringList::value returns an empty string past the list's end, so a missing range
        // leaves the box blank instead of failing.
        range->setText(ranges.value(row));
        range->setAlignment(Qt::AlignCenter);
        range->setStyleSheet(QStringLiteral("font-family: Verdana; font-size: 9pt;"));
        g->addWidget(range, row + 1, 2);
    }

    // The two free texts on the right: oxygenation three value rows high, temperature a
    // little over two.
    const int rowHeight = m_ui.txtEntry[0]->sizeHint().height();
    // verticalSpacing can report -1 when no spacing is set, so it is clamped to keep the height
    // sums from shrinking.
    const int spacing = std::max(g->verticalSpacing(), 0);
    // The caption sits at the given row in column 4, and the box starts one row lower and spans
    // `span` rows. Its fixed height is passed in so it lines up with the value rows beside it.
    const auto freeText = [&](int index, int row, int span, int height) {
        const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
        g->addWidget(resultCaptionBox(page, m_profile.boxes.at(index).parameter, left), row, 4);
        QLineEdit* box = newEntryBox(page, index);
        box->setFixedHeight(height);
        g->addWidget(box, row + 1, 4, span, 1, Qt::AlignTop);
    };
    // With rowHeight 20 and spacing 6, oxygenation gets 3*20+2*6 = 72 px over rows 1 to 3.
    // Temperature's caption goes on row 4 and its box gets 2*20+6+6 = 52 px.
    freeText(kGenericOxygenationBox, 0, 3, 3 * rowHeight + 2 * spacing);
    freeText(kGenericOxygenationBox + 1, 4, 3, 2 * rowHeight + spacing + rowHeight / 3);
    g->setColumnMinimumWidth(3, twips(200));
    g->setColumnStretch(4, 1);
    // An empty row below the value rows absorbs spare height, so the boxes stay packed at the top.
    g->setRowStretch(rows + 2, 1);

    // The fifteenth box of the other forms has no place here.
    for (int i = kGenericOxygenationBox + 2; i < kResultEntryBoxes; ++i)
        newEntryBox(page, i)->hide();
    return page;
}

void frmResult::changeEvent(QEvent* event) {
    ResultWindow::changeEvent(event);
    // txtResult can still be null if activation arrives before the UI is built.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !m_ui.txtResult) return;
    if (m_ui.txtResult->isVisible()) m_ui.txtResult->setFocus();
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
    // If the picker is cancelled, the interpretation is left as it was.
    if (pickInterpretation(&text)) ui().txtResult->setPlainText(text);
}

bool frmResult::onQueryUnload() {
    // With nothing unsaved the unload goes ahead without asking.
    if (!unsavedInterpretation()) return true;
    const bool leave = MsgBox(QStringLiteral("Are you sure you want to exit without saving?"),
                              vbYesNo | vbQuestion, QStringLiteral("Warning")) == vbYes;
    // Leaving, the unload writes the exit remark; staying, it is written here.
    if (!leave) logRemark(QStringLiteral("Exit Result Entry Form; "));
    return leave;
}
