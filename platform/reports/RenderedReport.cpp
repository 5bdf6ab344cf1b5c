#include "platform/reports/RenderedReport.h"

#include <QHash>
#include <algorithm>
#include <kainjow/mustache.hpp>
#include <unordered_map>
#include <vector>

#include "platform/database/Money.h"
#include "platform/reports/ReportError.h"
#include "platform/reports/ReportTemplate.h"

namespace reports {

namespace {

namespace mustache = kainjow::mustache;
using Data = mustache::data;

std::string key(const QString& name) { return name.toLower().toStdString(); }
std::string utf8(const QString& text) { return text.toStdString(); }

// A row is shown by its innermost group's list of rows; the lists of the levels above hold a
// stand-in for it, which the context replaces with the row. No row is copied.
using StandIns = std::unordered_map<const Data*, const Data*>;

// Mustache names are looked up as column names are: without regard to letter case.
// Every key is stored in lower case and every name lowered before the look-up.
class CaseInsensitiveContext : public mustache::basic_context<std::string> {
public:
    CaseInsensitiveContext(const Data* root, const StandIns& standIns) : m_standIns(standIns) {
        push(root);
    }

    void push(const Data* data) override {
        const auto standIn = m_standIns.find(data);
        m_items.insert(m_items.begin(), standIn == m_standIns.end() ? data : standIn->second);
    }
    void pop() override { m_items.erase(m_items.begin()); }

    const Data* get(const std::string& rawName) const override {
        if (rawName == ".") return m_items.front();
        for (const Data* item : m_items) {
            const Data* var = item;
            for (const std::string& part : partsOf(rawName)) {
                var = var->is_object() ? var->get(part) : nullptr;
                if (!var) break;
            }
            if (var) return var;
        }
        return nullptr;
    }

    const Data* get_partial(const std::string&) const override { return nullptr; }

private:
    // The name lowered and split at its dots; a template names the same few values once per
    // row, so each name is split once.
    const std::vector<std::string>& partsOf(const std::string& rawName) const {
        const auto known = m_parts.find(rawName);
        if (known != m_parts.end()) return known->second;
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
        return m_parts.emplace(rawName, std::move(parts)).first->second;
    }

    const StandIns& m_standIns;
    std::vector<const Data*> m_items;
    mutable std::unordered_map<std::string, std::vector<std::string>> m_parts;
};

// A list of `size` items to be filled in place with itemOf. The template library's lists copy
// what they are given, and grow by copying every item they hold; a list made at its size and
// filled in place copies no row.
Data listOf(std::size_t size) { return Data(mustache::basic_list<std::string>(size, Data(false))); }

// The library lends a list's items out only as const; the items are the list's own.
Data& itemOf(Data& list, std::size_t index) { return const_cast<Data&>(list.list_value()[index]); }

// The library's HTML escape, with the runs between the characters it replaces appended whole
// rather than a character at a time.
std::string escapeHtml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    std::string::size_type from = 0;
    for (std::string::size_type i = 0; i < text.size(); ++i) {
        const char* entity = nullptr;
        switch (text[i]) {
            case '&':
                entity = "&amp;";
                break;
            case '<':
                entity = "&lt;";
                break;
            case '>':
                entity = "&gt;";
                break;
            case '"':
                entity = "&quot;";
                break;
            case '\'':
                entity = "&apos;";
                break;
            default:
                continue;
        }
        out.append(text, from, i - from).append(entity);
        from = i + 1;
    }
    return out.append(text, from, std::string::npos);
}

// Where the library puts the filled text: a string, without a string stream's copies.
struct TextSink {
    std::string text;
    TextSink& operator<<(const std::string& piece) {
        text += piece;
        return *this;
    }
};

QString renderPart(const QString& text, const Data& data, const StandIns& standIns = {}) {
    mustache::mustache tmpl{utf8(text)};
    tmpl.set_custom_escape(escapeHtml);
    CaseInsensitiveContext context(&data, standIns);
    TextSink out;
    tmpl.render(context, out);
    if (!tmpl.is_valid()) throw ReportError(QString::fromStdString(tmpl.error_message()));
    return QString::fromStdString(out.text);
}

// Rows of one query: formatted once, then placed in groups and totalled.
class QueryData {
public:
    QueryData(const QueryResult& result, StandIns& standIns)
        : m_query(*result.query), m_rows(result.rows), m_standIns(standIns) {
        for (const QString& column : m_query.groupBy) m_groupColumns << requireColumn(column);
        for (const QString& column : m_query.sums) m_sumColumns << requireColumn(column);
        const int columns = m_rows.columnCount();
        std::vector<std::string> keys;
        std::vector<ColumnFormat> formats;
        for (const QString& column : m_rows.columns()) {
            keys.push_back(key(column));
            formats.push_back(m_query.formatOf(column));
        }
        m_rowData.reserve(static_cast<std::size_t>(m_rows.recordCount()));
        m_shownAt.resize(static_cast<std::size_t>(m_rows.recordCount()), nullptr);
        for (int r = 0; r < m_rows.recordCount(); ++r) {
            Data row;
            for (int c = 0; c < columns; ++c)
                row[keys[c]] = Data(utf8(columnText(formats[c], m_rows.at(r, c))));
            m_rowData.push_back(std::move(row));
        }
    }

