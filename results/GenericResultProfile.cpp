/*
 * Builds the generic blood gas result profile in two variants that differ only in report template
 * and section title. Each variant is a function-level static, built on the first call and reused
 * after that. genericResultProfile picks the variant from the client site, and genericNormalRanges
 * supplies the starting texts for the six normal-range boxes.
 */
#include "results/GenericResultProfile.h"

#include <QStringList>

namespace {

ResultFormProfile makeGenericProfile(bool qlb) {
    ResultFormProfile p;
    p.caption = QStringLiteral("Pulmonary Result");
    for (const char* measured : {"pH", "PCO2", "PO2", "HCO3", "BE", "SAT"})
        p.boxes.append({QString::fromLatin1(measured), QString()});
    // The normal range of each measured value stands in the value's row.
    for (const char* measured : {"pH", "PCO2", "PO2", "HCO3", "BE", "SAT"})
        p.boxes.append({QString::fromLatin1(measured), QString()});
    // Boxes 0–5 hold the measured values and boxes 6–11 their ranges, so oxygenation lands at
    // index 12 and temperature at 13. This matches kGenericNormalRangeBox and
    // kGenericOxygenationBox.
    p.boxes.append({QStringLiteral("  Oxygenation:"), QString()});
    p.boxes.append({QStringLiteral("  Temperature:"), QString()});
    p.entryLayout = QStringLiteral("N");
    p.reportTemplate =
        qlb ? QStringLiteral("pulmoresultABG_QLB.RPT") : QStringLiteral("pulmoresultABG.RPT");
    p.viewerCaption = QStringLiteral("Arterial Blood Gas Official Result");
    p.reportValues = {
        qlb ? QStringLiteral("PULMONARY DEPARTMENT") : QStringLiteral("RESPIRATORY CARE SECTION"),
        QStringLiteral("Arterial Blood Gas Result")};
    p.checksPulmonologist = false;
    // Fourteen boxes: the fifteenth entry value is sent empty; there is no time of
    // collection.
    p.entryValues = [](const QStringList& entries, const QString& pulmonologist,
                       const QString& employee, const QDateTime&) {
        QVariantList values;
        for (const QString& e : entries) values << e;
        values << QString() << pulmonologist << employee;
        return values;
    };
    return p;
}

}  // namespace

const ResultFormProfile& genericResultProfile(const QString& clientSite) {
    static const ResultFormProfile qlb = makeGenericProfile(true);
    static const ResultFormProfile other = makeGenericProfile(false);
    // The match is exact and case-sensitive: "QLB" gets the QLB variant, and any other text, "qlb"
    // or an empty site included, gets the other.
    return clientSite == QLatin1String("QLB") ? qlb : other;
}

const QStringList& genericNormalRanges() {
    static const QStringList ranges = {QStringLiteral("7.36-7.45"),   QStringLiteral("36-45 mmHg"),
                                       QStringLiteral("80-120 mmHg"), QStringLiteral("22-26 meq/l"),
                                       QStringLiteral("2"),           QStringLiteral("95-98%")};
    return ranges;
}
