#include "platform/database/ProcedureArguments.h"

#include <QDateTime>

#include "platform/database/DateParsing.h"
#include "platform/database/DbError.h"
#include "platform/database/RecordSet.h"

namespace db {

ProcedureArguments::ProcedureArguments(QString procedure, QStringList names, QVariantList values)
    : m_procedure(std::move(procedure)), m_names(std::move(names)), m_values(std::move(values)) {}

int ProcedureArguments::indexOf(QAnyStringView name) const {
    for (int i = 0; i < m_names.size(); ++i)
        if (QAnyStringView::compare(name, m_names.at(i)) == 0) return i;
    throw DbError(QStringLiteral("%1 has no argument %2.").arg(m_procedure, name.toString()));
}

QVariant ProcedureArguments::value(QAnyStringView name) const {
    const int index = indexOf(name);
    return index < m_values.size() ? m_values.at(index) : QVariant();
}

namespace {
// A null QString binds as SQL NULL, and "x LIKE NULL || '%'" matches nothing: the texts a
// procedure reads are never null, only empty.
QString notNull(QString text) { return text.isNull() ? QStringLiteral("") : text; }
}  // namespace

QString ProcedureArguments::text(QAnyStringView name) const { return notNull(textOf(value(name))); }

QString ProcedureArguments::trimmed(QAnyStringView name) const {
    return notNull(text(name).trimmed());
}

QVariant ProcedureArguments::orNull(QAnyStringView name) const {
    const QVariant v = value(name);
    if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
        return QVariant();
    return v;
}

QDate ProcedureArguments::date(QAnyStringView name) const {
    const QVariant v = value(name);
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    return parseDateText(textOf(v));
}

Money ProcedureArguments::money(QAnyStringView name) const {
    return Money::fromVariant(value(name));
}

}  // namespace db
