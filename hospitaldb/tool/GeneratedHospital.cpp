#include "hospitaldb/tool/GeneratedHospital.h"

#include <QDateTime>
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
    int HospitalSizes::*size;
    double perPatient;  // the default, in proportion to the patients
};

// The default sizes are those of a hospital of 100,000 patients, scaled.
const SizeOption kSizeOptions[] = {
    {"--patients", &HospitalSizes::patients, 1.0},
    {"--admissions", &HospitalSizes::admissions, 0.3},
    {"--current-admissions", &HospitalSizes::currentAdmissions, 0.006},
    {"--registrations", &HospitalSizes::registrations, 0.5},
    {"--request-lines", &HospitalSizes::requestLines, 2.0},
    {"--bills", &HospitalSizes::bills, 3.0},
    {"--ward-requests", &HospitalSizes::wardRequests, 2.5},
    {"--pending-ward-requests", &HospitalSizes::pendingWardRequests, 0.0006},
    {"--discharge-notices", &HospitalSizes::dischargeNotices, 0.08},
    {"--login-records", &HospitalSizes::loginRecords, 1.0}};

const SizeOption* sizeOption(const QString& name) {
    for (const SizeOption& option : kSizeOptions)
        if (name == QLatin1String(option.name)) return &option;
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// Rows

QString hospitalNumber(int patient) {
    return QStringLiteral("B%1").arg(patient, 6, 10, QLatin1Char('0'));
}

QString admissionNumber(int admission) { return QString::number(700000 + admission); }

QString registrationNumber(int registration) {
    return QStringLiteral("O%1").arg(registration, 7, 10, QLatin1Char('0'));
}

// Admissions go to every third patient, registrations to every seventh.
QString patientOfAdmission(int admission, const HospitalSizes& sizes) {
    return hospitalNumber(admission * 3 % std::max(1, sizes.patients));
}

QString patientOfRegistration(int registration, const HospitalSizes& sizes) {
    return hospitalNumber((registration * 7 + 1) % std::max(1, sizes.patients));
}

QVariant textOrNull(bool present, const QString& text) {
    return present ? QVariant(text) : QVariant(QMetaType(QMetaType::QString));
}

struct ChargeItem {
    const char* itemId;
    const char* revenueId;
    double price;
};

// The department's exams, a supply and a medicine.
const ChargeItem kChargeItems[] = {{"P001", "PA", 1500.00},  {"P002", "PA", 800.00},
                                   {"P003", "PA", 1200.00},  {"P004", "PA", 250.00},
                                   {"P005", "PA", 150.00},   {"P006", "PA", 300.00},
                                   {"200005", "CS", 180.00}, {"100001", "PH", 35.00}};

// One charged line: three lines to a charge slip; every fifth slip is an out-patient's;
// the slips spread over the year 2026.
struct ChargeLine {
    bool inPatient;
    QString idNum, hospNum, refNum, transDate;
    const ChargeItem* item;
    double quantity;

    double amount() const { return item->price * quantity; }
};

ChargeLine chargeLine(int line, const HospitalSizes& sizes) {
    const int slip = line / 3;
    ChargeLine charge;
    charge.inPatient = slip % 5 != 4 || sizes.registrations == 0;
    if (charge.inPatient) {
        const int admission = slip % std::max(1, sizes.admissions);
        charge.idNum = admissionNumber(admission);
        charge.hospNum = patientOfAdmission(admission, sizes);
    } else {
        const int registration = slip % sizes.registrations;
        charge.idNum = registrationNumber(registration);
        charge.hospNum = patientOfRegistration(registration, sizes);
    }
    charge.refNum = QStringLiteral("C%1PA").arg(100000 + slip);
    charge.transDate = QDateTime(QDate(2026, 1, 1).addDays(slip % 365), QTime(8, 0))
                           .addSecs(60 * (slip % 600))
                           .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    charge.item = &kChargeItems[line % std::size(kChargeItems)];
    charge.quantity = qstrcmp(charge.item->itemId, "P004") == 0 ? 1 + line % 3 : 1;
    return charge;
}

// One prepared INSERT, its values bound by position for each row.
class RowInserter {
public:
    RowInserter(db::Connection& c, const QString& sql) : m_query(c.database()) {
        if (!m_query.prepare(sql)) fail();
    }
    void insert(const QVariantList& values) {
        for (int i = 0; i < values.size(); ++i) m_query.bindValue(i, values.at(i));
        if (!m_query.exec()) fail();
    }

private:
    [[noreturn]] void fail() const {
        throw db::DbError(QStringLiteral("Cannot generate rows (%1): %2")
                              .arg(m_query.lastQuery(), m_query.lastError().text()));
    }
    QSqlQuery m_query;
};

// `count` rows through one prepared statement, in one transaction.
void fillTable(db::Connection& c, const QString& insert, int count,
               const std::function<QVariantList(int)>& rowValues) {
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
                  return {hospitalNumber(i),
                          kLastNames.at(i % kLastNames.size()) + QString::number(i % 997),
                          QStringLiteral("PAT%1").arg(i),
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
                  const bool closed = i % 50 != 0;
                  const QString patient = patientOfRegistration(i, sizes);
                  return {registrationNumber(i), patient, patient,
                          textOrNull(closed, QStringLiteral("2026-01-03 11:00:00")),
                          textOrNull(closed, QStringLiteral("2026-01-03 10:30:00"))};
              });
}

