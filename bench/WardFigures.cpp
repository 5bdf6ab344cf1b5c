/*
 * Builds two figures timing ward-line work against a large number of other lines: the
 * already-requested check and the pharmacy Revoke. WardLinesWritten writes rows into both ward
 * files in one transaction, remembers the range of line ids written to each, and deletes those
 * ranges when told to or when destroyed. Each figure's rows are held through shared pointers
 * captured by the figure's callables, so they last as long as the figure does. The figure's
 * beforeFloor deletes the bulk rows, so its floor runs the same work on the lines that remain.
 */
#include "bench/WardFigures.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>

#include "bench/PostingFigures.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/database/RecordSet.h"
#include "platform/ui/MsgBox.h"
#include "services/lookups/WardChecks.h"
#include "ward/RequestRevocation.h"

namespace {

// Built once. Every WardLinesWritten writes both files in this order, and revokeFigure relies on
// index 0 and index 1.
const QStringList& wardFiles() {
    static const QStringList files = {QStringLiteral("tbNurseCommunicationFile"),
                                      QStringLiteral("tbNurseLogBook")};
    return files;
}

// Rows a figure writes into each of the ward's two files, in one transaction: `write` inserts
// them into the file it is given. They are taken out by `takeOut`, or when let go.
class WardLinesWritten {
public:
    using Writer = std::function<void(db::Connection&, const QString& file)>;
    // For each file, the range taken is the ids above the maximum before the write, up to the
    // maximum after it. For example, a maximum of 40 followed by 3 new lines gives 41 to 43. If
    // nothing is written, first exceeds last and nothing is ever deleted.
    WardLinesWritten(db::Connection& c, const Writer& write) : m_c(c) {
        db::Transaction transaction(m_c);
        for (const QString& file : wardFiles()) {
            const qint64 before = lastLine(file);
            write(m_c, file);
            m_written.append({file, before + 1, lastLine(file)});
        }
        transaction.commit();
    }
    // A destructor must not throw, so a failed deletion is swallowed.
    ~WardLinesWritten() {
        try {
            takeOut();
        } catch (...) {  // the run ends anyway
        }
    }
    WardLinesWritten(const WardLinesWritten&) = delete;
    WardLinesWritten& operator=(const WardLinesWritten&) = delete;

