#pragma once

// O'BRIEN's ward requests (admission 260002) with their rows in the ward's two request files
// written as the ward's programs, the pharmacy's and this program's earlier versions leave them,
// and the windows' own roads over them: charge entry's pre-fill and save, a request line's result
// and its cancellation, the inbox's Revoke and the pharmacy status window's Revoke.
#include <QMap>
#include <QTest>
#include <algorithm>
#include <memory>

#include "assessment/AssessmentWindows.h"
#include "assessment/frmCancel.h"
#include "charges/ChargePosting.h"
#include "charges/ChargePreFill.h"
#include "platform/components/clsDrug.h"
#include "platform/database/Connection.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/HandOver.h"
#include "results/ResultHandOver.h"
#include "results/ResultRecord.h"
#include "services/ProgramContext.h"
#include "tests/results/ResultTestSupport.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/ward/ListedRequestLine.h"
#include "ward/CommunicationQueries.h"

namespace wardrows {

// One ward row: "N3|status|number|quantity|date|slip|code|department|item|revenue|requesting",
// N for the communication file and L for the log book, the digit its NurseLineID less kFirstRow
// (past the demo's rows); "~" stores NULL. Unless given, the request code is "01" and the line the
// department's ABG (department and revenue "PA", item P003). A line to another department is the
// department's own line to it (requested by "PA") unless its requesting department is given; a
// department is stored as given ("pa ").
constexpr int kFirstRow = 100;

// The serving department of a row's fields as every reader of the ward's files reads it.
inline QString servingDepartment(const QStringList& fields) {
    return fields.value(7, QStringLiteral("PA")).trimmed().toUpper();
}

inline void writeWardRow(db::Connection& c, const QString& row) {
    const QStringList f = row.split(u'|');
    const auto stored = [](const QString& value) {
        return value == QLatin1String("~") ? QVariant(QMetaType::fromType<QString>())
                                           : QVariant(value);
    };
    const QString table = f[0].startsWith(u'N') ? QStringLiteral("tbNurseCommunicationFile")
                                                : QStringLiteral("tbNurseLogBook");
    const QString department = f.value(7, QStringLiteral("PA"));
    const QString requesting = f.size() > 10                                 ? f[10]
                               : servingDepartment(f) == QLatin1String("PA") ? QStringLiteral("NS")
                                                                             : QStringLiteral("PA");
    c.execute(QStringLiteral("INSERT INTO STATION.%1 (NurseLineID, HospNum, IdNum, PatientType, "
                             "ItemID, Amount, DepartmentID, RevenueID, RequestingDeptID, "
                             "DoctorID, Description, Type, RecordStatus, RequestNum, Quantity, "
                             "RequestDate, referencenum, RequestCode) VALUES (?, '100002', "
                             "'260002', 'I', ?, 1980.00, ?, ?, ?, 'D003', 'ARTERIAL BLOOD GAS', "
                             "'ROUTINE', ?, ?, ?, ?, ?, ?)")
                  .arg(table),
              {kFirstRow + f[0].mid(1).toInt(), f.value(8, QStringLiteral("P003")), department,
               f.value(9, QStringLiteral("PA")), requesting, stored(f[1]), stored(f[2]),
               stored(f[3]), stored(f[4]), stored(f[5]), f.value(6, QStringLiteral("01"))});
}

// The admission's rows of both files written anew: `rows` alone.
inline void rewriteWardRows(db::Connection& c, const QStringList& rows) {
    for (const char* table : {"tbNurseCommunicationFile", "tbNurseLogBook"})
        c.execute(QStringLiteral("DELETE FROM STATION.%1 WHERE IdNum = '260002'")
                      .arg(QLatin1String(table)));
    for (const QString& row : rows) writeWardRow(c, row);
}

// Which rows wardRows reads: admission 260002's, or every row of both files (a road that changed
// another admission's row shows there).
enum class WardRowScope { Admission, Every };

// Each row of both files ("N1", "L2", ...; a row below kFirstRow, the demo's, by the same count:
// "N-93" is row 7): its status and slip.
inline QMap<QString, QString> wardRows(db::Connection& c,
                                       WardRowScope scope = WardRowScope::Admission) {
    QMap<QString, QString> rows;
    for (db::RecordSet rs =
             c.open(QStringLiteral(
                        "SELECT 'N' || (NurseLineID - :First), COALESCE(RecordStatus, '~') || "
                        "'|' || COALESCE(referencenum, '~') FROM "
                        "STATION.tbNurseCommunicationFile WHERE :Every OR TRIM(IdNum) = :IdNum "
                        "UNION ALL SELECT 'L' || (NurseLineID - :First), COALESCE(RecordStatus, "
                        "'~') || '|' || COALESCE(referencenum, '~') FROM "
                        "STATION.tbNurseLogBook WHERE :Every OR TRIM(IdNum) = :IdNum"),
                    QVariantMap{{QStringLiteral("First"), kFirstRow},
                                {QStringLiteral("Every"), scope == WardRowScope::Every},
                                {QStringLiteral("IdNum"), QStringLiteral("260002")}});
         !rs.eof(); rs.moveNext())
        rows.insert(rs.text(0), rs.text(1));
    return rows;
}

// The rows as "N1 X|C5003PA, L1 ...", for a message.
inline QString shownRows(const QMap<QString, QString>& rows) {
    QStringList shown;
    for (auto row = rows.cbegin(); row != rows.cend(); ++row)
        shown << row.key() + u' ' + row.value();
    return shown.join(QStringLiteral(", "));
}

// `before` with the rows `ids` now `status`, carrying `slip` when one is given.
inline QMap<QString, QString> withRows(QMap<QString, QString> before, const QStringList& ids,
                                       const QString& status, const QString& slip = QString()) {
    for (const QString& id : ids)
        before[id] = status + u'|' + (slip.isEmpty() ? before[id].section(u'|', 1) : slip);
    return before;
}

// The row "N3" of a communication-file line of the window, and the NurseLineID of a row.
inline QString rowName(qint64 communicationLineID) {
    return QStringLiteral("N%1").arg(communicationLineID - kFirstRow);
}
inline qint64 lineOfRow(const QString& row) { return kFirstRow + row.mid(1).toInt(); }

// The file of a row named "N1" or "L2".
inline QString wardFileOf(const QString& row) {
    return row.startsWith(u'N') ? QStringLiteral("tbNurseCommunicationFile")
                                : QStringLiteral("tbNurseLogBook");
}

// The ward's program writes the request date of the row `row` ("N1", "L2") again.
inline void redateWardRow(db::Connection& c, const QString& row, const QString& date) {
    c.execute(
        QStringLiteral("UPDATE STATION.%1 SET RequestDate = :Date WHERE NurseLineID = :Line")
            .arg(wardFileOf(row)),
        QVariantMap{{QStringLiteral("Date"), date}, {QStringLiteral("Line"), lineOfRow(row)}});
}

// Two rows of one file ("N1" and "N20") exchange their numbers, each keeping all it holds: the
// ward's program wrote them again in the other order.
inline void swapWardRows(db::Connection& c, const QString& row, const QString& other) {
    const QString renumber =
        QStringLiteral("UPDATE STATION.%1 SET NurseLineID = :To WHERE NurseLineID = :From")
            .arg(wardFileOf(row));
    const qint64 spare = -1, one = lineOfRow(row), two = lineOfRow(other);
    for (const auto& [from, to] : {std::pair{one, spare}, {two, one}, {spare, two}})
        c.execute(renumber,
                  QVariantMap{{QStringLiteral("From"), from}, {QStringLiteral("To"), to}});
}

// One change the ward's program makes, written as a test's table gives it: "redate L1 <date>",
// "swap N1 N20" (a row that does not exist takes the other's number: "swap L1 L7" renumbers),
// "delete L1", a row in writeWardRow's form ("N0|…"), else a statement run with `binds`.
inline void applyWardChange(db::Connection& c, const QString& change,
                            const QVariantMap& binds = {}) {
    const QString verb = change.section(u' ', 0, 0);
    if (verb == QLatin1String("redate")) {
        redateWardRow(c, change.section(u' ', 1, 1), change.section(u' ', 2));
    } else if (verb == QLatin1String("swap")) {
        swapWardRows(c, change.section(u' ', 1, 1), change.section(u' ', 2, 2));
    } else if (verb == QLatin1String("delete")) {
        const QString row = change.section(u' ', 1, 1);
        c.execute(
            QStringLiteral("DELETE FROM STATION.%1 WHERE NurseLineID = :Line").arg(wardFileOf(row)),
            QVariantMap{{QStringLiteral("Line"), lineOfRow(row)}});
    } else if (change.contains(u'|')) {
        writeWardRow(c, change);
    } else {
        c.execute(change, binds);
    }
}

// The department's lines as the window's pre-fill shows them, those of the communication file's
// rows `keep` alone when given (the user deleted the others with F3), the first line's quantity
// typed over with `typedQuantity` when one is given.
inline ChargePosting chargeAsShown(db::Connection& c, const QStringList& keep,
                                   QStringList* shown = nullptr,
                                   const QString& typedQuantity = {}) {
    ChargePosting charge;
    charge.mode = ChargeEntryMode::InPatient;
    charge.PatientType = QStringLiteral("I");
    charge.WardRequest = true;
    charge.PatientNumber = charge.IdNum = QStringLiteral("260002");
    charge.HospNum = QStringLiteral("100002");
    charge.Room = QStringLiteral("ICU1");
    charge.EmployeeCode = QStringLiteral("PA001");
    charge.DeptCode = QStringLiteral("PA");
    charge.SuppliesRevenueID = QStringLiteral("CS");
    charge.MedsRevenueID = QStringLiteral("PH");
    for (const WardRequestLine& line : readWardRequest(c, charge.PatientNumber, {}).lines) {
        const QString id = rowName(line.wardRows.communicationLineID);
        if (shown) *shown << id;
        if (!keep.isEmpty() && !keep.contains(id)) continue;
        charge.lines << line.row;
        charge.NurseRequestNums << line.requestNum;
        charge.WardRows << line.wardRows;
    }
    if (!typedQuantity.isEmpty() && !charge.lines.isEmpty())
        charge.lines[0][ChargeColumn::Quantity] = typedQuantity;
    return charge;
}

inline QStringList requestLinesOf(db::Connection& c, const QString& slip) {
    QStringList lines;
    for (db::RecordSet rs = c.open(QStringLiteral("SELECT requestnum FROM CLINICAL_AREA."
                                                  "tbPulmoMaster WHERE RefNum = ? ORDER BY 1"),
                                   {slip});
         !rs.eof(); rs.moveNext())
        lines << rs.text(0);
    return lines;
}

// Whether a status letter, read as the department reads it, leaves a row pending.
inline bool pendingLetter(const QString& letter) {
    return !QStringList{"X", "W", "R", "1", "C"}.contains(letter.trimmed());
}

// Whether the pharmacy status list shows the communication file's row `line`.
inline bool statusListShows(db::Connection& c, qint64 line) {
    for (db::RecordSet rs = c.call(QStringLiteral("CLINICAL_AREA.spPulmo_PHStatus"), {QString()});
         !rs.eof(); rs.moveNext())
        if (rs.value(QStringLiteral("NurseLineID")).toLongLong() == line) return true;
    return false;
}

inline bool inboxLists(db::Connection& c, const QString& idNum) {
    for (db::RecordSet rs = c.call(QStringLiteral("CLINICAL_AREA.sp_pulmoCommunication"));
         !rs.eof(); rs.moveNext())
        if (rs.text(0) == idNum) return true;
    return false;
}

// A fresh demo hospital whose ward rows of O'BRIEN are the test's alone, with the windows' roads
// over a charged request line.
class WardHospital {
public:
    // A fresh demo hospital whose ward rows of O'BRIEN are `rows` alone.
    db::Connection& with(const QStringList& rows) {
        FormRegistry::instance().clear();
        fixture.reset();
        fixture = std::make_unique<MainWindowFixture>(QStringLiteral("PA001"));
        db::Connection& c = fixture->db.connection();
        c.setServerClock([] { return QDateTime(QDate(2026, 12, 14), QTime(14, 7, 45)); });
        Program().DrugComponent->InitConnect(&c);
        registerAssessmentWindows();
        rewriteWardRows(c, rows);
        return c;
    }
    void reset() {
        FormRegistry::instance().clear();
        fixture.reset();
    }

