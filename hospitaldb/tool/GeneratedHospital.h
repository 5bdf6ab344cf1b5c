#pragma once

#include <QString>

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
    int wardRequests = 250000;
    int pendingWardRequests = 60;
    int dischargeNotices = 8000;
    int loginRecords = 100000;
};

// Adds the generated rows to the demo hospital on `connection`, in one transaction.
void generateHospital(db::Connection& connection, const HospitalSizes& sizes);

// Creates the demo hospital in an empty `dataDir` and adds the generated rows.
void createGeneratedHospital(const QString& dataDir, const HospitalSizes& sizes);

}  // namespace hospitaldb
