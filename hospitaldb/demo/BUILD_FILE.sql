-- Demo hospital: master files.
--
-- Demo users (DepartmentID 'PA', Status 'A'):
--   ADMIN01  the administrator (CanAdministerRights = 1, every right)
--   PA001    respiratory therapist (a subset of the rights)
--   PA002    respiratory therapist (no rights saved yet)
-- PasswordHash stays NULL here: the demo command sets the passwords.

INSERT INTO tbcoEmployee
    (EmployeeID, LastName, FirstName, MiddleName, Position, DepartmentID, PasswordHash, CanAdministerRights, Status)
VALUES
    ('ADMIN01', 'SANTOS', 'MARIA', 'VELASCO', 'CHIEF RESPIRATORY THERAPIST', 'PA', NULL, 1, 'A'),
    ('PA001', 'DIMAANO', 'JOSEPH', 'RIVERA', 'RESPIRATORY THERAPIST', 'PA', NULL, 0, 'A'),
    ('PA002', 'ESGUERRA', 'KAREN', 'MAGSINO', 'RESPIRATORY THERAPIST', 'PA', NULL, 0, 'A');

-- Revenue codes. CS and PH are the stock-card codes offered to the department.
INSERT INTO tbcorevenuecode
    (RevenueID, Revenue, WithItems, SearchInventory, LocationID, InvCode, PAActive, StockCardRevenueID)
VALUES
    ('PA', 'RESPIRATORY THERAPY', 'Y', 0, NULL, NULL, 'Y', NULL),
    ('MD', 'READER''S FEE', 'Y', 0, NULL, NULL, 'Y', NULL),
    ('CS', 'CENTRAL SUPPLY', 'Y', 1, '21', 'CS', 'Y', 'CS'),
    ('PH', 'PHARMACY', 'Y', 1, '20', 'PH', 'Y', 'PH'),
    ('OX', 'OXYGEN', 'N', 0, NULL, NULL, 'Y', NULL),
    ('RU', 'RENTAL - VENTILATOR', 'N', 0, NULL, NULL, 'Y', NULL),
    ('RN', 'RENTAL - NEBULIZER', 'N', 0, NULL, NULL, 'Y', NULL),
    ('HK', 'HEART STATION - ECG', 'N', 0, NULL, NULL, 'Y', NULL),
    ('HM', 'HEART STATION - HOLTER MONITORING', 'N', 0, NULL, NULL, 'Y', NULL),
    ('HP', 'HEART STATION - PROCEDURES', 'N', 0, NULL, NULL, 'Y', NULL),
    ('HN', 'HEART STATION - NON-INVASIVE STUDIES', 'N', 0, NULL, NULL, 'Y', NULL),
    ('HS', 'HEART STATION', 'N', 0, NULL, NULL, 'Y', NULL),
    ('LB', 'LABORATORY', 'Y', 0, NULL, NULL, 'N', NULL),
    ('XR', 'RADIOLOGY', 'Y', 0, NULL, NULL, 'N', NULL),
    ('RM', 'ROOM AND BOARD', 'N', 0, NULL, NULL, 'N', NULL);

-- Exams: department exams (section PA) and reader's-fee exams (section MD).
INSERT INTO tbcoZorExam
    (ZorExamID, ZorExam, SectionID, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH,
     Outpatient, FixRate, Classification, WithPF, ProfFeeA, ProfFeeB, ProfFeeC, ProfFeeD, ProfFeeE, Status)
