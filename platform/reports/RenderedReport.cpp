#include "platform/reports/RenderedReport.h"

#include <QHash>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/database/Money.h"
#include "platform/reports/ReportError.h"
#include "platform/reports/ReportTemplate.h"
#include "platform/reports/TemplateText.h"

namespace reports {

namespace {

QString key(const QString& name) { return name.toLower(); }

// Names and the values they stand for, the last given of a name winning.
class NamedValues : public TemplateScope {
public:
    void set(const QString& name, TemplateValue value) {
        m_values.insert(key(name), std::move(value));
    }
    TemplateValue value(const TemplateName& name) const override {
        return m_values.value(name.text);
    }

private:
    QHash<QString, TemplateValue> m_values;
};

// A query's or a group's totals: a few names, kept in a plain list (a group is made for
// every patient of a report, and a hash table per group costs more than its search saves).
class Totals : public TemplateScope {
public:
    void set(const QString& lowerName, const QString& text) {
        for (auto& [n, t] : m_totals)
            if (n == lowerName) {
                t = text;
                return;
            }
        m_totals.emplace_back(lowerName, text);
    }
    TemplateValue value(const TemplateName& name) const override {
        for (const auto& [n, t] : m_totals)
            if (n == name.text) return TemplateValue::ofText(t);
        return {};
    }

private:
    std::vector<std::pair<QString, QString>> m_totals;
};

class QueryRows;

// One row of a query: its columns, formatted when the template asks for them.
class RowScope : public TemplateScope {
public:
    RowScope(const QueryRows* query, int row) : m_query(query), m_row(row) {}
    TemplateValue value(const TemplateName& name) const override;

private:
    const QueryRows* m_query;
    int m_row;
};

// A group of a query's rows (or all of them): the rows, their count and totals, the inner
// groups, and for a group the columns of its first row and its value as `key`.
struct GroupScope : public TemplateScope {
    const QueryRows* query = nullptr;
    int firstRow = -1;       // a group's first row; -1 for the query as a whole
    QString keyText;         // the group's value as it prints
    QString groupColumnKey;  // the grouping column, lower case
    QString countText;
    Totals totals;
    std::vector<const TemplateScope*> rows;
    std::vector<std::unique_ptr<GroupScope>> groupScopes;
    std::vector<const TemplateScope*> groups;

    TemplateValue value(const TemplateName& name) const override;
};

// What the page header and footer see of a query: its count and totals.
struct QuerySummary : public TemplateScope {
    QString countText;
    Totals totals;

    TemplateValue value(const TemplateName& name) const override {
        if (name.text == QLatin1String("count")) return TemplateValue::ofText(countText);
        if (name.text == QLatin1String("totals")) return TemplateValue::ofObject(&totals);
        return {};
    }
};

// Rows of one query, placed in groups and totalled; a cell is formatted when it is shown.
class QueryRows {
public:
    QueryRows(const QueryResult& result, const QString& fileName)
        : m_query(*result.query), m_rows(result.rows) {
        for (const QString& column : m_query.groupBy)
            m_groupColumns << requireColumn(column, fileName, m_query.groupLine);
        for (const QString& column : m_query.sums) {
            const int index = requireColumn(column, fileName, m_query.sumLine);
            if (index < 0) continue;
            const QString name = m_rows.columns().at(index);
            m_sums.push_back({index, key(name), m_query.formatOf(name)});
        }
        for (int c = 0; c < m_rows.columnCount(); ++c) {
            m_columnOf.insert(key(m_rows.columns().at(c)), c);
            m_formats.push_back(m_query.formatOf(m_rows.columns().at(c)));
        }
        m_rowScopes.reserve(static_cast<std::size_t>(m_rows.recordCount()));
        for (int r = 0; r < m_rows.recordCount(); ++r) m_rowScopes.emplace_back(this, r);
    }

    // The whole query as the body sees it, with the group outline of its groups.
    std::unique_ptr<GroupScope> build(QList<GroupOutline>* outline) const {
        QVector<int> all(m_rows.recordCount());
        for (int i = 0; i < all.size(); ++i) all[i] = i;
        return level(all, 0, outline);
    }

    // A value in place, not copied.
    const QVariant& valueAt(int row, int column) const { return m_rows.row(row).at(column); }

