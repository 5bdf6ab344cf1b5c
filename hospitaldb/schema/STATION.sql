-- STATION: the nursing stations' request files, discharge notices and
-- the station counters.
--
-- The two request files hold the same columns. A request normally has one
-- row in each file under the same (IdNum, RequestNum).
-- DepartmentID is the serving department ('PH', 'CS' or 'PA'),
-- RevenueID the revenue code of the requested item.
-- RecordStatus: 'X' processed, 'W' result entered, 'R' revoked here,
-- '1' paid/processed and 'C' revoked by other programs, each read without
-- the blanks around it. Any other value, NULL, '' and blanks included, is
-- pending. The two views vwPendingNurseCommunication and
-- vwPendingNurseLogBook hold that rule: every reader of pending requests
-- goes through them. Lines sent to the pharmacy and the central supply are
-- read by those departments' letters (vwPharmacyRequest..., below).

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
-- The index's condition is the view's, word for word, so that the planner
-- takes it for the pending requests of a department.
CREATE INDEX ix_ncf_waiting ON tbNurseCommunicationFile (DepartmentID, IdNum)
    WHERE TRIM(COALESCE(RecordStatus, '')) NOT IN ('X', 'W', 'R', '1', 'C');
CREATE INDEX ix_ncf_sent ON tbNurseCommunicationFile (RequestingDeptID, DepartmentID, RequestDate);
-- A requested item found by its numbers without their blanks (TRIM(column) = value), as the
-- posting's check procedures find it: numbers are kept as the ward wrote them.
CREATE INDEX ix_ncf_item_trimmed
    ON tbNurseCommunicationFile (TRIM(IdNum), TRIM(RequestNum), TRIM(ItemID));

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
CREATE INDEX ix_nlb_sent ON tbNurseLogBook (RequestingDeptID, DepartmentID, RequestDate);
CREATE INDEX ix_nlb_item_trimmed ON tbNurseLogBook (TRIM(IdNum), TRIM(RequestNum), TRIM(ItemID));

CREATE VIEW vwPendingNurseCommunication AS
    SELECT * FROM tbNurseCommunicationFile
     WHERE TRIM(COALESCE(RecordStatus, '')) NOT IN ('X', 'W', 'R', '1', 'C');
CREATE VIEW vwPendingNurseLogBook AS
    SELECT * FROM tbNurseLogBook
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
      FROM tbNurseCommunicationFile F
      LEFT JOIN vwPharmacyStatusLetters S ON S.Letter = TRIM(F.RecordStatus);
CREATE VIEW vwPharmacyRequestLogBook AS
    SELECT F.*, TRIM(COALESCE(F.RecordStatus, '')) AS StatusLetter,
           COALESCE(S.PharmacyStatus, 'PENDING') AS PharmacyStatus
      FROM tbNurseLogBook F
      LEFT JOIN vwPharmacyStatusLetters S ON S.Letter = TRIM(F.RecordStatus);

-- The one pairing of the two request files. They share no key: a line of the communication
-- file and a line of the log book are the same request's when the admission, the request code,
-- the request number and the item agree, each read without the blanks around it and NULL, ''
-- and blanks read as one value ('' here). Only pending lines pair, and only with pending lines:
-- a line charged, resulted or revoked in one file never holds back its twin in the other.
-- Within a request, the lines of the same quantity (read as a number) pair first, then the
-- lines left over (a quantity NULL, '' or different included); either way each file's lines
-- are taken in request date, then row order, and the n-th of one file pairs with the n-th of
-- the other. The ranks are window functions over one admission's lines (every window of a view
-- partitioned alike, so that a reader's admission reaches the indexes below): sorting, no
-- table of every pair. Charge entry's pre-fill and its save, the inbox's print flag and
-- revocation and the pharmacy status window's revocation all read the pairs here.
CREATE INDEX ix_ncf_waiting_admission ON tbNurseCommunicationFile (TRIM(COALESCE(IdNum, '')))
    WHERE TRIM(COALESCE(RecordStatus, '')) NOT IN ('X', 'W', 'R', '1', 'C');
CREATE INDEX ix_nlb_waiting_admission ON tbNurseLogBook (TRIM(COALESCE(IdNum, '')))
    WHERE TRIM(COALESCE(RecordStatus, '')) NOT IN ('X', 'W', 'R', '1', 'C');
