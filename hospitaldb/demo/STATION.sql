-- Demo hospital: ward requests, the department's nurse log-book lines
-- and discharge notices.
--
-- Pending ward requests to the department (DepartmentID 'PA', RecordStatus ''),
-- four requests of three admissions and one out-patient. Each line is in
-- both request files under the same RequestNum.
--   260002 (ICU1)  request 01, STAT: ABG and an ABG syringe
--   260003 (401)   request 01: nebulization with salbutamol, form printed
--   260004 (201)   request 01: peak expiratory flow rate
--   OP260101       request 01 from the out-patient department: spirometry

INSERT INTO tbNurseCommunicationFile
    (NurseLineID, HospNum, IdNum, PatientType, ItemID, Amount, Quantity, DosageID, RequestDate,
     DepartmentID, RevenueID, DoctorID, DoctorName, UserID, RequestingNurse, Remarks, Description, Type,
     RequestingDeptID, StationID, RequestNum, RequestCode, PriorityFlag, PrintedFlag, RecordStatus)
VALUES
    (1, '100002', '260002', 'I', 'P003', 1980.00, 1.00, NULL, '2026-12-13 22:15:00',
     'PA', 'PA', 'D003', 'TAN, ROBERTO CHUA', 'N0412', 'MORALES, LIZA', 'FOR ABG STAT, PATIENT ON MECHANICAL VENTILATOR',
     'ARTERIAL BLOOD GAS (ABG) ANALYSIS', 'STAT', 'ICU', 'ICU', '50001', '01', 'Y', '', ''),
    (2, '100002', '260002', 'I', '200005', 180.00, 1.00, NULL, '2026-12-13 22:15:00',
     'PA', 'CS', 'D003', 'TAN, ROBERTO CHUA', 'N0412', 'MORALES, LIZA', 'FOR ABG STAT, PATIENT ON MECHANICAL VENTILATOR',
     'ABG SYRINGE HEPARINIZED 3ML', 'STAT', 'ICU', 'ICU', '50002', '01', 'Y', '', ''),
    (3, '100005', '260003', 'I', 'P004', 1050.00, 3.00, 'Q4H', '2026-12-13 19:05:00',
     'PA', 'PA', 'D002', 'GONZALES, ELENA SORIANO', 'N0388', 'PASCUA, JOY', 'CONTINUE NEBULIZATION EVERY 4 HOURS',
     'NEBULIZATION', 'ROUTINE', 'STN4', 'STN4', '50003', '01', 'N', 'P', ''),
    (4, '100005', '260003', 'I', '100001', 105.00, 3.00, 'Q4H', '2026-12-13 19:05:00',
     'PA', 'PH', 'D002', 'GONZALES, ELENA SORIANO', 'N0388', 'PASCUA, JOY', 'CONTINUE NEBULIZATION EVERY 4 HOURS',
     'SALBUTAMOL 2.5MG/2.5ML NEBULE', 'ROUTINE', 'STN4', 'STN4', '50004', '01', 'N', 'P', ''),
    (5, '100004', '260004', 'I', 'P006', 300.00, 1.00, NULL, '2026-12-13 20:40:00',
     'PA', 'PA', 'D006', 'LIM, GRACE ONG', 'N0217', 'AGUILAR, ROSE', 'PEDIA PATIENT, ASTHMA IN EXACERBATION',
     'PEAK EXPIRATORY FLOW RATE', 'ROUTINE', 'STN2', 'STN2', '50005', '01', 'N', '', ''),
    (6, '100003', 'OP260101', 'O', 'P002', 800.00, 1.00, NULL, '2026-12-13 09:10:00',
     'PA', 'PA', 'D001', 'REYES, ANTONIO MANALO', 'N0290', 'RIVERA, ANNA', 'PRE-OPERATIVE PULMONARY CLEARANCE',
     'SPIROMETRY (SIMPLE)', 'ROUTINE', 'OPD', 'OPD', '50006', '01', 'N', '', '');

INSERT INTO tbNurseLogBook
    (NurseLineID, HospNum, IdNum, PatientType, ItemID, Amount, Quantity, DosageID, RequestDate,
     DepartmentID, RevenueID, DoctorID, DoctorName, UserID, RequestingNurse, Remarks, Description, Type,
     RequestingDeptID, StationID, RequestNum, RequestCode, PriorityFlag, PrintedFlag, RecordStatus)
