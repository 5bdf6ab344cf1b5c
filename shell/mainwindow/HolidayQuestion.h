#pragma once

class QLabel;

// Asks "Is it Holiday?" (No is the default answer) and shows the holiday banner on Yes,
// hides it on No.
void askHolidayQuestion(QLabel* banner);
