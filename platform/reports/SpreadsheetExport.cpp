/*
 * Turns a rendered report into a one-sheet .xlsx workbook through libxlsxwriter. sheetRows loads
 * the first page's header and the body HTML into a QTextDocument and walks its frames: each table
 * row becomes a row of cells, each other paragraph a row of one cell, and frames nested in a cell
 * are flattened into that cell's lines. writeXlsx then writes every non-empty cell as a number or
 * a string, picks its bold, wrapped or money format, sets column widths from what it wrote, and
 * closes the workbook, which is when the file is written.
 */
#include "platform/reports/SpreadsheetExport.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFont>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include "platform/reports/ReportError.h"

namespace reports {

namespace {

// QTextBlock::text() gives a <br> as U+2028 and keeps no-break spaces; turning them into '\n' and
// ' ' lets trimming work and lets writeXlsx see a multi-line cell.
QString blockText(const QTextBlock& block) {
    QString text = block.text();
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QChar::Nbsp, QLatin1Char(' '));
    return text;
}

// QTextCursor reports the format of the character before its position; DemiBold and heavier count
// as bold.
bool isBold(const QTextCursor& cursor) {
    return cursor.charFormat().fontWeight() >= QFont::DemiBold;
}

// Flattens a frame nested in a table cell into its non-blank lines, recursing into deeper frames,
// so a table inside a cell becomes the plain text of that one cell.
QString frameText(QTextFrame::iterator it) {
    QStringList lines;
    for (; !it.atEnd(); ++it) {
        if (QTextFrame* child = it.currentFrame())
            lines << frameText(child->begin());
        else if (const QString text = blockText(it.currentBlock()).trimmed(); !text.isEmpty())
            lines << text;
    }
    return lines.join(QLatin1Char('\n'));
}

QString cellText(const QTextTableCell& cell) {
    QStringList lines;
    for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
        if (QTextFrame* child = it.currentFrame())
            lines << frameText(child->begin());
        else if (const QString text = blockText(it.currentBlock()).trimmed(); !text.isEmpty())
            lines << text;
    }
    return lines.join(QLatin1Char('\n'));
}

// cellAt returns the spanning cell for every position it covers, and that cell's row and column
// are its top-left, so only that position gets the text. A cell spanning columns 0 and 1 of row 2
// is written at (2,0), and (2,1) stays an empty cell that keeps later cells in their columns.
void readTable(QTextTable* table, QList<SheetRow>* rows) {
    for (int r = 0; r < table->rows(); ++r) {
        SheetRow row;
        bool any = false;
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            SheetCell out;
            if (cell.row() == r && cell.column() == c) {  // a spanned cell is written once
                out.text = cellText(cell);
                out.bold = isBold(cell.firstCursorPosition());
            }
            any = any || !out.text.isEmpty();
            row << out;
        }
        // A row with no text in any cell is dropped.
        if (any) *rows << row;
    }
}

// Tables go to readTable and other frames are read the same way; a non-blank paragraph becomes a
// single-cell row, bold when its first character is, which is why the cursor moves past that
// character before reading.
void readFrame(QTextFrame* frame, QList<SheetRow>* rows) {
    for (QTextFrame::iterator it = frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* child = it.currentFrame()) {
            if (auto* table = qobject_cast<QTextTable*>(child))
                readTable(table, rows);
            else
                readFrame(child, rows);
            continue;
        }
        const QTextBlock block = it.currentBlock();
        const QString text = blockText(block).trimmed();
        if (text.isEmpty()) continue;
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::NextCharacter);
        *rows << SheetRow{SheetCell{text, isBold(cursor)}};
    }
}

void readHtml(const QString& html, QList<SheetRow>* rows) {
    if (html.trimmed().isEmpty()) return;
    QTextDocument doc;
    doc.setHtml(html);
    readFrame(doc.rootFrame(), rows);
}

// A cell written as a number: an optional minus sign, digits with an optional thousands
// grouping and decimals, no leading zero (codes such as "00123" stay text), at most 15
// digits. Anything else, "-1+2" or "=A1" too, is written as text.
bool numberOf(const QString& text, double* value) {
    // Grouped numbers need groups of exactly three after a lead of one to three digits: "1,234.50"
    // matches, "1,23" and "12,345,6" do not.
    static const QRegularExpression number(QStringLiteral(
        "^-?(?:(?:0|[1-9][0-9]{0,2}(?:,[0-9]{3})+|[1-9][0-9]*)(?:\\.[0-9]+)?|0\\.[0-9]+)$"));
    if (!number.match(text).hasMatch()) return false;
    QString digits = text;
    digits.remove(QLatin1Char(','));
    const qsizetype signs = digits.startsWith(QLatin1Char('-')) ? 1 : 0;
    // Digits are counted without sign, commas or point: "-1,234.50" leaves 6. A 16-digit account
    // number stays text, since a double holds only about 15 significant digits.
    if (digits.size() - signs - (digits.contains(QLatin1Char('.')) ? 1 : 0) > 15) return false;
    bool ok = false;
    *value = digits.toDouble(&ok);
    return ok;
}

