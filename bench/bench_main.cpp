// Measures what the department runs most often, and its reports, against a hospital-sized
// database, each beside its floor: the same statements prepared once and stepped bare
// through SQLite on the same files, the same question asked bare through its best index,
// or the same document laid out once.
//
//   pulmodesk-bench DIR               DIR: a hospital made by "pulmodesk-db generate DIR",
//                                     or an empty or missing folder to generate one in
//                                     with the default sizes
//   pulmodesk-bench --scale DIR [N]   the in-patient summary report to PDF, its first page in
//                                     the viewer and the lists at
//                                     N and at 2N patients (default 10000), in hospitals
//                                     generated in DIR/N and DIR/2N when missing, and
//                                     their growth
//   pulmodesk-bench --memory DIR      the memory the program holds while the viewer shows
//                                     the in-patient summary report of a month, and after
//                                     it closes (one hospital a run: the peak is the run's)
//   --only TEXT[|TEXT...] (last)      only the figures whose name contains one of the TEXTs
//   --cpu (first)                     samples of CPU time instead of the time that passed
//
// Prints a header line and one tab-separated line per figure: its name, the program's
// median in ms, the floor's median in ms and their ratio. The growth line of --scale gives
// the time at 2N, the time at N and their ratio. Statements that read a whole table are
// named on standard error.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>

#include "bench/Figure.h"
#include "bench/PostingFigures.h"
#include "bench/ReportFigures.h"
#include "bench/SearchFigures.h"
#include "bench/StatementFloor.h"
#include "bench/ViewerMemory.h"
#include "bench/WardFigures.h"
#include "hospitaldb/HospitalDatabase.h"
#include "hospitaldb/tool/GeneratedHospital.h"
#include "platform/database/Connection.h"
#include "platform/database/DatabaseErrors.h"
#include "platform/database/DbError.h"
#include "platform/database/FileChecks.h"
#include "platform/database/ResultMemory.h"
#include "platform/database/SqliteStatements.h"
#include "platform/reports/ReportError.h"
#include "services/ActivityLog.h"
#include "services/LoginRecord.h"

namespace {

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

// The check of the hospital files that start-up runs before the log-in window (the page check
// runs afterwards, while the password is typed), called from here alone.
void startupCheck(db::Connection& c) {
    db::checkFileStructure(db::sqliteHandleOf(c.database()), c.dataDir());
}

Figure startupCheckFigure(db::Connection& c) {
    Figure figure{QStringLiteral("start-up check of the hospital files"),
                  [&c] { startupCheck(c); }};
    figure.runsOncePerRun = true;
    return figure;
}

// An older data folder's one-time upgrade, from the first schema: the indexes made since, with
// their statistics, in one transaction. Every sample starts from the older folder; the floor is
// the same statements on a bare connection, each prepared as it runs (the next names the index
// the one before made).
const QString kSchemaUpgradeName =
    QStringLiteral("schema upgrade of a data folder of the first schema");

Figure schemaUpgradeFigure(db::Connection& c, const QString& dir) {
    const QStringList indexesSinceFirstSchema = hospitaldb::indexesSinceFirstSchema();
    auto toFirstSchema = [&c, indexesSinceFirstSchema] {
        for (const QString& index : indexesSinceFirstSchema)
            c.execute(QStringLiteral("DROP INDEX IF EXISTS %1").arg(index));
        c.execute(QStringLiteral("UPDATE main.SchemaVersion SET Version = 1"));
    };
    auto upgrade = [&c] { hospitaldb::upgradeSchema(c); };
    toFirstSchema();
    const QList<QByteArray> statements = StatementFloor::trace(c, upgrade);
    auto bare = std::make_shared<StatementFloor>(dir);
    Figure figure{kSchemaUpgradeName, upgrade, toFirstSchema};
    figure.floorWork = [bare, statements] { bare->runPreparingEach(statements); };
    return figure;
}

// The templates the program reads: its Reports folder, beside it or one folder up (the
// build tree).
QString reportsFolder() {
    const QDir programFolder(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {QStringLiteral("Reports"), QStringLiteral("../Reports")})
        if (QFileInfo(programFolder.filePath(candidate)).isDir())
            return QDir::cleanPath(programFolder.filePath(candidate));
    throw db::DbError(
        QStringLiteral("No Reports folder beside %1.").arg(QCoreApplication::applicationDirPath()));
}

void ensureHospital(const QString& dir, const hospitaldb::HospitalSizes& sizes, QTextStream& err) {
    if (QFileInfo::exists(QDir(dir).filePath(db::Connection::mainFileName()))) return;
    QElapsedTimer build;
    build.start();
    hospitaldb::createGeneratedHospital(dir, sizes);
    err << QStringLiteral("Generated the hospital of %1 patients in %2 s\n")
               .arg(sizes.patients)
               .arg(build.elapsed() / 1000.0, 0, 'f', 1);
    err.flush();
}

// Whether the figure named `name` is measured: `only` is empty, or its name contains one of
// the texts `only` joins with "|".
bool isChosen(const QString& name, const QString& only) {
    if (only.isEmpty()) return true;
    const QStringList texts = only.split(QLatin1Char('|'));
    return std::any_of(texts.begin(), texts.end(),
                       [&name](const QString& text) { return name.contains(text); });
}

int runBenchmark(const QString& dir, const QString& only) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    ensureHospital(dir, hospitaldb::HospitalSizes{}, err);
    db::Connection c(dir);
    StatementFloor floor(dir);
    writeLoginRecord(c, QStringLiteral("PA001"), QDateTime::currentDateTime());
    const QString remarkOf100 = QStringLiteral("LogIn:") + QString(94, QLatin1Char('x'));
    const QString dayOfRemarks =
        QStringLiteral("LogIn:") + QStringLiteral("Open Request Entry Form; ").repeated(1500);

