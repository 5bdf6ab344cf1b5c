-- STATION: the nursing stations' request files, discharge notices and
-- the station counters.
--
-- The two request files hold the same columns. A request normally has one
-- row in each file under the same (IdNum, RequestNum).
-- DepartmentID is the serving department ('PH', 'CS' or 'PA') and
-- RequestingDeptID the department that asked, each read trimmed and in
-- upper case, NULL, '' and blanks read as '' (no department): the views
-- vwNurseCommunicationLines and vwNurseLogBookLines hold that reading
-- (ServingDepartment, RequestingDepartment), every reader chooses a
-- department's lines by it, and every index on a department repeats its
-- expression word for word. RevenueID is the revenue code of the requested
-- item.
-- RecordStatus: 'X' processed, 'W' result entered, 'R' revoked here,
-- '1' paid/processed and 'C' revoked by other programs, each read without
-- the blanks around it. Any other value, NULL, '' and blanks included, is
-- pending. The two views vwPendingNurseCommunication and
-- vwPendingNurseLogBook hold that rule: every reader of pending requests
-- goes through them. Lines sent to the pharmacy and the central supply are
-- read by those departments' letters (vwPharmacyRequest..., below).
-- The admission, request code, request number, item and charge slip of a
-- row are compared without the white space the ward's programs leave
-- around them (a tab, a line break or a no-break space as well as
-- blanks): TRIM(column, {BLANKS}), {BLANKS} being the characters the
-- program's own reading of a number takes off (the program writes them
-- out when it runs this script), so a number compares alike whichever
-- side of a comparison it is read on.

CREATE TABLE tbNurseCommunicationFile (
    NurseLineID         INTEGER PRIMARY KEY,
    HospNum             TEXT,
    IdNum               TEXT,
    PatientType         TEXT,
    ItemID              TEXT,
    Amount              NUMERIC(14,2),
    Quantity            NUMERIC(10,2),
    DosageID            TEXT,
    Extra8              TEXT,
    RequestDate         TEXT,
    DepartmentID        TEXT,
    RevenueID           TEXT,
    DoctorID            TEXT,
    DoctorName          TEXT,
    Extra12             TEXT,
    UserID              TEXT,
    RequestingNurse     TEXT,
    Remarks             TEXT,
    Description         TEXT,
    Type                TEXT,
    RequestingDeptID    TEXT,
    StationID           TEXT,
    ChargeFlag          TEXT,
    GenericFlag         TEXT,
    Extra19             TEXT,
    Extra20             TEXT,
    Extra21             TEXT,
    Extra22             INTEGER,
    Extra23             TEXT,
    Extra24             TEXT,
    LocationID          TEXT,
    RequestNum          TEXT,
    RequestCode         TEXT,
    PriorityFlag        TEXT,
    PrintedFlag         TEXT,
    referencenum        TEXT,
    RecordStatus        TEXT,
    processby           TEXT,
    processdate         TEXT,
    resultby            TEXT,
    resultdate          TEXT
);
CREATE INDEX ix_ncf_request ON tbNurseCommunicationFile (IdNum, RequestNum);
CREATE INDEX ix_ncf_item ON tbNurseCommunicationFile (IdNum, ItemID, DepartmentID);
-- The pending lines of a department by admission. The index's condition is the pending view's
-- and its columns the line view's ServingDepartment and the pairing's KeyIdNum, word for word,
-- so that the planner takes it for the pending requests of a department.
CREATE INDEX ix_ncf_waiting ON tbNurseCommunicationFile (
    UPPER(TRIM(COALESCE(DepartmentID, ''))), TRIM(COALESCE(IdNum, ''), {BLANKS}))
    WHERE TRIM(COALESCE(RecordStatus, '')) NOT IN ('X', 'W', 'R', '1', 'C');
-- The lines one department sent another, by request date: the line view's RequestingDepartment
-- and ServingDepartment, word for word.
CREATE INDEX ix_ncf_sent ON tbNurseCommunicationFile (
    UPPER(TRIM(COALESCE(RequestingDeptID, ''))), UPPER(TRIM(COALESCE(DepartmentID, ''))),
    RequestDate);
-- A requested item found by its numbers without their blanks (TRIM(column, {BLANKS}) = value),
-- as the posting's check procedures find it: numbers are kept as the ward wrote them.
CREATE INDEX ix_ncf_item_trimmed
    ON tbNurseCommunicationFile (
        TRIM(IdNum, {BLANKS}), TRIM(RequestNum, {BLANKS}), TRIM(ItemID, {BLANKS}));

