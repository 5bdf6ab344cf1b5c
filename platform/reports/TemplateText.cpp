/*
 * Compiles a Mustache-style template into a flat list of pieces once, then fills them from a tree
 * of TemplateScope objects. compile walks the text a single time, cutting it into text runs,
 * newline pieces and tags; a section piece keeps in end the index just past its body, so filling
 * can skip or repeat that range without reading the text again. Each name part gets a number from
 * templateName, shared by every compile in the run. Filler keeps a stack of scopes and writes into
 * one growing string, taking back at each newline a line that held only section tags and blanks.
 */
#include "platform/reports/TemplateText.h"

#include <QHash>
#include <mutex>

#include "platform/reports/ReportError.h"

namespace reports {

namespace {

bool isNewlineAt(const QString& text, qsizetype at) {
    return text.at(at) == QLatin1Char('\n') || text.at(at) == QLatin1Char('\r');
}

// Only '\n' counts, so "\r\n" ends a line once and a lone '\r' does not move the count.
int lineOf(const QString& text, qsizetype at) {
    return 1 + static_cast<int>(QStringView(text).left(at).count(QLatin1Char('\n')));
}

[[noreturn]] void fail(const QString& text, qsizetype at, const QString& what) {
    throw TemplateSyntaxError(what, lineOf(text, at));
}

}  // namespace

// An unseen name gets the map's size as its number, so numbers run 0, 1, 2 in order of first use:
// "name", "id", "name" give 0, 1, 0. The map is shared by every compile, hence the lock. The name
// is taken as given, not lowered here.
TemplateName templateName(const QString& lowerName) {
    static std::mutex mutex;
    static QHash<QString, int> ids;
    const std::lock_guard<std::mutex> lock(mutex);
    const auto known = ids.constFind(lowerName);
    if (known != ids.cend()) return {lowerName, *known};
    const int id = static_cast<int>(ids.size());
    ids.insert(lowerName, id);
    return {lowerName, id};
}

namespace {

// The entity HTML writes a character as, or none for a character written as it is.
QLatin1StringView htmlEntity(QChar c) {
    switch (c.unicode()) {
        case '&':
            return QLatin1StringView("&amp;");
        case '<':
            return QLatin1StringView("&lt;");
        case '>':
            return QLatin1StringView("&gt;");
        case '"':
            return QLatin1StringView("&quot;");
        case '\'':
            return QLatin1StringView("&apos;");
        default:
            return {};
    }
}

// Appends the text to `out` with its HTML characters written as entities: a filled report's
// cells go straight into its text, no escaped copy made of each.
void appendEscapedHtml(QString& out, const QString& text) {
    // Copies each run between escaped characters in one append: "a<b" appends "a", "&lt;", then
    // "b". When nothing was escaped the whole text is appended at once.
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QLatin1StringView entity = htmlEntity(text.at(i));
        if (entity.isNull()) continue;
        out.append(QStringView(text).mid(from, i - from)).append(entity);
        from = i + 1;
    }
    if (from == 0)
        out += text;
    else
        out.append(QStringView(text).mid(from));
}

}  // namespace

QString escapeHtml(const QString& text) {
    qsizetype first = 0;
    while (first < text.size() && htmlEntity(text.at(first)).isNull()) ++first;
    if (first == text.size()) return text;  // nothing to replace: the text itself, shared
    QString out;
    out.reserve(text.size() + 16);
    appendEscapedHtml(out, text);
    return out;
}

