-- INVENTORY: stock items, generics, locations, company prices and the
-- stock card.

CREATE TABLE tbInvMaster (
    ItemID              TEXT PRIMARY KEY,
    ItemName            TEXT,
    GenericID           TEXT,
    IsInactive          INTEGER,
    SellingPriceIn      NUMERIC(14,2),
    SellingPriceOut     NUMERIC(14,2)
);

CREATE TABLE tbInvGeneric (
    GenericID           TEXT PRIMARY KEY,
    GenericName         TEXT,
    ClassificationName  TEXT
);

-- Stock locations that carry an item.
CREATE TABLE tbInvItemLocation (
    ItemID              TEXT,
    LocationID          TEXT,
    PRIMARY KEY (ItemID, LocationID)
);

-- Prices for company (charge-to) accounts, by location.
CREATE TABLE tbInvCompanyPrice (
    ItemID              TEXT,
    LocationID          TEXT,
    CompanyPrice        NUMERIC(14,2),
    PRIMARY KEY (ItemID, LocationID)
);

-- Stock card, one row per stock movement. The columns after StockLineID
-- follow the order of the stock-card posting's 22 values.
CREATE TABLE tbStockCard (
    StockLineID         INTEGER PRIMARY KEY,
    HospNum             TEXT,
    IdNum               TEXT,
    ItemID              TEXT,
    TransDate           TEXT,
    RefNum              TEXT,
    Quantity            NUMERIC(10,2),
    Extra7              INTEGER,
    Amount              NUMERIC(14,2),
    UserID              TEXT,
    Dosage              TEXT,
    Remarks             TEXT,
    LocationID          TEXT,
    Extra13             TEXT,
    RoomID              TEXT,
    Extra15             INTEGER,
    RevenueID           TEXT,
    InvCode             TEXT,
    Extra18             TEXT,
    Extra19             TEXT,
    Extra20             TEXT,
    Extra21             TEXT,
    EntryKind           TEXT
);
CREATE INDEX ix_stockcard_idnum ON tbStockCard (IdNum);
-- A slip's stock movements whatever blanks and letter case their number was written with
-- (UPPER(TRIM(RefNum)) = UPPER(TRIM(value))): the cancellation finds what a slip issued.
CREATE INDEX ix_stockcard_refnum_folded ON tbStockCard (UPPER(TRIM(RefNum)));
