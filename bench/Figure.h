#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

class QTextStream;
class StatementFloor;

namespace db {
class Connection;
}

// A floor of other statements than the work's own, made from those (values written in).
using BareFloor = std::function<QList<QByteArray>(const QList<QByteArray>& recorded)>;

// One line of the benchmark: a piece of the program's work and what it costs at the least.
struct Figure {
    QString name;
    std::function<void()> work;
    // Run before every sample, untimed: puts back what the work changes.
    std::function<void()> reset = [] {};
    // When set, the floor is these statements rather than the ones the work runs.
    BareFloor bareFloor = nullptr;
    // When set, the floor is this work instead of statements (a floor that is no SQL).
    std::function<void()> floorWork = nullptr;
    // When set, the rows the program's work answers: a bare floor must step as many.
    std::function<qint64()> programRows = nullptr;
    // The work runs once in a program run (start-up): its floor prepares every statement it
    // steps, as the program must.
    bool runsOncePerRun = false;
    // When set, run once, untimed, after the program's samples and before the floor's: a floor
    // that is the program's own work in the hospital without the rows the figure wrote beside
    // it takes those rows out here.
    std::function<void()> beforeFloor = nullptr;
    // When set, the figure measured is the one this makes just before it is measured, under
    // this figure's name: the rows it writes for itself are in the files only while it is
    // measured, taken out when the figure made is let go, before the next figure runs.
    std::function<Figure()> makeWhenMeasured = nullptr;
};

// A figure named `name` that `make` makes when it is measured (Figure::makeWhenMeasured).
Figure madeWhenMeasured(const QString& name, std::function<Figure()> make);

// Whether a sample is the time the measuring thread spent on the CPU (its own and the
// system's work for it) instead of the time that passed: on a machine busy with other work
// the time that passed is mostly the wait for a core.
void sampleCpuTime(bool cpuTime);

// The median of the samples of `timed`, in ms, each sample after `figure.reset`: up to 101
// samples, fewer once the samples have taken a few seconds (at least three).
double medianMs(const Figure& figure, const std::function<void()>& timed);

// Prints one figure line: its name, the program's median, the floor's median and their ratio.
void printFigure(QTextStream& out, const QString& name, double programMs, double floorMs);

struct Measured {
    double programMs = 0;
    double floorMs = 0;
};

// Measures the figure beside its floor and prints its line. Statements of the floor that
// read a whole table, and a bare floor that answers other rows than the program, are
// named on `err`.
Measured measure(QTextStream& out, QTextStream& err, db::Connection& c, StatementFloor& floor,
                 const Figure& figure);
