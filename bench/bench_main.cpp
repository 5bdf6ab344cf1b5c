// Measures the statements the department runs most often against a hospital-sized
// database, each beside its floor: the same statements prepared once and stepped bare
// through SQLite on the same files.
//
//   pulmodesk-bench DIR    (DIR: a hospital made by "pulmodesk-db generate DIR", or an
//                           empty or missing folder to generate one in with the default sizes)
//
// Prints a header line and one tab-separated line per figure: its name, the program's
// median in ms, the floor's median in ms and their ratio. Statements that read a whole
// table are named on standard error.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>
#include <functional>

#include "bench/StatementFloor.h"
#include "bench/WrittenRows.h"
#include "charges/ChargePosting.h"
#include "hospitaldb/tool/GeneratedHospital.h"
#include "platform/components/clsDrug.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/database/ResultMemory.h"
#include "services/ActivityLog.h"
#include "services/LoginRecord.h"
#include "services/ProgramContext.h"

namespace {

constexpr int kSamples = 101;

struct Figure {
    QString name;
    std::function<void()> work;
    // Run before every sample, untimed: puts back what the work changes.
    std::function<void()> reset = [] {};
    // When set, the floor is these statements rather than the ones the work runs.
    std::function<QList<QByteArray>()> bareFloor = nullptr;
};

double medianMs(const Figure& figure, const std::function<void()>& timed) {
    std::vector<double> samples;
    for (int i = 0; i < kSamples; ++i) {
        figure.reset();
        QElapsedTimer timer;
        timer.start();
        timed();
        samples.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::nth_element(samples.begin(), samples.begin() + kSamples / 2, samples.end());
    return samples[kSamples / 2];
}

void measure(QTextStream& out, QTextStream& err, db::Connection& c, StatementFloor& floor,
             const Figure& figure) {
    figure.reset();
    floor.record(c, figure.work);
    for (const QString& scan : floor.fullScans()) err << figure.name << ": " << scan << '\n';
    err.flush();
    if (figure.bareFloor) floor.keep(figure.bareFloor());
    const double programMs = medianMs(figure, figure.work);
    const double floorMs = medianMs(figure, [&] { floor.run(); });
    out << figure.name << '\t' << QString::number(programMs, 'f', 3) << '\t'
        << QString::number(floorMs, 'f', 3) << '\t'
        << QString::number(floorMs > 0 ? programMs / floorMs : 0, 'f', 2) << '\n';
    out.flush();
    figure.reset();  // the files as the figure found them
}

// The run's own log-in record, its remarks set back to `text` before each sample.
Figure remarkFigure(db::Connection& c, const QString& name, const QString& text) {
    return {name,
            [&c] { appendLogRemark(c, QStringLiteral("PA001"), QStringLiteral("Click Save; ")); },
            [&c, text] {
                c.execute(QStringLiteral("UPDATE CLINICAL_AREA.tbZOR_UserLogin SET Remarks = ? "
                                         "WHERE logsequence = ?"),
                          {text, c.runLoginSequence});
            }};
}

Figure procedureFigure(db::Connection& c, const QString& name, const QString& procedure,
                       const QVariantList& args) {
    return {name, [&c, procedure, args] { c.call(procedure, args); }};
}

Figure patientMasterSearch(db::Connection& c, const QString& prefix) {
    return procedureFigure(c, QStringLiteral("patient-master search \"%1\"").arg(prefix),
                           QStringLiteral("RADIOLOGY.spGlobal_RegularPatients"),
                           {QStringLiteral("0"), QStringLiteral("0"), prefix});
}

// Posting a 10-line in-patient charge through the posting function: exams and a service of
// the department with their log-book lines and bills, reader's fees, supplies and medicines
// on stock cards, the audit line and the counters. Its floor is one bare transaction writing
// the same rows in the same files; every sample starts from the files as they were.
Figure postingFigure(db::Connection& c) {
    using namespace ChargeColumn;
    auto line = [](const char* revenue, const char* code, const char* description,
                   const char* amount, const char* location = "") {
        ChargeGridRow r;
        r[Department] = QString::fromLatin1(revenue);
        r[Code] = QString::fromLatin1(code);
        r[Description] = QString::fromLatin1(description);
        r[Type] = QStringLiteral("ROUTINE");
        r[Price] = r[Amount] = QString::fromLatin1(amount);
        r[Quantity] = QStringLiteral("1");
        r[Location] = QString::fromLatin1(location);
        if (*location) r[InventoryCode] = r[Department];
        return r;
    };
    ChargePosting charge;
    charge.mode = ChargeEntryMode::InPatient;
    charge.PatientType = QStringLiteral("I");
    charge.PatientNumber = charge.IdNum = QStringLiteral("260001");
    charge.HospNum = QStringLiteral("100001");
    charge.Room = QStringLiteral("305");
    charge.DoctorID = QStringLiteral("D002");
    charge.DoctorName = QStringLiteral("DR. ELENA SORIANO GONZALES");
    charge.EmployeeCode = QStringLiteral("PA001");
    charge.DeptCode = QStringLiteral("PA");
    charge.SuppliesRevenueID = QStringLiteral("CS");
    charge.MedsRevenueID = QStringLiteral("PH");
    charge.lines = {line("PA", "P003", "ARTERIAL BLOOD GAS", "1980.00"),
                    line("PA", "P006", "PEAK FLOW", "300.00"),
                    line("PA", "P001", "SPIROMETRY", "1500.00"),
                    line("MD", "D001", "READER'S FEE", "100.00"),
                    line("MD", "D002", "READER'S FEE", "100.00"),
                    line("CS", "200005", "ABG SYRINGE", "90.00", "21"),
                    line("CS", "200001", "NEBULIZER KIT", "120.00", "21"),
                    line("PH", "100001", "SALBUTAMOL NEBULE", "12.50", "20"),
                    line("PH", "100002", "IPRATROPIUM NEBULE", "18.00", "20"),
                    line("OX", "OX01", "OXYGEN", "300.00")};
    Program().DrugComponent = std::make_shared<clsDrug>();
    Program().DrugComponent->InitConnect(&c);
    auto written = std::make_shared<std::shared_ptr<WrittenRows>>();
    auto work = [&c, charge] { postCharge(c, charge); };
    return {QStringLiteral("posting a 10-line in-patient charge"), work,
            [&c, work, written] {
                if (!*written) *written = std::make_shared<WrittenRows>(c, work);
                (*written)->undo(c);
            },
            [written] { return (*written)->bareTransaction(); }};
}

void ensureHospital(const QString& dir, QTextStream& err) {
    if (QFileInfo::exists(QDir(dir).filePath(db::Connection::mainFileName()))) return;
    QElapsedTimer build;
    build.start();
    hospitaldb::createGeneratedHospital(dir, hospitaldb::HospitalSizes{});
    err << QStringLiteral("Generated the hospital in %1 s\n")
               .arg(build.elapsed() / 1000.0, 0, 'f', 1);
    err.flush();
}

int runBenchmark(const QString& dir) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    ensureHospital(dir, err);
    db::Connection c(dir);
    StatementFloor floor(dir);
    writeLoginRecord(c, QStringLiteral("PA001"), QDateTime::currentDateTime());
    const QString remarkOf100 = QStringLiteral("LogIn:") + QString(94, QLatin1Char('x'));
    const QString dayOfRemarks =
        QStringLiteral("LogIn:") + QStringLiteral("Open Request Entry Form; ").repeated(1500);

    const std::vector<Figure> figures = {
        procedureFigure(c, QStringLiteral("pending-request poll"),
                        QStringLiteral("Clinical_area.sp_PulmoCheckPending"), {}),
        procedureFigure(c, QStringLiteral("discharge-notice count"),
                        QStringLiteral("Clinical_Area.sp_Pulmo_LoadDischargeNoticeCount"), {}),
        remarkFigure(c, QStringLiteral("remark on 100 characters"), remarkOf100),
        remarkFigure(c, QStringLiteral("remark on a day's text (37 KB)"), dayOfRemarks),
        patientMasterSearch(c, QStringLiteral("SANTOS1")),
        patientMasterSearch(c, QStringLiteral("SANTOS")),
        patientMasterSearch(c, QStringLiteral("S")),
        patientMasterSearch(c, QStringLiteral("ZZZ")),
        procedureFigure(c, QStringLiteral("in-patient list, last-name prefix"),
                        QStringLiteral("Clinical_Area.sp_pulmoget_patientbylastname"),
                        {QStringLiteral("I"), QStringLiteral("SANTOS1")}),
        procedureFigure(c, QStringLiteral("in-patient list, admission number"),
                        QStringLiteral("Clinical_Area.sp_pulmoget_patientbyidnum"),
                        {QStringLiteral("I"), QStringLiteral("729950")}),
        postingFigure(c),
    };
    out << "figure\tprogram_ms\tfloor_ms\tratio\n";
    for (const Figure& figure : figures) measure(out, err, c, floor, figure);
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    db::keepResultMemory();  // as the program starts
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: pulmodesk-bench DIR\n";
        return 2;
    }
    try {
        return runBenchmark(QString::fromLocal8Bit(argv[1]));
    } catch (const db::DbError& e) {
        QTextStream(stderr) << "pulmodesk-bench: " << e.message() << '\n';
        return 1;
    }
}
