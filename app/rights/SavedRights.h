#pragma once

#include <QString>
#include <QStringList>

// The saved-rights text of a user: each granted item number preceded by a bar, in list
// order, nothing after the last ("|1|5|16"); no right gives "".
namespace SavedRights {

QString toText(const QStringList& itemNumbers);
// The numbers of a saved-rights text, in order; a text shorter than two characters
// (for example a lone bar) holds none.
QStringList numbers(const QString& text);

}  // namespace SavedRights