VALUES
    ('P001', 'SPIROMETRY (PRE AND POST BRONCHODILATOR)', 'PA', 1500.00, 1650.00, 1800.00, 1950.00, 2100.00, 1350.00, 2250.00, 2475.00, 1500.00, 'Y', 'DIAGNOSTIC', 1, 500.00, 550.00, 600.00, 650.00, 700.00, 'A'),
    ('P002', 'SPIROMETRY (SIMPLE)', 'PA', 800.00, 880.00, 960.00, 1040.00, 1120.00, 720.00, 1200.00, 1320.00, 800.00, 'Y', 'DIAGNOSTIC', 1, 300.00, 330.00, 360.00, 390.00, 420.00, 'A'),
    ('P003', 'ARTERIAL BLOOD GAS (ABG) ANALYSIS', 'PA', 1200.00, 1320.00, 1440.00, 1560.00, 1680.00, 1080.00, 1800.00, 1980.00, 1200.00, 'Y', 'DIAGNOSTIC', 0, 0.00, 0.00, 0.00, 0.00, 0.00, 'A'),
    ('P004', 'NEBULIZATION', 'PA', 250.00, 275.00, 300.00, 325.00, 350.00, 225.00, 375.00, 412.50, 250.00, 'N', 'THERAPEUTIC', 0, 0.00, 0.00, 0.00, 0.00, 0.00, 'A'),
    ('P005', 'PULSE OXIMETRY', 'PA', 150.00, 165.00, 180.00, 195.00, 210.00, 135.00, 225.00, 247.50, 150.00, 'Y', 'DIAGNOSTIC', 0, 0.00, 0.00, 0.00, 0.00, 0.00, 'A'),
    ('P006', 'PEAK EXPIRATORY FLOW RATE', 'PA', 300.00, 330.00, 360.00, 390.00, 420.00, 270.00, 450.00, 495.00, 300.00, 'Y', 'DIAGNOSTIC', 0, 0.00, 0.00, 0.00, 0.00, 0.00, 'A'),
    ('P007', 'CHEST PHYSIOTHERAPY', 'PA', 400.00, 440.00, 480.00, 520.00, 560.00, 360.00, 600.00, 660.00, 400.00, 'N', 'THERAPEUTIC', 0, 0.00, 0.00, 0.00, 0.00, 0.00, 'A'),
    ('P008', 'INCENTIVE SPIROMETRY TRAINING', 'PA', 350.00, 385.00, 420.00, 455.00, 490.00, 315.00, 525.00, 577.50, 350.00, 'Y', 'THERAPEUTIC', 0, 0.00, 0.00, 0.00, 0.00, 0.00, 'A'),
    ('P009', 'OXYGEN THERAPY SET-UP', 'PA', 200.00, 220.00, 240.00, 260.00, 280.00, 180.00, 300.00, 330.00, 200.00, 'Y', 'THERAPEUTIC', 0, 0.00, 0.00, 0.00, 0.00, 0.00, 'A'),
    ('P010', 'MECHANICAL VENTILATOR SET-UP', 'PA', 3500.00, 3850.00, 4200.00, 4550.00, 4900.00, 3150.00, 5250.00, 5775.00, 3500.00, 'Y', 'THERAPEUTIC', 1, 1000.00, 1100.00, 1200.00, 1300.00, 1400.00, 'A'),
    ('P011', 'ENDOTRACHEAL SUCTIONING', 'PA', 300.00, 330.00, 360.00, 390.00, 420.00, 270.00, 450.00, 495.00, 300.00, 'N', 'THERAPEUTIC', 0, 0.00, 0.00, 0.00, 0.00, 0.00, 'A'),
    ('P012', 'SPUTUM INDUCTION', 'PA', 600.00, 660.00, 720.00, 780.00, 840.00, 540.00, 900.00, 990.00, 600.00, 'Y', 'DIAGNOSTIC', 0, 0.00, 0.00, 0.00, 0.00, 0.00, 'A'),
    ('P013', 'SIX-MINUTE WALK TEST', 'PA', 1000.00, 1100.00, 1200.00, 1300.00, 1400.00, 900.00, 1500.00, 1650.00, 1000.00, 'Y', 'DIAGNOSTIC', 1, 400.00, 440.00, 480.00, 520.00, 560.00, 'A'),
    ('P014', 'BODY PLETHYSMOGRAPHY', 'PA', 4500.00, 4950.00, 5400.00, 5850.00, 6300.00, 4050.00, 6750.00, 7425.00, 4500.00, 'Y', 'DIAGNOSTIC', 1, 1200.00, 1320.00, 1440.00, 1560.00, 1680.00, 'I'),
    ('M001', 'SPIROMETRY READING FEE', 'MD', 500.00, 500.00, 500.00, 500.00, 500.00, 500.00, 500.00, 500.00, 500.00, 'Y', 'READING', 0, 0.00, 0.00, 0.00, 0.00, 0.00, 'A'),
    ('M002', 'ABG INTERPRETATION FEE', 'MD', 300.00, 300.00, 300.00, 300.00, 300.00, 300.00, 300.00, 300.00, 300.00, 'Y', 'READING', 0, 0.00, 0.00, 0.00, 0.00, 0.00, 'A'),
    ('M003', 'SIX-MINUTE WALK TEST READING FEE', 'MD', 400.00, 400.00, 400.00, 400.00, 400.00, 400.00, 400.00, 400.00, 400.00, 'Y', 'READING', 0, 0.00, 0.00, 0.00, 0.00, 0.00, 'A');

