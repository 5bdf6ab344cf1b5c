/*
 * Builds a synthetic hospital whose rows follow from their index and the sizes alone, so the same
 * sizes give the same data. Each table is filled by fillTable, which runs one prepared INSERT per
 * row inside one transaction per table. chargeLine is the shared core. From a line index it
 * derives the slip, the patient, the reference, the time and the item, and both the request lines
 * and the bills call it, so bill i repeats request line i. The size options bind command-line
 * names to HospitalSizes fields through member pointers; sizesFromOptions scales from the patient
 * count first and then applies each named value.
 */
#include "hospitaldb/tool/GeneratedHospital.h"

#include <QDateTime>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <functional>

#include "hospitaldb/HospitalDatabase.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"

namespace hospitaldb {
namespace {

const QStringList kLastNames = {"SANTOS",   "REYES",   "CRUZ",       "BAUTISTA", "OCAMPO",
                                "GARCIA",   "MENDOZA", "TORRES",     "TOMAS",    "ANDRADA",
                                "CASTILLO", "FLORES",  "VILLANUEVA", "RAMOS",    "CASTRO",
                                "RIVERA",   "AQUINO",  "NAVARRO",    "SALAZAR",  "MERCADO"};

// ---------------------------------------------------------------------------------------
// Sizes

struct SizeOption {
    const char* name;
    // The HospitalSizes field this option sets, written through `sizes.*size` both when scaling by
    // patients and when reading a named value.
    int HospitalSizes::*size;
    double perPatient;  // the default, in proportion to the patients
    // The largest value sizesFromOptions accepts for this option; anything above it raises
    // db::DbError.
    int maximum;
};

// The default sizes are those of a hospital of 100,000 patients, scaled.
const SizeOption kSizeOptions[] = {
    {"--patients", &HospitalSizes::patients, 1.0, kMaxGeneratedPatients},
    {"--admissions", &HospitalSizes::admissions, 0.3, kMaxGeneratedSize},
    {"--current-admissions", &HospitalSizes::currentAdmissions, 0.006, kMaxGeneratedSize},
    {"--registrations", &HospitalSizes::registrations, 0.5, kMaxGeneratedSize},
    {"--request-lines", &HospitalSizes::requestLines, 2.0, kMaxGeneratedSize},
    {"--bills", &HospitalSizes::bills, 3.0, kMaxGeneratedSize},
    {"--ward-requests", &HospitalSizes::wardRequests, 2.5, kMaxGeneratedSize},
    {"--pending-ward-requests", &HospitalSizes::pendingWardRequests, 0.0006, kMaxGeneratedSize},
    {"--discharge-notices", &HospitalSizes::dischargeNotices, 0.08, kMaxGeneratedSize},
    {"--login-records", &HospitalSizes::loginRecords, 1.0, kMaxGeneratedSize}};

// Linear search by exact, case-sensitive name; an unknown name returns null, which
// sizesFromOptions reports as "Not a size".
const SizeOption* sizeOption(const QString& name) {
    for (const SizeOption& option : kSizeOptions)
        if (name == QLatin1String(option.name)) return &option;
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// Rows

QString hospitalNumber(int patient) {
    // The index is zero-padded to at least six digits, so patient 42 gives "B000042"; indices
    // below kMaxGeneratedPatients keep exactly six.
    return QStringLiteral("B%1").arg(patient, 6, 10, QLatin1Char('0'));
}

// Admission 5 gives "700005".
QString admissionNumber(int admission) { return QString::number(700000 + admission); }

QString registrationNumber(int registration) {
    // Registration 12 gives "O0000012".
    return QStringLiteral("O%1").arg(registration, 7, 10, QLatin1Char('0'));
}

// Admissions go to every third patient, registrations to every seventh.
QString patientOfAdmission(int admission, const HospitalSizes& sizes) {
    // With 100 patients, admission 4 maps to patient 12 ("B000012"). std::max(1, …) keeps the
    // modulo defined when patients is 0, sending every admission to patient 0.
    return hospitalNumber(admission * 3 % std::max(1, sizes.patients));
}

int patientIndexOfRegistration(int registration, const HospitalSizes& sizes) {
    // This is the same index that addRegistrations and assessmentRow use, so an assessment's name
    // and hospital number match its registration. With 100 patients, registration 3 maps to
    // patient 22.
    return (registration * 7 + 1) % std::max(1, sizes.patients);
}

QString patientOfRegistration(int registration, const HospitalSizes& sizes) {
    return hospitalNumber(patientIndexOfRegistration(registration, sizes));
}

QString patientLastName(int patient) {
    // Patient 25 gives "GARCIA25", and patient 1020 gives "SANTOS23" (1020 % 20 = 0 and 1020 % 997
    // = 23).
    return kLastNames.at(patient % kLastNames.size()) + QString::number(patient % 997);
}

QString patientFirstName(int patient) { return QStringLiteral("PAT%1").arg(patient); }

QVariant textOrNull(bool present, const QString& text) {
    // A null value of string type binds as SQL NULL, which fills the discharge, cancellation and
    // receipt columns when `present` is false.
    return present ? QVariant(text) : QVariant(QMetaType(QMetaType::QString));
}

struct ChargeItem {
    const char* itemId;
    const char* revenueId;
    double price;
};

// The department's exams, then a supply and a medicine.
const ChargeItem kExams[] = {{"P001", "PA", 1500.00}, {"P002", "PA", 800.00},
                             {"P003", "PA", 1200.00}, {"P004", "PA", 250.00},
                             {"P005", "PA", 150.00},  {"P006", "PA", 300.00}};
// The supply and the medicine carry a revenue other than "PA", so ChargeLine::exam() is false for
// them.
const ChargeItem kSupply = {"200005", "CS", 180.00};
const ChargeItem kMedicine = {"100001", "PH", 35.00};

// Of every fifty lines, one is a supply and one a medicine; the rest are exams.
const ChargeItem& itemOfLine(int line) {
    const int place = line % 50;
    if (place == 48) return kSupply;
    if (place == 49) return kMedicine;
    return kExams[place % std::size(kExams)];
}

// One charged line: three lines to a charge slip; every fifth slip is an out-patient's, and
// one in five of those was paid at the cashier (its reference the official receipt). The
// slips of the request lines follow one another through the year 2026 in working hours
// (07:00 to 21:00), so the newest lines are the last ones.
struct ChargeLine {
    bool inPatient;
    bool paidAtCashier;
    int slip;
    // `idNum` is an admission number for in-patients and a registration number for out-patients.
    // `refNum` is the slip reference, or the official receipt when paid at the cashier.
    QString idNum, hospNum, refNum, transDate;
    const ChargeItem* item;
    double quantity;

    // P004 at quantity 3 comes to 750.00.
    double amount() const { return item->price * quantity; }
    bool exam() const { return qstrcmp(item->revenueId, "PA") == 0; }
};

int slipsOfRequestLines(const HospitalSizes& sizes) {
    // This is the ceiling of requestLines / 3 and never less than 1, so slipTime never divides by
    // zero; 200,000 lines give 66,667 slips.
    return std::max(1, (sizes.requestLines + 2) / 3);
}

QDateTime slipTime(int slip, const HospitalSizes& sizes) {
    constexpr qint64 kWorkingMinutes = 14 * 60;
    const int slips = slipsOfRequestLines(sizes);
    // Slips are spread evenly over 365 working days of 840 minutes each. The product is taken in
    // qint64 because slip × 365 × 840 overflows an int. With 66,667 slips, slip 33,333 lands at
    // minute 153,297, which is day 182 at 07:00 + 417 minutes, or 13:57. `slip % slips` wraps the
    // slips of bills beyond the request lines back into the year.
    const qint64 minuteOfYear = qint64(slip % slips) * 365 * kWorkingMinutes / slips;
    return QDateTime(QDate(2026, 1, 1).addDays(minuteOfYear / kWorkingMinutes), QTime(7, 0))
        .addSecs(60 * (minuteOfYear % kWorkingMinutes));
}

QString storedTime(const QDateTime& time) {
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Slip 5 gives "OR1000005"; addCashAssessments uses the same numbering for its open paid lines.
QString officialReceipt(int slip) { return QStringLiteral("OR%1").arg(1000000 + slip); }

ChargeLine chargeLine(int line, const HospitalSizes& sizes) {
    const int slip = line / 3;
    ChargeLine charge;
    charge.slip = slip;
    // Every fifth slip (slip % 5 == 4) is an out-patient's. When there are no registrations, every
    // slip stays in-patient, so the modulo on registrations below is never taken by zero.
    charge.inPatient = slip % 5 != 4 || sizes.registrations == 0;
    charge.paidAtCashier = !charge.inPatient && slip % 25 == 24;
    if (charge.inPatient) {
        // Consecutive slips take consecutive admissions, wrapping at the admission count; the max
        // guards against zero admissions.
        const int admission = slip % std::max(1, sizes.admissions);
        charge.idNum = admissionNumber(admission);
        charge.hospNum = patientOfAdmission(admission, sizes);
    } else {
        const int registration = slip % sizes.registrations;
        charge.idNum = registrationNumber(registration);
        charge.hospNum = patientOfRegistration(registration, sizes);
    }
    charge.refNum =
        charge.paidAtCashier ? officialReceipt(slip) : QStringLiteral("C%1PA").arg(100000 + slip);
    charge.transDate = storedTime(slipTime(slip, sizes));
    charge.item = &itemOfLine(line);
    charge.quantity = qstrcmp(charge.item->itemId, "P004") == 0 ? 1 + line % 3 : 1;
    return charge;
}

// One prepared INSERT, its values bound by position for each row.
class RowInserter {
public:
    // Preparing once lets every row reuse the parsed statement; a failed prepare throws at once.
    RowInserter(db::Connection& c, const QString& sql) : m_query(c.database()) {
        if (!m_query.prepare(sql)) fail();
    }
    void insert(const QVariantList& values) {
        // Values bind to the `?` placeholders in list order, and a failed exec throws with the
        // query and the driver's message.
        for (int i = 0; i < values.size(); ++i) m_query.bindValue(i, values.at(i));
        if (!m_query.exec()) fail();
    }

private:
    // Every failure surfaces as db::DbError carrying the SQL text and the driver's error;
    // [[noreturn]] lets the callers go on without a result.
    [[noreturn]] void fail() const {
        throw db::DbError(QStringLiteral("Cannot generate rows (%1): %2")
                              .arg(m_query.lastQuery(), m_query.lastError().text()));
    }
    QSqlQuery m_query;
};

// `count` rows through one prepared statement, in one transaction.
void fillTable(db::Connection& c, const QString& insert, int count,
               const std::function<QVariantList(int)>& rowValues) {
    // If rowValues or an insert throws, commit() is never reached, so the rows of this table are
    // not committed.
    db::Transaction transaction(c);
    RowInserter inserter(c, insert);
    for (int i = 0; i < count; ++i) inserter.insert(rowValues(i));
    transaction.commit();
}

void addPatients(db::Connection& c, const HospitalSizes& sizes) {
    fillTable(c,
              QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, "
                             "MiddleName, Sex, BirthDate) VALUES (?, ?, ?, '', ?, '1970-01-01')"),
              sizes.patients, [](int i) -> QVariantList {
                  // Odd indices are "M" and even ones "F".
                  return {hospitalNumber(i), patientLastName(i), patientFirstName(i),
                          i % 2 ? QStringLiteral("M") : QStringLiteral("F")};
              });
}

// The last admissions are still in the hospital.
void addAdmissions(db::Connection& c, const HospitalSizes& sizes) {
    fillTable(c,
              QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, AccountNum, "
                             "AdmDate, DcrDate, RoomID, BillingDate) "
                             "VALUES (?, ?, ?, '2026-01-01 08:00:00', ?, '301', ?)"),
              sizes.admissions, [&sizes](int i) -> QVariantList {
                  // The last currentAdmissions rows keep NULL discharge and billing dates. With
                  // 30,000 and 600, admissions 29,400 to 29,999 are current.
                  const bool discharged = i < sizes.admissions - sizes.currentAdmissions;
                  const QString patient = patientOfAdmission(i, sizes);
                  return {admissionNumber(i), patient, patient,
                          textOrNull(discharged, QStringLiteral("2026-01-05 10:00:00")),
                          textOrNull(discharged, QStringLiteral("2026-01-05 09:00:00"))};
              });
}

// Out-patient registrations; one in fifty is still open.
void addRegistrations(db::Connection& c, const HospitalSizes& sizes) {
    fillTable(c,
              QStringLiteral("INSERT INTO PATIENT_DATA.tbOutPatient (IdNum, HospNum, AccountNum, "
                             "AdmDate, DcrDate, BillingDate, OPDStatus) "
                             "VALUES (?, ?, ?, '2026-01-03 09:00:00', ?, ?, '')"),
              sizes.registrations, [&sizes](int i) -> QVariantList {
                  // Every registration whose index is a multiple of 50, index 0 included, keeps
                  // NULL closing and billing dates.
                  const bool closed = i % 50 != 0;
                  const QString patient = patientOfRegistration(i, sizes);
                  return {registrationNumber(i), patient, patient,
                          textOrNull(closed, QStringLiteral("2026-01-03 11:00:00")),
                          textOrNull(closed, QStringLiteral("2026-01-03 10:30:00"))};
              });
}

// What became of a request line: one in 97 was cancelled; the lines of the newest fiftieth
// still wait; of the older ones the exams have their results, while supplies and medicines,
// which get none, stay as posted.
QString requestStatus(int line, const ChargeLine& charge, const HospitalSizes& sizes) {
    if (line % 97 == 0) return QStringLiteral("R");
    // With 200,000 lines, waitingFrom is 196,000. Exams before it get "W", while supplies,
    // medicines and the exams from 196,000 on get "X".
    const int waitingFrom = sizes.requestLines - sizes.requestLines / 50;
    return charge.exam() && line < waitingFrom ? QStringLiteral("W") : QStringLiteral("X");
}

// The department's request lines, with the reason and the time of each cancellation.
void addRequestLines(db::Connection& c, const HospitalSizes& sizes) {
    fillTable(
        c,
        QStringLiteral("INSERT INTO CLINICAL_AREA.tbPulmoMaster (HospNum, IDNum, ItemID, "
                       "Amount, DoctorID, PatientType, RefNum, UserID, Quantity, RevenueID, "
                       "transdate, requeststatus, reasoncancellation, CancelledBy, "
                       "CancelledAt) VALUES (?, ?, ?, ?, 'D001', ?, ?, 'PA001', ?, ?, ?, ?, "
                       "?, ?, ?)"),
        sizes.requestLines, [&sizes](int i) -> QVariantList {
            // Line i shares slip, patient, reference, item and time with bill i, since both come
            // from chargeLine(i, sizes).
            const ChargeLine line = chargeLine(i, sizes);
            const QString status = requestStatus(i, line, sizes);
            // Only "R" lines fill the reason, the canceller and a time two hours after the slip's;
            // the others get NULL in all three.
            const bool cancelled = status == QLatin1String("R");
            return {
                line.hospNum,
                line.idNum,
                QString::fromLatin1(line.item->itemId),
                line.amount(),
                line.inPatient ? QStringLiteral("I") : QStringLiteral("O"),
                line.refNum,
                line.quantity,
                QString::fromLatin1(line.item->revenueId),
                line.transDate,
                status,
                textOrNull(cancelled, QStringLiteral("ORDER DISCONTINUED BY ATTENDING PHYSICIAN")),
                textOrNull(cancelled, QStringLiteral("PA002")),
                textOrNull(cancelled, storedTime(slipTime(line.slip, sizes).addSecs(2 * 3600)))};
        });
    // The next request number follows the lines made here, as a posting draws it.
    c.execute(QStringLiteral(
        "UPDATE CLINICAL_AREA.tbPulmoCounters SET NextValue = MAX(COALESCE(NextValue, 0), "
        "(SELECT COALESCE(MAX(requestnum), 0) + 1 FROM CLINICAL_AREA.tbPulmoMaster)) "
        "WHERE CounterID = 'REQUEST'"));
}

// The patients' bills: the department's charges posted to billing, line for line.
void addBills(db::Connection& c, const HospitalSizes& sizes) {
    fillTable(c,
              QStringLiteral("INSERT INTO BILLING.tbBillTransaction (PatientType, IdNum, "
                             "TransDate, RefNum, ItemID, Amount, RevenueID, UserID, Quantity, "
                             "BillClass, RoomID, UnitPrice, SourceDB, DrCr) VALUES (?, ?, ?, ?, "
                             "?, ?, ?, 'PA001', ?, 'D', ?, ?, 'CLINICAL_AREA', 'D')"),
              sizes.bills, [&sizes](int i) -> QVariantList {
                  // The bill is built from the same index as request line i. Bills past the
                  // request-line count carry on the same pattern, and slipTime wraps their times
                  // into the year.
                  const ChargeLine line = chargeLine(i, sizes);
                  return {line.inPatient ? QStringLiteral("I") : QStringLiteral("O"),
                          line.idNum,
                          line.transDate,
                          line.refNum,
                          QString::fromLatin1(line.item->itemId),
                          line.amount(),
                          QString::fromLatin1(line.item->revenueId),
                          line.quantity,
                          line.inPatient ? QStringLiteral("301") : QStringLiteral("OPD"),
                          line.item->price};
              });
}

// The wards' requests to this department (PA) and to the pharmacy; the first ones pending.
void addWardRequests(db::Connection& c, const HospitalSizes& sizes) {
    fillTable(c,
              QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (HospNum, IdNum, "
                             "PatientType, ItemID, RequestDate, DepartmentID, RevenueID, "
                             "RequestingDeptID, RecordStatus) VALUES (?, ?, 'I', 'P001', "
                             "'2026-01-02 09:00:00', ?, 'PA', 'NS', ?)"),
              sizes.wardRequests, [&sizes](int i) -> QVariantList {
                  // Ward requests cycle through the admissions. One in three (i % 3 == 0) goes to
                  // "PH" and the rest to "PA".
                  const int admission = i % std::max(1, sizes.admissions);
                  // The first pendingWardRequests rows get a null QString as RecordStatus,
                  // whichever department they go to; all later rows get "X".
                  return {patientOfAdmission(admission, sizes), admissionNumber(admission),
                          i % 3 ? QStringLiteral("PA") : QStringLiteral("PH"),
                          i < sizes.pendingWardRequests ? QString() : QStringLiteral("X")};
              });
}

void addDischargeNotices(db::Connection& c, const HospitalSizes& sizes) {
    fillTable(
        c,
        QStringLiteral("INSERT INTO STATION.tbNurseDischargeNotice (IdNum, NoticeDate, "
                       "PAClearDate) VALUES (?, '2026-01-04 08:00:00', ?)"),
        sizes.dischargeNotices, [](int i) -> QVariantList {
            // Notice i belongs to admission i. The first three have no PAClearDate; every later
            // one has it set.
            return {admissionNumber(i), textOrNull(i >= 3, QStringLiteral("2026-01-04 12:00:00"))};
        });
}

void addLoginRecords(db::Connection& c, const HospitalSizes& sizes) {
    // Employee codes cycle from "E0" to "E299", so employees repeat once there are more than 300
    // records.
    fillTable(c,
              QStringLiteral("INSERT INTO CLINICAL_AREA.tbZOR_UserLogin (EmployeeID, LoginDate, "
                             "Remarks, LogOutDate) VALUES (?, '2026-01-01 08:00:00', "
                             "'LogIn:Exit program;', '2026-01-01 17:00:00')"),
              sizes.loginRecords,
              [](int i) -> QVariantList { return {QStringLiteral("E%1").arg(i % 300)}; });
}

// The exams' names as the hospital's exam master gives them.
QHash<QString, QString> examNames(db::Connection& c) {
    // Maps ZorExamID to ZorExam. It is read once per call, so the exam master must already hold
    // its rows before addCashAssessments runs.
    QHash<QString, QString> names;
    db::RecordSet rs =
        c.open(QStringLiteral("SELECT ZorExamID, ZorExam FROM BUILD_FILE.tbcoZorExam"));
    for (; !rs.eof(); rs.moveNext()) names.insert(rs.text(0), rs.text(1));
    return names;
}

// One line of a cash assessment of an out-patient: the exam, the patient and the state of its
// payment. `linked` marks a paid line already turned into its request line.
struct AssessmentLine {
    // The number becomes refnum as "PA" followed by the number. Paid lines of one slip share it,
    // since it is 100000 + slip.
    int number = 0;
    int registration = 0;
    const ChargeItem* exam = nullptr;
    double quantity = 1;
    QString assessDate;
    // assessmentRow treats a non-empty receipt as paid and writes Ornumber and ORDate only then.
    QString receipt;  // empty while unpaid
    QString paidAt;
    bool linked = false;
    bool revoked = false;
};

QVariantList assessmentRow(const AssessmentLine& a, const HospitalSizes& sizes,
                           const QHash<QString, QString>& exams) {
    const int patient = patientIndexOfRegistration(a.registration, sizes);
    const QString itemId = QString::fromLatin1(a.exam->itemId);
    const bool paid = !a.receipt.isEmpty();
    // Number 100024 gives "PA100024". Description falls back to the item ID when the exam master
    // has no such exam.
    return {QStringLiteral("PA%1").arg(a.number),
            patientLastName(patient) + QStringLiteral(", ") + patientFirstName(patient),
            a.assessDate,
            itemId,
            exams.value(itemId, itemId),
            a.quantity,
            a.exam->price * a.quantity,
            registrationNumber(a.registration),
            hospitalNumber(patient),
            textOrNull(paid, a.receipt),
            textOrNull(paid, a.paidAt),
            textOrNull(a.revoked, QStringLiteral("REVOKED")),
            textOrNull(a.linked, QStringLiteral("L"))};
}

// The cash assessments: one paid and linked line behind every exam paid at the cashier, and
// on the last day of the lines a few still open: unpaid, paid and not yet linked, revoked.
// The assessment counter moves past the numbers made here.
void addCashAssessments(db::Connection& c, const HospitalSizes& sizes) {
    // Without registrations there are no out-patient lines to assess; returning here also keeps
    // the `% sizes.registrations` below from dividing by zero.
    if (sizes.registrations == 0) return;
    QList<AssessmentLine> lines;
    for (int i = 0; i < sizes.requestLines; ++i) {
        const ChargeLine line = chargeLine(i, sizes);
        // Only exams paid at the cashier get a linked line, up to three per slip because a slip
        // holds three lines.
        if (!line.paidAtCashier || !line.exam()) continue;
        const QDateTime charged = slipTime(line.slip, sizes);
        // `line.slip % sizes.registrations` repeats chargeLine's registration choice, so the
        // assessment names the same out-patient as the charge. The OR date is set 20 minutes
        // before the charge time.
        lines.append({100000 + line.slip, line.slip % sizes.registrations, line.item, line.quantity,
                      charged.date().toString(Qt::ISODate), line.refNum,
                      storedTime(charged.addSecs(-20 * 60)), true, false});
    }
    // There is one open line for every ten paid lines, rounded down, so fewer than ten paid lines
    // leave none open.
    const qsizetype open = lines.size() / 10;
    const int lastSlip = slipsOfRequestLines(sizes) - 1;
    const QDateTime lastDay = slipTime(lastSlip, sizes);
    for (int k = 0; k < open; ++k) {
        // Open numbers start just past 100000 + lastSlip, the highest number any paid line can
        // take, so they never clash with those.
        const int number = 100000 + lastSlip + 1 + k;
        // k % 3 == 0 gives an unpaid line, 1 a paid but unlinked line, and 2 an unpaid revoked
        // line.
        const bool paid = k % 3 == 1;
        lines.append({number, (lastSlip + k) % sizes.registrations, &kExams[k % std::size(kExams)],
                      1, lastDay.date().toString(Qt::ISODate),
                      paid ? officialReceipt(lastSlip + 1 + k) : QString(),
                      paid ? storedTime(lastDay) : QString(), false, k % 3 == 2});
    }
    const QHash<QString, QString> exams = examNames(c);
    fillTable(c,
              QStringLiteral("INSERT INTO BILLING.tbCashAssessment (refnum, Extra1, PatientName, "
                             "AssessDate, RevenueID, ItemID, Description, Quantity, Amount, "
                             "UserID, IdNum, StatFlag, DoctorID, HospNum, DoctorName, Ornumber, "
                             "ORDate, Status, LinkStatus) VALUES (?, '', ?, ?, 'PA', ?, ?, ?, ?, "
                             "'PA001', ?, 'N', 'D001', ?, 'REYES, ANTONIO MANALO', ?, ?, ?, ?)"),
              int(lines.size()), [&](int i) { return assessmentRow(lines.at(i), sizes, exams); });
    // substr(refnum, 3) drops the "PA" prefix, so "PA100024" counts as 100024 and the counter
    // moves to at least 100025. MAX keeps a counter that is already higher.
    c.execute(QStringLiteral(
        "UPDATE BILLING.tbAssessmentNum SET AssessmentNum = MAX(COALESCE(AssessmentNum, 0), "
        "(SELECT COALESCE(MAX(CAST(substr(refnum, 3) AS INTEGER)), 0) + 1 "
        "FROM BILLING.tbCashAssessment))"));
}

}  // namespace

HospitalSizes HospitalSizes::forPatients(int patients) {
    HospitalSizes sizes;
    for (const SizeOption& option : kSizeOptions)
        sizes.*option.size = static_cast<int>(patients * option.perPatient + 0.5);
    return sizes;
}

HospitalSizes sizesFromOptions(const QStringList& options) {
    QList<std::pair<const SizeOption*, int>> named;
    // Options are read as name–value pairs. An odd count leaves the last name without a value, so
    // `ok` stays false and it is rejected.
    for (int i = 0; i < options.size(); i += 2) {
        const SizeOption* option = sizeOption(options.at(i));
        bool ok = false;
        const int value = i + 1 < options.size() ? options.at(i + 1).toInt(&ok) : 0;
        // An unknown name, a value that is not an integer and a negative value all raise the same
        // "Not a size" error, naming the pair.
        if (!option || !ok || value < 0)
            throw db::DbError(
                QStringLiteral("Not a size: %1").arg(options.mid(i, 2).join(QLatin1Char(' '))));
        if (value > option->maximum)
            throw db::DbError(QStringLiteral("Not a size: %1 (at most %2)")
                                  .arg(options.mid(i, 2).join(QLatin1Char(' ')))
                                  .arg(option->maximum));
        named.append({option, value});
    }
    HospitalSizes sizes;
    for (const auto& [option, value] : named)
        if (option->size == &HospitalSizes::patients) sizes = HospitalSizes::forPatients(value);
    // Named values then override the scaled defaults in command-line order. "--patients 5000
    // --bills 0" first scales bills to 15,000 and then sets them to 0.
    for (const auto& [option, value] : named) sizes.*option->size = value;
    return sizes;
}

QStringList sizeOptionNames() {
    QStringList names;
    // The names come in table order.
    for (const SizeOption& option : kSizeOptions) names << QString::fromLatin1(option.name);
    return names;
}

void generateHospital(db::Connection& connection, const HospitalSizes& sizes) {
    // Each call commits its own transaction, so an error in a later table leaves the earlier
    // tables committed.
    addPatients(connection, sizes);
    addAdmissions(connection, sizes);
    addRegistrations(connection, sizes);
    addRequestLines(connection, sizes);
    addCashAssessments(connection, sizes);
    addBills(connection, sizes);
    addWardRequests(connection, sizes);
    addDischargeNotices(connection, sizes);
    addLoginRecords(connection, sizes);
}

void createGeneratedHospital(const QString& dataDir, const HospitalSizes& sizes) {
    // The demo databases are created and loaded before the connection opens, and the generated
    // rows are added on top of that data.
    createDatabases(dataDir);
    loadDemoData(dataDir);
    db::Connection connection(dataDir);
    generateHospital(connection, sizes);
}

}  // namespace hospitaldb
