#pragma once

#include <QString>

#include "platform/database/Money.h"

namespace db {
class Connection;
}

// One exam of the exam master: its name, class rates, classification, professional fees
// and flags, loaded by LoadExam and kept until the next load. An exam that is not found
// leaves an empty record (Found false, empty texts, zero rates and fees), never the
// previous exam's values.
class clsLoadExam {
public:
    // Takes the user's connection as it is now; the instance keeps it.
    clsLoadExam();

    void LoadExam(const QString& ExamID);

    // Stored for the caller; nothing reads it.
    QString RevenueID;

    QString ExamID() const { return m_examID; }
    QString Exam() const { return m_exam; }
    QString SectionID() const { return QString(); }  // never loaded
    QString Section() const { return QString(); }    // never loaded
    Money RateA() const { return m_rates[0]; }
    Money RateB() const { return m_rates[1]; }
    Money RateC() const { return m_rates[2]; }
    Money RateD() const { return m_rates[3]; }
    Money RateE() const { return m_rates[4]; }
    Money RateF() const { return m_rates[5]; }
    Money RateG() const { return m_rates[6]; }
    Money RateH() const { return m_rates[7]; }
    Money Outpatient() const { return m_outpatient; }
    QString Status() const { return m_status; }
    bool Found() const { return m_found; }
    QString Classification() const { return m_classification; }
    bool WithPF() const { return m_withPF; }
    // Professional fees as text in their shortest form: 150 reads "150", 0 reads "0".
    QString ProfFeeA() const { return feeText(0); }
    QString ProfFeeB() const { return feeText(1); }
    QString ProfFeeC() const { return feeText(2); }
    QString ProfFeeD() const { return feeText(3); }
    QString ProfFeeE() const { return feeText(4); }
    // The same fees as amounts.
    Money ProfFee(int index) const { return m_fees[index]; }

private:
    QString feeText(int index) const;
    void clear();

    db::Connection* m_connection = nullptr;
    QString m_examID;
    QString m_exam;
    Money m_rates[8];
    Money m_outpatient;
    QString m_status;
    bool m_found = false;
    QString m_classification;
    bool m_withPF = false;
    Money m_fees[5];
};

// The program's one instance, created on first use.
clsLoadExam& ExamLoader();
// Releases the instance (the cash patient listing does so when it closes); the next use
// creates a fresh one.
void releaseExamLoader();
