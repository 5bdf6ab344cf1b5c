#pragma once

#include <QDate>

class QDateEdit;
class QGridLayout;
class QLabel;
class QWidget;

// A date picker of the report dialogs: a drop-down calendar, dates shown "mm/dd/yyyy".
QDateEdit* makeReportDatePicker(QWidget* parent, const QString& objectName);

// The title band ("Report Date") and the start and end date fields the date dialogs share.
// build() lays them out on the first rows of `layout`; the dialog adds its buttons below.
struct DateEntryFields {
    QLabel* lblDate[2] = {nullptr, nullptr};
    QLabel* imgCalendar = nullptr;
    QLabel* lblEntry[2] = {nullptr, nullptr};
    QDateEdit* dtStart = nullptr;
    QDateEdit* dtEnd = nullptr;

    // Returns the next free row of the layout.
    int build(QWidget* content, QGridLayout* layout);
    void setDates(const QDate& date);
};
