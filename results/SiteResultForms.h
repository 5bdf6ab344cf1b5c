#pragma once

#include "results/ResultWindow.h"

// The result forms of the sites with a form of their own: the one result window with the
// site's profile.
class frmResult_TRVK : public ResultWindow {
    Q_OBJECT
public:
    frmResult_TRVK();
};

class frmResult_PZN : public ResultWindow {
    Q_OBJECT
public:
    frmResult_PZN();
};
