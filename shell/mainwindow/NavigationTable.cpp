/*
 * Defines the navigation bar's five groups as a static table built on first use. Each group has a
 * caption, an icon base, its sub-button captions and their tooltips. An entry's index in these
 * lists is its sub-button position, and the icon base plus that index gives its icon number.
 */
#include "shell/mainwindow/NavigationTable.h"

const QList<NavigationGroup>& navigationGroups() {
    // The icon bases are 1, 10, 20, 30 and 40, so sub-button 2 of the Reports group shows icon 32.
    // File Maintenance lists seven tooltips for five captions, and the last two fall on hidden
    // buttons. Data Entry has six captions, so its seventh position shows no button.
    static const QList<NavigationGroup> groups = {
        {QStringLiteral("&Data Entry"),
         1,
         {QStringLiteral("Assessment"), QStringLiteral("Charge Entry"),
          QStringLiteral("In-Patient Request Entry"), QStringLiteral("Discharge Notice"),
          QStringLiteral("Pharmacy Request Entry"), QStringLiteral("CSR Request Entry")},
         {QStringLiteral("Assessment Entry"), QStringLiteral("Out-Patient Request Entry (CHARGE)"),
          QStringLiteral("In-Patient Request Entry"), QStringLiteral("Discharge Notice"),
          QStringLiteral("Pharmacy Request Entry"), QStringLiteral("CSR Request Entry")}},
        {QStringLiteral("&Results"),
         10,
         {QStringLiteral("Result Entry"), QStringLiteral("Result Inquiry")},
         {QStringLiteral("Result Entry"), QStringLiteral("Result Inquiry")}},
        {QStringLiteral("&File Maintenance"),
         20,
         {QStringLiteral("Request Cancellation"), QStringLiteral("Re-Print Chargeslip"),
          QStringLiteral("Patient's Ledger"), QStringLiteral("Census by Station"),
          QStringLiteral("All Patient Census")},
         {QStringLiteral("Request Cancellation"), QStringLiteral("Re-Print Chargeslip"),
          QStringLiteral("Patient's LEdger"), QStringLiteral("Census by Station"),
          QStringLiteral("All Patient Census"), QStringLiteral("Edit Walk-In Master File"),
          QStringLiteral("Recievable Entry")}},
        {QStringLiteral("R&eports"),
         30,
         {QStringLiteral("Audit Report"), QStringLiteral("Statistical Report"),
          QStringLiteral("Monthly Report"), QStringLiteral("Daily Income Report"),
          QStringLiteral("Assessment Status"), QStringLiteral("Pharmacy Request Status"),
          QStringLiteral("CSR Request Status")},
         {QStringLiteral("Audit Report"), QStringLiteral("Statistical Report"),
          QStringLiteral("Monthly Report"), QStringLiteral("Daily Income Report"),
          QStringLiteral("Assessment Status"), QStringLiteral("Pharmacy Request Status"),
          QStringLiteral("CSR Request Status")}},
        {QStringLiteral("&Quit Application"),
         40,
         {QStringLiteral("Quit Application"), QStringLiteral("User Rights")},
         {QStringLiteral("Exit Application"), QStringLiteral("User Rights")}},
    };
    return groups;
}

// Maps a number to a resource path, for example 32 to ":/resources/icons/32.svg".
QString navigationIconPath(int number) {
    return QStringLiteral(":/resources/icons/%1.svg").arg(number);
}
