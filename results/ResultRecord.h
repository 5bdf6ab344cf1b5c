#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

class clsPatientSearch;
namespace db {
class Connection;
}

// The result record and the entry record of one request, as every result window loads
// and saves them. Nothing here shows a window: the windows look codes up themselves.
namespace results {

// The patient and hospital boxes of a result window. Dates are shown texts.
struct ResultPatient {
    QString HospitalNo, AdmissionNo, AdmissionDate, RoomNo;
    QString LastName, FirstName, MiddleName, BirthDate, Age, Sex;
};

// A registered patient (with the admission, or the out-patient registration, of
// `idNum`), else a walk-in patient, else nobody (every box empty). A walk-in patient's
// admission date is `today`.
ResultPatient loadResultPatient(clsPatientSearch& search, db::Connection& connection,
                                const QString& hospNum, const QString& idNum, const QDate& today);

// The request line a new result is entered for, read with the server's clock.
struct PendingRequest {
    bool found = false;
    QDateTime transDate;
    QString itemCode, doctorCode, patientType;
    QDateTime serverDate;
};
PendingRequest loadPendingRequest(db::Connection& connection, const QString& requestNumber);

// Both stored records of one result, every column of each: what a window compares before it
// saves the result over what it loaded or saved. A NULL reads as '': a program that stores
// NULL for an empty box changes nothing the user can see.
struct WrittenResult {
    QStringList resultRecord, entryRecord;
    bool operator==(const WrittenResult&) const = default;
};

// A saved result: its result record and its entry record.
struct StoredResult {
    bool found = false;
    QDateTime transDate, resultDate;
    QString itemCode, patientType, doctorCode, interpretation;
    bool entryFound = false;
    // The entry record's values from position 2 on (Value1..Value26), "" for NULL.
    QStringList entryValues;
    // Every column of the entry record by its name, "" for NULL.
    QMap<QString, QString> entryByName;
    QString pulmonologist;
    QDateTime timeCollect;
    // Both records as they were read, for the first save of the window that shows them.
    WrittenResult loaded;
};
StoredResult loadStoredResult(db::Connection& connection, const QString& requestNumber);

// What a result window saves.
struct ResultToSave {
    bool newResult = true;  // opened for a waiting request (not reopened)
    QString hospNum, idNum, requestNum;
    QString itemCode;
    QDateTime transDate, resultDate;
    QString patientType, doctorCode, interpretation;
    // The entry record's values after the request number, as the window's form sends them.
    QVariantList entryValues;
    // The layout of the form that saved them (kept with the entry record); "" keeps the
    // one the save procedure gives.
    QString entryLayout;
    // What a window reopened on a saved result loaded: its first save corrects that result
    // only while it is still stored as loaded. No value for a new result.
    std::optional<WrittenResult> loaded;
    // What this window's own earlier save of the result stored; no value before its first
    // save. Saving again corrects that result, and only while it is still stored as written:
    // for a new result the request line is then "W" by the window's own save.
    std::optional<WrittenResult> savedBefore;
};

// The mode the records were saved in ("0" new, "1" again) and what the save stored.
struct SavedResult {
    QString mode;
    WrittenResult written;
};

// The result date typed into a result window: the shown forms and ISO; an invalid
// QDateTime when the text is not a date.
QDateTime parseResultDate(const QString& text);

// Saves both records and, for a new result, marks the request line "W" and the nurse
// communication and log-book rows of its own asking (stamped with its slip) as resulted —
// all in one transaction.
// A new result is saved only while its request line is as the window left it: waiting
// ("X") for the first save, resulted by this window for the later ones. A line cancelled or
// resulted at another workstation since the window read it is refused, and nothing is kept.
// A reopened result's first save goes through only while the stored records are the ones
// `loaded` holds, a later save from the same window (new or reopened) only while they are
// the ones `savedBefore` holds: a result corrected at another workstation meanwhile is
// refused, and nothing is kept. On any failure nothing is kept and
// db::DbError is raised with a sentence for the user.
SavedResult saveResult(db::Connection& connection, const QString& employeeCode,
                       const ResultToSave& result);

}  // namespace results
