#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// Raised by the database layer and by catalogue procedures that cannot do their work.
// A window that catches it shows the message; an open Transaction rolls back.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

}  // namespace db
