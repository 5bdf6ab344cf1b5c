#include "results/ResultFormProfile.h"

namespace {

using BoxCaptions = const char* const[15][2];

QList<ResultEntryBox> entryBoxes(BoxCaptions& boxes) {
    QList<ResultEntryBox> list;
    for (const auto& box : boxes)
        list.append({QString::fromLatin1(box[0]), QString::fromLatin1(box[1])});
    return list;
}

// The boxes, then the pulmonologist and the employee; the default form adds its time of
// collection.
QVariantList standardEntryValues(const QStringList& entries, const QString& pulmonologist,
                                 const QString& employee) {
    QVariantList values;
    for (const QString& e : entries) values << e;
    values << pulmonologist << employee;
    return values;
}

ResultFormProfile makeDefaultProfile() {
    ResultFormProfile p;
    p.caption = QStringLiteral("Result Entry");
    // The units stand where the form has always shown them, also where they do not
    // belong to the parameter beside them.
    BoxCaptions boxes = {{"RR", ""},         {"FiO2", "per min."},     {"pH", ""},
                         {"pCO2", "mmHg"},   {"pO2", "mmHg"},          {"BE ecf", "mmol/L"},
                         {"HCO3", "mmol/L"}, {"TCO2", "mmol/L"},       {"sO2", ""},
                         {"Na", "mmol/L"},   {"K", "mmol/L"},          {"iCa", "mmol/L"},
                         {"Hct", "%PCV"},    {"Hb*(via Hct)", "g/dL"}, {"Ventilator Set-Up", ""}};
    p.boxes = entryBoxes(boxes);
    p.entryLayout = QStringLiteral("S");
    p.timeOfCollection = true;
    p.reportTemplate = QStringLiteral("Pulmo_PrintResult.rpt");
    p.viewerCaption = QStringLiteral("ABG ANALYSIS RESULT");
    p.entryValues = [](const QStringList& entries, const QString& pulmonologist,
                       const QString& employee, const QDateTime& timeCollect) {
        return standardEntryValues(entries, pulmonologist, employee) << timeCollect;
    };
    return p;
}

// A site form: the default form without the time of collection, closing after printing.
ResultFormProfile makeSiteProfile(BoxCaptions& boxes, const QString& layout,
                                  const QString& reportTemplate, const QString& viewerCaption) {
    ResultFormProfile p;
    p.caption = QStringLiteral("Result Entry");
    p.boxes = entryBoxes(boxes);
    p.entryLayout = layout;
    p.reportTemplate = reportTemplate;
    p.viewerCaption = viewerCaption;
    p.closeAfterPrint = true;
    p.entryValues = [](const QStringList& entries, const QString& pulmonologist,
                       const QString& employee, const QDateTime&) {
        return standardEntryValues(entries, pulmonologist, employee);
    };
    return p;
}

}  // namespace

const ResultFormProfile& defaultResultProfile() {
    static const ResultFormProfile profile = makeDefaultProfile();
    return profile;
}

const ResultFormProfile& trvkResultProfile() {
    // The units are those of the default form in the same places; several captions are
    // written with the digit zero, as the site's form has always shown them.
    BoxCaptions boxes = {
        {"pH", ""},        {"PCO2", "per min."},    {"PO2", ""},         {"HC03", "mmHg"},
        {"BE", "mmHg"},    {"O2 Sat", "mmol/L"},    {"O2 CT", "mmol/L"}, {"ct C02", "mmol/L"},
        {"P02 (A-a)", ""}, {"P02 (a/A)", "mmol/L"}, {"Temp", "mmol/L"},  {"Hb", "mmol/L"},
        {"Fi02", "%PCV"},  {"RR", "g/dL"},          {"Site", ""}};
    static const ResultFormProfile profile =
        makeSiteProfile(boxes, QStringLiteral("T"), QStringLiteral("Pulmo_PrintResult.rpt"),
                        QStringLiteral("Arterial Blood Gas Official Result"));
    return profile;
}

const ResultFormProfile& pznResultProfile() {
    // The third captions are normal ranges; boxes 11 to 14 carry no caption at all.
    BoxCaptions boxes = {{"FiO2", ""},
                         {"RR", ""},
                         {"Temp", ""},
                         {"pH", "7.35-7.45"},
                         {"PCO2", "35-45"},
                         {"PO2", "80-100"},
                         {"HCO3", "22--26"},
                         {"B.E.", "+/-2"},
                         {"O2 Sat.", "95%-100"},
                         {"pO2 (A-a)", ""},
                         {"pO2 (a/A)", ""},
                         {"", ""},
                         {"", ""},
                         {"", ""},
                         {"", ""}};
    static const ResultFormProfile profile =
        makeSiteProfile(boxes, QStringLiteral("P"), QStringLiteral("Pulmo_PrintResult_PZN.rpt"),
                        QStringLiteral("ABG Analysis"));
    return profile;
}

const ResultFormProfile& bloodGasResultProfile() {
    static const ResultFormProfile profile = [] {
        ResultFormProfile p;
        p.caption = QStringLiteral("Pulmonary Result");
        p.pulmonologist = false;
        p.entryLayout = QStringLiteral("G");
        p.reportTemplate = QStringLiteral("PulmoResult_ABG.rpt");
        p.viewerCaption = QStringLiteral("ABG Analysis");
        p.closeAfterPrint = true;
        return p;
    }();
    return profile;
}