    // Posts `charge` at its first save; its slip, or empty with the test failed.
    static QString chargeFirstTime(db::Connection& c, const ChargePosting& charge) {
        try {
            return postCharge(c, charge).SlipNumber;
        } catch (const db::DbError& e) {
            [&] { QFAIL(qPrintable(e.message())); }();
        }
        return {};
    }

    // The request line `requestNum` of item `item` resulted.
    void result(const QString& requestNum, const QString& item) {
        results::saveResult(fixture->db.connection(), QStringLiteral("PA001"),
                            resulttest::newResult(QStringLiteral("100002"),
                                                  QStringLiteral("260002"), requestNum, item));
    }

    // The request line `requestNum` cancelled through its window; the window's last sentence.
    QString cancel(const QString& requestNum) {
        auto* w = qobject_cast<frmCancel*>(handOverTo(
            QStringLiteral("frmCancel"),
            CancelRequestHandOver{QStringLiteral("100002"), QStringLiteral("260002"), requestNum}));
        if (!w) return QStringLiteral("no cancellation window");
        w->load();
        w->ui().txtReason->setText(QStringLiteral("WRONG PATIENT"));
        w->cancelRequest();
        const QString said = fixture->messages.texts().value(fixture->messages.texts().size() - 1);
        w->unload();
        return said;
    }

    std::unique_ptr<MainWindowFixture> fixture;
};

}  // namespace wardrows
