#include "results/ResultFormProfile.h"

namespace {

ResultFormProfile makeDefaultProfile() {
    ResultFormProfile p;
    p.caption = QStringLiteral("Result Entry");
    // The units stand where the form has always shown them, also where they do not
    // belong to the parameter beside them.
    const char* const boxes[][2] = {
        {"RR", ""},         {"FiO2", "per min."},     {"pH", ""},
        {"pCO2", "mmHg"},   {"pO2", "mmHg"},          {"BE ecf", "mmol/L"},
        {"HCO3", "mmol/L"}, {"TCO2", "mmol/L"},       {"sO2", ""},
        {"Na", "mmol/L"},   {"K", "mmol/L"},          {"iCa", "mmol/L"},
        {"Hct", "%PCV"},    {"Hb*(via Hct)", "g/dL"}, {"Ventilator Set-Up", ""}};
    for (const auto& box : boxes)
        p.boxes.append({QString::fromLatin1(box[0]), QString::fromLatin1(box[1])});
    p.timeOfCollection = true;
    p.reportTemplate = QStringLiteral("Pulmo_PrintResult.rpt");
    p.viewerCaption = QStringLiteral("ABG ANALYSIS RESULT");
    p.entryValues = [](const QStringList& entries, const QString& pulmonologist,
                       const QString& employee, const QDateTime& timeCollect) {
        QVariantList values;
        for (const QString& e : entries) values << e;
        values << pulmonologist << employee << timeCollect;
        return values;
    };
    return p;
}

}  // namespace

const ResultFormProfile& defaultResultProfile() {
    static const ResultFormProfile profile = makeDefaultProfile();
    return profile;
}
