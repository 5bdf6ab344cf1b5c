// The look-ups that fill a grid line from its code: department exams with their rate,
// readers' fees, exams of the readers' section and stock items.
#include <QLineEdit>

#include "charges/ChargeEntryForm.h"
#include "charges/ExamPricing.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/components/clsDrug.h"
#include "platform/components/clsListdrugs.h"
#include "platform/database/DbError.h"
#include "platform/ui/ItemGrid.h"
#include "platform/ui/MsgBox.h"
#include "services/ProgramContext.h"
#include "services/lookups/RateClass.h"

namespace {

using namespace ChargeColumn;

constexpr int kExamSearch = 25;
// A search that keeps failing on a missing record is repeated this many times with an
// empty key before the error is shown.
constexpr int kRepeatsAfterMissingRecord = 2;
// The default fee of a reader's fee line; the user may type another over it.
const QString kReaderFee = QStringLiteral("100.00");

clsCodeSearch& codeSearch() {
    clsCodeSearch* search = Program().CodeSearch.get();
    if (!search) throw db::DbError(QStringLiteral("The code search is not available."));
    search->SearchMode = true;
    return *search;
}

clsListdrugs& itemList() {
    clsListdrugs* list = Program().DrugList.get();
    if (!list) throw db::DbError(QStringLiteral("The supplies list is not available."));
    return *list;
}

clsDrug::DrugItem& drugItem() {
    clsDrug* drug = Program().DrugComponent.get();
    if (!drug) throw db::DbError(QStringLiteral("The supplies information is not available."));
    return drug->Drug;
}

}  // namespace

// --- department exams -------------------------------------------------------------------

void ChargeEntryForm::LookupExamCode(const QString& key) {
    clsCodeSearch& search = codeSearch();
    const bool doctorKey = isInPatientMode()
                               ? key.toUpper() == QLatin1String("MD")
                               : key == QLatin1String("MD") || key == QLatin1String("md");
    if (doctorKey) {
        pickExamDoctor();
        return;
    }

    search.OtherSectionID = Program().DeptCode;
    if (!search.SearchListing(key, kExamSearch)) {
        m_state.LookupFailed = true;
        MsgBox(QStringLiteral("Item Code does not exist."), vbOKOnly, kMessageTitle);
        moveTo(search.Cancelled ? Code : Department);
        return;
    }
    m_state.LookupFailed = false;
    const clsCodeSearch::ExamEntry exam = search.ZORExamRecord;
    if (isDuplicateItem(gridLines(), row(), exam.ResultCode, Program().DeptCode)) {
        m_state.LookupFailed = true;
        MsgBox(QStringLiteral("You have already entered that item code"), vbOKOnly, kMessageTitle);
        moveTo(Code);
        return;
    }
    setCell(Code, exam.ResultCode);
    setCell(Description, exam.ZorExam);
    setCell(Quantity, QStringLiteral("1"));
    CheckDailyCharges(exam.ResultCode);

    const PricedPatient patient{m_mode,
                                patientKind(),
                                m_ui.txtIdNum->text(),
                                m_ui.txtRoom->text(),
                                m_state.RoomClass,
                                m_state.HmoFlag};
    const QString price = examPrice(exam, readRateFacts(patient)).toString();
    // Only a free-rate exam ("N") lets its line's price be typed over.
    lockLinePrice(row(), exam.Fixrate != QLatin1String("N"));
    setCell(FixedRate, exam.Fixrate);
    setCell(BasePrice, price);
    setCell(Price, price);
    setCell(Amount, price);
}

// "MD" typed as an exam code: the line becomes a reader's fee line for a picked doctor.
void ChargeEntryForm::pickExamDoctor() {
    clsCodeSearch& search = codeSearch();
    if (!search.SearchListing(QString(), kDoctorSearch)) {
        if (search.Cancelled) {
            m_state.LookupFailed = true;
            MsgBox(QStringLiteral("Doctor code not exist!"), vbOKOnly, kMessageTitle);
        }
        return;
    }
    const clsCodeSearch::DoctorEntry& doctor = search.DoctorRecord;
    setCell(Code, doctor.ResultCode);
    setCell(Description, doctor.LastName + QLatin1Char(',') + doctor.FirstName + QLatin1Char(' ') +
                             doctor.MiddleName);
    setCell(Quantity, QStringLiteral("1"));
    setCell(Department, QStringLiteral("MD"));
    moveTo(isInPatientMode() ? Amount : Type);
}

void ChargeEntryForm::CheckDailyCharges(const QString& code) {
    const QString warning = dailyChargeWarning(m_ui.txtHospNum->text().trimmed(), code);
    if (!warning.isEmpty()) MsgBox(warning, vbInformation, kMessageTitle);
}

