#include "bench/PostingFigures.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

#include "bench/WrittenRows.h"
#include "charges/ChargePosting.h"
#include "charges/ChargePreFill.h"
#include "platform/components/clsDrug.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/database/RecordSet.h"
#include "services/ProgramContext.h"

namespace {

using namespace ChargeColumn;

// The demo's in-patient in room 305, charged by PA001 in the department's window.
ChargePosting inPatientCharge() {
    ChargePosting charge;
    charge.mode = ChargeEntryMode::InPatient;
    charge.PatientType = QStringLiteral("I");
    charge.PatientNumber = charge.IdNum = QStringLiteral("260001");
    charge.HospNum = QStringLiteral("100001");
    charge.Room = QStringLiteral("305");
    charge.EmployeeCode = QStringLiteral("PA001");
    charge.DeptCode = QStringLiteral("PA");
    charge.SuppliesRevenueID = QStringLiteral("CS");
    charge.MedsRevenueID = QStringLiteral("PH");
    return charge;
}

// The stock location a supply's or medicine's revenue code gives the line, as the window's
// check of the revenue codes fills it in before a save.
void placeStockLocation(ChargeGridRow& row) {
    const QString revenue = row[Department];
    const QString location = revenue == QLatin1String("CS")   ? QStringLiteral("21")
                             : revenue == QLatin1String("PH") ? QStringLiteral("20")
                                                              : QString();
    row[Location] = location;
    if (!location.isEmpty()) row[InventoryCode] = revenue;
}

// A posting beside the same rows written by one bare transaction; before every sample the rows
// it wrote are taken out and the rows it changed given back their values.
Figure writesFigure(db::Connection& c, const QString& name, const ChargePosting& charge) {
    actAsTheProgram(c);
    auto written = std::make_shared<std::shared_ptr<WrittenRows>>();
    auto work = [&c, charge] { postCharge(c, charge); };
    return {name, work,
            [&c, work, written] {
                if (!*written) *written = std::make_shared<WrittenRows>(c, work);
                (*written)->undo(c);
            },
            [written](const QList<QByteArray>&) { return (*written)->bareTransaction(); }};
}

// The ward's request of ten items for the demo's in-patient, one row per item in each of the
// ward's two files under the item's own request number, pending as a ward program that leaves
// the status empty (NULL) writes them.
// Made on construction, taken out again on destruction.
class BenchWardRequest {
public:
    explicit BenchWardRequest(db::Connection& c) : m_c(c) {
        removeRows();
        struct Item {
            const char *revenue, *code, *description, *type, *amount, *quantity;
        };
        static const Item items[] = {
            {"PA", "P001", "SPIROMETRY (PRE AND POST BRONCHODILATOR)", "ROUTINE", "1500.00", "1"},
            {"PA", "P002", "SPIROMETRY (SIMPLE)", "ROUTINE", "800.00", "1"},
            {"PA", "P003", "ARTERIAL BLOOD GAS (ABG) ANALYSIS", "STAT", "1200.00", "1"},
            {"PA", "P004", "NEBULIZATION", "ROUTINE", "750.00", "3"},
            {"PA", "P005", "PULSE OXIMETRY", "ROUTINE", "150.00", "1"},
            {"PA", "P006", "PEAK EXPIRATORY FLOW RATE", "ROUTINE", "300.00", "1"},
            {"PA", "P007", "CHEST PHYSIOTHERAPY", "ROUTINE", "400.00", "1"},
            {"CS", "200005", "ABG SYRINGE HEPARINIZED 3ML", "STAT", "180.00", "1"},
            {"CS", "200001", "NEBULIZER KIT ADULT", "ROUTINE", "150.00", "1"},
            {"PH", "100001", "SALBUTAMOL 2.5MG/2.5ML NEBULE", "ROUTINE", "105.00", "3"}};
        db::Transaction write(m_c);
        int number = kFirstRequestNumber;
        for (const Item& item : items) {
            const QVariantList values = {QString::fromLatin1(item.code),
                                         QString::fromLatin1(item.amount),
                                         QString::fromLatin1(item.quantity),
                                         QString::fromLatin1(item.revenue),
                                         QString::fromLatin1(item.description),
                                         QString::fromLatin1(item.type),
                                         QString::number(number++)};
            for (const QString& table : tables())
                m_c.execute(QStringLiteral(R"(
                    INSERT INTO STATION.%1
                        (HospNum, IdNum, PatientType, ItemID, Amount, Quantity, RequestDate,
                         DepartmentID, RevenueID, DoctorID, DoctorName, UserID, RequestingNurse,
                         Description, Type, RequestingDeptID, StationID, RequestNum, RequestCode,
                         PriorityFlag, PrintedFlag, RecordStatus)
                    VALUES ('100001', '260001', 'I', ?, ?, ?, '2026-12-14 07:30:00', 'PA', ?,
                            'D002', 'GONZALES, ELENA SORIANO', 'N0388', 'PASCUA, JOY', ?, ?,
                            'STN3', 'STN3', ?, '01', 'N', '', NULL))")
                                .arg(table),
                            values);
        }
        write.commit();
    }
    ~BenchWardRequest() {
        try {
            removeRows();
        } catch (...) {  // the run ends anyway; the next one takes them out first
        }
    }
    BenchWardRequest(const BenchWardRequest&) = delete;
    BenchWardRequest& operator=(const BenchWardRequest&) = delete;
    static constexpr int kItems = 10;

private:
    static constexpr int kFirstRequestNumber = 90001;
    static QStringList tables() {
        return {QStringLiteral("tbNurseCommunicationFile"), QStringLiteral("tbNurseLogBook")};
    }
    void removeRows() {
        for (const QString& table : tables())
            m_c.execute(QStringLiteral("DELETE FROM STATION.%1 WHERE IdNum = '260001' AND "
                                       "RequestNum BETWEEN ? AND ?")
                            .arg(table),
                        {QString::number(kFirstRequestNumber),
                         QString::number(kFirstRequestNumber + kItems - 1)});
    }
    db::Connection& m_c;
};

}  // namespace

