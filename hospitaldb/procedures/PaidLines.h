#pragma once

#include <QString>

// The one rule of which lines of a cashier's receipt are still free to become request lines.
namespace hospitaldb {

// The paid lines of the receipts that `receipts` selects (a condition on
// BILLING.tbCashAssessment A that takes every line of a receipt's item or none of them), each
// with the assessment line's columns and:
//   Receipt, Item  the receipt number and item code without their blanks;
//   Linked         1 when the cash link marked the line (LinkStatus not blank);
//   Free           1 when the line may still become a request line.
// A paid line carries a receipt number and was not revoked (its status, without blanks, is not
// "REVOKED"); an index serves the receipt and item compared without blanks. Of the paid lines of
// one receipt and item (both compared without blanks), as many are taken as the more of two counts:
// the lines the cash link marked, and the request lines that carry the receipt as their slip number
// and were not cancelled (made by the cash link or by charge entry's cash basis). The marked lines
// are taken first, then the unmarked ones in assessment order; the unmarked lines after them are
// free.
QString paidLinesSql(const QString& receipts);

// The paid lines of the item `:ItemID` on the receipt `:Reference` (both bound without blanks).
QString paidLinesOfItemSql();

}  // namespace hospitaldb
