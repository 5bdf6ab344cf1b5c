/*
 * Qt Test cases for the patient lookups: they call database procedures on a TestDatabase
 * connection and check column order, search filters, row order and derived fields such as ages,
 * towns and account states. They also drive the admission, patient-master and patient-search
 * components reached through Program(). Data-driven cases pair each `_data` slot with the
 * same-named test, which reads its row through QFETCH and builds its own TestDatabase. Component
 * tests log in before using Program(). ModalScript records which modal windows open, and runs a
 * handler when the named form is shown.
 */
#include <QTableView>
#include <QTest>

#include "platform/components/clsPatient.h"
#include "platform/components/clsPatientSearch.h"
#include "platform/components/frmCodeSearchList.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "services/ProgramContext.h"
#include "tests/patients/PatientTestSupport.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

namespace {

// Returns the text of column `position` for every row, in record order. An empty record set gives
// an empty list, which the searches compare against QStringList{} to mean "no match".
QStringList recordColumn(const db::RecordSet& rs, int position) {
    QStringList values;
    for (int r = 0; r < rs.recordCount(); ++r) values << db::textOf(rs.at(r, position));
    return values;
}

}  // namespace

class TestPatientLookups : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void validateAdmissionFindsOrLetsTheUserPick();
    void positionalResultsKeepTheirOrder_data();
    void positionalResultsKeepTheirOrder();
    void inPatientListSearches_data();
    void inPatientListSearches();
    void inPatientListMarksClosedAndCashBasisAccounts();
    void registeredOutpatientScopeAndKind();
    void masterSearchAges_data();
    void masterSearchAges();
    void walkInTownComesFromZipOrAddress();
    void addCashPatientRefusesATakenNumber();
    void searchTextIsNeverSql();
    void admissionComponentDescribesTheAdmission();
    void patientMasterComponentLoadsThePatient();
};

// Each row names a procedure, its arguments and the column names that must open its result. Only
// that prefix is compared, so extra trailing columns still pass; for "billed patients" the first
// 13 names must match in order.
void TestPatientLookups::positionalResultsKeepTheirOrder_data() {
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QVariantList>("args");
    QTest::addColumn<QStringList>("leading");
    const QStringList list = {"HospNum",       "IdNum",         "PatientName", "BilledDate",
                              "DischargeDate", "AccountStatus", "RoomID"};
    QTest::newRow("in-patient list")
        << "CLINICAL_AREA.sp_pulmoGet_patient" << QVariantList{"I"} << list;
    // The walk-in row spells the procedure with another case and a double dot ("Clinical_Area..")
    // and is still expected to give the same seven leading columns as the in-patient list.
    QTest::newRow("walk-in list") << "Clinical_Area..sp_PulmoGet_Patient" << QVariantList{"W"}
                                  << list;
    QTest::newRow("registered OPD")
        << "CLINICAL_AREA.spGlobal_RegisteredOPD" << QVariantList{"1", "0", ""}
        << QStringList{"IDNum", "LastName", "FirstName", "MiddleName", "AdmDate"};
    QTest::newRow("cash patients")
        << "RADIOLOGY.spGlobal_CashPatients" << QVariantList{"", "0", ""}
        << QStringList{"HospNum", "LastName", "FirstName", "MiddleName", "BirthDate"};
    QTest::newRow("regular patients")
        << "RADIOLOGY.spGlobal_RegularPatients" << QVariantList{"", "0", ""}
        << QStringList{"HospNum", "LastName", "FirstName", "MiddleName", "BirthDate"};
    QTest::newRow("billed patients")
        << "RADIOLOGY.spGlobal_BilledPatients" << QVariantList{""}
        << QStringList{"HospNum", "IdNum",     "LastName", "FirstName", "MiddleName",
                       "RoomID",  "AdmDate",   "DcrDate",  "DoctorID",  "BillingDate",
                       "Sex",     "BirthDate", "Age"};
    QTest::newRow("cash in-patients")
        << "CLINICAL_AREA.sp_pulmoget_cashinpatient" << QVariantList{}
        << QStringList{"HospNum", "IdNum", "PatientName", "RoomID", "AdmDate"};
}