CREATE TABLE tbNurseLogBook (
    NurseLineID         INTEGER PRIMARY KEY,
    HospNum             TEXT,
    IdNum               TEXT,
    PatientType         TEXT,
    ItemID              TEXT,
    Amount              NUMERIC(14,2),
    Quantity            NUMERIC(10,2),
    DosageID            TEXT,
    Extra8              TEXT,
    RequestDate         TEXT,
    DepartmentID        TEXT,
    RevenueID           TEXT,
    DoctorID            TEXT,
    DoctorName          TEXT,
    Extra12             TEXT,
    UserID              TEXT,
    RequestingNurse     TEXT,
    Remarks             TEXT,
    Description         TEXT,
    Type                TEXT,
    RequestingDeptID    TEXT,
    StationID           TEXT,
    ChargeFlag          TEXT,
    GenericFlag         TEXT,
    Extra19             TEXT,
    Extra20             TEXT,
    Extra21             TEXT,
    Extra22             INTEGER,
    Extra23             TEXT,
    Extra24             TEXT,
    LocationID          TEXT,
    RequestNum          TEXT,
    RequestCode         TEXT,
    PriorityFlag        TEXT,
    PrintedFlag         TEXT,
    referencenum        TEXT,
    RecordStatus        TEXT,
    processby           TEXT,
    processdate         TEXT,
    resultby            TEXT,
    resultdate          TEXT
);
CREATE INDEX ix_nlb_request ON tbNurseLogBook (IdNum, RequestNum);
CREATE INDEX ix_nlb_item ON tbNurseLogBook (IdNum, ItemID, DepartmentID);
CREATE INDEX ix_nlb_waiting ON tbNurseLogBook (
    UPPER(TRIM(COALESCE(DepartmentID, ''))), TRIM(COALESCE(IdNum, ''), {BLANKS}))
    WHERE TRIM(COALESCE(RecordStatus, '')) NOT IN ('X', 'W', 'R', '1', 'C');
CREATE INDEX ix_nlb_sent ON tbNurseLogBook (
    UPPER(TRIM(COALESCE(RequestingDeptID, ''))), UPPER(TRIM(COALESCE(DepartmentID, ''))),
    RequestDate);
CREATE INDEX ix_nlb_item_trimmed
    ON tbNurseLogBook (TRIM(IdNum, {BLANKS}), TRIM(RequestNum, {BLANKS}), TRIM(ItemID, {BLANKS}));

-- Every line of each file with the departments read one way.
CREATE VIEW vwNurseCommunicationLines AS
    SELECT *, UPPER(TRIM(COALESCE(DepartmentID, ''))) AS ServingDepartment,
           UPPER(TRIM(COALESCE(RequestingDeptID, ''))) AS RequestingDepartment
      FROM tbNurseCommunicationFile;
CREATE VIEW vwNurseLogBookLines AS
    SELECT *, UPPER(TRIM(COALESCE(DepartmentID, ''))) AS ServingDepartment,
           UPPER(TRIM(COALESCE(RequestingDeptID, ''))) AS RequestingDepartment
      FROM tbNurseLogBook;

CREATE VIEW vwPendingNurseCommunication AS
    SELECT * FROM vwNurseCommunicationLines
     WHERE TRIM(COALESCE(RecordStatus, '')) NOT IN ('X', 'W', 'R', '1', 'C');
CREATE VIEW vwPendingNurseLogBook AS
    SELECT * FROM vwNurseLogBookLines
     WHERE TRIM(COALESCE(RecordStatus, '')) NOT IN ('X', 'W', 'R', '1', 'C');

-- The department's lines to the pharmacy and the central supply are read by the status
-- letters those departments write, each without the blanks around it: 'R' and 'C' revoked,
-- '1' and 'X' processed or paid; any other value ('W', NULL, '' and blanks included) is
-- pending. vwPharmacyStatusLetters holds that rule; the two views of the request files give
-- each line its PharmacyStatus ('REVOKED', 'PROCESSED' or 'PENDING') and the StatusLetter
-- read. The status list, the status report, the requests of a patient, the ward entry's
-- check and the revocation read the files through them.
CREATE VIEW vwPharmacyStatusLetters AS
    SELECT 'R' AS Letter, 'REVOKED' AS PharmacyStatus UNION ALL SELECT 'C', 'REVOKED'
    UNION ALL SELECT '1', 'PROCESSED' UNION ALL SELECT 'X', 'PROCESSED';
CREATE VIEW vwPharmacyRequestCommunication AS
    SELECT F.*, TRIM(COALESCE(F.RecordStatus, '')) AS StatusLetter,
           COALESCE(S.PharmacyStatus, 'PENDING') AS PharmacyStatus
      FROM vwNurseCommunicationLines F
      LEFT JOIN vwPharmacyStatusLetters S ON S.Letter = TRIM(F.RecordStatus);
