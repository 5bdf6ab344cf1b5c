#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// Raised by the database layer and by catalogue procedures that cannot do their work.
// A window that catches it shows the message; an open Transaction rolls back.
// The message is a sentence for the user: statements and driver texts never appear in it.
class DbError : public std::runtime_error {
public:
    // What went wrong with a hospital database file, where the layer could tell (Missing: the
    // file is gone from the data folder); NoCurrentRecord: a record set was read where it has
    // no row.
    enum class Kind { Other, Locked, ReadOnly, Damaged, CannotOpen, Missing, NoCurrentRecord };

    // `database`: the hospital database the error is about, where the layer could tell.
    explicit DbError(const QString& message, Kind kind = Kind::Other,
                     const QString& database = QString())
        : std::runtime_error(message.toStdString()), m_kind(kind), m_database(database) {}
    QString message() const { return QString::fromStdString(what()); }
    Kind kind() const { return m_kind; }
    QString database() const { return m_database; }

private:
    Kind m_kind;
    QString m_database;
};

}  // namespace db