void actAsTheProgram(db::Connection& c) {
    ProgramContext& p = Program();
    if (!p.SharedConnection)
        p.SharedConnection = std::shared_ptr<db::Connection>(&c, [](db::Connection*) {});
    p.DrugComponent = std::make_shared<clsDrug>();
    p.DrugComponent->InitConnect(&c);
}

Figure postingFigure(db::Connection& c) {
    auto line = [](const char* revenue, const char* code, const char* description,
                   const char* amount) {
        ChargeGridRow r;
        r[Department] = QString::fromLatin1(revenue);
        r[Code] = QString::fromLatin1(code);
        r[Description] = QString::fromLatin1(description);
        r[Type] = QStringLiteral("ROUTINE");
        r[Price] = r[Amount] = QString::fromLatin1(amount);
        r[Quantity] = QStringLiteral("1");
        placeStockLocation(r);
        return r;
    };
    ChargePosting charge = inPatientCharge();
    charge.DoctorID = QStringLiteral("D002");
    charge.DoctorName = QStringLiteral("DR. ELENA SORIANO GONZALES");
    charge.lines = {line("PA", "P003", "ARTERIAL BLOOD GAS", "1980.00"),
                    line("PA", "P006", "PEAK FLOW", "300.00"),
                    line("PA", "P001", "SPIROMETRY", "1500.00"),
                    line("MD", "D001", "READER'S FEE", "100.00"),
                    line("MD", "D002", "READER'S FEE", "100.00"),
                    line("CS", "200005", "ABG SYRINGE", "90.00"),
                    line("CS", "200001", "NEBULIZER KIT", "120.00"),
                    line("PH", "100001", "SALBUTAMOL NEBULE", "12.50"),
                    line("PH", "100002", "IPRATROPIUM NEBULE", "18.00"),
                    line("OX", "OX01", "OXYGEN", "300.00")};
    return writesFigure(c, QStringLiteral("posting a 10-line in-patient charge"), charge);
}

