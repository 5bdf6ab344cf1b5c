#include "platform/reports/RenderedReport.h"

#include <QHash>
#include <algorithm>
#include <kainjow/mustache.hpp>

#include "platform/database/Money.h"
#include "platform/reports/ReportError.h"
#include "platform/reports/ReportTemplate.h"

namespace reports {

namespace {

namespace mustache = kainjow::mustache;
using Data = mustache::data;

std::string key(const QString& name) { return name.toLower().toStdString(); }
std::string utf8(const QString& text) { return text.toStdString(); }

// Mustache names are looked up as column names are: without regard to letter case.
// Every key is stored in lower case and every name lowered before the look-up.
class CaseInsensitiveContext : public mustache::basic_context<std::string> {
public:
    explicit CaseInsensitiveContext(const Data* root) { push(root); }

    void push(const Data* data) override { m_items.insert(m_items.begin(), data); }
    void pop() override { m_items.erase(m_items.begin()); }

    const Data* get(const std::string& rawName) const override {
        if (rawName == ".") return m_items.front();
        std::string name = rawName;
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        std::vector<std::string> parts;
        std::string::size_type start = 0;
        for (;;) {
            const auto dot = name.find('.', start);
            parts.push_back(
                name.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
            if (dot == std::string::npos) break;
            start = dot + 1;
        }
        for (const Data* item : m_items) {
            const Data* var = item;
            for (const std::string& part : parts) {
                var = var->is_object() ? var->get(part) : nullptr;
                if (!var) break;
            }
            if (var) return var;
        }
        return nullptr;
    }

    const Data* get_partial(const std::string&) const override { return nullptr; }

private:
    std::vector<const Data*> m_items;
};

QString renderPart(const QString& text, const Data& data) {
    mustache::mustache tmpl{utf8(text)};
    CaseInsensitiveContext context(&data);
    const std::string out = tmpl.render(context);
    if (!tmpl.is_valid()) throw ReportError(QString::fromStdString(tmpl.error_message()));
    return QString::fromStdString(out);
}

// Rows of one query: formatted once, then placed in groups and totalled.
class QueryData {
public:
    explicit QueryData(const QueryResult& result) : m_query(*result.query), m_rows(result.rows) {
        for (const QString& column : m_query.groupBy) m_groupColumns << requireColumn(column);
        for (const QString& column : m_query.sums) m_sumColumns << requireColumn(column);
        for (int r = 0; r < m_rows.recordCount(); ++r) {
            Data row;
            for (int c = 0; c < m_rows.columnCount(); ++c) {
                const QString column = m_rows.columns().at(c);
                row.set(key(column), utf8(columnText(m_query.formatOf(column), m_rows.at(r, c))));
            }
            m_rowData.push_back(std::move(row));
        }
    }

    Data build(QList<GroupOutline>* outline) const {
        QVector<int> all(m_rows.recordCount());
        for (int i = 0; i < all.size(); ++i) all[i] = i;
        return level(all, 0, outline);
    }

private:
    int requireColumn(const QString& column) const {
        const int index = m_rows.columnIndex(column);
        if (index < 0 && m_rows.columnCount() > 0)
            throw ReportError(
                QStringLiteral("The query %1 has no column %2.").arg(m_query.name, column));
        return index;
    }

    // The rows of one group (or of the whole query at depth 0) with their count, totals
    // and inner groups. Groups come in the order their first row comes in the result.
    // A group also carries the columns of its first row, so its heading can show them.
    Data level(const QVector<int>& rows, int depth, QList<GroupOutline>* outline) const {
        Data node = depth > 0 && !rows.isEmpty() ? m_rowData.at(rows.first()) : Data();
        Data list{Data::type::list};
        for (int r : rows) list.push_back(m_rowData.at(r));
        node.set("rows", list);
        node.set("count", utf8(QString::number(rows.size())));
        node.set("totals", totals(rows));

        Data groups{Data::type::list};
        if (depth < m_groupColumns.size() && m_groupColumns.at(depth) >= 0) {
            const int column = m_groupColumns.at(depth);
            const QString name = m_rows.columns().at(column);
            QList<QString> order;
            QHash<QString, QVector<int>> members;
            for (int r : rows) {
                const QString value = db::textOf(m_rows.at(r, column));
                if (!members.contains(value)) order << value;
                members[value] << r;
            }
            for (const QString& value : order) {
                const QVector<int>& groupRows = members.value(value);
                const QString shown =
                    columnText(m_query.formatOf(name), m_rows.at(groupRows.first(), column));
                GroupOutline entry{shown, {}};
                Data group = level(groupRows, depth + 1, outline ? &entry.children : nullptr);
                group.set("key", utf8(shown));
                group.set(key(name), utf8(shown));
                groups.push_back(group);
                if (outline) *outline << entry;
            }
        }
        node.set("groups", groups);
        return node;
    }

    Data totals(const QVector<int>& rows) const {
        Data node;
        for (int i = 0; i < m_sumColumns.size(); ++i) {
            const int column = m_sumColumns.at(i);
            if (column < 0) continue;
            Money sum;
            for (int r : rows) sum += Money::fromVariant(m_rows.at(r, column));
            const QString name = m_rows.columns().at(column);
            const ColumnFormat format = m_query.formatOf(name);
            const QString text = format == ColumnFormat::Number
                                     ? columnText(ColumnFormat::Number, sum.toDouble())
                                     : moneyText(sum);
            node.set(key(name), utf8(text));
        }
        return node;
    }

    const QueryDecl& m_query;
    const db::RecordSet& m_rows;
    QVector<int> m_groupColumns;
    QVector<int> m_sumColumns;
    std::vector<Data> m_rowData;
};

}  // namespace

std::shared_ptr<RenderedReport> renderTemplate(const Template& tmpl,
                                               const QList<QPair<QString, QString>>& values,
                                               const QList<QueryResult>& results) {
    // The body sees everything; page headers and footers see the values and each query's
    // count and totals (not its rows), so that filling them per page stays cheap.
    Data data;
    auto pageData = std::make_shared<Data>();
    for (const auto& [name, text] : values) {
        data.set(key(name), utf8(text));
        pageData->set(key(name), utf8(text));
    }

    auto rendered = std::make_shared<RenderedReport>();
    for (const QueryResult& result : results) {
        QueryData query(result);
        Data built = query.build(rendered->outline.isEmpty() ? &rendered->outline : nullptr);
        Data summary;
        summary.set("count", *built.get("count"));
        summary.set("totals", *built.get("totals"));
        pageData->set(key(result.query->name), summary);
        data.set(key(result.query->name), built);
    }

    rendered->title = tmpl.title;
    rendered->landscape = tmpl.landscape;
    rendered->paper = tmpl.paper;
    try {
        rendered->bodyHtml = renderPart(tmpl.body, data);
    } catch (const ReportError& e) {
        throw ReportError(QStringLiteral("%1: %2").arg(tmpl.fileName, e.message()));
    }
    auto perPage = [pageData](const QString& part) {
        return [pageData, part](int page, int pages) {
            if (part.trimmed().isEmpty()) return QString();
            Data pageValues = *pageData;
            pageValues.set("page", utf8(QString::number(page)));
            pageValues.set("pages", utf8(QString::number(pages)));
            return renderPart(part, pageValues);
        };
    };
    rendered->pageHeader = perPage(tmpl.pageHeader);
    rendered->pageFooter = perPage(tmpl.pageFooter);
    return rendered;
}

}  // namespace reports
