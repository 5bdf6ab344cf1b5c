/*
 * Reads a report template's text into a Template. Parser walks the file one line at a time. A
 * bracketed heading switches the section ([report], [parameters], [query Name], [page header],
 * [body] or [page footer]), and every other line goes to the handler of the current section. A
 * query's gathered text is closed by the next heading or by the end of the file. It then becomes
 * either a procedure call with its arguments or SQL, and the :Name values it binds are recorded
 * with their file lines. check runs once the whole file has been read: it resolves those names
 * against every parameter and built-in value, and compiles the three page texts as Mustache. Each
 * mistake becomes a ReportError naming the file and, where one is known, the line.
 */
#include "platform/reports/ReportTemplate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>

#include "platform/database/BlankTrim.h"
#include "platform/reports/ReportError.h"
#include "platform/reports/SqlScan.h"
#include "platform/reports/TemplateText.h"

namespace reports {

namespace {

// None is the state before the first heading.
enum class Section { None, Report, Parameters, Query, PageHeader, Body, PageFooter };

// The text of a section as it is gathered, with the file's line of each of its lines.
struct SectionText {
    QString text;
    // lines[i] is the file's line of text line i+1, so a position in the gathered text can be
    // traced back to the file.
    QList<int> lines;

    void add(const QString& line, int fileLine) {
        text += line + QLatin1Char('\n');
        lines << fileLine;
    }
    // The file's line of a line of the text (from 1).
    int lineOfTextLine(int textLine) const {
        // 0 makes failAt report the file without a line.
        if (lines.isEmpty()) return 0;
        return lines.at(qBound(1, textLine, static_cast<int>(lines.size())) - 1);
    }
    // The file's line of a position in the text.
    int lineAt(qsizetype at) const {
        return lineOfTextLine(
            1 + static_cast<int>(QStringView(text).left(at).count(QLatin1Char('\n'))));
    }
};

class Parser {
public:
    Parser(const QString& text, const QString& fileName) : m_text(text) {
        m_result.fileName = fileName;
    }

    Template run() {
        // Empty lines are kept so that m_line stays equal to the file's line number; the chop
        // handles CRLF files.
        const QStringList lines = m_text.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            m_line = i + 1;
            QString line = lines.at(i);
            if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
            if (startSection(line)) continue;
            addLine(line);
        }
        // The last query has no following heading to close it. m_line is then set to 0, so check's
        // own failures name no line.
        finishQuery();
        m_line = 0;
        check();
        return m_result;
    }

private:
    // A mistake on the line being read.
    [[noreturn]] void fail(const QString& message) const { failAt(m_line, message); }

    // A mistake on a line of the file (from 1); 0 for one that is on no line.
    [[noreturn]] void failAt(int line, const QString& message) const {
        if (line > 0)
            throw ReportError(
                QStringLiteral("%1, line %2: %3").arg(m_result.fileName).arg(line).arg(message));
        throw ReportError(QStringLiteral("%1: %2").arg(m_result.fileName, message));
    }

    bool startSection(const QString& line) {
        // Accepts one word, or a word and an identifier, with blanks allowed inside the brackets,
        // as in "[ query  Census ]".
        static const QRegularExpression header(
            QStringLiteral("^\\[\\s*([A-Za-z]+(?:\\s+[A-Za-z_][A-Za-z0-9_]*)?)\\s*\\]\\s*$"));
        const QRegularExpressionMatch m = header.match(line);
        if (!m.hasMatch()) return false;
        // simplified collapses runs of blanks, so the split yields clean words.
        const QStringList words = m.captured(1).simplified().split(QLatin1Char(' '));
        const QString kind = words.first().toLower();
        Section next = Section::None;
        QString queryName;
        if (words.size() == 1 && kind == QLatin1String("report"))
            next = Section::Report;
        else if (words.size() == 1 && kind == QLatin1String("parameters"))
            next = Section::Parameters;
        else if (words.size() == 1 && kind == QLatin1String("body"))
            next = Section::Body;
        else if (words.size() == 2 && kind == QLatin1String("page") &&
                 words.at(1).toLower() == QLatin1String("header"))
            next = Section::PageHeader;
        else if (words.size() == 2 && kind == QLatin1String("page") &&
                 words.at(1).toLower() == QLatin1String("footer"))
            next = Section::PageFooter;
        else if (words.size() == 2 && kind == QLatin1String("query")) {
            next = Section::Query;
            queryName = words.at(1);
        } else {
            return false;  // a line of HTML that happens to look like a section name
        }
        // The open query is closed at every heading, whatever section follows.
        finishQuery();
        m_section = next;
        if (next == Section::Query) {
            // Query names must be unique, compared case-insensitively.
            for (const QueryDecl& q : m_result.queries)
                if (q.name.compare(queryName, Qt::CaseInsensitive) == 0)
                    fail(QStringLiteral("The query %1 is declared twice.").arg(queryName));
            m_query = QueryDecl();
            m_query.name = queryName;
            m_queryText = {};
            // Kept for the "no text" error, which has no text line to point at.
            m_queryLine = m_line;
            m_inQuery = true;
        }
        return true;
    }

