#include "platform/ui/RecordGrid.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTreeWidget>
#include <algorithm>

#include "platform/ui/Form.h"
#include "platform/ui/RecordSetModel.h"
#include "platform/ui/TwoLineHeader.h"
#include "platform/ui/WindowFit.h"

namespace {

// Shows a record set's cells as the model words them (dates and money in the program's forms)
// while the model's data stay as stored for the windows that read them.
class RecordCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (const auto* records = qobject_cast<const RecordSetModel*>(index.model()))
            option->text = records->shownText(index);
    }
};

// The list grid: after every fill each shown column is at least as wide as its heading and
// the values it holds; the window's own widths come after that (setGridColumnWidths).
class RecordGridView : public QTableView {
public:
    explicit RecordGridView(QWidget* parent) : QTableView(parent) {
        auto* header = new TwoLineHeader(Qt::Horizontal, this);
        header->setSectionsClickable(true);
        header->setHighlightSections(true);
        setHorizontalHeader(header);
    }

    void setModel(QAbstractItemModel* model) override {
        disconnect(m_fill);
        QTableView::setModel(model);
        if (model)
            m_fill =
                connect(model, &QAbstractItemModel::modelReset, this, [this] { fitColumns(); });
        fitColumns();
    }

private:
    // A column the header stretches over the rest of the grid takes what its values need:
    // the width it was stretched to would stay as its least.
    void fitColumns() {
        const int columns = model() ? model()->columnCount() : 0;
        int stretched = -1;
        if (horizontalHeader()->stretchLastSection())
            for (int c = 0; c < columns; ++c)
                if (!isColumnHidden(c)) stretched = c;
        for (int c = 0; c < columns; ++c) {
            if (isColumnHidden(c)) continue;
            const int width = columnWidth(c);
            resizeColumnToContents(c);
            if (columnWidth(c) < width && c != stretched) setColumnWidth(c, width);
        }
        fitGridColumns(this);
    }

    QMetaObject::Connection m_fill;
};

}  // namespace

QTableView* newRecordGrid(QWidget* parent, const QString& objectName) {
    auto* grid = new RecordGridView(parent);
    if (!objectName.isEmpty()) grid->setObjectName(objectName);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setItemDelegate(new RecordCellDelegate(grid));
    return grid;
}

void setGridColumnWidths(QTableView* grid, const QList<int>& twipWidths) {
    const int columns = grid->model() ? grid->model()->columnCount() : 0;
    for (int c = 0; c < columns && c < twipWidths.size(); ++c) {
        const int width = twips(twipWidths.at(c));
        grid->setColumnHidden(c, width == 0);
        if (width == 0) continue;
        grid->resizeColumnToContents(c);
        if (grid->columnWidth(c) < width) grid->setColumnWidth(c, width);
    }
    fitGridColumns(grid);
}

void widenColumnsToContents(QTreeWidget* list) {
    const QFontMetrics metrics(list->font());
    constexpr int kCellMargins = 12;
    for (int c = 0; c < list->columnCount(); ++c) {
        if (list->isColumnHidden(c)) continue;
        int needed = list->header()->sectionSizeHint(c);
        for (int r = 0; r < list->topLevelItemCount(); ++r) {
            const QTreeWidgetItem* item = list->topLevelItem(r);
            const int icon = item->icon(c).isNull() ? 0 : list->iconSize().width() + 4;
            needed =
                std::max(needed, metrics.horizontalAdvance(item->text(c)) + icon + kCellMargins);
        }
        if (list->columnWidth(c) < needed) list->setColumnWidth(c, needed);
    }
    fitGridColumns(list);
}