    // The list is emptied after the commit, so a later call or the destructor deletes nothing
    // more.
    void takeOut() {
        db::Transaction transaction(m_c);
        for (const Written& lines : m_written)
            m_c.execute(QStringLiteral("DELETE FROM STATION.%1 WHERE NurseLineID BETWEEN :First "
                                       "AND :Last")
                            .arg(lines.file),
                        {{"First", lines.first}, {"Last", lines.last}});
        transaction.commit();
        m_written.clear();
    }

private:
    // COALESCE turns the maximum of an empty file into 0, so its first written range starts at 1.
    qint64 lastLine(const QString& file) {
        return m_c
            .open(QStringLiteral("SELECT COALESCE(MAX(NurseLineID), 0) FROM STATION.%1").arg(file))
            .value(0)
            .toLongLong();
    }
    struct Written {
        QString file;
        qint64 first = 0, last = 0;
    };
    db::Connection& m_c;
    QList<Written> m_written;
};

// `count` lines numbered 1 to `count` written by `insertSelect`, an INSERT ... SELECT from the
// lines `Line(N)` with the named `values`.
void writeLines(db::Connection& c, int count, const QString& insertSelect,
                QVariantMap values = {}) {
    // The recursive CTE gives N from 1 to :Count. For example, 3 gives 1, 2 and 3. A caller's
    // value named Count would be overwritten.
    values.insert(QStringLiteral("Count"), count);
    c.execute(QStringLiteral("WITH RECURSIVE Line(N) AS (SELECT 1 UNION ALL SELECT N + 1 FROM Line "
                             "WHERE N < :Count) ") +
                  insertSelect,
              values);
}

// The department's request of `item` to the pharmacy for the admission, pending, as the pharmacy
// request sender writes it, under request number `requestNum`.
void writePendingPharmacyLine(db::Connection& c, const QString& file, const QString& idNum,
                              const QString& item, const QString& requestNum) {
    // referencenum is 'PH' followed by the request number. For example, 690001 gives PH690001,
    // which revokeFigure repeats in its listed line.
    c.execute(QStringLiteral(R"(
        INSERT INTO STATION.%1
            (HospNum, IdNum, PatientType, ItemID, Quantity, RequestDate, DepartmentID, RevenueID,
             UserID, RequestingDeptID, ChargeFlag, GenericFlag, RequestNum, referencenum,
             RecordStatus)
        VALUES ('100001', :IdNum, 'I', :Item, 1, '2026-12-14 07:30:00', 'PH', 'PH', 'PA001', 'PA',
                'Y', '0', :RequestNum, 'PH' || :RequestNum, ''))")
                  .arg(file),
              {{"IdNum", idNum}, {"Item", item}, {"RequestNum", requestNum}});
}

// The box the check shows answered at once, as a user does; the real box again when let go.
class AnsweredMessages {
public:
    AnsweredMessages() {
        // Counts each box and answers vbOK at once. It captures this, so the object must stay
        // where it is, which is why it is held through a shared pointer and cannot be copied.
        setMsgBoxHook([this](const MsgBoxCall&) {
            ++shown;
            return int(vbOK);
        });
    }
    // An empty hook puts the real box back.
    ~AnsweredMessages() { setMsgBoxHook({}); }
    AnsweredMessages(const AnsweredMessages&) = delete;
    AnsweredMessages& operator=(const AnsweredMessages&) = delete;
    int shown = 0;
};

// The check of admission 269007's pending request of salbutamol to the pharmacy, which finds it,
// beside 100,000 pending requests of 10,000 other admissions to the pharmacy.
Figure alreadyRequestedCheckFigure(db::Connection& c) {
    const QString name = QStringLiteral(
        "ward entry's already-requested check, 100,000 pharmacy lines of other admissions "
        "pending (floor: without them)");
    // The figure's work is assembled inside the builder passed to madeWhenMeasured.
    return madeWhenMeasured(name, [&c] {
        actAsTheProgram(c);
        const QString idNum = QStringLiteral("269007");
        const QString item = QStringLiteral("100001");
        auto own =
            std::make_shared<WardLinesWritten>(c, [&](db::Connection& w, const QString& file) {
                writePendingPharmacyLine(w, file, idNum, item, QStringLiteral("690001"));
            });
        auto others =
            std::make_shared<WardLinesWritten>(c, [](db::Connection& w, const QString& file) {
                writeLines(w, 100000,
                           QStringLiteral(R"(
                INSERT INTO STATION.%1
                    (HospNum, IdNum, PatientType, ItemID, Quantity, RequestDate, DepartmentID,
                     RevenueID, UserID, RequestingDeptID, ChargeFlag, GenericFlag, RequestNum,
                     referencenum, RecordStatus)
                SELECT '100001', CAST(880000 + N % 10000 AS TEXT), 'I',
                       CAST(100001 + N % 5 AS TEXT), 1,
                       datetime('2026-12-01 07:30:00', '+' || N || ' minutes'), 'PH', 'PH',
                       'PA001', 'PA', 'Y', '0', CAST(600000 + N AS TEXT), 'PH' || (600000 + N), ''
                  FROM Line)")
                               .arg(file));
            });
        auto messages = std::make_shared<AnsweredMessages>();
        auto check = [idNum, item] { CheckExamRequested(idNum, item, QStringLiteral("PH")); };
        // Checked once before measuring: the check must find the line and show exactly one box,
        // otherwise there is nothing to time.
        if (!CheckExamRequested(idNum, item, QStringLiteral("PH")) || messages->shown != 1)
            throw db::DbError(QStringLiteral("The check does not find admission %1's pending "
                                             "request of %2.")
                                  .arg(idNum, item));
        // The third callable does nothing but hold own, others and messages, so the rows and the
        // answered-box hook last as long as the figure.
        Figure figure{QString(), check, [own, others, messages] {}};
        // Only the 100,000 other lines are deleted before the floor, so the floor's check still
        // finds the admission's own line.
        figure.beforeFloor = [others] { others->takeOut(); };
        figure.floorWork = check;
        return figure;
    });
}

// The Revoke of admission 269008's one pending request of salbutamol to the pharmacy, the
// admission having 50,000 exams charged by the department in each of the ward's files; every
// sample finds the line pending again.
Figure revokeFigure(db::Connection& c) {
    const QString name = QStringLiteral(
        "pharmacy status Revoke of a patient's pending line, the patient with 50,000 charged lines "
        "(floor: without them)");
    return madeWhenMeasured(name, [&c] {
        const QString idNum = QStringLiteral("269008");
        const QString requestNum = QStringLiteral("690002");
        auto pending =
            std::make_shared<WardLinesWritten>(c, [&](db::Connection& w, const QString& file) {
                writePendingPharmacyLine(w, file, idNum, QStringLiteral("100001"), requestNum);
            });
        // The charged lines belong to the same admission, with items P001 to P007 from N % 7,
        // status X and request numbers 500001 to 550000. None of them is the pending line with
        // request 690002.
        auto charged =
            std::make_shared<WardLinesWritten>(c, [&idNum](db::Connection& w, const QString& file) {
                writeLines(w, 50000,
                           QStringLiteral(R"(
                    INSERT INTO STATION.%1
                        (HospNum, IdNum, PatientType, ItemID, Amount, Quantity, RequestDate,
                         DepartmentID, RevenueID, RequestingDeptID, RequestNum, RecordStatus,
                         processby, processdate)
                    SELECT '100001', :IdNum, 'I', 'P00' || (1 + N % 7), 300.00, 1,
                           datetime('2024-01-01 07:30:00', '+' || (N * 30) || ' minutes'), 'PA',
                           'PA', 'NS', CAST(500000 + N AS TEXT), 'X', 'PA001',
                           datetime('2024-01-01 09:30:00', '+' || (N * 30) || ' minutes')
                      FROM Line)")
                               .arg(file),
                           {{QStringLiteral("IdNum"), idNum}});
            });
        // Finds the pending line's id in one file by admission and request number.
        auto lineOf = [&c, idNum, requestNum](const QString& file) {
            return c
                .open(QStringLiteral("SELECT NurseLineID FROM STATION.%1 WHERE IdNum = :IdNum AND "
                                     "RequestNum = :RequestNum")
                          .arg(file),
                      {{"IdNum", idNum}, {"RequestNum", requestNum}})
                .value(0)
                .toLongLong();
        };
        // Describes the pending line as the status list would hand it to the Revoke. Its id and
        // request date are read from the first file.
        ListedRequestLine listed;
        listed.NurseLineID = lineOf(wardFiles().at(0));
        listed.IdNum = idNum;
        listed.RequestNum = requestNum;
        listed.ItemID = QStringLiteral("100001");
        listed.referencenum = QStringLiteral("PH") + requestNum;
        listed.RequestDate = c.open(QStringLiteral("SELECT RequestDate FROM STATION.%1 WHERE "
                                                   "NurseLineID = :Line")
                                        .arg(wardFiles().at(0)),
                                    {{"Line", listed.NurseLineID}})
                                 .text(0);
        // The same pending line's id in the second file, which pendingAgain resets as well.
        const qint64 twin = lineOf(wardFiles().at(1));
        // Clears RecordStatus on both copies after each sample, so every sample revokes a pending
        // line. It also holds pending and charged, keeping their rows alive.
        auto pendingAgain = [&c, line = listed.NurseLineID, twin, pending, charged] {
            for (const auto& [file, id] :
                 {std::pair{wardFiles().at(0), line}, std::pair{wardFiles().at(1), twin}})
                c.execute(QStringLiteral("UPDATE STATION.%1 SET RecordStatus = '' WHERE "
                                         "NurseLineID = :Line")
                              .arg(file),
                          {{"Line", id}});
        };
        auto revoke = [&c, listed] {
            // A sample that does not get Revoked throws instead of timing a run that changed
            // nothing.
            if (revokeRequestedLine(c, listed) != RevocationOutcome::Revoked)
                throw db::DbError(
                    QStringLiteral("The bench's pending pharmacy line was not revoked."));
        };
        Figure figure{QString(), revoke, pendingAgain};
        // Only the 50,000 charged lines are deleted before the floor. The pending line stays for
        // the floor's Revoke.
        figure.beforeFloor = [charged] { charged->takeOut(); };
        figure.floorWork = revoke;
        return figure;
    });
}

}  // namespace

std::vector<Figure> wardLineFigures(db::Connection& c) {
    // The check figure is built first, then the Revoke figure.
    return {alreadyRequestedCheckFigure(c), revokeFigure(c)};
}
