/*
 * Checks the cash assessment's pricing and validation rules. These cover which exam rate a patient
 * kind, room class, site and station select, how a line's price and amount follow from its type
 * and quantity, which column follows the department, duplicate exams, the refusals given before a
 * save, and how a stored status text reads as a payment state. Every test calls free functions on
 * values built here and uses no database. exam() gives an entry with eight rising rates,
 * pricedLine() gives a line, and withLines() gives a named assessment around given lines.
 */
#include <QTest>

#include "assessment/AssessmentLine.h"
#include "assessment/AssessmentList.h"
#include "assessment/AssessmentPosting.h"
#include "platform/ui/MsgBox.h"
#include "tests/support/TestMain.h"

// Registering CashAssessment as a metatype lets saveRefusals_data use it as a column type and lets
// QFETCH read it back.
Q_DECLARE_METATYPE(CashAssessment)

using namespace AssessColumn;

namespace {

// Rates A to H run from 1000.00 to 1700.00 in steps of 100.00, since 100000 cents is 1000.00. Each
// expected rate below therefore names its letter: 1200.00 is C, 1400.00 is E and 1600.00 is G.
clsCodeSearch::ExamEntry exam() {
    clsCodeSearch::ExamEntry e;
    const int cents[] = {100000, 110000, 120000, 130000, 140000, 150000, 160000, 170000};
    Money* rates[] = {&e.RateA, &e.RateB, &e.RateC, &e.RateD,
                      &e.RateE, &e.RateF, &e.RateG, &e.RateH};
    for (int i = 0; i < 8; ++i) *rates[i] = Money::fromCents(cents[i]);
    return e;
}

// Only department, code, amount and particular are set; every other column keeps its default.
AssessmentLine pricedLine(const QString& dept, const QString& code, const QString& amount,
                          const QString& particular = QStringLiteral("SPIROMETRY")) {
    AssessmentLine l;
    l[Department] = dept;
    l[Code] = code;
    l[Amount] = amount;
    l[Particular] = particular;
    return l;
}

CashAssessment withLines(const AssessmentLines& lines) {
    CashAssessment a;
    a.LastName = QStringLiteral("CRUZ");
    a.FirstName = QStringLiteral("MARIA");
    a.lines = lines;
    return a;
}

}  // namespace

