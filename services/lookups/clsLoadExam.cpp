/*
 * Loads one exam's record from a stored procedure into an instance held by the program context.
 * LoadExam fills a copy and assigns it back whole. ExamLoader creates the shared instance on first
 * use, and releaseExamLoader drops it, so the next call builds a new instance bound to the
 * connection of that moment.
 */
#include "services/lookups/clsLoadExam.h"

#include "platform/database/Connection.h"
#include "services/ProgramContext.h"

// The connection is fixed at construction, so a later change of the main connection does not reach
// an existing instance.
clsLoadExam::clsLoadExam() : m_connection(&MainConnection()) {}

void clsLoadExam::clear() {
    m_examID.clear();
    m_exam.clear();
    for (Money& rate : m_rates) rate = Money();
    m_outpatient = Money();
    m_status.clear();
    m_found = false;
    m_classification.clear();
    m_withPF = false;
    for (Money& fee : m_fees) fee = Money();
}

void clsLoadExam::LoadExam(const QString& ExamID) {
    const db::RecordSet rs =
        m_connection->call(QStringLiteral("CLINICAL_AREA.spPulmo_LoadExamEntry"), {ExamID});
    // The record is built aside and kept whole: not found (or a failed read) never leaves
    // part of the previous exam behind.
    clsLoadExam next = *this;
    next.clear();
    if (!rs.isEmpty()) {
        static const char* const rateColumns[] = {"RateA", "RateB", "RateC", "RateD",
                                                  "RateE", "RateF", "RateG", "RateH"};
        static const char* const feeColumns[] = {"ProfFeeA", "ProfFeeB", "ProfFeeC", "ProfFeeD",
                                                 "ProfFeeE"};
        next.m_examID = rs.text(QStringLiteral("ExamID"));
        next.m_exam = rs.text(QStringLiteral("Exam"));
        for (int i = 0; i < 8; ++i)
            next.m_rates[i] = Money::fromVariant(rs.value(QLatin1String(rateColumns[i])));
        next.m_outpatient = Money::fromVariant(rs.value(QStringLiteral("Outpatient")));
        next.m_status = rs.text(QStringLiteral("Status"));
        const QVariant classification = rs.value(QStringLiteral("Classification"));
        // A NULL classification reads "A", while an empty string stays "".
        next.m_classification =
            classification.isNull() ? QStringLiteral("A") : classification.toString();
        for (int i = 0; i < 5; ++i)
            next.m_fees[i] = Money::fromVariant(rs.value(QLatin1String(feeColumns[i])));
        // Any nonzero number, for example 1 or -1, sets the flag; NULL or non-numeric text reads 0
        // and leaves it false.
        next.m_withPF = rs.value(QStringLiteral("WithPF")).toDouble() != 0;
        next.m_found = true;
    }
    *this = next;
}

QString clsLoadExam::feeText(int index) const {
    // Shortest form: no thousands separator, only the decimals the value needs.
    return QString::number(m_fees[index].toDouble(), 'g', 15);
}

clsLoadExam& ExamLoader() {
    ProgramContext& p = Program();
    // Created lazily; the same instance is shared until releaseExamLoader resets the pointer.
    if (!p.ExamLoaderInstance) p.ExamLoaderInstance = std::make_shared<clsLoadExam>();
    return *p.ExamLoaderInstance;
}

void releaseExamLoader() { Program().ExamLoaderInstance.reset(); }
