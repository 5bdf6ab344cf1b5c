/*
 * Runs a procedure call on a connection and builds calls from statement text. parseProcedureCall
 * takes the name up to the first blank, then a comma-separated list of single-quoted values.
 * fillPlaceholders then substitutes the three placeholders in every value.
 */
#include "patients/ProcedureCall.h"

#include "platform/database/Connection.h"
#include "platform/database/DbError.h"

db::RecordSet ProcedureCall::run(db::Connection& connection) const {
    return connection.call(procedure, args);
}

ProcedureCall parseProcedureCall(const QString& statement) {
    const auto refuse = [&statement]() {
        return db::DbError(QStringLiteral("Not a procedure call: %1").arg(statement));
    };
    const QString text = statement.trimmed();
    int pos = 0;
    while (pos < text.size() && !text.at(pos).isSpace()) ++pos;
    ProcedureCall call{text.left(pos), {}};
    // A quote in the name means no blank came before the arguments, as in "PROC'a'", and the
    // statement is refused.
    if (call.procedure.isEmpty() || call.procedure.contains(QLatin1Char('\''))) throw refuse();

    const auto skipBlanks = [&]() {
        while (pos < text.size() && text.at(pos).isSpace()) ++pos;
    };
    skipBlanks();
    while (pos < text.size()) {
        // Each argument must open with a quote; an unquoted value is refused.
        if (text.at(pos) != QLatin1Char('\'')) throw refuse();
        ++pos;
        QString value;
        bool closed = false;
        while (pos < text.size()) {
            const QChar ch = text.at(pos++);
            if (ch != QLatin1Char('\'')) {
                value += ch;
            } else if (pos < text.size() && text.at(pos) == QLatin1Char('\'')) {
                value += ch;
                ++pos;
            } else {
                closed = true;
                break;
            }
        }
        if (!closed) throw refuse();
        call.args << value;
        skipBlanks();
        if (pos == text.size()) break;
        if (text.at(pos) != QLatin1Char(',')) throw refuse();
        ++pos;
        skipBlanks();
        // A trailing comma is refused: "P 'a'," fails here.
        if (pos == text.size()) throw refuse();
    }
    return call;
}

ProcedureCall fillPlaceholders(ProcedureCall call, const QString& first, const QString& second,
                               const QString& third) {
    for (QVariant& value : call.args) {
        // Every argument becomes text here, whatever type it had.
        QString text = value.toString();
        text.replace(QStringLiteral("#1"), first);
        text.replace(QStringLiteral("#2"), second);
        // The replacements run in order on the text already changed: with first "#2" and second
        // "X", "#1" ends up as "X".
        text.replace(QStringLiteral("#3"), third);
        value = text;
    }
    return call;
}