Figure wardPostingFigure(db::Connection& c) {
    const QString name = QStringLiteral("posting a ward request of 10 lines");
    return madeWhenMeasured(name, [&c, name] {
        actAsTheProgram(c);
        auto request = std::make_shared<BenchWardRequest>(c);
        ChargePosting charge = inPatientCharge();
        const WardRequest handedOver = readWardRequest(c, charge.PatientNumber, {});
        if (handedOver.lines.size() != BenchWardRequest::kItems)
            throw db::DbError(QStringLiteral("The inbox hands over %1 lines of the bench's ward "
                                             "request, not %2.")
                                  .arg(handedOver.lines.size())
                                  .arg(BenchWardRequest::kItems));
        charge.WardRequest = true;
        charge.DoctorID = handedOver.DoctorID;
        charge.DoctorName = handedOver.DoctorName;
        for (const WardRequestLine& line : handedOver.lines) {
            ChargeGridRow row = line.row;
            placeStockLocation(row);
            charge.lines << row;
            charge.NurseRequestNums << line.requestNum;
            charge.WardRows << line.wardRows;
        }
        Figure figure = writesFigure(c, name, charge);
        // The request stays in the ward's files while the figure is measured.
        figure.reset = [request, reset = figure.reset] { reset(); };
        return figure;
    });
}

