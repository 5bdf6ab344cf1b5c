/*
 * Swaps a catalogue entry for a wrapped body on construction and swaps the previous entry back on
 * destruction, keeping it for callOriginal.
 */
#include "tests/support/ProcedureOverride.h"

#include "platform/database/DbError.h"

ProcedureOverride::ProcedureOverride(const QString& name, Body body,
                                     const QStringList& standInArguments)
    : m_name(name) {
    db::ProcedureCatalog& catalog = db::ProcedureCatalog::instance();
    const db::ProcedureCatalog::Procedure* present = catalog.find(name);
    db::ProcedureCatalog::Procedure replacement{
        name, present ? present->arguments : standInArguments,
        [body = std::move(body)](db::Connection& c, const db::ProcedureArguments& a) {
            // The body sees only the positional values, not the named argument object.
            return body(c, a.values());
        },
        present ? present->figures : QStringList()};
    m_original = catalog.exchange(name, std::move(replacement));
}

ProcedureOverride::~ProcedureOverride() {
    db::ProcedureCatalog::instance().exchange(m_name, m_original);
}

db::RecordSet ProcedureOverride::callOriginal(db::Connection& connection,
                                              const QVariantList& values) const {
    if (!m_original) throw db::DbError(QStringLiteral("%1 replaced no procedure.").arg(m_name));
    // The arguments are rebuilt under the original's own name and argument names before its body
    // runs.
    return m_original->body(
        connection, db::ProcedureArguments(m_original->name, m_original->arguments, values));
}