TemplateText TemplateText::compile(const QString& text) {
    TemplateText result;
    std::vector<Piece>& pieces = result.m_pieces;
    // The section piece's index, for setting its end, and where its tag starts, for the line of an
    // unclosed-section error.
    struct OpenSection {
        qsizetype piece;
        qsizetype tagStart;
    };
    std::vector<OpenSection> openSections;
    qsizetype runStart = 0;  // where the text not yet made a piece begins
    auto endRun = [&](qsizetype at) {
        if (at > runStart)
            pieces.push_back({Piece::Kind::Text, text.mid(runStart, at - runStart), {}, 0});
    };

    qsizetype at = 0;
    while (at < text.size()) {
        // Each newline becomes a piece of its own, "\r\n" one piece of two characters, so the
        // filler can decide at every line end whether to keep the line.
        if (isNewlineAt(text, at)) {
            endRun(at);
            const qsizetype length = text.at(at) == QLatin1Char('\r') && at + 1 < text.size() &&
                                             text.at(at + 1) == QLatin1Char('\n')
                                         ? 2
                                         : 1;
            pieces.push_back({Piece::Kind::Newline, text.mid(at, length), {}, 0});
            at += length;
            runStart = at;
            continue;
        }
        if (!QStringView(text).mid(at).startsWith(QLatin1StringView("{{"))) {
            ++at;
            continue;
        }
        endRun(at);
        const qsizetype tagStart = at;
        // "{{{" opens a tag closed by "}}}"; its content is a name without sigils, so "{{{#x}}}"
        // is the unescaped variable "#x".
        const bool unescaped = at + 2 < text.size() && text.at(at + 2) == QLatin1Char('{');
        const qsizetype contentStart = at + (unescaped ? 3 : 2);
        const QLatin1StringView closing(unescaped ? "}}}" : "}}");
        const qsizetype contentEnd = text.indexOf(closing, contentStart);
        if (contentEnd < 0) fail(text, tagStart, QStringLiteral("Unclosed tag"));
        at = contentEnd + closing.size();
        runStart = at;

        const QString content = text.mid(contentStart, contentEnd - contentStart).trimmed();
        Piece piece;
        const QChar sigil = content.isEmpty() || unescaped ? QChar() : content.at(0);
        switch (sigil.unicode()) {
            case '#':
                piece.kind = Piece::Kind::Section;
                break;
            case '^':
                piece.kind = Piece::Kind::Inverted;
                break;
            case '&':
                piece.kind = Piece::Kind::Unescaped;
                break;
            case '/':
            // A closing tag or comment leaves the kind alone; both are handled below and neither
            // becomes a piece.
            case '!':
                break;
            case '>':
                fail(text, tagStart,
                     QStringLiteral("\"{{%1}}\": a template includes no other template")
                         .arg(content));
            case '=':
                fail(text, tagStart,
                     QStringLiteral("\"{{%1}}\": the tags are always written {{ }}").arg(content));
            default:
                piece.kind = unescaped ? Piece::Kind::Unescaped : Piece::Kind::Variable;
                break;
        }
        if (sigil == QLatin1Char('!')) continue;
        // For a sigil tag the name is what follows the sigil, trimmed: "{{# items }}" names
        // "items".
        const QString name =
            piece.kind == Piece::Kind::Variable || unescaped ? content : content.mid(1).trimmed();
        if (sigil == QLatin1Char('/')) {
            // A closing tag must match the innermost open section, letter case aside; the error
            // names the section still open.
            if (openSections.empty())
                fail(text, tagStart, QStringLiteral("Unopened section \"%1\"").arg(name));
            Piece& section = pieces[static_cast<std::size_t>(openSections.back().piece)];
            if (section.text.compare(name, Qt::CaseInsensitive) != 0)
                fail(text, tagStart, QStringLiteral("Unclosed section \"%1\"").arg(section.text));
            // The section's end is the index the next piece will get, so its body is the pieces
            // between it and there; the closing tag adds no piece.
            section.end = static_cast<qsizetype>(pieces.size());
            openSections.pop_back();
            continue;
        }
        piece.text = name;
        for (const QString& part : name.toLower().split(QLatin1Char('.')))
            piece.parts.push_back(templateName(part));
        // The index is taken before the push, so it is this piece's own.
        if (piece.kind == Piece::Kind::Section || piece.kind == Piece::Kind::Inverted)
            openSections.push_back({static_cast<qsizetype>(pieces.size()), tagStart});
        pieces.push_back(std::move(piece));
    }
    endRun(text.size());
    if (!openSections.empty()) {
        const OpenSection& open = openSections.back();
        fail(text, open.tagStart,
             QStringLiteral("Unclosed section \"%1\"")
                 .arg(pieces[static_cast<std::size_t>(open.piece)].text));
    }
    return result;
}

// Fills the pieces into one text. Text goes straight to the output; the current line starts
// at lineStart, and is taken back at its end when a section tag stood on it and it holds only
// blanks.
class TemplateText::Filler {
public:
    Filler(const std::vector<Piece>& pieces, const TemplateScope& root) : m_pieces(pieces) {
        m_scopes.push_back(TemplateValue::ofObject(&root));
    }

