#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/reports/ReportError.h"

// The Mustache parts of a report template, read once and filled from the report's data
// without copying it: names are looked up through TemplateScope, which each kind of data
// (the report's values, a query, a group, a row) answers for itself.
namespace reports {

class TemplateScope;

// A Mustache text that cannot be read: what is wrong, and the line of the text (from 1) where.
class TemplateSyntaxError : public ReportError {
public:
    TemplateSyntaxError(const QString& reason, int line)
        : ReportError(QStringLiteral("%1 on line %2").arg(reason).arg(line)),
          m_reason(reason),
          m_line(line) {}
    QString reason() const { return m_reason; }
    int line() const { return m_line; }

private:
    QString m_reason;
    int m_line;
};

// What a name leads to: text, an object with names of its own, a list of objects, or
// nothing.
struct TemplateValue {
    enum class Kind { Missing, Text, Object, List };
    Kind kind = Kind::Missing;
    QString text;
    const TemplateScope* object = nullptr;
    const std::vector<const TemplateScope*>* items = nullptr;

    static TemplateValue ofText(QString text) { return {Kind::Text, std::move(text), {}, {}}; }
    static TemplateValue ofObject(const TemplateScope* object) {
        return {Kind::Object, {}, object, {}};
    }
    static TemplateValue ofList(const std::vector<const TemplateScope*>* items) {
        return {Kind::List, {}, nullptr, items};
    }
};

// A name as templates use it: in lower case, with a number that is the same for the same
// name everywhere in the program run, so that a scope asked for it again and again (a column,
// once per row) can keep what it found under the number.
struct TemplateName {
    QString text;
    int id = -1;
};
TemplateName templateName(const QString& lowerName);

class TemplateScope {
public:
    virtual ~TemplateScope() = default;
    // The value of the name; Missing when this scope has no such name.
    virtual TemplateValue value(const TemplateName& name) const = 0;
};

// A Mustache text: variables "{{name}}" (HTML-escaped), "{{{name}}}" and "{{& name}}" (as
// they are), sections "{{#name}}..{{/name}}" (once per item of a list, once for any other
// value, an empty text too, not at all for a missing name or an empty list), inverted
// sections "{{^name}}" and comments "{{! ..}}". Names are matched without regard to letter
// case, a section's closing tag too; a dotted name is followed from the innermost scope
// that has it, and from the scopes further out when that one does not lead to its end;
// "." is the innermost value itself. docs/reports.md gives these rules to template writers.
// A line holding only section tags and blanks is left out of the filled text.
class TemplateText {
public:
    // Raises TemplateSyntaxError with what is wrong and where: a section left open at the end
    // of the text is told at the line it opens on.
    static TemplateText compile(const QString& text);

    QString render(const TemplateScope& root) const;

private:
    struct Piece {
        enum class Kind { Text, Newline, Variable, Unescaped, Section, Inverted };
        Kind kind = Kind::Text;
        QString text;                     // the text or newline; for a tag its name as written
        std::vector<TemplateName> parts;  // a tag's name lowered and split at its dots
        qsizetype end = 0;                // a section's pieces are those up to here
    };
    class Filler;

    std::vector<Piece> m_pieces;
};

// The text with the characters HTML gives a meaning (& < > " ') written as entities.
QString escapeHtml(const QString& text);

}  // namespace reports