// A number the report shows with two decimals is money: the sheet shows it the same way.
bool isMoneyText(const QString& text) {
    // Exactly two characters after the last point: "12.50" is money, "12.5" and "12" are not. Only
    // texts numberOf accepted reach here.
    const qsizetype point = text.lastIndexOf(QLatin1Char('.'));
    return point >= 0 && text.size() - point - 1 == 2;
}

// Removes the characters an Excel sheet name cannot hold and keeps at most 31, Excel's longest; a
// title left empty is named "Report".
QString sheetName(const QString& title) {
    QString name = title;
    name.remove(QRegularExpression(QStringLiteral("[\\[\\]:*?/\\\\']")));
    name = name.trimmed().left(31);
    return name.isEmpty() ? QStringLiteral("Report") : name;
}

}  // namespace

QList<SheetRow> sheetRows(const RenderedReport& report) {
    QList<SheetRow> rows;
    // The header, when the report has one, is read once, as the first page has it, and placed
    // above the body rows.
    if (report.pageHeader) readHtml(report.pageHeader(1, 1), &rows);
    readHtml(report.bodyHtml, &rows);
    return rows;
}

void writeXlsx(const RenderedReport& report, const QString& path) {
    if (path.trimmed().isEmpty())
        throw ReportError(QStringLiteral("No file name was given for the spreadsheet."));
    const QList<SheetRow> rows = sheetRows(report);
    // libxlsxwriter takes the path as UTF-8 chars; the byte array lives until workbook_new has
    // returned.
    const QByteArray file = QDir::toNativeSeparators(path).toUtf8();
    lxw_workbook* workbook = workbook_new(file.constData());
    if (!workbook)
        throw ReportError(QStringLiteral("The spreadsheet %1 could not be created.")
                              .arg(QDir::toNativeSeparators(path)));
    lxw_worksheet* sheet =
        workbook_add_worksheet(workbook, sheetName(report.title).toUtf8().constData());
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    lxw_format* wrapped = workbook_add_format(workbook);
    format_set_text_wrap(wrapped);
    lxw_format* money = workbook_add_format(workbook);
    format_set_num_format(money, "#,##0.00");
    lxw_format* boldMoney = workbook_add_format(workbook);
    format_set_bold(boldMoney);
    format_set_num_format(boldMoney, "#,##0.00");

    QList<int> widths;
    for (int r = 0; r < rows.size(); ++r) {
        const SheetRow& row = rows.at(r);
        for (int c = 0; c < row.size(); ++c) {
            const SheetCell& cell = row.at(c);
            if (cell.text.isEmpty()) continue;
            // Bold wins, so a bold multi-line cell is not set to wrap; a money format below
            // replaces either.
            lxw_format* format =
                cell.bold ? bold : (cell.text.contains(QLatin1Char('\n')) ? wrapped : nullptr);
            double value = 0;
            if (numberOf(cell.text, &value)) {
                if (isMoneyText(cell.text)) format = cell.bold ? boldMoney : money;
                // The sheet row is the index in rows, so header rows come first and a dropped
                // empty row leaves no gap.
                worksheet_write_number(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                                       value, format);
            } else {
                // Always a string cell: text beginning with = + - @ is kept as it reads.
                const QByteArray text = cell.text.left(32767).toUtf8();
                worksheet_write_string(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                                       text.constData(), format);
            }
            while (widths.size() <= c) widths << 0;
            // A single-cell row (a heading) does not widen the first column.
            if (row.size() > 1)
                widths[c] =
                    qMax(widths.at(c),
                         static_cast<int>(cell.text.section(QLatin1Char('\n'), 0, 0).size()));
        }
    }
    // Each column is as wide as its longest first line plus 2, at most 60: a longest "Total
    // charges" (13) gives 15. A column that only headings reach keeps the default width.
    for (int c = 0; c < widths.size(); ++c)
        if (widths.at(c) > 0)
            worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                 qMin(60, widths.at(c) + 2), nullptr);

    // The file is written here; a failure is reported with libxlsxwriter's own text for it.
    const lxw_error error = workbook_close(workbook);
    if (error != LXW_NO_ERROR)
        throw ReportError(
            QStringLiteral("The spreadsheet %1 could not be written: %2")
                .arg(QDir::toNativeSeparators(path), QString::fromUtf8(lxw_strerror(error))));
}

}  // namespace reports
