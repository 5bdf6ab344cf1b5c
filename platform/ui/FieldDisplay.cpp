/*
 * Turns a procedure's field names and stored values into list headings and display texts.
 * fieldHeading first tries a fixed table of lower-case names, then keeps names already in words,
 * and otherwise splits CamelCase and underscores. fieldText tries stored dates and date-times,
 * then time fields, then money fields, in that order, and falls back to the stored text. A date or
 * time step only wins when it changes the text.
 */
#include "platform/ui/FieldDisplay.h"

#include <QHash>
#include <QRegularExpression>

#include "platform/database/Connection.h"
#include "platform/ui/DateDisplay.h"

namespace {

// Field names that do not read as words by themselves, keyed in lower case.
const QHash<QString, QString>& knownHeadings() {
    // Built once, on the first call; the keys are lower case, so callers must lower the name
    // before a lookup.
    static const QHash<QString, QString> headings{
        {"transdate", "Trans. Date"},
        {"refnum", "Charge Slip"},
        {"chargeslip", "Charge Slip"},
        {"referencenum", "Reference No."},
        {"reference", "Reference No."},
        {"requestnum", "Request No."},
        {"requestcode", "Request No."},
        {"hospnum", "Hospital No."},
        {"idnum", "Admission No."},
        {"accountnum", "Account No."},
        {"patienttype", "Patient Type"},
        {"patientname", "Patient Name"},
        {"fullname", "Patient Name"},
        {"name", "Name"},
        {"roomid", "Room"},
        {"doctorname", "Doctor"},
        {"doctorid", "Doctor Code"},
        {"itemid", "Item Code"},
        {"itemdesc", "Description"},
        {"itemname", "Item"},
        {"examid", "Exam Code"},
        {"zorexam", "Examination"},
        {"revenueid", "Revenue Code"},
        {"admdate", "Adm. Date"},
        {"admtime", "Adm. Time"},
        {"dcrdate", "Dcr. Date"},
        {"dcrtime", "Dcr. Time"},
        {"dischargedate", "Discharge Date"},
        {"billeddate", "Billed Date"},
        {"billingdate", "Billing Date"},
        {"birthdate", "Birth Date"},
        {"requestdate", "Request Date"},
        {"assessdate", "Assessment Date"},
        {"datecharge", "Date Charged"},
        {"cleardate", "Cleared On"},
        {"clearremarks", "Clearing Remarks"},
        {"requeststatus", "Status"},
        {"recordstatus", "Status"},
        {"reasoncancellation", "Reason"},
        {"userid", "User ID"},
        {"stationid", "Station"},
        {"requestingnurse", "Requesting Nurse"},
        {"logsequence", "Log No."},
        {"totalamount", "Total Amount"},
        {"civilstatus", "Civil Status"},
        {"housestreet", "House/Street"},
        {"middlename", "Middle Name"},
        {"firstname", "First Name"},
        {"lastname", "Last Name"},
        {"employeename", "Employee Name"},
        {"printedflag", "Printed"},
        {"priorityflag", "Priority"},
        {"paymentstatus", "Payment Status"},
        {"accountstatus", "Account Status"},
    };
    return headings;
}

// Fields that hold money, keyed in lower case: besides the money words, the exams' class
// rates ("RateA" to "RateH") and the items' selling prices ("SellingPriceIn", "...Out").
bool isMoneyField(const QString& fieldName) {
    static const QStringList moneyWords{"amount", "price", "fee", "total", "balance", "charge"};
    static const QRegularExpression classRate(QStringLiteral("^rate[a-h]$"));
    const QString key = fieldName.trimmed().toLower();
    // Prefix and class-rate matches are checked first: "ProfFee2" and "RateC" are money, "RateI"
    // is not.
    if (key.startsWith(QLatin1String("proffee")) || key.startsWith(QLatin1String("sellingprice")) ||
        classRate.match(key).hasMatch())
        return true;
    // Any name ending in a money word counts, "TotalAmount" for one, except datecharge, which ends
    // in charge but holds a date.
    for (const QString& word : moneyWords)
        if (key.endsWith(word)) return key != QLatin1String("datecharge");
    return false;
}

// Names ending in time, in any case, such as "AdmTime".
bool isTimeField(const QString& fieldName) {
    return fieldName.trimmed().endsWith(QLatin1String("time"), Qt::CaseInsensitive);
}

}  // namespace

QString fieldHeading(const QString& fieldName) {
    const QString name = fieldName.trimmed();
    // The lookup uses the trimmed, lowered name, so "TransDate" and " transdate " both give
    // "Trans. Date".
    const QString known = knownHeadings().value(name.toLower());
    if (!known.isEmpty()) return known;
    // A name with a space also keeps any underscores it has.
    if (name.contains(QLatin1Char(' '))) return name;  // already in words
    // CamelCase and underscores into words: "TotalPending" → "Total Pending".
    static const QRegularExpression wordStart(QStringLiteral("(?<=[a-z0-9])(?=[A-Z])"));
    QString words = name;
    words.replace(QLatin1Char('_'), QLatin1Char(' '));
    // A break goes only between a lower-case letter or digit and a capital, so runs of capitals
    // stay whole: "VATAmount" is unchanged, and "patient_name" gives "Patient name".
    words.replace(wordStart, QStringLiteral(" "));
    if (!words.isEmpty()) words[0] = words.at(0).toUpper();
    return words;
}

QString fieldText(const QString& fieldName, const QVariant& value) {
    const QString stored = db::textOf(value);
    const QString text = stored.trimmed();
    // Blank values come back exactly as stored, spaces included.
    if (text.isEmpty()) return stored;
    // Values already typed as dates or date-times skip the shape checks below.
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return shownStoredDateTime(value);
    // Only texts shaped as stored dates are read as dates; codes and numbers stay as they are.
    const bool storedDay = text.size() == 10 && text.at(4) == QLatin1Char('-');
    // A day is 10 characters with '-' at index 4 (yyyy-MM-dd). A date-time is 16 or more
    // characters with '-' at index 4 and anything but '-' at index 10.
    const bool storedTime =
        text.size() >= 16 && text.at(4) == QLatin1Char('-') && text.at(10) != QLatin1Char('-');
    if (storedDay || storedTime) {
        const QString shown = storedDay ? shownStoredDate(text) : shownStoredDateTime(text);
        // An unchanged result means the text did not read as a date, so the time and money checks
        // still run.
        if (shown != text) return shown;
    }
    if (isTimeField(fieldName)) {
        const QString shown = shownStoredTime(text);
        if (shown != text) return shown;
    }
    if (isMoneyField(fieldName)) {
        bool number = false;
        const double amount = text.toDouble(&number);
        if (number) return QString::number(amount, 'f', 2);
    }
    // This is the untrimmed stored text, not the trimmed one.
    return stored;
}
