#include "results/ResultRecord.h"

#include "platform/components/clsPatientSearch.h"
#include "platform/database/Connection.h"
#include "platform/database/DateParsing.h"
#include "platform/database/DbError.h"
#include "platform/database/RecordSet.h"
#include "platform/ui/DateDisplay.h"
#include "services/lookups/RequestLineWardRows.h"

namespace results {

namespace {

const QString kOpd = QStringLiteral("OPD");

QDateTime storedDateTime(const db::RecordSet& rs, const char* column) {
    return db::fromIsoDateTime(rs.text(QLatin1String(column)));
}

qint64 requestKey(const QString& requestNumber) {
    bool ok = false;
    const qint64 number = requestNumber.trimmed().toLongLong(&ok);
    return ok ? number : -1;
}

// Marks the request line resulted, but only from the state the window left it in: waiting
// for its first save, resulted by the window itself for a later one. A line that another
// workstation cancelled or resulted since the window read it refuses the save.
void markResulted(db::Connection& c, const QString& requestNum, bool savedBefore) {
    const QVariantMap key{{QStringLiteral("RequestNum"), requestKey(requestNum)}};
    QVariantMap binds = key;
    binds.insert(QStringLiteral("Left"), savedBefore ? QStringLiteral("W") : QStringLiteral("X"));
    if (c.execute(R"(UPDATE CLINICAL_AREA.tbPulmoMaster SET requeststatus = 'W'
                      WHERE requestnum = :RequestNum AND requeststatus = :Left)",
                  binds) == 1)
        return;
    const db::RecordSet line =
        c.open(QStringLiteral("SELECT requeststatus FROM CLINICAL_AREA.tbPulmoMaster "
                              "WHERE requestnum = :RequestNum"),
               key);
    const QString status = line.text(0).trimmed();
    if (status == QLatin1String("R"))
        throw db::DbError(
            QStringLiteral("Request %1 was cancelled at another workstation.").arg(requestNum));
    if (status == QLatin1String("W"))
        throw db::DbError(QStringLiteral("The result of request %1 was entered at another "
                                         "workstation. To change it, open it through the "
                                         "Result Inquiry.")
                              .arg(requestNum));
    throw db::DbError(QStringLiteral("Request %1 no longer waits for a result.").arg(requestNum));
}

// Every column of a stored record of the request, a NULL read as ''; empty when there is no
// record.
QStringList storedRecord(db::Connection& c, const QString& table, qint64 requestKey) {
    const db::RecordSet rs = c.open(
        QStringLiteral("SELECT * FROM CLINICAL_AREA.%1 WHERE requestnum = :RequestNum").arg(table),
        QVariantMap{{QStringLiteral("RequestNum"), requestKey}});
    QStringList values;
    if (rs.isEmpty()) return values;
    for (const QVariant& value : rs.row(0)) values << value.toString();
    return values;
}

WrittenResult storedResult(db::Connection& c, const QString& requestNum) {
    const qint64 key = requestKey(requestNum);
    return {storedRecord(c, QStringLiteral("tbPulmoResult"), key),
            storedRecord(c, QStringLiteral("tbPulmoResultEntry"), key)};
}

// A save corrects only the result its window had: the one it loaded (reopened, first save)
// or the one it saved itself. One corrected meanwhile (through the Result Inquiry, or by any
// program) is not overwritten. `windowHad` says how: "opened" or "saved".
void checkStillStoredAs(db::Connection& c, const QString& requestNum, const WrittenResult& had,
                        const QString& windowHad) {
    if (storedResult(c, requestNum) == had) return;
    throw db::DbError(QStringLiteral("The result of request %1 was changed at another "
                                     "workstation after this window %2 it. To see or change "
                                     "it, close this window and open the result through the "
                                     "Result Inquiry.")
                          .arg(requestNum, windowHad));
}

// Marks the communication-file and log-book rows of the line's own asking resulted.
void markOwnWardRowsResulted(db::Connection& c, qint64 requestKey, const QString& employeeCode,
                             const QDateTime& resultDate) {
    const RequestLineWardRows rows = requestLineWardRows(c, requestKey);
    if (const qint64 line = rows.communicationLineID)
        c.execute(QStringLiteral(R"(UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = 'W'
                      WHERE NurseLineID = :Line)"),
                  QVariantMap{{QStringLiteral("Line"), line}});
    if (const qint64 line = rows.logBookLineID)
        c.execute(QStringLiteral(R"(UPDATE STATION.tbNurseLogBook
                        SET RecordStatus = 'W', resultdate = :ResultDate, resultby = :Employee
                      WHERE NurseLineID = :Line)"),
                  QVariantMap{{QStringLiteral("ResultDate"), db::isoDateTime(resultDate)},
                              {QStringLiteral("Employee"), employeeCode},
                              {QStringLiteral("Line"), line}});
}

}  // namespace

QDateTime parseResultDate(const QString& text) { return readDateTimeText(text); }

