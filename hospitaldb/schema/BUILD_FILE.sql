-- BUILD_FILE: the hospital's master files (revenue codes, exams, rooms,
-- doctors, employees, look-up codes) and the audit trail.

-- Revenue-code master.
CREATE TABLE tbcorevenuecode (
    RevenueID           TEXT PRIMARY KEY,
    Revenue             TEXT,
    WithItems           TEXT,
    SearchInventory     INTEGER,
    LocationID          TEXT,
    InvCode             TEXT,
    PAActive            TEXT,
    StockCardRevenueID  TEXT
);

-- Exam master. SectionID 'PA' department exams, 'MD' reader's-fee exams.
CREATE TABLE tbcoZorExam (
    ZorExamID           TEXT PRIMARY KEY,
    ZorExam             TEXT,
    SectionID           TEXT,
    RateA               NUMERIC(14,2),
    RateB               NUMERIC(14,2),
    RateC               NUMERIC(14,2),
    RateD               NUMERIC(14,2),
    RateE               NUMERIC(14,2),
    RateF               NUMERIC(14,2),
    RateG               NUMERIC(14,2),
    RateH               NUMERIC(14,2),
    Outpatient          NUMERIC(14,2),
    FixRate             TEXT,
    Classification      TEXT,
    WithPF              INTEGER,
    ProfFeeA            NUMERIC(14,2),
    ProfFeeB            NUMERIC(14,2),
    ProfFeeC            NUMERIC(14,2),
    ProfFeeD            NUMERIC(14,2),
    ProfFeeE            NUMERIC(14,2),
    Status              TEXT
);

-- Other revenue items, by section (RevenueID).
CREATE TABLE tbcoOtherRevenue (
    OtherRevenueID      TEXT PRIMARY KEY,
    OtherRevenue        TEXT,
    RevenueID           TEXT,
    RateA               NUMERIC(14,2),
    FixRate             TEXT
);

-- Rooms with their rate class letter (A..H) and nursing station.
CREATE TABLE tbCoRoom (
    RoomID              TEXT PRIMARY KEY,
    RoomClassID         TEXT,
    StationID           TEXT
);

-- Laser exams with their professional fees by class.
CREATE TABLE tbCoLaserExam (
    OLExamID            TEXT PRIMARY KEY,
    ProfFeeA            NUMERIC(14,2),
    ProfFeeB            NUMERIC(14,2),
    ProfFeeC            NUMERIC(14,2),
    ProfFeeD            NUMERIC(14,2),
    ProfFeeE            NUMERIC(14,2)
);

-- Markup percentages. Read whole and by position: keep this column order.
CREATE TABLE tbcoMarkup (
    MarkupID            TEXT PRIMARY KEY,
    Percentage          NUMERIC(7,2),
    Description         TEXT
);

-- Doctors.
CREATE TABLE tbcodoctor (
    DoctorID            TEXT PRIMARY KEY,
    LastName            TEXT,
    FirstName           TEXT,
    MiddleName          TEXT,
    Status              TEXT
);

-- Holidays, with the greeting shown on the day.
CREATE TABLE tbcoHoliday (
    HolidayDate         TEXT PRIMARY KEY,
    HolidayName         TEXT,
    HolidayGreeting     TEXT
);

-- Audit trail: one line per audited action, never updated or deleted.
CREATE TABLE tbUserUpdateLog (
    LogID               INTEGER PRIMARY KEY,
    EmployeeID          TEXT,
    ModuleID            TEXT,
    Action              TEXT,
    LogDate             TEXT
);
CREATE INDEX ix_userupdatelog_date ON tbUserUpdateLog (LogDate);

-- Employees (the users of the system). PasswordHash is set by the
-- user administration, never by seed data.
CREATE TABLE tbcoEmployee (
    EmployeeID          TEXT PRIMARY KEY,
    LastName            TEXT,
    FirstName           TEXT,
    MiddleName          TEXT,
    Position            TEXT,
    DepartmentID        TEXT,
    PasswordHash        TEXT,
    CanAdministerRights INTEGER,
    Status              TEXT
);

-- Dosage and frequency codes.
CREATE TABLE tbcoDosage (
    DosageID            TEXT PRIMARY KEY,
    Dosage              TEXT,
    Frequency           TEXT
);

-- Zip codes with their town and province.
CREATE TABLE tbcoZipCode (
    ZipCode             TEXT PRIMARY KEY,
    Town                TEXT,
    Province            TEXT
);

-- Civil status codes '0'..'5'.
CREATE TABLE tbcoCivilStatus (
    CivilStatusID       TEXT PRIMARY KEY,
    CivilStatus         TEXT
);
