#pragma once

class QDate;
class QLineEdit;
class QWidget;

// Entry rules the walk-in windows share.

// The age box takes whole years only: digits, at most three.
void makeAgeBox(QLineEdit* box);

// A birth date later than today or before 1900 is refused with a message (title "Warning")
// and the focus goes back to `field`; true when refused.
bool refuseImpossibleBirthDate(const QDate& birthDate, QWidget* field);