void TestPatientLookups::positionalResultsKeepTheirOrder() {
    QFETCH(QString, procedure);
    QFETCH(QVariantList, args);
    QFETCH(QStringList, leading);
    TestDatabase t;
    const db::RecordSet rs = t.connection().call(procedure, args);
    // The fixture must return rows for each call, so an empty result fails here and not in the
    // column check.
    QVERIFY(!rs.isEmpty());
    // mid(0, n) keeps the first n column names; with n = 7 any reordering of the first seven
    // columns fails.
    QCOMPARE(rs.columns().mid(0, leading.size()), leading);
}

// Procedure names are given without a schema; inPatientListSearches prepends "CLINICAL_AREA.". The
// expected list holds the hospital numbers of column 0 in result order.
void TestPatientLookups::inPatientListSearches_data() {
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QVariantList>("args");
    QTest::addColumn<QStringList>("hospitalNumbers");
    // " santi " is expected to be trimmed and used as a last-name prefix, so it matches SANTIAGO
    // (100001).
    QTest::newRow("last name prefix, blanks around")
        << "sp_pulmoget_patientbylastname" << QVariantList{"I", " santi "} << QStringList{"100001"};
    QTest::newRow("apostrophe in the name")
        << "sp_pulmoget_patientbylastname" << QVariantList{"I", "O'BRIEN"} << QStringList{"100002"};
    // Here the first-name argument " ANG" also carries a leading blank, and the last name "RAMOS"
    // must match as well.
    QTest::newRow("last and first name")
        << "sp_pulmoget_patientbyfirstname" << QVariantList{"I", "RAMOS", " ANG"}
        << QStringList{"100004"};
    QTest::newRow("first name that does not match")
        << "sp_pulmoget_patientbyfirstname" << QVariantList{"I", "RAMOS", "JOSE"} << QStringList{};
    // An empty last name does not block the search; the first name alone finds 100005.
    QTest::newRow("empty last name, first name only")
        << "sp_pulmoget_patientbyfirstname" << QVariantList{"I", "", "EDUARDO"}
        << QStringList{"100005"};
    QTest::newRow("admission number exact")
        << "sp_pulmoget_patientbyidnum" << QVariantList{"I", "260003"} << QStringList{"100005"};
    // Admission numbers match whole: "2600" is a prefix of 260003 and still finds nothing.
    QTest::newRow("admission number is not a prefix")
        << "sp_pulmoget_patientbyidnum" << QVariantList{"I", "2600"} << QStringList{};
    QTest::newRow("discharged admission is not listed")
        << "sp_pulmoget_patientbyidnum" << QVariantList{"I", "260007"} << QStringList{};
    QTest::newRow("hospital number")
        << "sp_pulmoget_patientbyhospnum" << QVariantList{"I", "100009"} << QStringList{"100009"};
    // Kind "W" switches the same search family to walk-in records, whose numbers start with W; the
    // mixed-case procedure names must resolve too.
    QTest::newRow("walk-in by last name")
        << "sp_PulmoGet_Patientbylastname" << QVariantList{"W", "SAL"} << QStringList{"W103"};
    QTest::newRow("walk-in by first name")
        << "get_Pulmopatientbyfirstname" << QVariantList{"W", "DE", "TER"} << QStringList{"W102"};
    QTest::newRow("walk-in by number")
        << "sp_PulmoGet_patientbyidnum" << QVariantList{"W", "W101"} << QStringList{"W101"};
    // "%" is expected to find nothing, so it is matched as a literal character and not as a
    // wildcard.
    QTest::newRow("pattern characters are plain text")
        << "sp_pulmoget_patientbylastname" << QVariantList{"I", "%"} << QStringList{};
    QTest::newRow("unknown patient kind")
        << "sp_pulmoGet_patient" << QVariantList{"X"} << QStringList{};
}

