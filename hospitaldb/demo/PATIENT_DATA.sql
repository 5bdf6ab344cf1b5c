-- Demo hospital: settings, patients, admissions, out-patient
-- registrations and walk-in patients.

-- ClientName 'DEMO' is no client-site code, so every site rule takes
-- its default behaviour.
INSERT INTO tbHospitalInfo
    (Company, Address1, Title, TinNo, MtsServerName, ClientName, IsAllowWalkInEntry, ByGeneric, OPDPassword)
VALUES
    ('ST. LUCIA DEMO MEDICAL CENTER', '1250 EAST AVENUE, QUEZON CITY', 'DEPARTMENT OF RESPIRATORY THERAPY',
     '000-123-456-000', 'LOCAL', 'DEMO', 1, 0, NULL);

INSERT INTO tbMaster
    (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, Barangay,
     Town, Province, ZipCode, SeniorCitizen, BloodType)
VALUES
    ('100001', 'SANTIAGO', 'JOSE', 'RIVERA', 'M', '1958-03-14', '2', '45 KAMUNING RD.', 'BRGY. KAMUNING',
     'QUEZON CITY', 'METRO MANILA', '1100', 1, 'O+'),
    ('100002', 'O''BRIEN', 'PATRICK', 'JAMES', 'M', '1975-07-22', '2', '8 AYALA AVE.', 'BRGY. SAN LORENZO',
     'MAKATI CITY', 'METRO MANILA', '1200', 0, 'A+'),
    ('100003', 'CRUZ', 'MARIA LOURDES', 'DIAZ', 'F', '1990-11-05', '1', '21 P. BURGOS ST.', 'BRGY. POBLACION',
     'CALAMBA CITY', 'LAGUNA', '4027', 0, 'B+'),
    ('100004', 'RAMOS', 'ANGELICA', 'TORRES', 'F', '2018-06-30', '0', '3 SAMPAGUITA ST.', 'BRGY. UGONG',
     'PASIG CITY', 'METRO MANILA', '1600', 0, 'O+'),
    ('100005', 'NAVARRO', 'EDUARDO', 'PASCUAL', 'M', '1949-01-09', '3', '112 RIZAL ST.', 'BRGY. SAN VICENTE',
     'MALOLOS', 'BULACAN', '3000', 1, 'AB+'),
    ('100006', 'FLORES', 'CATHERINE', 'UY', 'F', '1984-09-17', '4', '77 LACSON ST.', 'BRGY. SAMPALOC',
     'MANILA', 'METRO MANILA', '1000', 0, 'A-'),
    ('100007', 'AQUINO', 'BENJAMIN', 'SY', 'M', '1968-04-02', '5', '9 MAHOGANY DRIVE', 'BRGY. SALITRAN',
     'DASMARINAS', 'CAVITE', '4114', 0, 'O-'),
    ('100008', 'MERCADO', 'LUISA', 'GARCIA', 'F', '2001-02-28', '1', '5 OSMENA BLVD.', 'BRGY. KALUBIHAN',
     'CEBU CITY', 'CEBU', '6000', 0, 'B-'),
    ('100009', 'VILLAREAL', 'DANIEL', 'CO', 'M', '1995-12-01', '1', '14 SESSION RD.', 'BRGY. KAYANG',
     'BAGUIO CITY', 'BENGUET', '2600', 0, 'A+'),
    ('100010', 'HERNANDEZ', 'SOFIA', 'LEE', 'F', '2023-08-15', '0', '30 MACARTHUR HWY.', 'BRGY. DOLORES',
     'SAN FERNANDO', 'PAMPANGA', '2000', 0, 'O+'),
    ('100011', 'DIZON', 'RICARDO', 'MANALANG', 'M', '1962-05-11', '2', '18 KATIPUNAN AVE.', 'BRGY. LOYOLA HEIGHTS',
     'QUEZON CITY', 'METRO MANILA', '1100', 1, 'A+'),
    ('100012', 'ESPIRITU', 'CARMEN', 'VALDEZ', 'F', '1979-03-23', '2', '4 CAPITOL ST.', 'BRGY. SAN JOSE',
     'SAN FERNANDO', 'PAMPANGA', '2000', 0, 'B+'),
    ('100013', 'GATCHALIAN', 'ROMEO', 'SISON', 'M', '1971-10-30', '1', '61 GEN. LUNA ST.', 'BRGY. POBLACION',
     'CALAMBA CITY', 'LAGUNA', '4027', 0, 'O+');

