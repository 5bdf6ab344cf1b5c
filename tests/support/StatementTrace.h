#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace db {
class Connection;
}

// The statements SQLite runs on `c` while `work` runs, each with its values written in.
QStringList statementsRunBy(db::Connection& c, const std::function<void()>& work);

// The detail lines of SQLite's plan of `sql` on `c` ("SEARCH t USING INDEX ...").
QStringList queryPlanOf(db::Connection& c, const QString& sql);
