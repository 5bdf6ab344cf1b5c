-- Demo hospital: the department's settings, rights, request lines,
-- results, nebulization records and counters.

-- Surcharges and the holiday question are used, foundation rules are not.
INSERT INTO tbHospitalInfo (IsMarkup, IsKestova)
VALUES (1, 0);

-- The access-code cipher's key and start value (0xA7).
INSERT INTO tbPulmoAccessCodeCipher (CipherKey, StartValue)
VALUES ('BREATHEDEEPLY', 167);

-- Rights items. The number is the right the main-window command asks for.
-- Right 13 guards no command and is kept inactive.
INSERT INTO tbPulmoUserSettings (ItemID, Description, Status)
VALUES
    ('1', 'Assessment', 'A'),
    ('2', 'Charge Entry', 'A'),
    ('3', 'In-Patient Request Entry', 'A'),
    ('4', 'Discharge Notice', 'A'),
    ('5', 'Pharmacy / CSR Request Entry', 'A'),
    ('6', 'Result Entry', 'A'),
    ('7', 'Result Inquiry', 'A'),
    ('8', 'Request Cancellation', 'A'),
    ('9', 'Re-Print Chargeslip', 'A'),
    ('10', 'Patient''s Ledger', 'A'),
    ('11', 'Census by Station', 'A'),
    ('12', 'All Patient Census', 'A'),
    ('13', 'Reserved', 'I'),
    ('14', 'Audit Report', 'A'),
    ('15', 'Statistical Report', 'A'),
    ('16', 'Monthly Report', 'A'),
    ('17', 'Daily Income Report', 'A'),
    ('18', 'Assessment Status', 'A'),
    ('19', 'Pharmacy / CSR Request Status', 'A');

-- ADMIN01 holds every right, PA001 the daily work, PA002 none yet.
INSERT INTO tbPulmoUserRights (EmployeeID, EmployeeRights, UpdatedBy, UpdatedAt)
VALUES
    ('ADMIN01', '|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19', 'ADMIN01', '2026-12-01 08:05:00'),
    ('PA001', '|1|2|3|4|5|6|7|8|9|18|19', 'ADMIN01', '2026-12-01 08:07:30');

-- Earlier program runs, all logged out.
INSERT INTO tbZOR_UserLogin (logsequence, EmployeeID, LoginDate, Remarks, LogOutDate)
VALUES
    (1, 'ADMIN01', '2026-12-01 07:55:00', 'LogIn:', '2026-12-01 08:10:12'),
    (2, 'PA001', '2026-12-09 08:02:11', 'LogIn:', '2026-12-09 17:05:40'),
    (3, 'PA002', '2026-12-10 07:58:30', 'LogIn:', '2026-12-10 16:45:02');

-- Request lines of earlier postings:
--   C4998PA  out-patient OP260095 (bill since closed), resulted
--   C4999PA  in-patient 260007 (since billed), one line resulted, one cancelled
--   C5000PA  in-patient 260001: ABG resulted, syringe and reader's fee waiting
--   C5001PA  in-patient 260003: two exams waiting for results
--   OR0045902  walk-in W103, paid at the cashier and linked (cash link)
--   C5002PA  out-patient OP260102 (company account), waiting for a result
INSERT INTO tbPulmoMaster
    (requestnum, HospNum, IDNum, ItemID, Amount, DoctorID, PatientType, RefNum, UserID,
     NurseRequestNum, Extra11, Quantity, LineFlag, RevenueID, StatFlag, Extra16, Extra17, DoctorName,
     transdate, requeststatus, reasoncancellation, CancelledBy, CancelledAt, Printed)