    std::vector<Figure> figures = {
        procedureFigure(c, QStringLiteral("pending-request poll"),
                        QStringLiteral("Clinical_area.sp_PulmoCheckPending"), {}),
        procedureFigure(c, QStringLiteral("ward request inbox"),
                        QStringLiteral("CLINICAL_AREA.sp_pulmoCommunication"), {}),
        procedureFigure(c, QStringLiteral("pharmacy request status, every line"),
                        QStringLiteral("CLINICAL_AREA.spPulmo_PHStatus"), {QString()}),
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
    for (Figure& figure : searchFigures(c)) figures.push_back(std::move(figure));
    for (Figure& figure : listFigures(c)) figures.push_back(std::move(figure));
    figures.push_back(postingFigure(c));
    figures.push_back(wardPostingFigure(c));
    for (Figure& figure : askedAgainFigures(c)) figures.push_back(std::move(figure));
    for (Figure& figure : manyPendingFigures(c)) figures.push_back(std::move(figure));
    for (Figure& figure : closeMomentFigures(c)) figures.push_back(std::move(figure));
    for (Figure& figure : wardLineFigures(c)) figures.push_back(std::move(figure));
    for (Figure& figure : cashFigures(c)) figures.push_back(std::move(figure));
    for (Figure& figure : reportFigures(c, reportsFolder())) figures.push_back(std::move(figure));
    figures.push_back(startupCheckFigure(c));
    std::erase_if(figures, [&only](const Figure& f) { return !isChosen(f.name, only); });
    // Made only when chosen: making it upgrades the hospital once.
    if (isChosen(kSchemaUpgradeName, only)) figures.push_back(schemaUpgradeFigure(c, dir));

    out << "figure\tprogram_ms\tfloor_ms\tratio\n";
    for (const Figure& figure : figures) measure(out, err, c, floor, figure);
    // The upgrade's figure leaves the older folder behind it.
    hospitaldb::upgradeSchema(c);
    return 0;
}

// The PDF figure and the lists at N and at 2N patients, and how much each grows: the time at
// 2N beside the time at N, and for a list its answer's rows at 2N beside those at N.
int runScale(const QString& dir, int patients, const QString& only) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    out << "figure\tprogram_ms\tfloor_ms\tratio\n";
    struct AtSize {
        double ms = 0;
        qint64 rows = 0;
    };
    QList<QPair<QString, QList<AtSize>>> grown;
    for (const int size : {patients, 2 * patients}) {
        const QString hospital = QDir(dir).filePath(QString::number(size));
        ensureHospital(hospital, hospitaldb::HospitalSizes::forPatients(size), err);
        db::Connection c(hospital);
        StatementFloor floor(hospital);
        // Each figure beside the name of its growth line: a list's own name carries its keys,
        // which differ between the hospitals.
        std::vector<std::pair<QString, Figure>> figures;
        figures.emplace_back(QStringLiteral("PDF"), reportPdfFigure(c, reportsFolder()));
        figures.emplace_back(QStringLiteral("Viewer's first page"),
                             viewerFirstPageFigure(c, reportsFolder()));
        for (Figure& figure : listFigures(c))
            figures.emplace_back(figure.name.section(QLatin1Char('"'), 0, 0).trimmed(),
                                 std::move(figure));
        std::erase_if(figures,
                      [&only](const auto& named) { return !isChosen(named.second.name, only); });
        for (qsizetype i = 0; i < qsizetype(figures.size()); ++i) {
            auto& [name, figure] = figures[size_t(i)];
            figure.name += QStringLiteral(", %1 patients").arg(size);
            AtSize at{measure(out, err, c, floor, figure).programMs, 0};
            if (figure.programRows) at.rows = figure.programRows();
            if (grown.size() <= i) grown.append({name, {}});
            grown[i].second << at;
        }
    }
    for (const auto& [name, sizes] : grown) {
        printFigure(out,
                    QStringLiteral("%1 growth from %2 to %3 patients (2N, N)")
                        .arg(name)
                        .arg(patients)
                        .arg(2 * patients),
                    sizes.at(1).ms, sizes.at(0).ms);
        if (sizes.at(0).rows > 0)
            printFigure(out, QStringLiteral("%1 answer's growth (rows at 2N, N)").arg(name),
                        double(sizes.at(1).rows), double(sizes.at(0).rows));
    }
    return 0;
}

