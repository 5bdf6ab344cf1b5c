-- CLINICAL_AREA: the respiratory-therapy department's own database.
-- Settings, log-in records, rights, request lines, counters, the slip
-- print buffer, results, nebulization records and the ledger work rows.

-- Department settings, one row (seed data, never written by the program).
CREATE TABLE tbHospitalInfo (
    IsMarkup            INTEGER,
    IsKestova           INTEGER
);

-- The key (13 upper-case letters) and start value (16..255) of the
-- access-code cipher, one row: the department access codes of
-- STATION.tbUserDepartmentAccess are enciphered with them.
CREATE TABLE tbPulmoAccessCodeCipher (
    CipherKey           TEXT,
    StartValue          INTEGER
);

-- One log-in record per program run.
CREATE TABLE tbZOR_UserLogin (
    logsequence         INTEGER PRIMARY KEY,
    EmployeeID          TEXT,
    LoginDate           TEXT,
    Remarks             TEXT,
    LogOutDate          TEXT
);
CREATE INDEX ix_zor_userlogin_emp ON tbZOR_UserLogin (EmployeeID, LogOutDate);

-- Rights items ('1'..'19' are the rights the main window asks for).
CREATE TABLE tbPulmoUserSettings (
    ItemID              TEXT PRIMARY KEY,
    Description         TEXT,
    Status              TEXT
);

-- Saved rights, one row per user: '|1|5|16' style text.
CREATE TABLE tbPulmoUserRights (
    EmployeeID          TEXT PRIMARY KEY,
    EmployeeRights      TEXT,
    UpdatedBy           TEXT,
    UpdatedAt           TEXT
);

-- Granted rights, one row per user and whole right number, split out of
-- tbPulmoUserRights.EmployeeRights at the bars ('|3|12' gives 3 and 12).
CREATE VIEW tbPulmoDumpUserRights AS
WITH RECURSIVE split (EmployeeID, Part, Rest) AS (
    SELECT EmployeeID, '', COALESCE(EmployeeRights, '') || '|'
      FROM tbPulmoUserRights
    UNION ALL
    SELECT EmployeeID,
           substr(Rest, 1, instr(Rest, '|') - 1),
           substr(Rest, instr(Rest, '|') + 1)
      FROM split
     WHERE Rest <> ''
)
SELECT EmployeeID, trim(Part) AS RightsID
  FROM split
 WHERE trim(Part) <> '';

-- One request line per posted grid line.
-- requeststatus: 'X' requested, 'W' result entered, 'R' cancelled.
-- WardCommunicationLineID and WardLogBookLineID: the ward's rows (NurseLineID in
-- STATION.tbNurseCommunicationFile and STATION.tbNurseLogBook) a line of a ward request's charge
-- stamped when it was charged, 0 for a file in which it stamped none (both 0 for a line typed by
-- hand, or whose item was changed, in that charge). Both NULL for a line of any other charge, and
-- for the lines charged before the program kept them, whose rows are found by their slip.
CREATE TABLE tbPulmoMaster (
    requestnum          INTEGER PRIMARY KEY,
    HospNum             TEXT,
    IDNum               TEXT,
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
    RevenueID           TEXT,
    StatFlag            TEXT,
    Extra16             TEXT,
    Extra17             TEXT,
    DoctorName          TEXT,
    transdate           TEXT,
    requeststatus       TEXT,
    reasoncancellation  TEXT,
    CancelledBy         TEXT,
    CancelledAt         TEXT,
    Printed             TEXT,
    WardCommunicationLineID INTEGER,
    WardLogBookLineID   INTEGER
);
CREATE INDEX ix_pulmomaster_worklist ON tbPulmoMaster (requeststatus, RevenueID, transdate);
CREATE INDEX ix_pulmomaster_hospnum ON tbPulmoMaster (HospNum);
CREATE INDEX ix_pulmomaster_idnum ON tbPulmoMaster (IDNum);
CREATE INDEX ix_pulmomaster_refnum ON tbPulmoMaster (RefNum);
-- The look-ups that compare a number without its blanks (TRIM(column) = value): numbers are
-- kept as written, leading blanks included.
CREATE INDEX ix_pulmomaster_hospnum_trimmed ON tbPulmoMaster (TRIM(HospNum));
CREATE INDEX ix_pulmomaster_idnum_trimmed ON tbPulmoMaster (TRIM(IDNum));
CREATE INDEX ix_pulmomaster_refnum_trimmed ON tbPulmoMaster (TRIM(RefNum));
CREATE INDEX ix_pulmomaster_transdate ON tbPulmoMaster (transdate);
-- The stock items charged (the lines that are neither exams nor fees), for the list of the
-- items the department has charged.
CREATE INDEX ix_pulmomaster_stockitem ON tbPulmoMaster (ItemID)
    WHERE COALESCE(RevenueID, '') NOT IN ('PA', 'MD') AND COALESCE(ItemID, '') <> '';