    void addLine(const QString& line) {
        const QString trimmed = line.trimmed();
        switch (m_section) {
            case Section::None:
                // Only blank lines and # comments may come before the first heading.
                if (!trimmed.isEmpty() && !trimmed.startsWith(QLatin1Char('#')))
                    fail(QStringLiteral("Text before the first section."));
                return;
            case Section::Report:
                if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'))) return;
                reportSetting(trimmed);
                return;
            case Section::Parameters:
                if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'))) return;
                parameter(trimmed);
                return;
            case Section::Query:
                // Blank lines stay in a query's text; # lines are dropped there but kept in the
                // page sections, which are template text.
                if (trimmed.startsWith(QLatin1Char('#'))) return;
                // Only group, sum and format are directives; any other "x: y" line, such as SQL
                // binding a :Name, is kept as statement text.
                if (queryDirective(trimmed)) return;
                m_queryText.add(line, m_line);
                return;
            case Section::PageHeader:
                m_header.add(line, m_line);
                return;
            case Section::Body:
                m_body.add(line, m_line);
                return;
            case Section::PageFooter:
                m_footer.add(line, m_line);
                return;
        }
    }

    static bool splitSetting(const QString& line, QString* key, QString* value) {
        const int colon = static_cast<int>(line.indexOf(QLatin1Char(':')));
        // A missing colon, or one at position 0 (an empty key), is not a setting.
        if (colon <= 0) return false;
        *key = line.left(colon).trimmed().toLower();
        *value = line.mid(colon + 1).trimmed();
        return true;
    }

    void reportSetting(const QString& line) {
        QString key, value;
        if (!splitSetting(line, &key, &value)) fail(QStringLiteral("Expected \"setting: value\"."));
        if (key == QLatin1String("title")) {
            m_result.title = value;
        } else if (key == QLatin1String("database")) {
            // The database must pass isHospitalDatabase; the value is stored as written.
            if (!isHospitalDatabase(value))
                fail(QStringLiteral("%1 is not a hospital database.").arg(value));
            m_result.database = value;
        } else if (key == QLatin1String("orientation")) {
            if (value.compare(QLatin1String("landscape"), Qt::CaseInsensitive) == 0)
                m_result.landscape = true;
            else if (value.compare(QLatin1String("portrait"), Qt::CaseInsensitive) == 0)
                m_result.landscape = false;
            else
                fail(QStringLiteral("The orientation is portrait or landscape."));
        } else if (key == QLatin1String("paper")) {
            // Paper names are matched case-insensitively.
            const QString p = value.toLower();
            if (p == QLatin1String("letter"))
                m_result.paper = QPageSize::Letter;
            else if (p == QLatin1String("legal"))
                m_result.paper = QPageSize::Legal;
            else if (p == QLatin1String("a4"))
                m_result.paper = QPageSize::A4;
            else
                fail(QStringLiteral("The paper is letter, legal or a4."));
        } else {
            fail(QStringLiteral("Unknown report setting \"%1\".").arg(key));
        }
    }