INSERT INTO tbcoOtherRevenue (OtherRevenueID, OtherRevenue, RevenueID, RateA, FixRate)
VALUES
    ('OX001', 'OXYGEN PER HOUR', 'OX', 150.00, 'Y'),
    ('OX002', 'OXYGEN PORTABLE TANK PER HOUR', 'OX', 200.00, 'Y'),
    ('OX003', 'OXYGEN HIGH FLOW PER HOUR', 'OX', 250.00, 'N'),
    ('RU001', 'MECHANICAL VENTILATOR RENTAL PER DAY', 'RU', 2500.00, 'Y'),
    ('RN001', 'NEBULIZER RENTAL PER DAY', 'RN', 300.00, 'Y'),
    ('HK001', 'ECG 12 LEADS', 'HK', 450.00, 'Y'),
    ('HK002', 'ECG RHYTHM STRIP', 'HK', 250.00, 'N'),
    ('HM001', 'HOLTER MONITORING 24 HOURS', 'HM', 3500.00, 'Y'),
    ('HP001', 'TREADMILL STRESS TEST', 'HP', 2800.00, 'Y'),
    ('HS001', 'HOLTER MONITORING', 'HS', 3500.00, 'Y');

-- Rooms of classes A to H across the stations.
INSERT INTO tbCoRoom (RoomID, RoomClassID, StationID)
VALUES
    ('201', 'A', 'STN2'),
    ('202', 'A', 'STN2'),
    ('205', 'B', 'STN2'),
    ('301', 'C', 'STN3'),
    ('305', 'C', 'STN3'),
    ('310', 'D', 'STN3'),
    ('401', 'E', 'STN4'),
    ('402', 'F', 'STN4'),
    ('501', 'G', 'STN5'),
    ('ICU1', 'H', 'ICU'),
    ('ICU2', 'H', 'ICU'),
    ('NICU1', 'E', 'NICU');

INSERT INTO tbCoLaserExam (OLExamID, ProfFeeA, ProfFeeB, ProfFeeC, ProfFeeD, ProfFeeE)
VALUES
    ('LR001', 1000.00, 1100.00, 1200.00, 1300.00, 1400.00);

INSERT INTO tbcoMarkup (MarkupID, Percentage, Description)
VALUES
    ('01', 10.00, 'SENIOR CITIZEN ROOM ADJUSTMENT'),
    ('02', 20.00, 'PRIVATE ROOM'),
    ('03', 30.00, 'STAT / HOLIDAY SURCHARGE'),
    ('04', 50.00, 'STAT ON A HOLIDAY');