    // Builds the query's data once; its rows are taken over by the lists that show them.
    // Call once.
    Data build(QList<GroupOutline>* outline) {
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

    bool isInnermost(int depth) const {
        return depth >= m_groupColumns.size() || m_groupColumns.at(depth) < 0;
    }

    // The rows of one group (or of the whole query at depth 0) with their count, totals
    // and inner groups. Groups come in the order their first row comes in the result.
    // A group also carries the columns of its first row, so its heading can show them.
    // The innermost level's list takes its rows over; the inner groups are built before this
    // level's list, which then holds stand-ins for rows already in place.
    Data level(const QVector<int>& rows, int depth, QList<GroupOutline>* outline) {
        Data node = depth > 0 && !rows.isEmpty() ? m_rowData.at(rows.first()) : Data();
        Data groups = listOf(0);
        if (!isInnermost(depth)) {
            const int column = m_groupColumns.at(depth);
            const QString name = m_rows.columns().at(column);
            QList<QString> order;
            QHash<QString, QVector<int>> members;
            for (int r : rows) {
                const QString value = db::textOf(m_rows.at(r, column));
                if (!members.contains(value)) order << value;
                members[value] << r;
            }
            groups = listOf(static_cast<std::size_t>(order.size()));
            for (qsizetype i = 0; i < order.size(); ++i) {
                const QVector<int>& groupRows = members.value(order.at(i));
                const QString shown =
                    columnText(m_query.formatOf(name), m_rows.at(groupRows.first(), column));
                GroupOutline entry{shown, {}};
                Data group = level(groupRows, depth + 1, outline ? &entry.children : nullptr);
                group["key"] = Data(utf8(shown));
                group[key(name)] = Data(utf8(shown));
                itemOf(groups, static_cast<std::size_t>(i)) = std::move(group);
                if (outline) *outline << entry;
            }
        }

        Data list = listOf(static_cast<std::size_t>(rows.size()));
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const auto r = static_cast<std::size_t>(rows.at(i));
            Data& item = itemOf(list, static_cast<std::size_t>(i));
            if (isInnermost(depth)) {
                item = std::move(m_rowData.at(r));
                m_shownAt[r] = &item;
            } else {
                m_standIns.emplace(&item, m_shownAt[r]);
            }
        }
        node["rows"] = std::move(list);
        node["count"] = Data(utf8(QString::number(rows.size())));
        node["totals"] = totals(rows);
        node["groups"] = std::move(groups);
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
    StandIns& m_standIns;
    std::vector<Data> m_rowData;
    std::vector<const Data*> m_shownAt;  // each row's place in its innermost list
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
    StandIns standIns;
    for (const QueryResult& result : results) {
        QueryData query(result, standIns);
        Data built = query.build(rendered->outline.isEmpty() ? &rendered->outline : nullptr);
        Data summary;
        summary.set("count", *built.get("count"));
        summary.set("totals", *built.get("totals"));
        pageData->set(key(result.query->name), summary);
        data[key(result.query->name)] = std::move(built);
    }

    rendered->title = tmpl.title;
    rendered->landscape = tmpl.landscape;
    rendered->paper = tmpl.paper;
    try {
        rendered->bodyHtml = renderPart(tmpl.body, data, standIns);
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