namespace {

// Writes one admission's rows into one of the ward's files (`count`: how many the writer makes),
// inside the caller's transaction.
using WardRowsWriter =
    std::function<void(db::Connection&, const QString& table, const QString& idNum, int count)>;

// An admission's rows in the ward's two files for a figure, and the lines its pending request
// hands over to charge entry.
struct BenchAdmission {
    QString idNum;
    int count = 0;
    WardRowsWriter write;
    int linesHandedOver = 0;
};

// Two admissions' rows in the ward's two files for a figure, the program's admission (`many`)
// beside the floor's (`few`), written in one transaction. The rows are taken out again when the
// fixture is let go.
class BenchWardRows {
public:
    BenchWardRows(db::Connection& c, const BenchAdmission& many, const BenchAdmission& few)
        : m_c(c), m_admissions{many.idNum, few.idNum} {
        removeRows();
        db::Transaction transaction(m_c);
        for (const QString& table : tables())
            for (const BenchAdmission& admission : {many, few})
                admission.write(m_c, table, admission.idNum, admission.count);
        transaction.commit();
    }
    ~BenchWardRows() {
        try {
            removeRows();
        } catch (...) {  // the run ends anyway; the next one takes them out first
        }
    }
    BenchWardRows(const BenchWardRows&) = delete;
    BenchWardRows& operator=(const BenchWardRows&) = delete;

private:
    static QStringList tables() {
        return {QStringLiteral("tbNurseCommunicationFile"), QStringLiteral("tbNurseLogBook")};
    }
    void removeRows() {
        for (const QString& table : tables())
            m_c.execute(QStringLiteral("DELETE FROM STATION.%1 WHERE IdNum IN (?, ?)").arg(table),
                        {m_admissions[0], m_admissions[1]});
    }
    db::Connection& m_c;
    QStringList m_admissions;
};

// The ABG asked `earlier` times by the admission, each asking charged and resulted with its
// request number NULL, and asked once more, pending.
void writeAskedAgain(db::Connection& c, const QString& table, const QString& idNum, int earlier) {
    c.execute(QStringLiteral(R"(
        WITH RECURSIVE Asking(N) AS (SELECT 1 UNION ALL
                                     SELECT N + 1 FROM Asking WHERE N < :Earlier)
        INSERT INTO STATION.%1
            (HospNum, IdNum, PatientType, ItemID, Amount, Quantity, RequestDate,
             DepartmentID, RevenueID, RequestingDeptID, RequestNum, RequestCode,
             referencenum, RecordStatus)
        SELECT '100001', :IdNum, 'I', 'P003', 1200.00, 1,
               datetime('2024-01-01 07:30:00', '+' || (N * 4) || ' hours'), 'PA',
               'PA', 'NS', NULL, '01', 'C' || (900000 + N) || 'PA', 'W'
          FROM Asking)")
                  .arg(table),
              QVariantMap{{QStringLiteral("Earlier"), earlier}, {QStringLiteral("IdNum"), idNum}});
    c.execute(QStringLiteral(R"(
        INSERT INTO STATION.%1
            (HospNum, IdNum, PatientType, ItemID, Amount, Quantity, RequestDate,
             DepartmentID, RevenueID, DoctorID, Description, Type, RequestingDeptID,
             RequestNum, RequestCode, RecordStatus)
        VALUES ('100001', :IdNum, 'I', 'P003', 1200.00, 1, '2026-12-14 07:30:00',
                'PA', 'PA', 'D002', 'ARTERIAL BLOOD GAS (ABG) ANALYSIS', 'STAT',
                'NS', NULL, '01', NULL))")
                  .arg(table),
              QVariantMap{{QStringLiteral("IdNum"), idNum}});
}

// How a ward program writes a request date: "2026-12-01 07:45:00" as stored (to the millisecond,
// "2026-12-01 07:45:00.001", when it has a fraction), or "12/01/2026 7:45:00 AM".
enum class DateForm { Stored, TwelveHour };

// How the lines of a request follow one another in one of the ward's files: each `stepMs` after
// the one before (0: all at one moment), their request dates written in `form`.
struct AbgDates {
    qint64 stepMs = 15 * 60'000;
    DateForm form = DateForm::Stored;
};

// `count` pending lines of the ABG by the admission, dated as `dates` says: each a request under
// its own number, or all one request under one number.
void writeAbgLines(db::Connection& c, const QString& table, const QString& idNum, int count,
                   bool oneRequest, AbgDates dates) {
    c.execute(
        QStringLiteral(R"(
        WITH RECURSIVE Asking(N) AS (SELECT 1 UNION ALL
                                     SELECT N + 1 FROM Asking WHERE N < :Count),
        Asked(N, At) AS (
            SELECT N, strftime('%Y-%m-%d %H:%M:%f', '2026-12-01 07:30:00',
                               printf('%+.3f seconds', N * :StepMs / 1000.0))
              FROM Asking)
        INSERT INTO STATION.%1
            (HospNum, IdNum, PatientType, ItemID, Amount, Quantity, RequestDate,
             DepartmentID, RevenueID, DoctorID, Description, Type, RequestingDeptID,
             RequestNum, RequestCode, RecordStatus)
        SELECT '100001', :IdNum, 'I', 'P003', 1200.00, 1,
               CASE WHEN :TwelveHour
                    THEN strftime('%m/%d/%Y ', At) ||
                         ((CAST(strftime('%H', At) AS INTEGER) + 11) % 12 + 1) ||
                         strftime(':%M:%S ', At) ||
                         CASE WHEN strftime('%H', At) < '12' THEN 'AM' ELSE 'PM' END
                    WHEN At LIKE '%.000' THEN substr(At, 1, 19)
                    ELSE At END,
               'PA', 'PA', 'D002', 'ARTERIAL BLOOD GAS (ABG) ANALYSIS', 'ROUTINE', 'NS',
               700000 + CASE WHEN :OneRequest THEN 0 ELSE N END, '01', NULL
          FROM Asked)")
            .arg(table),
        QVariantMap{{QStringLiteral("Count"), count},
                    {QStringLiteral("IdNum"), idNum},
                    {QStringLiteral("StepMs"), dates.stepMs},
                    {QStringLiteral("TwelveHour"), dates.form == DateForm::TwelveHour ? 1 : 0},
                    {QStringLiteral("OneRequest"), oneRequest ? 1 : 0}});
}

// `count` pending requests of the ABG by the admission, each under its own request number.
void writePendingRequests(db::Connection& c, const QString& table, const QString& idNum,
                          int count) {
    writeAbgLines(c, table, idNum, count, false, {});
}

// One pending request of the ABG by the admission, of `count` lines asked a quarter of an hour
// apart, its request dates written in `form`.
WardRowsWriter oneRequestWriter(DateForm form) {
    return [form](db::Connection& c, const QString& table, const QString& idNum, int count) {
        writeAbgLines(c, table, idNum, count, true, {.form = form});
    };
}

// One pending request of the ABG by the admission, of `count` lines: in the communication file
// `communicationStepMs` apart, in the log book `logBookStepMs` apart.
WardRowsWriter spacedRequestWriter(qint64 communicationStepMs, qint64 logBookStepMs) {
    return [=](db::Connection& c, const QString& table, const QString& idNum, int count) {
        const bool communication = table == QLatin1String("tbNurseCommunicationFile");
        writeAbgLines(c, table, idNum, count, true,
                      {.stepMs = communication ? communicationStepMs : logBookStepMs});
    };
}

// The first line of the admission's pending request as the inbox hands it over to charge entry,
// the others deleted by the user.
ChargePosting firstLineCharge(db::Connection& c, const BenchAdmission& admission) {
    ChargePosting charge = inPatientCharge();
    charge.PatientNumber = charge.IdNum = admission.idNum;
    charge.WardRequest = true;
    const WardRequest handedOver = readWardRequest(c, admission.idNum, {});
    if (handedOver.lines.size() != admission.linesHandedOver)
        throw db::DbError(QStringLiteral("The inbox hands over %1 lines of admission %2, not %3.")
                              .arg(handedOver.lines.size())
                              .arg(admission.idNum)
                              .arg(admission.linesHandedOver));
    const WardRequestLine& line = handedOver.lines.first();
    charge.lines << line.row;
    charge.NurseRequestNums << line.requestNum;
    charge.WardRows << line.wardRows;
    return charge;
}

// The save of the first line of `many`'s pending request beside that of `few`'s, every sample
// from the files as they were; the admissions' rows are written when the figure is measured.
Figure saveFirstLineFigure(db::Connection& c, const QString& name, const BenchAdmission& many,
                           const BenchAdmission& few) {
    return madeWhenMeasured(name, [&c, name, many, few] {
        auto rows = std::make_shared<BenchWardRows>(c, many, few);
        auto written = std::make_shared<
            std::pair<std::shared_ptr<WrittenRows>, std::shared_ptr<WrittenRows>>>();
        auto postMany = [&c, charge = firstLineCharge(c, many)] { postCharge(c, charge); };
        auto postFew = [&c, charge = firstLineCharge(c, few)] { postCharge(c, charge); };
        Figure save{name, postMany, [&c, rows, written, postMany, postFew] {
                        if (!written->first) {
                            written->first = std::make_shared<WrittenRows>(c, postMany);
                            written->second = std::make_shared<WrittenRows>(c, postFew);
                        }
                        written->first->undo(c);
                        written->second->undo(c);
                    }};
        save.floorWork = postFew;
        return save;
    });
}

}  // namespace

