#pragma once

// The one row layout of the pending-request worklist: every list and search procedure of
// the result-entry worklist and of the cancellation list returns request lines with these
// columns, in this order (ordered by transdate). The windows read the chosen line by
// these positions.
namespace results {

enum WorklistColumn : int {
    TransDate = 0,
    RefNum = 1,
    PatientType = 2,
    PatientName = 3,
    Examination = 4,
    RequestNum = 5,
    DoctorName = 6,
    HospNum = 7,
    IdNum = 8,
    ItemID = 9,
    RevenueID = 10,
    Quantity = 11,
    Amount = 12,
};

constexpr int kWorklistColumnCount = 13;

}  // namespace results
