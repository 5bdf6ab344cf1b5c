/*
 * Entry helpers for the walk-in windows: an age box that takes numbers from 0 to 999, at most
 * three characters long, and a birth-date check that shows birthDateRefusal's message, judged
 * against the workstation's date.
 */
#include "patients/WalkInFields.h"

#include <QDate>
#include <QIntValidator>
#include <QLineEdit>

#include "patients/WalkInRegistration.h"
#include "platform/Clock.h"
#include "platform/ui/MsgBox.h"

void makeAgeBox(QLineEdit* box) {
    box->setValidator(new QIntValidator(0, 999, box));
    box->setMaxLength(3);
}

bool refuseImpossibleBirthDate(const QDate& birthDate, QWidget* field) {
    const QString refusal = birthDateRefusal(birthDate, Clock::workstationToday());
    if (refusal.isEmpty()) return false;
    MsgBox(refusal, vbOKOnly, QStringLiteral("Warning"));
    // A null field is allowed: the message is shown and the focus is left as it is.
    if (field) field->setFocus();
    return true;
}