int runMemory(const QString& dir) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    ensureHospital(dir, hospitaldb::HospitalSizes{}, err);
    db::Connection c(dir);
    printViewerMemory(out, c, reportsFolder());
    return 0;
}

int usage() {
    QTextStream(stderr) << "usage: pulmodesk-bench [--cpu] DIR [--only TEXT]\n"
                           "       pulmodesk-bench [--cpu] --scale DIR [N] [--only TEXT]\n"
                           "       pulmodesk-bench --memory DIR\n";
    return 2;
}

int run(QStringList args) {
    if (args.size() >= 2 && args.at(1) == QLatin1String("--cpu")) {
        sampleCpuTime(true);
        args.removeAt(1);
    }
    QString only;
    if (args.size() >= 3 && args.at(args.size() - 2) == QLatin1String("--only")) {
        only = args.takeLast();
        args.removeLast();
    }
    if (args.size() == 2 && !args.at(1).startsWith(QLatin1String("--")))
        return runBenchmark(args.at(1), only);
    if (args.size() == 3 && args.at(1) == QLatin1String("--memory")) return runMemory(args.at(2));
    if ((args.size() == 3 || args.size() == 4) && args.at(1) == QLatin1String("--scale")) {
        bool ok = true;
        const int patients = args.size() == 4 ? args.at(3).toInt(&ok) : 10000;
        if (!ok || patients < 1) return usage();
        return runScale(args.at(2), patients, only);
    }
    return usage();
}

}  // namespace

int main(int argc, char* argv[]) {
    db::keepResultMemory();  // as the program starts
    // Reports are laid out with the platform's fonts; no screen is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);  // the report viewer's figure shows a window
    try {
        return run(QCoreApplication::arguments());
    } catch (const db::DbError& e) {
        QTextStream(stderr) << "pulmodesk-bench: " << e.message() << '\n';
        return 1;
    } catch (const reports::ReportError& e) {
        QTextStream(stderr) << "pulmodesk-bench: " << e.message() << '\n';
        return 1;
    }
}
