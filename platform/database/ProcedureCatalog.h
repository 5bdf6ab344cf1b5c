#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

#include "platform/database/ProcedureArguments.h"
#include "platform/database/RecordSet.h"

namespace db {

class Connection;

// The stored procedures of the hospital databases: "DATABASE.name" (matched
// case-insensitively; "DB..name" and "DB.dbo.name" read as "DB.name") to a function that
// runs its SQL on the caller's connection. Each procedure declares its arguments by name;
// a call with more values than that raises, fewer leave the rest NULL.
class ProcedureCatalog {
public:
    using Body = std::function<RecordSet(Connection&, const ProcedureArguments&)>;
    struct Procedure {
        QString name;
        QStringList arguments;
        Body body;
        // The arguments that carry a figure, found by name (figureArgumentNames).
        QStringList figures;
    };

    // The argument names that carry an amount, a price, a quantity or a percentage, in any
    // procedure. Before a procedure's body runs, each of its arguments of such a name is read
    // as ProcedureArguments::number reads it: text that is no number and a figure past
    // Money's limit are refused there, naming the procedure and the argument, and nothing runs.
    static const QStringList& figureArgumentNames();

    static ProcedureCatalog& instance();

    // Registers a procedure. A name registered twice is kept out and remembered:
    // requireUniqueNames() then refuses to start.
    void add(const QString& name, QStringList arguments, Body body);
    const Procedure* find(const QString& name) const;
    bool contains(const QString& name) const { return find(name) != nullptr; }
    QStringList names() const;

    // Runs a procedure; raises DbError when it is unknown or given too many values.
    RecordSet call(Connection& connection, const QString& name, const QVariantList& values) const;

    // Raises DbError naming every procedure that was registered more than once.
    void requireUniqueNames() const;

    // Puts `replacement` in the place of a procedure (nullopt removes it) and returns what
    // was there. Only for stand-ins that restore what they replaced.
    std::optional<Procedure> exchange(const QString& name, std::optional<Procedure> replacement);

private:
    static QString key(const QString& name);
    QHash<QString, Procedure> m_procedures;
    QStringList m_duplicates;
};

}  // namespace db