void TestPatientLookups::inPatientListSearches() {
    QFETCH(QString, procedure);
    QFETCH(QVariantList, args);
    QFETCH(QStringList, hospitalNumbers);
    TestDatabase t;
    const db::RecordSet rs =
        t.connection().call(QStringLiteral("CLINICAL_AREA.") + procedure, args);
    // The whole list is compared, so both the count and the order of the rows matter.
    QCOMPARE(recordColumn(rs, 0), hospitalNumbers);
}

// Column positions follow the list layout: 1 IdNum, 2 PatientName, 3 BilledDate, 5 AccountStatus.
void TestPatientLookups::inPatientListMarksClosedAndCashBasisAccounts() {
    TestDatabase t;
    const db::RecordSet rs =
        t.connection().call(QStringLiteral("CLINICAL_AREA.sp_pulmoGet_patient"), {"I"});
    QHash<QString, int> row;
    // Maps each admission number to its row so that the later checks do not depend on row order.
    for (int r = 0; r < rs.recordCount(); ++r) row.insert(db::textOf(rs.at(r, 1)), r);
    QVERIFY(!row.contains(QStringLiteral("260007")));  // discharged
    // 260008 is expected to carry a billed date.
    QVERIFY(!db::textOf(rs.at(row.value(QStringLiteral("260008")), 3)).isEmpty());
    // AccountStatus is text: 260009 reads "Not Okey" and 260001 reads "Okey".
    QCOMPARE(db::textOf(rs.at(row.value(QStringLiteral("260009")), 5)), QStringLiteral("Not Okey"));
    QCOMPARE(db::textOf(rs.at(row.value(QStringLiteral("260001")), 5)), QStringLiteral("Okey"));
    // PatientName joins the name parts as "LAST, FIRST MIDDLE".
    QCOMPARE(db::textOf(rs.at(row.value(QStringLiteral("260001")), 2)),
             QStringLiteral("SANTIAGO, JOSE RIVERA"));
}

// The age the patient-master search completes, for every form a birth date is stored in.
void TestPatientLookups::masterSearchAges_data() {
    QTest::addColumn<QString>("birthDate");
    QTest::addColumn<QString>("age");
    // masterSearchAges pins today at 2026-12-14. A 1975-07-22 birth date gives 2026 - 1975 = 51,
    // because the birthday has already passed.
    QTest::newRow("stored form") << "1975-07-22"
                                 << "51";
    // On the birthday itself the year counts (26); one day before it, the age is still 25.
    QTest::newRow("birthday today") << "2000-12-14"
                                    << "26";
    QTest::newRow("birthday tomorrow") << "2000-12-15"
                                       << "25";
    QTest::newRow("born today") << "2026-12-14"
                                << "0";
    // February 30 is not a date, so no age is produced and the result is the empty string.
    QTest::newRow("not a day") << "2023-02-30"
                               << "";
    // The slash form is read month first, so this is January 2, 1990, which gives 36.
    QTest::newRow("month first") << "01/02/1990"
                                 << "36";
    QTest::newRow("with a time") << "1990-01-02 08:30:00"
                                 << "36";
    QTest::newRow("text") << "unknown"
                          << "";
    // A birth date after today gives 0, never a negative age.
    QTest::newRow("later than today") << "2027-01-01"
                                      << "0";
}

void TestPatientLookups::masterSearchAges() {
    QFETCH(QString, birthDate);
    QFETCH(QString, age);
    TestDatabase t;
    db::Connection& c = t.connection();
    // Fixes the server's "now", so every age is computed against 2026-12-14 09:00.
    c.setServerClock([] { return QDateTime(QDate(2026, 12, 14), QTime(9, 0)); });
    // The birth date goes in as a bound text parameter, so even the malformed forms reach the
    // stored column unchanged.
    c.execute(QStringLiteral("UPDATE PATIENT_DATA.tbMaster SET BirthDate = ? WHERE HospNum = ?"),
              {birthDate, QStringLiteral("100001")});
    const db::RecordSet rs =
        c.call(QStringLiteral("RADIOLOGY.spGlobal_RegularPatients"), {"", "1", "100001"});
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(rs.text("Age"), age);
}

