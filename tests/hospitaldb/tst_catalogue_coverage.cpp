/*
 * Checks that every hospital-database procedure named in the program's sources is in the procedure
 * catalogue. Each source file is reduced to the text of its string literals, and each literal is
 * searched for names qualified by a hospital database. Names that are tables or views of the test
 * database are dropped, and the rest are looked up in the catalogue. Names compare in lower case
 * through key(). A first test feeds a made-up source to the scanner, and kNotYetBuilt is checked
 * in both directions so that it cannot keep entries that no longer apply.
 */
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include "platform/database/Connection.h"
#include "platform/database/ProcedureCatalog.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

namespace {

// Procedures the program's code calls whose windows are still to come: each is in no
// catalogue yet. Building one means taking it off this list; the list only shrinks.
const QStringList kNotYetBuilt = {};

// The folders of the program's own sources.
const QStringList kProgramFolders = {
    QStringLiteral("platform"),   QStringLiteral("services"), QStringLiteral("shell"),
    QStringLiteral("patients"),   QStringLiteral("charges"),  QStringLiteral("results"),
    QStringLiteral("assessment"), QStringLiteral("ward"),     QStringLiteral("receivables")};

// The source without its line comments (a "//" inside a string literal stays).
QString withoutLineComments(const QString& source) {
    // The in-string state starts over on each line, so a literal is never taken to run past its
    // line.
    QStringList lines = source.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        bool inString = false;
        // The loop stops one character short because "//" needs this character and the next.
        for (int i = 0; i + 1 < line.size(); ++i) {
            // A backslash inside a literal skips the next character, so \" does not end the
            // literal.
            if (line[i] == QLatin1Char('\\') && inString) {
                ++i;
            } else if (line[i] == QLatin1Char('"')) {
                inString = !inString;
            } else if (!inString && line[i] == QLatin1Char('/') &&
                       line[i + 1] == QLatin1Char('/')) {
                line.truncate(i);
                break;
            }
        }
    }
    return lines.join(QLatin1Char('\n'));
}

// The texts of the string literals of a C++ source, raw literals included; comments are
// not code.
QStringList stringLiterals(const QString& source) {
    // Group 1 is the raw literal's delimiter, and group 2 is its body up to the first
    // ")delimiter\"" that follows, because the match is lazy.
    static const QRegularExpression raw(QStringLiteral(R"re(R"([^(\s]*)\((.*?)\)\1")re"),
                                        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression plain(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)")re"));
    QStringList literals;
    QString rest = source;
    for (auto it = raw.globalMatch(source); it.hasNext();) {
        const auto m = it.next();
        literals << m.captured(2);
        // Each raw literal becomes an empty literal before comments are stripped and plain
        // literals are scanned. Otherwise a quote or "//" in its body, such as the 'a"b' in the
        // test, would throw both scans off.
        rest.replace(m.captured(0), QStringLiteral("\"\""));
    }
    rest = withoutLineComments(rest);
    // A plain literal cannot cross a newline, and an escaped character inside it is taken whole.
    for (auto it = plain.globalMatch(rest); it.hasNext();) literals << it.next().captured(1);
    return literals;
}

// "DATABASE.name", "DATABASE..name" and "DATABASE.dbo.name" in any letter case, spelt
// as "DATABASE.name".
QStringList qualifiedNames(const QString& text) {
    // The database part is one of the names hospitalDatabases() returns. ".", ".." or ".dbo." may
    // join it to an identifier, with spaces allowed around each part.
    static const QRegularExpression name(
        QStringLiteral(R"(\b(%1)\s*\.\s*(?:dbo\s*)?\.?\s*([A-Za-z_][A-Za-z0-9_]*))")
            .arg(db::Connection::hospitalDatabases().join(QLatin1Char('|'))),
        QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    for (auto it = name.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        // For example, "Clinical_Area..sp_One" becomes "CLINICAL_AREA.sp_One": the database is
        // upper-cased and the procedure keeps its own spelling.
        names << m.captured(1).toUpper() + QLatin1Char('.') + m.captured(2);
    }
    return names;
}

// Every set and map lookup goes through this key, so "clinical_area..sp_zor_search_user" and
// "CLINICAL_AREA.SP_ZOR_Search_User" match.
QString key(const QString& name) { return name.toLower(); }

}  // namespace

