// The department's stock interpretation texts, offered by the result forms' picker.
#include "hospitaldb/procedures/Registration.h"

namespace hospitaldb {
namespace {

// Every stock text with its ID, ordered by ID; it takes no arguments.
RecordSet listInterpretations(Connection& c, const ProcedureArguments&) {
    return c.open(QStringLiteral(R"(
        SELECT InterpretationID, Interpretation FROM CLINICAL_AREA.tbPulmoInterpretation
         ORDER BY InterpretationID)"));
}

// The one text whose ID equals the trimmed Key exactly; no row when nothing matches, so the picker
// can tell an unknown ID from a known one.
RecordSet searchInterpretation(Connection& c, const ProcedureArguments& args) {
    return c.open(QStringLiteral(R"(
        SELECT InterpretationID, Interpretation FROM CLINICAL_AREA.tbPulmoInterpretation
         WHERE InterpretationID = :Key)"),
                  QVariantMap{{"Key", args.trimmed("Key")}});
}

// Adds both readers to the catalog under their procedure names, each with the argument names it
// reads: none for the full list, Key for the search.
const ProcedureRegistration interpretationProceduresRegistration([](db::ProcedureCatalog& catalog) {
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmolistinterpretation"), {},
                listInterpretations);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmosearchinterpretation"), {"Key"},
                searchInterpretation);
});

}  // namespace
}  // namespace hospitaldb
