#pragma once

#include <QString>
#include <QVariantList>

namespace db {
class Connection;
class RecordSet;
}  // namespace db

// A catalogue procedure with its argument values, run with every value bound.
struct ProcedureCall {
    QString procedure;  // "DATABASE.name" (the spellings "DB..name" are accepted)
    QVariantList args;

    db::RecordSet run(db::Connection& connection) const;
    bool operator==(const ProcedureCall&) const = default;
};

// Reads a statement written the way the hospital's callers write them, a procedure name
// followed by quoted arguments: "RADIOLOGY..spGlobal_CashPatients '#1','#2','#3'".
// A doubled quote inside an argument stands for one quote. Raises db::DbError when the
// text is not of that form.
ProcedureCall parseProcedureCall(const QString& statement);

// The call with "#1", "#2" and "#3" replaced in every argument, in that order, wherever
// they stand (exact, case-sensitive matching).
ProcedureCall fillPlaceholders(ProcedureCall call, const QString& first, const QString& second,
                               const QString& third);
