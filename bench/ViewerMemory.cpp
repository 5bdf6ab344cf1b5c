/*
 * Measures the report viewer's memory and time on Linux with glibc. Resident and peak memory come
 * from /proc/self/status, the peak is restarted through /proc/self/clear_refs, and heap use comes
 * from mallinfo2. printViewerMemory opens the in-patient report in a viewer twice. Each time it
 * takes memory before opening, times the first page, shows the last page, reads the peak, then
 * times the viewer's deletion and prints one tab-separated row.
 */
#include "bench/ViewerMemory.h"

#include <malloc.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include "bench/ReportFigures.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportViewer.h"

namespace {

// A line of /proc/self/status, such as "VmRSS:  123456 kB", in MB.
double statusMb(const QByteArray& field) {
    // Gives 0 when the file cannot be read or the field is absent.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// Starts the peak (VmHWM) afresh at what is resident now; false where the system cannot.
bool restartPeak() {
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

double heapInUseMb() {
    const struct mallinfo2 heap = mallinfo2();
    // Adds the bytes allocated from the arenas to those held in separately mapped blocks.
    return double(heap.uordblks + heap.hblkhd) / (1024 * 1024);
}

QString mb(double value) { return QString::number(value, 'f', 0); }
QString ms(double value) { return QString::number(value, 'f', 1); }

}  // namespace

void printViewerMemory(QTextStream& out, db::Connection& c, const QString& reportsFolder) {
    out << "opening\tpages\trss_before_mb\tpeak_rss_mb\trss_after_close_mb\t"
           "heap_in_use_after_close_mb\tfirst_page_ms\tclose_ms\n";
    // The second opening shows what the first left behind: its before figure is the first's after.
    for (int opening = 1; opening <= 2; ++opening) {
        const double before = statusMb("VmRSS");
        // If the peak cannot be restarted, the row is marked "(peak of the run)", because VmHWM
        // then covers all that came before it.
        const bool peakOfThisOpening = restartPeak();
        QElapsedTimer timer;
        timer.start();
        auto* viewer = new reports::ReportViewer;
        viewer->resize(1920, 1080);
        viewer->show();
        viewer->setReportSource(inPatientReportOfAMonth(c, reportsFolder));
        viewer->viewReport();
        // Grabbing renders the widget, so the first-page time includes painting it.
        viewer->grab();
        const double firstPageMs = double(timer.nsecsElapsed()) / 1e6;
        const int pages = viewer->pageCount();
        // The page count is used as the page number, which shows the last page.
        viewer->showPage(pages);
        viewer->grab();
        const double peak = statusMb("VmHWM");
        timer.restart();
        delete viewer;  // as its window closes
        const double closeMs = double(timer.nsecsElapsed()) / 1e6;
        out << opening << (peakOfThisOpening ? "" : " (peak of the run)") << '\t' << pages << '\t'
            << mb(before) << '\t' << mb(peak) << '\t' << mb(statusMb("VmRSS")) << '\t'
            << mb(heapInUseMb()) << '\t' << ms(firstPageMs) << '\t' << ms(closeMs) << '\n';
        // Flushed per row, so the first row is out even if the second opening fails.
        out.flush();
    }
}
