#include "platform/ui/DesignScale.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

// The design face's average advance, in pixels at 96 dpi, of the texts below.
struct SampleWidth {
    const char* text;
    double designAdvance;
};
constexpr SampleWidth kSamples[] = {
    {"abcdefghijklmnopqrstuvwxyz", 5.375},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 7.444},
    {"0123456789", 6.109},
};

double measuredScale() {
    const QFontMetricsF metrics(QApplication::font());
    double scale = 1.0;
    for (const SampleWidth& sample : kSamples) {
        const QString text = QString::fromLatin1(sample.text);
        const double advance = metrics.horizontalAdvance(text) / text.size();
        scale = std::max(scale, advance / sample.designAdvance);
    }
    return scale;
}

}  // namespace

double designScale() {
    static double scale = 0.0;
    if (scale > 0.0) return scale;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return 1.0;
    scale = measuredScale();
    return scale;
}

int twips(int value) {
    // A size under one pixel in the design (a column narrowed to nothing) stays nothing.
    if (value / 15 == 0) return 0;
    return static_cast<int>(std::lround(value * designScale() / 15.0));
}

int twipsOfPixels(int pixels) {
    return static_cast<int>(std::lround(pixels * 15.0 / designScale()));
}
