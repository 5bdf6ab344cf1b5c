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

#include "app/ActivityLog.h"
#include "app/LoginRecord.h"
#include "app/platform/database/Connection.h"
#include "app/platform/database/DbError.h"
#include "bench/StatementFloor.h"
#include "hospitaldb/tool/GeneratedHospital.h"

namespace {

constexpr int kSamples = 101;

struct Figure {
    QString name;
    std::function<void()> work;
    // Run before every sample, untimed: puts back what the work changes.
    std::function<void()> reset = [] {};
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
    const double programMs = medianMs(figure, figure.work);
    const double floorMs = medianMs(figure, [&] { floor.run(); });
    out << figure.name << '\t' << QString::number(programMs, 'f', 3) << '\t'
        << QString::number(floorMs, 'f', 3) << '\t'
        << QString::number(floorMs > 0 ? programMs / floorMs : 0, 'f', 2) << '\n';
    out.flush();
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
    };
    out << "figure\tprogram_ms\tfloor_ms\tratio\n";
    for (const Figure& figure : figures) measure(out, err, c, floor, figure);
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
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
