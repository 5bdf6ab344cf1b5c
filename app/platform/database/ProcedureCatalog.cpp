/*
 * Keeps the process-wide registry of procedure bodies, keyed by a normalised lower-case name. It
 * also keeps the spelling each name was last registered with, so names() can list them.
 */
#include "app/platform/database/ProcedureCatalog.h"

#include "app/platform/database/DbError.h"

namespace db {

ProcedureCatalog& ProcedureCatalog::instance() {
    static ProcedureCatalog catalog;
    return catalog;
}

QString ProcedureCatalog::key(const QString& name) {
    // "DB..name" and "DB.dbo.name" are the same object as "DB.name".
    QString k = name.trimmed().toLower();
    // "Patient_Data.dbo.spX" and "PATIENT_DATA..spX" both become "patient_data.spx".
    k.replace(QStringLiteral(".dbo."), QStringLiteral("."));
    k.replace(QStringLiteral(".."), QStringLiteral("."));
    return k;
}

void ProcedureCatalog::add(const QString& name, Procedure body) {
    if (!name.contains(QLatin1Char('.')))
        throw DbError(QStringLiteral("A procedure is registered as DATABASE.name: %1").arg(name));
    // Registering an equivalent name again replaces both the earlier body and its spelling.
    m_procedures.insert(key(name), std::move(body));
    m_spelling.insert(key(name), name);
}

const ProcedureCatalog::Procedure* ProcedureCatalog::find(const QString& name) const {
    const auto it = m_procedures.constFind(key(name));
    return it == m_procedures.constEnd() ? nullptr : &it.value();
}

QStringList ProcedureCatalog::names() const {
    QStringList list = m_spelling.values();
    list.sort(Qt::CaseInsensitive);
    return list;
}

// An index past the end reads as a null QVariant, so trailing arguments can be omitted.
QVariant arg(const QVariantList& args, int index) {
    return index < args.size() ? args.at(index) : QVariant();
}

QString argText(const QVariantList& args, int index) { return textOf(arg(args, index)); }

QString argTrimmed(const QVariantList& args, int index) { return argText(args, index).trimmed(); }

QVariant argOrNull(const QVariantList& args, int index) {
    const QVariant v = arg(args, index);
    // Null and blank-only strings become NULL; values of other types, including 0, pass unchanged.
    if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())) return QVariant();
    return v;
}

}  // namespace db