// The arguments are (scope, kind, text). Scope "0" lists only current registrations and "1" lists
// all of them; kind "0" searches by name and "1" by number.
void TestPatientLookups::registeredOutpatientScopeAndKind() {
    TestDatabase t;
    db::Connection& c = t.connection();
    const QString proc = QStringLiteral("CLINICAL_AREA.spGlobal_RegisteredOPD");
    // CRUZ matches only OP260101 among current registrations. With scope "1" the closed OP260095
    // is added, after OP260101.
    QCOMPARE(recordColumn(c.call(proc, {"0", "0", "CRUZ"}), 0), QStringList{"OP260101"});
    QCOMPARE(recordColumn(c.call(proc, {"1", "0", "CRUZ"}), 0),
             (QStringList{"OP260101", "OP260095"}));
    // "LAST, FIRST" narrows the match by first name: MARIA keeps OP260101 and JUAN matches
    // nothing.
    QCOMPARE(recordColumn(c.call(proc, {"0", "0", "CRUZ, MARIA"}), 0), QStringList{"OP260101"});
    QCOMPARE(recordColumn(c.call(proc, {"0", "0", "CRUZ, JUAN"}), 0), QStringList{});
    QCOMPARE(recordColumn(c.call(proc, {"0", "1", "OP260102"}), 0), QStringList{"OP260102"});
    QCOMPARE(recordColumn(c.call(proc, {"0", "1", "OP260095"}), 0),
             QStringList{});  // bill closed: not current
    // The closed registration is reachable only with scope "1"; its BillingDate holds the closing
    // time.
    const db::RecordSet one = c.call(proc, {"1", "1", "OP260095"});
    QCOMPARE(one.text("BillingDate"), QStringLiteral("2026-11-20 15:30:00"));
    QCOMPARE(one.text("AccountNum"), one.text("HospNum"));
    QVERIFY(!one.text("Age").isEmpty());

    // Gives the charge details of one outpatient registration; an in-patient admission number such
    // as 260001 yields no rows.
    const db::RecordSet charge =
        c.call(QStringLiteral("CLINICAL_AREA.sp_pulmosearchoutpatient"), {"OP260102"});
    QCOMPARE(charge.text("doctorid1"), QStringLiteral("D002"));
    QCOMPARE(charge.text("Doctor"), QStringLiteral("GONZALES, ELENA SORIANO"));
    QCOMPARE(charge.text("Company"), QStringLiteral("ASIA UNITED TELECOMS INC."));
    QVERIFY(c.call(QStringLiteral("CLINICAL_AREA.sp_pulmosearchoutpatient"), {"260001"}).isEmpty());
}

void TestPatientLookups::walkInTownComesFromZipOrAddress() {
    TestDatabase t;
    db::Connection& c = t.connection();
    // W900 gets zip '9999', and its town must then come from Address3, split at the comma into
    // Town and Province.
    c.execute(QStringLiteral(
        "INSERT INTO PATIENT_DATA.tbCashPatient (HospNum, LastName, FirstName, ZipCode, Address3) "
        "VALUES ('W900', 'TOLENTINO', 'ANA', '9999', 'ILOILO CITY, ILOILO')"));
    db::RecordSet rs = c.call(QStringLiteral("Clinical_Area..sp_pulmosearchcashpatient"), {"W101"});
    QCOMPARE(rs.text("Town"), QStringLiteral("PASIG CITY"));
    QCOMPARE(rs.text("Province"), QStringLiteral("METRO MANILA"));
    QCOMPARE(rs.text("HouseStreet"), QStringLiteral("12 MABINI ST."));
    QCOMPARE(rs.text("CivilStatus"), QStringLiteral("2"));
    // Scope "0" and kind "1" look up W900 by number in the cash-patient list.
    rs = c.call(QStringLiteral("RADIOLOGY.spGlobal_CashPatients"), {"0", "1", "W900"});
    QCOMPARE(rs.text("Town"), QStringLiteral("ILOILO CITY"));
    QCOMPARE(rs.text("Province"), QStringLiteral("ILOILO"));
}

