#pragma once

#include <QList>
#include <QString>

// Reading a template's query text: the ":Name" references that become bound values and
// the DATABASE.object names that the report's database switch moves. Quoted text,
// quoted names and comments are skipped, so a ":x" inside a literal stays a literal.
namespace reports {

struct SqlToken {
    enum Kind { Parameter, QualifiedName };
    Kind kind = Parameter;
    int start = 0;
    int length = 0;
    QString first;   // the parameter's name, or the part before the dot
    QString second;  // the part after the dot (qualified names only)
};

// Raises ReportError for a positional "?" (a template names every value it binds).
QList<SqlToken> scanSql(const QString& sql);

// True for the names of the ten hospital databases, in any letter case.
bool isHospitalDatabase(const QString& name);

}  // namespace reports
