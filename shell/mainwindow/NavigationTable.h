#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The groups of the main window's navigation bar with the captions and tooltips of
// their sub-buttons. The icon of sub-button k is the icon numbered iconBase + k.
struct NavigationGroup {
    QString caption;
    int iconBase = 0;
    QStringList captions;  // one per visible sub-button
    QStringList tooltips;  // may hold more entries than there are sub-buttons
};

const QList<NavigationGroup>& navigationGroups();

// The program's icon resource of a number (1 to 7, 10, 11, 20 to 26, 30 to 36, 40, 41).
QString navigationIconPath(int number);
