#pragma once

#include <QString>

#include "platform/database/Money.h"

namespace db {
class Connection;
class RecordSet;
}  // namespace db
struct CodeSearchMode;

// The code-search component: look-ups over the hospital's code tables. A key that is an
// entry's code finds it at once; any other key opens the mode's pick list started from it.
class clsCodeSearch {
public:
    struct Address {
        QString ResultCode;  // zip code
        QString Town;
        QString Province;
    };
    struct CivilStatusEntry {
        QString ResultCode;  // civil-status code "0".."5"
        QString CivilStatus;
    };
    struct DoctorEntry {
        QString ResultCode;  // doctor code
        QString LastName;
        QString FirstName;
        QString MiddleName;
    };
    struct DosageEntry {
        QString ResultCode;  // dosage code
        QString Dosage;
        QString Frequency;
    };
    struct OtherRevenueEntry {
        QString ResultCode;  // item code
        QString OtherRevenue;
        Money RateA;
        QString Fixrate;  // "N" when the price may be changed
    };
    struct ExamEntry {
        QString ResultCode;  // exam code
        QString ZorExam;
        Money RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH;
        Money Outpatient;
        QString Fixrate;  // "N" when the price may be changed
        // The rate of a rate class "A".."H"; zero for any other letter.
        Money rate(const QString& rateClass) const;
    };

    QString MTS_Server;
    QString CompanyName;
    bool SearchMode = false;
    // The section whose codes the other-revenue and exam modes search; empty: every section.
    QString OtherSectionID;
    db::Connection* Connection = nullptr;

    void Initialize_Classes();

    // Finds the entry of `mode` whose code is `key`, or shows the mode's pick list started
    // from `key`. True when an entry was found or picked; the mode's record then holds it.
    // A database failure raises db::DbError.
    bool SearchListing(const QString& key, int mode);

    Address AddressRecord;                 // mode 0
    DoctorEntry DoctorRecord;              // mode 1
    CivilStatusEntry CivilStatusRecord;    // mode 13
    DosageEntry DosageRecord;              // mode 16
    OtherRevenueEntry OtherRevenueRecord;  // mode 21
    ExamEntry ZORExamRecord;               // mode 25
    // True when the last pick list was closed without a choice.
    bool Cancelled = false;

private:
    bool findByCode(const CodeSearchMode& list, const QString& code);
    void takeRecord(int mode, const db::RecordSet& record);
    bool m_initialised = false;
};
