#pragma once

#include <QList>
#include <QString>

#include "platform/database/SqlScan.h"

// Reading a template's query text with the database layer's scanner: the ":Name"
// references that become bound values and the DATABASE.object names that the report's
// database switch moves.
namespace reports {

using db::SqlToken;

// Raises ReportError for a positional "?" (a template names every value it binds).
QList<SqlToken> scanSql(const QString& sql);

// True for the names of the ten hospital databases, in any letter case.
bool isHospitalDatabase(const QString& name);

}  // namespace reports