-- Six current admissions in rooms of different classes, and one
-- discharged admission whose bill is closed (260007).
INSERT INTO tbPatient
    (IdNum, HospNum, AccountNum, Company, AdmDate, DcrDate, RoomID, AttendingDrID, BillingDate,
     AccountClass, LateCharges, Weight, Height)
VALUES
    ('260001', '100001', '100001', NULL, '2026-12-08 14:20:00', NULL, '305', 'D001', NULL,
     NULL, NULL, '68 KG', '165 CM'),
    ('260002', '100002', 'HMO-0421', 'MEDIGUARD HEALTH PLAN', '2026-12-11 02:45:00', NULL, 'ICU1', 'D003', NULL,
     'P', NULL, '82 KG', '178 CM'),
    ('260003', '100005', '100005', NULL, '2026-12-09 10:05:00', NULL, '401', 'D002', NULL,
     NULL, NULL, '60 KG', '160 CM'),
    ('260004', '100004', '100004', NULL, '2026-12-12 08:30:00', NULL, '201', 'D006', NULL,
     NULL, NULL, '24 KG', '125 CM'),
    ('260005', '100007', '100007', NULL, '2026-12-07 16:40:00', NULL, '205', 'D004', NULL,
     NULL, NULL, '75 KG', '170 CM'),
    ('260006', '100009', 'C-0163', 'PACIFIC PORTS CORPORATION', '2026-12-13 11:10:00', NULL, '501', 'D005', NULL,
     NULL, NULL, '70 KG', '172 CM'),
    ('260007', '100006', 'C-0158', 'PACIFIC PORTS CORPORATION', '2026-11-28 09:00:00', '2026-12-05 11:30:00', '310', 'D002',
     '2026-12-05 10:15:00', NULL, NULL, '58 KG', '158 CM');

-- Three more current admissions for the in-patient list: 260008 whose bill
-- was closed before the discharge, 260009 whose account is under cash
-- basis, and 260010 already cleared for discharge by the department
-- (STATION demo).
INSERT INTO tbPatient
    (IdNum, HospNum, AccountNum, Company, AdmDate, DcrDate, RoomID, AttendingDrID, BillingDate,
     AccountClass, LateCharges, Weight, Height)
VALUES
    ('260008', '100011', '100011', NULL, '2026-12-06 07:50:00', NULL, '301', 'D001', '2026-12-13 16:00:00',
     NULL, NULL, '72 KG', '168 CM'),
    ('260009', '100012', '100012', NULL, '2026-12-10 19:25:00', NULL, '202', 'D004', NULL,
     NULL, NULL, '61 KG', '157 CM'),
    ('260010', '100013', '100013', NULL, '2026-12-08 13:15:00', NULL, '402', 'D005', NULL,
     NULL, NULL, '77 KG', '171 CM');

-- 260006 is a special admission (type '9'); 260004 a patient of the
-- sponsoring foundation (type 'KF'), priced at RateF where the hospital
-- marks foundation patients (CLINICAL_AREA.tbHospitalInfo.IsKestova = 1).
INSERT INTO tbPatient2 (IdNum, AdmissionTypeID, Askcashbasis, okeyzor, okeycs)
VALUES
    ('260001', '1', 0, NULL, NULL),
    ('260002', '1', 0, NULL, NULL),
    ('260003', '1', 0, NULL, NULL),
    ('260004', 'KF', 0, NULL, NULL),
    ('260005', '1', 0, NULL, NULL),
    ('260006', '9', 0, NULL, NULL),
    ('260007', '1', 0, 0, NULL),
    ('260008', '1', 0, 0, NULL),
    ('260009', '1', 1, NULL, NULL),
    ('260010', '1', 0, NULL, NULL);

