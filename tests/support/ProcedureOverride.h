#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

#include "platform/database/ProcedureCatalog.h"

// Puts a body in the place of a catalogue procedure while it lives, and puts back what
// was there when it goes (also a procedure the catalogue did not have: it is removed
// again). The replacement keeps the replaced procedure's argument names, so the count
// check stays; a stand-in for a missing procedure declares its own.
class ProcedureOverride {
public:
    using Body = std::function<db::RecordSet(db::Connection&, const QVariantList&)>;

    ProcedureOverride(const QString& name, Body body, const QStringList& standInArguments = {});
    ~ProcedureOverride();
    ProcedureOverride(const ProcedureOverride&) = delete;
    ProcedureOverride& operator=(const ProcedureOverride&) = delete;

    // Runs the replaced procedure; raises DbError when there was none.
    db::RecordSet callOriginal(db::Connection& connection, const QVariantList& values) const;

private:
    QString m_name;
    std::optional<db::ProcedureCatalog::Procedure> m_original;
};