void TestPatientLookups::addCashPatientRefusesATakenNumber() {
    TestDatabase t;
    db::Connection& c = t.connection();
    // Position 0 is the flag that the second call changes from "0" to "1"; position 1 is the
    // hospital number and position 2 the last name.
    const QVariantList values = {"0",          "W500",    "O'NEIL", "MARY", "",
                                 "1 MAIN ST.", "BRGY. 1", "1100",   "F",    QDate(1990, 4, 2),
                                 "1",          "36"};
    c.call(QStringLiteral("CLINICAL_AREA.sp_Pulmoaddcashpatient"), values);
    const db::RecordSet rs =
        c.call(QStringLiteral("CLINICAL_AREA.sp_pulmosearchcashpatient"), {"W500"});
    QCOMPARE(rs.text("LastName"), QStringLiteral("O'NEIL"));
    QCOMPARE(rs.text("BirthDate"), QStringLiteral("1990-04-02"));
    // Town is filled from the zip "1100", since none was passed directly.
    QCOMPARE(rs.text("Town"), QStringLiteral("QUEZON CITY"));

    // Reuses W500 with flag "1" and another last name. The call must throw DbError and leave the
    // stored O'NEIL record unchanged.
    QVariantList again = values;
    again[0] = QStringLiteral("1");
    again[2] = QStringLiteral("SOMEONE ELSE");
    QVERIFY_THROWS_EXCEPTION(db::DbError,
                             c.call(QStringLiteral("CLINICAL_AREA.sp_Pulmoaddcashpatient"), again));
    QCOMPARE(c.call(QStringLiteral("CLINICAL_AREA.sp_pulmosearchcashpatient"), {"W500"})
                 .text("LastName"),
             QStringLiteral("O'NEIL"));
}

