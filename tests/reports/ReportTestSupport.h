#pragma once

// Helpers of the report tests: the test templates, reading a PDF back as text (its words with
// their places and type sizes) and reading the cells of an .xlsx workbook (a zip of XML parts).

#include <zlib.h>

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QPageLayout>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QXmlStreamReader>
#include <QtEndian>
#include <algorithm>
#include <tuple>

#include "platform/reports/PageLayout.h"
#include "platform/reports/ReportPages.h"

namespace reporttest {

inline QString sourceFolder() { return qEnvironmentVariable("PULMODESK_SOURCE"); }
inline QString templatesFolder() {
    return sourceFolder() + QStringLiteral("/tests/reports/templates");
}
inline QString programReportsFolder() { return sourceFolder() + QStringLiteral("/Reports"); }

// The text of a PDF file as pdftotext reads it (layout kept); empty when it cannot be read.
inline QString pdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A word of a PDF page as pdftotext places it, in points from the page's top left corner.
struct PdfWord {
    QString text;
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
    double pageWidth = 0;
    int page = 0;  // from 1
};

// Every word of a PDF file with its place on its page; empty when the file cannot be read.
inline QList<PdfWord> pdfWords(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    QList<PdfWord> words;
    double pageWidth = 0;
    int page = 0;
    QXmlStreamReader xml(p.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const auto at = [&](const char* name) {
            return xml.attributes().value(QLatin1String(name)).toDouble();
        };
        if (xml.name() == QLatin1String("page")) {
            pageWidth = at("width");
            ++page;
        }
        if (xml.name() == QLatin1String("word")) {
            PdfWord word{{}, at("xMin"), at("xMax"), at("yMin"), at("yMax"), pageWidth, page};
            // A ligature ("ﬀ" of "Different") reads as its letters.
            word.text = xml.readElementText().normalized(QString::NormalizationForm_KC);
            // Letters printed with places to break between them come as words of their own,
            // touching or overlapping the letters before them.
            PdfWord* last = words.isEmpty() ? nullptr : &words.last();
            if (last && last->page == page && last->top == word.top &&
                word.left - last->right < 0.5 && word.right > last->right) {
                last->text += word.text;
                last->right = word.right;
            } else {
                words << word;
            }
        }
    }
    return words;
}

// Type of 6 pt as typeSize reads it back from a PDF's word boxes (a little under 6).
constexpr double kSixPoints = 5.95;

// The size of a word's type in points, read off its height as pdftotext measures it: the
// height of a word set in a known size gives the points of type per point of height.
inline double typeSize(const PdfWord& word) {
    static const double typePerHeight = [] {
        reports::RenderedReport known;
        known.bodyHtml = QStringLiteral("<p style=\"font-size: 10pt\">Calibration</p>");
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("known.pdf"));
        reports::writePdf(known, pdf);
        const QList<PdfWord> words = pdfWords(pdf);
        return words.isEmpty() ? 0.0 : 10 / (words.first().bottom - words.first().top);
    }();
    return (word.bottom - word.top) * typePerHeight;
}

// The words printed on the same line of the same page as `word`, left to right.
inline QList<PdfWord> lineOf(const QList<PdfWord>& words, const PdfWord& word) {
    QList<PdfWord> line;
    for (const PdfWord& other : words)
        if (other.page == word.page && other.top < word.bottom && other.bottom > word.top)
            line << other;
    std::sort(line.begin(), line.end(),
              [](const PdfWord& a, const PdfWord& b) { return a.left < b.left; });
    return line;
}

// The word printed on the next line below `word` of its page, at its left edge: where the rest
// of a word broken at the edge of its column goes. Null when there is none.
inline const PdfWord* wordBelow(const QList<PdfWord>& words, const PdfWord& word) {
    const PdfWord* below = nullptr;
    for (const PdfWord& other : words)
        if (other.page == word.page && qAbs(other.left - word.left) < 0.5 &&
            other.top >= word.bottom - 0.5 && (!below || other.top < below->top))
            below = &other;
    return below && below->top < word.bottom + (word.bottom - word.top) ? below : nullptr;
}

