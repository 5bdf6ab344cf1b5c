-- CARDIO: the heart station's request lines, written by the late-charge
-- entry for the cardiology revenue codes. The first 21 columns follow the
-- order of the request procedure's values.

CREATE TABLE tbHeartMaster (
    HospNum             TEXT,
    IdNum               TEXT,
    requestnum          INTEGER,
    ItemID              TEXT,
    Amount              NUMERIC(14,2),
    DoctorID            TEXT,
    PatientType         TEXT,
    RefNum              TEXT,
    UserID              TEXT,
    NurseRequestNum     TEXT,
    Extra11             TEXT,
    Quantity            NUMERIC(10,2),
    LineFlag            TEXT,
    Extra14             TEXT,
    Extra15             TEXT,
    DoctorName          TEXT,
    Extra17             TEXT,
    Extra18             TEXT,
    Extra19             TEXT,
    RevenueID           TEXT,
    StatFlag            TEXT,
    transdate           TEXT,
    requeststatus       TEXT
);
