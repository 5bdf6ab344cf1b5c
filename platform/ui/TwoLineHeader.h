#pragma once

#include <QHeaderView>
#include <QPair>

// A grid's column header whose headings can break onto two lines at a blank ("Patient" over
// "Type"), so that a column of short values needs no more than its longer half. Off, it is an
// ordinary header; the grid fit turns it on when the columns do not fit the screen.
class TwoLineHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit TwoLineHeader(Qt::Orientation orientation, QWidget* parent = nullptr);

    void setTwoLines(bool on);
    bool twoLines() const { return m_twoLines; }

    // The heading split at the blank that leaves its longer line narrowest; the second line
    // is empty when the heading has no blank inside it.
    static QPair<QString, QString> splitHeading(const QString& heading,
                                                const QFontMetrics& metrics);

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;

private:
    QString headingOf(int logicalIndex) const;

    bool m_twoLines = false;
};
