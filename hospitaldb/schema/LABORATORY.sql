-- LABORATORY: the laboratory's register of charge-slip numbers, asked
-- before the department's slip counter is set by hand.

CREATE TABLE tbLabChargeSlip (
    RefNum              TEXT PRIMARY KEY
);