class TestAssessmentPricing : public QObject {
    Q_OBJECT
private slots:
    void rateByPatient_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("roomClass");
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("station");
        QTest::addColumn<QString>("rate");  // "" = refused
        const int walkIn = int(AssessPatientKind::WalkIn), out = int(AssessPatientKind::OutPatient),
                  in = int(AssessPatientKind::InPatient);
        // A walk-in and an out-patient both take rate A, whatever room class is given.
        QTest::newRow("walk-in takes A") << walkIn << ""
                                         << ""
                                         << ""
                                         << "1000.00";
        QTest::newRow("out-patient takes A whatever the room") << out << "G"
                                                               << ""
                                                               << ""
                                                               << "1000.00";
        QTest::newRow("in-patient class C") << in << "C"
                                            << ""
                                            << "STN3"
                                            << "1200.00";
        // The blanks around " G " are trimmed before the class is read, which gives G and 1600.00.
        QTest::newRow("in-patient class trimmed") << in << " G "
                                                  << ""
                                                  << ""
                                                  << "1600.00";
        // Class H is refused even though the entry holds a RateH of 1700.00. An empty class is
        // refused too, and a lower-case c is not taken for C.
        QTest::newRow("class H refused") << in << "H"
                                         << ""
                                         << "ICU"
                                         << "";
        QTest::newRow("empty class refused") << in << ""
                                             << ""
                                             << ""
                                             << "";
        QTest::newRow("lower-case class refused") << in << "c"
                                                  << ""
                                                  << ""
                                                  << "";
        // At site PZN, the stations ICU and NICU take rate E whatever the class. So class H, which
        // is refused elsewhere, is priced here at 1400.00.
        QTest::newRow("PZN ICU takes E") << in << "H"
                                         << "PZN"
                                         << "ICU"
                                         << "1400.00";
        QTest::newRow("PZN NICU takes E") << in << "B"
                                          << "PZN"
                                          << "NICU"
                                          << "1400.00";
        QTest::newRow("PZN other station by class") << in << "B"
                                                    << "PZN"
                                                    << "STN2"
                                                    << "1100.00";
        // The station is compared case-sensitively: "icu" at PZN falls back to class B and
        // 1100.00, as ICU does at any other site.
        QTest::newRow("PZN station compared exactly") << in << "B"
                                                      << "PZN"
                                                      << "icu"
                                                      << "1100.00";
        QTest::newRow("ICU outside PZN by class") << in << "B"
                                                  << "QLB"
                                                  << "ICU"
                                                  << "1100.00";
        QTest::newRow("walk-in at PZN, no station") << walkIn << ""
                                                    << "PZN"
                                                    << ""
                                                    << "1000.00";
    }
    // assessmentRateClass first turns the patient kind and room class into a rate class. examRate
    // then picks the rate for that class, using the site and station. An empty expected rate means
    // priced must be false and the refusal must name the missing exam rate.
    void rateByPatient() {
        QFETCH(int, kind);
        QFETCH(QString, roomClass);
        QFETCH(QString, site);
        QFETCH(QString, station);
        QFETCH(QString, rate);
        const ExamRate r = examRate(exam(), assessmentRateClass(AssessPatientKind(kind), roomClass),
                                    site, station);
        QCOMPARE(r.priced, !rate.isEmpty());
        if (r.priced)
            QCOMPARE(r.rate.toString(), rate);
        else
            QVERIFY(r.refusal.contains(QStringLiteral("has no exam rate")));
    }

    // A default ExamEntry still comes back priced at 0.00, so a zero rate counts as a price rather
    // than a refusal.
    void zeroRateIsAPrice() {
        clsCodeSearch::ExamEntry free;
        const ExamRate r = examRate(free, QStringLiteral("A"), QString(), QString());
        QVERIFY(r.priced);
        QCOMPARE(r.rate.toString(), QStringLiteral("0.00"));
    }

    // STAT costs 1.25 times the routine price on the department's own exams only; the
    // amount follows the type and the quantity; a doctor's fee keeps its typed amount.
    void reprice_data() {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("routine");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("typedAmount");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("amount");
        QTest::newRow("routine exam") << "PA"
                                      << "ROUTINE"
                                      << "1000.00"
                                      << "2"
                                      << ""
                                      << "1000.00"
                                      << "2000.00";
        // At STAT, 1000.00 becomes 1250.00, and a quantity of 2 gives 2500.00.
        QTest::newRow("stat exam") << "PA"
                                   << "STAT"
                                   << "1000.00"
                                   << "2"
                                   << ""
                                   << "1250.00"
                                   << "2500.00";
        // The STAT price keeps its third decimal; the amount is rounded once.
        QTest::newRow("stat price not rounded") << "PA"
                                                << "STAT"
                                                << "1234.50"
                                                << "1"
                                                << ""
                                                << "1543.125"
                                                << "1543.13";
        // 1543.125 times 3 is 4629.375, which rounds to 4629.38. Rounding the price to 1543.13
        // first would give 4629.39, which this row rules out.
        QTest::newRow("stat price times three") << "PA"
                                                << "STAT"
                                                << "1234.50"
                                                << "3"
                                                << ""
                                                << "1543.125"
                                                << "4629.38";
        // 0.0125 times 2 is 0.025, which comes out as 0.03, so a half cent rounds up.
        QTest::newRow("stat price of a cent") << "PA"
                                              << "STAT"
                                              << "0.01"
                                              << "2"
                                              << ""
                                              << "0.0125"
                                              << "0.03";
        // 1543.125 times 2.5 is 3857.8125, which gives 3857.81. A price rounded first would give
        // 3857.83 instead.
        QTest::newRow("stat fractional quantity") << "PA"
                                                  << "STAT"
                                                  << "1234.50"
                                                  << "2.5"
                                                  << ""
                                                  << "1543.125"
                                                  << "3857.81";
        // A CS line keeps its 80.00 under STAT, and only the quantity of 3 multiplies it.
        QTest::newRow("stat supply keeps price") << "CS"
                                                 << "STAT"
                                                 << "80.00"
                                                 << "3"
                                                 << ""
                                                 << "80.00"
                                                 << "240.00";
        // An empty quantity gives an amount of 0.00, while the price is still filled from the
        // routine price.
        QTest::newRow("empty quantity gives 0.00") << "PA"
                                                   << "ROUTINE"
                                                   << "300.00"
                                                   << ""
                                                   << ""
                                                   << "300.00"
                                                   << "0.00";
        QTest::newRow("fractional quantity") << "PH"
                                             << "ROUTINE"
                                             << "10.00"
                                             << "2.5"
                                             << ""
                                             << "10.00"
                                             << "25.00";
        // An MD line with no routine price and no quantity keeps its typed 500.00 as the amount
        // and leaves the price empty.
        QTest::newRow("doctor keeps typed fee") << "MD"
                                                << "STAT"
                                                << ""
                                                << ""
                                                << "500.00"
                                                << ""
                                                << "500.00";
        // Without a routine price nothing is worked out, and both price and amount end empty.
        QTest::newRow("no routine price yet") << "PA"
                                              << "STAT"
                                              << ""
                                              << "1"
                                              << ""
                                              << ""
                                              << "";
    }
    // Each row builds one line with only these five columns set and lets repriceLine rewrite it in
    // place. Price and Amount are then compared as text, so the exact number of decimals counts.
    void reprice() {
        QFETCH(QString, dept);
        QFETCH(QString, type);
        QFETCH(QString, routine);
        QFETCH(QString, quantity);
        QFETCH(QString, typedAmount);
        AssessmentLine l;
        l[Department] = dept;
        l[Type] = type;
        l[RoutinePrice] = routine;
        l[Quantity] = quantity;
        l[Amount] = typedAmount;
        repriceLine(l);
        QTEST(l[Price], "price");
        QTEST(l[Amount], "amount");
    }

    // PA, CS, RU, TM and MD, with the flag and switch values given here, all lead to Code next. OX
    // leads straight to Amount.
    void nextColumnAfterDepartment() {
        QCOMPARE(columnAfterDepartment("PA", "Y", false), int(Code));
        QCOMPARE(columnAfterDepartment("CS", "N", true), int(Code));
        for (const char* code : {"RU", "TM", "MD"})
            QCOMPARE(columnAfterDepartment(code, "N", false), int(Code));
        QCOMPARE(columnAfterDepartment("OX", "N", false), int(Amount));
    }

    // Row numbers count from 1. Row 1 is the PA P001 line itself, while the empty-code PA line at
    // row 3 finds that line as a duplicate.
    void duplicateExamIsAnotherLineUnderTheSameDepartment() {
        const AssessmentLines lines = {pricedLine("PA", "P001", ""), pricedLine("CS", "P002", ""),
                                       pricedLine("PA", "", "")};
        QVERIFY(isExamAlreadySelected(lines, 3, "PA", "P001"));
        QVERIFY(!isExamAlreadySelected(lines, 1, "PA", "P001"));  // its own line
        QVERIFY(!isExamAlreadySelected(lines, 3, "PA", "P002"));  // same code, other department
    }

    void saveRefusals_data() {
        QTest::addColumn<CashAssessment>("assessment");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("style");
        // The last name is empty and the first name holds only blanks. The refusal asks for the
        // last name.
        CashAssessment noName = withLines({pricedLine("PA", "P001", "100.00")});
        noName.LastName.clear();
        noName.FirstName = QStringLiteral("  ");
        QTest::newRow("no name") << noName << "Please enter the patient's lastname."
                                 << int(vbExclamation);
        // An assessment whose only line is empty counts as having no line at all.
        QTest::newRow("no line") << withLines({pricedLine("", "", "")})
                                 << "Please enter at least one examination or item."
                                 << int(vbExclamation);
        // The second line has a code but no department, and the message names its code, P002.
        QTest::newRow("code without department")
            << withLines({pricedLine("PA", "P001", "100.00"), pricedLine("", "P002", "")})
            << "Please enter the department of the item P002." << int(vbExclamation);
        // A department without a code gets a different wording and vbInformation instead of
        // vbExclamation.
        QTest::newRow("department without code")
            << withLines({pricedLine("PA", "", "")}) << "itemid not entered" << int(vbInformation);
        // An amount of 0.00 is refused as a missing quantity, and the message names the line's
        // particular.
        QTest::newRow("amount 0.00")
            << withLines({pricedLine("PA", "P001", "0.00", "NEBULIZATION")})
            << "Please enter the quantity for the exam NEBULIZATION." << int(vbExclamation);
        // The amount arrives as text with thousands separators. The refusal counts lines from 1
        // and states the largest amount taken.
        QTest::newRow("amount past the limit")
            << withLines({pricedLine("PA", "P002", "100.00"),
                          pricedLine("PA", "P001", "92,233,720,368,547,758.07", "NEBULIZATION")})
            << "The Amount of line 2 is beyond 999,999,999,999.99, the largest figure the program "
               "takes."
            << int(vbExclamation);
        // A quantity the request line could not keep, and so never be cancelled by.
        AssessmentLine openPrice = pricedLine("OX", "OX001", "500.00", "OXYGEN");
        const QString mustBeMore =
            QStringLiteral("The Quantity of line 2 must be more than 0. Nothing was saved.");
        const QString twoDecimals = QStringLiteral(
            "The Quantity of line 2 may have at most 2 decimals. Nothing was saved.");
        // openPrice changes between rows, but each row copies it into its own assessment, so every
        // row keeps the quantity set just before it. Quantities 0 and -1 get one message, and
        // 0.00001 and 1.005 get the other.
        for (const auto& [quantity, text] : {std::pair{"0", mustBeMore},
                                             {"-1", mustBeMore},
                                             {"0.00001", twoDecimals},
                                             {"1.005", twoDecimals}}) {
            openPrice[Quantity] = QString::fromLatin1(quantity);
            QTest::addRow("open price, quantity %s", quantity)
                << withLines({pricedLine("PA", "P002", "100.00"), openPrice}) << text
                << int(vbExclamation);
        }
        // The same limit on decimals holds for a PA exam line as for the OX line.
        AssessmentLine exam = pricedLine("PA", "P003", "0.01", "ABG");
        exam[Quantity] = QStringLiteral("0.00001");
        QTest::newRow("exam, quantity 0.00001")
            << withLines({pricedLine("PA", "P002", "100.00"), exam}) << twoDecimals
            << int(vbExclamation);
        // 1.500 passes with an empty text and style 0, so trailing zeros do not count as decimals.
        exam[Quantity] = QStringLiteral("1.500");
        QTest::newRow("exam, quantity 1.500") << withLines({exam}) << "" << 0;
        // Empty lines before and after are skipped, and a lone MD fee line is enough to pass.
        QTest::newRow("accepted, empty lines skipped")
            << withLines({pricedLine("", "", ""), pricedLine("MD", "D001", "500.00"),
                          pricedLine("", "", "")})
            << "" << 0;
    }
    // An empty text with style 0 is the answer for an accepted assessment.
    void saveRefusals() {
        QFETCH(CashAssessment, assessment);
        const AssessmentRefusal r = assessmentRefusal(assessment);
        QTEST(r.text, "text");
        QTEST(r.style, "style");
    }

    // Any status holding an upper-case OR reads as paid, even inside other text. Only the exact
    // text REVOKED reads as revoked. Everything else reads as unpaid, including a lower-case or,
    // REVOKED with a leading blank, and an empty status.
    void paymentStatus_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("payment");
        QTest::newRow("receipt") << "OR0045871" << int(AssessmentPayment::Paid);
        QTest::newRow("OR inside") << "X-OR-1" << int(AssessmentPayment::Paid);
        QTest::newRow("lower-case or") << "or0045871" << int(AssessmentPayment::Unpaid);
        QTest::newRow("revoked") << "REVOKED" << int(AssessmentPayment::Revoked);
        QTest::newRow("revoked with blanks") << " REVOKED" << int(AssessmentPayment::Unpaid);
        QTest::newRow("empty") << "" << int(AssessmentPayment::Unpaid);
    }
    void paymentStatus() {
        QFETCH(QString, status);
        QTEST(int(paymentStatusOf(status)), "payment");
    }
};

PULMODESK_TEST_MAIN(TestAssessmentPricing)
#include "tst_assessmentpricing.moc"