    void parameter(const QString& line) {
        static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        QString paramName = line;
        ParameterKind kind = ParameterKind::Text;
        // A parameter without a colon is text.
        const int colon = static_cast<int>(line.indexOf(QLatin1Char(':')));
        if (colon >= 0) {
            paramName = line.left(colon).trimmed();
            if (!parameterKindFromName(line.mid(colon + 1), &kind))
                fail(QStringLiteral("A parameter is text, date or number."));
        }
        if (!name.match(paramName).hasMatch())
            fail(QStringLiteral("\"%1\" is not a parameter name.").arg(paramName));
        // parameterIndex compares case-insensitively, so "Ward" and "ward" clash.
        if (m_result.parameterIndex(paramName) >= 0)
            fail(QStringLiteral("The parameter %1 is declared twice.").arg(paramName));
        // Built-in names are reserved case-insensitively; "username" is refused.
        for (const QString& builtIn : builtInValueNames())
            if (builtIn.compare(paramName, Qt::CaseInsensitive) == 0)
                fail(QStringLiteral("%1 is a built-in value; give the parameter another name.")
                         .arg(paramName));
        m_result.parameters << ParameterDecl{paramName, kind};
    }

    static QStringList nameList(const QString& text) {
        QStringList names;
        // Blank entries are dropped: "A, ,B" gives [A, B].
        for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (!part.trimmed().isEmpty()) names << part.trimmed();
        return names;
    }

    bool queryDirective(const QString& line) {
        QString key, value;
        if (!splitSetting(line, &key, &value)) return false;
        if (key == QLatin1String("group")) {
            m_query.groupBy = nameList(value);
            m_query.groupLine = m_line;
        } else if (key == QLatin1String("sum")) {
            m_query.sums = nameList(value);
            m_query.sumLine = m_line;
        } else if (key == QLatin1String("format")) {
            for (const QString& item : nameList(value)) {
                // Each item is a column and a kind, as in "Total money".
                const QStringList words = item.simplified().split(QLatin1Char(' '));
                ColumnFormat format;
                if (words.size() != 2 || !columnFormatFromName(words.at(1), &format))
                    fail(QStringLiteral(
                        "Expected \"format: Column money|number|date|datetime|time|text, ...\"."));
                // Keyed by the lower-cased column; a later item for the same column replaces the
                // earlier one.
                m_query.formats.insert(words.at(0).toLower(), format);
            }
        } else {
            return false;
        }
        return true;
    }

