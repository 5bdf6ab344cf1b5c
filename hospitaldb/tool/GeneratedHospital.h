#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// A hospital-sized database made up deterministically, for measuring speed: the same sizes
// always give the same rows.
namespace hospitaldb {

struct HospitalSizes {
    int patients = 100000;
    int admissions = 30000;
    int currentAdmissions = 600;
    int registrations = 50000;
    int requestLines = 200000;
    int bills = 300000;
    int wardRequests = 250000;
    int pendingWardRequests = 60;
    int dischargeNotices = 8000;
    int loginRecords = 100000;

    // The default mix of a hospital of `patients`: every other size in proportion to it.
    static HospitalSizes forPatients(int patients);
};

// The largest sizes a command line may name. Hospital numbers have six digits ("B000000"); the
// other sizes stay far enough inside an int for the arithmetic that spreads rows over them, and
// the defaults of the most patients fall below them.
constexpr int kMaxGeneratedPatients = 1000000;
constexpr int kMaxGeneratedSize = 10000000;

// The sizes named on a command line ("--patients 5000 --bills 0 ..."): the others in
// proportion to the patients. Raises db::DbError naming an option that is not a size or is above
// its maximum.
HospitalSizes sizesFromOptions(const QStringList& options);
// The option names, for a usage text.
QStringList sizeOptionNames();

// Adds the generated rows to the demo hospital on `connection`, one transaction per table.
void generateHospital(db::Connection& connection, const HospitalSizes& sizes);

// Creates the demo hospital in an empty `dataDir`, adds the generated rows and gathers the
// planner's statistics.
void createGeneratedHospital(const QString& dataDir, const HospitalSizes& sizes);

}  // namespace hospitaldb