std::vector<Figure> askedAgainFigures(db::Connection& c) {
    actAsTheProgram(c);
    const BenchAdmission many{QStringLiteral("269001"), 6000, writeAskedAgain, 1};
    const BenchAdmission few{QStringLiteral("269002"), 10, writeAskedAgain, 1};
    Figure preFill = madeWhenMeasured(
        QStringLiteral("ward pre-fill, the item asked 6,000 times (floor: 10 times)"),
        [&c, many, few] {
            auto rows = std::make_shared<BenchWardRows>(c, many, few);
            Figure figure{QString(), [&c, many] { readWardRequest(c, many.idNum, {}); }, [rows] {}};
            figure.floorWork = [&c, few] { readWardRequest(c, few.idNum, {}); };
            return figure;
        });
    return {preFill,
            saveFirstLineFigure(
                c, QStringLiteral("ward save, the item asked 6,000 times (floor: 10 times)"), many,
                few)};
}

std::vector<Figure> manyPendingFigures(db::Connection& c) {
    actAsTheProgram(c);
    const BenchAdmission manyRequests{QStringLiteral("269003"), 1000, writePendingRequests, 1000};
    const BenchAdmission fewRequests{QStringLiteral("269004"), 10, writePendingRequests, 10};
    const BenchAdmission twelveHourDates{QStringLiteral("269005"), 1000,
                                         oneRequestWriter(DateForm::TwelveHour), 1000};
    const BenchAdmission storedDates{QStringLiteral("269006"), 1000,
                                     oneRequestWriter(DateForm::Stored), 1000};
    return {
        saveFirstLineFigure(
            c, QStringLiteral("ward save of one line, 1,000 requests pending (floor: 10 pending)"),
            manyRequests, fewRequests),
        saveFirstLineFigure(c,
                            QStringLiteral("ward save of one line of a request of 1,000 lines "
                                           "dated in 12-hour form (floor: in the stored form)"),
                            twelveHourDates, storedDates)};
}