-- An earlier admission of 100002 in a class-G room (discharged, bill
-- closed), so that every rate class A to H has a patient.
INSERT INTO tbPatient
    (IdNum, HospNum, AccountNum, Company, AdmDate, DcrDate, RoomID, AttendingDrID, BillingDate,
     AccountClass, LateCharges, Weight, Height)
VALUES
    ('251187', '100002', '100002', NULL, '2025-11-03 09:30:00', '2025-11-08 10:00:00', '501', 'D003',
     '2025-11-08 09:15:00', NULL, NULL, '80 KG', '178 CM');

INSERT INTO tbPatient2 (IdNum, AdmissionTypeID, Askcashbasis, okeyzor, okeycs)
VALUES ('251187', '1', 0, 0, NULL);

-- An earlier admission of 100007 (October to November, discharged, bill
-- closed): the monthly, supplies, rental and prepaid reports have a past
-- month to show (CLINICAL_AREA requests 901 to 909, BILLING PA1999).
INSERT INTO tbPatient
    (IdNum, HospNum, AccountNum, Company, AdmDate, DcrDate, RoomID, AttendingDrID, BillingDate,
     AccountClass, LateCharges, Weight, Height)
VALUES
    ('260087', '100007', '100007', NULL, '2026-10-28 21:10:00', '2026-11-06 10:30:00', '310', 'D004',
     '2026-11-06 09:45:00', NULL, NULL, '74 KG', '170 CM');

INSERT INTO tbPatient2 (IdNum, AdmissionTypeID, Askcashbasis, okeyzor, okeycs)
VALUES ('260087', '1', 0, 0, NULL);

-- Out-patient registrations: a personal account (OP260101), a charge-to
-- company (OP260102, also a foundation patient), an HMO patient (OP260103)
-- and an earlier visit whose bill is closed (OP260095).
INSERT INTO tbOutPatient
    (IdNum, HospNum, AccountNum, Company, AdmDate, DcrDate, BillingDate, DoctorID, Class, Ishmo,
     Kestova, OPDStatus, LateCharges)
VALUES
    ('OP260095', '100003', '100003', NULL, '2026-11-20 10:00:00', '2026-11-20 15:30:00', '2026-11-20 15:30:00', 'D001', 'R', 'N',
     0, 'A', NULL),
    ('OP260101', '100003', '100003', NULL, '2026-12-12 08:15:00', NULL, NULL, 'D001', 'R', 'N',
     0, 'A', NULL),
    ('OP260102', '100008', 'C-0210', 'ASIA UNITED TELECOMS INC.', '2026-12-13 09:40:00', NULL, NULL, 'D002', 'R', 'N',
     1, 'A', NULL),
    ('OP260103', '100010', 'HMO-0877', 'MEDIGUARD HEALTH PLAN', '2026-12-13 14:00:00', NULL, NULL, 'D006', 'R', 'Y',
     0, 'A', NULL);

-- Walk-in (cash) patients.
INSERT INTO tbCashPatient
    (HospNum, LastName, FirstName, MiddleName, Address1, Address2, ZipCode, Address3, Sex, BirthDate,
     CivilStatusID, Age, CreatedAt, CreatedBy)
VALUES
    ('W101', 'PASCUAL', 'RODEL', 'ABAD', '12 MABINI ST.', 'BRGY. SAN ROQUE', '1600', 'PASIG CITY, METRO MANILA', 'M', '1988-05-19',
     '2', '38', '2026-12-12 09:40:00', 'PA001'),
    ('W102', 'DE GUZMAN', 'TERESA', 'ONG', '56 BONIFACIO ST.', 'BRGY. CUTA', '4200', 'BATANGAS CITY, BATANGAS', 'F', '1955-10-03',
     '3', '71', '2026-12-13 08:55:00', 'PA002'),
    ('W103', 'SALAZAR', 'MIGUEL', 'BONDOC', '7 ACACIA LANE', 'BRGY. BAGUMBAYAN', '1100', 'QUEZON CITY, METRO MANILA', 'M', '2015-01-20',
     '0', '11', '2026-12-12 15:05:00', 'PA001');

-- The last walk-in number given. The next one is W104.
INSERT INTO tbLastWalkInNum (lastopd, transnum)
VALUES ('W103', '103');