    // The last endLine takes back the final line when it is blank and held a section tag, and
    // writes no newline after it.
    QString run() {
        fill(0, static_cast<qsizetype>(m_pieces.size()));
        endLine(nullptr);
        return std::move(m_out);
    }

private:
    // A section or inverted piece jumps to its end, so its body is filled only through
    // fillSection, as often as the value asks.
    void fill(qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to;) {
            const Piece& piece = m_pieces[static_cast<std::size_t>(i)];
            switch (piece.kind) {
                case Piece::Kind::Text:
                    m_out += piece.text;
                    break;
                case Piece::Kind::Newline:
                    endLine(&piece.text);
                    break;
                case Piece::Kind::Variable:
                case Piece::Kind::Unescaped: {
                    const TemplateValue v = lookUp(piece);
                    // An object, a list or a missing value writes nothing.
                    if (v.kind != TemplateValue::Kind::Text) break;
                    if (piece.kind == Piece::Kind::Variable)
                        appendEscapedHtml(m_out, v.text);
                    else
                        m_out += v.text;
                    break;
                }
                case Piece::Kind::Section: {
                    const TemplateValue v = lookUp(piece);
                    // A list fills the body once per item, each item the innermost scope; any
                    // other found value, text included, fills it once with that value as scope.
                    if (v.kind == TemplateValue::Kind::List) {
                        for (const TemplateScope* item : *v.items)
                            fillSection(TemplateValue::ofObject(item), i + 1, piece.end);
                    } else if (v.kind != TemplateValue::Kind::Missing) {
                        fillSection(v, i + 1, piece.end);
                    }
                    i = piece.end;
                    continue;
                }
                case Piece::Kind::Inverted: {
                    const TemplateValue v = lookUp(piece);
                    // The body runs for a missing name or an empty list, with that value pushed;
                    // lookUp skips it, as it is no object.
                    if (v.kind == TemplateValue::Kind::Missing ||
                        (v.kind == TemplateValue::Kind::List && v.items->empty()))
                        fillSection(v, i + 1, piece.end);
                    i = piece.end;
                    continue;
                }
            }
            ++i;
        }
    }

    // Marks the line of the opening tag, and after the body the line of the closing tag, as lines
    // that endLine may take back.
    void fillSection(const TemplateValue& scope, qsizetype from, qsizetype to) {
        m_sectionOnLine = true;
        m_scopes.push_back(scope);
        fill(from, to);
        m_scopes.pop_back();
        m_sectionOnLine = true;
    }

    // "." is the innermost scope. Otherwise scopes are tried from the innermost out, skipping
    // non-objects; a dotted name that breaks part-way, say "a.b" where the inner "a" has no "b",
    // is tried again in the next scope out.
    TemplateValue lookUp(const Piece& piece) const {
        if (piece.text == QLatin1String(".")) return m_scopes.back();
        for (auto scope = m_scopes.rbegin(); scope != m_scopes.rend(); ++scope) {
            if (scope->kind != TemplateValue::Kind::Object) continue;
            TemplateValue v = scope->object->value(piece.parts.front());
            for (std::size_t p = 1;
                 p < piece.parts.size() && v.kind != TemplateValue::Kind::Missing; ++p)
                v = v.kind == TemplateValue::Kind::Object ? v.object->value(piece.parts[p])
                                                          : TemplateValue();
            if (v.kind != TemplateValue::Kind::Missing) return v;
        }
        return {};
    }

    // Only a line a section tag stood on is looked at for blanks.
    void endLine(const QString* newline) {
        // The text since lineStart is blank when it holds only spaces and tabs; it is then cut
        // away and the newline not written, so "  {{#x}}\n" leaves nothing. Otherwise the newline
        // goes out as written, "\r\n" kept.
        bool blank = m_sectionOnLine;
        for (qsizetype i = m_lineStart; i < m_out.size() && blank; ++i)
            blank = m_out.at(i) == QLatin1Char(' ') || m_out.at(i) == QLatin1Char('\t');
        if (blank)
            m_out.truncate(m_lineStart);
        else if (newline)
            m_out += *newline;
        m_lineStart = m_out.size();
        m_sectionOnLine = false;
    }

    const std::vector<Piece>& m_pieces;
    std::vector<TemplateValue> m_scopes;  // innermost last
    // The text filled so far. It grows by doubling, and a large block grows where it lies
    // (glibc moves its pages, not its bytes), so the text is written once; written in parts
    // and joined at the end it was written twice and held twice, and a body of tens of MB
    // then took twice as many fresh pages of memory, each faulted in at its first write.
    QString m_out;
    // Where the current output line begins; moved at every line end.
    qsizetype m_lineStart = 0;
    bool m_sectionOnLine = false;
};

// Each call fills with a fresh Filler, so a compiled text can be rendered again and again.
QString TemplateText::render(const TemplateScope& root) const {
    return Filler(m_pieces, root).run();
}

}  // namespace reports
