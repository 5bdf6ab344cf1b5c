/*
 * A header view whose two-line mode gives every section one extra line of height. In that mode a
 * section's width may shrink to the longer half of its heading, split at the best blank. Sizing
 * and painting both use splitHeading, so the split that is measured is the split that is drawn.
 * Painting breaks a heading only when its section is narrower than the one-line width.
 */
#include "platform/ui/TwoLineHeader.h"

#include <QFontMetrics>
#include <QStyleOptionHeader>
#include <algorithm>

TwoLineHeader::TwoLineHeader(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent) {}

void TwoLineHeader::setTwoLines(bool on) {
    if (m_twoLines == on) return;
    m_twoLines = on;
    // A heading in two lines is never shortened with an ellipsis: its lines are whole.
    setTextElideMode(on ? Qt::ElideNone : Qt::ElideRight);
    // The view must ask again for the header's height, which changes by a line, and repaint the
    // headings.
    updateGeometry();
    viewport()->update();
}

QPair<QString, QString> TwoLineHeader::splitHeading(const QString& heading,
                                                    const QFontMetrics& metrics) {
    const QString text = heading.trimmed();
    // The whole heading is the starting best, so a split is kept only if its longer line is
    // strictly narrower. "Patient Type" splits at its blank; "Sex" stays whole.
    QPair<QString, QString> best(text, QString());
    int bestWidth = metrics.horizontalAdvance(text);
    // The text is trimmed, so the first blank is never at 0. The loop ends when indexOf returns
    // -1.
    for (int at = text.indexOf(QLatin1Char(' ')); at > 0;
         at = text.indexOf(QLatin1Char(' '), at + 1)) {
        const QString first = text.left(at).trimmed();
        // Trimming both halves lets a run of blanks split cleanly: "A  B" gives "A" and "B".
        const QString second = text.mid(at + 1).trimmed();
        const int width =
            std::max(metrics.horizontalAdvance(first), metrics.horizontalAdvance(second));
        if (width < bestWidth) {
            bestWidth = width;
            best = {first, second};
        }
    }
    return best;
}

QString TwoLineHeader::headingOf(int logicalIndex) const {
    return model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
}

QSize TwoLineHeader::sectionSizeFromContents(int logicalIndex) const {
    const QSize oneLine = QHeaderView::sectionSizeFromContents(logicalIndex);
    if (!m_twoLines) return oneLine;
    const QFontMetrics metrics(font());
    const QString heading = headingOf(logicalIndex);
    const auto [first, second] = splitHeading(heading, metrics);
    const int lineHeight = metrics.lineSpacing();
    // A heading with no blank keeps its width but still grows a line, so every section has the
    // same height.
    if (second.isEmpty()) return {oneLine.width(), oneLine.height() + lineHeight};
    // This is what the base size adds around the text (padding, sort indicator), and it is added
    // back to the split width.
    const int margins = oneLine.width() - metrics.horizontalAdvance(heading);
    const int longer =
        std::max(metrics.horizontalAdvance(first), metrics.horizontalAdvance(second));
    // The min keeps a split section from ever being wider than its one-line size.
    return {std::min(oneLine.width(), longer + margins), oneLine.height() + lineHeight};
}

void TwoLineHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const {
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    // A heading its column is wide enough for stays on one line.
    if (!m_twoLines ||
        sectionSize(logicalIndex) >= QHeaderView::sectionSizeFromContents(logicalIndex).width())
        return;
    const auto [first, second] = splitHeading(option->text, QFontMetrics(font()));
    if (!second.isEmpty()) option->text = first + QLatin1Char('\n') + second;
}
