#pragma once

#include <QString>

// The discharge-notice list answers, after its modal showing, which
// admission the user chose to clear.
struct DischargeNoticeChoice {
    bool Valid = false;  // a notice was chosen
    QString IDNum;       // its admission number
};
class DischargeNoticeList {
public:
    virtual ~DischargeNoticeList() = default;
    virtual DischargeNoticeChoice chosenNotice() const = 0;
};

// Handed to the clear-patient window before it is shown: the admission to clear.
struct ClearPatientHandOver {
    QString IDNum;
};
