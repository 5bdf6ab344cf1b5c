-- Demo hospital: slip numbers the laboratory has already used. The
-- department's slip counter may not be set to these numbers by hand.
INSERT INTO tbLabChargeSlip (RefNum)
VALUES
    ('C4990W'),
    ('C5010W'),
    ('C5011W');
