#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

#include "platform/reports/RenderedReport.h"
#include "platform/reports/ReportTemplate.h"

namespace db {
class Connection;
}

namespace reports {

// A table of the report's database: an object of the template's own database that its
// queries name. Its location (DATABASE.object) is where the queries read it; moving it
// to another database is the report's database switch.
class ReportTable {
public:
    ReportTable(QString name, QString location)
        : m_name(std::move(name)), m_location(std::move(location)) {}

    QString name() const { return m_name; }
    QString location() const { return m_location; }
    // Raises ReportError unless the location is a hospital database and an object name.
    void setLocation(const QString& location);

    // The log-on the report reads the table with. It carries no password: the report
    // reads through the connection the user logged in with.
    void setLogOnInfo(const QString& server, const QString& database, const QString& userId);
    QString logOnServer() const { return m_server; }
    QString logOnDatabase() const { return m_database; }
    QString logOnUser() const { return m_user; }

private:
    QString m_name;
    QString m_location;
    QString m_server, m_database, m_user;
};

struct ParameterField {
    QString name;
    ParameterKind kind = ParameterKind::Text;
    QVariant value;  // as bound to the queries; NULL while it has no value
    bool hasValue = false;
};

// What the running program lends a report: the connection it reads through and the
// built-in values of every template.
struct ReportEnvironment {
    db::Connection* connection = nullptr;
    QString userName;
    QString employeeCode;
    QVariant sessionKey;  // the program run's key of the slip print buffer
};

// An opened template with its parameter values, report texts and tables. Its queries run
// when it is rendered; the result is kept until a value changes.
class Report {
public:
    // Opens the template file (found as resolveTemplatePath finds it). Raises ReportError.
    static std::shared_ptr<Report> open(const QString& path);
    explicit Report(Template definition);

    const Template& definition() const { return m_template; }
    QString fileName() const { return m_template.fileName; }

    // The report texts templates print: 1 is the hospital's name (HospCompany), 2 its
    // address (HospAddress1).
    void setText(int number, const QString& text);
    QString text(int number) const;

    QList<ReportTable>& tables() { return m_tables; }
    const QList<ReportTable>& tables() const { return m_tables; }

    const QList<ParameterField>& parameterFields() const { return m_fields; }
    // Gives the field at a position (0 = the first declared) its value; raises ReportError
    // when the value does not fit the field's kind.
    void setParameterValue(int position, const QVariant& value);
    // The field of that name, matched case-insensitively; raises ReportError when the
    // template declares no such parameter.
    void setParameterValue(const QString& name, const QVariant& value);

    void setEnvironment(const ReportEnvironment& environment);
    const ReportEnvironment& environment() const { return m_environment; }

    // Runs the queries and fills the template. Raises ReportError.
    std::shared_ptr<const RenderedReport> render();

private:
    QVariant valueOf(const QString& name) const;
    QString rewriteQuery(const QString& sql, QVariantList* values) const;
    QString tableLocation(const QString& database, const QString& object) const;
    QueryResult runQuery(const QueryDecl& query) const;

    Template m_template;
    QList<ReportTable> m_tables;
    QList<ParameterField> m_fields;
    QString m_texts[2];
    ReportEnvironment m_environment;
    std::shared_ptr<const RenderedReport> m_rendered;
};

}  // namespace reports
