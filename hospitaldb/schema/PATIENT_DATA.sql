-- PATIENT_DATA: patients, admissions, out-patient registrations and
-- walk-in (cash) patients of the hospital.

-- Hospital settings, one row (seed data, never written by the program).
CREATE TABLE tbHospitalInfo (
    Company             TEXT,
    Address1            TEXT,
    Title               TEXT,
    TinNo               TEXT,
    MtsServerName       TEXT,
    ClientName          TEXT,
    IsAllowWalkInEntry  INTEGER,
    ByGeneric           INTEGER,
    OPDPassword         TEXT
);

-- Patient master.
CREATE TABLE tbMaster (
    HospNum             TEXT PRIMARY KEY,
    LastName            TEXT,
    FirstName           TEXT,
    MiddleName          TEXT,
    Sex                 TEXT,
    BirthDate           TEXT,
    CivilStatus         TEXT,
    HouseStreet         TEXT,
    Barangay            TEXT,
    Town                TEXT,
    Province            TEXT,
    ZipCode             TEXT,
    SeniorCitizen       INTEGER,
    BloodType           TEXT
);
CREATE INDEX ix_master_name ON tbMaster (LastName, FirstName);
-- The last name as the name searches compare it: their prefix ranges read this index.
CREATE INDEX ix_master_lastname_compared ON tbMaster (UPPER(COALESCE(LastName,'')));

-- In-patient admissions. DcrDate NULL while admitted, BillingDate NULL
-- while the account is open. AccountNum = HospNum for a personal account.
CREATE TABLE tbPatient (
    IdNum               TEXT PRIMARY KEY,
    HospNum             TEXT,
    AccountNum          TEXT,
    Company             TEXT,
    AdmDate             TEXT,
    DcrDate             TEXT,
    RoomID              TEXT,
    AttendingDrID       TEXT,
    BillingDate         TEXT,
    AccountClass        TEXT,
    LateCharges         INTEGER,
    Weight              TEXT,
    Height              TEXT
);
CREATE INDEX ix_patient_hospnum ON tbPatient (HospNum);
CREATE INDEX ix_patient_dcrdate ON tbPatient (DcrDate);
CREATE INDEX ix_patient_billingdate ON tbPatient (BillingDate);

-- Per-admission flags. AdmissionTypeID '9' special admission, 'KF' foundation patient.
CREATE TABLE tbPatient2 (
    IdNum               TEXT PRIMARY KEY,
    AdmissionTypeID     TEXT,
    Askcashbasis        INTEGER,
    okeyzor             INTEGER,
    okeycs              INTEGER
);

-- Out-patient registrations. OPDStatus 'R' = registration revoked.
CREATE TABLE tbOutPatient (
    IdNum               TEXT PRIMARY KEY,
    HospNum             TEXT,
    AccountNum          TEXT,
    Company             TEXT,
    AdmDate             TEXT,
    DcrDate             TEXT,
    BillingDate         TEXT,
    DoctorID            TEXT,
    Class               TEXT,
    Ishmo               TEXT,
    Kestova             INTEGER,
    OPDStatus           TEXT,
    LateCharges         INTEGER
);
CREATE INDEX ix_outpatient_hospnum ON tbOutPatient (HospNum);
CREATE INDEX ix_outpatient_admdate ON tbOutPatient (AdmDate);

-- Walk-in (cash) patients, keyed by the walk-in number.
-- Address1 house/street, Address2 barangay, Address3 'Town, Province'.
CREATE TABLE tbCashPatient (
    HospNum             TEXT PRIMARY KEY,
    LastName            TEXT,
    FirstName           TEXT,
    MiddleName          TEXT,
    Address1            TEXT,
    Address2            TEXT,
    ZipCode             TEXT,
    Address3            TEXT,
    Sex                 TEXT,
    BirthDate           TEXT,
    CivilStatusID       TEXT,
    Age                 TEXT,
    CreatedAt           TEXT,
    CreatedBy           TEXT
);
CREATE INDEX ix_cashpatient_name ON tbCashPatient (LastName, FirstName);
CREATE INDEX ix_cashpatient_lastname_compared ON tbCashPatient (UPPER(COALESCE(LastName,'')));

-- Walk-in counter, one row: the last number given and its digits.
CREATE TABLE tbLastWalkInNum (
    lastopd             TEXT,
    transnum            TEXT
);

-- Rows prepared for the census reports ('S' by station, 'A' all patients).
CREATE TABLE tbCensusReport (
    CensusKind          TEXT,
    CensusDate          TEXT,
    StationID           TEXT,
    RoomID              TEXT,
    IdNum               TEXT,
    HospNum             TEXT,
    PatientName         TEXT,
    AdmDate             TEXT,
    AttendingDr         TEXT,
    PRIMARY KEY (CensusKind, CensusDate, IdNum)
);