    void finishQuery() {
        if (!m_inQuery) return;
        m_inQuery = false;
        // The statement without the blanks around it; its positions are read back to the
        // file's lines through `lineAt`.
        const qsizetype lead = firstNonSpace(m_queryText.text);
        const QString text = m_queryText.text.trimmed();
        const auto lineAt = [&](qsizetype at) { return m_queryText.lineAt(lead + at); };
        if (text.isEmpty())
            failAt(m_queryLine, QStringLiteral("The query %1 has no text.").arg(m_query.name));
        // Matches call DATABASE.procedure(...) with an optional semicolon. DotMatchesEverything
        // lets the arguments span lines.
        static const QRegularExpression call(
            QStringLiteral(
                "^call\\s+([A-Za-z_][A-Za-z0-9_]*\\.[A-Za-z_][A-Za-z0-9_]*)\\s*\\((.*)\\)\\s*;?$"),
            QRegularExpression::CaseInsensitiveOption |
                QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch m = call.match(text);
        if (m.hasMatch()) {
            m_query.procedure = m.captured(1);
            // The part before the dot must be a hospital database.
            if (!isHospitalDatabase(m_query.procedure.section(QLatin1Char('.'), 0, 0)))
                failAt(lineAt(m.capturedStart(1)),
                       QStringLiteral("The procedure %1 does not name a hospital database.")
                           .arg(m_query.procedure));
            m_query.arguments = callArguments(
                m.captured(2), [&](qsizetype at) { return lineAt(m.capturedStart(2) + at); });
        } else if (text.startsWith(QLatin1String("call"), Qt::CaseInsensitive) &&
                   (text.size() == 4 || text.at(4).isSpace())) {
            failAt(
                lineAt(0),
                QStringLiteral("Expected \"call DATABASE.procedure(:Name, ...)\" in the query %1.")
                    .arg(m_query.name));
        } else {
            // "{BLANKS}" names the white space the program's numbers are read without
            // (TRIM(column, {BLANKS})), as the schema's scripts name it.
            m_query.sql = db::withBlankCharacters(text);
            // Scans the text as written, not the rewritten one, so token positions map back to
            // file lines. A "?" is refused, and each :Name is recorded for check.
            for (const SqlToken& t : db::scanSql(text)) {
                if (t.kind == SqlToken::Positional)
                    failAt(lineAt(t.start),
                           QStringLiteral("The query %1 binds its values by name (:Name), not with "
                                          "\"?\".")
                               .arg(m_query.name));
                if (t.kind == SqlToken::Parameter)
                    m_references << Reference{m_query.name, t.first, lineAt(t.start)};
            }
        }
        // Call queries and SQL queries alike are appended here.
        m_result.queries << m_query;
    }

    static qsizetype firstNonSpace(const QString& text) {
        qsizetype at = 0;
        while (at < text.size() && text.at(at).isSpace()) ++at;
        return at;
    }

    // The arguments of a call; `lineAt` gives the file's line of a position in the text.
    QList<CallArgument> callArguments(const QString& text,
                                      const std::function<int(qsizetype)>& lineAt) {
        QList<CallArgument> arguments;
        QStringList parts;
        QList<qsizetype> starts;  // where each part begins in the text
        QString current;
        bool quoted = false;
        qsizetype quoteAt = 0;
        starts << 0;
        // Splits on commas outside single quotes. A doubled quote toggles twice, so 'it''s' stays
        // one quoted argument.
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c == QLatin1Char('\'')) {
                quoted = !quoted;
                if (quoted) quoteAt = i;
            }
            if (c == QLatin1Char(',') && !quoted) {
                parts << current;
                current.clear();
                starts << i + 1;
            } else {
                current += c;
            }
        }
        if (quoted)
            failAt(lineAt(quoteAt),
                   QStringLiteral("An unclosed quote in the call of %1.").arg(m_query.name));
        // "()" gives no arguments. A trailing comma, as in "(:A,)", adds an empty part, which then
        // fails as no argument.
        if (!current.trimmed().isEmpty() || !parts.isEmpty()) parts << current;
        static const QRegularExpression reference(QStringLiteral("^:([A-Za-z_][A-Za-z0-9_]*)$"));
        static const QRegularExpression literal(QStringLiteral("^'(.*)'$"),
                                                QRegularExpression::DotMatchesEverythingOption);
        for (int index = 0; index < parts.size(); ++index) {
            const QString& raw = parts.at(index);
            const QString part = raw.trimmed();
            // The line of the part's first non-blank character.
            const int line = lineAt(starts.at(index) + firstNonSpace(raw));
            CallArgument argument;
            QRegularExpressionMatch m;
            bool isNumber = false;
            // The forms are tried in the order reference, quoted text, NULL, number. So "42"
            // becomes the number 42 and "'42'" becomes the text 42.
            const double number = part.toDouble(&isNumber);
            if ((m = reference.match(part)).hasMatch()) {
                argument.parameter = m.captured(1);
                m_references << Reference{m_query.name, argument.parameter, line};
            } else if ((m = literal.match(part)).hasMatch()) {
                // Inside quotes, '' stands for one quote.
                argument.literal = m.captured(1).replace(QStringLiteral("''"), QStringLiteral("'"));
            } else if (part.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) {
                // A null QVariant, bound as NULL.
                argument.literal = QVariant();
            } else if (isNumber) {
                argument.literal = number;
            } else {
                failAt(line, QStringLiteral(
                                 "\"%1\" is no argument: write :Name, 'text', a number or NULL.")
                                 .arg(part));
            }
            arguments << argument;
        }
        return arguments;
    }

    bool knownValue(const QString& name) const {
        // Declared parameters come first.
        if (m_result.parameterIndex(name) >= 0) return true;
        // Page numbers exist only on the page; every other built-in value can be bound.
        if (name.compare(QLatin1String("Page"), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1String("Pages"), Qt::CaseInsensitive) == 0)
            return false;
        for (const QString& builtIn : builtInValueNames())
            if (builtIn.compare(name, Qt::CaseInsensitive) == 0) return true;
        return false;
    }

