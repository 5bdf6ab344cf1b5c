#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

// What makes one client site's result form: the one result window (ResultWindow) takes a
// profile and shows its entry boxes, sends its entry-record values and prints its report.
struct ResultEntryBox {
    QString parameter;  // caption left of the box
    QString unit;       // caption right of the box; "" for none
};

struct ResultFormProfile {
    QString caption;                // the window's caption
    QList<ResultEntryBox> boxes;    // in saving order; the last one is the wide box
    int firstEntryValue = 0;        // index of the first box's value among Value1..Value26
    bool timeOfCollection = false;  // the form has the time-of-collection picker
    bool pulmonologist = true;      // the form names a pulmonologist (and requires one)
    QString reportTemplate;         // under the Reports folder
    QString viewerCaption;
    bool closeAfterPrint = false;     // the form closes once the report viewer is closed
    QVariantList reportValues;        // further report values after the hospital's address
    bool checksPulmonologist = true;  // Save and Print first ask for a picked pulmonologist
    // The entry record's layout, kept with the values so that a printout captions each
    // value as the form that saved it: "S" default, "T" TRVK, "P" PZN, "N" generic, "G"
    // blood gas.
    QString entryLayout;
    // The entry record's values after the request number, built from the boxes' texts
    // (untrimmed), the pulmonologist's code, the employee and the time of collection.
    std::function<QVariantList(const QStringList& entries, const QString& pulmonologist,
                               const QString& employee, const QDateTime& timeCollect)>
        entryValues;
};

// The default form, every site without a form of its own.
const ResultFormProfile& defaultResultProfile();
// The forms of the sites TRVK and PZN: the default form's layout with their own captions,
// no time of collection, and closing after printing.
const ResultFormProfile& trvkResultProfile();
const ResultFormProfile& pznResultProfile();
// The blood gas form (frmABGResult): its caption, report and viewer caption; its boxes
// and entry values are the window's own.
const ResultFormProfile& bloodGasResultProfile();