CREATE VIEW vwPharmacyRequestLogBook AS
    SELECT F.*, TRIM(COALESCE(F.RecordStatus, '')) AS StatusLetter,
           COALESCE(S.PharmacyStatus, 'PENDING') AS PharmacyStatus
      FROM vwNurseLogBookLines F
      LEFT JOIN vwPharmacyStatusLetters S ON S.Letter = TRIM(F.RecordStatus);

-- The one pairing of the two request files. They share no key: a line of the communication
-- file and a line of the log book are the same request's when their RequestKey agrees: the
-- admission, the serving department (ServingDepartment), the request code, the request number
-- and the item, each read without the blanks around it and NULL, '' and blanks read as one
-- value. Within a request, a row of each file is one asking when their request dates name one
-- moment: a ward program writes both rows of an asking at one save with one time. The pairing is
-- the program's (hospitaldb/procedures/WardPairing.cpp), which reads the dates in every form the
-- ward's programs write them: the closest moments first, never two times more than a minute
-- apart; a day alone with a row of its day; a date it cannot read by rank with the rows left
-- over. The department's own requests pair among the lines pending to its letters
-- (vwWaitingWardLines): a line charged, resulted or revoked in one file never holds back its
-- twin in the other. The pharmacy status window finds the twin of a line among every line of its
-- request that the department asked, whatever their letters (vwWardLines). A charged line's rows
-- are found again among the rows of its slip (the Key... columns and ix_*_slip).
-- Both files' lines as stored, Side 'N' (communication file) or 'L' (log book).
CREATE VIEW vwWardLineRows AS
    SELECT 'N' AS Side, * FROM vwNurseCommunicationLines
    UNION ALL SELECT 'L', * FROM vwNurseLogBookLines;
