#pragma once

#include <QString>

namespace db {
class Connection;
}
struct ProgramContext;

// Reads both hospital-settings tables into the program context. Returns false, with
// `error` naming what is missing, when a table has no row or a setting start-up needs
// is empty.
bool loadHospitalSettings(db::Connection& connection, ProgramContext& context, QString* error);

// The main window's load: whether the supplies list is kept by generic name (column
// `ByGeneric` of PATIENT_DATA.tbHospitalInfo) into HospByGeneric; no row leaves it as it is.
void loadByGenericSetting(db::Connection& connection, ProgramContext& context);