    TemplateValue cell(int row, const TemplateName& name) const {
        const int column = columnOf(name);
        if (column < 0) return {};
        return TemplateValue::ofText(
            columnText(m_formats[static_cast<std::size_t>(column)], valueAt(row, column)));
    }

private:
    // The column of a name, found once per name and kept under its number; -1 for none.
    int columnOf(const TemplateName& name) const {
        const auto id = static_cast<std::size_t>(name.id);
        if (id >= m_columnOfId.size()) m_columnOfId.resize(id + 1, kNotLookedUp);
        if (m_columnOfId[id] == kNotLookedUp) m_columnOfId[id] = m_columnOf.value(name.text, -1);
        return m_columnOfId[id];
    }

    // A column "group:" or "sum:" names, on that line of the template's file.
    int requireColumn(const QString& column, const QString& fileName, int line) const {
        const int index = m_rows.columnIndex(column);
        if (index < 0 && m_rows.columnCount() > 0)
            throw ReportError(QStringLiteral("%1, line %2: The query %3 has no column %4.")
                                  .arg(fileName)
                                  .arg(line)
                                  .arg(m_query.name, column));
        return index;
    }

    bool isInnermost(int depth) const {
        return depth >= m_groupColumns.size() || m_groupColumns.at(depth) < 0;
    }

    // The rows of one group (or of the whole query at depth 0) with their count, totals
    // and inner groups. Groups come in the order their first row comes in the result.
    std::unique_ptr<GroupScope> level(const QVector<int>& rows, int depth,
                                      QList<GroupOutline>* outline) const {
        auto node = std::make_unique<GroupScope>();
        node->query = this;
        if (depth > 0 && !rows.isEmpty()) node->firstRow = rows.first();
        if (!isInnermost(depth)) {
            const int column = m_groupColumns.at(depth);
            const QString name = m_rows.columns().at(column);
            // Each value's rows, in the order of its first row. Rows sorted by the column come
            // group after group: a row of the group of the row before is placed without a
            // look-up.
            std::vector<std::pair<QString, QVector<int>>> members;
            QHash<QString, std::size_t> memberOf;
            std::size_t current = 0;
            for (int r : rows) {
                const QString value = db::textOf(valueAt(r, column));
                if (members.empty() || members[current].first != value) {
                    auto found = memberOf.constFind(value);
                    if (found == memberOf.cend()) {
                        found = memberOf.insert(value, members.size());
                        members.push_back({value, {}});
                    }
                    current = *found;
                }
                members[current].second.append(r);
            }
            const QString columnKey = key(name);
            const ColumnFormat format = m_query.formatOf(name);
            for (const auto& member : members) {
                const QVector<int>& groupRows = member.second;
                GroupOutline entry{columnText(format, valueAt(groupRows.first(), column)), {}};
                auto group = level(groupRows, depth + 1, outline ? &entry.children : nullptr);
                group->keyText = entry.text;
                group->groupColumnKey = columnKey;
                node->groups.push_back(group.get());
                node->groupScopes.push_back(std::move(group));
                if (outline) *outline << entry;
            }
        }
        node->rows.reserve(static_cast<std::size_t>(rows.size()));
        for (int r : rows) node->rows.push_back(&m_rowScopes[static_cast<std::size_t>(r)]);
        node->countText = QString::number(rows.size());
        totalsOf(rows, &node->totals);
        return node;
    }

    // A sum past the limit prints as an amount's does ("over 999,999,999,999.99"), whatever
    // the column's format: the value beyond the limit has no number to print.
    void totalsOf(const QVector<int>& rows, Totals* totals) const {
        for (const SumColumn& column : m_sums) {
            Money sum;
            for (int r : rows) sum += Money::fromVariant(valueAt(r, column.index));
            const bool asNumber = column.format == ColumnFormat::Number && !sum.isBeyondLimit();
            totals->set(column.key, asNumber ? columnText(ColumnFormat::Number, sum.toDouble())
                                             : moneyText(sum));
        }
    }

    struct SumColumn {
        int index;
        QString key;
        ColumnFormat format;
    };