// The department's request lines: the exams of the last fiftieth still wait for their
// results, one line in 97 is cancelled, the rest are done.
void addRequestLines(db::Connection& c, const HospitalSizes& sizes) {
    fillTable(c,
              QStringLiteral("INSERT INTO CLINICAL_AREA.tbPulmoMaster (HospNum, IDNum, ItemID, "
                             "Amount, DoctorID, PatientType, RefNum, UserID, Quantity, RevenueID, "
                             "transdate, requeststatus) VALUES (?, ?, ?, ?, 'D001', ?, ?, 'PA001', "
                             "?, ?, ?, ?)"),
              sizes.requestLines, [&sizes](int i) -> QVariantList {
                  const int waitingFrom = sizes.requestLines - sizes.requestLines / 50;
                  const ChargeLine line = chargeLine(i, sizes);
                  const bool exam = qstrcmp(line.item->revenueId, "PA") == 0;
                  const QString status = i % 97 == 0                ? QStringLiteral("R")
                                         : exam && i >= waitingFrom ? QStringLiteral("W")
                                                                    : QStringLiteral("X");
                  return {line.hospNum,
                          line.idNum,
                          QString::fromLatin1(line.item->itemId),
                          line.amount(),
                          line.inPatient ? QStringLiteral("I") : QStringLiteral("O"),
                          line.refNum,
                          line.quantity,
                          QString::fromLatin1(line.item->revenueId),
                          line.transDate,
                          status};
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
                  const int admission = i % std::max(1, sizes.admissions);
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
            return {admissionNumber(i), textOrNull(i >= 3, QStringLiteral("2026-01-04 12:00:00"))};
        });
}

void addLoginRecords(db::Connection& c, const HospitalSizes& sizes) {
    fillTable(c,
              QStringLiteral("INSERT INTO CLINICAL_AREA.tbZOR_UserLogin (EmployeeID, LoginDate, "
                             "Remarks, LogOutDate) VALUES (?, '2026-01-01 08:00:00', "
                             "'LogIn:Exit program;', '2026-01-01 17:00:00')"),
              sizes.loginRecords,
              [](int i) -> QVariantList { return {QStringLiteral("E%1").arg(i % 300)}; });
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
    for (int i = 0; i < options.size(); i += 2) {
        const SizeOption* option = sizeOption(options.at(i));
        bool ok = false;
        const int value = i + 1 < options.size() ? options.at(i + 1).toInt(&ok) : 0;
        if (!option || !ok || value < 0)
            throw db::DbError(
                QStringLiteral("Not a size: %1").arg(options.mid(i, 2).join(QLatin1Char(' '))));
        named.append({option, value});
    }
    HospitalSizes sizes;
    for (const auto& [option, value] : named)
        if (option->size == &HospitalSizes::patients) sizes = HospitalSizes::forPatients(value);
    for (const auto& [option, value] : named) sizes.*option->size = value;
    return sizes;
}

QStringList sizeOptionNames() {
    QStringList names;
    for (const SizeOption& option : kSizeOptions) names << QString::fromLatin1(option.name);
    return names;
}

void generateHospital(db::Connection& connection, const HospitalSizes& sizes) {
    addPatients(connection, sizes);
    addAdmissions(connection, sizes);
    addRegistrations(connection, sizes);
    addRequestLines(connection, sizes);
    addBills(connection, sizes);
    addWardRequests(connection, sizes);
    addDischargeNotices(connection, sizes);
    addLoginRecords(connection, sizes);
}

void createGeneratedHospital(const QString& dataDir, const HospitalSizes& sizes) {
    createDatabases(dataDir);
    loadDemoData(dataDir);
    db::Connection connection(dataDir);
    generateHospital(connection, sizes);
    analyzeDatabases(connection);
}

}  // namespace hospitaldb