VALUES
    (1001, '100003', 'OP260095', 'P002', 800.00, 'D001', 'O', 'C4998PA', 'PA001',
     '1001', '', 1.00, '0', 'PA', 'N', '', '0', 'REYES, ANTONIO MANALO',
     '2026-11-20 10:25:14', 'W', NULL, NULL, NULL, 'Y'),
    (1002, '100006', '260007', 'P004', 975.00, 'D002', 'I', 'C4999PA', 'PA001',
     '1002', '', 3.00, '0', 'PA', 'N', '', '0', 'GONZALES, ELENA SORIANO',
     '2026-12-02 11:20:05', 'W', NULL, NULL, NULL, NULL),
    (1003, '100006', '260007', 'P005', 195.00, 'D002', 'I', 'C4999PA', 'PA001',
     '1003', '', 1.00, '0', 'PA', 'N', '', '0', 'GONZALES, ELENA SORIANO',
     '2026-12-02 11:20:05', 'R', 'ORDER DISCONTINUED BY ATTENDING PHYSICIAN', 'PA002', '2026-12-02 13:10:40', NULL),
    (1004, '100001', '260001', 'P003', 1440.00, 'D001', 'I', 'C5000PA', 'PA001',
     '1004', '', 1.00, '0', 'PA', 'N', '', '0', 'REYES, ANTONIO MANALO',
     '2026-12-09 09:15:22', 'W', NULL, NULL, NULL, NULL),
    (1005, '100001', '260001', '200005', 180.00, 'D001', 'I', 'C5000PA', 'PA001',
     '1005', '', 1.00, '1', 'CS', 'N', '', '0', 'REYES, ANTONIO MANALO',
     '2026-12-09 09:15:22', 'X', NULL, NULL, NULL, NULL),
    (1006, '100001', '260001', 'D001', 100.00, 'D001', 'I', 'C5000PA', 'PA001',
     '1006', '', 1.00, '1', 'MD', 'N', '', '0', 'REYES, ANTONIO MANALO',
     '2026-12-09 09:15:22', 'X', NULL, NULL, NULL, NULL),
    (1007, '100005', '260003', 'P001', 2100.00, 'D002', 'I', 'C5001PA', 'PA002',
     '1007', '', 1.00, '0', 'PA', 'N', '', '0', 'GONZALES, ELENA SORIANO',
     '2026-12-10 14:02:10', 'X', NULL, NULL, NULL, NULL),
    (1008, '100005', '260003', 'P004', 700.00, 'D002', 'I', 'C5001PA', 'PA002',
     '1008', '', 2.00, '0', 'PA', 'N', '', '0', 'GONZALES, ELENA SORIANO',
     '2026-12-10 14:02:10', 'X', NULL, NULL, NULL, NULL),
    (1009, 'W103', 'W103', 'P005', 150.00, '', 'O', 'OR0045902', 'PA002',
     '', '', 1.00, '', 'PA', NULL, NULL, NULL, NULL,
     '2026-12-12 15:40:00', 'X', NULL, NULL, NULL, NULL),
    (1010, '100008', 'OP260102', 'P006', 300.00, 'D002', 'O', 'C5002PA', 'PA001',
     '1010', '', 1.00, '0', 'PA', 'N', '', '0', 'GONZALES, ELENA SORIANO',
     '2026-12-13 10:05:33', 'X', NULL, NULL, NULL, NULL);

-- Request lines of the earlier admission 260087 of 100007 (room 310,
-- class D, since discharged and billed):
--   C4990PA  ABG (resulted), its syringe and the reader's fee of D003
--   C4991PA  three days of ventilator rental
--   C4992PA  four nebulizations (resulted), four days of nebulizer
--            rental and the nebules used
--   OR0045850  peak flow paid at the cashier before it was done
--              (assessment PA1999, linked)
INSERT INTO tbPulmoMaster
    (requestnum, HospNum, IDNum, ItemID, Amount, DoctorID, PatientType, RefNum, UserID,
     NurseRequestNum, Extra11, Quantity, LineFlag, RevenueID, StatFlag, Extra16, Extra17, DoctorName,
     transdate, requeststatus, reasoncancellation, CancelledBy, CancelledAt, Printed)
