-- Demo hospital: bill lines, cash assessments and the patient fund.

-- Bill lines posted by the department (SourceDB 'CLINICAL_AREA'): exam
-- lines 'D', reader's-fee lines 'P', and the reversal of request 1003.
-- Then the billing department's own lines of the billed admission 260007.
INSERT INTO tbBillTransaction
    (BillLineID, PatientType, IdNum, TransDate, RefNum, ItemID, Amount, RevenueID, UserID, Quantity,
     FeeDeptID, BillClass, RoomID, MarkupPercent, UnitPrice, DoctorID, DoctorName, SourceDB,
     LocationID, hemorequest, DrCr, LGRP)
VALUES
    (1, 'O', 'OP260095', '2026-11-20 10:25:14', 'C4998PA', 'P002', 800.00, 'PA', 'PA001', 1.00,
     '', 'D', 'OPD', NULL, 800.00, 'D001', 'REYES, ANTONIO MANALO', 'CLINICAL_AREA',
     NULL, NULL, NULL, NULL),
    (2, 'I', '260007', '2026-12-02 11:20:05', 'C4999PA', 'P004', 975.00, 'PA', 'PA001', 3.00,
     '', 'D', '310', 0.00, NULL, NULL, NULL, 'CLINICAL_AREA',
     NULL, NULL, NULL, NULL),
    (3, 'I', '260007', '2026-12-02 11:20:05', 'C4999PA', 'P005', 195.00, 'PA', 'PA001', 1.00,
     '', 'D', '310', 0.00, NULL, NULL, NULL, 'CLINICAL_AREA',
     NULL, NULL, NULL, NULL),
    (4, 'I', '260007', '2026-12-02 13:10:40', 'C4999PA', 'P005', -195.00, 'PA', 'PA002', 1.00,
     '', 'D', '310', NULL, NULL, NULL, NULL, 'CLINICAL_AREA',
     NULL, NULL, NULL, NULL),
    (5, 'I', '260001', '2026-12-09 09:15:22', 'C5000PA', 'P003', 1440.00, 'PA', 'PA001', 1.00,
     '', 'D', '305', 0.00, NULL, NULL, NULL, 'CLINICAL_AREA',
     NULL, NULL, NULL, NULL),
    (6, 'I', '260001', '2026-12-09 09:15:22', 'C5000PA', 'D001', 100.00, 'MD', 'PA001', 1.00,
     '', 'P', '305', NULL, NULL, NULL, NULL, 'CLINICAL_AREA',
     NULL, NULL, NULL, NULL),
    (7, 'I', '260003', '2026-12-10 14:02:10', 'C5001PA', 'P001', 2100.00, 'PA', 'PA002', 1.00,
     '', 'D', '401', 0.00, NULL, NULL, NULL, 'CLINICAL_AREA',
     NULL, NULL, NULL, NULL),
    (8, 'I', '260003', '2026-12-10 14:02:10', 'C5001PA', 'P004', 700.00, 'PA', 'PA002', 2.00,
     '', 'D', '401', 0.00, NULL, NULL, NULL, 'CLINICAL_AREA',
     NULL, NULL, NULL, NULL),
    (9, 'O', 'OP260102', '2026-12-13 10:05:33', 'C5002PA', 'P006', 300.00, 'PA', 'PA001', 1.00,
     '', 'D', 'OPD', NULL, 300.00, 'D002', 'GONZALES, ELENA SORIANO', 'CLINICAL_AREA',
     NULL, NULL, NULL, NULL),
    (10, 'I', '260007', '2026-12-05 09:00:00', 'RB-260007', 'RM310', 9100.00, 'RM', 'BILL01', 7.00,
     '', '', '310', NULL, 1300.00, NULL, NULL, NULL,
     NULL, NULL, NULL, NULL),
    (11, 'I', '260007', '2026-11-28 13:30:00', 'L-88213', 'CBC', 350.00, 'LB', 'LAB02', 1.00,
     '', '', '310', NULL, 350.00, NULL, NULL, NULL,
     NULL, NULL, NULL, NULL),
    (12, 'I', '260007', '2026-11-28 15:10:00', 'X-40517', 'CXR-PA', 650.00, 'XR', 'RAD03', 1.00,
     '', '', '310', NULL, 650.00, NULL, NULL, NULL,
     NULL, NULL, NULL, NULL),
    (13, 'I', '260007', '2026-11-29 08:45:00', 'P-77120', '100003', 720.00, 'PH', 'PHA04', 6.00,
     '', '', '310', NULL, 120.00, NULL, NULL, NULL,
     '20', NULL, NULL, NULL);