std::vector<Figure> closeMomentFigures(db::Connection& c) {
    actAsTheProgram(c);
    constexpr int kLines = 10000;
    constexpr qint64 kMinute = 60'000;
    const auto request = [](const char* idNum, qint64 communicationStepMs, qint64 logBookStepMs) {
        return BenchAdmission{QString::fromLatin1(idNum), kLines,
                              spacedRequestWriter(communicationStepMs, logBookStepMs), kLines};
    };
    const BenchAdmission oneRowAMinute = request("269011", kMinute, kMinute);
    const auto figure = [&](const char* shape, const BenchAdmission& many) {
        return saveFirstLineFigure(c,
                                   QStringLiteral("ward save of one line of a request of 10,000 "
                                                  "lines, %1 (floor: one row a minute)")
                                       .arg(QLatin1String(shape)),
                                   many, oneRowAMinute);
    };
    return {figure("the communication file's at one moment and the log book's milliseconds apart",
                   request("269012", 0, 1)),
            figure("the log book's at one moment and the communication file's milliseconds apart",
                   request("269013", 1, 0)),
            figure("the communication file's a millisecond apart and the log book's two",
                   request("269014", 1, 2))};
}

namespace {

struct OpenReceipt {
    QString receipt;
    QString hospNum;
};

// The newest paid department line that is neither revoked nor linked and whose item the
// receipt still holds free.
OpenReceipt newestOpenReceipt(db::Connection& c) {
    for (db::RecordSet rs = c.open(QStringLiteral(R"(
             SELECT TRIM(Ornumber) AS Receipt, TRIM(ItemID) AS Item, TRIM(HospNum) AS HospNum
               FROM BILLING.tbCashAssessment
              WHERE RevenueID = 'PA' AND COALESCE(TRIM(Ornumber), '') <> ''
                AND COALESCE(TRIM(Status), '') <> 'REVOKED'
                AND COALESCE(TRIM(LinkStatus), '') = ''
              ORDER BY AssessLineID DESC LIMIT 20)"));
         !rs.eof(); rs.moveNext()) {
        const QString receipt = rs.text(QStringLiteral("Receipt"));
        const db::RecordSet free = c.call(QStringLiteral("CLINICAL_AREA.sp_PulmoFreePaidLines"),
                                          {receipt, rs.text(QStringLiteral("Item"))});
        if (free.value(QStringLiteral("FreeLines")).toInt() > 0)
            return {receipt, rs.text(QStringLiteral("HospNum"))};
    }
    throw db::DbError(QStringLiteral("The hospital has no open receipt of the department."));
}

// The walk-in's cash charge of the receipt, its lines as the window's pre-fill places them.
ChargePosting receiptCharge(db::Connection& c, const OpenReceipt& open) {
    ChargePosting charge;
    charge.mode = ChargeEntryMode::OutPatient;
    charge.PatientType = QStringLiteral("O");
    charge.PatientNumber = charge.IdNum = charge.HospNum = open.hospNum;
    charge.Room = QStringLiteral("OPD");
    charge.CashBasis = true;
    charge.CashOrNum = open.receipt;
    charge.DoctorID = QStringLiteral("D001");
    charge.DoctorName = QStringLiteral("REYES, ANTONIO MANALO");
    charge.EmployeeCode = QStringLiteral("PA001");
    charge.DeptCode = QStringLiteral("PA");
    charge.SuppliesRevenueID = QStringLiteral("CS");
    charge.MedsRevenueID = QStringLiteral("PH");
    charge.lines = readCashierReceipt(c, open.receipt, charge.DeptCode).lines;
    const CellRefusal refusal = chargePostingRefusal(charge);
    if (refusal.refused())
        throw db::DbError(QStringLiteral("The bench's cash charge of %1 is refused: %2")
                              .arg(open.receipt, refusal.text));
    return charge;
}

// A list the cash link reads, its rows answered for the floor to match.
Figure cashLinkListFigure(db::Connection& c, const QString& name, const QString& procedure,
                          const QVariantList& args) {
    auto list = [&c, procedure, args] { return c.call(procedure, args); };
    Figure figure{name, [list] { list(); }};
    figure.programRows = [list] { return qint64(list().recordCount()); };
    return figure;
}

}  // namespace

std::vector<Figure> cashFigures(db::Connection& c) {
    const OpenReceipt open = newestOpenReceipt(c);
    return {writesFigure(c, QStringLiteral("posting a cash charge of a receipt"),
                         receiptCharge(c, open)),
            cashLinkListFigure(
                c, QStringLiteral("cash link, lines of receipt \"%1\"").arg(open.receipt),
                QStringLiteral("CLINICAL_AREA.spPulmo_ListOutExams"), {open.receipt}),
            cashLinkListFigure(c, QStringLiteral("cash link, payments not linked"),
                               QStringLiteral("CLINICAL_AREA.spPulmo_CashLink"), {})};
}
