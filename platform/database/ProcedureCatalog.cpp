#include "platform/database/ProcedureCatalog.h"

#include <QHash>

#include "platform/database/DbError.h"

namespace db {

namespace {
constexpr qsizetype kKeptNames = 1024;
}

ProcedureCatalog& ProcedureCatalog::instance() {
    static ProcedureCatalog catalog;
    return catalog;
}

QString ProcedureCatalog::key(const QString& name) {
    QString k = name.trimmed().toLower();
    k.replace(QStringLiteral(".dbo."), QStringLiteral("."));
    k.replace(QStringLiteral(".."), QStringLiteral("."));
    return k;
}

void ProcedureCatalog::add(const QString& name, QStringList arguments, Body body) {
    // Registration runs during static initialisation, where an exception would end the
    // program without a word; problems are remembered and reported at start-up.
    if (!name.contains(QLatin1Char('.')) || m_procedures.contains(key(name))) {
        m_duplicates << name;
        return;
    }
    QStringList figures;
    for (const QString& argument : arguments)
        if (figureArgumentNames().contains(argument)) figures << argument;
    m_procedures.insert(key(name),
                        Procedure{name, std::move(arguments), std::move(body), std::move(figures)});
}

const QStringList& ProcedureCatalog::figureArgumentNames() {
    // An argument whose meaning depends on how many values were given (a bill line's Value13:
    // a markup, a doctor code or a unit price) is read by its procedure's body, through the
    // same ProcedureArguments::number.
    static const QStringList names = {QStringLiteral("Quantity"), QStringLiteral("Amount"),
                                      QStringLiteral("UnitPrice")};
    return names;
}

const ProcedureCatalog::Procedure* ProcedureCatalog::find(const QString& name) const {
    // The program calls its few hundred procedures by the same texts again and again: the key
    // of each text is worked out once.
    thread_local QHash<QString, QString> keys;
    auto known = keys.constFind(name);
    if (known == keys.constEnd()) {
        if (keys.size() >= kKeptNames) keys.clear();
        known = keys.insert(name, key(name));
    }
    const auto it = m_procedures.constFind(*known);
    return it == m_procedures.constEnd() ? nullptr : &it.value();
}

QStringList ProcedureCatalog::names() const {
    QStringList list;
    for (const Procedure& p : m_procedures) list << p.name;
    list.sort(Qt::CaseInsensitive);
    return list;
}

RecordSet ProcedureCatalog::call(Connection& connection, const QString& name,
                                 const QVariantList& values) const {
    const Procedure* procedure = find(name);
    if (!procedure)
        throw DbError(QStringLiteral("Could not find stored procedure '%1'.").arg(name));
    if (values.size() > procedure->arguments.size())
        throw DbError(QStringLiteral("%1 takes %2 argument(s) (%3); %4 were given.")
                          .arg(procedure->name)
                          .arg(procedure->arguments.size())
                          .arg(procedure->arguments.join(QStringLiteral(", ")))
                          .arg(values.size()));
    const ProcedureArguments arguments(procedure->name, procedure->arguments, values);
    for (const QString& figure : procedure->figures) arguments.number(figure);
    return procedure->body(connection, arguments);
}

void ProcedureCatalog::requireUniqueNames() const {
    if (m_duplicates.isEmpty()) return;
    throw DbError(QStringLiteral(
                      "The procedure catalogue is not sound: these procedures are registered twice "
                      "or without a database name: %1.")
                      .arg(m_duplicates.join(QStringLiteral(", "))));
}

std::optional<ProcedureCatalog::Procedure> ProcedureCatalog::exchange(
    const QString& name, std::optional<Procedure> replacement) {
    std::optional<Procedure> previous;
    const auto it = m_procedures.find(key(name));
    if (it != m_procedures.end()) {
        previous = std::move(it.value());
        m_procedures.erase(it);
    }
    if (replacement) m_procedures.insert(key(name), std::move(*replacement));
    return previous;
}

}  // namespace db
