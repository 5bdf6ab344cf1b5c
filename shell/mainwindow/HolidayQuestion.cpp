/*
 * Asks with No preselected; Yes shows the banner, any other answer hides it, and a null banner is
 * skipped.
 */
#include "shell/mainwindow/HolidayQuestion.h"

#include <QLabel>

#include "platform/ui/MsgBox.h"

void askHolidayQuestion(QLabel* banner) {
    const int answer = MsgBox(QStringLiteral("Is it Holiday?"),
                              vbQuestion | vbYesNo | vbDefaultButton2, QStringLiteral("Holiday"));
    if (banner) banner->setVisible(answer == vbYes);
}