// --- exams of the readers' section (in-patient mode) ------------------------------------

bool ChargeEntryForm::SearchExamByClass(const QString& code) {
    QString key = code;
    for (int repeats = 0;; ++repeats) {
        try {
            return searchExamByClassOnce(key);
        } catch (const db::DbError& error) {
            if (error.kind() == db::DbError::Kind::NoCurrentRecord &&
                repeats < kRepeatsAfterMissingRecord) {
                key.clear();
                continue;
            }
            MsgBox(error.message(), vbCritical | vbOKOnly);
            return false;
        }
    }
}

bool ChargeEntryForm::searchExamByClassOnce(const QString& key) {
    clsCodeSearch& search = codeSearch();
    search.OtherSectionID = cell(Department);
    if (!search.SearchListing(key, kExamSearch)) return false;
    const clsCodeSearch::ExamEntry exam = search.ZORExamRecord;
    CheckDailyCharges(exam.ResultCode);
    const Money price =
        IsSpecialAdmission(m_ui.txtIdNum->text().trimmed()) ? exam.RateF : exam.RateA;
    if (isDuplicateItem(gridLines(), row(), exam.ResultCode, cell(Department))) {
        MsgBox(QStringLiteral("Exam already selected."), vbExclamation,
               QStringLiteral("Assessment"));
        m_ui.grdInput->SetCellText(row(), column(), QString());
        return false;
    }
    // Priced like a department exam, so that a later quantity multiplies a price.
    setCell(Code, exam.ResultCode);
    setCell(Description, exam.ZorExam);
    setCell(Price, price.toString());
    setCell(Quantity, QStringLiteral("1"));
    setCell(Amount, price.toString());
    setCell(BasePrice, price.toString());
    return true;
}

// --- stock items ------------------------------------------------------------------------

bool ChargeEntryForm::LookupInventoryItem(const QString& code, const QString& location) {
    clsListdrugs& list = itemList();
    list.DrugsORCSR = false;
    const QString itemCode = isNumericText(code) ? code : list.ShowList(code, true, location);
    clsDrug::DrugItem& item = drugItem();
    if (!item.SearchDrug(itemCode, location)) {
        MsgBox(QStringLiteral("Item not found on file."), vbInformation);
        return false;
    }
    if (item.Status) {
        MsgBox(QStringLiteral("Record is inactive...please reenter..."), vbExclamation,
               kMessageTitle);
        return false;
    }
    const QString price = stockItemPrice(itemCode, location).toString();
    setCell(Code, itemCode);
    setCell(Description, item.DrugName);
    setCell(Price, price);
    setCell(BasePrice, price);
    setCell(Location, location);
    setCell(Quantity, QStringLiteral("1"));
    return true;
}

// The selling price of the mode; at "TRVK" a patient charged to a company pays the
// company price, or the selling price for an item that has none.
Money ChargeEntryForm::stockItemPrice(const QString& itemCode, const QString& location) {
    const clsDrug::DrugItem& item = drugItem();
    const Money selling =
        isInPatientMode() ? item.Invent.SellingPriceIn : item.Invent.SellingPriceOut;
    if (Program().HospClientName != QLatin1String("TRVK") || patientKind() == QLatin1String("W") ||
        !GetCompanyPrice(m_mode, m_ui.txtIdNum->text()))
        return selling;
    const std::optional<Money> companyPrice = companyItemPrice(itemCode, location);
    if (!companyPrice) return selling;
    m_state.LastCompanyPrice = *companyPrice;
    return m_state.LastCompanyPrice;
}

// --- readers' fees ----------------------------------------------------------------------

void ChargeEntryForm::LookupReaderDoctor(const QString& code) {
    clsCodeSearch& search = codeSearch();
    if (search.SearchListing(code, kDoctorSearch)) {
        const clsCodeSearch::DoctorEntry& doctor = search.DoctorRecord;
        setCell(Code, doctor.ResultCode);
        setCell(Description, doctor.LastName + QLatin1Char(',') + doctor.FirstName);
        setCell(Amount, kReaderFee);
        setCell(Quantity, QStringLiteral("1"));
        setCell(Price, kReaderFee);
        setCell(BasePrice, kReaderFee);
    } else if (search.Cancelled) {
        MsgBox(QStringLiteral("Invalid Doctor!"), vbExclamation, QStringLiteral("Invalid Code"));
    }
    // The fee may be typed over the default, found or not.
    if (cell(Department) == QLatin1String("MD")) m_ui.grdInput->SetCellLocked(row(), Price, false);
}