// A word of a body: the text and which time (from 0) the body holds it.
struct BodyWord {
    QString text;
    int occurrence = -1;  // -1: no word
};

// Where a table of a body ends: the first word of its last row and the first word after the
// table (none when nothing follows it).
struct TableEnd {
    BodyWord lastRow;
    BodyWord after;
};

// The ends of the body's tables (not those inside a table), top to bottom.
inline QList<TableEnd> tableEnds(const QString& html) {
    QTextDocument document;
    document.setHtml(html);
    struct Placed {
        BodyWord word;
        int position;
    };
    QList<Placed> words;
    QHash<QString, int> seen;
    // Blanks, and the marks the document keeps where a table and its cells begin and end.
    static const QRegularExpression word(QStringLiteral("[^\\s\\x{fdd0}\\x{fdd1}]+"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    for (const QRegularExpressionMatch& m : word.globalMatch(document.toRawText()))
        words.push_back({{m.captured(), seen[m.captured()]++}, int(m.capturedStart())});
    const auto firstFrom = [&](int position) {
        const auto found = std::find_if(words.begin(), words.end(),
                                        [&](const Placed& w) { return w.position >= position; });
        return found == words.end() ? BodyWord() : found->word;
    };
    QList<TableEnd> ends;
    for (auto it = document.rootFrame()->begin(); !it.atEnd(); ++it)
        if (const auto* table = qobject_cast<QTextTable*>(it.currentFrame())) {
            const int last = table->rows() - 1;
            int lastRow = table->lastPosition();
            for (int column = 0; column < table->columns(); ++column)
                if (table->cellAt(last, column).row() == last)
                    lastRow = qMin(lastRow, table->cellAt(last, column).firstPosition());
            ends.push_back({firstFrom(lastRow), firstFrom(table->lastPosition() + 1)});
        }
    return ends;
}

// The printed word the body word is: the same text, as many times before it from top to bottom,
// left to right; null when it is not printed.
inline const PdfWord* printedWord(const QList<PdfWord>& words, const BodyWord& word) {
    QList<const PdfWord*> same;
    for (const PdfWord& printed : words)
        if (printed.text == word.text) same << &printed;
    std::sort(same.begin(), same.end(), [](const PdfWord* a, const PdfWord* b) {
        return std::tie(a->page, a->top, a->left) < std::tie(b->page, b->top, b->left);
    });
    return word.occurrence >= 0 && word.occurrence < same.size() ? same.at(word.occurrence)
                                                                 : nullptr;
}

// The lines of text printed in the area, top to bottom, as the tops and the feet of their
// words: words whose boxes overlap from top to foot are on one line.
inline QList<std::pair<double, double>> linesOf(QList<PdfWord> words, const QRectF& area) {
    std::sort(words.begin(), words.end(),
              [](const PdfWord& a, const PdfWord& b) { return a.top < b.top; });
    constexpr double kTouch = 0.5;  // boxes of two lines may touch
    QList<std::pair<double, double>> lines;
    for (const PdfWord& word : words) {
        if (word.top < area.top() || word.bottom > area.bottom()) continue;
        if (!lines.isEmpty() && word.top < lines.last().second - kTouch)
            lines.last().second = qMax(lines.last().second, word.bottom);
        else
            lines.push_back({word.top, word.bottom});
    }
    return lines;
}

inline QString placeOf(const PdfWord& word) {
    return QStringLiteral("\"%1\" on page %2 at %3..%4 pt from the top")
        .arg(word.text)
        .arg(word.page)
        .arg(word.top, 0, 'f', 1)
        .arg(word.bottom, 0, 'f', 1);
}

inline bool overlap(const PdfWord& a, const PdfWord& b) {
    constexpr double kTouch = 0.5;  // boxes of neighbouring words may touch
    return a.page == b.page && qMin(a.right, b.right) - qMax(a.left, b.left) > kTouch &&
           qMin(a.bottom, b.bottom) - qMax(a.top, b.top) > 2 * kTouch;
}

// Where the body prints on every page of the layout, in points from the page's top left corner.
inline QRectF bodyOnSheet(const reports::PageLayout& layout) {
    const QRectF printable = layout.paper().paintRect(QPageLayout::Point);
    const double pointsPerPixel = 72.0 / layout.resolution();
    const QRectF body = layout.bodyArea();
    return QRectF(printable.left() + body.left() * pointsPerPixel,
                  printable.top() + body.top() * pointsPerPixel, body.width() * pointsPerPixel,
                  body.height() * pointsPerPixel);
}

// What the printed words of the layout show wrong: a word outside the printable area, a word
// across the top or the foot of the body (the half of a row cut there), two words printed
// over each other (a row's cut half under the repeated table heading).
inline QStringList misplacedWords(const reports::PageLayout& layout, const QList<PdfWord>& words) {
    constexpr double kRounding = 0.5;
    const QRectF printable = layout.paper().paintRect(QPageLayout::Point);
    const double bodyTop = bodyOnSheet(layout).top();
    const double bodyBottom = bodyOnSheet(layout).bottom();
    QStringList faults;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const PdfWord& word = words.at(i);
        if (word.top < printable.top() - kRounding ||
            word.bottom > printable.bottom() + kRounding ||
            word.left < printable.left() - kRounding || word.right > printable.right() + kRounding)
            faults << placeOf(word) + QStringLiteral(" is outside the printable area");
        for (const double edge : {bodyTop, bodyBottom})
            if (word.top < edge - kRounding && word.bottom > edge + kRounding)
                faults << placeOf(word) + QStringLiteral(" is cut by the body's edge");
        for (qsizetype j = i + 1; j < words.size() && words.at(j).page == word.page; ++j)
            if (overlap(word, words.at(j)))
                faults << placeOf(word) + QStringLiteral(" is printed over ") +
                              placeOf(words.at(j));
    }
    return faults;
}

// The words of the HTML texts as their documents hold them.
inline QSet<QString> wordsOf(const QStringList& htmls) {
    QSet<QString> words;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const QString& html : htmls) {
        QTextDocument document;
        document.setHtml(html);
        for (const QString& word : document.toPlainText().split(blanks, Qt::SkipEmptyParts))
            words.insert(word);
    }
    return words;
}

