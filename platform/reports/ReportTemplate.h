#pragma once

#include <QHash>
#include <QList>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/reports/ReportValues.h"

// A report template: a text file in the program's Reports folder. Its header declares
// the parameters (in the order callers pass them) and the queries; its body is HTML with
// Mustache sections. The format is described in docs/reports.md.
namespace reports {

struct ParameterDecl {
    QString name;
    ParameterKind kind = ParameterKind::Text;
};

// One argument of a procedure call: a ":Name" reference or a literal value.
struct CallArgument {
    QString parameter;  // empty for a literal
    QVariant literal;
};

struct QueryDecl {
    QString name;
    QString sql;                    // a SELECT; empty for a procedure call
    QString procedure;              // DATABASE.name of a catalogue procedure
    QList<CallArgument> arguments;  // the call's arguments
    QStringList groupBy;            // group columns, outermost first
    QStringList sums;               // columns totalled per group and over all rows
    int groupLine = 0;              // the file's lines of "group:" and "sum:"
    int sumLine = 0;
    QHash<QString, ColumnFormat> formats;  // lower-case column name -> format

    ColumnFormat formatOf(const QString& column) const {
        return formats.value(column.toLower(), ColumnFormat::Text);
    }
};

struct Template {
    QString fileName;
    QString title;
    QString database = QStringLiteral("CLINICAL_AREA");  // the database its tables belong to
    bool landscape = false;
    QPageSize::PageSizeId paper = QPageSize::Letter;
    QList<ParameterDecl> parameters;
    QList<QueryDecl> queries;
    QString pageHeader;
    QString body;
    QString pageFooter;

    // Position of a declared parameter, matched case-insensitively; -1 when absent.
    int parameterIndex(const QString& name) const;

    // Raises ReportError, naming the file and line, for anything it cannot read.
    static Template parse(const QString& text, const QString& fileName);
    static Template load(const QString& path);
};

// Values every template can use besides its parameters.
const QStringList& builtInValueNames();

// The file a template path names, with either separator, matched exactly: two names that
// differ only in letter case are two templates ("PulmoMonthly.rpt", "PulmoMonthly.RPT").
// Returns an empty text when there is no such file.
QString resolveTemplatePath(const QString& path);

}  // namespace reports
