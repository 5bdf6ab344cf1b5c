#pragma once

#include <QAnyStringView>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>

#include "platform/database/Money.h"

namespace db {

// The values a catalogue procedure was called with, read by the names it was registered
// with. A declared argument the caller left off reads as NULL; asking for a name the
// procedure did not declare raises DbError naming both.
class ProcedureArguments {
public:
    ProcedureArguments(QString procedure, QStringList names, QVariantList values);

    QVariant value(QAnyStringView name) const;
    // NULL reads as "".
    QString text(QAnyStringView name) const;
    QString trimmed(QAnyStringView name) const;
    // Empty or blank text reads as NULL.
    QVariant orNull(QAnyStringView name) const;
    // A QDate or QDateTime value, or text in one of the program's date forms; an invalid
    // QDate for anything else (empty included).
    QDate date(QAnyStringView name) const;
    // A number argument: a number value, or text holding a decimal number ("1,234.50",
    // " -3 "). NULL and blank text give no number; any other text, and a number beyond
    // Money's limit, raises DbError naming the procedure and the argument, so that nothing is
    // stored in place of what was sent.
    std::optional<double> number(QAnyStringView name) const;
    // The same, with NULL and blank refused as well.
    double requiredNumber(QAnyStringView name) const;
    // number() as an amount in cents (text read to the cent as written); NULL and blank
    // read as zero.
    Money money(QAnyStringView name) const;

    const QString& procedure() const { return m_procedure; }
    // The values as the caller gave them.
    const QVariantList& values() const { return m_values; }

private:
    int indexOf(QAnyStringView name) const;
    [[noreturn]] void refuseNumber(QAnyStringView name) const;
    [[noreturn]] void refuseBeyondLimit(QAnyStringView name) const;
    QString m_procedure;
    QStringList m_names;
    QVariantList m_values;
};

}  // namespace db