-- Cash assessments:
--   PA2001  walk-in W101, paid (OR0045871), exam line not yet linked
--   PA2002  out-patient 100003, unpaid
--   PA2003  walk-in W102, revoked
--   PA2004  walk-in W103, paid (OR0045902) and linked to request 1009
INSERT INTO tbCashAssessment
    (AssessLineID, refnum, Extra1, PatientName, AssessDate, RevenueID, ItemID, Description, Quantity,
     Amount, UserID, IdNum, StatFlag, DoctorID, HospNum, DoctorName, Ornumber, ORDate, Status,
     LinkStatus, CancelStatus, Printed)
VALUES
    (1, 'PA2001', '', 'PASCUAL, RODEL ABAD', '2026-12-12', 'PA', 'P002', 'SPIROMETRY (SIMPLE)', 1.00,
     800.00, 'PA001', 'CASH', 'N', 'D001', 'W101', 'REYES, ANTONIO MANALO', 'OR0045871', '2026-12-12 10:02:15', NULL,
     NULL, NULL, NULL),
    (2, 'PA2001', '', 'PASCUAL, RODEL ABAD', '2026-12-12', 'MD', 'D001', '(PF) DR. REYES, ANTONIO', NULL,
     300.00, 'PA001', 'CASH', 'N', 'D001', 'W101', 'REYES, ANTONIO MANALO', 'OR0045871', '2026-12-12 10:02:15', NULL,
     NULL, NULL, NULL),
    (3, 'PA2002', '', 'CRUZ, MARIA LOURDES DIAZ', '2026-12-13', 'PA', 'P005', 'PULSE OXIMETRY', 1.00,
     150.00, 'PA002', 'T100003C', 'N', 'D001', '100003', 'REYES, ANTONIO MANALO', NULL, NULL, NULL,
     NULL, NULL, NULL),
    (4, 'PA2003', '', 'DE GUZMAN, TERESA ONG', '2026-12-13', 'PA', 'P004', 'NEBULIZATION', 1.00,
     250.00, 'PA002', 'CASH', 'N', 'D002', 'W102', 'GONZALES, ELENA SORIANO', NULL, NULL, 'REVOKED',
     NULL, NULL, NULL),
    (5, 'PA2004', '', 'SALAZAR, MIGUEL BONDOC', '2026-12-12', 'PA', 'P005', 'PULSE OXIMETRY', 1.00,
     150.00, 'PA001', 'CASH', 'N', 'D006', 'W103', 'LIM, GRACE ONG', 'OR0045902', '2026-12-12 15:31:48', NULL,
     'L', NULL, NULL);

-- PA1999: in-patient 260087 paid for a peak flow rate at the cashier
-- before it was done (prepaid), since linked to request 909.
INSERT INTO tbCashAssessment
    (AssessLineID, refnum, Extra1, PatientName, AssessDate, RevenueID, ItemID, Description, Quantity,
     Amount, UserID, IdNum, StatFlag, DoctorID, HospNum, DoctorName, Ornumber, ORDate, Status,
     LinkStatus, CancelStatus, Printed)
VALUES
    (6, 'PA1999', '', 'AQUINO, BENJAMIN SY', '2026-11-05', 'PA', 'P006', 'PEAK EXPIRATORY FLOW RATE', 1.00,
     390.00, 'PA002', '260087', 'N', 'D004', '100007', 'MENDOZA, CARMELITA ABAD', 'OR0045850', '2026-11-05 09:12:40', NULL,
     'L', NULL, NULL);

-- Next assessment number: PA2005.
INSERT INTO tbAssessmentNum (AssessmentNum)
VALUES (2005);

INSERT INTO tbVelnCDFTransaction (hospnum, amount, GrantDate)
VALUES
    ('100006', 5000.00, '2026-11-29 10:00:00'),
    ('100006', 2500.00, '2026-12-03 14:00:00'),
    ('100001', 3000.00, '2026-12-09 11:30:00');

INSERT INTO tbVelnCDFUtilized (hospnum, amount, UsedDate)
VALUES
    ('100006', 1500.00, '2026-12-04 09:20:00');

-- A fund granted to the charge-to-company out-patient 100008 (registration OP260102):
-- charge entry offers its fund figures.
INSERT INTO tbVelnCDFTransaction (hospnum, amount, GrantDate)
VALUES ('100008', 2000.00, '2026-12-13 09:45:00');