    void checkMustache(const SectionText& part, const QString& name) const {
        try {
            // Compiled only to check the syntax; the result is thrown away. e.line() counts lines
            // of the section's text, and lineOfTextLine maps them back to the file.
            TemplateText::compile(part.text);
        } catch (const TemplateSyntaxError& e) {
            failAt(part.lineOfTextLine(e.line()),
                   QStringLiteral("The %1 is not a valid Mustache template: %2")
                       .arg(name, e.reason()));
        }
    }

    // Runs once the whole file is read: a query may use a parameter declared below it.
    void check() {
        // Runs after the whole file has been read, so a reference to a parameter declared further
        // down still resolves.
        for (const Reference& r : m_references)
            if (!knownValue(r.name))
                failAt(r.line, QStringLiteral("The query %1 uses :%2, which is neither a parameter "
                                              "nor a built-in value.")
                                   .arg(r.query, r.name));
        m_result.pageHeader = m_header.text;
        m_result.body = m_body.text;
        m_result.pageFooter = m_footer.text;
        // m_line is 0 here, so this message names no line.
        if (m_result.body.trimmed().isEmpty()) fail(QStringLiteral("The template has no [body]."));
        // The header and footer may be empty, but they are still checked.
        checkMustache(m_header, QStringLiteral("page header"));
        checkMustache(m_body, QStringLiteral("body"));
        checkMustache(m_footer, QStringLiteral("page footer"));
    }

    // A ":Name" a query binds, and the file's line it is on.
    struct Reference {
        QString query;
        QString name;
        int line = 0;
    };

    QString m_text;
    Template m_result;
    Section m_section = Section::None;
    QueryDecl m_query;
    // Needed for the "no text" error.
    int m_queryLine = 0;  // the line of the query's section heading
    SectionText m_queryText;
    SectionText m_header, m_body, m_footer;
    QList<Reference> m_references;
    // True from a query heading until the next heading or the end of the file; finishQuery does
    // nothing while it is false.
    bool m_inQuery = false;
    // The 1-based line being read; 0 once reading is done.
    int m_line = 0;
};

}  // namespace

// Case-insensitive; -1 when there is no such parameter.
int Template::parameterIndex(const QString& name) const {
    for (int i = 0; i < parameters.size(); ++i)
        if (parameters.at(i).name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

Template Template::parse(const QString& text, const QString& fileName) {
    return Parser(text, fileName).run();
}

Template Template::load(const QString& path) {
    const QString resolved = resolveTemplatePath(path);
    // An empty result from resolveTemplatePath means there is no such file.
    if (resolved.isEmpty())
        throw ReportError(QStringLiteral("The report template %1 does not exist.")
                              .arg(QDir::toNativeSeparators(path)));
    QFile file(resolved);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("The report template %1 cannot be read: %2")
                              .arg(QDir::toNativeSeparators(resolved), file.errorString()));
    // Read as UTF-8. Only the file name, without its folder, becomes fileName and prefixes parse
    // errors.
    return parse(QString::fromUtf8(file.readAll()), QFileInfo(resolved).fileName());
}

const QStringList& builtInValueNames() {
    // Page and Pages are reserved as parameter names, but knownValue keeps queries from binding
    // them.
    static const QStringList names = {
        QStringLiteral("HospCompany"),  QStringLiteral("HospAddress1"),
        QStringLiteral("SessionKey"),   QStringLiteral("UserName"),
        QStringLiteral("EmployeeCode"), QStringLiteral("ReportTitle"),
        QStringLiteral("PrintDate"),    QStringLiteral("Page"),
        QStringLiteral("Pages")};
    return names;
}

QString resolveTemplatePath(const QString& path) {
    // Backslashes become slashes before conversion, so a Windows-style path resolves on any
    // platform. The result is empty unless the path is an existing regular file, so a folder gives
    // empty.
    const QString normalised =
        QDir::fromNativeSeparators(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
    return QFileInfo(normalised).isFile() ? normalised : QString();
}

}  // namespace reports