VALUES
    (1, '100002', '260002', 'I', 'P003', 1980.00, 1.00, NULL, '2026-12-13 22:15:00',
     'PA', 'PA', 'D003', 'TAN, ROBERTO CHUA', 'N0412', 'MORALES, LIZA', 'FOR ABG STAT, PATIENT ON MECHANICAL VENTILATOR',
     'ARTERIAL BLOOD GAS (ABG) ANALYSIS', 'STAT', 'ICU', 'ICU', '50001', '01', 'Y', '', ''),
    (2, '100002', '260002', 'I', '200005', 180.00, 1.00, NULL, '2026-12-13 22:15:00',
     'PA', 'CS', 'D003', 'TAN, ROBERTO CHUA', 'N0412', 'MORALES, LIZA', 'FOR ABG STAT, PATIENT ON MECHANICAL VENTILATOR',
     'ABG SYRINGE HEPARINIZED 3ML', 'STAT', 'ICU', 'ICU', '50002', '01', 'Y', '', ''),
    (3, '100005', '260003', 'I', 'P004', 1050.00, 3.00, 'Q4H', '2026-12-13 19:05:00',
     'PA', 'PA', 'D002', 'GONZALES, ELENA SORIANO', 'N0388', 'PASCUA, JOY', 'CONTINUE NEBULIZATION EVERY 4 HOURS',
     'NEBULIZATION', 'ROUTINE', 'STN4', 'STN4', '50003', '01', 'N', 'P', ''),
    (4, '100005', '260003', 'I', '100001', 105.00, 3.00, 'Q4H', '2026-12-13 19:05:00',
     'PA', 'PH', 'D002', 'GONZALES, ELENA SORIANO', 'N0388', 'PASCUA, JOY', 'CONTINUE NEBULIZATION EVERY 4 HOURS',
     'SALBUTAMOL 2.5MG/2.5ML NEBULE', 'ROUTINE', 'STN4', 'STN4', '50004', '01', 'N', 'P', ''),
    (5, '100004', '260004', 'I', 'P006', 300.00, 1.00, NULL, '2026-12-13 20:40:00',
     'PA', 'PA', 'D006', 'LIM, GRACE ONG', 'N0217', 'AGUILAR, ROSE', 'PEDIA PATIENT, ASTHMA IN EXACERBATION',
     'PEAK EXPIRATORY FLOW RATE', 'ROUTINE', 'STN2', 'STN2', '50005', '01', 'N', '', ''),
    (6, '100003', 'OP260101', 'O', 'P002', 800.00, 1.00, NULL, '2026-12-13 09:10:00',
     'PA', 'PA', 'D001', 'REYES, ANTONIO MANALO', 'N0290', 'RIVERA, ANNA', 'PRE-OPERATIVE PULMONARY CLEARANCE',
     'SPIROMETRY (SIMPLE)', 'ROUTINE', 'OPD', 'OPD', '50006', '01', 'N', '', '');

-- Requests the department sent to the pharmacy (pending there, reference
-- PH3001) and to the central supply (processed there, status '1').
INSERT INTO tbNurseCommunicationFile
    (NurseLineID, HospNum, IdNum, PatientType, ItemID, Amount, Quantity, DosageID, Extra8, RequestDate,
     DepartmentID, RevenueID, DoctorID, Extra12, UserID, Remarks, Description, RequestingDeptID,
     ChargeFlag, GenericFlag, Extra19, Extra20, Extra21, Extra22, LocationID, RequestNum,
     referencenum, RecordStatus, processby, processdate)
VALUES
    (7, '100001', '260001', 'I', '100003', NULL, 2.00, 'BID', NULL, '2026-12-13 16:20:00',
     'PH', 'PH', 'D001', NULL, 'PA001', 'FOR NEBULIZATION', NULL, 'PA',
     'Y', '0', NULL, NULL, NULL, NULL, NULL, '50007',
     'PH3001', '', NULL, NULL),
    (8, '100005', '260003', 'I', '200001', 150.00, 1.00, '', 'CS', '2026-12-10 14:20:00',
     'CS', 'CS', 'D002', '', 'PA002', 'FOR NEBULIZATION', 'NEBULIZER KIT ADULT', 'PA',
     'N', '0', '0', '0', '0', 0, NULL, '50008',
     NULL, '1', 'CSR01', '2026-12-10 15:05:00');

INSERT INTO tbNurseLogBook
    (NurseLineID, HospNum, IdNum, PatientType, ItemID, Amount, Quantity, DosageID, Extra8, RequestDate,
     DepartmentID, RevenueID, DoctorID, Extra12, UserID, Remarks, Description, RequestingDeptID,
     ChargeFlag, GenericFlag, Extra19, Extra20, Extra21, Extra22, LocationID, RequestNum,
     referencenum, RecordStatus, processby, processdate)
VALUES
    (7, '100001', '260001', 'I', '100003', NULL, 2.00, 'BID', NULL, '2026-12-13 16:20:00',
     'PH', 'PH', NULL, NULL, 'PA001', 'FOR NEBULIZATION', 'BUDESONIDE 500MCG/2ML NEBULE', 'PA',
     'Y', '0', NULL, NULL, NULL, NULL, NULL, '50007',
     'PH3001', '', NULL, NULL),
    (8, '100005', '260003', 'I', '200001', 150.00, 1.00, '', 'CS', '2026-12-10 14:20:00',
     'CS', 'CS', 'D002', '', 'PA002', 'FOR NEBULIZATION', 'NEBULIZER KIT ADULT', 'PA',
     'N', '0', '0', '0', '0', 0, NULL, '50008',
     NULL, '1', 'CSR01', '2026-12-10 15:05:00');