VALUES
    (901, '100007', '260087', 'P003', 1560.00, 'D004', 'I', 'C4990PA', 'PA001',
     '901', '', 1.00, '0', 'PA', 'Y', '', '0', 'MENDOZA, CARMELITA ABAD',
     '2026-10-29 06:40:00', 'W', NULL, NULL, NULL, NULL),
    (902, '100007', '260087', '200005', 180.00, 'D004', 'I', 'C4990PA', 'PA001',
     '902', '', 1.00, '1', 'CS', 'Y', '', '0', 'MENDOZA, CARMELITA ABAD',
     '2026-10-29 06:40:00', 'X', NULL, NULL, NULL, NULL),
    (903, '100007', '260087', 'D003', 300.00, 'D004', 'I', 'C4990PA', 'PA001',
     '903', '', 1.00, '1', 'MD', 'Y', '', '0', 'MENDOZA, CARMELITA ABAD',
     '2026-10-29 06:40:00', 'X', NULL, NULL, NULL, NULL),
    (904, '100007', '260087', 'RU001', 7500.00, 'D004', 'I', 'C4991PA', 'PA002',
     '904', '', 3.00, '', 'RU', 'N', '', '0', 'MENDOZA, CARMELITA ABAD',
     '2026-10-31 18:20:00', 'X', NULL, NULL, NULL, NULL),
    (905, '100007', '260087', 'P004', 1300.00, 'D004', 'I', 'C4992PA', 'PA002',
     '905', '', 4.00, '0', 'PA', 'N', '', '0', 'MENDOZA, CARMELITA ABAD',
     '2026-11-02 09:30:00', 'W', NULL, NULL, NULL, NULL),
    (906, '100007', '260087', 'RN001', 1200.00, 'D004', 'I', 'C4992PA', 'PA002',
     '906', '', 4.00, '', 'RN', 'N', '', '0', 'MENDOZA, CARMELITA ABAD',
     '2026-11-02 09:30:00', 'X', NULL, NULL, NULL, NULL),
    (907, '100007', '260087', '100001', 140.00, 'D004', 'I', 'C4992PA', 'PA002',
     '907', '', 4.00, '1', 'PH', 'N', '', '0', 'MENDOZA, CARMELITA ABAD',
     '2026-11-02 09:30:00', 'X', NULL, NULL, NULL, NULL),
    (908, '100007', '260087', '100004', 72.00, 'D004', 'I', 'C4992PA', 'PA002',
     '908', '', 4.00, '1', 'PH', 'N', '', '0', 'MENDOZA, CARMELITA ABAD',
     '2026-11-02 09:30:00', 'X', NULL, NULL, NULL, NULL),
    (909, '100007', '260087', 'P006', 390.00, 'D004', 'I', 'OR0045850', 'PA002',
     '', '', 1.00, '', 'PA', NULL, NULL, NULL, NULL,
     '2026-11-05 09:40:00', 'W', NULL, NULL, NULL, NULL);

-- Counters: next charge slip C5003PA, next request 1011, next
-- pharmacy reference PH3002.
INSERT INTO tbPulmoSlip (chargeslip)
VALUES (5003);

INSERT INTO tbPulmoCounters (CounterID, NextValue)
VALUES
    ('REQUEST', 1011),
    ('PHREF', 3002);

-- Results of the resulted lines (standard layout).
INSERT INTO tbPulmoResult
    (requestnum, HospNum, IDNum, ItemID, transdate, resultdate, PatientType, UserID, DoctorID, result, SavedAt)
VALUES
    (1001, '100003', 'OP260095', 'P002', '2026-11-20 10:25:14', '2026-11-20 11:05:00', 'O', 'PA001', 'D001',
     'Normal spirometry. No obstructive or restrictive ventilatory defect.', '2026-11-20 11:06:12'),
    (1002, '100006', '260007', 'P004', '2026-12-02 11:20:05', '2026-12-02 15:30:00', 'I', 'PA002', 'D002',
     'Three nebulization sessions given as ordered. Improved air entry after treatment.', '2026-12-02 15:31:40'),
    (1004, '100001', '260001', 'P003', '2026-12-09 09:15:22', '2026-12-09 10:30:00', 'I', 'PA001', 'D001',
     'Normal acid-base balance. Adequate oxygenation on room air.', '2026-12-09 10:31:05');

