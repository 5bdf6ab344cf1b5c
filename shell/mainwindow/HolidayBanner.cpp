/*
 * Grows the banner one character per 50 ms tick: m_length 0 shows nothing, 16 shows the whole
 * text, and 17 resets to 1 without drawing.
 */
#include "shell/mainwindow/HolidayBanner.h"

#include <QLabel>

HolidayBanner::HolidayBanner(QLabel* banner, QObject* parent) : QObject(parent), m_banner(banner) {
    tmrLight.setInterval(50);
    connect(&tmrLight, &QTimer::timeout, this, &HolidayBanner::step);
    tmrLight.start();
}

void HolidayBanner::step() {
    if (m_length > text().size()) {
        m_length = 1;
        return;
    }
    m_banner->setText(text().left(m_length));
    ++m_length;
}
