/*
 * Scans SQL for the named parameters and two-part names that a report query uses. It passes over
 * literals, quoted and bracketed identifiers, comments and numbers, so text inside them is never
 * taken for either. A ? placeholder raises ReportError.
 */
#include "app/platform/reports/SqlScan.h"

#include "app/platform/database/Connection.h"
#include "app/platform/reports/ReportError.h"

namespace reports {

namespace {

bool isIdentifierStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isIdentifierChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Returns the index just past the end marker, or the text's end when the marker is missing, so an
// unclosed quote or comment ends the scan.
int skipUntil(const QString& sql, int from, const QString& end) {
    const int at = sql.indexOf(end, from);
    return at < 0 ? sql.size() : at + end.size();
}

int readIdentifier(const QString& sql, int from) {
    int i = from;
    while (i < sql.size() && isIdentifierChar(sql.at(i))) ++i;
    return i;
}

}  // namespace

bool isHospitalDatabase(const QString& name) {
    for (const QString& database : db::Connection::hospitalDatabases())
        if (database.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QList<SqlToken> scanSql(const QString& sql) {
    QList<SqlToken> tokens;
    int i = 0;
    const int n = static_cast<int>(sql.size());
    while (i < n) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        if (c == QLatin1Char('\'')) {
            // A literal; '' inside it is a quote.
            ++i;
            while (i < n) {
                if (sql.at(i) == QLatin1Char('\'')) {
                    // A doubled quote stays inside the literal, so 'O''Neil' is one literal.
                    if (i + 1 < n && sql.at(i + 1) == QLatin1Char('\'')) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
        } else if (c == QLatin1Char('"')) {
            i = skipUntil(sql, i + 1, QStringLiteral("\""));
        } else if (c == QLatin1Char('[')) {
            i = skipUntil(sql, i + 1, QStringLiteral("]"));
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            // A line comment ends after its newline, or at the text's end when it is on the last
            // line.
            i = skipUntil(sql, i + 2, QStringLiteral("\n"));
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            i = skipUntil(sql, i + 2, QStringLiteral("*/"));
        } else if (c == QLatin1Char('?')) {
            throw ReportError(
                QStringLiteral("A query binds its values by name (:Name), not with \"?\"."));
        } else if (c == QLatin1Char(':') && isIdentifierStart(next)) {
            // Only a colon followed by a letter or underscore counts; the token spans the colon,
            // while its text is the bare name.
            const int end = readIdentifier(sql, i + 1);
            tokens << SqlToken{SqlToken::Parameter, i, end - i, sql.mid(i + 1, end - i - 1),
                               QString()};
            i = end;
        } else if (c.isDigit()) {
            while (i < n && (sql.at(i).isLetterOrNumber() || sql.at(i) == QLatin1Char('.'))) ++i;
        } else if (isIdentifierStart(c)) {
            const int end = readIdentifier(sql, i);
            // Only a dotted pair becomes a token: PATIENT_DATA.tbMaster gives the parts
            // PATIENT_DATA and tbMaster. In a.b.c the scan resumes at .c, so the c yields nothing.
            if (end + 1 < n && sql.at(end) == QLatin1Char('.') &&
                isIdentifierStart(sql.at(end + 1))) {
                const int secondEnd = readIdentifier(sql, end + 1);
                tokens << SqlToken{SqlToken::QualifiedName, i, secondEnd - i, sql.mid(i, end - i),
                                   sql.mid(end + 1, secondEnd - end - 1)};
                i = secondEnd;
            } else {
                i = end;
            }
        } else {
            ++i;
        }
    }
    return tokens;
}

}  // namespace reports