class TestCatalogueCoverage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scannerFindsEverySpelling();
    void everyCalledProcedureIsInTheCatalogue();
};

void TestCatalogueCoverage::scannerFindsEverySpelling() {
    const QString source = QStringLiteral(
        "call(\"Clinical_Area..sp_One '#1'\"); x = \"RADIOLOGY.dbo.spTwo\"; // \"not.code\"\n"
        "open(R\"(SELECT * FROM patient_data.tbMaster WHERE x = 'a\"b')\"); y = "
        "\"STATION.Three\"; // \"PATIENT_DATA.db\" in a comment");
    QStringList names;
    for (const QString& literal : stringLiterals(source)) names += qualifiedNames(literal);
    // The table comes first because stringLiterals returns all raw literals before any plain ones.
    // Both "not.code" and "PATIENT_DATA.db" are absent because they sit in comments.
    QCOMPARE(names, (QStringList{"PATIENT_DATA.tbMaster", "CLINICAL_AREA.sp_One", "RADIOLOGY.spTwo",
                                 "STATION.Three"}));
}

void TestCatalogueCoverage::everyCalledProcedureIsInTheCatalogue() {
    const QString sourceRoot = qEnvironmentVariable("PULMODESK_SOURCE");
    QVERIFY2(!sourceRoot.isEmpty(), "PULMODESK_SOURCE names the source folder");

    // Tables and views of the hospital databases are not procedures.
    TestDatabase t(false);
    QSet<QString> tables;
    for (const QString& database : db::Connection::hospitalDatabases()) {
        const db::RecordSet rs = t.connection().open(
            QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type IN ('table', 'view')")
                .arg(database));
        for (const auto& row : rs.rows())
            tables.insert(key(database + QLatin1Char('.') + row.at(0).toString()));
    }

    // The map keeps only the first spelling and the path where a name was first seen. The path is
    // relative to the source root, and mid() also drops the slash.
    QMap<QString, QString> called;  // key → where it was first seen
    for (const QString& folder : kProgramFolders) {
        QDirIterator it(sourceRoot + QLatin1Char('/') + folder,
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            for (const QString& literal : stringLiterals(QString::fromUtf8(file.readAll())))
                for (const QString& name : qualifiedNames(literal))
                    if (!tables.contains(key(name)) && !called.contains(key(name)))
                        called.insert(key(name), name + QStringLiteral(" (") +
                                                     path.mid(sourceRoot.size() + 1) +
                                                     QLatin1Char(')'));
        }
    }
    // A wrong or empty source root yields no files, so without this floor the checks below would
    // pass with nothing to check.
    QVERIFY2(called.size() > 20, "the scan finds the procedures the program calls");

    const db::ProcedureCatalog& catalog = db::ProcedureCatalog::instance();
    QSet<QString> notYetBuilt;
    for (const QString& name : kNotYetBuilt) notYetBuilt.insert(key(name));
    QStringList missing;
    // Iterating the map in key order lists the missing names sorted.
    for (auto it = called.constBegin(); it != called.constEnd(); ++it)
        if (!catalog.contains(it.key()) && !notYetBuilt.contains(it.key())) missing << it.value();
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("Called but not in the catalogue: ") +
                                           missing.join(QStringLiteral(", "))));

    QStringList stale;
    // An entry is stale once the catalogue holds it or the scan no longer finds it.
    for (const QString& name : kNotYetBuilt) {
        if (catalog.contains(name))
            stale << name + QStringLiteral(" is built now");
        else if (!called.contains(key(name)))
            stale << name + QStringLiteral(" is called nowhere");
    }
    QVERIFY2(stale.isEmpty(),
             qPrintable(QStringLiteral("Take off the list of procedures not yet built: ") +
                        stale.join(QStringLiteral(", "))));
}

PULMODESK_TEST_MAIN(TestCatalogueCoverage)
#include "tst_catalogue_coverage.moc"