-- Charge-slip counter, one row: the next slip number.
CREATE TABLE tbPulmoSlip (
    chargeslip          INTEGER
);

-- Other counters, one row each: 'REQUEST' (request numbers) and
-- 'PHREF' (pharmacy reference numbers). NextValue is the next value to hand out.
CREATE TABLE tbPulmoCounters (
    CounterID           TEXT PRIMARY KEY,
    NextValue           INTEGER
);

-- Slip print buffer, keyed by the writing program run (LoginSeq).
CREATE TABLE tbPulmoChargeSlip (
    LoginSeq            INTEGER,
    LineNo              INTEGER PRIMARY KEY AUTOINCREMENT,
    ItemCode            TEXT,
    Description         TEXT,
    Quantity            NUMERIC(10,2),
    UnitPrice           NUMERIC(14,2),
    Amount              NUMERIC(14,2),
    UserID              TEXT,
    Remarks             TEXT
);
CREATE INDEX ix_pulmochargeslip_run ON tbPulmoChargeSlip (LoginSeq, LineNo);

-- Result record, one row per request number.
CREATE TABLE tbPulmoResult (
    requestnum          INTEGER PRIMARY KEY,
    HospNum             TEXT,
    IDNum               TEXT,
    ItemID              TEXT,
    transdate           TEXT,
    resultdate          TEXT,
    PatientType         TEXT,
    UserID              TEXT,
    DoctorID            TEXT,
    result              TEXT,
    SavedAt             TEXT
);

-- Result entry values, one row per request number.
-- Layout: the form that saved the values. 'S' default form (Value1..Value18), 'T' and 'P'
-- the TRVK and PZN forms and 'N' the generic form (Value1..Value15), 'G' blood gas form
-- (Value1..Value26). The save procedure writes 'S' or 'G' by the number of values; the
-- result windows then name their own form.
CREATE TABLE tbPulmoResultEntry (
    requestnum          INTEGER PRIMARY KEY,
    Layout              TEXT,
    Value1              TEXT,
    Value2              TEXT,
    Value3              TEXT,
    Value4              TEXT,
    Value5              TEXT,
    Value6              TEXT,
    Value7              TEXT,
    Value8              TEXT,
    Value9              TEXT,
    Value10             TEXT,
    Value11             TEXT,
    Value12             TEXT,
    Value13             TEXT,
    Value14             TEXT,
    Value15             TEXT,
    Value16             TEXT,
    Value17             TEXT,
    Value18             TEXT,
    Value19             TEXT,
    Value20             TEXT,
    Value21             TEXT,
    Value22             TEXT,
    Value23             TEXT,
    Value24             TEXT,
    Value25             TEXT,
    Value26             TEXT,
    pulmonologist       TEXT,
    EmployeeID          TEXT,
    TimeCollect         TEXT,
    SavedAt             TEXT
);

-- Stock interpretation texts for the interpretation picker.
CREATE TABLE tbPulmoInterpretation (
    InterpretationID    TEXT PRIMARY KEY,
    Interpretation      TEXT
);

-- Nebulization administrations. The column order is read by position.
CREATE TABLE tbPulmoNebulization (
    IdNum               TEXT,
    OrderDate           TEXT,
    DoctorOrder         TEXT,
    DateGiven           TEXT,
    TimeGiven           TEXT,
    Medicine            TEXT,
    Remarks             TEXT,
    UserID              TEXT,
    Counter             INTEGER,
    PRIMARY KEY (IdNum, Counter, DateGiven, TimeGiven)
);

-- Resulted request lines, reopened by the result inquiry.
CREATE VIEW tbPulmoLogBook AS
SELECT requestnum, HospNum, IDNum, ItemID, PatientType, transdate
  FROM tbPulmoMaster
 WHERE requeststatus = 'W';

-- Rows prepared for the department ledger report, per preparing employee.
CREATE TABLE tbPulmoLedgerReport (
    UserID              TEXT,
    PatientType         TEXT,
    IdNum               TEXT,
    LineNo              INTEGER,
    TransDate           TEXT,
    RefNum              TEXT,
    RevenueID           TEXT,
    ItemID              TEXT,
    Description         TEXT,
    Quantity            NUMERIC(10,2),
    Amount              NUMERIC(14,2),
    Status              TEXT,
    PRIMARY KEY (UserID, LineNo)
);
