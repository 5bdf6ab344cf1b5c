#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class QLabel;

// The holiday banner's scroll: every 50 ms one more character of "Today is Holiday",
// then one step holding the whole text, then from "T" again. It runs whether the
// banner shows or not.
class HolidayBanner : public QObject {
    Q_OBJECT
public:
    explicit HolidayBanner(QLabel* banner, QObject* parent = nullptr);

    QTimer tmrLight;  // 50 ms, running from the window's creation
    void step();

    static QString text() { return QStringLiteral("Today is Holiday"); }

private:
    QLabel* m_banner;
    int m_length = 0;
};
