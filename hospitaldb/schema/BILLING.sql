-- BILLING: the patients' hospital bills, the cashier's assessments and
-- the patient fund.

-- Every bill line posted by any part of the system (and the billing
-- department's own lines). A negative amount reverses a line.
CREATE TABLE tbBillTransaction (
    BillLineID          INTEGER PRIMARY KEY,
    PatientType         TEXT,
    IdNum               TEXT,
    TransDate           TEXT,
    RefNum              TEXT,
    ItemID              TEXT,
    Amount              NUMERIC(14,2),
    RevenueID           TEXT,
    UserID              TEXT,
    Quantity            NUMERIC(10,2),
    FeeDeptID           TEXT,
    BillClass           TEXT,
    RoomID              TEXT,
    MarkupPercent       NUMERIC(7,2),
    UnitPrice           NUMERIC(14,2),
    DoctorID            TEXT,
    DoctorName          TEXT,
    SourceDB            TEXT,
    LocationID          TEXT,
    hemorequest         INTEGER,
    DrCr                TEXT,
    LGRP                TEXT
);
CREATE INDEX ix_billtrans_idnum_date ON tbBillTransaction (IdNum, TransDate);
CREATE INDEX ix_billtrans_idnum_item ON tbBillTransaction (IdNum, RevenueID, ItemID);
-- A slip's lines whatever blanks and letter case their number was written with
-- (UPPER(TRIM(RefNum)) = UPPER(TRIM(value))): the cancellation finds what a slip billed.
CREATE INDEX ix_billtrans_refnum_folded ON tbBillTransaction (UPPER(TRIM(RefNum)));

-- Assessment counter, one row: the next assessment number.
CREATE TABLE tbAssessmentNum (
    AssessmentNum       INTEGER
);

-- Cash assessments, one row per assessment line. Ornumber is set by the
-- cashier when paid, Status 'REVOKED', LinkStatus 'L' once turned into a
-- request, CancelStatus 'C' once that request was cancelled.
CREATE TABLE tbCashAssessment (
    AssessLineID        INTEGER PRIMARY KEY,
    refnum              TEXT,
    Extra1              TEXT,
    PatientName         TEXT,
    AssessDate          TEXT,
    RevenueID           TEXT,
    ItemID              TEXT,
    Description         TEXT,
    Quantity            NUMERIC(10,2),
    Amount              NUMERIC(14,2),
    UserID              TEXT,
    IdNum               TEXT,
    StatFlag            TEXT,
    DoctorID            TEXT,
    HospNum             TEXT,
    DoctorName          TEXT,
    Ornumber            TEXT,
    ORDate              TEXT,
    Status              TEXT,
    LinkStatus          TEXT,
    CancelStatus        TEXT,
    Printed             TEXT
);
CREATE INDEX ix_cashassess_refnum ON tbCashAssessment (refnum);
CREATE INDEX ix_cashassess_ornumber ON tbCashAssessment (Ornumber);
CREATE INDEX ix_cashassess_hospnum ON tbCashAssessment (HospNum);
CREATE INDEX ix_cashassess_name ON tbCashAssessment (PatientName);
CREATE INDEX ix_cashassess_idnum ON tbCashAssessment (IdNum);
-- The name searches compare the name in upper case (a range of this index, then the LIKE).
CREATE INDEX ix_cashassess_name_compared ON tbCashAssessment (UPPER(COALESCE(PatientName,'')));
-- The report periods: assessments by the day they were made, payments by the day they
-- were paid (or made, when the cashier left no date).
CREATE INDEX ix_cashassess_assessdate ON tbCashAssessment (AssessDate);
CREATE INDEX ix_cashassess_paydate ON tbCashAssessment (COALESCE(ORDate, AssessDate));
-- A receipt's paid lines of an item found by their numbers without blanks
-- (TRIM(Ornumber) = value, TRIM(ItemID) = value), as the rule of a receipt's free paid lines
-- and the receipt look-ups compare them: the cashier's program keeps numbers as typed.
CREATE INDEX ix_cashassess_receipt_trimmed ON tbCashAssessment (TRIM(Ornumber), TRIM(ItemID));
-- The lines the cash link has not marked, by department: the cash link's list of payments
-- still to link reads these, not the cash file. The condition is the list's, word for word, so
-- that the planner takes the index for it.
CREATE INDEX ix_cashassess_unlinked ON tbCashAssessment (RevenueID)
    WHERE COALESCE(TRIM(LinkStatus), '') = '';

-- Patient fund grants.
CREATE TABLE tbVelnCDFTransaction (
    hospnum             TEXT,
    amount              NUMERIC(14,2),
    GrantDate           TEXT
);
CREATE INDEX ix_cdftrans_hospnum ON tbVelnCDFTransaction (hospnum);

-- Patient fund used elsewhere.
CREATE TABLE tbVelnCDFUtilized (
    hospnum             TEXT,
    amount              NUMERIC(14,2),
    UsedDate            TEXT
);

-- Late charges posted to billed accounts.
CREATE TABLE tbReceivableOtherInfo (
    IdNum               TEXT PRIMARY KEY,
    Flag                TEXT,
    UpdatedAt           TEXT
);