void TestPatientLookups::searchTextIsNeverSql() {
    TestDatabase t;
    db::Connection& c = t.connection();
    // The text is shaped like an SQL statement. It must reach the procedures only as a search
    // value.
    const QString text = QStringLiteral("X'; DELETE FROM PATIENT_DATA.tbMaster; --");
    QVERIFY(
        c.call(QStringLiteral("RADIOLOGY.spGlobal_RegularPatients"), {"", "0", text}).isEmpty());
    QVERIFY(c.call(QStringLiteral("CLINICAL_AREA.sp_SearchCashPatient"), {text}).isEmpty());
    // 13 rows afterward shows that the DELETE inside the search text never ran.
    QCOMPARE(c.open(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA.tbMaster")).value(0).toInt(),
             13);
}

void TestPatientLookups::admissionComponentDescribesTheAdmission() {
    TestDatabase t;
    patienttest::logIn(t);
    clsAdmission& admission = *Program().AdmissionComponent;
    // The surrounding blanks are trimmed, so IdNumber reads back as "260002".
    QVERIFY(admission.OpenAdmission(QStringLiteral(" 260002 ")));
    QCOMPARE(admission.IdNumber, QStringLiteral("260002"));
    QCOMPARE(admission.HospitalNumber, QStringLiteral("100002"));
    QCOMPARE(admission.Patient.LastName, QStringLiteral("O'BRIEN"));
    QCOMPARE(admission.Room.RoomID, QStringLiteral("ICU1"));
    QCOMPARE(admission.Room.RoomClassID, QStringLiteral("H"));
    QCOMPARE(admission.AttendingDoctor1.code, QStringLiteral("D003"));
    QCOMPARE(admission.AttendingDoctor1.CompleteName, QStringLiteral("TAN, ROBERTO CHUA"));
    QCOMPARE(admission.Account.AccountNumber, QStringLiteral("HMO-0421"));
    QCOMPARE(admission.Account.Company, QStringLiteral("MEDIGUARD HEALTH PLAN"));
    QCOMPARE(admission.History.Weight, QStringLiteral("82 KG"));
    // An admission not yet billed reports BillingDate as "0"; the discharged 260007 reports its
    // billing time.
    QCOMPARE(admission.BillingDate, QStringLiteral("0"));

    QVERIFY(admission.OpenAdmission(QStringLiteral("260007")));
    QCOMPARE(admission.BillingDate, QStringLiteral("2026-12-05 10:15:00"));

    // A failed open returns false and clears the fields left by the previous admission.
    QVERIFY(!admission.OpenAdmission(QStringLiteral("999999")));
    QVERIFY(admission.IdNumber.isEmpty());
    QVERIFY(admission.Patient.LastName.isEmpty());

    // The patient-search component has its own admission object on the same connection.
    QVERIFY(Program().PatientSearch->Admission.OpenAdmission(QStringLiteral("260004")));
    QCOMPARE(Program().PatientSearch->Admission.Room.RoomClassID, QStringLiteral("A"));
}

void TestPatientLookups::patientMasterComponentLoadsThePatient() {
    TestDatabase t;
    patienttest::logIn(t);
    clsPatientMaster& master = Program().PatientSearch->PatientMaster;
    // LoadPatient fills the master fields. A walk-in number such as W101 is not found and empties
    // them again.
    QVERIFY(master.LoadPatient(QStringLiteral("100005")));
    QCOMPARE(master.LastName, QStringLiteral("NAVARRO"));
    QCOMPARE(master.BloodType, QStringLiteral("AB+"));
    QCOMPARE(master.BirthDate, QStringLiteral("1949-01-09"));
    QVERIFY(master.SeniorCitizen);
    QVERIFY(!master.Age.isEmpty());
    QVERIFY(!master.LoadPatient(QStringLiteral("W101")));
    QVERIFY(master.LastName.isEmpty());
    // PatientMasterComponent is a separate object and loads a patient on its own.
    QVERIFY(Program().PatientMasterComponent->LoadPatient(QStringLiteral("100001")));
}

// An admission number is taken at once; any other text opens the admission list, whose pick
// is opened; closing the list chooses nothing.
void TestPatientLookups::validateAdmissionFindsOrLetsTheUserPick() {
    TestDatabase t;
    t.logIn();
    clsPatientSearch& search = *Program().PatientSearch;
    {
        // Each block has its own ModalScript, so opened() counts only the windows shown in that
        // block.
        ModalScript modal;
        // A known admission number is taken directly, with no list window.
        QVERIFY(search.ValidateAdmission(QStringLiteral("260001")));
        QVERIFY(modal.opened().isEmpty());
        QCOMPARE(search.Admission.HospitalNumber, QStringLiteral("100001"));
    }
    {
        ModalScript modal;
        // The list must hold the single SANTIAGO admission. The handler selects a cell in row 0
        // and picks it.
        modal.on<frmCodeSearchList>([](frmCodeSearchList& list) {
            QCOMPARE(list.ui().grdList->model()->rowCount(), 1);
            list.ui().grdList->setCurrentIndex(list.ui().grdList->model()->index(0, 1));
            list.pick();
        });
        // Lower-case text still matches, because the search is expected to upper-case it.
        QVERIFY(search.ValidateAdmission(QStringLiteral("santiago")));
        QCOMPARE(search.Admission.IdNumber, QStringLiteral("260001"));
        QCOMPARE(search.Admission.HospitalNumber, QStringLiteral("100001"));
    }
    // No handler is set, so the list opens and is left without a pick; ValidateAdmission returns
    // false.
    ModalScript closesTheList;
    QVERIFY(!search.ValidateAdmission(QStringLiteral("SANTIAGO")));
    QCOMPARE(closesTheList.opened(), QStringList{QStringLiteral("frmCodeSearchList")});
}

PULMODESK_TEST_MAIN(TestPatientLookups)
#include "tst_patientlookups.moc"
