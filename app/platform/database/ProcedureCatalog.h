#pragma once

#include <QHash>
#include <QString>
#include <QVariantList>
#include <functional>

#include "app/platform/database/RecordSet.h"

namespace db {

class Connection;

// The stored procedures of the hospital databases: "DATABASE.name" (matched
// case-insensitively) to a function that runs its SQL on the caller's connection.
class ProcedureCatalog {
public:
    using Procedure = std::function<RecordSet(Connection&, const QVariantList&)>;

    static ProcedureCatalog& instance();

    void add(const QString& name, Procedure body);
    const Procedure* find(const QString& name) const;
    bool contains(const QString& name) const { return find(name) != nullptr; }
    QStringList names() const;

private:
    static QString key(const QString& name);
    QHash<QString, Procedure> m_procedures;
    QHash<QString, QString> m_spelling;
};

// Argument helpers for procedure bodies: a missing trailing argument reads as NULL.
QVariant arg(const QVariantList& args, int index);
QString argText(const QVariantList& args, int index);         // NULL reads as ""
QString argTrimmed(const QVariantList& args, int index);      // trimmed text
QVariant argOrNull(const QVariantList& args, int index);      // "" reads as NULL

}  // namespace db
