-- RADIOLOGY: only the log of doctor charges sent by the cash link lives
-- here. The radiology procedures the system calls read other databases.

CREATE TABLE tbRadioDoctorCharge (
    PatientType         TEXT,
    RefNum              TEXT,
    IdNum               TEXT,
    DoctorID            TEXT,
    Amount              NUMERIC(14,2),
    UserID              TEXT,
    ChargeDate          TEXT
);