// The words of the filled report's page headers and footers, on every one of its pages.
inline QSet<QString> headerAndFooterWords(const reports::RenderedReport& report, int pages) {
    QStringList texts;
    for (int page = 1; page <= pages; ++page)
        for (const auto& part : {report.pageHeader, report.pageFooter})
            if (part) texts << part(page, pages);
    return wordsOf(texts);
}

// The words of the filled report as its text holds them, every page's header and footer
// included.
inline QSet<QString> filledWords(const reports::RenderedReport& report, int pages) {
    return wordsOf({report.bodyHtml}).unite(headerAndFooterWords(report, pages));
}

// The members of a zip file by name (stored or deflated members only).
inline QHash<QString, QByteArray> unzip(const QString& path) {
    QHash<QString, QByteArray> members;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return members;
    const QByteArray zip = file.readAll();
    auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(zip.constData() + at); };
    auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(zip.constData() + at); };
    qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0 || end + 22 > zip.size()) return members;
    const int count = u16(end + 10);
    qsizetype at = u32(end + 16);
    for (int i = 0; i < count && at + 46 <= zip.size() && u32(at) == 0x02014b50; ++i) {
        const int method = u16(at + 10);
        const quint32 compressed = u32(at + 20);
        const quint32 size = u32(at + 24);
        const int nameLength = u16(at + 28), extraLength = u16(at + 30),
                  commentLength = u16(at + 32);
        const quint32 local = u32(at + 42);
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLength));
        at += 46 + nameLength + extraLength + commentLength;
        const qsizetype dataAt = local + 30 + u16(local + 26) + u16(local + 28);
        const QByteArray data = zip.mid(dataAt, compressed);
        if (method == 0) {
            members.insert(name, data);
        } else if (method == 8) {
            QByteArray out(static_cast<qsizetype>(size), '\0');
            z_stream s{};
            if (inflateInit2(&s, -MAX_WBITS) != Z_OK) continue;
            s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
            s.avail_in = static_cast<uInt>(data.size());
            s.next_out = reinterpret_cast<Bytef*>(out.data());
            s.avail_out = static_cast<uInt>(out.size());
            const int rc = inflate(&s, Z_FINISH);
            inflateEnd(&s);
            if (rc == Z_STREAM_END) members.insert(name, out);
        }
    }
    return members;
}

