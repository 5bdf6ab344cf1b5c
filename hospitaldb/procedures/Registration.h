#pragma once

#include <functional>

#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/database/ProcedureCatalog.h"

namespace hospitaldb {

// A file of procedures registers its entries through one static instance of this:
//   catalog.add("CLINICAL_AREA.sp_X", {"HospNum", "IdNum"}, body);
// where body(connection, args) reads args.text("HospNum") and so on.
struct ProcedureRegistration {
    explicit ProcedureRegistration(const std::function<void(db::ProcedureCatalog&)>& add) {
        add(db::ProcedureCatalog::instance());
    }
};

using db::Connection;
using db::ProcedureArguments;
using db::RecordSet;

// The catalogue clock: the server's "now" as stored text.
inline QString nowText(Connection& connection) { return db::isoDateTime(connection.serverNow()); }

}  // namespace hospitaldb