-- Both files' pending lines: Side 'N' (communication file) or 'L' (log book), the line's key,
-- its quantity as a number (NULL when NULL, '' or blanks) and its request date as stored.
CREATE VIEW vwPendingWardLines AS
    SELECT 'N' AS Side, NurseLineID, DepartmentID, TRIM(COALESCE(IdNum, '')) AS KeyIdNum,
           TRIM(COALESCE(RequestCode, '')) AS KeyRequestCode,
           TRIM(COALESCE(RequestNum, '')) AS KeyRequestNum,
           TRIM(COALESCE(ItemID, '')) AS KeyItemID,
           CASE WHEN TRIM(COALESCE(Quantity, '')) = '' THEN NULL
                ELSE CAST(Quantity AS REAL) END AS QuantityKey,
           TRIM(COALESCE(RequestDate, '')) AS DateKey
      FROM vwPendingNurseCommunication
    UNION ALL
    SELECT 'L', NurseLineID, DepartmentID, TRIM(COALESCE(IdNum, '')),
           TRIM(COALESCE(RequestCode, '')), TRIM(COALESCE(RequestNum, '')),
           TRIM(COALESCE(ItemID, '')),
           CASE WHEN TRIM(COALESCE(Quantity, '')) = '' THEN NULL ELSE CAST(Quantity AS REAL) END,
           TRIM(COALESCE(RequestDate, ''))
      FROM vwPendingNurseLogBook;
-- Each line's place among its request's lines of its quantity: the log book's ('L') come
-- first in that order, so a communication-file line's rank is its place less the log book's
-- count.
CREATE VIEW vwPendingWardLinesByQuantity AS
    SELECT W.*,
           ROW_NUMBER() OVER (PARTITION BY KeyIdNum, KeyRequestCode, KeyRequestNum, KeyItemID,
                                           QuantityKey
                              ORDER BY Side, DateKey, NurseLineID) AS QuantityPlace,
           SUM(CASE WHEN Side = 'L' THEN 1 ELSE 0 END)
               OVER (PARTITION BY KeyIdNum, KeyRequestCode, KeyRequestNum, KeyItemID,
                                  QuantityKey) AS LogBookLinesOfQuantity,
           COUNT(*) OVER (PARTITION BY KeyIdNum, KeyRequestCode, KeyRequestNum, KeyItemID,
                                       QuantityKey) AS LinesOfQuantity
      FROM vwPendingWardLines W;
-- PairGroup: 'Q' and the quantity for a line that pairs with a line of its own quantity (its
-- rank within its file no more than the other file's count of that quantity), '' for a line
-- left over.
CREATE VIEW vwPendingWardLinesGrouped AS
    SELECT Q.*,
           CASE WHEN Q.QuantityKey IS NOT NULL
                 AND CASE Q.Side WHEN 'N' THEN Q.QuantityPlace - Q.LogBookLinesOfQuantity <=
                                               Q.LogBookLinesOfQuantity
                                 ELSE Q.QuantityPlace <= Q.LinesOfQuantity - Q.LogBookLinesOfQuantity
                     END
                THEN 'Q' || CAST(Q.QuantityKey AS TEXT) ELSE '' END AS PairGroup
      FROM vwPendingWardLinesByQuantity Q;
-- PairRank: the line's rank within its file among its request's lines of its PairGroup.
CREATE VIEW vwPendingWardLinesRanked AS
    SELECT G.*,
           ROW_NUMBER() OVER (PARTITION BY KeyIdNum, KeyRequestCode, KeyRequestNum, KeyItemID,
                                           PairGroup
                              ORDER BY Side, DateKey, NurseLineID)
           - CASE Side WHEN 'N' THEN SUM(CASE WHEN Side = 'L' THEN 1 ELSE 0 END)
                 OVER (PARTITION BY KeyIdNum, KeyRequestCode, KeyRequestNum, KeyItemID,
                                    PairGroup)
             ELSE 0 END AS PairRank
      FROM vwPendingWardLinesGrouped G;
-- The pairs: a pending communication-file line and its pending log-book twin. Read them by
-- KeyIdNum (the admission trimmed): the ranks are then taken over that admission's lines alone.
CREATE VIEW vwPendingWardTwins AS
    SELECT N.KeyIdNum, N.NurseLineID AS CommunicationLineID, L.NurseLineID AS LogBookLineID
      FROM vwPendingWardLinesRanked N
      JOIN vwPendingWardLinesRanked L
        ON L.KeyIdNum = N.KeyIdNum AND L.KeyRequestCode = N.KeyRequestCode
       AND L.KeyRequestNum = N.KeyRequestNum AND L.KeyItemID = N.KeyItemID
       AND L.PairGroup = N.PairGroup AND L.PairRank = N.PairRank
     WHERE N.Side = 'N' AND L.Side = 'L';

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