struct XlsxCell {
    QString text;
    bool number = false;
    bool formula = false;
    QString numberFormat = QStringLiteral("General");
};

// The number format of each cell style of a workbook, by style index.
inline QStringList xlsxStyleFormats(const QByteArray& stylesXml) {
    QHash<int, QString> formats{{0, QStringLiteral("General")},
                                {1, QStringLiteral("0")},
                                {2, QStringLiteral("0.00")},
                                {3, QStringLiteral("#,##0")},
                                {4, QStringLiteral("#,##0.00")}};
    QStringList styles;
    bool inCellStyles = false;
    QXmlStreamReader xml(stylesXml);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("numFmt")) {
            formats.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                           xml.attributes().value(QLatin1String("formatCode")).toString());
        } else if (xml.isStartElement() && xml.name() == QLatin1String("cellXfs")) {
            inCellStyles = true;
        } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
            inCellStyles = false;
        } else if (inCellStyles && xml.isStartElement() && xml.name() == QLatin1String("xf")) {
            styles << formats.value(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                                    QStringLiteral("General"));
        }
    }
    return styles;
}

// The cells of the first sheet of a workbook by reference ("A1").
inline QHash<QString, XlsxCell> xlsxCells(const QString& path) {
    const QHash<QString, QByteArray> members = unzip(path);
    QStringList shared;
    QXmlStreamReader strings(members.value(QStringLiteral("xl/sharedStrings.xml")));
    QString current;
    bool inItem = false;
    while (!strings.atEnd()) {
        strings.readNext();
        if (strings.isStartElement() && strings.name() == QLatin1String("si")) {
            inItem = true;
            current.clear();
        } else if (strings.isStartElement() && strings.name() == QLatin1String("t") && inItem) {
            current += strings.readElementText();
        } else if (strings.isEndElement() && strings.name() == QLatin1String("si")) {
            shared << current;
            inItem = false;
        }
    }
    const QStringList styles = xlsxStyleFormats(members.value(QStringLiteral("xl/styles.xml")));
    QHash<QString, XlsxCell> cells;
    QXmlStreamReader sheet(members.value(QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref, type;
    XlsxCell cell;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (sheet.isStartElement() && sheet.name() == QLatin1String("c")) {
            ref = sheet.attributes().value(QLatin1String("r")).toString();
            type = sheet.attributes().value(QLatin1String("t")).toString();
            cell = XlsxCell();
            cell.numberFormat = styles.value(sheet.attributes().value(QLatin1String("s")).toInt(),
                                             QStringLiteral("General"));
        } else if (sheet.isStartElement() && sheet.name() == QLatin1String("f")) {
            cell.formula = true;
        } else if (sheet.isStartElement() && sheet.name() == QLatin1String("v")) {
            const QString v = sheet.readElementText();
            if (type == QLatin1String("s")) {
                cell.text = shared.value(v.toInt());
            } else {
                cell.text = v;
                cell.number = type.isEmpty() || type == QLatin1String("n");
            }
        } else if (sheet.isStartElement() && sheet.name() == QLatin1String("t")) {
            cell.text += sheet.readElementText();
        } else if (sheet.isEndElement() && sheet.name() == QLatin1String("c")) {
            cells.insert(ref, cell);
        }
    }
    return cells;
}

}  // namespace reporttest
