-- Demo hospital: stock items of the pharmacy (location 20) and the
-- central supply (location 21), and the department's stock-card lines.

INSERT INTO tbInvGeneric (GenericID, GenericName, ClassificationName)
VALUES
    ('G001', 'SALBUTAMOL', 'BRONCHODILATOR'),
    ('G002', 'IPRATROPIUM + SALBUTAMOL', 'BRONCHODILATOR'),
    ('G003', 'BUDESONIDE', 'CORTICOSTEROID'),
    ('G004', 'SODIUM CHLORIDE', 'DILUENT'),
    ('G005', 'ACETYLCYSTEINE', 'MUCOLYTIC');

INSERT INTO tbInvMaster (ItemID, ItemName, GenericID, IsInactive, SellingPriceIn, SellingPriceOut)
VALUES
    ('100001', 'SALBUTAMOL 2.5MG/2.5ML NEBULE', 'G001', 0, 35.00, 32.00),
    ('100002', 'IPRATROPIUM + SALBUTAMOL 0.5MG/2.5MG NEBULE', 'G002', 0, 55.00, 50.00),
    ('100003', 'BUDESONIDE 500MCG/2ML NEBULE', 'G003', 0, 120.00, 110.00),
    ('100004', 'SODIUM CHLORIDE 0.9% 3ML NEBULE', 'G004', 0, 18.00, 15.00),
    ('100005', 'ACETYLCYSTEINE 200MG/ML AMPULE', 'G005', 0, 95.00, 90.00),
    ('200001', 'NEBULIZER KIT ADULT', NULL, 0, 150.00, 140.00),
    ('200002', 'NEBULIZER KIT PEDIA', NULL, 0, 150.00, 140.00),
    ('200003', 'NASAL CANNULA ADULT', NULL, 0, 85.00, 80.00),
    ('200004', 'OXYGEN FACE MASK ADULT', NULL, 0, 120.00, 110.00),
    ('200005', 'ABG SYRINGE HEPARINIZED 3ML', NULL, 0, 180.00, 170.00),
    ('200006', 'SUCTION CATHETER FR 14', NULL, 0, 45.00, 40.00),
    ('200007', 'SPIROMETRY MOUTHPIECE DISPOSABLE', NULL, 0, 60.00, 55.00),
    ('200008', 'PEAK FLOW METER (OLD STOCK)', NULL, 1, 350.00, 330.00);

INSERT INTO tbInvItemLocation (ItemID, LocationID)
VALUES
    ('100001', '20'),
    ('100002', '20'),
    ('100003', '20'),
    ('100004', '20'),
    ('100005', '20'),
    ('200001', '21'),
    ('200002', '21'),
    ('200003', '21'),
    ('200004', '21'),
    ('200005', '21'),
    ('200006', '21'),
    ('200007', '21'),
    ('200008', '21');

INSERT INTO tbInvCompanyPrice (ItemID, LocationID, CompanyPrice)
VALUES
    ('100001', '20', 30.00),
    ('100002', '20', 48.50),
    ('100003', '20', 105.00),
    ('200001', '21', 130.00),
    ('200005', '21', 160.00);

-- The ABG syringe charged on slip C5000PA (request 1005).
INSERT INTO tbStockCard
    (StockLineID, HospNum, IdNum, ItemID, TransDate, RefNum, Quantity, Extra7, Amount, UserID,
     Dosage, Remarks, LocationID, Extra13, RoomID, Extra15, RevenueID, InvCode, Extra18,
     Extra19, Extra20, Extra21, EntryKind)
VALUES
    (1, '100001', '260001', '200005', '2026-12-09 09:15:00', 'C5000PA', 1.00, 0, 180.00, 'PA001',
     'PRN', '', '21', '', '305', 0, 'CS', 'CS', '',
     NULL, NULL, NULL, 'O');
