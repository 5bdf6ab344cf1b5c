/*
 * Holds a report template with its parameter values, two texts and an environment, and turns them
 * into a RenderedReport. The constructor lists the tables of the template's own database that its
 * queries name, and each of them can then be given another location. render() runs every query and
 * hands the rows and the named values to renderTemplate. A query is either a procedure call, or
 * SQL whose ":Name" parameters become bound "?" and whose tables are redirected. The result is
 * cached, and each setter that changes an input drops the cache.
 */
#include "platform/reports/Report.h"

#include <QDateTime>
#include <QRegularExpression>

#include "platform/Clock.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/reports/ReportError.h"
#include "platform/reports/SqlScan.h"

namespace reports {

void ReportTable::setLocation(const QString& location) {
    // Two identifiers joined by one dot, such as "Db.Table"; compiled once for every call.
    static const QRegularExpression shape(
        QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)\\.([A-Za-z_][A-Za-z0-9_]*)$"));
    const QRegularExpressionMatch m = shape.match(location);
    // The part before the dot must also pass isHospitalDatabase, or the location is refused and
    // the old one kept.
    if (!m.hasMatch() || !isHospitalDatabase(m.captured(1)))
        throw ReportError(
            QStringLiteral("\"%1\" is not a table of a hospital database.").arg(location));
    m_location = location;
}

void ReportTable::setLogOnInfo(const QString& server, const QString& database,
                               const QString& userId) {
    m_server = server;
    m_database = database;
    m_user = userId;
}

std::shared_ptr<Report> Report::open(const QString& path) {
    return std::make_shared<Report>(Template::load(path));
}

Report::Report(Template definition) : m_template(std::move(definition)) {
    // Every parameter starts without a value, with hasValue false.
    for (const ParameterDecl& p : m_template.parameters)
        m_fields << ParameterField{p.name, p.kind, QVariant(), false};

    // The tables of the report's database, in the order the queries first name them.
    auto addTable = [this](const QString& database, const QString& object) {
        // Tables of other databases are skipped, and a name already listed is not added again.
        // Both checks ignore case.
        if (database.compare(m_template.database, Qt::CaseInsensitive) != 0) return;
        for (const ReportTable& t : m_tables)
            if (t.name().compare(object, Qt::CaseInsensitive) == 0) return;
        // Until setLocation is called, a table is read where the query names it.
        m_tables << ReportTable(object, database + QLatin1Char('.') + object);
    };
    for (const QueryDecl& q : m_template.queries) {
        if (!q.procedure.isEmpty()) {
            // For "A.B.C" this gives database "A" and object "B.C", because section from 1 runs to
            // the end.
            addTable(q.procedure.section(QLatin1Char('.'), 0, 0),
                     q.procedure.section(QLatin1Char('.'), 1));
            continue;
        }
        for (const SqlToken& t : scanSql(q.sql))
            if (t.kind == SqlToken::QualifiedName) addTable(t.first, t.second);
    }
}

void Report::setText(int number, const QString& text) {
    if (number < 1 || number > 2)
        throw ReportError(QStringLiteral("A report has the texts 1 and 2."));
    // Texts 1 and 2 sit at indexes 0 and 1. They also answer HospCompany and HospAddress1.
    m_texts[number - 1] = text;
    m_rendered.reset();
}

QString Report::text(int number) const {
    return number >= 1 && number <= 2 ? m_texts[number - 1] : QString();
}

void Report::setParameterValue(int position, const QVariant& value) {
    if (position < 0 || position >= m_fields.size())
        throw ReportError(
            QStringLiteral("The report %1 has no parameter %2.").arg(fileName()).arg(position + 1));
    ParameterField& field = m_fields[position];
    field.value = parameterValue(field.kind, field.name, value);
    // The value is stored only after parameterValue has accepted it, so a throw there leaves the
    // field unchanged.
    field.hasValue = true;
    m_rendered.reset();
}

void Report::setParameterValue(const QString& name, const QVariant& value) {
    const int position = m_template.parameterIndex(name);
    if (position < 0)
        throw ReportError(
            QStringLiteral("The report %1 has no parameter %2.").arg(fileName(), name));
    setParameterValue(position, value);
}

void Report::setEnvironment(const ReportEnvironment& environment) {
    m_environment = environment;
    m_rendered.reset();
}

QVariant Report::valueOf(const QString& name) const {
    const int position = m_template.parameterIndex(name);
    // A parameter wins over a built-in name. The built-in names below are matched in lower case.
    if (position >= 0) return m_fields.at(position).value;
    const QString n = name.toLower();
    if (n == QLatin1String("hospcompany")) return m_texts[0];
    if (n == QLatin1String("hospaddress1")) return m_texts[1];
    if (n == QLatin1String("sessionkey")) return m_environment.sessionKey;
    if (n == QLatin1String("username")) return m_environment.userName;
    if (n == QLatin1String("employeecode")) return m_environment.employeeCode;
    if (n == QLatin1String("reporttitle")) return m_template.title;
    // The clock value itself; render() passes it on as formatted text instead.
    if (n == QLatin1String("printdate")) return Clock::workstationNow();
    // An unknown ":Name" in a query's SQL fails here, before any database call.
    throw ReportError(QStringLiteral("The report %1 has no value %2.").arg(fileName(), name));
}

QString Report::tableLocation(const QString& database, const QString& object) const {
    // Only tables of the report's own database can be relocated. Every other name is rebuilt as
    // database.object.
    if (database.compare(m_template.database, Qt::CaseInsensitive) == 0)
        for (const ReportTable& t : m_tables)
            if (t.name().compare(object, Qt::CaseInsensitive) == 0) return t.location();
    return database + QLatin1Char('.') + object;
}

// The query text as it is run: each ":Name" becomes a bound value and each table of the
// report's database is read where its location points.
QString Report::rewriteQuery(const QString& sql, QVariantList* values) const {
    // For "select * from Db.T where id = :Id" this yields "select * from " + tableLocation("Db",
    // "T") + " where id = ?", and the value of Id is appended. Values are appended in token order,
    // so they line up with the question marks.
    QString out;
    int at = 0;
    for (const SqlToken& t : scanSql(sql)) {
        out += sql.mid(at, t.start - at);
        if (t.kind == SqlToken::Parameter) {
            out += QLatin1Char('?');
            *values << valueOf(t.first);
        } else if (isHospitalDatabase(t.first)) {
            out += tableLocation(t.first, t.second);
        } else {
            // Qualified names outside the hospital databases are copied as written.
            out += sql.mid(t.start, t.length);
        }
        // Text between tokens is copied on the next pass, and the tail by the return below.
        at = t.start + t.length;
    }
    return out + sql.mid(at);
}

QueryResult Report::runQuery(const QueryDecl& query) const {
    QueryResult result;
    result.query = &query;
    try {
        if (!query.procedure.isEmpty()) {
            QVariantList arguments;
            for (const CallArgument& a : query.arguments)
                arguments << (a.parameter.isEmpty() ? a.literal : valueOf(a.parameter));
            const QString procedure = tableLocation(query.procedure.section(QLatin1Char('.'), 0, 0),
                                                    query.procedure.section(QLatin1Char('.'), 1));
            result.rows = m_environment.connection->call(procedure, arguments);
        } else {
            QVariantList values;
            const QString sql = rewriteQuery(query.sql, &values);
            result.rows = m_environment.connection->open(sql, values);
        }
    } catch (const db::DbError& e) {
        // Database errors come back as ReportError, naming the query that failed.
        throw ReportError(QStringLiteral("The report %1 could not read its data (%2): %3")
                              .arg(fileName(), query.name, e.message()));
    }
    return result;
}

std::shared_ptr<const RenderedReport> Report::render() {
    // Reused until a setter resets it.
    if (m_rendered) return m_rendered;
    // A connection is required only when there are queries to run.
    if (!m_environment.connection && !m_template.queries.isEmpty())
        throw ReportError(
            QStringLiteral("The report %1 has no database connection.").arg(fileName()));

    QList<QueryResult> results;
    // All queries run before rendering starts. Any failure throws, and nothing is cached.
    for (const QueryDecl& q : m_template.queries) results << runQuery(q);

    QList<QPair<QString, QString>> values;
    for (const ParameterField& f : m_fields)
        values << qMakePair(f.name, parameterText(f.kind, f.value));
    // Appended after the parameters. In the template, later names win, so a built-in hides a
    // parameter of the same name there, which is the reverse of valueOf.
    values << qMakePair(QStringLiteral("HospCompany"), m_texts[0])
           << qMakePair(QStringLiteral("HospAddress1"), m_texts[1])
           << qMakePair(QStringLiteral("SessionKey"), db::textOf(m_environment.sessionKey))
           << qMakePair(QStringLiteral("UserName"), m_environment.userName)
           << qMakePair(QStringLiteral("EmployeeCode"), m_environment.employeeCode)
           << qMakePair(QStringLiteral("ReportTitle"), m_template.title)
           << qMakePair(QStringLiteral("PrintDate"),
                        Clock::workstationNow().toString(QStringLiteral("MM/dd/yyyy hh:mm AP")));
    m_rendered = renderTemplate(m_template, values, results);
    return m_rendered;
}

}  // namespace reports
