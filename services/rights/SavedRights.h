#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// The saved-rights text of a user: each granted item number preceded by a bar, in list
// order, nothing after the last ("|1|5|16"); no right gives "".
namespace SavedRights {

QString toText(const QStringList& itemNumbers);
// The numbers of a saved-rights text, in order; a text shorter than two characters
// (for example a lone bar) holds none.
QStringList numbers(const QString& text);

// One line of the rights list: an active rights item.
struct RightsItem {
    QString number;
    QString description;
};

// The active rights items, in table order.
QList<RightsItem> activeItems(db::Connection& connection);
// The numbers a user holds; none when the user has no saved row.
QStringList savedNumbers(db::Connection& connection, const QString& employeeCode);
// Saves a user's rights and writes the audit line, both or neither.
void save(db::Connection& connection, const QString& employeeCode, const QStringList& itemNumbers,
          const QString& savedBy);

}  // namespace SavedRights