    const QueryDecl& m_query;
    const db::RecordSet& m_rows;
    QVector<int> m_groupColumns;
    std::vector<SumColumn> m_sums;
    QHash<QString, int> m_columnOf;  // lower-case name to its last column of that name
    static constexpr int kNotLookedUp = -2;
    mutable std::vector<int> m_columnOfId;  // by name number: the column, -1 none
    std::vector<ColumnFormat> m_formats;
    std::vector<RowScope> m_rowScopes;
};

TemplateValue RowScope::value(const TemplateName& name) const { return m_query->cell(m_row, name); }

// A group's value and grouping column come first, then its own lists, count and totals,
// then its first row's columns.
TemplateValue GroupScope::value(const TemplateName& name) const {
    if (firstRow >= 0) {
        if (name.text == QLatin1String("key") || name.text == groupColumnKey)
            return TemplateValue::ofText(keyText);
    }
    if (name.text == QLatin1String("rows")) return TemplateValue::ofList(&rows);
    if (name.text == QLatin1String("count")) return TemplateValue::ofText(countText);
    if (name.text == QLatin1String("totals")) return TemplateValue::ofObject(&totals);
    if (name.text == QLatin1String("groups")) return TemplateValue::ofList(&groups);
    return firstRow >= 0 ? query->cell(firstRow, name) : TemplateValue();
}

TemplateText compiled(const Template& tmpl, const QString& part) {
    try {
        return TemplateText::compile(part);
    } catch (const ReportError& e) {
        throw ReportError(QStringLiteral("%1: %2").arg(tmpl.fileName, e.message()));
    }
}

// The page header's and footer's data: the values, each query's count and totals, and the
// page numbers.
struct PageData {
    NamedValues values;
    std::vector<std::unique_ptr<QuerySummary>> summaries;
};

class PageScope : public TemplateScope {
public:
    PageScope(const NamedValues& values, int page, int pages)
        : m_values(values), m_page(QString::number(page)), m_pages(QString::number(pages)) {}
    TemplateValue value(const TemplateName& name) const override {
        if (name.text == QLatin1String("page")) return TemplateValue::ofText(m_page);
        if (name.text == QLatin1String("pages")) return TemplateValue::ofText(m_pages);
        return m_values.value(name);
    }

private:
    const NamedValues& m_values;
    QString m_page, m_pages;
};

}  // namespace

std::shared_ptr<RenderedReport> renderTemplate(const Template& tmpl,
                                               const QList<QPair<QString, QString>>& values,
                                               const QList<QueryResult>& results) {
    // The body sees everything; page headers and footers see the values and each query's
    // count and totals (not its rows), so that filling them per page stays cheap.
    NamedValues data;
    auto pageData = std::make_shared<PageData>();
    for (const auto& [name, text] : values) {
        data.set(name, TemplateValue::ofText(text));
        pageData->values.set(name, TemplateValue::ofText(text));
    }

    auto rendered = std::make_shared<RenderedReport>();
    std::vector<std::unique_ptr<QueryRows>> queries;
    std::vector<std::unique_ptr<GroupScope>> built;
    for (const QueryResult& result : results) {
        queries.push_back(std::make_unique<QueryRows>(result, tmpl.fileName));
        built.push_back(
            queries.back()->build(rendered->outline.isEmpty() ? &rendered->outline : nullptr));
        auto summary = std::make_unique<QuerySummary>();
        summary->countText = built.back()->countText;
        summary->totals = built.back()->totals;
        pageData->values.set(result.query->name, TemplateValue::ofObject(summary.get()));
        pageData->summaries.push_back(std::move(summary));
        data.set(result.query->name, TemplateValue::ofObject(built.back().get()));
    }

    rendered->title = tmpl.title;
    rendered->landscape = tmpl.landscape;
    rendered->paper = tmpl.paper;
    rendered->bodyHtml = compiled(tmpl, tmpl.body).render(data);
    auto perPage = [pageData](const TemplateText& part, bool empty) {
        return [pageData, part, empty](int page, int pages) {
            if (empty) return QString();
            return part.render(PageScope(pageData->values, page, pages));
        };
    };
    rendered->pageHeader =
        perPage(compiled(tmpl, tmpl.pageHeader), tmpl.pageHeader.trimmed().isEmpty());
    rendered->pageFooter =
        perPage(compiled(tmpl, tmpl.pageFooter), tmpl.pageFooter.trimmed().isEmpty());
    return rendered;
}

}  // namespace reports
