/*
 * Times benchmark figures: measure takes the median of repeated samples of a figure's work and of
 * its floor, then prints both medians and their ratio as one tab-separated line. For a statement
 * floor it first records the statements the work runs, or a bare floor built from them, and
 * reports full scans and row-count mismatches on err. A figure made when measured is built first,
 * measured under the original name, and dropped when measure returns. sampleCpuTime switches every
 * later sample between elapsed time and thread CPU time.
 */
#include "bench/Figure.h"

#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>
#include <ctime>
#include <utility>
#include <vector>

#include "bench/StatementFloor.h"

namespace {

// Sampling stops at 101 samples, or once at least 3 samples are taken and 4 s of sampled time is
// spent.
constexpr int kMostSamples = 101;
constexpr int kFewestSamples = 3;
constexpr qint64 kSamplingBudgetNs = 4'000'000'000;

bool samplesCpuTime = false;

qint64 threadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    // Nanoseconds of CPU time used by the calling thread, from the POSIX thread clock.
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

}  // namespace

void sampleCpuTime(bool cpuTime) { samplesCpuTime = cpuTime; }

double medianMs(const Figure& figure, const std::function<void()>& timed) {
    std::vector<double> samples;
    qint64 spentNs = 0;
    // Example: samples of 1.5 s each stop after 3 samples (4.5 s); samples of 10 ms each stop at
    // 101.
    while (int(samples.size()) < kMostSamples &&
           (int(samples.size()) < kFewestSamples || spentNs < kSamplingBudgetNs)) {
        // The reset is outside the timed span, so restoring the files never counts.
        figure.reset();
        QElapsedTimer timer;
        const qint64 cpuStartNs = samplesCpuTime ? threadCpuNs() : 0;
        timer.start();
        timed();
        const qint64 ns = samplesCpuTime ? threadCpuNs() - cpuStartNs : timer.nsecsElapsed();
        spentNs += ns;
        samples.push_back(static_cast<double>(ns) / 1e6);
    }
    const auto middle = samples.begin() + qsizetype(samples.size()) / 2;
    // Partial sort to the middle index; with an even count, such as 4 samples, index 2 gives the
    // upper of the two middle values.
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

void printFigure(QTextStream& out, const QString& name, double programMs, double floorMs) {
    out << name << '\t' << QString::number(programMs, 'f', 3) << '\t'
        << QString::number(floorMs, 'f', 3) << '\t'
        << QString::number(floorMs > 0 ? programMs / floorMs : 0, 'f', 2) << '\n';
    out.flush();
}

Figure madeWhenMeasured(const QString& name, std::function<Figure()> make) {
    Figure figure{name, nullptr};
    figure.makeWhenMeasured = std::move(make);
    return figure;
}

Measured measure(QTextStream& out, QTextStream& err, db::Connection& c, StatementFloor& floor,
                 const Figure& figure) {
    if (figure.makeWhenMeasured) {
        // The made figure lives only for the recursive call, so whatever its functions hold is
        // released on return.
        Figure made = figure.makeWhenMeasured();
        made.name = figure.name;
        return measure(out, err, c, floor, made);
    }
    // Statements are recorded only when the floor is statements; a floorWork floor skips recording
    // and the checks.
    if (!figure.floorWork) {
        figure.reset();
        floor.record(c, figure.work);
        if (figure.bareFloor) floor.keep(figure.bareFloor(floor.recorded()));
        for (const QString& scan : floor.fullScans()) err << figure.name << ": " << scan << '\n';
        if (figure.programRows) {
            figure.reset();
            const qint64 programRows = figure.programRows();
            const qint64 floorRows = floor.run();
            if (programRows != floorRows)
                err << figure.name << ": the floor answers " << floorRows << " rows, the program "
                    << programRows << '\n';
        }
        err.flush();
    }
    const double programMs = medianMs(figure, figure.work);
    if (figure.beforeFloor) figure.beforeFloor();
    std::function<void()> floorWork = figure.floorWork;
    // Floor choice order: the figure's own floorWork, then a run that prepares every statement,
    // then a plain run of the recorded floor.
    if (!floorWork && figure.runsOncePerRun) floorWork = [&floor] { floor.runPreparingEach(); };
    if (!floorWork) floorWork = [&floor] { floor.run(); };
    const double floorMs = medianMs(figure, floorWork);
    printFigure(out, figure.name, programMs, floorMs);
    figure.reset();  // the files as the figure found them
    return {programMs, floorMs};
}