-- Entry values: RR, FiO2, pH, pCO2, pO2, BE ecf, HCO3, TCO2, sO2, Na, K,
-- iCa, Hct, Hb, ventilator set-up, then pulmonologist, employee and time
-- of collection.
INSERT INTO tbPulmoResultEntry
    (requestnum, Layout, Value1, Value2, Value3, Value4, Value5, Value6, Value7, Value8, Value9, Value10,
     Value11, Value12, Value13, Value14, Value15, Value16, Value17, Value18, Value19, Value20,
     Value21, Value22, Value23, Value24, Value25, Value26, pulmonologist, EmployeeID, TimeCollect, SavedAt)
VALUES
    (1001, 'S', '16', '21%', '', '', '', '', '', '', '98%', '',
     '', '', '', '', 'NONE', 'D001', 'PA001', '2026-11-20 10:40:00', NULL, NULL,
     NULL, NULL, NULL, NULL, NULL, NULL, 'D001', 'PA001', '2026-11-20 10:40:00', '2026-11-20 11:06:12'),
    (1002, 'S', '20', '28%', '', '', '', '', '', '', '95%', '',
     '', '', '', '', 'NEBULIZER VIA FACE MASK', 'D002', 'PA002', '2026-12-02 15:00:00', NULL, NULL,
     NULL, NULL, NULL, NULL, NULL, NULL, 'D002', 'PA002', '2026-12-02 15:00:00', '2026-12-02 15:31:40'),
    (1004, 'S', '18', '21%', '7.41', '38', '92', '0.5', '24.1', '25.3', '97%', '139',
     '4.0', '1.18', '41', '13.9', 'ROOM AIR', 'D001', 'PA001', '2026-12-09 09:40:00', NULL, NULL,
     NULL, NULL, NULL, NULL, NULL, NULL, 'D001', 'PA001', '2026-12-09 09:40:00', '2026-12-09 10:31:05');

INSERT INTO tbPulmoInterpretation (InterpretationID, Interpretation)
VALUES
    ('INT01', 'Normal spirometry. No obstructive or restrictive ventilatory defect.'),
    ('INT02', 'Mild obstructive ventilatory defect with significant response to bronchodilator.'),
    ('INT03', 'Moderate restrictive ventilatory defect. Suggest lung volume study.'),
    ('INT04', 'Normal acid-base balance. Adequate oxygenation.'),
    ('INT05', 'Respiratory acidosis, partially compensated. Hypoxemia on present FiO2.'),
    ('INT06', 'Metabolic alkalosis, uncompensated.');

-- Nebulization order 1 of admission 260003 and its administrations.
INSERT INTO tbPulmoNebulization
    (IdNum, OrderDate, DoctorOrder, DateGiven, TimeGiven, Medicine, Remarks, UserID, Counter)
VALUES
    ('260003', '2026-12-10 13:45:00', 'SALBUTAMOL 1 NEBULE EVERY 4 HOURS', '2026-12-10', '14:30:00',
     'SALBUTAMOL 2.5MG/2.5ML NEBULE', 'TOLERATED WELL', 'PA002', 1),
    ('260003', '2026-12-10 13:45:00', 'SALBUTAMOL 1 NEBULE EVERY 4 HOURS', '2026-12-10', '18:30:00',
     'SALBUTAMOL 2.5MG/2.5ML NEBULE', 'TOLERATED WELL', 'PA002', 1),
    ('260003', '2026-12-10 13:45:00', 'SALBUTAMOL 1 NEBULE EVERY 4 HOURS', '2026-12-10', '22:30:00',
     'SALBUTAMOL 2.5MG/2.5ML NEBULE', 'NO RESPIRATORY DISTRESS', 'PA001', 1);
