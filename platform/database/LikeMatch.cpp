/*
 * Builds SQL text for literal, case-blind LIKE conditions by wrapping the bound mark in REPLACE
 * calls, so callers bind the text unchanged.
 */
#include "platform/database/LikeMatch.h"

namespace db {

QString likeLiteral(const QString& bind) {
    return QStringLiteral(R"(REPLACE(REPLACE(REPLACE(%1, '\', '\\'), '%', '\%'), '_', '\_'))")
        .arg(bind);
}

QString startsWithText(const QString& expr, const QString& bind) {
    return QStringLiteral(R"(UPPER(%1) LIKE UPPER(%2) || '%' ESCAPE '\')")
        .arg(expr, likeLiteral(bind));
}

QString containsText(const QString& expr, const QString& bind) {
    return QStringLiteral(R"(UPPER(%1) LIKE '%' || UPPER(%2) || '%' ESCAPE '\')")
        .arg(expr, likeLiteral(bind));
}

}  // namespace db