-- The lines with their request: KeyIdNum (the admission trimmed, to read one admission's lines
-- by), KeyRequestCode (to choose a request of the inbox by), RequestKey (the one key of the
-- pairing: two lines are the same request's only when it agrees; its department is the line
-- view's ServingDepartment, written out so that the indexes below match it), the quantity as a
-- number (NULL when NULL, '' or blanks), the request date as stored, trimmed, and the status as
-- stored, for the pending rule; the requesting department, and the request number, item and
-- charge slip each trimmed (NULL, '' and blanks one value), to find a charged line's rows by.
CREATE VIEW vwWardLines AS
    SELECT Side, NurseLineID, ServingDepartment, RequestingDepartment, IdNum,
           TRIM(COALESCE(IdNum, ''), {BLANKS}) AS KeyIdNum,
           TRIM(COALESCE(RequestCode, ''), {BLANKS}) AS KeyRequestCode,
           TRIM(COALESCE(IdNum, ''), {BLANKS}) || char(31) || UPPER(TRIM(COALESCE(DepartmentID, ''))) ||
               char(31) || TRIM(COALESCE(RequestCode, ''), {BLANKS}) || char(31) ||
               TRIM(COALESCE(RequestNum, ''), {BLANKS}) || char(31) ||
               TRIM(COALESCE(ItemID, ''), {BLANKS}) AS RequestKey,
           CASE WHEN TRIM(COALESCE(Quantity, '')) = '' THEN NULL
                ELSE CAST(Quantity AS REAL) END AS QuantityKey,
           TRIM(COALESCE(RequestDate, '')) AS DateKey, RecordStatus,
           TRIM(COALESCE(RequestNum, ''), {BLANKS}) AS KeyRequestNum,
           TRIM(COALESCE(ItemID, ''), {BLANKS}) AS KeyItem,
           TRIM(COALESCE(referencenum, ''), {BLANKS}) AS KeySlip
      FROM vwWardLineRows;
-- The lines pending to the department's letters, by the pending views' rule word for word, and
-- the others.
CREATE VIEW vwWaitingWardLines AS
    SELECT * FROM vwWardLines
     WHERE TRIM(COALESCE(RecordStatus, '')) NOT IN ('X', 'W', 'R', '1', 'C');
CREATE VIEW vwSettledWardLines AS
    SELECT * FROM vwWardLines
     WHERE TRIM(COALESCE(RecordStatus, '')) IN ('X', 'W', 'R', '1', 'C');
-- The pending lines of one request, by the view's RequestKey word for word: the save of a ward
-- request reads the lines of the requests it charges alone.
CREATE INDEX ix_ncf_waiting_request ON tbNurseCommunicationFile (
    TRIM(COALESCE(IdNum, ''), {BLANKS}) || char(31) || UPPER(TRIM(COALESCE(DepartmentID, ''))) ||
        char(31) || TRIM(COALESCE(RequestCode, ''), {BLANKS}) || char(31) ||
        TRIM(COALESCE(RequestNum, ''), {BLANKS}) || char(31) ||
        TRIM(COALESCE(ItemID, ''), {BLANKS}))
    WHERE TRIM(COALESCE(RecordStatus, '')) NOT IN ('X', 'W', 'R', '1', 'C');
CREATE INDEX ix_nlb_waiting_request ON tbNurseLogBook (
    TRIM(COALESCE(IdNum, ''), {BLANKS}) || char(31) || UPPER(TRIM(COALESCE(DepartmentID, ''))) ||
        char(31) || TRIM(COALESCE(RequestCode, ''), {BLANKS}) || char(31) ||
        TRIM(COALESCE(RequestNum, ''), {BLANKS}) || char(31) ||
        TRIM(COALESCE(ItemID, ''), {BLANKS}))
    WHERE TRIM(COALESCE(RecordStatus, '')) NOT IN ('X', 'W', 'R', '1', 'C');

-- The lines of one request no longer pending (charged, resulted, revoked or processed), by the
-- view's RequestKey word for word and the pending rule's complement: with the pending lines'
-- indexes above they hold every line of a request, whoever asked it. The pharmacy status window's
-- Revoke pairs the department's askings of its request among every department's askings of it
-- and reads that request's lines alone; the readers of pending lines never take these.
CREATE INDEX ix_ncf_settled_request ON tbNurseCommunicationFile (
    TRIM(COALESCE(IdNum, ''), {BLANKS}) || char(31) || UPPER(TRIM(COALESCE(DepartmentID, ''))) ||
        char(31) || TRIM(COALESCE(RequestCode, ''), {BLANKS}) || char(31) ||
        TRIM(COALESCE(RequestNum, ''), {BLANKS}) || char(31) ||
        TRIM(COALESCE(ItemID, ''), {BLANKS}))
    WHERE TRIM(COALESCE(RecordStatus, '')) IN ('X', 'W', 'R', '1', 'C');
CREATE INDEX ix_nlb_settled_request ON tbNurseLogBook (
    TRIM(COALESCE(IdNum, ''), {BLANKS}) || char(31) || UPPER(TRIM(COALESCE(DepartmentID, ''))) ||
        char(31) || TRIM(COALESCE(RequestCode, ''), {BLANKS}) || char(31) ||
        TRIM(COALESCE(RequestNum, ''), {BLANKS}) || char(31) ||
        TRIM(COALESCE(ItemID, ''), {BLANKS}))
    WHERE TRIM(COALESCE(RecordStatus, '')) IN ('X', 'W', 'R', '1', 'C');
-- The rows a charge slip stamped, by slip, admission and item as the view's Key... columns read
-- them: a charged line's result and cancellation read its slip's rows alone.
CREATE INDEX ix_ncf_slip ON tbNurseCommunicationFile (
    TRIM(COALESCE(referencenum, ''), {BLANKS}), TRIM(COALESCE(IdNum, ''), {BLANKS}),
    TRIM(COALESCE(ItemID, ''), {BLANKS}));
CREATE INDEX ix_nlb_slip ON tbNurseLogBook (
    TRIM(COALESCE(referencenum, ''), {BLANKS}), TRIM(COALESCE(IdNum, ''), {BLANKS}),
    TRIM(COALESCE(ItemID, ''), {BLANKS}));

-- Discharge notices, one per admission. PAClearDate NULL or '' = not
-- yet cleared by this department.
CREATE TABLE tbNurseDischargeNotice (
    IdNum               TEXT PRIMARY KEY,
    NoticeDate          TEXT,
    OrderedDate         TEXT,
    DischargeNurse      TEXT,
    Remarks             TEXT,
    PAClearDate         TEXT,
    PAClearBy           TEXT,
    PAClearRemarks      TEXT
);
CREATE INDEX ix_discharge_open ON tbNurseDischargeNotice (NoticeDate)
    WHERE COALESCE(PAClearDate, '') = '';

-- Counter of nurse request numbers for rows the station procedures
-- create, one row: the next number to hand out.
CREATE TABLE tbNurseRequestNum (
    NextValue           INTEGER
);

-- Department access codes (enciphered), checked at clearing for discharge.
CREATE TABLE tbUserDepartmentAccess (
    UserID              TEXT,
    DepartmentNo        TEXT,
    AccessCode          TEXT,
    PRIMARY KEY (UserID, DepartmentNo)
);
