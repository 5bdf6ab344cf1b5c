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