-- The department's own exam lines in the nurse log book (RequestNum =
-- the department's request number), as charged, resulted or cancelled.
INSERT INTO tbNurseLogBook
    (NurseLineID, HospNum, IdNum, PatientType, ItemID, Amount, Quantity, RequestDate,
     DepartmentID, RevenueID, UserID, Description, RequestingDeptID, RequestNum, Extra12,
     referencenum, RecordStatus, processby, processdate, resultby, resultdate)
VALUES
    (9, '100003', 'OP260095', 'O', 'P002', 800.00, 1.00, '2026-11-20 10:25:14',
     'PA', 'PA', 'PA001', 'RESPIRATORY THERAPY', 'PA', '1001', '',
     'C4998PA', 'W', 'PA001', '2026-11-20 10:25:14', 'PA001', '2026-11-20 11:05:00'),
    (10, '100006', '260007', 'I', 'P004', 975.00, 3.00, '2026-12-02 11:20:05',
     'PA', 'PA', 'PA001', 'RESPIRATORY THERAPY', 'PA', '1002', '',
     'C4999PA', 'W', 'PA001', '2026-12-02 11:20:05', 'PA002', '2026-12-02 15:30:00'),
    (11, '100006', '260007', 'I', 'P005', 195.00, 1.00, '2026-12-02 11:20:05',
     'PA', 'PA', 'PA001', 'RESPIRATORY THERAPY', 'PA', '1003', '',
     'C4999PA', 'R', 'PA001', '2026-12-02 11:20:05', NULL, NULL),
    (12, '100001', '260001', 'I', 'P003', 1440.00, 1.00, '2026-12-09 09:15:22',
     'PA', 'PA', 'PA001', 'RESPIRATORY THERAPY', 'PA', '1004', '',
     'C5000PA', 'W', 'PA001', '2026-12-09 09:15:22', 'PA001', '2026-12-09 10:30:00'),
    (13, '100005', '260003', 'I', 'P001', 2100.00, 1.00, '2026-12-10 14:02:10',
     'PA', 'PA', 'PA002', 'RESPIRATORY THERAPY', 'PA', '1007', '',
     'C5001PA', 'X', 'PA002', '2026-12-10 14:02:10', NULL, NULL),
    (14, '100005', '260003', 'I', 'P004', 700.00, 2.00, '2026-12-10 14:02:10',
     'PA', 'PA', 'PA002', 'RESPIRATORY THERAPY', 'PA', '1008', '',
     'C5001PA', 'X', 'PA002', '2026-12-10 14:02:10', NULL, NULL),
    (15, '100008', 'OP260102', 'O', 'P006', 300.00, 1.00, '2026-12-13 10:05:33',
     'PA', 'PA', 'PA001', 'RESPIRATORY THERAPY', 'PA', '1010', '',
     'C5002PA', 'X', 'PA001', '2026-12-13 10:05:33', NULL, NULL);

-- Discharge notices: 260005 waits for the department's clearing,
-- 260007 was cleared before discharge, 260010 is cleared and not yet
-- discharged.
INSERT INTO tbNurseDischargeNotice
    (IdNum, NoticeDate, OrderedDate, DischargeNurse, Remarks, PAClearDate, PAClearBy, PAClearRemarks)
VALUES
    ('260005', '2026-12-13 17:30:00', '2026-12-13 16:45:00', 'BALDERAMA, MAE', 'MAY GO HOME, FOR CLEARANCE',
     NULL, NULL, NULL),
    ('260007', '2026-12-04 15:00:00', '2026-12-04 14:30:00', 'BALDERAMA, MAE', 'MAY GO HOME, FOR CLEARANCE',
     '2026-12-04 16:10:00', 'PA001', 'NO PENDING REQUEST'),
    ('260010', '2026-12-13 10:20:00', '2026-12-13 09:45:00', 'BALDERAMA, MAE', 'MAY GO HOME, FOR CLEARANCE',
     '2026-12-13 11:05:00', 'PA002', 'NO PENDING REQUEST');

-- Next nurse request number for rows the station procedures create.
INSERT INTO tbNurseRequestNum (NextValue)
VALUES (50009);

-- Department access codes (department 29), enciphered with the access-code
-- cipher's key and start value of CLINICAL_AREA.tbPulmoAccessCodeCipher.
INSERT INTO tbUserDepartmentAccess (UserID, DepartmentNo, AccessCode)
VALUES ('PA001', '29', 'A79983F069');

-- A discharge notice for 260004, whose ward request to the department is still
-- pending: the department cannot clear it until the request is processed.
INSERT INTO tbNurseDischargeNotice
    (IdNum, NoticeDate, OrderedDate, DischargeNurse, Remarks, PAClearDate, PAClearBy, PAClearRemarks)
VALUES
    ('260004', '2026-12-13 18:10:00', '2026-12-13 17:50:00', 'AGUILAR, ROSE', 'ASTHMA CONTROLLED, MAY GO HOME',
     NULL, NULL, NULL);