ResultPatient loadResultPatient(clsPatientSearch& search, db::Connection& c, const QString& hospNum,
                                const QString& idNum, const QDate& today) {
    ResultPatient p;
    if (search.PatientMaster.LoadPatient(hospNum)) {
        const clsPatientMaster& m = search.PatientMaster;
        p.HospitalNo = hospNum;
        p.LastName = m.LastName;
        p.FirstName = m.FirstName;
        p.MiddleName = m.MiddleName;
        p.Age = m.Age;
        p.BirthDate = shownStoredDate(m.BirthDate);
        p.Sex = m.Sex;
        if (search.Admission.OpenAdmission(idNum)) {
            p.AdmissionNo = idNum;
            p.RoomNo = search.Admission.Room.RoomID;
            p.AdmissionDate = shownStoredDateTime(search.Admission.AdmissionDate);
        } else {
            const db::RecordSet out =
                c.call(QStringLiteral("CLINICAL_AREA.sp_pulmosearchoutpatient"), {idNum});
            if (!out.isEmpty()) {
                p.AdmissionNo = idNum;
                p.RoomNo = kOpd;
                p.AdmissionDate = shownStoredDateTime(out.text("AdmDate"));
            }
        }
        return p;
    }
    const db::RecordSet cash =
        c.call(QStringLiteral("CLINICAL_AREA.sp_pulmosearchcashpatient"), {hospNum});
    if (cash.isEmpty()) return p;
    p.HospitalNo = hospNum;
    p.LastName = cash.text("LastName");
    p.FirstName = cash.text("FirstName");
    p.MiddleName = cash.text("MiddleName");
    p.Age = cash.text("Age");
    p.BirthDate = shownStoredDate(cash.text("BirthDate"));
    p.Sex = cash.text("Sex");
    p.AdmissionNo = idNum;
    p.RoomNo = kOpd;
    p.AdmissionDate = shownDate(today);
    return p;
}

PendingRequest loadPendingRequest(db::Connection& c, const QString& requestNumber) {
    PendingRequest r;
    const db::RecordSet rs = c.open(
        R"(SELECT transdate, ItemID, DoctorID, PatientType
             FROM CLINICAL_AREA.tbPulmoMaster WHERE requestnum = :RequestNum)",
        QVariantMap{{QStringLiteral("RequestNum"), requestKey(requestNumber)}});
    if (rs.isEmpty()) return r;
    r.found = true;
    r.transDate = storedDateTime(rs, "transdate");
    r.itemCode = rs.text("ItemID");
    r.doctorCode = rs.text("DoctorID");
    r.patientType = rs.text("PatientType");
    r.serverDate = c.serverNow();
    return r;
}

StoredResult loadStoredResult(db::Connection& c, const QString& requestNumber) {
    StoredResult s;
    if (requestKey(requestNumber) < 0) return s;
    // Read before what the window shows: a save at another workstation in between then makes
    // the window's first save refused, never lost under it.
    s.loaded = storedResult(c, requestNumber);
    const db::RecordSet result =
        c.call(QStringLiteral("CLINICAL_AREA.sp_pulmosearchresult"), {requestNumber});
    if (!result.isEmpty()) {
        s.found = true;
        s.transDate = storedDateTime(result, "transdate");
        s.resultDate = storedDateTime(result, "resultdate");
        s.itemCode = result.text("ItemID");
        s.patientType = result.text("PatientType");
        s.doctorCode = result.text("DoctorID");
        s.interpretation = result.text("result");
    }
    const db::RecordSet entry =
        c.call(QStringLiteral("CLINICAL_AREA.sp_PulmoRetrieveResults"), {requestNumber});
    if (!entry.isEmpty()) {
        s.entryFound = true;
        for (int column = 2; column < 28; ++column) s.entryValues << entry.text(column);
        for (int column = 0; column < entry.columnCount(); ++column)
            s.entryByName.insert(entry.columns().at(column), entry.text(column));
        s.pulmonologist = entry.text("pulmonologist");
        s.timeCollect = storedDateTime(entry, "TimeCollect");
    }
    return s;
}

SavedResult saveResult(db::Connection& c, const QString& employeeCode, const ResultToSave& r) {
    const QString requestNum = r.requestNum.trimmed();
    if (requestKey(requestNum) < 0)
        throw db::DbError(QStringLiteral("There is no request to save a result for."));
    if (!r.resultDate.isValid())
        throw db::DbError(QStringLiteral("The result date is not a date."));

    // The re-checks (the request line's status, the records as the window had them) read
    // inside the save's transaction, never before it: what makes one of two saves at once
    // win is BEGIN IMMEDIATE taking every attached file's write lock before they read, so
    // that nothing changes between a re-check and the writes it allows. The status compare
    // alone guards nothing outside that transaction.
    db::Transaction transaction(c);
    if (r.newResult) markResulted(c, requestNum, r.savedBefore.has_value());
    if (r.savedBefore)
        checkStillStoredAs(c, requestNum, *r.savedBefore, QStringLiteral("saved"));
    else if (r.loaded)
        checkStillStoredAs(c, requestNum, *r.loaded, QStringLiteral("opened"));
    const bool saved =
        !c.call(QStringLiteral("CLINICAL_AREA.sp_pulmosearchresult"), {requestNum}).isEmpty();
    const QString mode = saved ? QStringLiteral("1") : QStringLiteral("0");
    c.call(QStringLiteral("Clinical_Area.sp_pulmosaveresult"),
           {mode, r.hospNum.trimmed(), r.idNum.trimmed(), requestNum, r.itemCode, r.transDate,
            r.resultDate, r.patientType, employeeCode, r.doctorCode, r.interpretation});
    QVariantList entry{mode, requestNum};
    entry += r.entryValues;
    c.call(QStringLiteral("Clinical_Area.sp_PulmoSaveEntry"), entry);
    if (!r.entryLayout.isEmpty())
        c.execute(QStringLiteral(R"(UPDATE CLINICAL_AREA.tbPulmoResultEntry SET Layout = :Layout
                      WHERE requestnum = :RequestNum)"),
                  QVariantMap{{QStringLiteral("Layout"), r.entryLayout},
                              {QStringLiteral("RequestNum"), requestKey(requestNum)}});

    if (r.newResult) markOwnWardRowsResulted(c, requestKey(requestNum), employeeCode, r.resultDate);
    SavedResult outcome{mode, storedResult(c, requestNum)};
    transaction.commit();
    return outcome;
}

}  // namespace results