INSERT INTO tbcodoctor (DoctorID, LastName, FirstName, MiddleName, Status)
VALUES
    ('D001', 'REYES', 'ANTONIO', 'MANALO', 'A'),
    ('D002', 'GONZALES', 'ELENA', 'SORIANO', 'A'),
    ('D003', 'TAN', 'ROBERTO', 'CHUA', 'A'),
    ('D004', 'MENDOZA', 'CARMELITA', 'ABAD', 'A'),
    ('D005', 'BAUTISTA', 'RAMON', 'LOPEZ', 'A'),
    ('D006', 'LIM', 'GRACE', 'ONG', 'A'),
    ('D007', 'DELA PAZ', 'VICENTE', 'CRUZ', 'I');

INSERT INTO tbcoHoliday (HolidayDate, HolidayName, HolidayGreeting)
VALUES
    ('2026-01-01', 'NEW YEAR''S DAY', 'Happy New Year!'),
    ('2026-11-30', 'BONIFACIO DAY', NULL),
    ('2026-12-25', 'CHRISTMAS DAY', 'Merry Christmas!'),
    ('2026-12-30', 'RIZAL DAY', ''),
    ('2027-01-01', 'NEW YEAR''S DAY', 'Happy New Year!');

-- Frequency: the number of doses a day, the quantity a request takes by default.
INSERT INTO tbcoDosage (DosageID, Dosage, Frequency)
VALUES
    ('OD', 'ONCE A DAY', '1'),
    ('BID', 'TWICE A DAY', '2'),
    ('TID', 'THREE TIMES A DAY', '3'),
    ('QID', 'FOUR TIMES A DAY', '4'),
    ('Q4H', 'EVERY 4 HOURS', '6'),
    ('PRN', 'AS NEEDED', '1'),
    ('STAT', 'NOW', '1');

INSERT INTO tbcoZipCode (ZipCode, Town, Province)
VALUES
    ('1000', 'MANILA', 'METRO MANILA'),
    ('1100', 'QUEZON CITY', 'METRO MANILA'),
    ('1200', 'MAKATI CITY', 'METRO MANILA'),
    ('1600', 'PASIG CITY', 'METRO MANILA'),
    ('2000', 'SAN FERNANDO', 'PAMPANGA'),
    ('2600', 'BAGUIO CITY', 'BENGUET'),
    ('3000', 'MALOLOS', 'BULACAN'),
    ('4027', 'CALAMBA CITY', 'LAGUNA'),
    ('4114', 'DASMARINAS', 'CAVITE'),
    ('4200', 'BATANGAS CITY', 'BATANGAS'),
    ('6000', 'CEBU CITY', 'CEBU'),
    ('8000', 'DAVAO CITY', 'DAVAO DEL SUR');

INSERT INTO tbcoCivilStatus (CivilStatusID, CivilStatus)
VALUES
    ('0', 'CHILD'),
    ('1', 'SINGLE'),
    ('2', 'MARRIED'),
    ('3', 'WIDOW/ER'),
    ('4', 'SEPARATED'),
    ('5', 'DIVORCED');

-- Audit lines of the postings found in the other demo files.
INSERT INTO tbUserUpdateLog (LogID, EmployeeID, ModuleID, Action, LogDate)
VALUES
    (1, 'PA001', 'PA', 'SAVE OPD CHARGES C4998PA', '2026-11-20 10:25:14'),
    (2, 'PA001', 'PA', 'IPD SAVE REQUEST 260007', '2026-12-02 11:20:05'),
    (3, 'PA002', 'PA', 'CANCEL REQUEST C4999PA', '2026-12-02 13:10:40'),
    (4, 'PA001', 'PA', 'IPD SAVE REQUEST 260001', '2026-12-09 09:15:22'),
    (5, 'PA002', 'PA', 'IPD SAVE REQUEST 260003', '2026-12-10 14:02:10'),
    (6, 'PA001', 'PA', 'SAVE OPD CHARGES C5002PA', '2026-12-13 10:05:33');
