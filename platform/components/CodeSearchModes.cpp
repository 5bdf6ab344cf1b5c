/*
 * Builds the SQL and column headings of each code-search pick list. Every list query binds :Text
 * through the LikeMatch helpers. Most modes also have a record query that binds :Code and reads
 * one entry by its code, ignoring case. Section-limited modes carry a Section bind, where the
 * empty text makes the condition true for every section. Modes 0 and 13 have no record query, so
 * the picked row is the result. An unknown number returns the default CodeSearchMode, whose mode
 * is -1.
 */
#include "platform/components/CodeSearchModes.h"

#include "platform/database/LikeMatch.h"

namespace {

const QString kText = QStringLiteral(":Text");

// The condition text on each column against :Text comes wholly from the LikeMatch helpers.
QString startsWith(const char* column) { return db::startsWithText(QLatin1String(column), kText); }
QString contains(const char* column) { return db::containsText(QLatin1String(column), kText); }

// Entries marked inactive ("I") are neither listed nor found by code.
const QString kActive = QStringLiteral("COALESCE(Status, '') <> 'I'");

CodeSearchMode doctors() {
    // Doctors match on a code prefix or a last-name prefix. Both the list and the record query
    // keep to active entries, so an inactive code typed in full is not found either.
    return {1,
            QStringLiteral("Doctor Search"),
            QStringLiteral("SELECT DoctorID, LastName, FirstName, MiddleName "
                           "FROM BUILD_FILE.tbcodoctor WHERE %1 AND (%2 OR %3) "
                           "ORDER BY LastName, FirstName, DoctorID")
                .arg(kActive, startsWith("DoctorID"), startsWith("LastName")),
            {QStringLiteral("Code"), QStringLiteral("Last Name"), QStringLiteral("First Name"),
             QStringLiteral("Middle Name")},
            QStringLiteral("SELECT DoctorID, LastName, FirstName, MiddleName "
                           "FROM BUILD_FILE.tbcodoctor WHERE DoctorID = :Code COLLATE NOCASE "
                           "AND %1")
                .arg(kActive),
            {}};
}

CodeSearchMode dosages() {
    // Dosages have no status filter. The dosage text is matched with the contains helper, while
    // the code uses the starts-with helper.
    return {16,
            QStringLiteral("Dosage Search"),
            QStringLiteral("SELECT DosageID, Dosage, Frequency FROM BUILD_FILE.tbcoDosage "
                           "WHERE %1 OR %2 ORDER BY DosageID")
                .arg(startsWith("DosageID"), contains("Dosage")),
            {QStringLiteral("Code"), QStringLiteral("Dosage"), QStringLiteral("Frequency")},
            QStringLiteral("SELECT DosageID, Dosage, Frequency FROM BUILD_FILE.tbcoDosage "
                           "WHERE DosageID = :Code COLLATE NOCASE"),
            {}};
}

CodeSearchMode otherRevenueItems(const QString& section) {
    // One query text serves both a given section and every section. The same condition goes into
    // the list and the record query, so a code outside the section is not found by code either.
    const QString ofSection = QStringLiteral("(:Section = '' OR RevenueID = :Section)");
    return {21,
            QStringLiteral("Other Revenue Search"),
            QStringLiteral("SELECT OtherRevenueID, OtherRevenue, RateA "
                           "FROM BUILD_FILE.tbcoOtherRevenue WHERE %1 AND (%2 OR %3) "
                           "ORDER BY OtherRevenue, OtherRevenueID")
                .arg(ofSection, startsWith("OtherRevenueID"), contains("OtherRevenue")),
            {QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Rate")},
            QStringLiteral("SELECT OtherRevenueID, OtherRevenue, RateA, FixRate "
                           "FROM BUILD_FILE.tbcoOtherRevenue "
                           "WHERE OtherRevenueID = :Code COLLATE NOCASE AND %1")
                .arg(ofSection),
            {{QStringLiteral("Section"), section}}};
}

CodeSearchMode departmentExams(const QString& section) {
    const QString ofSection = QStringLiteral("(:Section = '' OR SectionID = :Section)");
    return {25,
            QStringLiteral("Examination Search"),
            QStringLiteral("SELECT ZorExamID, ZorExam, RateA FROM BUILD_FILE.tbcoZorExam "
                           "WHERE %1 AND %2 AND (%3 OR %4) ORDER BY ZorExam, ZorExamID")
                .arg(kActive, ofSection, startsWith("ZorExamID"), contains("ZorExam")),
            {QStringLiteral("Code"), QStringLiteral("Examination"), QStringLiteral("Rate")},
            QStringLiteral("SELECT ZorExamID, ZorExam, RateA, RateB, RateC, RateD, RateE, RateF, "
                           "RateG, RateH, Outpatient, FixRate FROM BUILD_FILE.tbcoZorExam "
                           "WHERE ZorExamID = :Code COLLATE NOCASE AND %1 AND %2")
                .arg(kActive, ofSection),
            {{QStringLiteral("Section"), section}}};
}

}  // namespace

// The search text binds as typed; "%" and "_" in it match themselves.
CodeSearchMode codeSearchMode(int mode, const QString& sectionSet) {
    // No section is the empty text, never NULL: ":Section = ''" must hold for it.
    const QString section = sectionSet.isNull() ? QStringLiteral("") : sectionSet;
    // For example, codeSearchMode(25, "X") gives the exam list limited to section X, while
    // codeSearchMode(7) reaches default and returns mode -1.
    switch (mode) {
        case 0:
            // No record query is set, so SearchListing takes the picked row's three columns as the
            // address.
            return {
                0,
                QStringLiteral("Address Search"),
                QStringLiteral("SELECT ZipCode, Town, Province FROM BUILD_FILE.tbcoZipCode "
                               "WHERE %1 OR %2 OR %3 ORDER BY Town, ZipCode")
                    .arg(startsWith("ZipCode"), contains("Town"), startsWith("Province")),
                {QStringLiteral("Zip Code"), QStringLiteral("Town"), QStringLiteral("Province")},
                QString(),
                {}};
        case 1:
            return doctors();
        case 13:
            // ':Text = ''' makes an empty search text list every civil status, whatever the
            // helpers make of it.
            return {
                13,
                QStringLiteral("Civil Status"),
                QStringLiteral("SELECT CivilStatusID, CivilStatus FROM BUILD_FILE.tbcoCivilStatus "
                               "WHERE %1 OR %2 OR :Text = '' ORDER BY CivilStatusID")
                    .arg(startsWith("CivilStatusID"), contains("CivilStatus")),
                {QStringLiteral("Code"), QStringLiteral("Civil Status")},
                QString(),
                {}};
        case 16:
            return dosages();
        case 21:
            return otherRevenueItems(section);
        case 25:
            return departmentExams(section);
        default:
            return {};
    }
}
